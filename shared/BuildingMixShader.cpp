#include "BuildingMixShader.h"

#include "renderer/GLProgramState.h"

namespace Vrn {

void BuildingMixShader::attach(sg::Sprite3D* model)
{
    attachLook(model, {{"LightMap", "LightMapMix"}, {"SimpleTexture", "SimpleTextureColorMix"}});
}

void BuildingMixShader::bindUniforms(const sg::Mat4& transform)
{
    bindLook([](sg::GLProgramState* state) {
        state->setUniformVec3("mixColor", sg::Vec3(0.18f, 0.42f, 0.62f));
        state->setUniformFloat("mixRatio", 0.6f);
    });
}

}  // namespace Vrn
