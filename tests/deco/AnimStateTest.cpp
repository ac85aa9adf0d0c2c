// Clips advancing, posing a skeleton and blending through transitions, on synthetic curves.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "3d/Skeleton3D.h"
#include "AnimTestSupport.h"
#include "deco/AnimPlayState.h"
#include "deco/AnimTransitionFactory.h"
#include "deco/Animation3DFactory.h"
#include "deco/SingleAnimation.h"
#include "support/TempDir.h"

using namespace Vrn;

namespace {

// jt_hips moves from x 0 to x 10 over the clip.
const char* const kHips = R"([{"boneId": "jt_hips", "keyframes": [
    {"keytime": 0, "translation": [0, 0, 0]}, {"keytime": 1, "translation": [10, 0, 0]}]}])";

class AnimState : public ::testing::Test {
protected:
    void SetUp() override
    {
        animtest::loadAnimationRecords(R"({
          "loop": {"name": "loop", "wrapMode": "loop"},
          "clamp": {"name": "clamp", "wrapMode": "clamp"},
          "hold": {"name": "hold", "wrapMode": "Loop"},
          "padded": {"name": "padded", "wrapMode": "clamp", "touchPadding": {"x": 1, "y": 2, "z": 3}}})");
    }

    static std::shared_ptr<SingleAnimation> clip(const std::string& record, float duration, const char* bones = kHips)
    {
        return std::make_shared<SingleAnimation>(*Animation3DFactory::instance().getConfig(record),
                                                 animtest::makeClip(duration, bones));
    }

    static const sg::Bone3D::BlendState* stateOf(sg::Skeleton3D* skeleton, const std::string& bone, const void* tag)
    {
        for (const auto& state : skeleton->getBoneByName(bone)->getBlendStates())
            if (state.tag == tag) return &state;
        return nullptr;
    }
};

}  // namespace

TEST_F(AnimState, WrapModeWords)
{
    for (const auto& [text, mode] : std::vector<std::pair<std::string, int>>{
             {"loop", 0}, {"clamp", 1}, {"Loop", 2}, {"", 2}, {"hold", 2}, {"loop ", 2}, {"CLAMP", 2}})
        EXPECT_EQ(SingleAnimation::wrapModeFromText(text), mode) << "'" << text << "'";
    EXPECT_EQ(clip("hold", 1.0f)->m_wrapMode, SingleAnimation::Hold);
}

TEST_F(AnimState, AdvancingByWrapMode)
{
    struct Step {
        bool ended;
        float time, phase;
        int loops;
        bool done;
    };
    struct Case {
        std::string record;
        int maxLoops;
        double dt;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        // Clamp: stops at its end and reports it.
        {"clamp", 1, 0.6, {{false, 0.6f, 0.6f, 0, false}, {false, 1.2f, 1.0f, 1, true}, {true, 1.2f, 1.0f, 1, true}}},
        // Loop with a limit: wraps, and its last pass shows the last frame.
        {"loop", 2, 0.75,
         {{false, 0.75f, 0.75f, 0, false}, {false, 0.5f, 0.5f, 1, false}, {false, 0.25f, 1.0f, 2, true},
          {true, 0.25f, 1.0f, 2, true}}},
        // Loop without a limit: never ends, never pinned.
        {"loop", 0, 0.75,
         {{false, 0.75f, 0.75f, 0, false}, {false, 0.5f, 0.5f, 1, false}, {false, 0.25f, 0.25f, 2, false},
          {false, 1.0f, 0.0f, 2, false}}},
        // Hold: plays once, then keeps its last frame for ever and is never done.
        {"hold", 1, 0.6, {{false, 0.6f, 0.6f, 0, false}, {false, 1.2f, 1.0f, 1, false}, {false, 1.8f, 1.0f, 2, false}}},
    };
    for (const Case& c : cases) {
        auto animation = clip(c.record, 1.0f);
        animation->m_maxLoops = c.maxLoops;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE(c.record + " limit " + std::to_string(c.maxLoops) + " step " + std::to_string(i));
            EXPECT_EQ(animation->update(c.dt), step.ended);
            EXPECT_NEAR(animation->m_time, step.time, 1e-6);
            EXPECT_NEAR(animation->m_phase, step.phase, 1e-6);
            EXPECT_EQ(animation->m_loopCount, step.loops);
            EXPECT_EQ(animation->isDone(), step.done);
        }
    }
}

