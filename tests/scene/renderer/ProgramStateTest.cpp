#include <GLES2/gl2.h>

#include <cmath>
#include <stdexcept>

#include "RenderTestSupport.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "renderer/GLProgram.h"

namespace {

using sgtest::GLTest;

class ProgramStateTest : public GLTest {};

const char* kVertex = R"(
attribute vec4 a_position;
attribute vec3 a_normal;
varying vec3 v_n;
void main() { v_n = a_normal; gl_Position = SG_MVPMatrix * a_position; }
)";
const char* kFragment = R"(
uniform vec4 u_tint;
uniform sampler2D u_first;
uniform sampler2D u_second;
uniform mat3 u_basis;
uniform bool u_flag;
uniform float u_unread;
varying vec3 v_n;
void main() {
    vec3 b = u_basis * v_n;
    gl_FragColor = u_tint * texture2D(u_first, vec2(0.5)) * texture2D(u_second, vec2(0.5)) + vec4(b, u_flag ? 1.0 : 0.0);
}
)";

sg::GLProgram* makeProgram(const char* vertex = kVertex, const char* fragment = kFragment) {
    auto* program = new sg::GLProgram();
    EXPECT_TRUE(program->initWithByteArrays(vertex, fragment));
    EXPECT_TRUE(program->link());
    program->updateUniforms();
    program->autorelease();
    return program;
}

TEST_F(ProgramStateTest, SharedStatesPerKeyAndFreshOnesFromCreate) {
    sg::GLProgramState* a = sg::GLProgramState::getOrCreateForProgramName("ShaderPositionTexture_uColor");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, sg::GLProgramState::getOrCreateForProgramName("ShaderPositionTexture_uColor"));
    EXPECT_EQ(sg::GLProgramState::getOrCreateForProgramName("NoSuchProgram"), nullptr);
    sg::GLProgramState* fresh = sg::GLProgramState::create(a->getGLProgram());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, a);
}

TEST_F(ProgramStateTest, TextureUnitsAttributeFlagsAndUnknownNames) {
    sg::GLProgramState* state = sg::GLProgramState::create(makeProgram());
    state->setUniformTexture("u_first", 11u);
    state->setUniformTexture("u_second", 12u);
    state->setUniformTexture("u_first", 13u);
    EXPECT_EQ(state->getUniformValue("u_first")->getTextureUnit(), 1u);
    EXPECT_EQ(state->getUniformValue("u_first")->getTextureName(), 13u);
    EXPECT_EQ(state->getUniformValue("u_second")->getTextureUnit(), 2u);

    // Names the program lacks, or that the compiler dropped, are ignored.
    state->setUniformFloat("u_unread", 1.0f);
    state->setUniformVec4("u_missing", sg::Vec4(1, 2, 3, 4));
    state->setVertexAttribPointer("a_missing", 3, GL_FLOAT, false, 0, nullptr);
    EXPECT_EQ(state->getUniformValue("u_unread"), nullptr);
    EXPECT_EQ(state->getUniformValue(-1), nullptr);
    EXPECT_EQ(state->getVertexAttribsFlags(), 0u);

    state->setVertexAttribPointer("a_normal", 3, GL_FLOAT, false, 0, nullptr);
    EXPECT_EQ(state->getVertexAttribsFlags(), 1u << 6);
}

