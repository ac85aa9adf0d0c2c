#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneTestDoubles.h"
#include "2d/Animation.h"
#include "2d/LabelAtlas.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Scheduler.h"
#include "platform/linux/Application.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"

namespace {

using scenetest::RecordingHooks;
using scenetest::StepClock;
using scenetest::TestScene;
using scenetest::TestView;

class DirectorTest : public ::testing::Test {
protected:
    DirectorTest() {
        scenetest::ensureGL();
        director->setUp();
        director->setFrameClock(&clock);
        director->setSceneGraphHooks(&hooks);
    }
    ~DirectorTest() override { director->release(); }

    void attachView(float w = 1024, float h = 768) {
        auto* view = new TestView(w, h);
        director->attachGLView(view);
        view->release();
    }
    TestScene* scene(const std::string& name, bool transition = false) {
        auto* s = new TestScene(name, transition, &hooks.log);
        s->autorelease();
        return s;
    }
    // Runs one frame after the clock moved on by dt.
    void frame(double dt) {
        clock.advance(dt);
        director->runFrame();
    }
    void listen(const std::string& name) {
        director->getEventDispatcher()->addCustomListener(name, [this, name](sg::EventCustom* e) {
            EXPECT_EQ(e->getUserData(), director);
            hooks.log.push_back(name);
        });
    }

    StepClock clock;
    RecordingHooks hooks;
    sg::DisplayLinkDirector* director = new sg::DisplayLinkDirector();
};

TEST_F(DirectorTest, DefaultSettings) {
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director->isDisplayingStats());
    EXPECT_EQ(director->getProjectionMode(), sg::Director::Projection3D);
    EXPECT_FLOAT_EQ(director->getContentScale(), 1.0f);
    EXPECT_FLOAT_EQ(director->getSecondsPerFrame(), 1.0f);
}

TEST_F(DirectorTest, FrameTimeFollowsTheClock) {
    director->startFrames();
    frame(5.0);
    EXPECT_EQ(director->getFrameTime(), 0.0f);  // first frame after startFrames
    frame(0.25);
    EXPECT_FLOAT_EQ(director->getFrameTime(), 0.25f);
    frame(-3.0);  // clock stepped back
    EXPECT_EQ(director->getFrameTime(), 0.0f);
    frame(100.0);  // a long stall is not clamped
    EXPECT_FLOAT_EQ(director->getFrameTime(), 100.0f);
    clock.failing = true;
    frame(1.0);
    EXPECT_EQ(director->getFrameTime(), 0.0f);
    clock.failing = false;
    frame(0.5);  // measured from the last good reading
    EXPECT_FLOAT_EQ(director->getFrameTime(), 1.5f);
}

TEST_F(DirectorTest, PauseFreezesTheSchedulerAndResumeStartsFromZero) {
    sg::Application app;
    director->startFrames();
    std::vector<float> ticks;
    int target = 0;
    director->getScheduler()->addPerFrameEntry([&](float dt) { ticks.push_back(dt); }, &target, 0, false);
    frame(0.0);
    frame(0.5);
    EXPECT_EQ(ticks, (std::vector<float>{0.0f, 0.5f}));

    director->pauseDirector();
    director->pauseDirector();
    EXPECT_TRUE(director->isPaused());
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), 0.25);
    EXPECT_DOUBLE_EQ(app.getFrameInterval(), 0.25);
    bool queuedRan = false;
    director->getScheduler()->queueOnMainThread([&] { queuedRan = true; });
    frame(0.25);
    frame(1000.0);
    EXPECT_EQ(ticks.size(), 2u);
    EXPECT_FALSE(queuedRan);
    EXPECT_EQ(director->getTotalFrames(), 4u);  // rendering continues

    director->resumeDirector();
    EXPECT_DOUBLE_EQ(director->getFrameInterval(), 1.0 / 60.0);
    EXPECT_DOUBLE_EQ(app.getFrameInterval(), 1.0 / 60.0);
    frame(30.0);
    EXPECT_EQ(ticks.back(), 0.0f);
    EXPECT_TRUE(queuedRan);
    frame(0.125);
    EXPECT_EQ(ticks.back(), 0.125f);
}

