#include "view/MaterialInfo.h"

#include <GLES2/gl2.h>

#include "3d/Bundle3DData.h"
#include "3d/Mesh.h"
#include "base/Director.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "core/DeviceConfig.h"
#include "core/ImageManager.h"
#include "renderer/GLProgram.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "view/ShaderFactory.h"
#include "view/TextureConfigFactory.h"
#include "view/VrnProgramState.h"

namespace Vrn {
namespace {

bool isNumber(JsonValueType type)
{
    return type == JsonValueType::Integer || type == JsonValueType::Float;
}

// A flag written as a number: set when its integer part is non-zero.
bool numberFlag(const JsonMap& json, std::string_view key)
{
    return isNumber(json.getType(key)) && json.getInt64Or(key, 0) != 0;
}

double numberAt(const JsonArray& array, std::size_t index)
{
    return isNumber(array.getType(index)) ? array.getDoubleOr(index, 0.0) : 0.0;
}

sg::Vec4 vectorAt(const JsonArray& values, std::size_t index, std::size_t size, const std::string& name)
{
    static const char* const kFormats[] = {"Vec2 %s must have two arguments", "Vec3 %s must have three arguments",
                                           "Vec4 %s must have four arguments"};
    const JsonArray vector = values.getType(index) == JsonValueType::Array ? values.getArray(index) : JsonArray();
    if (vector.getSize() != size) VRN_FAIL(kFormats[size - 2], name.c_str());
    float c[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < size; ++i) c[i] = float(numberAt(vector, i));
    return sg::Vec4(c[0], c[1], c[2], c[3]);
}

JsonArray arrayOrEmpty(const JsonMap& json, std::string_view key)
{
    return json.getType(key) == JsonValueType::Array ? json.getArray(key) : JsonArray();
}

}  // namespace

void MaterialInfo::readJson(const JsonMap& json)
{
    m_shaderName = json.getString("shaderName");
    if (m_shaderName.empty()) m_shaderName = json.getString("sceneShaderId");

    const std::string& blendingMode = json.getString("blendingMode");
    m_hasBlendMode = !blendingMode.empty();
    if (blendingMode == "additive") {
        m_blend = {GL_SRC_ALPHA, GL_ONE};
    } else if (blendingMode == "premultiply") {
        m_blend = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    } else {
        m_blend = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        if (!blendingMode.empty()) VRN_CLOG("Material has unknown blend mode '%s'", blendingMode.c_str());
    }

    m_transparent = numberFlag(json, "transparent");
    m_clampU = numberFlag(json, "clampU");
    m_clampV = numberFlag(json, "clampV");

    const std::string& cull = json.getString("CullMode");
    m_cullMode = cull == "AlwaysOn" ? CullAlwaysOn : cull == "AlwaysOff" ? CullAlwaysOff : CullDefault;

    const JsonArray offset = arrayOrEmpty(json, "polygonOffset");
    if (!offset.isEmpty()) {
        if (offset.getSize() != 2) VRN_FAIL("MaterialInfo::offset must have exactly 2 values.");
        m_polygonOffsetFactor = float(numberAt(offset, 0));
        m_polygonOffsetUnits = float(numberAt(offset, 1));
    }
    readUniforms(json);
}

void MaterialInfo::readUniforms(const JsonMap& json)
{
    const JsonArray textureKeys = arrayOrEmpty(json, "stringValueKeys");
    struct List {
        const char* ids;
        JsonArray values;
        MaterialUniform::Kind kind;
    };
    const List lists[] = {
        {"intIds", arrayOrEmpty(json, "intValues"), MaterialUniform::Int},
        {"floatIds", arrayOrEmpty(json, "floatValues"), MaterialUniform::Float},
        {"stringIds", textureKeys.isEmpty() ? arrayOrEmpty(json, "stringValues") : textureKeys, MaterialUniform::Texture},
        {"vec2Ids", arrayOrEmpty(json, "vec2Values"), MaterialUniform::Vector2},
        {"vec3Ids", arrayOrEmpty(json, "vec3Values"), MaterialUniform::Vector3},
        {"vec4Ids", arrayOrEmpty(json, "vec4Values"), MaterialUniform::Vector4},
    };
    for (const List& list : lists) {
        const JsonArray ids = arrayOrEmpty(json, list.ids);
        if (ids.getSize() != list.values.getSize()) VRN_FAIL("Mismatched size intUniforms");
        for (std::size_t i = 0; i < ids.getSize(); ++i) {
            const std::string name = ids.getType(i) == JsonValueType::String ? ids.getString(i) : std::string();
            MaterialUniform uniform;
            uniform.kind = list.kind;
            switch (list.kind) {
            case MaterialUniform::Int: uniform.intValue = int32_t(numberAt(list.values, i)); break;
            case MaterialUniform::Float: uniform.floatValue = float(numberAt(list.values, i)); break;
            case MaterialUniform::Texture:
                uniform.texture = TextureConfigFactory::filenameOr(
                    list.values.getType(i) == JsonValueType::String ? list.values.getString(i) : std::string());
                break;
            case MaterialUniform::Vector2: uniform.vec = vectorAt(list.values, i, 2, name); break;
            case MaterialUniform::Vector3: uniform.vec = vectorAt(list.values, i, 3, name); break;
            case MaterialUniform::Vector4: uniform.vec = vectorAt(list.values, i, 4, name); break;
            }
            m_uniforms[name] = std::move(uniform);
        }
    }
}

void MaterialInfo::setTex1(const std::string& textureName)
{
    if (const auto it = m_uniforms.find("tex1"); it != m_uniforms.end()) it->second.texture = textureName;
}

bool MaterialInfo::setValueUniform(sg::GLProgramState* state, const std::string& name, const MaterialUniform& uniform)
{
    switch (uniform.kind) {
    case MaterialUniform::Int: state->setUniformInt(name, uniform.intValue); return true;
    case MaterialUniform::Float: state->setUniformFloat(name, uniform.floatValue); return true;
    case MaterialUniform::Vector2: state->setUniformVec2(name, sg::Vec2(uniform.vec.x, uniform.vec.y)); return true;
    case MaterialUniform::Vector3: state->setUniformVec3(name, sg::Vec3(uniform.vec.x, uniform.vec.y, uniform.vec.z)); return true;
    case MaterialUniform::Vector4: state->setUniformVec4(name, uniform.vec); return true;
    case MaterialUniform::Texture: return false;
    }
    return false;
}

void MaterialInfo::bindVertexAttributes(sg::Mesh* mesh, sg::GLProgramState* state)
{
    int32_t offset = 0;
    const int32_t stride = mesh->getVertexStride();
    for (int32_t i = 0; i < mesh->getAttributeCount(); ++i) {
        const sg::MeshVertexAttrib& attribute = mesh->getAttribute(i);
        if (attribute.attribute >= 0 && attribute.attribute < sg::VERTEX_ATTRIB_MAX) {
            state->setVertexAttribPointer(sg::GLProgram::ATTRIBUTE_NAMES[attribute.attribute], attribute.size,
                                          attribute.type, false, stride,
                                          reinterpret_cast<const void*>(static_cast<intptr_t>(offset)));
        }
        offset += attribute.sizeInBytes;
    }
}

sg::Texture2D* MaterialInfo::loadTexture(const std::string& image, bool clampU, bool clampV)
{
    const int variant = DeviceConfig::getInstance().lowResPlayspaceAssets() ? 1 : 0;
    const ResolvedImage& resolved = ImageManager::getInstance().resolveImage(image, variant);
    if (!resolved.found || resolved.path.empty()) {
        VRN_CLOG("Can't find image: %s", image.c_str());
        return nullptr;
    }
    sg::Texture2D* texture = sg::Director::getInstance()->getTextureCache()->addImage(resolved.path);
    if (!texture) return nullptr;
    texture->setTexParameters({GL_LINEAR, GL_LINEAR, GLenum(clampU ? GL_CLAMP_TO_EDGE : GL_REPEAT),
                               GLenum(clampV ? GL_CLAMP_TO_EDGE : GL_REPEAT)});
    return texture;
}

void MaterialInfo::applyToMesh(sg::Mesh* mesh, const Substitutions& substitutions)
{
    if (!mesh) return;
    const auto substitute = substitutions.find(m_shaderName);
    const std::string& shader = substitute != substitutions.end() ? substitute->second : m_shaderName;
    if (!shader.empty()) {
        // A shader that cannot be read or built leaves the mesh with the state it has.
        sg::GLProgram* program = ShaderFactory::instance().getConfig(shader)->program();
        VrnProgramState* state = program ? VrnProgramState::create(program) : nullptr;
        if (!program) {
            VRN_CLOG("Failed loading GLProgram %s", m_shaderName.c_str());
        } else if (!state) {
            VRN_CLOG("Failed create glProgramState for %s", m_shaderName.c_str());
        } else {
            for (const auto& [name, uniform] : m_uniforms) {
                if (setValueUniform(state, name, uniform)) continue;
                sg::Texture2D* texture = loadTexture(uniform.texture, m_clampU, m_clampV);
                if (!texture) continue;
                state->setUniformTexture(name, texture);
                mesh->setTexture(texture);
                if (!m_hasBlendMode) {
                    m_blend = texture->hasPremultipliedAlpha() ? sg::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}
                                                               : sg::BlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
                }
            }
            bindVertexAttributes(mesh, state);
            mesh->setGLProgramState(state);
        }
    }
    mesh->cullFaceMode = m_cullMode;
    mesh->setTransparent(m_transparent);
    mesh->setBlend(m_blend);
    if (m_polygonOffsetFactor != 0.0f || m_polygonOffsetUnits != 0.0f)
        mesh->getMeshCommand().setPolygonOffset(m_polygonOffsetFactor, m_polygonOffsetUnits);
    if (sg::GLProgramState* current = mesh->getGLProgramState()) {
        current->setUniformInt("u_animated", mesh->getSkin() ? 1 : 0);
        current->setUniformFloat("alpha", 1.0f);
    }
}

}  // namespace Vrn