TEST_F(ProgramStateTest, ApplySendsSupportedTypesOnlyAndLeavesArraysAlone) {
    sg::GLProgram* program = makeProgram();
    sg::GLProgramState* state = sg::GLProgramState::create(program);
    state->setUniformVec4("u_tint", sg::Vec4(0.25f, 0.5f, 0.75f, 1.0f));
    state->setUniformTexture("u_first", 5u);
    glEnableVertexAttribArray(3);
    sg::GL::enableVertexAttribs(1u << 3);

    state->apply(sg::Mat4::IDENTITY);

    const GLuint name = program->getProgram();
    GLfloat tint[4] = {};
    glGetUniformfv(name, program->getUniformLocation("u_tint"), tint);
    EXPECT_FLOAT_EQ(tint[2], 0.75f);
    GLint unit = -1;
    glGetUniformiv(name, program->getUniformLocation("u_first"), &unit);
    EXPECT_EQ(unit, 1);
    EXPECT_EQ(sg::GL::boundTexture(1), 5);
    // No attribute pointer was set: the enabled arrays stay as they were.
    EXPECT_EQ(sg::GL::enabledAttribs(), 1u << 3);
    // mat3 and bool values are never sent.
    sg::UniformValue* basis = state->getUniformValue("u_basis");
    ASSERT_NE(basis, nullptr);
    sg::Mat4 m;
    m.m[0] = 9.0f;
    basis->setMat4(m);
    state->getUniformValue("u_flag")->setInt(1);
    state->applyUniforms();
    GLfloat sent[9] = {};
    glGetUniformfv(name, program->getUniformLocation("u_basis"), sent);
    EXPECT_EQ(sent[0], 0.0f);
    GLint flag = -1;
    glGetUniformiv(name, program->getUniformLocation("u_flag"), &flag);
    EXPECT_EQ(flag, 0);
    // ... though a callback may send them.
    int calls = 0;
    state->setUniformCallback(program->getUniformLocation("u_basis"), [&](sg::GLProgram* p, const sg::Uniform* u) {
        ++calls;
        const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        p->setUniformLocationWithMatrix3fv(u->location, identity, 1);
    });
    state->applyUniforms();
    EXPECT_EQ(calls, 1);
    glGetUniformfv(name, program->getUniformLocation("u_basis"), sent);
    EXPECT_EQ(sent[0], 1.0f);
}

TEST_F(ProgramStateTest, StateWithoutProgramFailsTheAssertion) {
    sg::GLProgramState* state = sg::GLProgramState::create(nullptr);
    ASSERT_NE(state, nullptr);
    try {
        state->setUniformFloat("x", 1.0f);
        FAIL() << "no assertion";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid glprogram updating uniforms");
    }
}

TEST_F(ProgramStateTest, BuiltinMatricesComeFromTheDirector) {
    sg::GLProgram* program = makeProgram();
    sg::Director* director = sg::Director::getInstance();
    sg::Mat4 projection;
    sg::Mat4::orthographicMatrix(0, 32, 0, 32, -1, 1, &projection);
    director->pushMatrix(1);
    director->loadMatrix(1, projection);
    sg::Mat4 modelView;
    sg::Mat4::translationMatrix(3, 4, 0, &modelView);
    program->use();
    program->setUniformsForBuiltins(modelView);
    director->popMatrix(1);

    const sg::Mat4 expected = projection * modelView;
    GLfloat sent[16] = {};
    glGetUniformfv(program->getProgram(), program->getBuiltinUniformLocation(sg::GLProgram::UNIFORM_MVP_MATRIX), sent);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(sent[i], expected.m[i]) << i;
    EXPECT_EQ(program->getUsesFlags(), static_cast<uint32_t>(sg::GLProgram::USES_MVP));
}

TEST_F(ProgramStateTest, SinTimeAloneStillReceivesTime) {
    sg::GLProgram* program = makeProgram("attribute vec4 a_position; void main() { gl_Position = a_position * SG_SinTime.w; }",
                                         "void main() { gl_FragColor = vec4(1.0); }");
    EXPECT_EQ(program->getUsesFlags(), static_cast<uint32_t>(sg::GLProgram::USES_TIME));
    EXPECT_EQ(program->getBuiltinUniformLocation(sg::GLProgram::UNIFORM_TIME), -1);
    program->use();
    program->setUniformsForBuiltins(sg::Mat4::IDENTITY);
    const float t = sg::Director::getInstance()->getAccumulatedTime();
    GLfloat sent[4] = {};
    glGetUniformfv(program->getProgram(), program->getBuiltinUniformLocation(sg::GLProgram::UNIFORM_SIN_TIME), sent);
    EXPECT_FLOAT_EQ(sent[3], std::sin(t));
}

