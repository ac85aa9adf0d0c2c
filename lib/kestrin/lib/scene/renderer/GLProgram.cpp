#include "renderer/GLProgram.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "common/DLog.h"
#include "renderer/GLStateCache.h"

namespace sg {

namespace {

const Mat4& directorProjection() { return Director::getInstance()->getMatrix(1); }
const Mat4& directorModelView() { return Director::getInstance()->getMatrix(0); }
float directorSchedulerTime() { return Director::getInstance()->getAccumulatedTime(); }

const char* kVertexPrecision = "precision highp float;\n precision highp int;\n";
const char* kFragmentPrecision = "precision mediump float;\n precision mediump int;\n";
const char* kBuiltinHeader =
    "uniform mat4 SG_PMatrix;\n"
    "uniform mat4 SG_MVMatrix;\n"
    "uniform mat4 SG_MVPMatrix;\n"
    "uniform mat3 SG_NormalMatrix;\n"
    "uniform highp vec4 SG_Time;\n"
    "uniform highp vec4 SG_SinTime;\n"
    "uniform highp vec4 SG_CosTime;\n"
    "uniform vec4 SG_Random01;\n"
    "uniform sampler2D SG_Texture0;\n"
    "uniform sampler2D SG_Texture1;\n"
    "uniform sampler2D SG_Texture2;\n"
    "uniform sampler2D SG_Texture3;\n"
    "//SG INCLUDES END\n\n";

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length < 1) return {};
    std::string log(static_cast<size_t>(length), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length < 1) return {};
    std::string log(static_cast<size_t>(length), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

}  // namespace

const char* const GLProgram::ATTRIBUTE_NAMES[VERTEX_ATTRIB_MAX] = {
    "a_position", "a_color", "a_texCoord", "a_texCoord1", "a_texCoord2",
    "a_texCoord3", "a_normal", "a_blendWeight", "a_blendIndex"};

const char* const GLProgram::UNIFORM_NAMES[UNIFORM_MAX] = {
    "SG_AmbientColor", "SG_PMatrix",  "SG_MVMatrix", "SG_MVPMatrix",    "SG_NormalMatrix",
    "SG_Time",         "SG_SinTime",  "SG_CosTime",  "SG_Random01",     "SG_Texture0",
    "SG_Texture1",     "SG_Texture2", "SG_Texture3", "u_color",         "alpha",
    "u_matrixPalette", "worldViewMat"};

const char* const GLProgram::RESET_EVENT_NAME = "event_reset_all_gl_programs";

const char* GLProgram::vertexPrecisionHeader() { return kVertexPrecision; }
const char* GLProgram::fragmentPrecisionHeader() { return kFragmentPrecision; }
const char* GLProgram::builtinUniformHeader() { return kBuiltinHeader; }

GLProgram::GLProgram() {
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher()) {
        m_resetListener = EventListenerCustom::make(RESET_EVENT_NAME, [this](EventCustom*) { reset(); });
        if (m_resetListener) dispatcher->addListenerWithFixedPriority(m_resetListener, -1);
    }
}

GLProgram::~GLProgram() {
    if (m_resetListener) {
        if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
            dispatcher->removeListener(m_resetListener);
    }
    if (m_vertShader) glDeleteShader(m_vertShader);
    if (m_fragShader) glDeleteShader(m_fragShader);
    m_vertShader = m_fragShader = 0;
    if (m_program) GL::deleteProgram(m_program);
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    m_program = glCreateProgram();
    m_vertShader = m_fragShader = 0;
    if (vertexSource && !compileShader(&m_vertShader, GL_VERTEX_SHADER, vertexSource)) return false;
    if (fragmentSource && !compileShader(&m_fragShader, GL_FRAGMENT_SHADER, fragmentSource)) return false;
    if (m_vertShader) glAttachShader(m_program, m_vertShader);
    if (m_fragShader) glAttachShader(m_program, m_fragShader);
    clearValueCache();
    return true;
}

bool GLProgram::compileShader(uint32_t* shader, uint32_t type, const char* source) {
    const GLchar* sources[3] = {
        type == GL_VERTEX_SHADER ? kVertexPrecision : kFragmentPrecision, kBuiltinHeader, source};
    *shader = glCreateShader(type);
    glShaderSource(*shader, 3, sources, nullptr);
    glCompileShader(*shader);
    GLint status = 0;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    if (status == 0) {
        VRN_LOG_ERROR("%s shader failed to compile: %s",
                      type == GL_VERTEX_SHADER ? "vertex" : "fragment", shaderLog(*shader).c_str());
        return false;
    }
    return status == 1;
}

void GLProgram::bindAttribLocation(const std::string& name, uint32_t index) {
    glBindAttribLocation(m_program, index, name.c_str());
}

void GLProgram::bindPredefinedVertexAttribs() {
    for (int i = VERTEX_ATTRIB_POSITION; i <= VERTEX_ATTRIB_NORMAL; ++i)
        glBindAttribLocation(m_program, static_cast<GLuint>(i), ATTRIBUTE_NAMES[i]);
}