TEST_F(DirectorTest, ThreeNotesPerDrawnFrameInOrder) {
    attachView();
    for (const char* name : {"director_after_draw", "director_after_visit", "director_after_update"}) listen(name);
    director->startFrames();
    frame(0.1);
    // Without a running scene there is no visit.
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"director_after_update", "director_after_draw"}));
    hooks.log.clear();
    director->presentScene(scene("A"));
    frame(0.1);
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"director_after_update", "enter:A", "enterFinished:A", "render:A",
                                                   "director_after_visit", "director_after_draw"}));
    hooks.log.clear();
    director->pauseDirector();
    frame(0.1);
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"render:A", "director_after_visit", "director_after_draw"}));
}

TEST_F(DirectorTest, PresentedSceneRunsFromTheNextFrameAfterTheTick) {
    int target = 0;
    director->getScheduler()->addPerFrameEntry([&](float) { hooks.log.push_back("tick"); }, &target, 0, false);
    TestScene* a = scene("A");
    director->presentScene(a);
    frame(0.1);
    hooks.log.clear();
    TestScene* b = scene("B");
    director->presentScene(b);
    EXPECT_EQ(director->getRunningScene(), a);
    frame(0.1);
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"tick", "exitStarted:A", "exit:A", "enter:B", "enterFinished:B",
                                                   "render:B"}));
    EXPECT_EQ(director->getRunningScene(), b);
    // The old scene stays on the scene stack, retained.
    EXPECT_EQ(director->getSceneStack(), (std::vector<sg::Scene*>{a, b}));
    EXPECT_EQ(a->getRetainCount(), 1u);
    EXPECT_EQ(b->getRetainCount(), 2u);
}

TEST_F(DirectorTest, TransitionScenesSkipExitAndEnterCalls) {
    director->presentScene(scene("A"));
    frame(0.1);
    hooks.log.clear();
    director->presentScene(scene("T", true));
    frame(0.1);
    // Presenting a transition skips the outgoing exit calls; the transition itself enters.
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"enter:T", "enterFinished:T", "render:T"}));
    hooks.log.clear();
    director->presentScene(scene("B"));
    frame(0.1);
    // Leaving a running transition skips the incoming enter calls.
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"exitStarted:T", "exit:T", "render:B"}));
}

TEST_F(DirectorTest, StoppedFramesDrawNothingAndKeepThePool) {
    director->startFrames();
    director->stopFrames();
    auto* pooled = new TestScene("pooled");
    pooled->autorelease();
    pooled->retain();
    frame(0.1);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_EQ(pooled->getRetainCount(), 2u);
    // Setting the interval while stopped only stores it.
    director->setFrameInterval(0.5);
    EXPECT_TRUE(director->isInvalid());
    director->startFrames();
    frame(0.1);
    EXPECT_EQ(director->getTotalFrames(), 1u);
    EXPECT_EQ(pooled->getRetainCount(), 1u);  // drained at the end of the frame
    pooled->release();
}

TEST_F(DirectorTest, AttachingAViewSetsTheWindowAndPresentsFrames) {
    auto* view = new TestView(800, 600);
    director->attachGLView(view);
    EXPECT_EQ(view->getRetainCount(), 2u);
    EXPECT_EQ(director->getWindowSize().width, 800.0f);
    EXPECT_EQ(director->getWindowSize().height, 600.0f);
    EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    EXPECT_TRUE(director->getRenderer()->isReady());
    director->startFrames();
    frame(0.1);
    frame(0.1);
    EXPECT_EQ(view->presented, 2);
    director->attachGLView(view);  // the same view: nothing
    EXPECT_EQ(view->getRetainCount(), 2u);
    view->release();
}