TEST_F(AnimState, BoneTableAndPose)
{
    sg::Skeleton3D* skeleton = animtest::makeSkeleton({"jt_all_bind", "jt_all_head_bind", "jt_shadow_bind", "jt_B_arm",
                                                       "jt_A_arm", "jt_hips", "jt_neck_temp_bind", "jt_neck_bind"});
    auto animation = clip("loop", 1.0f, R"([
      {"boneId": "jt_all_bind", "keyframes": [{"keytime": 0, "translation": [1, 1, 1]}]},
      {"boneId": "jt_all_head_bind", "keyframes": [{"keytime": 0, "scale": [3, 3, 3]}]},
      {"boneId": "jt_shadow_bind", "keyframes": [
          {"keytime": 0, "translation": [0, 0, 0], "rotation": [0, 0.7071068, 0, 0.7071068], "scale": [1, 1, 1]},
          {"keytime": 1, "translation": [0, 4, 0], "rotation": [0, 0.7071068, 0, 0.7071068], "scale": [3, 3, 3]}]},
      {"boneId": "jt_A_arm", "keyframes": [{"keytime": 0, "translation": [0, 0, 0]}, {"keytime": 1, "translation": [10, 0, 0]}]},
      {"boneId": "jt_hips", "keyframes": [{"keytime": 0, "translation": [0, 0, 2]}]},
      {"boneId": "jt_neck_bind", "keyframes": [{"keytime": 0, "scale": [1.5, 1.5, 1.5]}]},
      {"boneId": "jt_neck_temp_bind", "keyframes": [{"keytime": 0, "scale": [1.25, 1.25, 1.25]}]},
      {"boneId": "jt_ghost", "keyframes": [{"keytime": 0, "translation": [5, 5, 5]}]}])");
    animation->m_bonePrefix = "jt_B";
    animation->m_headScale = 2.0f;
    animation->m_phase = 0.5f;

    animation->apply(skeleton, 0.0f);  // nothing at weight 0, not even the table
    EXPECT_TRUE(animation->m_boneIndices.empty());
    animation->apply(skeleton, 0.5f);  // builds the table first
    ASSERT_EQ(animation->m_boneIndices.size(), animation->curves().size());
    std::map<std::string, int> byCurve;
    for (std::size_t i = 0; i < animation->curves().size(); ++i)
        byCurve[animation->curves()[i].first] = animation->m_boneIndices[i];
    auto indexOf = [&](const char* bone) { return skeleton->getBoneIndex(skeleton->getBoneByName(bone)); };
    EXPECT_EQ(byCurve["jt_all_bind"], -1);
    EXPECT_EQ(byCurve["jt_all_head_bind"], -1);
    EXPECT_EQ(byCurve["jt_ghost"], -1);
    EXPECT_EQ(byCurve["jt_A_arm"], indexOf("jt_B_arm"));
    EXPECT_EQ(byCurve["jt_hips"], indexOf("jt_hips"));
    EXPECT_EQ(animation->m_neckBoneIndex, indexOf("jt_neck_bind"));

    const void* tag = animation.get();
    EXPECT_TRUE(skeleton->getBoneByName("jt_all_bind")->getBlendStates().empty());
    EXPECT_TRUE(skeleton->getBoneByName("jt_all_head_bind")->getBlendStates().empty());
    EXPECT_TRUE(skeleton->getBoneByName("jt_A_arm")->getBlendStates().empty());
    const auto* arm = stateOf(skeleton, "jt_B_arm", tag);
    ASSERT_NE(arm, nullptr);
    EXPECT_FLOAT_EQ(arm->translation.x, 5.0f);
    EXPECT_FLOAT_EQ(arm->weight, 0.5f);
    const auto* shadow = stateOf(skeleton, "jt_shadow_bind", tag);
    ASSERT_NE(shadow, nullptr);
    EXPECT_FLOAT_EQ(shadow->translation.y, 2.0f);
    EXPECT_FLOAT_EQ(shadow->scale.x, 2.0f);
    EXPECT_FLOAT_EQ(shadow->rotation.w, 1.0f);  // the shadow is never rotated
    EXPECT_FLOAT_EQ(stateOf(skeleton, "jt_neck_bind", tag)->scale.y, 2.0f);            // the head scale
    EXPECT_FLOAT_EQ(stateOf(skeleton, "jt_neck_temp_bind", tag)->scale.y, 1.25f);      // its own curve
    EXPECT_FLOAT_EQ(stateOf(skeleton, "jt_hips", tag)->translation.z, 2.0f);           // no prefix to apply
}