bool GLProgram::link() {
    bindPredefinedVertexAttribs();
    glLinkProgram(m_program);
    GLint status = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &status);
    parseVertexAttribs();
    parseUniforms();
    if (m_vertShader) glDeleteShader(m_vertShader);
    if (m_fragShader) glDeleteShader(m_fragShader);
    m_vertShader = m_fragShader = 0;
    if (status != GL_TRUE) {
        VRN_LOG_ERROR("program %u failed to link: %s", m_program, programLog(m_program).c_str());
        return false;
    }
    return true;
}

void GLProgram::parseVertexAttribs() {
    m_vertexAttribs.clear();
    GLint count = 0;
    glGetProgramiv(m_program, GL_ACTIVE_ATTRIBUTES, &count);
    if (count < 1) return;
    GLint maxLength = 0;
    glGetProgramiv(m_program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &maxLength);
    if (maxLength < 1) return;
    std::vector<GLchar> name(static_cast<size_t>(maxLength) + 1);
    for (GLint i = 0; i < count; ++i) {
        VertexAttrib attrib;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(m_program, static_cast<GLuint>(i), maxLength, nullptr, &size, &type, name.data());
        name[static_cast<size_t>(maxLength)] = '\0';
        attrib.size = size;
        attrib.type = type;
        attrib.name = name.data();
        attrib.index = glGetAttribLocation(m_program, name.data());
        m_vertexAttribs[attrib.name] = attrib;
    }
}

void GLProgram::parseUniforms() {
    m_uniforms.clear();
    GLint count = 0;
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORMS, &count);
    if (count < 1) return;
    GLint maxLength = 0;
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    if (maxLength < 1) return;
    std::vector<GLchar> buffer(static_cast<size_t>(maxLength) + 1);
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_program, static_cast<GLuint>(i), maxLength, nullptr, &size, &type, buffer.data());
        buffer[static_cast<size_t>(maxLength)] = '\0';
        std::string name = buffer.data();
        if (name.compare(0, 3, "SG_") == 0) continue;
        if (maxLength >= 4) {
            auto bracket = name.rfind('[');
            if (bracket != std::string::npos) name.resize(bracket);
        }
        Uniform uniform;
        uniform.location = glGetUniformLocation(m_program, name.c_str());
        glGetError();
        uniform.size = size;
        uniform.type = type;
        uniform.name = name;
        m_uniforms[name] = uniform;
    }
}

void GLProgram::updateUniforms() {
    for (int i = 0; i < UNIFORM_MAX; ++i) m_builtInUniforms[i] = -1;
    for (int i = 0; i < UNIFORM_MAX; ++i)
        m_builtInUniforms[i] = glGetUniformLocation(m_program, UNIFORM_NAMES[i]);
    m_flags = 0;
    auto has = [this](BuiltinUniform u) { return m_builtInUniforms[u] != -1; };
    if (has(UNIFORM_TIME) || has(UNIFORM_SIN_TIME) || has(UNIFORM_COS_TIME)) m_flags |= USES_TIME;
    if (has(UNIFORM_NORMAL_MATRIX)) m_flags |= USES_NORMAL;
    if (has(UNIFORM_MVP_MATRIX)) m_flags |= USES_MVP;
    if (has(UNIFORM_MV_MATRIX)) m_flags |= USES_MV;
    if (has(UNIFORM_P_MATRIX)) m_flags |= USES_P;
    if (has(UNIFORM_RANDOM01)) m_flags |= USES_RANDOM;
    use();
    for (int unit = 0; unit < 4; ++unit) {
        int32_t location = m_builtInUniforms[UNIFORM_SAMPLER0 + unit];
        if (location != -1) setUniformLocationWith1i(location, unit);
    }
}

void GLProgram::use() { GL::useProgram(m_program); }

void GLProgram::reset() {
    m_program = 0;
    m_vertShader = 0;
    m_fragShader = 0;
    for (auto& location : m_builtInUniforms) location = 0;
    clearValueCache();
    m_uniforms.clear();
    m_vertexAttribs.clear();
}

std::string GLProgram::getDescription() const {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer,
                  "<GLProgram = %08zX | Program = %i, VertexShader = %i, FragmentShader = %i>",
                  reinterpret_cast<size_t>(this), static_cast<int>(m_program),
                  static_cast<int>(m_vertShader), static_cast<int>(m_fragShader));
    return buffer;
}

int32_t GLProgram::getUniformLocation(const std::string& name) const {
    return glGetUniformLocation(m_program, name.c_str());
}

const VertexAttrib* GLProgram::getVertexAttrib(const std::string& name) const {
    auto it = m_vertexAttribs.find(name);
    return it == m_vertexAttribs.end() ? nullptr : &it->second;
}

const Uniform* GLProgram::getUniform(const std::string& name) const {
    auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? nullptr : &it->second;
}

void GLProgram::clearValueCache() { m_uniformValueCache.clear(); }

