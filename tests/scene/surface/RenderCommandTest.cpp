#include <gtest/gtest.h>

#include <xxhash.h>

#include "2d/Camera.h"
#include "SurfaceTestSupport.h"
#include "renderer/GLProgram.h"
#include "renderer/RenderCommand.h"

namespace {

using surfacetest::RendererFixture;

class RenderCommandTest : public RendererFixture {};

TEST_F(RenderCommandTest, MaterialIdIsTheHashOfProgramTextureAndBlend) {
    const sg::V3F_C4B_T2F_Quad quad = surfacetest::solidQuad(-1, -1, 1, 1, sg::Color4B(255, 0, 0, 255));
    sg::QuadCommand a(owner), b(owner);
    a.init(0.0f, 7, state, sg::kBlendAlphaPremultiplied, &quad, 1, sg::Mat4(), 0);
    b.init(3.0f, 7, state, sg::kBlendAlphaPremultiplied, &quad, 1, sg::Mat4(), 0);
    EXPECT_NE(a.materialId, 0u);
    EXPECT_EQ(a.materialId, b.materialId);

    const uint32_t program = state->getGLProgram()->getProgram();
    const uint32_t words[4] = {program, 7u, 1u, 0x0303u};  // little-endian words on this machine
    EXPECT_EQ(a.materialId, XXH32(words, sizeof words, 0));

    b.init(0.0f, 8, state, sg::kBlendAlphaPremultiplied, &quad, 1, sg::Mat4(), 0);
    EXPECT_NE(a.materialId, b.materialId);

    // Same material again: the id is kept even when the quads and transform change.
    const uint32_t before = a.materialId;
    a.materialId = 12345;  // shows that no recomputation happens
    sg::Mat4 moved;
    moved.m[12] = 5.0f;
    a.init(1.0f, 7, state, sg::kBlendAlphaPremultiplied, nullptr, 3, moved, 0);
    EXPECT_EQ(a.materialId, 12345u);
    EXPECT_EQ(a.quadCount, 3);
    EXPECT_EQ(a.modelView.m[12], 5.0f);
    a.generateMaterialId();
    EXPECT_EQ(a.materialId, before);
}

TEST_F(RenderCommandTest, ProgramStateWithUniformsOfItsOwnNeverBatches) {
    sg::GLProgram* program = sg::GLProgramCache::getInstance()->getProgram("ShaderPosition_uColor");
    ASSERT_NE(program, nullptr);
    sg::GLProgramState* custom = sg::GLProgramState::create(program);
    sg::QuadCommand command(owner);
    command.init(0.0f, 1, custom, sg::kBlendDisable, nullptr, 0, sg::Mat4(), 0);
    EXPECT_EQ(command.materialId, 0u);
}

TEST_F(RenderCommandTest, ThreeDDecisionFollowsFlagsAndMode) {
    struct Case {
        uint32_t flags;
        sg::RenderCommand::Render3DMode mode;
        bool is3D;
    };
    const Case cases[] = {
        {8, sg::RenderCommand::FollowFlags, true},  {0, sg::RenderCommand::FollowFlags, false},
        {8, sg::RenderCommand::Always2D, false},    {0, sg::RenderCommand::Always3D, true},
        {8, sg::RenderCommand::Always3D, true},
    };
    for (const Case& c : cases) {
        sg::CustomCommand command(owner);
        command.depth = 4.0f;
        command.render3DMode = c.mode;
        sg::Camera::setVisitingCamera(nullptr);
        command.init(2.0f, sg::Mat4(), c.flags);
        EXPECT_EQ(command.is3D, c.is3D) << c.flags << " " << c.mode;
        // Without a visiting camera a 3D command keeps its depth; 2D resets it.
        EXPECT_EQ(command.depth, c.is3D ? 4.0f : 0.0f);
        EXPECT_EQ(command.globalOrder, 2.0f);
    }
}

TEST_F(RenderCommandTest, DepthTestedStaysSetAndOrderOnlyInitsKeepDepth) {
    sg::QuadCommand quad(owner);
    quad.forceDepthTested3D();
    quad.init(0.0f, 1, state, sg::kBlendDisable, nullptr, 0, sg::Mat4(), 0);
    EXPECT_FALSE(quad.is3D);
    EXPECT_TRUE(quad.depthTested);

    sg::CustomCommand custom(owner);
    custom.is3D = true;
    custom.depth = 9.0f;
    custom.initWithOrder(-1.0f);
    EXPECT_TRUE(custom.is3D);
    EXPECT_EQ(custom.depth, 9.0f);
    custom.execute();  // no function: nothing happens
}

TEST_F(RenderCommandTest, GroupIdsAreReusedLastInFirstOut) {
    sg::GroupCommandManager* manager = renderer->getGroupCommandManager();
    manager->releaseGroupId(3);
    manager->releaseGroupId(5);
    EXPECT_EQ(manager->acquireGroupId(), 5);
    EXPECT_EQ(manager->acquireGroupId(), 3);
    const std::size_t queues = renderer->renderQueueCount();
    EXPECT_EQ(manager->acquireGroupId(), static_cast<int32_t>(queues));  // a new queue
    EXPECT_EQ(renderer->renderQueueCount(), queues + 1);

    sg::GroupCommand group(owner);
    const int32_t id = group.renderQueueId;
    group.is3D = true;
    group.init(0.0f);
    EXPECT_EQ(group.renderQueueId, id);  // given back and taken again
    EXPECT_TRUE(group.is3D);
    EXPECT_EQ(group.kind, sg::RenderCommand::Group);
}

}  // namespace