TEST_F(AnimState, TheNeckBoneIsTheRealOneInEitherCurveOrder)
{
    sg::Skeleton3D* skeleton = animtest::makeSkeleton({"jt_neck_temp_bind", "jt_neck_bind"});
    const int neck = skeleton->getBoneIndex(skeleton->getBoneByName("jt_neck_bind"));
    const int temp = skeleton->getBoneIndex(skeleton->getBoneByName("jt_neck_temp_bind"));
    struct Case {
        std::string prefix;
        std::vector<std::string> curves;
        int expected;
    };
    // With the prefix "jt_n" the curve "jt_Aeck_temp_bind" drives jt_neck_temp_bind and comes
    // first in the clip's curve order.
    for (const Case& c : std::vector<Case>{{"", {"jt_neck_bind", "jt_neck_temp_bind"}, neck},
                                           {"jt_n", {"jt_Aeck_temp_bind", "jt_neck_bind"}, neck},
                                           {"", {"jt_neck_temp_bind"}, temp}}) {
        std::string bones = "[";
        for (const std::string& curve : c.curves)
            bones += std::string(bones.size() > 1 ? "," : "") + R"({"boneId": ")" + curve +
                     R"(", "keyframes": [{"keytime": 0, "scale": [1, 1, 1]}]})";
        auto animation = clip("loop", 1.0f, (bones + "]").c_str());
        animation->m_bonePrefix = c.prefix;
        ASSERT_EQ(animation->curves().front().first, c.curves.front());
        animation->buildBoneIndices(skeleton);
        EXPECT_EQ(animation->m_neckBoneIndex, c.expected) << c.curves.front();
    }
}

