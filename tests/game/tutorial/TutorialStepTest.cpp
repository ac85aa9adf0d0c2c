// Step records: what each key gives, the input a step allows and the records that are fatal.

#include "TutorialFixture.h"

namespace tutorialtest {
namespace {

using Vrn::TutorialStep;

TutorialStep readStep(const std::string& json)
{
    TutorialStep step;
    step.read(Vrn::JsonMap(json));
    return step;
}

std::vector<std::string> ids(const TutorialStep& step, int kind)
{
    const auto it = step.m_allowedInput.find(kind);
    if (it == step.m_allowedInput.end()) return {"absent"};
    return {it->second.begin(), it->second.end()};
}

TEST(TutorialStepRead, ScalarsBlocksAndDefaults)
{
    const TutorialStep step = readStep(R"({"id":"s1","nextId":"s2","prevId":"s0","tutorialGroup":"NUX",
        "canSaveStep":true,"trackingName":"t","trackingNum":7,"loadId":"s0","evaluateImmediately":true,
        "ignoreAutoFingers":"yes","completionTriggers":["savedGame"],"camera":{"zoom":2},"dialogue":{"id":"d"}})");
    EXPECT_EQ(step.m_id, "s1");
    EXPECT_EQ(step.m_nextId, "s2");
    EXPECT_EQ(step.m_prevId, "s0");
    EXPECT_EQ(step.m_tutorialGroup, "NUX");
    EXPECT_TRUE(step.m_canSave);
    EXPECT_EQ(step.m_trackingName, "t");
    EXPECT_EQ(step.m_trackingNum, 7);
    EXPECT_EQ(step.m_loadId, "s0");
    EXPECT_TRUE(step.m_evaluateImmediately);
    EXPECT_FALSE(step.m_ignoreAutoFingers) << "a mistyped flag keeps its default";
    EXPECT_FALSE(step.m_camera.isEmpty());
    EXPECT_TRUE(step.m_highlight.isEmpty());
    EXPECT_EQ(step.m_dialogue.getString("id"), "d");
    EXPECT_TRUE(step.m_allowedInput.empty()) << "a savedGame trigger allows nothing";
}

TEST(TutorialStepRead, CompletionTriggerForms)
{
    const TutorialStep step = readStep(R"({"id":"s","completionTriggers":["savedGame",{"buttonPressed":"shop"},
        {"a":"b","c":"d"},{"viewOpened":3},7,["x"]]})");
    ASSERT_EQ(step.m_completionTriggers.size(), 2u);
    EXPECT_EQ(step.m_completionTriggers[0].message, "savedGame");
    EXPECT_EQ(step.m_completionTriggers[0].parameter, "");
    EXPECT_TRUE(step.m_completionTriggers[0].matches("savedGame", "anything"));
    EXPECT_EQ(step.m_completionTriggers[1].message, "buttonPressed");
    EXPECT_TRUE(step.m_completionTriggers[1].matches("buttonPressed", "shop"));
    EXPECT_FALSE(step.m_completionTriggers[1].matches("buttonPressed", "other"));
}

TEST(TutorialStepRead, FatalRecords)
{
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"id":"s"})", "TutorialStep 's' does not have any 'completionTriggers' and will never complete."},
        {R"({"id":"s","completionTriggers":[{"buttonPressed":"a","x":"b"}]})",
         "TutorialStep 's' does not have any 'completionTriggers' and will never complete."},
        {R"({"id":"s","completionTriggers":["e"],"triggerMessages":["a","b"],"triggerActions":["rec"]})",
         "container=actions"},
        {R"({"id":"s","completionTriggers":["e"],"tapId":["a","b"],"tapActions":["rec"]})", "container=actions"},
        {R"({"id":"s","completionTriggers":["e"],"introActions":[[3]]})", "First element in array must be a string"},
    };
    for (const Case& c : cases)
        EXPECT_NE(Vrn::TestSupport::failure([&] { readStep(c.json); }).find(c.message), std::string::npos) << c.json;
}

TEST(TutorialStepRead, ParallelListsAndActions)
{
    const TutorialStep step = readStep(R"({"id":"s","completionTriggers":["e"],
        "triggerMessages":["viewOpened",5,"timeDelay"],"triggerKeys":["Shop"],"triggerActions":["rec","rec2"],
        "tapId":["a","b"],"tapActions":["ra","rb"],"tapParams":["pa"],
        "introActions":["one",["two","p"],["three",["x","y"]],4],"exitActions":"nope"})");
    ASSERT_EQ(step.m_eventTriggers.size(), 2u) << "non-string messages are dropped before indexing";
    EXPECT_EQ(step.m_eventTriggers[0].key, "Shop");
    EXPECT_EQ(step.m_eventTriggers[1].message, "timeDelay");
    EXPECT_EQ(step.m_eventTriggers[1].key, "");
    EXPECT_EQ(step.m_eventTriggers[1].action, "rec2");
    ASSERT_EQ(step.m_tapActions.size(), 2u);
    EXPECT_EQ(step.m_tapActions[0].params, "pa");
    EXPECT_EQ(step.m_tapActions[1].params, "");
    ASSERT_EQ(step.m_introActions.size(), 3u);
    EXPECT_EQ(step.m_introActions[2].params(), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(step.m_exitActions.empty());
}

TEST(TutorialStepRead, AllowedInputFromListsAndTriggers)
{
    const TutorialStep step = readStep(R"({"id":"s",
        "completionTriggers":[{"buttonPressed":"hud.quest"},"buttonPressed","dialogueClosed","crateOpened",
                              {"tapBuilding":"mill"},{"tappedCharacter":"kai"}],
        "input":{"buttons":["b1",2],"actions":["act"],"districts":[]},
        "tappableHudButtons":["hud1"],"tappableButtons":["b1"],"tappableChars":[],"blocks":["blk"]})");
    EXPECT_EQ(ids(step, 1), (std::vector<std::string>{"", "advance_button", "b1", "dialog_bg", "hud.quest", "hud1",
                                                      "skip_button"}));
    EXPECT_EQ(ids(step, 2), (std::vector<std::string>{"kai"}));
    EXPECT_EQ(ids(step, 3), (std::vector<std::string>{"mill", "orderBoard"}));
    EXPECT_EQ(ids(step, 4), (std::vector<std::string>{"blk"}));
    EXPECT_EQ(ids(step, 5), (std::vector<std::string>{"absent"})) << "an empty list gives no entry";
    EXPECT_EQ(ids(step, 7), (std::vector<std::string>{"act"}));
}

TEST_F(TutorialTest, FactoryTellsTheGroupWithoutBuildingTheStep)
{
    // The record is fatal when built; its group is read all the same.
    steps(R"({"bad":{"id":"bad","tutorialGroup":"G"},"plain":{"id":"plain","completionTriggers":["e"]}})");
    auto& factory = Vrn::TutorialStepFactory::instance();
    EXPECT_EQ(factory.tutorialGroupOf("bad"), "G");
    EXPECT_EQ(factory.tutorialGroupOf("plain"), "");
    EXPECT_EQ(factory.tutorialGroupOf("missing"), "");
    EXPECT_EQ(factory.getShared("plain")->m_id, "plain");
}

}  // namespace
}  // namespace tutorialtest
