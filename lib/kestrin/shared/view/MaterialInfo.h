#pragma once
// A material: the shader a mesh is drawn with, its uniform values and textures, and the mesh's
// render settings (blending, transparency, face culling, polygon offset, texture clamping).
// Materials are shared records: applying one may settle its blend from its texture.

#include <map>
#include <string>
#include <unordered_map>

#include "common/JsonMap.h"
#include "renderer/QuadTypes.h"
#include "view/MaterialUniform.h"

namespace sg {
class GLProgramState;
class Mesh;
class Texture2D;
}  // namespace sg

namespace Vrn {

class MaterialInfo {
public:
    // Cull modes ("CullMode").
    enum CullMode : int { CullDefault = 0, CullAlwaysOn = 1, CullAlwaysOff = 2 };
    using Uniforms = std::unordered_map<std::string, MaterialUniform>;
    using Substitutions = std::map<std::string, std::string>;

    virtual ~MaterialInfo() = default;

    // Reading
    virtual void initFromJson(const JsonMap& json) { readJson(json); }
    void readJson(const JsonMap& json);

    // Applying: the (substituted) shader with the uniforms, then the render settings.
    void applyToMesh(sg::Mesh* mesh, const Substitutions& substitutions);
    // Sets "tex1" when the material has it.
    void setTex1(const std::string& textureName);

    // The record
    const std::string& shaderName() const { return m_shaderName; }
    bool transparent() const { return m_transparent; }
    bool clampU() const { return m_clampU; }
    bool clampV() const { return m_clampV; }
    bool hasBlendMode() const { return m_hasBlendMode; }
    const Uniforms& uniforms() const { return m_uniforms; }
    float polygonOffsetFactor() const { return m_polygonOffsetFactor; }
    float polygonOffsetUnits() const { return m_polygonOffsetUnits; }
    const sg::BlendFunc& blend() const { return m_blend; }
    int cullMode() const { return m_cullMode; }

    // Sets an int, float or vector value on the state; false (nothing set) for a texture.
    static bool setValueUniform(sg::GLProgramState* state, const std::string& name, const MaterialUniform& uniform);
    // Binds the mesh's vertex layout on the state under the standard attribute names.
    static void bindVertexAttributes(sg::Mesh* mesh, sg::GLProgramState* state);
    // The texture of an image for the playspace variant, with filtering and wrapping set;
    // null (with "Can't find image: %s" when it is not found) otherwise.
    static sg::Texture2D* loadTexture(const std::string& image, bool clampU, bool clampV);

private:
    void readUniforms(const JsonMap& json);

    std::string m_shaderName;
    bool m_transparent = false;
    bool m_clampU = false;
    bool m_clampV = false;
    bool m_hasBlendMode = false;
    Uniforms m_uniforms;
    float m_polygonOffsetFactor = 0.0f;
    float m_polygonOffsetUnits = 0.0f;
    sg::BlendFunc m_blend{0x0302, 0x0303};  // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
    int m_cullMode = CullDefault;
};

}  // namespace Vrn
