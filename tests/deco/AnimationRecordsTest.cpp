// The animation records of the binary configuration and the transition table.

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "deco/AnimTransitionFactory.h"
#include "deco/Animation3DConfig.h"
#include "deco/Animation3DFactory.h"
#include "view/AnimatedTextureEffect.h"
#include "view/FadeMeshEffect.h"

using namespace Vrn;

namespace {

const Animation3DConfig& record(const std::string& name)
{
    return *Animation3DFactory::instance().getConfig(name);
}

struct Span {
    std::string kind;  // "fade" or "tex"
    float start, end;
    float from, to;  // alphas or frames
};

std::vector<Span> spansOf(const Animation3DConfig& config)
{
    std::vector<Span> out;
    for (const auto& effect : config.effects()) {
        if (const auto* fade = dynamic_cast<const FadeMeshEffect*>(effect.get()))
            out.push_back({"fade", fade->start(), fade->end(), fade->startAlpha(), fade->endAlpha()});
        else if (const auto* tex = dynamic_cast<const AnimatedTextureEffect*>(effect.get()))
            out.push_back({"tex", tex->start(), tex->end(), float(tex->startFrame()), float(tex->endingFrame())});
    }
    return out;
}

void expectSpans(const Animation3DConfig& config, const std::vector<Span>& expected)
{
    const std::vector<Span> actual = spansOf(config);
    ASSERT_EQ(actual.size(), expected.size()) << config.name();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].kind, expected[i].kind) << i;
        EXPECT_FLOAT_EQ(actual[i].start, expected[i].start) << i;
        EXPECT_FLOAT_EQ(actual[i].end, expected[i].end) << i;
        EXPECT_FLOAT_EQ(actual[i].from, expected[i].from) << i;
        EXPECT_FLOAT_EQ(actual[i].to, expected[i].to) << i;
    }
}

}  // namespace

TEST(AnimationRecords, ReadsEveryFieldWithItsDefault)
{
    animtest::loadAnimationRecords(R"({
      "wave": {"name": "wave", "fileName": "hero.c3t", "animName": "wave", "introAnim": "raise",
               "outroAnim": "lower", "wrapMode": "loop", "forceScale": true, "rigVersion": 3,
               "touchPadding": {"x": 1.5, "z": 2},
               "triggerMap": [{"time": 0.5, "id": "step"}, {"time": 0.9, "id": "land"}]},
      "bare": {"name": "bare", "wrapMode": 7, "touchPadding": {}, "triggerMap": 5},
      "listed": {"name": "listed", "touchPadding": [1, 2, 3]}})");
    const Animation3DConfig& wave = record("wave");
    EXPECT_EQ(wave.name(), "wave");
    EXPECT_EQ(wave.fileName(), "hero.c3t");
    EXPECT_EQ(wave.animName(), "wave");
    EXPECT_EQ(wave.introAnim(), "raise");
    EXPECT_EQ(wave.outroAnim(), "lower");
    EXPECT_EQ(wave.wrapMode(), "loop");
    EXPECT_TRUE(wave.forceScale());
    EXPECT_EQ(wave.rigVersion(), 3);
    EXPECT_FLOAT_EQ(wave.touchPadding().x, 1.5f);
    EXPECT_FLOAT_EQ(wave.touchPadding().y, 0.0f);
    EXPECT_FLOAT_EQ(wave.touchPadding().z, 2.0f);
    EXPECT_EQ(wave.triggerMap().elementCount(), 2u);
    EXPECT_EQ(Animation3DFactory::instance().getConfig("wave"), &wave);  // cached

    for (const char* name : {"bare", "listed"}) {
        const Animation3DConfig& config = record(name);
        EXPECT_EQ(config.fileName(), "") << name;
        EXPECT_EQ(config.wrapMode(), "") << name;  // not a string
        EXPECT_FALSE(config.forceScale()) << name;
        EXPECT_EQ(config.rigVersion(), -1) << name;
        EXPECT_EQ(config.triggerMap().elementCount(), 0u) << name;
        EXPECT_FLOAT_EQ(config.touchPadding().x + config.touchPadding().y + config.touchPadding().z, 0.0f) << name;
        EXPECT_TRUE(config.effects().empty()) << name;
    }
    EXPECT_TRUE(Animation3DFactory::instance().hasConfig("bare"));
    EXPECT_FALSE(Animation3DFactory::instance().hasConfig("absent"));
}

TEST(AnimationRecords, AnEmptyRecordIsFatal)
{
    animtest::loadAnimationRecords(R"({"hollow": {}, "ok": {"name": "ok"}})");
    EXPECT_THROW(record("hollow"), std::runtime_error);
    EXPECT_THROW(record("absent"), std::runtime_error);
    EXPECT_EQ(record("ok").name(), "ok");
}

