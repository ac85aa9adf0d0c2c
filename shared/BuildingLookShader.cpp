#include "BuildingLookShader.h"

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "renderer/GLProgramState.h"
#include "view/Model3D.h"
#include "view/Model3DMeshes.h"

namespace Vrn {

void BuildingLookShader::attachLook(sg::Sprite3D* model, const Replacements& replacements)
{
    Model3DShader::attach(model);
    auto* model3D = dynamic_cast<Model3D*>(model);
    if (!model3D) return;
    for (const auto& [from, to] : replacements) model3D->setShaderSubstitution(from, to);
    model3D->setModelOpacity(1.0f, true);
}

void BuildingLookShader::bindLook(const std::function<void(sg::GLProgramState*)>& look)
{
    if (!m_model) return;
    for (sg::Mesh* mesh : m_model->getMeshes())
        if (sg::GLProgramState* state = mesh->getGLProgramState()) state->setUniformInt("u_animated", 1);
    std::vector<sg::Mesh*> meshes;
    Model3DMeshes::collect(m_model, meshes);
    for (sg::Mesh* mesh : meshes)
        if (sg::GLProgramState* state = mesh->getGLProgramState()) look(state);
}

}  // namespace Vrn
