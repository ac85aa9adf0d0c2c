// The HUD dialogue, cut-scene and video actions on a local player's campus: the dialogue requests
// they post, their preloads and plays, and the video screen with its watched and skipped marks.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ActionStage.h"
#include "CharacterDialogViewController.h"
#include "CutSceneManager.h"
#include "DialogNotes.h"
#include "GameLogicParameters.h"
#include "ZODialogManagerModals.h"
#include "common/JsonMap.h"
#include "core/UserDefaults.h"

using namespace Vrn;

namespace {

std::string describeDialogue(const ShowHUDDialogueNote& n)
{
    std::string text = n.dialogueId + " [";
    for (size_t i = 0; i < n.args.size(); ++i) text += (i ? "," : "") + n.args[i];
    text += "] ";
    text += std::string(n.isModal ? "M" : "-") + (n.eatsTouches ? "E" : "-") + (n.hasScrim ? "S" : "-");
    std::ostringstream time;
    time << n.displayTime;
    return text + " " + time.str() + " '" + n.ctaToken + "'" + (n.callback ? " callback" : "");
}

class HudDialogueActionsTest : public ScriptTest::ActionStage {
protected:
    void SetUp() override
    {
        ActionStage::SetUp();
        notes.follow<ShowHUDDialogueNote>([](const ShowHUDDialogueNote& n) { return "hud:" + describeDialogue(n); });
        notes.follow<ShowTimedHUDDialogueNote>(
            [](const ShowTimedHUDDialogueNote& n) { return "timed:" + describeDialogue(n); });
        notes.follow<HideHUDDialogueNote>([](const HideHUDDialogueNote& n) { return "hide:" + n.dialogueId; });
        CutSceneManager::instance().clearRequests();
        GameLogicParameters::resetForTesting();
    }
    void TearDown() override
    {
        CutSceneManager::instance().clearRequests();
        GameLogicParameters::resetForTesting();
        ActionStage::TearDown();
    }

    static void act(const std::string& name, const std::string& argument)
    {
        run(ZOActions::hudDialogueActions(), name, argument);
    }

    // The screens on the stack and in the queue, as "Class(arguments)", emptied.
    static std::vector<std::string> screens()
    {
        std::vector<std::string> seen;
        const auto describe = [&](const std::shared_ptr<ViewController>& controller) {
            if (auto* pending = dynamic_cast<PendingScreenVC*>(controller.get())) {
                std::string text = pending->className() + "(";
                for (size_t i = 0; i < pending->arguments().size(); ++i)
                    text += (i ? "," : "") + pending->arguments()[i];
                seen.push_back(text + ")");
            } else if (auto* dialog = dynamic_cast<CharacterDialogViewController*>(controller.get())) {
                seen.push_back("CharacterDialog(" + dialog->dialogueId() + ")");
            }
        };
        for (const auto& controller : manager().getViewControllers()) describe(controller);
        for (const auto& controller : manager().getQueuedViewControllers()) describe(controller);
        manager().reset();
        return seen;
    }

