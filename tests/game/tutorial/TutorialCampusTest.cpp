// A configured two-step group on the campus HUD, run headless from its start note to its end:
// the step's button passes the view-controller manager's touch routing and others are refused,
// the game is saved in the middle and a restarted player resumes the step once the loading
// screen is dismissed.

#include "../hud/HudStage.h"
#include "GameNotes.h"
#include "Player.pb.h"
#include "Torvik.pb.h"
#include "TutorialProgressManager.h"
#include "TutorialProgressNotes.h"
#include "TutorialStep.h"
#include "ZOPlayerNotes.h"
#include "core/EngineServices.h"
#include "support/ConfigSections.h"
#include "view/ViewNotes.h"
#include "view/VrnTouch.h"

namespace tutorialtest {
namespace {

class TutorialCampusTest : public hudtest::HudStage {
protected:
    void SetUp() override
    {
        HudStage::SetUp();
        Vrn::TestSupport::setSection("TutorialStep", R"({
          "t1":{"id":"t1","tutorialGroup":"campusTour","nextId":"t2","canSaveStep":true,
                "completionTriggers":[{"buttonPressed":"hud_quest_button"}]},
          "t2":{"id":"t2","tutorialGroup":"campusTour","canSaveStep":true,
                "completionTriggers":[{"buttonPressed":"hud_quest_button"}]}})");
        Vrn::TutorialStepFactory::instance().reload();
        Vrn::Player::setCurrentPlayer(player);
        notes.follow<Vrn::ButtonPressedNote>("pressed");
    }
    void TearDown() override
    {
        Vrn::Player::setCurrentPlayer(nullptr);
        HudStage::TearDown();
        Vrn::TutorialStepFactory::instance().reload();
    }
    // A touch that begins and ends on the button, routed by the view-controller manager.
    void touchButton(const char* name)
    {
        auto* button = element<Vrn::Button>(name);
        ASSERT_NE(button, nullptr) << name;
        const std::shared_ptr<Vrn::VrnTouch> touch =
            Vrn::VrnTouch::create(touchAt(button->nodePointToWorldSpace(sg::Vec2(1, 1))));
        manager().sgTouchBegan(touch);
        manager().sgTouchEnded(touch);
    }
    Vrn::TutorialProgressManager& tutorial() const { return player->tutorialProgress(); }
    std::string current() const
    {
        return tutorial().currentStep() ? tutorial().currentStep()->m_id : std::string("none");
    }
};

TEST_F(TutorialCampusTest, ATwoStepGroupRunsAcrossASaveAndARestart)
{
    makeHud();
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(Vrn::StartTutorialNote{"t1"});
    ASSERT_EQ(current(), "t1");

    touchButton("button_move");
    EXPECT_EQ(notes.count("pressed"), 0) << "a button the step does not allow is refused";
    touchButton("hud_quest_button");
    EXPECT_EQ(notes.count("pressed"), 1);
    player->passTime(0.016);
    ASSERT_EQ(current(), "t2");

    // The save in the middle holds the step; a new player resumes it after the loading screen.
    EXPECT_TRUE(Vrn::engineServices().currentPlayerCanSave());
    KestrinMessages::Player saved;
    player->saveValues(&saved);
    const KestrinMessages::TutorialProgress& progress =
        saved.GetExtension(KestrinMessages::zo_player).tutorial_progress();
    EXPECT_TRUE(progress.in_step());
    EXPECT_EQ(progress.current_step_id(), "t2");

    manager().reset();
    hud.reset();
    Vrn::Player::setCurrentPlayer(nullptr);
    player = std::make_shared<Vrn::ZOPlayer>();
    // What the player's reader hands its tutorial (a full player load needs the level tables).
    player->tutorialProgress().load(progress);
    Vrn::Player::setCurrentPlayer(player);
    makeHud();
    EXPECT_EQ(current(), "t2");
    touchButton("hud_quest_button");
    player->passTime(0.016);
    EXPECT_EQ(current(), "t2") << "the restored step waits for the loading screen";

    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(Vrn::LoadingScreenDismissedNote{});
    touchButton("button_move");
    touchButton("hud_quest_button");
    player->passTime(0.016);
    EXPECT_EQ(current(), "none");
    EXPECT_TRUE(tutorial().isGroupCompleted("campusTour"));

    // With no step every touch passes again.
    const int pressed = notes.count("pressed");
    touchButton("button_move");
    EXPECT_EQ(notes.count("pressed"), pressed + 1);
}

}  // namespace
}  // namespace tutorialtest