TEST_F(DirectorTest, StatisticsLabelsPlacement) {
    director->setContentScale(2.0f);
    attachView();
    sg::LabelAtlas* fps = director->getFpsLabel();
    sg::LabelAtlas* calls = director->getDrawCallLabel();
    sg::LabelAtlas* verts = director->getVertexLabel();
    ASSERT_TRUE(fps && calls && verts);
    EXPECT_EQ(fps->getText(), "00.0");
    EXPECT_EQ(calls->getText(), "000");
    EXPECT_EQ(verts->getText(), "00000");
    for (sg::LabelAtlas* l : {fps, calls, verts}) {
        EXPECT_FLOAT_EQ(l->getUniformScale(), 1.0f);
        EXPECT_EQ(l->getTexture(), director->getTextureCache()->findTexture("/sg_fps_images"));
        EXPECT_EQ(l->getFirstChar(), '.');
        EXPECT_EQ(l->getTilesPerRow(), 83);  // 999 / 12, measured in pixels whatever the scale
    }
    EXPECT_FLOAT_EQ(fps->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(calls->getPositionY(), 22.0f);
    EXPECT_FLOAT_EQ(verts->getPositionY(), 44.0f);
    EXPECT_EQ(verts->getContentSize().width, 60.0f);

    // A rebuild keeps the texts shown and replaces the texture.
    calls->setText("GL calls:     7");
    director->setContentScale(3.0f);  // spacing is the integer part of 44 / 3
    sg::LabelAtlas* calls3 = director->getDrawCallLabel();
    EXPECT_EQ(calls3->getText(), "GL calls:     7");
    EXPECT_FLOAT_EQ(calls3->getPositionY(), 14.0f);
    EXPECT_NEAR(calls3->getUniformScale(), 2.0f / 3.0f, 1e-6);
    EXPECT_NE(director->getTextureCache()->findTexture("/sg_fps_images"), nullptr);
    EXPECT_EQ(calls3->getTexture(), director->getTextureCache()->findTexture("/sg_fps_images"));
}

TEST_F(DirectorTest, StatisticsLabelsAreUpdatedAndDrawn) {
    director->setDisplayStats(true);
    attachView();
    TestScene* a = scene("A");
    director->presentScene(a);
    director->startFrames();
    a->batchesPerFrame = 3;
    a->verticesPerFrame = 12;
    frame(0.1);
    sg::LabelAtlas* fps = director->getFpsLabel();
    sg::LabelAtlas* calls = director->getDrawCallLabel();
    sg::LabelAtlas* verts = director->getVertexLabel();
    const std::string firstFps = fps->getText();
    frame(0.1);
    EXPECT_NE(fps->getText(), firstFps);  // rewritten every frame
    EXPECT_EQ(calls->getText(), "GL calls:     3");
    EXPECT_EQ(verts->getText(), "GL verts:    12");
    EXPECT_EQ(calls->getQuadsToDraw(), 15);
    // The labels are drawn after the scene's own batches.
    EXPECT_GT(director->getRenderer()->getDrawnBatches(), 3u);

    // Unchanged counts leave the labels alone.
    calls->setText("kept");
    verts->setText("kept");
    frame(0.1);
    EXPECT_EQ(calls->getText(), "kept");
    a->batchesPerFrame = 4;
    frame(0.1);
    EXPECT_EQ(calls->getText(), "GL calls:     4");
    EXPECT_EQ(verts->getText(), "kept");
    // smoothed frame time: 0.016 -> 0.0144 (first frame 0) -> 0.02296 -> 0.030664 -> 0.0375976
    EXPECT_NEAR(director->getFrameRate(), 1.0f / 0.0375976f, 0.01f);
}

// ---- projection and matrix stacks

sg::Mat4 translation(float x, float y, float z) {
    sg::Mat4 m;
    sg::Mat4::translationMatrix(x, y, z, &m);
    return m;
}

TEST_F(DirectorTest, MatrixStacks) {
    const sg::Mat4 t = translation(1, 2, 3);
    director->loadMatrix(0, t);
    director->pushMatrix(0);
    director->loadIdentity(0);
    EXPECT_EQ(director->getMatrix(0).m[12], 0.0f);
    director->popMatrix(0);
    EXPECT_EQ(director->getMatrix(0).m[12], 1.0f);

    director->loadMatrix(2, translation(5, 0, 0));
    EXPECT_EQ(director->getMatrix(2).m[12], 5.0f);
    EXPECT_EQ(director->getMatrix(1).m[12], 0.0f);

    director->loadMatrix(7, translation(9, 9, 9));  // unknown kind: nothing
    director->pushMatrix(7);
    director->popMatrix(7);
    EXPECT_EQ(director->getMatrix(7).m[12], 1.0f);  // the model-view top

    director->seedMatrixStacks();
    EXPECT_EQ(director->getMatrix(0).m[12], 0.0f);
    EXPECT_EQ(director->getMatrix(2).m[12], 0.0f);
}

TEST_F(DirectorTest, TwoDimensionalProjectionMapsScreenAndGL) {
    attachView(1024, 768);
    director->setProjectionMode(sg::Director::Projection2D);
    const sg::Vec2 screen = director->glToScreen(sg::Vec2(0, 0));
    EXPECT_NEAR(screen.x, 0.0f, 1e-3);
    EXPECT_NEAR(screen.y, 768.0f, 1e-3);
    const sg::Vec2 gl = director->screenToGL(sg::Vec2(0, 768));
    EXPECT_NEAR(gl.x, 0.0f, 1e-3);
    EXPECT_NEAR(gl.y, 0.0f, 1e-3);
    const sg::Vec2 mid = director->screenToGL(sg::Vec2(100, 100));
    EXPECT_NEAR(mid.x, 100.0f, 1e-3);
    EXPECT_NEAR(mid.y, 668.0f, 1e-3);
}

TEST_F(DirectorTest, ThreeDimensionalProjectionRoundTrips) {
    attachView(1024, 768);
    director->setProjectionMode(sg::Director::Projection3D);
    EXPECT_NEAR(director->getEyeDistance(), 768.0f / 1.1566f, 1e-3);
    const sg::Vec2 centre = director->glToScreen(sg::Vec2(512, 384));
    EXPECT_NEAR(centre.x, 512.0f, 1e-2);
    EXPECT_NEAR(centre.y, 384.0f, 1e-2);
    // The eye distance (h / 1.1566) is close to, not exactly, the one of a 60-degree view.
    const sg::Vec2 corner = director->glToScreen(sg::Vec2(0, 0));
    EXPECT_NEAR(corner.x, 0.0f, 1.0f);
    EXPECT_NEAR(corner.y, 768.0f, 1.0f);
    const sg::Vec2 back = director->screenToGL(sg::Vec2(200, 300));
    const sg::Vec2 again = director->glToScreen(back);
    EXPECT_NEAR(again.x, 200.0f, 0.05f);
    EXPECT_NEAR(again.y, 300.0f, 0.05f);
}

TEST_F(DirectorTest, CustomProjectionKeepsMatricesButStillNotifies) {
    attachView(1024, 768);
    director->setProjectionMode(sg::Director::Projection2D);
    const sg::Mat4 projection = director->getMatrix(1);
    director->loadMatrix(0, translation(3, 4, 0));
    listen("director_projection_changed");
    director->setProjectionMode(sg::Director::ProjectionCustom);
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"director_projection_changed"}));
    EXPECT_EQ(director->getProjectionMode(), sg::Director::ProjectionCustom);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(director->getMatrix(1).m[i], projection.m[i]);
    EXPECT_EQ(director->getMatrix(0).m[12], 3.0f);

    sg::Mat4 clip;
    director->computeGLToClip(&clip);
    director->computeGLToClip(nullptr);
    EXPECT_NEAR(clip.m[12], projection.m[0] * 3 + projection.m[12], 1e-6);
}

}  // namespace

