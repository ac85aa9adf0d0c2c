#include "view/MeshModifyComponent.h"

#include "3d/Mesh.h"
#include "view/Model3D.h"

namespace Vrn {

MeshModifyComponent::MeshModifyComponent(Model3D* model, std::string meshName)
    : m_model(model), m_meshName(std::move(meshName))
{
}

MeshModifyComponent::~MeshModifyComponent() = default;

bool MeshModifyComponent::isModelReady() const
{
    return m_model && m_model->loadState() == Model3D::Loaded;
}

sg::Mesh* MeshModifyComponent::getMesh() const
{
    if (!isModelReady()) return nullptr;
    if (!m_meshName.empty()) return m_model->findMesh(m_meshName, true);
    return m_model->getMeshCount() > 0 ? m_model->getMeshAt(0) : nullptr;
}

void MeshModifyComponent::complete()
{
    std::function<void()> callback = std::move(m_onComplete);
    m_onComplete = nullptr;
    if (callback) callback();
}

}  // namespace Vrn
