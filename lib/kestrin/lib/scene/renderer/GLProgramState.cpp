#include "renderer/GLProgramState.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <new>

#include "common/DLog.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "renderer/Texture2D.h"

namespace sg {

// ---- UniformValue

UniformValue::UniformValue() { std::memset(&m_value, 0, sizeof m_value); }

UniformValue::UniformValue(const Uniform* uniform, GLProgram* program)
    : m_uniform(uniform), m_glprogram(program) {
    std::memset(&m_value, 0, sizeof m_value);
}

UniformValue::UniformValue(const UniformValue& other)
    : m_uniform(other.m_uniform), m_glprogram(other.m_glprogram), m_useCallback(other.m_useCallback),
      m_value(other.m_value) {
    if (other.m_callback) m_callback = new UniformCallback(*other.m_callback);
}

UniformValue& UniformValue::operator=(const UniformValue& other) {
    if (this == &other) return *this;
    dropCallback();
    m_uniform = other.m_uniform;
    m_glprogram = other.m_glprogram;
    m_useCallback = other.m_useCallback;
    m_value = other.m_value;
    if (other.m_callback) m_callback = new UniformCallback(*other.m_callback);
    return *this;
}

UniformValue::~UniformValue() { dropCallback(); }

void UniformValue::dropCallback() {
    delete m_callback;
    m_callback = nullptr;
    m_useCallback = false;
}

void UniformValue::setInt(int32_t value) {
    dropCallback();
    m_value.intValue = value;
}

void UniformValue::setFloat(float value) {
    dropCallback();
    m_value.floatValue = value;
}

void UniformValue::setVec2(const Vec2& value) {
    dropCallback();
    m_value.v2[0] = value.x;
    m_value.v2[1] = value.y;
}

void UniformValue::setVec3(const Vec3& value) {
    dropCallback();
    m_value.v3[0] = value.x;
    m_value.v3[1] = value.y;
    m_value.v3[2] = value.z;
}

void UniformValue::setVec4(const Vec4& value) {
    dropCallback();
    m_value.v4[0] = value.x;
    m_value.v4[1] = value.y;
    m_value.v4[2] = value.z;
    m_value.v4[3] = value.w;
}

void UniformValue::setMat4(const Mat4& value) {
    dropCallback();
    std::memcpy(m_value.matrix, value.m, sizeof m_value.matrix);
}

void UniformValue::setTexture(uint32_t textureName, uint32_t textureUnit) {
    dropCallback();
    m_value.tex.textureName = textureName;
    m_value.tex.textureUnit = textureUnit;
}

void UniformValue::setCallback(const UniformCallback& callback) {
    dropCallback();
    m_callback = new UniformCallback(callback);
    m_useCallback = true;
}

void UniformValue::apply() {
    if (!m_uniform || !m_glprogram) return;
    const int32_t location = m_uniform->location;
    if (m_useCallback) {
        if (m_callback && *m_callback) (*m_callback)(m_glprogram, m_uniform);
        return;
    }
    switch (m_uniform->type) {
        case GL_INT: m_glprogram->setUniformLocationWith1i(location, m_value.intValue); break;
        case GL_FLOAT: m_glprogram->setUniformLocationWith1f(location, m_value.floatValue); break;
        case GL_FLOAT_VEC2: m_glprogram->setUniformLocationWith2f(location, m_value.v2[0], m_value.v2[1]); break;
        case GL_FLOAT_VEC3:
            m_glprogram->setUniformLocationWith3f(location, m_value.v3[0], m_value.v3[1], m_value.v3[2]);
            break;
        case GL_FLOAT_VEC4:
            m_glprogram->setUniformLocationWith4f(location, m_value.v4[0], m_value.v4[1], m_value.v4[2], m_value.v4[3]);
            break;
        case GL_FLOAT_MAT4: m_glprogram->setUniformLocationWithMatrix4fv(location, m_value.matrix, 1); break;
        case GL_SAMPLER_2D:
            m_glprogram->setUniformLocationWith1i(location, static_cast<int32_t>(m_value.tex.textureUnit));
            GL::bindTexture2DN(m_value.tex.textureUnit, m_value.tex.textureName);
            break;
        default: break;
    }
}

// ---- VertexAttribValue

void VertexAttribValue::setPointer(int32_t size, uint32_t type, bool normalized, int32_t stride,
                                   const void* pointer) {
    m_size = size;
    m_type = type;
    m_normalized = normalized;
    m_stride = stride;
    m_pointer = pointer;
    m_enabled = true;
}

void VertexAttribValue::apply() {
    if (!m_enabled || !m_vertexAttrib) return;
    glVertexAttribPointer(static_cast<GLuint>(m_vertexAttrib->index), m_size, m_type,
                          m_normalized ? GL_TRUE : GL_FALSE, m_stride, m_pointer);
}

// ---- GLProgramState

GLProgramState* GLProgramState::create(GLProgram* program) {
    auto* state = new (std::nothrow) GLProgramState();
    if (!state) return nullptr;
    if (!state->init(program)) {
        delete state;
        return nullptr;
    }
    state->autorelease();
    return state;
}

GLProgramState* GLProgramState::getOrCreateForProgramName(const std::string& key) {
    GLProgram* program = GLProgramCache::getInstance()->getProgram(key);
    if (!program) return nullptr;
    return GLProgramStateCache::getInstance()->getGLProgramState(program);
}

GLProgramState* GLProgramState::getOrCreateForProgram(GLProgram* program) {
    return GLProgramStateCache::getInstance()->getGLProgramState(program);
}

GLProgramState::GLProgramState() = default;

GLProgramState::~GLProgramState() {
    if (m_glprogram) m_glprogram->release();
}

bool GLProgramState::init(GLProgram* program) {
    resetGLProgram();
    m_glprogram = program;
    if (m_glprogram) m_glprogram->retain();
    fillTables();
    return true;
}

void GLProgramState::fillTables() {
    m_uniforms.clear();
    m_uniformsByName.clear();
    m_attributes.clear();
    m_vertexAttribsFlags = 0;
    if (!m_glprogram) return;
    m_uniforms.reserve(m_glprogram->getUniforms().size());
    for (const auto& entry : m_glprogram->getUniforms())
        m_uniforms.try_emplace(entry.second.location, &entry.second, m_glprogram);
    for (auto& entry : m_uniforms) m_uniformsByName.try_emplace(entry.second.getUniform()->name, &entry.second);
    for (const auto& entry : m_glprogram->getVertexAttribs())
        m_attributes.emplace(entry.first, VertexAttribValue(&entry.second));
}

void GLProgramState::resetGLProgram() {
    if (m_glprogram) m_glprogram->release();
    m_glprogram = nullptr;
    m_uniforms.clear();
    m_uniformsByName.clear();
    m_attributes.clear();
    m_textureUnitIndex = 1;
}

void GLProgramState::updateUniformsAndAttributes() {
    if (!m_glprogram) {
        const std::string message = Vrn::Log::formatAssertion(
            "invalid glprogram updating uniforms", "lib/kestrin/lib/scene/renderer/GLProgramState", 354);
        Vrn::Log::raiseAssertion(message, "lib/kestrin/lib/scene/renderer/GLProgramState", 354);
    }
    if (!m_dirty) return;
    fillTables();
    for (auto& entry : m_attributes) {
        entry.second.setVertexAttrib(m_glprogram->getVertexAttrib(entry.first));
        if (entry.second.isEnabled() && entry.second.getVertexAttrib())
            m_vertexAttribsFlags |= 1u << (entry.second.getVertexAttrib()->index & 31);
    }
    m_dirty = false;
}

bool GLProgramState::hasUniformValues() {
    if (!m_glprogram) return false;
    updateUniformsAndAttributes();
    return !m_uniforms.empty();
}

void GLProgramState::apply(const Mat4& modelView) {
    applyGLProgram(modelView);
    applyAttributes(true);
    applyUniforms();
}

void GLProgramState::applyGLProgram(const Mat4& modelView) {
    updateUniformsAndAttributes();
    m_glprogram->use();
    m_glprogram->setUniformsForBuiltins(modelView);
}

void GLProgramState::applyAttributes(bool applyAttribFlags) {
    if (m_vertexAttribsFlags == 0) return;
    if (applyAttribFlags) GL::enableVertexAttribs(m_vertexAttribsFlags);
    for (auto& entry : m_attributes) entry.second.apply();
}

void GLProgramState::applyUniforms() {
    for (auto& entry : m_uniforms) entry.second.apply();
}

UniformValue* GLProgramState::getUniformValue(int32_t location) {
    updateUniformsAndAttributes();
    if (location == -1) return nullptr;
    auto it = m_uniforms.find(location);
    return it == m_uniforms.end() ? nullptr : &it->second;
}

UniformValue* GLProgramState::getUniformValue(const std::string& name) {
    updateUniformsAndAttributes();
    auto it = m_uniformsByName.find(name);
    return it == m_uniformsByName.end() ? nullptr : it->second;
}

void GLProgramState::setUniformInt(const std::string& name, int32_t value) {
    if (auto* v = getUniformValue(name)) v->setInt(value);
}
void GLProgramState::setUniformFloat(const std::string& name, float value) {
    if (auto* v = getUniformValue(name)) v->setFloat(value);
}
void GLProgramState::setUniformFloat(int32_t location, float value) {
    if (auto* v = getUniformValue(location)) v->setFloat(value);
}
void GLProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    if (auto* v = getUniformValue(name)) v->setVec2(value);
}
void GLProgramState::setUniformVec2(int32_t location, const Vec2& value) {
    if (auto* v = getUniformValue(location)) v->setVec2(value);
}
void GLProgramState::setUniformVec3(const std::string& name, const Vec3& value) {
    if (auto* v = getUniformValue(name)) v->setVec3(value);
}
void GLProgramState::setUniformVec4(const std::string& name, const Vec4& value) {
    if (auto* v = getUniformValue(name)) v->setVec4(value);
}
void GLProgramState::setUniformVec4(int32_t location, const Vec4& value) {
    if (auto* v = getUniformValue(location)) v->setVec4(value);
}
void GLProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
    if (auto* v = getUniformValue(name)) v->setMat4(value);
}
void GLProgramState::setUniformMat4(int32_t location, const Mat4& value) {
    if (auto* v = getUniformValue(location)) v->setMat4(value);
}

