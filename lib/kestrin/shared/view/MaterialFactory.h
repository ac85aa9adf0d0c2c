#pragma once
// The replacement materials (section "ShaderReplacement", id "id") and their application to a
// 3D sprite, one mesh or a 2D sprite: a fresh program state of the material's shader filled with
// its uniforms and textures. Blend, cull, transparency and offset of these records are not
// applied. One per process.

#include <string>

#include "core/ConfigObjectFactory.h"
#include "view/MaterialInfo.h"

namespace sg {
class GLProgramState;
class Mesh;
class Sprite;
class Sprite3D;
}  // namespace sg

namespace Vrn {

class VrnProgramState;

class MaterialFactory : public ConfigObjectFactory<MaterialInfo, MaterialFactory> {
public:
    MaterialFactory() : ConfigObjectFactory("ShaderReplacement", "id") {}
    static MaterialFactory& instance();

    // A new state of the material's shader; null (reported) when the shader cannot be built.
    VrnProgramState* createProgramState(const std::string& materialId);

    // Applying; a shader that cannot be built leaves the target as it was.
    void applyToSprite3D(sg::Sprite3D* sprite, const std::string& materialId);
    void applyToMesh(sg::Mesh* mesh, const std::string& materialId);
    void applyToNode(sg::Sprite* sprite, const std::string& materialId);
    static void bindVertexAttributes(sg::Mesh* mesh, sg::GLProgramState* state);

private:
    // Sets the uniforms on the state; each texture found is handed to the target.
    template <class SetTexture>
    void setUniforms(const MaterialInfo& material, VrnProgramState* state, SetTexture&& setTexture);
};

}  // namespace Vrn
