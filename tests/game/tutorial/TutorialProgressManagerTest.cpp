// The progress manager: running a group, events and timers, fingers, variants, the notes it turns
// into events, and save and load (including saves whose step can no longer be resumed).

#include "Torvik.pb.h"
#include "ZOPlayer.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "core/EngineNotes.h"
#include "model/Player.h"
#include "view/Button.h"
#include "view/View.h"
#include "view/ViewLayerNotes.h"
#include "view/ViewNotes.h"

#include "TutorialFixture.h"

namespace tutorialtest {
namespace {

const char* const kGroup = R"({
  "a1":{"id":"a1","tutorialGroup":"G","nextId":"a2","canSaveStep":true,
        "completionTriggers":[{"viewOpened":"Shop"}],
        "introActions":[["rec","in1"]],"exitActions":[["rec","out1"]],
        "triggerMessages":["viewClosed","timeDelay"],"triggerKeys":["","2"],"triggerActions":["rec","rec"],
        "triggerParams":["closed","timer"]},
  "a2":{"id":"a2","tutorialGroup":"G","prevId":"a1","completionTriggers":["savedGame"],"introActions":[["rec","in2"]]},
  "n1":{"id":"n1","tutorialGroup":"nuxb","completionTriggers":["go"]},
  "im":{"id":"im","tutorialGroup":"I","evaluateImmediately":true,"completionTriggers":["go"],
        "triggerMessages":["setGameLayer","nuxDelay"],"triggerActions":["rec","rec"],"triggerParams":["layer","delay"]}
})";

using Strings = std::vector<std::string>;

TEST_F(TutorialTest, RunsAGroupFromStartToCompletion)
{
    steps(kGroup);
    start("a1");
    EXPECT_EQ(current(), "a1");
    EXPECT_EQ(performed(), (Strings{"rec:in1"}));
    EXPECT_EQ(notes.names, (Strings{"changed"}));

    nc().post(Vrn::ViewOpenedNote{"Shop"});
    EXPECT_EQ(current(), "a1") << "events wait for the next pass-time";
    pass(16);
    EXPECT_EQ(current(), "a2");
    EXPECT_EQ(performed(), (Strings{"rec:in1", "rec:out1", "rec:in2"}));
    EXPECT_EQ(notes.count("removeModal"), 1);

    nc().post(Vrn::SavedGame{false, true});
    pass(16);
    EXPECT_EQ(current(), "a2") << "a throttled save is savedGameThrottled";
    nc().post(Vrn::SavedGame{true, true});
    pass(16);
    EXPECT_EQ(current(), "none");
    EXPECT_TRUE(manager->isGroupCompleted("G"));
    EXPECT_EQ(notes.count("groupCompleted"), 1);
    EXPECT_EQ(notes.names.back(), "changed");

    // A completed group does not start again, and its notes no longer reach the manager.
    notes.names.clear();
    start("a1");
    EXPECT_EQ(current(), "none");
    EXPECT_TRUE(notes.names.empty());
    nc().post(Vrn::LoadingScreenDismissedNote{});
    EXPECT_TRUE(performed().size() == 3u);
}

TEST_F(TutorialTest, StartingWhileAStepRunsIsFatal)
{
    steps(kGroup);
    start("a1");
    EXPECT_EQ(Vrn::TestSupport::failure([] { start("n1"); }), "Failed to start tutorial: another step is active.");
}

TEST_F(TutorialTest, OneEvaluationHandlesEventsInOrderAgainstTheStepCurrentThen)
{
    steps(kGroup);
    start("a1");
    manager->queueEvent("savedGame", "");  // a1 does not wait for it: dropped with its turn
    manager->queueEvent("viewOpened", "Shop");
    manager->queueEvent("savedGame", "");
    manager->queueEvent("viewOpened", "Shop");  // after the group ended: dropped
    pass(16);
    EXPECT_EQ(current(), "none");
    EXPECT_TRUE(manager->pendingEvents().empty());
    EXPECT_EQ(notes.count("changed"), 3);
}

