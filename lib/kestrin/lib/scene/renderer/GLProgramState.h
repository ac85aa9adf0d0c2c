#pragma once
// A GL program paired with values for its user uniforms and vertex attributes, so drawables can
// share one compiled program while each carries its own parameters; and the per-program cache
// of shared states.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "base/Ref.h"
#include "math/Mat4.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

namespace sg {

class GLProgram;
class Texture2D;
struct Uniform;
struct VertexAttrib;

using UniformCallback = std::function<void(GLProgram*, const Uniform*)>;

class UniformValue {
public:
    UniformValue();
    UniformValue(const Uniform* uniform, GLProgram* program);
    UniformValue(const UniformValue& other);
    UniformValue& operator=(const UniformValue& other);
    ~UniformValue();

    void setInt(int32_t value);
    void setFloat(float value);
    void setVec2(const Vec2& value);
    void setVec3(const Vec3& value);
    void setVec4(const Vec4& value);
    void setMat4(const Mat4& value);
    void setTexture(uint32_t textureName, uint32_t textureUnit);
    void setCallback(const UniformCallback& callback);
    // Sends the value through the program's value cache.
    void apply();

    const Uniform* getUniform() const { return m_uniform; }
    bool usesCallback() const { return m_useCallback; }
    uint32_t getTextureUnit() const { return m_value.tex.textureUnit; }
    uint32_t getTextureName() const { return m_value.tex.textureName; }

private:
    void dropCallback();

    const Uniform* m_uniform = nullptr;
    GLProgram* m_glprogram = nullptr;
    bool m_useCallback = false;
    union Value {
        int32_t intValue;
        float floatValue;
        float v2[2];
        float v3[3];
        float v4[4];
        float matrix[16];
        struct {
            uint32_t textureName;
            uint32_t textureUnit;
        } tex;
        uint8_t raw[64];
    } m_value;
    UniformCallback* m_callback = nullptr;
};

class VertexAttribValue {
public:
    VertexAttribValue() = default;
    explicit VertexAttribValue(const VertexAttrib* attrib) : m_vertexAttrib(attrib) {}

    void setPointer(int32_t size, uint32_t type, bool normalized, int32_t stride, const void* pointer);
    void apply();

    const VertexAttrib* getVertexAttrib() const { return m_vertexAttrib; }
    void setVertexAttrib(const VertexAttrib* attrib) { m_vertexAttrib = attrib; }
    bool isEnabled() const { return m_enabled; }

private:
    const VertexAttrib* m_vertexAttrib = nullptr;
    bool m_enabled = false;
    int32_t m_size = 0;
    uint32_t m_type = 0;
    bool m_normalized = false;
    int32_t m_stride = 0;
    const void* m_pointer = nullptr;
};

class GLProgramState : public Ref {
public:
    // A new autoreleased state for the program; null when allocation fails.
    static GLProgramState* create(GLProgram* program);
    // The shared state of the cached program under the key; null when there is none.
    static GLProgramState* getOrCreateForProgramName(const std::string& key);
    static GLProgramState* getOrCreateForProgram(GLProgram* program);

    GLProgramState();
    ~GLProgramState() override;

    bool init(GLProgram* program);
    void resetGLProgram();

    void apply(const Mat4& modelView);
    void applyGLProgram(const Mat4& modelView);
    void applyAttributes(bool applyAttribFlags = true);
    void applyUniforms();

    UniformValue* getUniformValue(int32_t location);
    UniformValue* getUniformValue(const std::string& name);

    void setUniformInt(const std::string& name, int32_t value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformFloat(int32_t location, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec2(int32_t location, const Vec2& value);
    void setUniformVec3(const std::string& name, const Vec3& value);
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformVec4(int32_t location, const Vec4& value);
    void setUniformMat4(const std::string& name, const Mat4& value);
    void setUniformMat4(int32_t location, const Mat4& value);
    void setUniformTexture(const std::string& name, Texture2D* texture);
    void setUniformTexture(const std::string& name, uint32_t textureName);
    void setUniformCallback(int32_t location, const UniformCallback& callback);
    void setVertexAttribPointer(const std::string& name, int32_t size, uint32_t type, bool normalized,
                                int32_t stride, const void* pointer);

    GLProgram* getGLProgram() const { return m_glprogram; }
    // Whether the program has uniforms beyond the built-in ones (their value table is not empty).
    bool hasUniformValues();
    uint32_t getVertexAttribsFlags() const { return m_vertexAttribsFlags; }
    int32_t getTextureUnitIndex() const { return m_textureUnitIndex; }

protected:
    // Rebuilds the value tables once, at the first use after construction.
    void updateUniformsAndAttributes();

private:
    void fillTables();

    bool m_dirty = true;
    std::unordered_map<std::string, UniformValue*> m_uniformsByName;
    std::unordered_map<int32_t, UniformValue> m_uniforms;
    std::unordered_map<std::string, VertexAttribValue> m_attributes;
    std::unordered_map<std::string, int32_t> m_boundTextureUnits;
    int32_t m_textureUnitIndex = 1;
    uint32_t m_vertexAttribsFlags = 0;
    GLProgram* m_glprogram = nullptr;
};

class GLProgramStateCache {
public:
    static GLProgramStateCache* getInstance();
    static void destroyInstance();

    GLProgramStateCache() = default;
    ~GLProgramStateCache();
    GLProgramStateCache(const GLProgramStateCache&) = delete;
    GLProgramStateCache& operator=(const GLProgramStateCache&) = delete;

    // The cached state of the program, made on first request; the cache owns it.
    GLProgramState* getGLProgramState(GLProgram* program);
    void addGLProgramState(GLProgramState* state, GLProgram* program);
    void removeAllGLProgramState();

private:
    std::unordered_map<GLProgram*, GLProgramState*> m_states;
};

}  // namespace sg