TEST_F(ProgramStateTest, ResetEventForgetsTheGLSide) {
    sg::GLProgram* program = makeProgram();
    ASSERT_NE(program->getProgram(), 0u);
    sg::EventDispatcher* dispatcher = sg::Director::getInstance()->getEventDispatcher();
    const bool wasEnabled = dispatcher->isEnabled();
    dispatcher->setEnabled(true);
    const GLuint name = program->getProgram();
    dispatcher->postCustomEvent("event_reset_all_gl_programs", nullptr);
    dispatcher->setEnabled(wasEnabled);
    EXPECT_EQ(program->getProgram(), 0u);
    EXPECT_TRUE(program->getUniforms().empty());
    EXPECT_TRUE(program->getVertexAttribs().empty());
    glDeleteProgram(name);

    // A reset program builds again like a new one.
    EXPECT_TRUE(program->initWithByteArrays(kVertex, kFragment));
    EXPECT_TRUE(program->link());
    program->updateUniforms();
    EXPECT_NE(program->getUniform("u_tint"), nullptr);
}

// End to end: a built-in program, its state and the state cache draw a coloured triangle.
TEST_F(ProgramStateTest, DrawsWithTheUniformColourProgram) {
    sg::GLProgramState* state = sg::GLProgramState::create(
        sg::GLProgramCache::getInstance()->getProgram("ShaderPosition_uColor"));
    ASSERT_NE(state, nullptr);
    static const GLfloat triangle[] = {-1, -1, 0, 1, 3, -1, 0, 1, -1, 3, 0, 1};
    state->setUniformVec4("u_color", sg::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    state->setVertexAttribPointer("a_position", 4, GL_FLOAT, false, 0, triangle);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    sg::GL::blendFunc(GL_ONE, GL_ZERO);
    state->apply(sg::Mat4::IDENTITY);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    const auto pixels = context.readPixels(16, 16, 1, 1);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    EXPECT_EQ(pixels[2], 0);
}

TEST_F(ProgramStateTest, CacheReplacesAndReleasesPrograms) {
    sg::GLProgramCache* cache = sg::GLProgramCache::getInstance();
    auto* replacement = new sg::GLProgram();
    cache->addGLProgram(replacement, "ShaderPositionColor");
    EXPECT_EQ(replacement->getRetainCount(), 2u);
    cache->addGLProgram(replacement, "ShaderPositionColor");
    EXPECT_EQ(replacement->getRetainCount(), 2u);
    EXPECT_EQ(cache->getProgram("ShaderPositionColor"), replacement);
    cache->addGLProgram(nullptr, "ShaderPositionColor");
    EXPECT_EQ(replacement->getRetainCount(), 1u);
    EXPECT_EQ(cache->getProgram("ShaderPositionColor"), nullptr);
    replacement->release();
}

TEST_F(ProgramStateTest, LitProgramsCarryTheLightDefinesAndArrays) {
    sg::GLProgramCache* cache = sg::GLProgramCache::getInstance();
    EXPECT_EQ(cache->getLightDefines(),
              "\n#define MAX_DIRECTIONAL_LIGHT_NUM 1 \n\n#define MAX_POINT_LIGHT_NUM 1 \n\n#define MAX_SPOT_LIGHT_NUM 1 \n");
    sg::GLProgram* lit = cache->getProgram("Shader3DPositionNormal");
    for (const char* name : {"u_DirLightSourceColor", "u_DirLightSourceDirection", "u_PointLightSourceColor",
                             "u_PointLightSourcePosition", "u_SpotLightSourceDirection", "u_SpotLightSourcePosition",
                             "u_AmbientLightSourceColor", "u_color"}) {
        const sg::Uniform* uniform = lit->getUniform(name);
        ASSERT_NE(uniform, nullptr) << name;
        EXPECT_EQ(uniform->size, 1) << name;  // one light of each kind
    }
    sg::GLProgram* skin = cache->getProgram("Shader3DSkinPositionTexture");
    ASSERT_NE(skin->getUniform("u_matrixPalette"), nullptr);
    EXPECT_EQ(skin->getUniform("u_matrixPalette")->size, 180);
    EXPECT_NE(skin->getBuiltinUniformLocation(sg::GLProgram::UNIFORM_MATRIX_PALETTE), -1);
    EXPECT_NE(skin->getVertexAttrib("a_blendWeight"), nullptr);
    EXPECT_EQ(cache->getProgram("ShaderPosition_uColor")->getVertexAttrib("a_position")->index, 0);
}

}  // namespace
