#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "SurfaceTestSupport.h"
#include "renderer/RenderCommand.h"
#include "support/LogCapture.h"

namespace {

using surfacetest::solidQuad;

const sg::Color4B kRed(255, 0, 0, 255);
const sg::Color4B kGreen(0, 255, 0, 255);
const sg::Color4B kBlue(0, 0, 255, 255);

class RendererTest : public surfacetest::RendererFixture {
protected:
    void queueQuad(sg::QuadCommand& command, const sg::V3F_C4B_T2F_Quad* quads, int64_t count, float order,
                   uint32_t texture = 0) {
        command.init(order, texture ? texture : white->getName(), state, sg::kBlendDisable, quads, count, sg::Mat4(),
                     0);
        renderer->addCommand(&command);
    }
};

TEST_F(RendererTest, OneMaterialIsOneBatchAndACustomCommandSplitsIt) {
    const sg::V3F_C4B_T2F_Quad quad = solidQuad(-1, -1, 0, 0, kRed);
    sg::QuadCommand a(owner), b(owner);
    queueQuad(a, &quad, 1, 0.0f);
    queueQuad(b, &quad, 1, 0.0f);
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), 1u);
    EXPECT_EQ(renderer->getDrawnVertices(), 12u);

    renderer->clearDrawStats();
    bool ran = false;
    sg::CustomCommand between(owner);
    between.func = [&] { ran = true; };
    queueQuad(a, &quad, 1, 0.0f);
    renderer->addCommand(&between);
    queueQuad(b, &quad, 1, 0.0f);
    renderer->render();
    EXPECT_TRUE(ran);
    EXPECT_EQ(renderer->getDrawnBatches(), 2u);
    EXPECT_EQ(renderer->queuedCommandCount(), 0u);
}

TEST_F(RendererTest, MaterialZeroAndSkipBatchingDrawAlone) {
    const sg::V3F_C4B_T2F_Quad quad = solidQuad(-1, -1, 0, 0, kRed);
    sg::QuadCommand a(owner), b(owner), c(owner);
    queueQuad(a, &quad, 1, 0.0f);
    queueQuad(b, &quad, 1, 0.0f);
    b.materialId = 0;
    queueQuad(c, &quad, 1, 0.0f);
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), 3u);

    renderer->clearDrawStats();
    queueQuad(a, &quad, 1, 0.0f);
    b.generateMaterialId();
    b.skipBatching = true;
    queueQuad(b, &quad, 1, 0.0f);
    queueQuad(c, &quad, 1, 0.0f);
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), 3u);
}

TEST_F(RendererTest, FullVertexBufferDrawsBeforeTakingMore) {
    std::vector<sg::V3F_C4B_T2F_Quad> quads(sg::Renderer::kMaxQuads, solidQuad(-1, -1, 0, 0, kRed));
    sg::QuadCommand full(owner), one(owner);
    queueQuad(full, quads.data(), sg::Renderer::kMaxQuads, 0.0f);
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), 1u);
    EXPECT_EQ(renderer->getDrawnVertices(), static_cast<uint64_t>(sg::Renderer::kMaxIndices));

    renderer->clearDrawStats();
    queueQuad(full, quads.data(), sg::Renderer::kMaxQuads, 0.0f);
    queueQuad(one, quads.data(), 1, 0.0f);
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), 2u);
    EXPECT_EQ(renderer->getDrawnVertices(), static_cast<uint64_t>(sg::Renderer::kMaxIndices) + 6u);
}

TEST_F(RendererTest, GlobalOrderDecidesWhatShowsOnTop) {
    // Queued in the "wrong" order: +1 first, then 0, then -1; each covers the centre.
    const sg::V3F_C4B_T2F_Quad red = solidQuad(-0.5f, -0.5f, 0.5f, 0.5f, kRed);
    const sg::V3F_C4B_T2F_Quad green = solidQuad(-1, -1, 0.25f, 0.25f, kGreen);
    const sg::V3F_C4B_T2F_Quad blue = solidQuad(-1, -1, 1, 1, kBlue);
    sg::QuadCommand top(owner), middle(owner), bottom(owner);
    renderer->clear();
    queueQuad(top, &red, 1, 1.0f);
    queueQuad(middle, &green, 1, 0.0f);
    queueQuad(bottom, &blue, 1, -1.0f);
    renderer->render();
    EXPECT_EQ(pixel(32, 32), (std::vector<uint8_t>{255, 0, 0, 255}));  // +1 over everything
    EXPECT_EQ(pixel(4, 4), (std::vector<uint8_t>{0, 255, 0, 255}));    // 0 over -1
    EXPECT_EQ(pixel(60, 60), (std::vector<uint8_t>{0, 0, 255, 255}));  // -1 alone
    EXPECT_EQ(pixel(60, 4), (std::vector<uint8_t>{0, 0, 255, 255}));
}

