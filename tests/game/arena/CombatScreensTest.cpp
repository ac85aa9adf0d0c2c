// The battle's loading screen (its bar capped by the arena's download, closed by the battle's
// start) and the combat dialogue (normal speed while it is up, no campus camera, no objective).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CampusCameraMoveNote.h"
#include "support/DialogueRecords.h"
#include "LoadingProgressBar.h"
#include "ScreenStage.h"
#include "base/Scheduler.h"
#include "combat/CombatArenaEvents.h"
#include "combat/CombatDialogVC.h"
#include "combat/CombatEvents.h"
#include "combat/CombatLoadingVC.h"
#include "core/ServerClock.h"
#include "support/FailureText.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/Sprite.h"
#include "view/ProgressLinear.h"
#include "view/View.h"

using namespace Vrn;

namespace {

Notif::NC<Notif::Generic>& nc() { return Notif::NC<Notif::Generic>::instance(); }

class CombatScreensTest : public screentest::ScreenStage {
protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        ServerClock::setWallClock([this] { return now; });
        scene->onEnterScene();
        writeLayout(SwitchPAVC::kDefaultLayout, R"({"view":{"children":[
            {"class":"progress-linear","name":"progressBar","image":"tile.png","width":40,"height":4}]}})");
        // A conversation of two records: both lines, then only a right line given as its fallback.
        TestSupport::setDialogues(R"({
            "intro_talk": {"dialogID": "intro_talk", "nextDialogID": "intro_more", "leftCharacterName": "Vesk",
                           "rightCharacterName": "Goon", "leftText": "Stand aside.", "rightText": "Make me."},
            "intro_more": {"dialogID": "intro_more", "nextDialogID": "end", "leftCharacterName": "Vesk",
                           "rightCharacterName": "Goon", "leftText": "", "fallbackRightText": "Fine."}})");
    }
    void TearDown() override
    {
        TestSupport::setDialogues({});
        ServerClock::setWallClock({});
        director->getScheduler()->setTimeScale(1.0f);
        manager().reset();
        scene->onExitScene();
        ScreenStage::TearDown();
    }
    std::shared_ptr<Combat::LoadingVC> shownLoading()
    {
        auto screen = std::make_shared<Combat::LoadingVC>();
        manager().pushViewController(screen, false);
        EXPECT_TRUE(waitFor([&] { return bar(*screen) != nullptr; }));
        return screen;
    }
    static ProgressLinear* bar(const Combat::LoadingVC& screen)
    {
        return AugmentedNode::findChild<ProgressLinear>(screen.getView(), "progressBar");
    }

    int64_t now = 1000000;
};

TEST_F(CombatScreensTest, LoadingBarFollowsTheCurveNoFurtherThanTheCap)
{
    auto screen = shownLoading();
    struct Case {
        float cap, curve, shown;
    };
    // The cap is clamped to 0..100, the curve raised to 0 and lowered to the cap.
    for (const Case c : {Case{0, 86, 0}, Case{40, 86, 40}, Case{100, 86, 86}, Case{150, 86, 86}, Case{-5, 86, 0},
                         Case{60, -3, 0}}) {
        screen->setMaxProgress(c.cap);
        screen->setProgress(c.curve);
        EXPECT_FLOAT_EQ(bar(*screen)->getPercentage(), c.shown) << c.cap << " " << c.curve;
    }
    screen->setMaxProgress(150.0f);
    EXPECT_EQ(screen->maxProgress(), 100.0f);
    screen->setMaxProgress(-5.0f);
    EXPECT_EQ(screen->maxProgress(), 0.0f);
}

TEST_F(CombatScreensTest, LoadingBarStaysAtZeroUntilTheDownloadReportsWhateverTheTime)
{
    auto screen = shownLoading();
    now += 4;
    tick(0.01f);
    EXPECT_EQ(bar(*screen)->getPercentage(), 0.0f);
    // The frames keep driving the bar: it rises as far as the cap.
    screen->setMaxProgress(25.0f);
    tick(0.01f);
    EXPECT_FLOAT_EQ(bar(*screen)->getPercentage(), 25.0f);
}

TEST_F(CombatScreensTest, TheBattleStartClosesTheLoadingScreenBelowFullAndNothingHearsLaterStarts)
{
    auto screen = shownLoading();
    screen->setMaxProgress(30.0f);
    std::weak_ptr<Combat::LoadingVC> watched = screen;
    screen.reset();
    nc().post(Combat::Event::Start{});
    EXPECT_EQ(manager().getViewControllerOfType<Combat::LoadingVC>(), nullptr);
    EXPECT_TRUE(watched.expired()) << "the manager held the only reference";
    nc().post(Combat::Event::Start{});
}

// What the notes saw of the scheduler, and what else the dialogue set off.
struct DialogWitness : Lifetime {
    DialogWitness()
    {
        auto& centre = nc();
        centre.subscribe<Combat::CombatUI::DialogBegan>(LifetimeCallback<void()>(
            [](DialogWitness& self) { self.seen.push_back("began@" + std::to_string(scale())); }, *this));
        centre.subscribe<Combat::CombatUI::DialogEnded>(LifetimeCallback<void()>(
            [](DialogWitness& self) { self.seen.push_back("ended@" + std::to_string(scale())); }, *this));
        centre.subscribe<CampusCameraMoveNote>(LifetimeCallback<void(const CampusCameraMoveNote&)>(
            [](DialogWitness& self, const CampusCameraMoveNote& note) { self.seen.push_back(note.move); }, *this));
    }
    ~DialogWitness() { nc().unsubscribe(this); }
    static float scale() { return sg::Director::getInstance()->getScheduler()->getTimeScale(); }
    std::vector<std::string> seen;
};