bool GLProgram::updateUniformLocation(int32_t location, const void* data, uint32_t size) {
    if (location < 0) return false;
    auto it = m_uniformValueCache.find(location);
    if (it == m_uniformValueCache.end()) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_uniformValueCache.emplace(location, std::vector<uint8_t>(bytes, bytes + size));
        return true;
    }
    auto& stored = it->second;
    if (stored.size() >= size && std::memcmp(stored.data(), data, size) == 0) return false;
    if (stored.size() < size) stored.resize(size);
    std::memcpy(stored.data(), data, size);
    return true;
}

void GLProgram::setUniformLocationWith1i(int32_t location, int32_t i1) {
    if (updateUniformLocation(location, &i1, sizeof i1)) glUniform1i(location, i1);
}

void GLProgram::setUniformLocationWith1f(int32_t location, float f1) {
    if (updateUniformLocation(location, &f1, sizeof f1)) glUniform1f(location, f1);
}

void GLProgram::setUniformLocationWith2f(int32_t location, float f1, float f2) {
    const float v[2] = {f1, f2};
    if (updateUniformLocation(location, v, sizeof v)) glUniform2f(location, f1, f2);
}

void GLProgram::setUniformLocationWith3f(int32_t location, float f1, float f2, float f3) {
    const float v[3] = {f1, f2, f3};
    if (updateUniformLocation(location, v, sizeof v)) glUniform3f(location, f1, f2, f3);
}

void GLProgram::setUniformLocationWith4f(int32_t location, float f1, float f2, float f3, float f4) {
    const float v[4] = {f1, f2, f3, f4};
    if (updateUniformLocation(location, v, sizeof v)) glUniform4f(location, f1, f2, f3, f4);
}

void GLProgram::setUniformLocationWith1fv(int32_t location, const float* values, uint32_t count) {
    if (updateUniformLocation(location, values, 4 * count)) glUniform1fv(location, static_cast<GLsizei>(count), values);
}

void GLProgram::setUniformLocationWith3fv(int32_t location, const float* values, uint32_t count) {
    if (updateUniformLocation(location, values, 12 * count)) glUniform3fv(location, static_cast<GLsizei>(count), values);
}

void GLProgram::setUniformLocationWith4fv(int32_t location, const float* values, uint32_t count) {
    if (updateUniformLocation(location, values, 16 * count)) glUniform4fv(location, static_cast<GLsizei>(count), values);
}

void GLProgram::setUniformLocationWithMatrix3fv(int32_t location, const float* values, uint32_t count) {
    if (updateUniformLocation(location, values, 36 * count))
        glUniformMatrix3fv(location, static_cast<GLsizei>(count), GL_FALSE, values);
}

void GLProgram::setUniformLocationWithMatrix4fv(int32_t location, const float* values, uint32_t count) {
    if (updateUniformLocation(location, values, 64 * count))
        glUniformMatrix4fv(location, static_cast<GLsizei>(count), GL_FALSE, values);
}

void GLProgram::setUniformsForBuiltins() { setUniformsForBuiltins(directorModelView()); }

void GLProgram::setUniformsForBuiltins(const Mat4& modelView) {
    const Mat4 projection = directorProjection();  // a copy: the stack may grow
    if (m_flags & USES_P)
        setUniformLocationWithMatrix4fv(m_builtInUniforms[UNIFORM_P_MATRIX], projection.m, 1);
    if (m_flags & USES_MV)
        setUniformLocationWithMatrix4fv(m_builtInUniforms[UNIFORM_MV_MATRIX], modelView.m, 1);
    if (m_flags & USES_MVP) {
        Mat4 mvp;
        Mat4::multiply(projection, modelView, &mvp);
        setUniformLocationWithMatrix4fv(m_builtInUniforms[UNIFORM_MVP_MATRIX], mvp.m, 1);
    }
    if (m_flags & USES_NORMAL) {
        Mat4 normal = modelView;
        normal.m[12] = normal.m[13] = normal.m[14] = 0.0f;
        normal.inverse();
        normal.transpose();
        const float n[9] = {normal.m[0], normal.m[1], normal.m[2], normal.m[4], normal.m[5],
                            normal.m[6], normal.m[8], normal.m[9], normal.m[10]};
        setUniformLocationWithMatrix3fv(m_builtInUniforms[UNIFORM_NORMAL_MATRIX], n, 1);
    }
    if (m_flags & USES_TIME) {
        const float t = directorSchedulerTime();
        setUniformLocationWith4f(m_builtInUniforms[UNIFORM_TIME], t / 10.0f, t, t * 2.0f, t * 4.0f);
        setUniformLocationWith4f(m_builtInUniforms[UNIFORM_SIN_TIME], t / 8.0f, t / 4.0f, t / 2.0f, std::sin(t));
        setUniformLocationWith4f(m_builtInUniforms[UNIFORM_COS_TIME], t / 8.0f, t / 4.0f, t / 2.0f, std::cos(t));
    }
    if (m_flags & USES_RANDOM) {
        constexpr float kScale = 1.0f / 2147483648.0f;
        setUniformLocationWith4f(m_builtInUniforms[UNIFORM_RANDOM01], std::rand() * kScale,
                                 std::rand() * kScale, std::rand() * kScale, std::rand() * kScale);
    }
}

}  // namespace sg