namespace {

TEST(DirectorShutdown, ReleasesTheProcessWideCaches) {
    scenetest::ensureGL();
    sg::Director* director = sg::Director::getInstance();
    sg::SpriteFrame* frame =
        sg::SpriteFrame::makeWithTexture(nullptr, sg::Rect(0, 0, 4, 4), false, sg::Vec2(), sg::Size(4, 4));
    ASSERT_NE(frame, nullptr);
    sg::Animation* animation = sg::Animation::makeFromSpriteFrames({frame}, 0.1f, 1);
    ASSERT_NE(animation, nullptr);
    sg::SpriteFrameCache::getInstance()->insertFrame("shutdown-frame", frame);
    sg::AnimationCache::getInstance()->addAnimation(animation, "shutdown-animation");
    const unsigned frameRefs = frame->getRetainCount();
    const unsigned animationRefs = animation->getRetainCount();

    director->release();

    EXPECT_EQ(frame->getRetainCount(), frameRefs - 1);
    EXPECT_EQ(animation->getRetainCount(), animationRefs - 1);
    EXPECT_EQ(sg::SpriteFrameCache::getInstance()->findFrame("shutdown-frame"), nullptr);
    EXPECT_EQ(sg::AnimationCache::getInstance()->findAnimation("shutdown-animation"), nullptr);
    EXPECT_NE(sg::Director::getInstance(), nullptr);  // a new one on next use
}

}  // namespace
