#include "RimGlowShader.h"

#include "2d/Camera.h"
#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "renderer/GLProgramState.h"
#include "view/Model3D.h"

namespace Vrn {

float& RimGlowShader::sharedIntensity()
{
    static float intensity = 1.0f;
    return intensity;
}

void RimGlowShader::attach(sg::Sprite3D* model)
{
    Model3DShader::attach(model);
    sharedIntensity() = 1.0f;
    auto* model3D = dynamic_cast<Model3D*>(model);
    if (model3D && model3D->getMeshCount() > 0) model3D->setShaderSubstitution("SimpleTexture", "CharacterWithGlow");
}

void RimGlowShader::bindUniforms(const sg::Mat4& transform)
{
    if (!m_model) return;
    sg::Camera* camera = sg::Camera::getVisitingCamera();
    const sg::Mat4 worldView = camera ? camera->currentViewMatrix() * transform : transform;
    auto* model = dynamic_cast<Model3D*>(m_model);
    const float opacity = model ? model->modelOpacity() : float(m_model->getDisplayedOpacity()) / 255.0f;
    for (sg::Mesh* mesh : m_model->getMeshes()) {
        sg::GLProgramState* state = mesh->getGLProgramState();
        if (!state) continue;
        state->setUniformMat4("worldViewMat", worldView);
        state->setUniformFloat("alpha", opacity);
        state->setUniformFloat("u_intensity", sharedIntensity());
    }
}

}  // namespace Vrn