TEST(AnimationRecords, EffectsFromFadeAndFrameKeys)
{
    animtest::loadAnimationRecords(R"({
      "fx": {"name": "fx", "effectInfo": [
        {"name": "single", "fadeKeys": [[0.2, 1]]},
        {"name": "skip", "fadeKeys": [[0, -1], [0.5, -1], [1, 0.25]]},
        {"name": "both", "fadeKeys": [[0, 1], [1, 0]], "texAnimId": "flow", "frameKeys": [[0.25, 3]]},
        "not an object",
        {"name": "full", "texAnimId": "flow", "frameKeys": [[0, 1], [1, 10]]},
        {"name": "odd", "texAnimId": "flow", "frameKeys": [[0, 0], [0.5, 5], [1, 2]]},
        {"name": "noId", "frameKeys": [[0, 1], [1, 3]]},
        {"name": "noKeys", "texAnimId": "flow"}]}})");
    expectSpans(record("fx"), {
                                  {"fade", 0.5f, 1.0f, -1.0f, 0.25f},  // only the span with an opacity
                                  {"fade", 0.0f, 1.0f, 1.0f, 0.0f},     // fades before frames
                                  {"tex", 0.0f, 0.25f, 2.0f, 2.0f},     // padded to 0 and 1
                                  {"tex", 0.25f, 1.0f, 2.0f, 2.0f},
                                  {"tex", 0.0f, 1.0f, 0.0f, 9.0f},      // counted from 1, stored from 0
                                  {"tex", 0.0f, 0.5f, 0.0f, 4.0f},      // frame 0 is index 0
                                  {"tex", 0.5f, 1.0f, 4.0f, 4.0f},      // never back
                              });
    const auto& effects = record("fx").effects();
    EXPECT_EQ(effects[0]->name(), "skip");
    EXPECT_EQ(static_cast<const AnimatedTextureEffect&>(*effects[2]).texAnimId(), "flow");
}

TEST(AnimationTransitions, LookupOrderAndDefaults)
{
    animtest::loadTransitions(R"([
      {"id": "walk_to_idle", "transitionTime": 0.3, "type": "end"},
      {"id": "*_to_idle", "transitionTime": 0.4, "type": "anywhere"},
      {"id": "jump_to_*", "type": "END"},
      {"id": "jump_to_land", "transitionTime": 0.6, "type": "anywhere"},
      {"id": "_to_*", "transitionTime": 0.7},
      {"id": "swim_to_*", "transitionTime": 0.8, "type": "end"}])");
    AnimTransitionFactory& table = AnimTransitionFactory::instance();
    struct Case {
        std::string from, to, id;
        float time;
        int type;
    };
    for (const Case& c : std::vector<Case>{
             {"walk", "idle", "walk_to_idle", 0.3f, 2},
             {"run", "idle", "*_to_idle", 0.4f, 1},
             {"swim", "idle", "swim_to_*", 0.8f, 2},  // leaving before entering
             {"jump", "land", "jump_to_land", 0.6f, 1},
             {"jump", "run", "jump_to_*", 0.1f, 0},  // default time; "END" is no type word
             {"", "run", "_to_*", 0.7f, 1},           // no previous state
             {"run", "walk", "DEFAULT", 0.2f, 1},
         }) {
        const AnimTransitionInfo& found = table.findTransition(c.from, c.to);
        EXPECT_EQ(found.id, c.id) << c.from << " -> " << c.to;
        EXPECT_FLOAT_EQ(found.transitionTime, c.time) << c.id;
        EXPECT_EQ(found.type, c.type) << c.id;
    }
    EXPECT_FALSE(table.hasConfig("DEFAULT"));  // built in, not listed
    EXPECT_EQ(table.getConfig("nothing")->id, "DEFAULT");
}

TEST(AnimationTransitions, TheSectionsOwnDefaultAndAnEmptySection)
{
    animtest::loadTransitions(R"({"DEFAULT": {"id": "DEFAULT", "transitionTime": 0.5, "type": "end"}})");
    const AnimTransitionInfo& own = AnimTransitionFactory::instance().findTransition("a", "b");
    EXPECT_FLOAT_EQ(own.transitionTime, 0.5f);
    EXPECT_EQ(own.type, AnimTransitionInfo::AtEnd);

    animtest::loadTransitions("[]");
    const AnimTransitionInfo& builtIn = AnimTransitionFactory::instance().findTransition("a", "b");
    EXPECT_EQ(builtIn.id, "DEFAULT");
    EXPECT_FLOAT_EQ(builtIn.transitionTime, 0.2f);
    EXPECT_EQ(builtIn.type, AnimTransitionInfo::Anywhere);
    EXPECT_EQ(AnimTransitionInfo::typeFromText(""), AnimTransitionInfo::Immediate);
}

TEST(AnimationRecords, EffectsFollowTheDocumentOrder)
{
    // Named members, and more than ten elements (where "10" sorts before "2").
    std::string many;
    for (int i = 0; i < 12; ++i)
        many += std::string(i ? "," : "") + R"({"name": "m)" + std::to_string(i) + R"(", "fadeKeys": [[0, 1], [1, 0]]})";
    animtest::loadAnimationRecords(R"({
      "named": {"name": "named", "effectInfo": {"zeta": {"name": "z", "fadeKeys": [[0, 1], [1, 0]]},
                                                "alpha": {"name": "a", "fadeKeys": [[0, 1], [1, 0]]}}},
      "many": {"name": "many", "effectInfo": [)" + many + "]}}");
    const auto& named = record("named").effects();
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0]->name(), "z");
    EXPECT_EQ(named[1]->name(), "a");
    const auto& listed = record("many").effects();
    ASSERT_EQ(listed.size(), 12u);
    for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i]->name(), "m" + std::to_string(i));
}
