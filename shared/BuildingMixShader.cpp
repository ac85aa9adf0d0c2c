#include "BuildingMixShader.h"

#include <vector>

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "renderer/GLProgramState.h"
#include "view/Model3D.h"
#include "view/Model3DMeshes.h"

namespace Vrn {

void BuildingMixShader::attach(sg::Sprite3D* model)
{
    Model3DShader::attach(model);
    auto* model3D = dynamic_cast<Model3D*>(model);
    if (!model3D) return;
    model3D->setShaderSubstitution("LightMap", "LightMapMix");
    model3D->setShaderSubstitution("SimpleTexture", "SimpleTextureColorMix");
    model3D->setModelOpacity(1.0f, true);
}

void BuildingMixShader::bindUniforms(const sg::Mat4& transform)
{
    if (!m_model) return;
    (void)transform;
    for (sg::Mesh* mesh : m_model->getMeshes())
        if (sg::GLProgramState* state = mesh->getGLProgramState()) state->setUniformInt("u_animated", 1);
    std::vector<sg::Mesh*> meshes;
    Model3DMeshes::collect(m_model, meshes);
    for (sg::Mesh* mesh : meshes) {
        sg::GLProgramState* state = mesh->getGLProgramState();
        if (!state) continue;
        state->setUniformVec3("mixColor", sg::Vec3(0.18f, 0.42f, 0.62f));
        state->setUniformFloat("mixRatio", 0.6f);
    }
}

}  // namespace Vrn
