#pragma once
// One linked GL ES 2 shader program with its active attributes and uniforms, the locations of
// the built-in uniforms, and a per-location cache of the bytes last sent.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "math/Mat4.h"

namespace sg {

// Vertex attribute kinds; the first seven have fixed locations.
enum VertexAttribKind : int32_t {
    VERTEX_ATTRIB_POSITION = 0,
    VERTEX_ATTRIB_COLOR = 1,
    VERTEX_ATTRIB_TEX_COORD = 2,
    VERTEX_ATTRIB_TEX_COORD1 = 3,
    VERTEX_ATTRIB_TEX_COORD2 = 4,
    VERTEX_ATTRIB_TEX_COORD3 = 5,
    VERTEX_ATTRIB_NORMAL = 6,
    VERTEX_ATTRIB_BLEND_WEIGHT = 7,
    VERTEX_ATTRIB_BLEND_INDEX = 8,
    VERTEX_ATTRIB_MAX = 9,
};

struct VertexAttrib {
    int32_t index = 0;
    int32_t size = 0;
    uint32_t type = 0;
    std::string name;
};

struct Uniform {
    int32_t location = 0;
    int32_t size = 0;
    uint32_t type = 0;
    std::string name;
};

class EventListenerCustom;

class GLProgram : public Ref {
public:
    enum BuiltinUniform : int32_t {
        UNIFORM_AMBIENT_COLOR,
        UNIFORM_P_MATRIX,
        UNIFORM_MV_MATRIX,
        UNIFORM_MVP_MATRIX,
        UNIFORM_NORMAL_MATRIX,
        UNIFORM_TIME,
        UNIFORM_SIN_TIME,
        UNIFORM_COS_TIME,
        UNIFORM_RANDOM01,
        UNIFORM_SAMPLER0,
        UNIFORM_SAMPLER1,
        UNIFORM_SAMPLER2,
        UNIFORM_SAMPLER3,
        UNIFORM_U_COLOR,
        UNIFORM_ALPHA,
        UNIFORM_MATRIX_PALETTE,
        UNIFORM_WORLD_VIEW_MATRIX,
        UNIFORM_MAX,
    };

    // Bits of the uses flags: which built-in groups the program reads.
    enum UsesFlags : uint32_t {
        USES_TIME = 1u << 0,
        USES_NORMAL = 1u << 1,
        USES_MVP = 1u << 2,
        USES_MV = 1u << 3,
        USES_P = 1u << 4,
        USES_RANDOM = 1u << 5,
    };

    static const char* const ATTRIBUTE_NAMES[VERTEX_ATTRIB_MAX];
    static const char* const UNIFORM_NAMES[UNIFORM_MAX];
    static const char* const RESET_EVENT_NAME;  // "event_reset_all_gl_programs"

    GLProgram();
    ~GLProgram() override;

    // Creates the program and compiles and attaches the given stages (either may be null).
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    void bindAttribLocation(const std::string& name, uint32_t index);
    // Binds the fixed attribute locations, links and reads the active attributes and uniforms.
    // False (with the driver's log written out) when the link failed.
    bool link();
    // Looks up the built-in locations and binds the samplers to units 0-3.
    void updateUniforms();
    void use();
    // Forgets everything tied to the GL context, deleting nothing.
    virtual void reset();
    virtual std::string getDescription() const;

    int32_t getUniformLocation(const std::string& name) const;
    const VertexAttrib* getVertexAttrib(const std::string& name) const;
    const Uniform* getUniform(const std::string& name) const;
    const std::unordered_map<std::string, Uniform>& getUniforms() const { return m_uniforms; }
    const std::unordered_map<std::string, VertexAttrib>& getVertexAttribs() const { return m_vertexAttribs; }
    int32_t getBuiltinUniformLocation(BuiltinUniform which) const { return m_builtInUniforms[which]; }
    uint32_t getUsesFlags() const { return m_flags; }
    uint32_t getProgram() const { return m_program; }
    uint32_t getVertexShader() const { return m_vertShader; }
    uint32_t getFragmentShader() const { return m_fragShader; }

    // Each sends only when the bytes differ from those last sent to the location.
    void setUniformLocationWith1i(int32_t location, int32_t i1);
    void setUniformLocationWith1f(int32_t location, float f1);
    void setUniformLocationWith2f(int32_t location, float f1, float f2);
    void setUniformLocationWith3f(int32_t location, float f1, float f2, float f3);
    void setUniformLocationWith4f(int32_t location, float f1, float f2, float f3, float f4);
    void setUniformLocationWith1fv(int32_t location, const float* values, uint32_t count);
    void setUniformLocationWith3fv(int32_t location, const float* values, uint32_t count);
    void setUniformLocationWith4fv(int32_t location, const float* values, uint32_t count);
    void setUniformLocationWithMatrix3fv(int32_t location, const float* values, uint32_t count);
    void setUniformLocationWithMatrix4fv(int32_t location, const float* values, uint32_t count);

    // Sends the built-ins the program uses for this model-view matrix.
    void setUniformsForBuiltins(const Mat4& modelView);
    // The same with the top of the director's model-view stack.
    void setUniformsForBuiltins();

    // True when the value must be sent (and remembers it).
    bool updateUniformLocation(int32_t location, const void* data, uint32_t size);

    // The texts put in front of every shader source.
    static const char* vertexPrecisionHeader();
    static const char* fragmentPrecisionHeader();
    static const char* builtinUniformHeader();

private:
    bool compileShader(uint32_t* shader, uint32_t type, const char* source);
    void bindPredefinedVertexAttribs();
    void parseVertexAttribs();
    void parseUniforms();
    void clearValueCache();

    EventListenerCustom* m_resetListener = nullptr;
    uint32_t m_program = 0;
    uint32_t m_vertShader = 0;
    uint32_t m_fragShader = 0;
    int32_t m_builtInUniforms[UNIFORM_MAX] = {};
    uint32_t m_flags = 0;
    std::unordered_map<std::string, Uniform> m_uniforms;
    std::unordered_map<std::string, VertexAttrib> m_vertexAttribs;
    std::unordered_map<int32_t, std::vector<uint8_t>> m_uniformValueCache;
};

}  // namespace sg
