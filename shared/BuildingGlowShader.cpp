#include "BuildingGlowShader.h"

#include <vector>

#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "renderer/GLProgramState.h"
#include "view/Model3D.h"
#include "view/Model3DMeshes.h"

namespace Vrn {

float& BuildingGlowShader::sharedIntensity()
{
    static float intensity = 0.0f;
    return intensity;
}

void BuildingGlowShader::attach(sg::Sprite3D* model)
{
    Model3DShader::attach(model);
    auto* model3D = dynamic_cast<Model3D*>(model);
    if (!model3D) return;
    sharedIntensity() = 0.0f;
    model3D->setShaderSubstitution("LightMap", "BuildingGlow");
    model3D->setModelOpacity(1.0f, true);
}

void BuildingGlowShader::bindUniforms(const sg::Mat4& transform)
{
    if (!m_model) return;
    Model3DShader::bindUniforms(transform);
    for (sg::Mesh* mesh : m_model->getMeshes())
        if (sg::GLProgramState* state = mesh->getGLProgramState()) state->setUniformInt("u_animated", 1);
    std::vector<sg::Mesh*> meshes;
    Model3DMeshes::collect(m_model, meshes);
    for (sg::Mesh* mesh : meshes) {
        sg::GLProgramState* state = mesh->getGLProgramState();
        if (!state) continue;
        state->setUniformFloat("u_intensity", sharedIntensity());
        state->setUniformVec4("color", sg::Vec4(0.18f, 0.42f, 0.62f, 1.0f));
    }
}

}  // namespace Vrn