    static std::vector<std::string> cutScenes(const Campus* campus)
    {
        std::vector<std::string> seen;
        for (const auto& request : CutSceneManager::instance().requests())
            seen.push_back(request.kind + ":" + request.cutSceneId +
                           (request.space == campus ? "@campus" : request.space ? "@other" : "@none"));
        CutSceneManager::instance().clearRequests();
        return seen;
    }
};

using Texts = std::vector<std::string>;

TEST_F(HudDialogueActionsTest, PackedDialoguesCarryTheIdTheArgumentsAndTheFlagsOfTheirName)
{
    const struct {
        const char* name;
        std::string argument;
        std::string posted;
    } rows[] = {
        {"showHUDDialogue", "intro", "hud:intro [] --- -1 ''"},
        {"showHUDDialogue", packed({"intro", "A"}), "hud:intro [A] --- -1 ''"},
        {"showHUDDialogue", packed({"intro", ""}), "hud:intro [] --- -1 ''"},
        {"showHUDDialogue", packed({"intro", "A", "", "B"}), "hud:intro [A,,B] --- -1 ''"},
        {"showHUDDialogueAsModal", "intro", "hud:intro [] M-- -1 ''"},
        {"showHUDDialogueAsBlockingModal", "intro", "hud:intro [] ME- -1 ''"},
        {"showHUDDialogueAsBlockingScrimModal", packed({"intro", "x"}), "hud:intro [x] MES -1 ''"},
        {"showTimedHUDDialogue", packed({"tip", "1"}), "timed:tip [1] --- -1 ''"},
        {"showTimedHUDDialogAsModal", "tip", "timed:tip [] M-- -1 ''"},
    };
    for (const auto& row : rows) {
        act(row.name, row.argument);
        EXPECT_EQ(notes.take(), Texts{row.posted}) << row.name << " " << row.argument;
    }
}

TEST_F(HudDialogueActionsTest, APackedDialogueWithoutIdIsFatal)
{
    for (const char* name : {"showHUDDialogue", "showHUDDialogueAsModal", "showHUDDialogueAsBlockingModal",
                             "showHUDDialogueAsBlockingScrimModal", "showTimedHUDDialogue",
                             "showTimedHUDDialogAsModal"}) {
        for (const std::string& argument : {std::string(), packed({"", "A"})}) {
            EXPECT_EQ(failure([&] { act(name, argument); }), "Cannot show a HUD dialog with an empty id.") << name;
        }
    }
    EXPECT_TRUE(notes.take().empty());
}

TEST_F(HudDialogueActionsTest, JsonDialoguesReadTheirKeysWithDefaults)
{
    act("showHUDDialogueJson", "");
    act("showHUDDialogueJson", R"({"id":"a","displayTime":3,"hasScrim":true})");
    act("showHUDDialogueJson", R"({"id":"b","args":["x",4,"y"],"isModal":true,"eatsTouches":true,
                                   "ctaToken":"GO","hasScrim":"yes","displayTime":"2"})");
    act("showHUDDialogueJson", "[1, 2]");
    act("showTimedHUDDialogueJson", R"({"id":"t","args":["p"],"isModal":true,"ctaToken":"OK",
                                        "displayTime":5,"eatsTouches":true,"hasScrim":true})");
    act("showTimedHUDDialogueJson", "not json");
    EXPECT_EQ(notes.take(), (Texts{"hud: [] --- -1 ''", "hud:a [] --S 3 ''", "hud:b [x,y] ME- -1 'GO'",
                                   "hud: [] --- -1 ''", "timed:t [p] M-- -1 'OK'", "timed: [] --- -1 ''"}));
}

TEST_F(HudDialogueActionsTest, HideCarriesItsTextAndTheCharacterDialogueIsQueued)
{
    act("hideHUDDialogue", "");
    act("hideHUDDialogue", "intro");
    EXPECT_EQ(notes.take(), (Texts{"hide:", "hide:intro"}));

    // A screen on the stack keeps the queued ones waiting.
    manager().pushViewController(std::make_shared<ViewController>(), false);
    act("showCharDialogue", "meet");
    act("showCharDialogue", "again");
    EXPECT_EQ(screens(), (Texts{"CharacterDialog(meet)", "CharacterDialog(again)"}));
}

TEST_F(HudDialogueActionsTest, VideosNeedTwoLocationsUnderEitherName)
{
    const std::string message = "showIntroVideo action requires parameter with format \"hiResUrl:lowResUrl\".";
    for (const char* name : {"showVideo", "showIntroVideo"})
        for (const char* argument : {"", "hi", "http://hi:lo", "a:b:c"})
            EXPECT_EQ(failure([&] { act(name, argument); }), message) << name << " " << argument;
    EXPECT_TRUE(screens().empty());

    act("showVideo", "hi:lo");
    EXPECT_EQ(screens(), Texts{"Vrn::VideoViewController(hi,lo,)"});
    EXPECT_EQ(defaults()["WatchVideo"], "hi");
    EXPECT_EQ(UserDefaults::getBool("skipVideo", true), false);
    EXPECT_TRUE(events().empty()) << "the screen reports the view when it finishes";
}

