// The animator with a stub data source: loading from the file cache and through the loopback
// download server, transitions, triggers, mesh effects, root motion, finishing and reloads.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "3d/Skeleton3D.h"
#include "AnimTestSupport.h"
#include "common/Notif/NC.h"
#include "common/StringUtils.h"
#include "core/Download/Download.h"
#include "core/Download/DownloadQueue.h"
#include "core/FileCacheManager.h"
#include "deco/Actor3D.h"
#include "deco/AnimPlayState.h"
#include "deco/Animation3DConfig.h"
#include "deco/AnimationTrigger.h"
#include "deco/Animator.h"
#include "deco/AnimatorInterface.h"
#include "deco/SingleAnimation.h"
#include "DecoFixtures.h"
#include "model/ModelFixtures.h"
#include "support/LocalHttpServer.h"
#include "view/ModelTestSupport.h"
#include "view/MeshModifyComponent.h"

using namespace Vrn;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The binary's content server.
TestSupport::LocalHttpServer& server()
{
    return modeltest::loopbackServer();
}

// The root walks (200, 100, 400) world units and turns 90 degrees about y over a pass; the hips
// rise; the root's scale curve says 1.5.
const char* const kWalkBones = R"([
  {"boneId": "jt_all_bind", "keyframes": [
     {"keytime": 0, "translation": [0, 0, 0], "rotation": [0, 0, 0, 1], "scale": [1.5, 1.5, 1.5]},
     {"keytime": 1, "translation": [200, 100, 400], "rotation": [0, 0.7071068, 0, 0.7071068], "scale": [1.5, 1.5, 1.5]}]},
  {"boneId": "jt_hips", "keyframes": [
     {"keytime": 0, "translation": [0, 0, 0]}, {"keytime": 1, "translation": [0, 10, 0]}]}])";
const char* const kHipsBones = R"([{"boneId": "jt_hips", "keyframes": [
     {"keytime": 0, "translation": [0, 0, 0]}, {"keytime": 1, "translation": [0, 5, 0]}]}])";

// The owner: an actor whose answers the test sets.
class Walker : public Actor3D {
public:
    Walker() : Actor3D("walker", sg::Vec2(0.0f, 0.0f)) {}

    const std::string& getAnimationState(Animator*) override { return state; }
    void onAnimationFinished(Animator*) override { log.push_back("finished"); }
    int getAnimationLoopCount(Animator*) override { return loops; }
    bool usesRootMotion(Animator*) override { return rootMotion; }
    int getTransitionMode(Animator*) override { return mode; }
    AnimatorInterface* getAnimatorInterface() override { return receiver; }
    float getAnimationScale(Animator*) override { return scale; }
    float getHeadAnimationScale(Animator*) override { return headScale; }

    std::string state;
    std::vector<std::string> log;
    int loops = 0;
    bool rootMotion = false;
    int mode = 1;
    AnimatorInterface* receiver = nullptr;
    float scale = 1.0f;
    float headScale = 1.0f;
};

