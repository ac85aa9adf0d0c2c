#include "view/MaterialFactory.h"

#include "2d/Sprite.h"
#include "3d/Mesh.h"
#include "3d/Sprite3D.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "view/ShaderFactory.h"
#include "view/VrnProgramState.h"

namespace Vrn {

MaterialFactory& MaterialFactory::instance()
{
    static MaterialFactory factory;
    return factory;
}

VrnProgramState* MaterialFactory::createProgramState(const std::string& materialId)
{
    const MaterialInfo* material = getConfig(materialId);
    sg::GLProgram* program = ShaderFactory::instance().getConfig(material->shaderName())->program();
    if (!program) {
        VRN_CLOG("Failed loading GLProgram %s", material->shaderName().c_str());
        return nullptr;
    }
    VrnProgramState* state = VrnProgramState::create(program);
    if (!state) VRN_CLOG("Failed create glProgramState for %s", material->shaderName().c_str());
    return state;
}

template <class SetTexture>
void MaterialFactory::setUniforms(const MaterialInfo& material, VrnProgramState* state, SetTexture&& setTexture)
{
    for (const auto& [name, uniform] : material.uniforms()) {
        if (MaterialInfo::setValueUniform(state, name, uniform)) continue;
        if (sg::Texture2D* texture = MaterialInfo::loadTexture(uniform.texture, false, false)) {
            state->setUniformTexture(name, texture);
            setTexture(texture);
        }
    }
}

void MaterialFactory::applyToSprite3D(sg::Sprite3D* sprite, const std::string& materialId)
{
    VrnProgramState* state = createProgramState(materialId);
    if (!state) return;
    setUniforms(*getConfig(materialId), state, [sprite](sg::Texture2D* texture) {
        for (sg::Mesh* mesh : sprite->getMeshes()) mesh->setTexture(texture);
    });
    if (sprite->getMeshCount() == 0) VRN_FAIL("No mesh to apply this program to");
    bindVertexAttributes(sprite->getMeshAt(0), state);
    sprite->setGLProgramState(state);
}

void MaterialFactory::applyToMesh(sg::Mesh* mesh, const std::string& materialId)
{
    VrnProgramState* state = createProgramState(materialId);
    if (!state) return;
    setUniforms(*getConfig(materialId), state, [mesh](sg::Texture2D* texture) { mesh->setTexture(texture); });
    bindVertexAttributes(mesh, state);
    mesh->setGLProgramState(state);
}

void MaterialFactory::applyToNode(sg::Sprite* sprite, const std::string& materialId)
{
    VrnProgramState* state = createProgramState(materialId);
    if (!state) return;
    setUniforms(*getConfig(materialId), state, [sprite](sg::Texture2D* texture) { sprite->setTexture(texture); });
    sprite->setGLProgramState(state);
}

void MaterialFactory::bindVertexAttributes(sg::Mesh* mesh, sg::GLProgramState* state)
{
    MaterialInfo::bindVertexAttributes(mesh, state);
}

}  // namespace Vrn
