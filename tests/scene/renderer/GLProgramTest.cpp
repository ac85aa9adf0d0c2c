#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>

#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "support/GLContext.h"

using Vrn::TestSupport::GLContext;

namespace {

class GLProgramTest : public ::testing::Test {
protected:
    GLContext context{32, 32};
    void SetUp() override { sg::GL::resetStateCache(); }
    void TearDown() override { sg::GLProgramCache::destroyInstance(); }
};

const char* kPlainVertex = R"(
attribute vec4 a_position;
void main() { gl_Position = a_position; }
)";
const char* kPlainFragment = R"(
uniform vec4 u_tint;
uniform float u_arr[3];
void main() { gl_FragColor = u_tint * u_arr[2]; }
)";

TEST_F(GLProgramTest, EveryBuiltinProgramCompilesAndLinks) {
    auto* cache = sg::GLProgramCache::getInstance();
    ASSERT_NE(cache, nullptr);
    for (int kind = 0; kind < sg::GLProgramCache::kBuiltinKindCount; ++kind) {
        const char* key = sg::GLProgramCache::BUILTIN_KEYS[kind];
        sg::GLProgram* program = cache->getProgram(key);
        ASSERT_NE(program, nullptr) << key;
        GLint linked = 0;
        glGetProgramiv(program->getProgram(), GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << key;
        EXPECT_NE(program->getVertexAttrib("a_position"), nullptr) << key;
    }
    EXPECT_EQ(cache->getProgram("NoSuchShader"), nullptr);
}

TEST_F(GLProgramTest, UserUniformsAndBuiltinsAreParsed) {
    sg::GLProgram program;
    ASSERT_TRUE(program.initWithByteArrays(kPlainVertex, kPlainFragment));
    ASSERT_TRUE(program.link());
    program.updateUniforms();
    EXPECT_EQ(program.getUsesFlags(), 0u);
    ASSERT_NE(program.getUniform("u_tint"), nullptr);
    const sg::Uniform* array = program.getUniform("u_arr");
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->size, 3);
    EXPECT_EQ(array->location, glGetUniformLocation(program.getProgram(), "u_arr[0]"));
    for (auto& entry : program.getUniforms()) EXPECT_NE(entry.first.rfind("SG_", 0), 0u);
    EXPECT_EQ(program.getVertexAttrib("a_position")->index, 0);
    EXPECT_EQ(program.getVertexShader(), 0u);
}

TEST_F(GLProgramTest, LinkFailureIsReported) {
    sg::GLProgram program;
    // The fragment stage reads a varying the vertex stage never declares.
    ASSERT_TRUE(program.initWithByteArrays(kPlainVertex,
                                           "varying vec4 v_missing;\nvoid main() { gl_FragColor = v_missing; }\n"));
    EXPECT_FALSE(program.link());
}

TEST_F(GLProgramTest, CompileFailureStopsInit) {
    sg::GLProgram program;
    EXPECT_FALSE(program.initWithByteArrays(kPlainVertex, "void main() { this is not glsl }"));
    EXPECT_NE(program.getProgram(), 0u);
}

TEST_F(GLProgramTest, ValueCacheSkipsUnchangedValues) {
    sg::GLProgram program;
    uint32_t a = 1, b = 2;
    EXPECT_TRUE(program.updateUniformLocation(3, &a, 4));
    EXPECT_FALSE(program.updateUniformLocation(3, &a, 4));
    EXPECT_TRUE(program.updateUniformLocation(3, &b, 4));
    const uint32_t longer[2] = {2, 7};
    EXPECT_TRUE(program.updateUniformLocation(3, longer, 8));
    EXPECT_FALSE(program.updateUniformLocation(3, &b, 4));  // the start matches
    EXPECT_FALSE(program.updateUniformLocation(-1, &a, 4));
}

}  // namespace
