#include <GLES2/gl2.h>

#include "RenderTestSupport.h"

namespace {

using sgtest::GLTest;

GLint currentProgram() {
    GLint value = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    return value;
}

GLint boundTexture(GLenum unit) {
    glActiveTexture(unit);
    GLint value = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    return value;
}

bool attribEnabled(GLuint index) {
    GLint value = 0;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
    return value != 0;
}

// A linked program (glUseProgram refuses unlinked ones).
GLuint linkedProgram() {
    auto compile = [](GLenum type, const char* source) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    GLuint program = glCreateProgram();
    GLuint vs = compile(GL_VERTEX_SHADER, "attribute vec4 p; void main() { gl_Position = p; }");
    GLuint fs = compile(GL_FRAGMENT_SHADER, "void main() { gl_FragColor = vec4(1.0); }");
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

class GLStateCacheTest : public GLTest {};

// The cache is observed by changing GL behind its back: a skipped call leaves GL as it was.
TEST_F(GLStateCacheTest, UseProgramSkipsTheCurrentProgramUntilDeleted) {
    const GLuint a = linkedProgram();
    sg::GL::useProgram(a);
    EXPECT_EQ(currentProgram(), static_cast<GLint>(a));
    glUseProgram(0);
    sg::GL::useProgram(a);
    EXPECT_EQ(currentProgram(), 0);  // skipped

    sg::GL::deleteProgram(a);
    EXPECT_EQ(sg::GL::currentProgram(), -1);
    const GLuint b = linkedProgram();
    sg::GL::useProgram(b);
    EXPECT_EQ(currentProgram(), static_cast<GLint>(b));
    sg::GL::deleteProgram(b);
}

TEST_F(GLStateCacheTest, TextureBindsPerUnitAndIgnoresNameZero) {
    GLuint names[2];
    glGenTextures(2, names);
    sg::GL::bindTexture2DN(0, names[0]);
    sg::GL::bindTexture2DN(1, names[0]);
    EXPECT_EQ(boundTexture(GL_TEXTURE0), static_cast<GLint>(names[0]));
    EXPECT_EQ(boundTexture(GL_TEXTURE1), static_cast<GLint>(names[0]));

    // Name 0 never unbinds.
    glActiveTexture(GL_TEXTURE1);
    EXPECT_TRUE(sg::GL::bindTexture2DN(1, 0));
    EXPECT_EQ(boundTexture(GL_TEXTURE1), static_cast<GLint>(names[0]));
    EXPECT_EQ(sg::GL::boundTexture(1), static_cast<int32_t>(names[0]));

    // Deleting forgets the name in every unit.
    sg::GL::deleteTexture(names[0]);
    EXPECT_EQ(sg::GL::boundTexture(0), -1);
    EXPECT_EQ(sg::GL::boundTexture(1), -1);
    glDeleteTextures(1, &names[1]);
}

TEST_F(GLStateCacheTest, UnitsBeyondTheCacheAreRefused) {
    GLuint name;
    glGenTextures(1, &name);
    EXPECT_FALSE(sg::GL::bindTexture2DN(16, name));
    EXPECT_FALSE(sg::GL::bindTexture2DN(0xFFFFFFFFu, name));
    EXPECT_EQ(sg::GL::boundTexture(16), -1);
    for (uint32_t unit = 0; unit < 16; ++unit) EXPECT_EQ(sg::GL::boundTexture(unit), -1);
    glDeleteTextures(1, &name);
}

TEST_F(GLStateCacheTest, BlendOneZeroDisablesBlending) {
    sg::GL::blendFunc(GL_ONE, GL_ZERO);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    sg::GL::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    // The same pair again is skipped.
    glDisable(GL_BLEND);
    sg::GL::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

TEST_F(GLStateCacheTest, AttributeArraysFollowTheMaskWithAndWithoutVAOs) {
    for (const char* extensions : {"", "GL_OES_vertex_array_object"}) {
        sgtest::setCapabilities(extensions);
        sg::GL::resetStateCache();
        for (GLuint i = 0; i < 8; ++i) glDisableVertexAttribArray(i);
        sg::GL::enableVertexAttribs((1u << 0) | (1u << 2) | (1u << 20));
        EXPECT_TRUE(attribEnabled(0));
        EXPECT_FALSE(attribEnabled(1));
        EXPECT_TRUE(attribEnabled(2));
        EXPECT_EQ(sg::GL::enabledAttribs(), (1u << 0) | (1u << 2) | (1u << 20));
        sg::GL::enableVertexAttribs(1u << 1);
        EXPECT_FALSE(attribEnabled(0));
        EXPECT_TRUE(attribEnabled(1));
        EXPECT_FALSE(attribEnabled(2));
    }
}

TEST_F(GLStateCacheTest, ResetMakesEveryFirstCallReachGL) {
    const GLuint program = linkedProgram();
    GLuint texture;
    glGenTextures(1, &texture);
    sg::GL::useProgram(program);
    sg::GL::bindTexture2D(texture);
    sg::GL::blendFunc(GL_ONE, GL_ONE);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    sg::Director::getInstance()->pushMatrix(0);

    sg::GL::resetStateCache();
    sg::GL::useProgram(program);
    sg::GL::bindTexture2D(texture);
    sg::GL::blendFunc(GL_ONE, GL_ONE);
    EXPECT_EQ(currentProgram(), static_cast<GLint>(program));
    EXPECT_EQ(boundTexture(GL_TEXTURE0), static_cast<GLint>(texture));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // The matrix stacks are back to one identity each.
    sg::Director::getInstance()->popMatrix(0);
    sg::GL::deleteProgram(program);
    sg::GL::deleteTexture(texture);
}

}  // namespace