TEST_F(CombatScreensTest, DialogueRunsAtNormalSpeedAndGivesTheBattleItsSpeedBack)
{
    DialogWitness witness;
    director->getScheduler()->setTimeScale(2.0f);
    auto dialog = std::make_shared<Combat::UI::DialogVC>("intro_talk");
    EXPECT_EQ(dialog->getName(), "CombatDialogVC");
    manager().queueViewController(dialog, false);
    EXPECT_EQ(DialogWitness::scale(), 1.0f);
    dialog->finish();
    EXPECT_EQ(DialogWitness::scale(), 2.0f);
    // Each note is heard before the scale changes; the campus camera never moves.
    EXPECT_EQ(witness.seen, (std::vector<std::string>{"began@" + std::to_string(2.0f), "ended@" + std::to_string(1.0f)}));
}

TEST_F(CombatScreensTest, TheCampusDialogueMovesTheCameraWhereTheCombatOneDoesNot)
{
    // The campus screen for contrast: the witness would see its camera moves.
    DialogWitness witness;
    auto campus = std::make_shared<CharacterDialogViewController>("intro_talk", nullptr, true);
    manager().pushViewController(campus, false);
    campus->finish();
    EXPECT_EQ(witness.seen, (std::vector<std::string>{"charDialogOpen", "charDialogClose"}));
}

TEST_F(CombatScreensTest, TheCombatDialogueShowsEachLineWithItsSpeakerUntilTheLastTapClosesIt)
{
    DialogWitness witness;
    director->getScheduler()->setTimeScale(4.0f);
    auto dialog = std::make_shared<Combat::UI::DialogVC>("intro_talk");
    std::weak_ptr<Combat::UI::DialogVC> watched = dialog;
    manager().queueViewController(dialog, false);
    dialog.reset();
    ASSERT_TRUE(waitFor([&] { return !watched.expired() && watched.lock()->currentDialog() != nullptr; }));
    View* view = watched.lock()->getView();
    const auto text = [&](const char* name) { return AugmentedNode::findChild<Label>(view, name)->getText(); };
    const auto bubbles = [&] {
        return std::string(AugmentedNode::findChild<Sprite>(view, "dialog_bubble_left")->isVisible() ? "left" : "") +
               (AugmentedNode::findChild<Sprite>(view, "dialog_bubble_right")->isVisible() ? "right" : "");
    };
    Button* screen = AugmentedNode::findChild<Button>(view, "dialog_bg");
    ASSERT_NE(screen, nullptr);

    struct Line {
        std::string text, bubble;
    };
    // The left line, the right line, then the next record's only line; the empty one is passed over.
    for (const Line& line : {Line{"Stand aside.", "left"}, Line{"Make me.", "right"}, Line{"Fine.", "right"}}) {
        tick(0.016f);
        drawFrame(scene);
        EXPECT_EQ(text("label_text"), line.text);
        EXPECT_EQ(bubbles(), line.bubble) << line.text;
        EXPECT_EQ(text("label_leftcharacter"), "Vesk");
        EXPECT_EQ(text("label_rightcharacter"), "Goon");
        EXPECT_EQ(DialogWitness::scale(), 1.0f) << "normal speed while it is up";
        tap(screen);
    }
    EXPECT_TRUE(watched.expired()) << "the last tap closed it";
    EXPECT_EQ(DialogWitness::scale(), 4.0f);
    EXPECT_EQ(witness.seen, (std::vector<std::string>{"began@" + std::to_string(4.0f), "ended@" + std::to_string(1.0f)}));
}

TEST_F(CombatScreensTest, AConversationThatFollowsItselfIsRefused)
{
    TestSupport::setDialogues(R"({"loop": {"dialogID": "loop", "nextDialogID": "loop"}, "blank": {"leftText": "x"}})");
    for (const char* id : {"loop", "blank"})
        EXPECT_NE(TestSupport::failure([&] { CharacterDialogManager::instance().getConfig(id); })
                      .find("has nextDialogID to itself"),
                  std::string::npos)
            << id;
}

TEST_F(CombatScreensTest, AConversationWithoutALineClosesAsSoonAsItIsShown)
{
    // One record with no line, and a ring of two that never reaches its end.
    TestSupport::setDialogues(R"({"mute": {"dialogID": "mute", "nextDialogID": "end"},
        "ring1": {"dialogID": "ring1", "nextDialogID": "ring2"}, "ring2": {"dialogID": "ring2", "nextDialogID": "ring1"}})");
    for (const char* id : {"mute", "ring1"}) {
        DialogWitness witness;
        auto dialog = std::make_shared<Combat::UI::DialogVC>(id);
        std::weak_ptr<Combat::UI::DialogVC> watched = dialog;
        manager().queueViewController(dialog, false);
        dialog.reset();
        EXPECT_TRUE(waitFor([&] { return watched.expired(); })) << id;
        EXPECT_EQ(witness.seen.size(), 2u) << id << ": began and ended";
    }
}

}  // namespace