TEST_F(RendererTest, QueueingWhileRenderingFailsAndTheNextFrameDraws) {
    Vrn::TestSupport::LogCapture log;
    const sg::V3F_C4B_T2F_Quad red = solidQuad(-1, -1, 1, 1, kRed);
    sg::QuadCommand quad(owner);
    sg::CustomCommand culprit(owner);
    culprit.func = [&] { renderer->addCommand(&quad); };
    renderer->addCommand(&culprit);
    EXPECT_THROW(renderer->render(), std::runtime_error);
    EXPECT_TRUE(log.contains("Cannot add command while rendering"));
    EXPECT_TRUE(log.contains("renderer/Renderer at line 384"));
    EXPECT_FALSE(renderer->isRendering());
    EXPECT_EQ(renderer->queuedCommandCount(), 0u);

    renderer->clear();
    queueQuad(quad, &red, 1, 0.0f);
    renderer->render();
    EXPECT_EQ(pixel(10, 10), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST_F(RendererTest, OwnersLiveUntilTheFrameIsCleaned) {
    auto* node = new surfacetest::Owner();
    sg::CustomCommand command(node);
    uint32_t countDuringDraw = 0;
    command.func = [&] { countDuringDraw = node->getRetainCount(); };
    renderer->addCommand(&command);
    EXPECT_EQ(node->getRetainCount(), 2u);
    renderer->render();
    EXPECT_EQ(countDuringDraw, 2u);
    EXPECT_EQ(node->getRetainCount(), 1u);
    node->release();

    // A command without an owner stops the pass; the queue is still emptied.
    Vrn::TestSupport::LogCapture log;
    sg::CustomCommand orphan(nullptr);
    renderer->addCommand(&orphan);
    EXPECT_THROW(renderer->render(), std::runtime_error);
    EXPECT_TRUE(log.contains("Invalid scene_ptr"));
    EXPECT_EQ(renderer->queuedCommandCount(), 0u);
}

TEST_F(RendererTest, SubQueuesFileAndSortCommands) {
    sg::RenderQueue queue;
    std::vector<sg::CustomCommand*> commands;
    auto make = [&](float order, bool is3D, bool transparent, float depth) {
        auto* c = new sg::CustomCommand(owner);
        c->globalOrder = order;
        c->is3D = is3D;
        c->transparent = transparent;
        c->depth = depth;
        commands.push_back(c);
        queue.push(c);
        return c;
    };
    auto* pos2 = make(2.0f, false, true, 0);
    auto* pos1 = make(1.0f, false, true, 0);
    auto* neg = make(-3.0f, false, true, 0);
    auto* opaque = make(0.0f, true, false, 0);
    auto* near = make(0.0f, true, true, 1.0f);
    auto* far = make(0.0f, true, true, 10.0f);
    auto* flat = make(0.0f, false, true, 0);
    queue.sort();
    auto at = [&](int sub, std::size_t i) { return queue.subQueue(sub)[i].command; };
    EXPECT_EQ(at(sg::RenderQueue::zPosQueue, 0), pos1);
    EXPECT_EQ(at(sg::RenderQueue::zPosQueue, 1), pos2);
    EXPECT_EQ(at(sg::RenderQueue::zNegQueue, 0), neg);
    EXPECT_EQ(at(sg::RenderQueue::opaqueQueue, 0), opaque);
    EXPECT_EQ(at(sg::RenderQueue::transQueue, 0), far);
    EXPECT_EQ(at(sg::RenderQueue::transQueue, 1), near);
    EXPECT_EQ(at(sg::RenderQueue::zZeroQueue, 0), flat);
    EXPECT_EQ(owner->getRetainCount(), 8u);
    queue.clear();
    EXPECT_EQ(owner->getRetainCount(), 1u);
    for (auto* c : commands) delete c;
}

TEST_F(RendererTest, GroupCommandsDrawTheirQueueInPlace) {
    std::vector<int> order;
    sg::CustomCommand before(owner), inside(owner), after(owner);
    before.func = [&] { order.push_back(1); };
    inside.func = [&] { order.push_back(2); };
    after.func = [&] { order.push_back(3); };
    sg::GroupCommand group(owner);
    group.init(0.0f);
    renderer->addCommand(&before);
    renderer->addCommand(&group);
    renderer->pushGroup(group.renderQueueId);
    renderer->addCommand(&inside);
    renderer->popGroup();
    renderer->addCommand(&after);
    renderer->render();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RendererTest, EmptyFrameLeavesStateAndNotReadyDrawsNothing) {
    glEnable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    renderer->render();
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(renderer->getDrawnBatches(), 0u);
    glDisable(GL_CULL_FACE);

    sg::Renderer fresh;
    bool ran = false;
    sg::CustomCommand command(owner);
    command.func = [&] { ran = true; };
    fresh.addCommand(&command);
    fresh.render();
    EXPECT_FALSE(ran);
    EXPECT_EQ(fresh.queuedCommandCount(), 0u);
    EXPECT_EQ(owner->getRetainCount(), 1u);
}

class RendererWithoutVertexArrays : public surfacetest::RendererFixture {
protected:
    RendererWithoutVertexArrays() : RendererFixture(false) {}
};

TEST_F(RendererWithoutVertexArrays, DrawsTheSamePixels) {
    const sg::V3F_C4B_T2F_Quad red = solidQuad(-1, -1, 0, 0, kRed);
    const sg::V3F_C4B_T2F_Quad green = solidQuad(0, 0, 1, 1, kGreen);
    sg::QuadCommand a(owner), b(owner);
    a.init(0.0f, white->getName(), state, sg::kBlendDisable, &red, 1, sg::Mat4(), 0);
    b.init(0.0f, white->getName(), state, sg::kBlendDisable, &green, 1, sg::Mat4(), 0);
    renderer->clear();
    renderer->addCommand(&a);
    renderer->addCommand(&b);
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), 1u);
    EXPECT_EQ(pixel(10, 10), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(50, 50), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(50, 10), (std::vector<uint8_t>{0, 0, 0, 255}));
}

}  // namespace