TEST_F(HudDialogueActionsTest, AVideoMarkedToSkipOnlyReportsTheViewOnce)
{
    UserDefaults::setBool("skipVideo", true);
    act("showIntroVideo", "hi:lo");
    EXPECT_EQ(screens(), Texts{"Vrn::VideoViewController(hi,lo,)"}) << "nothing watched: not skipped";

    UserDefaults::setBool("skipVideo", true);
    UserDefaults::setString("WatchVideo", "earlier");
    act("showVideo", "next:low");
    EXPECT_TRUE(screens().empty());
    EXPECT_EQ(events(), Texts{"videoViewed:next"});
    EXPECT_EQ(UserDefaults::getString("WatchVideo", "absent"), "");
    EXPECT_TRUE(UserDefaults::getBool("skipVideo", false));

    act("showVideo", "next:low");
    EXPECT_EQ(screens(), Texts{"Vrn::VideoViewController(next,low,)"});
    EXPECT_FALSE(UserDefaults::getBool("skipVideo", true));
}

TEST_F(HudDialogueActionsTest, TheIntroVideoPlaysFromTheParametersOrOnlyCountsAsViewed)
{
    section("GameLogicParameters", R"({"videoUrlHigh": "introHi", "videoUrlLow": "introLo"})");
    GameLogicParameters::instance().load();
    act("playNUXVideo", "ignored");
    EXPECT_TRUE(screens().empty());
    EXPECT_EQ(events(), Texts{"videoViewed:introHi"});

    section("GameLogicParameters", R"({"videoUrlHigh": "introHi", "videoUrlLow": "introLo", "showIntroVideo": true})");
    GameLogicParameters::instance().load();
    const int missing = TestSupport::contentErrors("Missing subtitle file for intro video!");
    act("playNUXVideo", "");
    EXPECT_EQ(TestSupport::contentErrors("Missing subtitle file for intro video!"), missing + 1);
    EXPECT_EQ(screens(), Texts{"Vrn::VideoViewController(introHi,introLo,)"}) << "it still plays";

    section("GameLogicParameters", R"({"videoUrlHigh": "introHi", "videoUrlLow": "introLo", "showIntroVideo": true,
                                       "subtitleFile": "intro.srt"})");
    GameLogicParameters::instance().load();
    act("playNUXVideo", "");
    EXPECT_EQ(screens(), Texts{"Vrn::VideoViewController(introHi,introLo,intro.srt)"});
    EXPECT_EQ(TestSupport::contentErrors("Missing subtitle file for intro video!"), missing + 1);

    act("updateVideoProgress", "clip");
    EXPECT_EQ(events(), Texts{"videoViewed:clip"});
}

TEST_F(HudDialogueActionsTest, PreloadsGoOnPastModelsThatFailAndUseTheCampusForCutScenes)
{
    const int packedErrors = TestSupport::contentErrors("Failed to preload model '%s'");
    const int jsonErrors = TestSupport::contentErrors("Failed to preload model. [id=%s]");
    act("preloadModels", packed({"ghostA", "ghostB"}));
    EXPECT_EQ(TestSupport::contentErrors("Failed to preload model '%s'"), packedErrors + 2);

    act("preload", R"({"model": ["ghostC"], "cutscene": ["c1", "c2"]})");
    EXPECT_EQ(TestSupport::contentErrors("Failed to preload model. [id=%s]"), jsonErrors + 1);
    act("preloadCutscenes", packed({"c3", "c4"}));
    act("preloadCutscene", "c5");
    act("preload", "");
    EXPECT_EQ(cutScenes(campus), (Texts{"preload:c1@campus", "preload:c2@campus", "preload:c3@campus",
                                        "preload:c4@campus", "preload:c5@campus"}));

    act("playCutscene", "c1");
    EXPECT_TRUE(cutScenes(campus).empty()) << "no play area: no space to play in";
}

TEST_F(HudDialogueActionsTest, ThePlaceholdersDoNothing)
{
    for (const char* name : {"showAgeGateModal", "showNewsroom"}) {
        act(name, "anything");
        act(name, "");
    }
    EXPECT_TRUE(notes.take().empty());
    EXPECT_TRUE(screens().empty());
    EXPECT_TRUE(events().empty());
}

}  // namespace