TEST_F(TutorialTest, TimersFireOncePerEventHandledInTheTickThatPassesThem)
{
    steps(kGroup);
    start("a1");
    performed().clear();
    pass(1500);
    nc().post(Vrn::ViewClosedNote{"x"});
    pass(1000);  // 1.5 s -> 2.5 s with one event
    EXPECT_EQ(performed(), (Strings{"rec:closed", "rec:timer"}));

    performed().clear();
    manager->completeStep();  // a2: no timer; back to a1 through a new manager run
    steps(kGroup);
    start("a1");
    performed().clear();
    pass(1999);  // no event in the tick that passes 2 s: the timer never fires
    pass(2);
    nc().post(Vrn::ViewClosedNote{"x"});
    nc().post(Vrn::ViewClosedNote{"y"});
    pass(16);
    EXPECT_EQ(performed(), (Strings{"rec:closed", "rec:closed"}));
}

TEST_F(TutorialTest, TwoEventsInTheTickThatPassesTheTimerFireItTwice)
{
    steps(kGroup);
    start("a1");
    performed().clear();
    nc().post(Vrn::ViewClosedNote{"x"});
    nc().post(Vrn::ViewClosedNote{"y"});
    pass(2000);
    EXPECT_EQ(performed(), (Strings{"rec:closed", "rec:timer", "rec:closed", "rec:timer"}));
}

TEST_F(TutorialTest, EvaluateImmediatelyHandlesAnEventAtOnce)
{
    steps(kGroup);
    start("im");
    manager->queueEvent("go", "");
    EXPECT_EQ(current(), "none");
    EXPECT_TRUE(manager->isGroupCompleted("I"));
    manager->queueEvent("go", "");  // no step: dropped
    EXPECT_TRUE(manager->pendingEvents().empty());
}

TEST_F(TutorialTest, FingerTimersShowFingersAfterTheirDelayAndRepeatUnlessConstant)
{
    fingers(R"({"f1":{"id":"f1","delay":1,"isConstant":false,"frequency":2},"f2":{"id":"f2","isPlayspace":true},
                "f3":{"id":"f3","delay":0.2}})");
    steps(R"({"s":{"id":"s","completionTriggers":["go"],
        "introActions":[["showModalFinger","f1"],["showPlayspaceFinger","f2"],["showModalFinger"],["rec","x"]]}})");
    start("s");
    EXPECT_EQ(performed(), (Strings{"rec:x"})) << "finger actions are timed, not performed";
    ASSERT_EQ(manager->fingerTimers().size(), 2u);
    performed().clear();
    pass(500);
    EXPECT_EQ(performed(), (Strings{"showPlayspaceFinger:f2"}));
    pass(600);
    EXPECT_EQ(performed(), (Strings{"showPlayspaceFinger:f2", "showModalFinger:f1"}));
    pass(2000);
    EXPECT_EQ(performed().size(), 2u) << "shown again only once the time drops below zero";
    pass(100);
    EXPECT_EQ(performed(), (Strings{"showPlayspaceFinger:f2", "showModalFinger:f1", "showModalFinger:f1"}));
}