TEST(ScaleIsOne, WithinSixUnitsInTheLastPlace)
{
    float above = 1.0f, below = 1.0f;
    for (int i = 0; i < 6; ++i) {
        above = std::nextafter(above, 2.0f);
        below = std::nextafter(below, 0.0f);
    }
    EXPECT_TRUE(scaleIsOne(1.0f));
    EXPECT_TRUE(scaleIsOne(above));
    EXPECT_TRUE(scaleIsOne(below));
    EXPECT_FALSE(scaleIsOne(std::nextafter(above, 2.0f)));
    EXPECT_FALSE(scaleIsOne(std::nextafter(below, 0.0f)));
    EXPECT_FALSE(scaleIsOne(2.0f));
    EXPECT_FALSE(scaleIsOne(-1.0f));
    EXPECT_FALSE(scaleIsOne(std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(scaleIsOne(std::numeric_limits<float>::quiet_NaN()));
}

TEST_F(AnimState, BlendDurationOfASwitch)
{
    struct Case {
        std::string from;
        float played;
        float transitionTime;
        int type;
        float nextDuration;
        float blend;
        bool keepsPrevious;
    };
    for (const Case& c : std::vector<Case>{
             {"clamp", 0.95f, 0.2f, 1, 1.0f, 0.05f, true},  // what is left of a clamp clip
             {"loop", 0.95f, 0.2f, 1, 1.0f, 0.2f, true},    // a loop clip runs on
             {"clamp", 0.0f, 0.2f, 1, 0.1f, 0.1f, true},    // the next clip's length
             {"clamp", 0.5f, 0.3f, 2, 1.0f, 0.3f, true},
             {"clamp", 1.0f, 0.2f, 1, 1.0f, 0.0f, false},  // nothing left: at once
             {"clamp", 0.0f, 0.2f, 0, 1.0f, 0.0f, false},  // immediate
         }) {
        SCOPED_TRACE(c.from + " at " + std::to_string(c.played) + " type " + std::to_string(c.type));
        auto first = clip(c.from, 1.0f);
        first->m_time = c.played;
        AnimPlayState state(first, nullptr);
        AnimTransitionInfo transition;
        transition.transitionTime = c.transitionTime;
        transition.type = c.type;
        auto next = clip("clamp", c.nextDuration);
        state.setAnimation(next, &transition);
        EXPECT_EQ(state.current(), next);
        EXPECT_EQ(state.previous() == first, c.keepsPrevious);
        EXPECT_EQ(state.transition() != nullptr, c.keepsPrevious);
        if (c.type != 0) EXPECT_NEAR(state.blendDuration(), c.blend, 1e-6);
        EXPECT_EQ(state.blendElapsed(), 0.0f);
    }
}

TEST_F(AnimState, AtEndTheNextClipWaitsThenBothBlend)
{
    sg::Skeleton3D* skeleton = animtest::makeSkeleton({"jt_hips"});
    animtest::RiggedModel sprite;
    auto first = clip("clamp", 1.0f);
    first->m_time = 0.2f;
    AnimPlayState state(first, &sprite);
    AnimTransitionInfo atEnd;
    atEnd.transitionTime = 0.3f;
    atEnd.type = AnimTransitionInfo::AtEnd;
    auto next = clip("padded", 1.0f);
    state.setAnimation(next, &atEnd);

    state.update(0.3);  // the first clip has not reached its last 0.3 s
    EXPECT_FLOAT_EQ(first->m_time, 0.5f);
    EXPECT_EQ(next->m_time, 0.0f);
    EXPECT_EQ(state.blendElapsed(), 0.0f);

    state.update(0.3);
    EXPECT_NEAR(state.blendElapsed(), 0.1f, 1e-6);
    EXPECT_FLOAT_EQ(next->m_time, 0.3f);
    state.apply(skeleton);
    EXPECT_NEAR(stateOf(skeleton, "jt_hips", first.get())->weight, 2.0f / 3.0f, 1e-5);
    EXPECT_NEAR(stateOf(skeleton, "jt_hips", next.get())->weight, 1.0f / 3.0f, 1e-5);
    EXPECT_FLOAT_EQ(sprite.touchPadding().z, 3.0f);  // the current clip's padding

    state.update(0.2);  // the first clip is at its end: the blend is complete
    state.apply(skeleton);
    EXPECT_EQ(state.previous(), nullptr);
    EXPECT_EQ(state.transition(), nullptr);
    EXPECT_EQ(state.blendElapsed(), 0.0f);
}

TEST_F(AnimState, ARunningTransitionOutlivesAReloadOfTheTable)
{
    animtest::loadTransitions(R"([{"id": "clamp_to_loop", "transitionTime": 0.5}])");
    auto first = clip("clamp", 1.0f);
    AnimPlayState state(first, nullptr);
    state.setAnimation(clip("loop", 1.0f), &AnimTransitionFactory::instance().findTransition("clamp", "loop"));
    animtest::loadTransitions("[]");  // the cached records are gone
    ASSERT_NE(state.transition(), nullptr);
    EXPECT_EQ(state.transition()->id, "clamp_to_loop");
    state.update(0.25);
    EXPECT_FLOAT_EQ(state.blendElapsed(), 0.25f);
    EXPECT_NEAR(state.blendDuration(), 0.5f, 1e-6);
}
