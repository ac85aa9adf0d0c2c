#include "BuildingLockedShader.h"

#include "renderer/GLProgramState.h"

namespace Vrn {

void BuildingLockedShader::attach(sg::Sprite3D* model)
{
    attachLook(model, {{"LightMap", "LightMapColor"}});
}

void BuildingLockedShader::bindUniforms(const sg::Mat4& transform)
{
    bindLook([](sg::GLProgramState* state) {
        state->setUniformVec3("mixColor", sg::Vec3(0.65f, 0.65f, 0.65f));
        state->setUniformFloat("mixRatio", 0.8f);
        state->setUniformVec4("u_color", sg::Vec4(0.65f, 0.65f, 0.65f, 1.0f));
    });
}

}  // namespace Vrn