TEST_F(TutorialTest, CompletingAGroupAppliesTheVariantTable)
{
    struct Case {
        const char* group;
        std::set<std::string> completed;
        bool variantDone;
    };
    const std::set<std::string> first{"NUX", "NUX2", "Proceedural", "Proceedural2", "Proceedural3"};
    auto with = [&first](std::set<std::string> extra) {
        extra.insert(first.begin(), first.end());
        return extra;
    };
    const Case cases[] = {
        {"nuxb", with({"nuxb", "nuxc"}), true},
        {"nuxc", with({"nuxb", "nuxc"}), true},
        {"Proceedural3", {"Proceedural3", "nuxb", "nuxc"}, true},
        {"NUX", {"NUX"}, false},
        {"Proceedural2", {"Proceedural2"}, false},
    };
    for (const Case& c : cases) {
        steps(std::string(R"({"s":{"id":"s","tutorialGroup":")") + c.group + R"(","completionTriggers":["go"]}})");
        start("s");
        manager->queueEvent("go", "");
        pass(16);
        EXPECT_EQ(manager->completedGroups(), c.completed) << c.group;
        EXPECT_EQ(manager->hasCompletedVariant(), c.variantDone) << c.group;
        EXPECT_EQ(manager->hasCompletedMainTutorial(), c.variantDone) << c.group;
    }
    // A step of a closed variant is not started.
    steps(kGroup);
    start("n1");
    manager->queueEvent("go", "");
    pass(16);
    notes.names.clear();
    manager->onStartTutorial(Vrn::StartTutorialNote{"n1"});
    EXPECT_EQ(current(), "none");
    EXPECT_TRUE(notes.names.empty());
}

TEST_F(TutorialTest, ButtonPressesBecomeOneEventPerNamedPath)
{
    steps(R"({"s":{"id":"s","completionTriggers":["never"]}})");
    start("s");
    Vrn::View* root = Vrn::View::create();
    root->retain();
    root->setAugmentedName("r");
    Vrn::View* v = Vrn::View::createInParent(Vrn::View::createInParent(root));
    v->setAugmentedName("v");
    Vrn::Button* b = Vrn::Button::createFromJson(Vrn::JsonMap(R"({"width":4,"height":4})"));
    Vrn::View::createInParent(v)->attachChild(b);
    b->setAugmentedName("b");
    nc().post(Vrn::ButtonPressedNote{Vrn::scene_ptr<Vrn::Button>(b)});
    EXPECT_EQ(manager->pendingEvents(), (std::vector<Vrn::TutorialProgressManager::Event>{
                                            {"buttonPressed", "b"}, {"buttonPressed", "v.b"}, {"buttonPressed", "r.v.b"}}));
    root->release();
}

TEST_F(TutorialTest, NotesBecomeEventsOnlyWhileAStepRunsAndOncePerNote)
{
    steps(R"({"s":{"id":"s","completionTriggers":["never"]}})");
    nc().post(Vrn::ViewOpenedNote{"early"});
    start("s");
    manager->subscribeForNotifications();  // a second call replaces, never doubles
    nc().post(Vrn::ViewOpenedNote{"V"});
    nc().post(Vrn::ViewClosedNote{"V"});
    nc().post(Vrn::SavedGame{false, false});
    nc().post(Vrn::Gacha::StartedOpenNote{"box"});
    nc().post(Vrn::Gacha::FinishedOpenNote{});
    EXPECT_EQ(manager->pendingEvents(),
              (std::vector<Vrn::TutorialProgressManager::Event>{
                  {"viewOpened", "V"}, {"viewClosed", "V"}, {"gachaStartedOpen", "box"}, {"gachaFinishedOpen", ""}}));
}

TEST_F(TutorialTest, PlayerLoadedIsHeardOnceForTheLocalPlayer)
{
    steps(R"({"s":{"id":"s","completionTriggers":["never"]}})");
    start("s");
    auto remote = std::make_shared<Vrn::ZOPlayer>();
    remote->setRemote(true);
    auto local = std::make_shared<Vrn::ZOPlayer>();
    nc().post(Vrn::PlayerLoaded{remote.get()});
    EXPECT_TRUE(manager->pendingEvents().empty());
    nc().post(Vrn::PlayerLoaded{local.get()});
    nc().post(Vrn::PlayerLoaded{local.get()});
    EXPECT_EQ(manager->pendingEvents(), (std::vector<Vrn::TutorialProgressManager::Event>{{"playerLoaded", ""}}));
}

TEST_F(TutorialTest, TheLayerEventWaitsForALaterFrameAndKeepsTheFirstLayer)
{
    steps(kGroup);
    start("im");
    performed().clear();
    nc().post(Vrn::GameLayerChangedNote{0});
    nc().post(Vrn::GameLayerChangedNote{1});
    EXPECT_TRUE(performed().empty());
    tick(0.0f);
    tick(0.0f);
    tick(0.0f);
    EXPECT_EQ(performed(), (Strings{"rec:layer"}));
    EXPECT_EQ(current(), "im");
}

TEST_F(TutorialTest, TheDeferredLayerCallGoesWithTheManager)
{
    steps(kGroup);
    start("im");
    nc().post(Vrn::GameLayerChangedNote{1});
    Vrn::TutorialProgressManager* gone = manager.get();
    manager.reset();
    EXPECT_FALSE(director->getScheduler()->isCallbackScheduled("setGameLayer", gone));
    tick(0.0f);
    tick(0.0f);
    EXPECT_TRUE(performed().empty());
}

TEST_F(TutorialTest, NuxDelayCountsPassTimeAndQueuesOnTheLocalPlayersTutorial)
{
    steps(kGroup);
    manager.reset();
    auto player = std::make_shared<Vrn::ZOPlayer>();
    Vrn::Player::setCurrentPlayer(player);
    start("im");
    nc().post(Vrn::NuxDelay{1.0f});
    pass(500);
    EXPECT_TRUE(performed().empty());
    pass(500);
    EXPECT_EQ(performed(), (Strings{"rec:delay"}));

    // A delay of 0 fires at the next processing, also the zero-length one of an immediate step.
    performed().clear();
    nc().post(Vrn::NuxDelay{0.0f});
    player->tutorialProgress().queueEvent("other", "");
    EXPECT_EQ(performed(), (Strings{"rec:delay"}));
    Vrn::Player::setCurrentPlayer(nullptr);
}

TEST_F(TutorialTest, SavesTheResumableStepAndTheCompletedGroups)
{
    steps(kGroup);
    KestrinMessages::TutorialProgress saved;
    start("a1");
    manager->save(saved);
    EXPECT_TRUE(saved.in_step());
    EXPECT_EQ(saved.current_step_id(), "a1");
    manager->queueEvent("viewOpened", "Shop");
    pass(16);
    manager->save(saved);
    EXPECT_FALSE(saved.in_step()) << "a2 may not be saved";
    EXPECT_FALSE(manager->canSave());
}

TEST_F(TutorialTest, ALoadedStepResumesWhenTheLoadingScreenIsDismissed)
{
    steps(kGroup);
    KestrinMessages::TutorialProgress saved;
    saved.set_in_step(true);
    saved.set_current_step_id("a1");
    saved.add_completed_groups("NUX");
    manager->load(saved);
    EXPECT_EQ(current(), "a1");
    EXPECT_TRUE(performed().empty()) << "not entered before the loading screen goes";
    manager->queueEvent("viewOpened", "Shop");
    nc().post(Vrn::LoadingScreenDismissedNote{});
    EXPECT_EQ(performed(), (Strings{"rec:in1"}));
    pass(16);
    EXPECT_EQ(current(), "a2") << "events queued before the resume are handled by the first update";
    EXPECT_TRUE(manager->isGroupCompleted("NUX"));
}

TEST_F(TutorialTest, SavesWhoseStepCannotResumeLoadWithoutAStep)
{
    struct Case {
        const char* id;
        const char* report;
    };
    const Case cases[] = {
        {"gone", "Failed to load nux step. [id=gone]"},
        {"a2", "Ignoring nux step that is not loadable. [id=a2]"},
        {"loop", "TutorialStep load loop detected on 'loop'. Previous = [loop,loop2]"},
        {"self", nullptr},  // the same report as the loop above, counted by the log
        {"broken", "Tutorial load failed from 'missing'. Previous = [broken]"},
    };
    steps(R"({"a2":{"id":"a2","prevId":"a1","completionTriggers":["e"]},
        "loop":{"id":"loop","loadId":"loop2","completionTriggers":["e"]},
        "loop2":{"id":"loop2","loadId":"loop","completionTriggers":["e"]},
        "self":{"id":"self","loadId":"self","completionTriggers":["e"]},
        "broken":{"id":"broken","loadId":"missing","completionTriggers":["e"]},
        "c1":{"id":"c1","loadId":"c2","completionTriggers":["e"]},"c2":{"id":"c2","loadId":"c3","completionTriggers":["e"]},
        "c3":{"id":"c3","completionTriggers":["e"]}})");
    std::size_t dropped = 0;
    for (const Case& c : cases) {
        KestrinMessages::TutorialProgress saved;
        saved.set_in_step(true);
        saved.set_current_step_id(c.id);
        saved.add_completed_groups("NUX");
        EXPECT_EQ(Vrn::TestSupport::failure([&] { manager->load(saved); }), "no failure") << c.id;
        EXPECT_EQ(current(), "none") << c.id;
        EXPECT_EQ(manager->droppedSavedSteps(), ++dropped) << c.id;
        EXPECT_TRUE(manager->isGroupCompleted("NUX")) << c.id;
        if (c.report) EXPECT_TRUE(log.contains(c.report)) << c.id;
    }
    KestrinMessages::TutorialProgress chained;
    chained.set_in_step(true);
    chained.set_current_step_id("c1");
    manager->load(chained);
    EXPECT_EQ(current(), "c3");
    EXPECT_EQ(manager->droppedSavedSteps(), dropped);
}

}  // namespace
}  // namespace tutorialtest