struct Mover : AnimatorInterface {
    void moveBy(const sg::Vec2& delta) override
    {
        moved.x += delta.x;
        moved.y += delta.y;
    }
    void rotateBy(double radians) override { turned += radians; }
    void setStartYaw(double radians) override { startYaws.push_back(radians); }
    sg::Vec2 moved{0.0f, 0.0f};
    double turned = 0.0;
    std::vector<double> startYaws;
};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileCacheManager& files = FileCacheManager::getInstance();
        files.writeFile(animtest::clipFile("walk", 1.0f, kWalkBones), "walk.c3t");
        files.writeFile(animtest::clipFile("wave", 1.0f, kHipsBones), "wave.c3t");
        files.writeFile("{\"version\": \"0.3\"}", "hollow.c3t");
        files.writeFile(animtest::clipFile("flat", 0.0f, kHipsBones), "flat.c3t");
        animtest::loadAnimationRecords(R"({
          "walk": {"name": "walk", "fileName": "walk.c3t", "animName": "walk", "wrapMode": "loop",
                   "triggerMap": [{"time": 0, "id": "start", "param": "p", "value": 7},
                                  {"time": 0.5, "id": "mid", "value": 2.9},
                                  {"time": 0.5, "id": "never", "prob": -1},
                                  {"time": 0.6, "id": "big", "value": 4294967298}],
                   "effectInfo": [{"name": "dust", "fadeKeys": [[0, 1], [1, 0]]}]},
          "wave": {"name": "wave", "fileName": "wave.c3t", "animName": "wave", "wrapMode": "clamp",
                   "touchPadding": {"x": 4},
                   "effectInfo": [{"name": "body", "fadeKeys": [[0, 1], [0.5, 0]]},
                                  {"name": "cape", "fadeKeys": [[0.5, 1], [1, 0]]}]},
          "still": {"name": "still", "fileName": "wave.c3t", "animName": "wave", "wrapMode": "clamp", "forceScale": true},
          "hollow": {"name": "hollow", "fileName": "hollow.c3t", "animName": "none"},
          "nofile": {"name": "nofile", "animName": "none"},
          "flat": {"name": "flat", "fileName": "flat.c3t", "animName": "flat", "wrapMode": "loop"},
          "run": {"name": "run", "fileName": "run.c3t", "animName": "run", "wrapMode": "loop"},
          "slow": {"name": "slow", "fileName": "slow.c3t", "animName": "run", "wrapMode": "loop"},
          "fly": {"name": "fly", "fileName": "fly.c3t", "animName": "fly"}})");
        animtest::loadTransitions("[]");
        sprite.rig(animtest::makeSkeleton({"jt_all_bind", "jt_all_head_bind", "jt_hips"}));
    }

    Animator& animator()
    {
        if (!m_animator) m_animator = new Animator(walker, &sprite, "walker");
        return *m_animator;
    }
    void TearDown() override
    {
        if (m_animator) m_animator->release();
    }
    SingleAnimation& clip() { return *animator().currentClip(); }
    std::string playing() { return animator().getConfig() ? std::string(animator().getConfig()->name()) : ""; }
    const sg::Bone3D::BlendState* stateOf(const std::string& bone, const void* tag)
    {
        for (const auto& state : sprite.getSkeleton()->getBoneByName(bone)->getBlendStates())
            if (state.tag == tag) return &state;
        return nullptr;
    }
    static bool pumpUntil(const std::function<bool()>& condition, int rounds = 1500)
    {
        for (int i = 0; i < rounds && !condition(); ++i) {
            Download::detail::getQueue().step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    static void serve(const std::string& name, const std::string& body, int delayMs = 0)
    {
        FileCacheManager::getInstance().removeFile(name);
        server().set(name, {200, body, "\"" + StringUtils::md5Hex(body) + "\"", delayMs});
    }

    ModelTest::Environment env;
    animtest::RiggedModel sprite;
    Walker walker;
    Mover mover;

private:
    Animator* m_animator = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, ShowsNothingWithoutAWantedState)
{
    sprite.setHiddenUntilAnimated(true);
    animator().update(0.5f);
    EXPECT_EQ(animator().getPlayState(), nullptr);
    EXPECT_EQ(animator().getState(), "");
    EXPECT_FALSE(sprite.isVisible());

    walker.state = "wave";
    animator().update(0.25f);
    EXPECT_TRUE(sprite.isVisible());  // no longer held hidden once a clip plays
    EXPECT_EQ(animator().getStatus(), Animator::Loaded);
    EXPECT_FLOAT_EQ(clip().m_time, 0.25f);
    EXPECT_FLOAT_EQ(sprite.touchPadding().x, 4.0f);

    walker.state.clear();
    animator().update(0.25f);  // no advance, no pose
    EXPECT_FLOAT_EQ(clip().m_time, 0.25f);
    EXPECT_EQ(animator().getState(), "wave");
}

TEST_F(AnimatorTest, ACachedStateLoadsAtOnceAndTransitions)
{
    walker.state = "walk";
    walker.loops = 3;
    sprite.setHiddenUntilAnimated(true);
    animator();  // the sprite is loaded: the constructor steps at once
    EXPECT_EQ(playing(), "walk");
    EXPECT_EQ(clip().m_maxLoops, 3);
    EXPECT_FALSE(sprite.isHiddenUntilAnimated());
    const auto state = animator().getPlayState();

    animator().update(0.5f);
    ASSERT_NE(stateOf("jt_hips", &clip()), nullptr);
    EXPECT_FLOAT_EQ(stateOf("jt_hips", &clip())->translation.y, 5.0f);

    walker.state = "wave";
    animator().update(0.1f);
    EXPECT_EQ(animator().getPlayState(), state);  // switched inside the play state
    ASSERT_NE(state->previous(), nullptr);
    EXPECT_EQ(state->transition()->id, "DEFAULT");
    EXPECT_NEAR(state->blendDuration(), 0.2f, 1e-6);

    walker.mode = 0;  // no transitions: a new play state for every load
    walker.state = "walk";
    animator().update(0.1f);
    EXPECT_NE(animator().getPlayState(), state);
    EXPECT_EQ(animator().getPlayState()->previous(), nullptr);
}

TEST_F(AnimatorTest, DownloadsAMissingFileAndKeepsPlayingMeanwhile)
{
    serve("run.c3t", animtest::clipFile("run", 2.0f, kHipsBones));
    const int hits = server().hits("run.c3t");
    walker.state = "wave";
    animator().update(0.0f);
    walker.state = "run";
    animator().update(0.1f);
    EXPECT_EQ(playing(), "wave");  // the old clip plays until the file is in
    EXPECT_FLOAT_EQ(clip().m_time, 0.1f);
    ASSERT_TRUE(pumpUntil([&] { return playing() == "run"; }));
    EXPECT_FLOAT_EQ(clip().duration(), 2.0f);
    EXPECT_TRUE(FileCacheManager::getInstance().isCached("run.c3t"));
    EXPECT_EQ(server().hits("run.c3t") - hits, 1);
}

TEST_F(AnimatorTest, ANewStateDropsAPendingDownload)
{
    serve("slow.c3t", animtest::clipFile("run", 1.0f, kHipsBones), 150);
    walker.state = "slow";
    animator().update(0.0f);
    walker.state = "wave";
    animator().update(0.0f);
    EXPECT_EQ(playing(), "wave");
    ASSERT_TRUE(pumpUntil([] { return FileCacheManager::getInstance().isCached("slow.c3t"); }));
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(playing(), "wave");
    EXPECT_EQ(animator().getState(), "wave");
}

TEST_F(AnimatorTest, AFailedDownloadKeepsTheOldClip)
{
    FileCacheManager::getInstance().removeFile("fly.c3t");
    server().set("fly.c3t", {404, "", "", 0});
    const int hits = server().hits("fly.c3t");
    const int before = animtest::contentErrors("Failed to download animation: %s");
    walker.state = "wave";
    animator().update(0.0f);
    walker.state = "fly";
    animator().update(0.1f);
    ASSERT_TRUE(pumpUntil([&] { return animtest::contentErrors("Failed to download animation: %s") > before; }));
    EXPECT_EQ(playing(), "wave");
    EXPECT_EQ(animator().getState(), "fly");  // recorded: not asked for again
    animator().update(0.1f);
    pumpUntil([] { return false; }, 30);
    EXPECT_EQ(server().hits("fly.c3t") - hits, 1);
    EXPECT_FLOAT_EQ(clip().m_time, 0.2f);
}

TEST_F(AnimatorTest, AFileWithoutTheClipKeepsTheOldOne)
{
    const int missing = animtest::contentErrors("Empty animation file %s");
    const int unreadable = animtest::contentErrors("Unable to create Animation3D for %s");
    const int notFound = animtest::contentErrors("Animation not found: %s");
    walker.state = "wave";
    animator().update(0.0f);
    for (const char* state : {"hollow", "nofile", "flat"}) {  // no clip, no file, no length
        walker.state = state;
        animator().update(0.1f);
        EXPECT_EQ(animator().getStatus(), Animator::NotLoaded) << state;
        EXPECT_EQ(std::string(animator().currentClip()->m_config->name()), "wave") << state;
    }
    EXPECT_EQ(animtest::contentErrors("Empty animation file %s"), missing + 3);
    EXPECT_EQ(animtest::contentErrors("Unable to create Animation3D for %s"), unreadable + 2);
    EXPECT_EQ(animtest::contentErrors("Animation not found: %s"), notFound + 1);
}

TEST_F(AnimatorTest, TriggersFireInTheirSpanWithTheirValues)
{
    struct Heard : Lifetime {
        std::vector<AnimationTrigger> notes;
    } heard;
    Notif::NC<Notif::Generic>::instance().subscribe<AnimationTrigger>(LifetimeCallback<void(const AnimationTrigger&)>(
        [](Heard& self, const AnimationTrigger& note) { self.notes.push_back(note); }, heard));
    animator();
    walker.state = "walk";
    animator().update(0.25f);  // the load, then 0 .. 0.25
    ASSERT_EQ(heard.notes.size(), 1u);
    EXPECT_EQ(heard.notes[0].m_animator, &animator());
    EXPECT_EQ(heard.notes[0].id, "start");
    EXPECT_EQ(heard.notes[0].param, "p");
    EXPECT_EQ(heard.notes[0].value, 7);

    animator().update(0.5f);  // 0.25 .. 0.75: "never" has a probability below every draw
    ASSERT_EQ(heard.notes.size(), 3u);
    EXPECT_EQ(heard.notes[1].id, "mid");
    EXPECT_EQ(heard.notes[1].value, 2);  // truncated
    EXPECT_EQ(heard.notes[1].param, "");
    EXPECT_EQ(heard.notes[2].id, "big");
    EXPECT_EQ(heard.notes[2].value, 2);  // the low 32 bits

    animator().update(0.5f);  // wraps from 0.75 to 0.25: nothing fires after a wrap
    EXPECT_EQ(heard.notes.size(), 3u);
    Notif::NC<Notif::Generic>::instance().unsubscribe(&heard);
}

TEST_F(AnimatorTest, MeshEffectsStartAtLoadInTheirWindowAndOnWraps)
{
    walker.state = "wave";
    animator().update(0.0f);
    EXPECT_EQ(animator().activeEffects(), (std::set<std::string>{"bodyFade"}));
    EXPECT_NE(sprite.meshComponent("bodyFade"), nullptr);
    animator().update(0.6f);
    EXPECT_EQ(animator().activeEffects(), (std::set<std::string>{"bodyFade", "capeFade"}));

    walker.state = "walk";  // a load clears the effects first
    animator().update(0.0f);
    EXPECT_EQ(animator().activeEffects(), (std::set<std::string>{"dustFade"}));
    EXPECT_EQ(sprite.meshComponent("bodyFade"), nullptr);
    MeshModifyComponent* dust = sprite.meshComponent("dustFade");
    animator().update(0.6f);
    EXPECT_EQ(sprite.meshComponent("dustFade"), dust);
    animator().update(0.6f);  // the wrap starts it again
    EXPECT_NE(sprite.meshComponent("dustFade"), dust);

    animator().clearEffects();
    EXPECT_TRUE(animator().activeEffects().empty());
    EXPECT_EQ(sprite.meshComponent("dustFade"), nullptr);
}

TEST_F(AnimatorTest, AFinishedClipFreezesAndReportsOnce)
{
    walker.state = "wave";
    animator().m_completion = [&] { walker.log.push_back("completion"); };
    animator().update(0.6f);
    animator().update(0.6f);
    EXPECT_EQ(walker.log, (std::vector<std::string>{"finished", "completion"}));
    EXPECT_TRUE(animator().isFrozen());
    EXPECT_EQ(animator().getState(), "");

    walker.state.clear();
    animator().update(0.6f);
    EXPECT_EQ(walker.log.size(), 2u);

    walker.state = "wave";  // asked for again: reloaded and replayed
    animator().update(0.25f);
    EXPECT_FALSE(animator().isFrozen());
    EXPECT_FLOAT_EQ(clip().m_time, 0.25f);
    EXPECT_EQ(walker.log.size(), 2u);
}

TEST_F(AnimatorTest, RootMotionMovesAndTurnsTheOwner)
{
    walker.rootMotion = true;
    walker.receiver = &mover;
    walker.state = "walk";
    animator().update(0.0f);
    EXPECT_EQ(mover.startYaws, (std::vector<double>{0.0}));

    animator().update(0.25f);
    EXPECT_NEAR(mover.moved.x, 0.25f, 1e-5);  // 50 world units over a tile of 200
    EXPECT_NEAR(mover.moved.y, 0.5f, 1e-5);
    EXPECT_NEAR(walker.getElevation(), 0.125f, 1e-5);
    EXPECT_NEAR(mover.turned, -kPi / 8, 1e-3);

    animator().update(0.5f);   // to 0.75
    animator().update(0.5f);   // wraps to 0.25: the rest of the pass, then the new pass's start
    EXPECT_NEAR(mover.moved.x, 1.25f, 1e-5);
    EXPECT_NEAR(mover.moved.y, 2.5f, 1e-5);
    EXPECT_NEAR(walker.getElevation(), 0.625f, 1e-5);

    animator().setPaused(true);  // posed, but no time passes and no wrap is added again
    animator().update(0.5f);
    animator().update(0.5f);
    EXPECT_NEAR(mover.moved.x, 1.25f, 1e-5);
    EXPECT_NEAR(clip().m_time, 0.25f, 1e-6);
    ASSERT_NE(stateOf("jt_all_bind", &animator()), nullptr);
    EXPECT_FLOAT_EQ(stateOf("jt_all_bind", &animator())->scale.x, 1.5f);  // the clip's own scale
    EXPECT_EQ(stateOf("jt_all_bind", &clip()), nullptr);                   // never posed by the clip
}

TEST_F(AnimatorTest, RootMotionWithoutAReceiverTurnsTheFacing)
{
    walker.rootMotion = true;
    walker.state = "walk";
    animator().update(0.25f);
    EXPECT_NEAR(walker.getFacing().x, std::cos(-kPi / 8), 1e-3);
    EXPECT_NEAR(walker.getFacing().y, std::sin(-kPi / 8), 1e-3);
    EXPECT_NEAR(walker.getElevation(), 0.125f, 1e-5);
}

TEST_F(AnimatorTest, AnimationScaleOverridesTheRootScale)
{
    walker.scale = 2.0f;
    walker.headScale = 3.0f;
    walker.state = "walk";
    animator().update(0.25f);
    for (const char* bone : {"jt_all_bind", "jt_all_head_bind"}) {
        ASSERT_NE(stateOf(bone, &animator()), nullptr) << bone;
        EXPECT_FLOAT_EQ(stateOf(bone, &animator())->scale.y, 2.0f) << bone;
    }
    EXPECT_FLOAT_EQ(clip().m_headScale, 3.0f);

    walker.state = "still";  // "forceScale": the data source's scales are not asked
    animator().update(0.0f);
    EXPECT_FLOAT_EQ(animator().getAnimationScale(), 1.0f);
    EXPECT_FLOAT_EQ(clip().m_headScale, 1.0f);
}

TEST_F(AnimatorTest, RootMotionWithoutARootBoneIsReportedEachFrame)
{
    sprite.rig(animtest::makeSkeleton({"jt_hips"}));
    walker.rootMotion = true;
    animator();
    walker.state = "walk";
    const int before = animtest::contentErrors("no root transform!");
    animator().update(0.1f);
    animator().update(0.1f);
    EXPECT_EQ(animtest::contentErrors("no root transform!"), before + 3);  // the load and each frame
    EXPECT_NE(stateOf("jt_hips", &clip()), nullptr);                       // the pose goes on
}

TEST_F(AnimatorTest, AModelReloadRebuildsTheBoneTables)
{
    walker.state = "walk";
    animator().update(0.25f);
    animtest::RiggedModel other;
    other.reload(animtest::makeSkeleton({"jt_hips"}));  // another sprite's note changes nothing
    sg::Skeleton3D* fresh = animtest::makeSkeleton({"jt_hips", "jt_all_bind"});
    sprite.reload(fresh);
    const auto* hips = stateOf("jt_hips", &clip());
    ASSERT_NE(hips, nullptr);  // posed on the new skeleton by a step of 0
    EXPECT_FLOAT_EQ(hips->translation.y, 2.5f);
    EXPECT_EQ(clip().m_boneIndices.size(), clip().curves().size());
}

TEST_F(AnimatorTest, AReloadOfTheTransitionTableDuringATransition)
{
    animtest::loadTransitions(R"([{"id": "walk_to_wave", "transitionTime": 0.5, "type": "anywhere"}])");
    walker.state = "walk";
    animator().update(0.25f);
    walker.state = "wave";
    animator().update(0.1f);
    const auto state = animator().getPlayState();
    ASSERT_NE(state->transition(), nullptr);
    animtest::loadTransitions("[]");
    animator().update(0.2f);
    EXPECT_EQ(state->transition()->id, "walk_to_wave");
    EXPECT_NEAR(state->blendElapsed(), 0.3f, 1e-6);  // 0.1 in the frame of the switch
    animator().update(0.4f);
    EXPECT_EQ(state->previous(), nullptr);  // blended through
    EXPECT_EQ(playing(), "wave");
}

TEST_F(AnimatorTest, TheBonePrefixRetargetsTheNextLoadAndResetsItsBones)
{
    sprite.rig(animtest::makeSkeleton({"jt_B_hand", "jt_hips"}));
    FileCacheManager::getInstance().writeFile(
        animtest::clipFile("hand", 1.0f, R"([{"boneId": "jt_A_hand", "keyframes": [
            {"keytime": 0, "translation": [1, 0, 0]}, {"keytime": 1, "translation": [9, 0, 0]}]},
          {"boneId": "jt_hips", "keyframes": [{"keytime": 0, "translation": [0, 7, 0]}]}])"),
        "hand.c3t");
    animtest::loadAnimationRecords(R"({"hand": {"name": "hand", "fileName": "hand.c3t", "animName": "hand", "wrapMode": "loop"}})");
    animator().setBonePrefix("jt_B");
    walker.state = "hand";
    animator().update(0.5f);
    sg::Skeleton3D* skeleton = sprite.getSkeleton();
    const auto* hand = stateOf("jt_B_hand", &clip());
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->translation.x, 5.0f);

    animator().resetPrefixedBones();  // the first frame, only on the prefixed bones
    EXPECT_FLOAT_EQ(stateOf("jt_B_hand", &animator())->translation.x, 1.0f);
    EXPECT_EQ(stateOf("jt_hips", &animator()), nullptr);
    EXPECT_EQ(skeleton, sprite.getSkeleton());
}
