#include "BuildingGlowShader.h"

#include "renderer/GLProgramState.h"

namespace Vrn {

float& BuildingGlowShader::sharedIntensity()
{
    static float intensity = 0.0f;
    return intensity;
}

void BuildingGlowShader::attach(sg::Sprite3D* model)
{
    sharedIntensity() = 0.0f;
    attachLook(model, {{"LightMap", "BuildingGlow"}});
}

void BuildingGlowShader::bindUniforms(const sg::Mat4& transform)
{
    Model3DShader::bindUniforms(transform);
    const float intensity = sharedIntensity();
    bindLook([intensity](sg::GLProgramState* state) {
        state->setUniformFloat("u_intensity", intensity);
        state->setUniformVec4("color", sg::Vec4(0.18f, 0.42f, 0.62f, 1.0f));
    });
}

}  // namespace Vrn
