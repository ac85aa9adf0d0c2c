#include "view/MeshFadeComponent.h"

#include <algorithm>

#include "3d/Mesh.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "renderer/GLProgramState.h"
#include "view/Model3D.h"

namespace Vrn {
namespace {
constexpr const char* kKey = "meshFade";
}

MeshFadeComponent::MeshFadeComponent(Model3D* model, const std::string& meshName, float duration, float startAlpha,
                                     float endAlpha)
    : MeshModifyComponent(model, meshName), m_duration(duration), m_startAlpha(startAlpha), m_endAlpha(endAlpha)
{
    getScheduler()->scheduleCallback([this](float dt) { update(dt); }, this, kInterval, false, kKey);
}

MeshFadeComponent::~MeshFadeComponent()
{
    getScheduler()->unscheduleTarget(this);
}

void MeshFadeComponent::update(float seconds)
{
    if (m_elapsed > m_duration) return;
    m_elapsed += seconds;
}

void MeshFadeComponent::applyToMesh()
{
    sg::Mesh* mesh = getMesh();
    if (!mesh) return;
    const float fraction = m_duration > 0.0f ? std::min(m_elapsed / m_duration, 1.0f) : 1.0f;
    const float alpha = m_startAlpha + (m_endAlpha - m_startAlpha) * fraction;
    if (sg::GLProgramState* state = mesh->getGLProgramState())
        state->setUniformFloat("alpha", m_model->modelOpacity() * alpha);
    mesh->depthWriteMode = sg::DepthModeOff;
    mesh->setTransparent(true);
    mesh->setVisible(alpha != 0.0f);
}

void MeshFadeComponent::restoreMesh()
{
    sg::Mesh* mesh = getMesh();
    if (!mesh) return;
    mesh->setVisible(true);
    if (sg::GLProgramState* state = mesh->getGLProgramState())
        state->setUniformFloat("alpha", m_model->modelOpacity() * m_endAlpha);
}

}  // namespace Vrn