void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    setUniformTexture(name, texture ? texture->getName() : 0u);
}

void GLProgramState::setUniformTexture(const std::string& name, uint32_t textureName) {
    UniformValue* value = getUniformValue(name);
    if (!value) return;
    int32_t unit;
    auto bound = m_boundTextureUnits.find(name);
    if (bound != m_boundTextureUnits.end()) {
        unit = bound->second;
    } else {
        unit = m_textureUnitIndex++;
        m_boundTextureUnits[name] = unit;
    }
    value->setTexture(textureName, static_cast<uint32_t>(unit));
}

void GLProgramState::setUniformCallback(int32_t location, const UniformCallback& callback) {
    if (auto* v = getUniformValue(location)) v->setCallback(callback);
}

void GLProgramState::setVertexAttribPointer(const std::string& name, int32_t size, uint32_t type,
                                            bool normalized, int32_t stride, const void* pointer) {
    updateUniformsAndAttributes();
    auto it = m_attributes.find(name);
    if (it == m_attributes.end()) return;
    it->second.setPointer(size, type, normalized, stride, pointer);
    if (it->second.getVertexAttrib())
        m_vertexAttribsFlags |= 1u << (it->second.getVertexAttrib()->index & 31);
}

// ---- GLProgramStateCache

namespace {
GLProgramStateCache* g_stateCache = nullptr;
}  // namespace

GLProgramStateCache* GLProgramStateCache::getInstance() {
    if (!g_stateCache) g_stateCache = new GLProgramStateCache();
    return g_stateCache;
}

void GLProgramStateCache::destroyInstance() {
    delete g_stateCache;
    g_stateCache = nullptr;
}

GLProgramStateCache::~GLProgramStateCache() { removeAllGLProgramState(); }

GLProgramState* GLProgramStateCache::getGLProgramState(GLProgram* program) {
    auto it = m_states.find(program);
    if (it != m_states.end()) return it->second;
    auto* state = new (std::nothrow) GLProgramState();
    if (!state) return nullptr;
    state->init(program);
    addGLProgramState(state, program);
    state->release();  // the cache holds the only reference
    return state;
}

void GLProgramStateCache::addGLProgramState(GLProgramState* state, GLProgram* program) {
    auto it = m_states.find(program);
    if (it != m_states.end()) {
        GLProgramState* old = it->second;
        m_states.erase(it);
        if (old) old->release();
    }
    if (state) state->retain();
    m_states[program] = state;
}

void GLProgramStateCache::removeAllGLProgramState() {
    for (auto& entry : m_states) {
        if (entry.second) entry.second->release();
    }
    m_states.clear();
}

}  // namespace sg
