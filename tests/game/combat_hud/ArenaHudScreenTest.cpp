// The arena HUD over a loaded scripted battle (hero against goon): its layout and turn cells, the
// toggles that steer the runner, the turn strip following the runner's queue, the strip's show
// and hide, the texts, the portraits of the player's team and the floating status texts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "CombatHudStage.h"
#include "HintContextModal.h"
#include "combat/CombatArenaEvents.h"
#include "combat/CombatArenaHudPortrait.h"
#include "combat/CombatArenaHudVC.h"
#include "combat/CombatGlobals.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatRunner.h"
#include "combat/CombatStatusEffect.h"
#include "common/StringUtils.h"
#include "support/FailureText.h"
#include "core/ConfigurationSet.h"
#include "view/AugmentedNode.h"
#include "view/FontRegistry.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/View.h"

using namespace Vrn;
using namespace Vrn::Combat;
using Vrn::Combat::UI::ArenaHudVC;

namespace {

using arenatest::centre;

// The portrait layout the battle downloads: 20 wide, with every child the portrait needs.
constexpr const char* kPortraitLayout = R"({"view": {"width": 20, "height": 10, "children": [
    {"class": "label", "name": "label_crit", "text": "", "font": "AdventPro-Regular.ttf", "font-size": 4},
    {"class": "label", "name": "label_super", "text": "", "font": "AdventPro-Regular.ttf", "font-size": 4},
    {"class": "progress-linear", "name": "health_fill", "image": "tile.png", "width": 10, "height": 2},
    {"class": "progress-linear", "name": "special_fill", "image": "tile.png", "width": 10, "height": 2},
    {"class": "image", "name": "hit_overlay", "image": "tile.png", "width": 20, "height": 10},
    {"class": "image", "name": "super_bg_flicker_overlay", "image": "tile.png", "width": 20, "height": 10},
    {"class": "image", "name": "notification_spinner_special_burst", "image": "tile.png", "width": 4, "height": 4},
    {"class": "image", "name": "portrait_loader", "image": "invisible.png", "width": 8, "height": 8},
    {"class": "button", "name": "ult_btn", "image": "tile.png", "width": 8, "height": 4},
    {"class": "image", "name": "selected", "image": "tile.png", "width": 20, "height": 10}]}})";

// The scene clock the runner's speed drives, kept away from the director.
struct RecordedClock : PlaybackClock {
    void setTimeScale(float value) override { scale = value; }
    void pause() override { paused = true; }
    void resume() override { paused = false; }
    float scale = 1.0f;
    bool paused = false;
};

class ArenaHudScreenTest : public arenatest::ArenaFixture {
protected:
    void SetUp() override
    {
        ArenaFixture::SetUp();
        serveLayout("arena_test_portrait.json", kPortraitLayout);
        Runner::setPlaybackClock(&clock);
        loadScripted(R"(, "maxTurns": 30)");
    }
    void TearDown() override
    {
        hud.reset();
        ConfigurationSet::getInstance().setSection("FontMap", JsonArray("[]").node());
        FontRegistry::loadFontMap();
        Runner::setPlaybackClock(nullptr);
        Globals::instance().setPlaybackSpeed(100);
        ArenaFixture::TearDown();
    }

    // The HUD made with the play area and shown, then the battle loaded and started; the runner
    // then hears nothing, so that the test drives the notes.
    void startBattle()
    {
        makeArena();
        hud = area->createHud();
        arena->initCombat("arena", {}, 99, true, boosts);
        ASSERT_TRUE(downloadUntil([&] { return !arena->isLoading(); }));
        silenceRunner();
        ASSERT_EQ(hud->turnSlots().size(), ArenaHudVC::kTurnCells);
        // The arena's own intro is not played here; the HUD is the screen on show.
        Notif::Dispatcher<Event::PlayerIntro>::instance().removeLifetime(arena.get());
        manager().pushViewController(hud, false);
        tick(0.0f);
        ASSERT_TRUE(hud->getView()->isRunning());
    }
    Runner& runner() { return *arena->runner(); }
    Ant& combatant(const std::string& id)
    {
        Ant* found = nullptr;
        runner().forEachCombatant([&](Ant& ant) {
            if (ant.getId() == id) found = &ant;
        });
        return *found;
    }
    View* cell(size_t index) const { return hud->turnSlots()[index].getCell(); }
    template <class T>
    T* child(sg::Node* root, const char* name) const
    {
        return AugmentedNode::findChild<T>(root, name);
    }
    bool shows(sg::Node* root, const char* name) const { return child<AugmentedNode>(root, name)->asNode()->isVisible(); }
    std::string speedText() const { return child<Label>(hud->speedToggle(), "label_speed")->getText(); }
    // The floating texts on the main view, oldest first.
    std::vector<Label*> floatingTexts() const
    {
        std::vector<Label*> texts;
        for (sg::Node* node : hud->getView()->getChildNodesConst())
            if (node->getTag() == ArenaHudVC::kFloatingTextTag)
                if (auto* label = dynamic_cast<Label*>(node)) texts.push_back(label);
        return texts;
    }

    // Scene time: actions started since the last frame take their first step at no time.
    void play(float seconds)
    {
        tick(0.0f);
        tick(seconds);
    }

    // Ultimates flying into the strip (cells drawn above everything).
    int flights() const
    {
        int count = 0;
        for (sg::Node* node : hud->getView()->getChildNodesConst()) count += node->getGlobalOrder() == 1000.0f;
        return count;
    }
    // Whether the node shows on the drawn screen: the pixels of its box change when it is hidden.
    bool drawn(sg::Node* node)
    {
        const sg::Size size = node->getContentSize();
        const sg::Vec2 low = node->nodePointToWorldSpace(sg::Vec2(0.0f, 0.0f));
        const sg::Vec2 high = node->nodePointToWorldSpace(sg::Vec2(size.width, size.height));
        const int x = std::max(0, int(std::min(low.x, high.x))), y = std::max(0, int(std::min(low.y, high.y)));
        const int w = std::min(64 - x, std::max(1, int(std::abs(high.x - low.x)))), h = std::min(64 - y, std::max(1, int(std::abs(high.y - low.y))));
        drawFrame(scene);
        const std::vector<uint8_t> shown = context().readPixels(x, y, w, h);
        node->setVisible(false);
        drawFrame(scene);
        const std::vector<uint8_t> hidden = context().readPixels(x, y, w, h);
        node->setVisible(true);
        return shown != hidden;
    }

    RecordedClock clock;
    std::shared_ptr<ArenaHudVC> hud;
};

TEST_F(ArenaHudScreenTest, TheViewLoadsOnceWithTheStripParkedAndEightCellsEdgeToEdge)
{
    startBattle();
    View* strip = hud->queueSlider();
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(strip->getOpacity(), 0);
    EXPECT_EQ(strip->getPositionRef().y, hud->queueSliderPosition().y + strip->getContentSize().height)
        << "parked one own height above";
    EXPECT_FALSE(hud->displayTextLabel()->isVisible());
    EXPECT_FALSE(hud->blocksTouches());

    auto* cells = child<View>(strip, "cells");
    const float width = cells->getContentSize().width;
    const float cellWidth = cell(0)->getContentSize().width;
    ASSERT_GT(cellWidth, 0.0f);
    const float gap = (width - 8.0f * cellWidth) / 7.0f;
    for (size_t i = 0; i < ArenaHudVC::kTurnCells; ++i) {
        EXPECT_FALSE(cell(i)->isVisible()) << i;
        EXPECT_EQ(cell(i)->getParentNode(), cells);
        EXPECT_NEAR(cell(i)->getPositionRef().x, cellWidth / 2.0f + float(i) * (cellWidth + gap), 0.5f) << i;
    }
    EXPECT_NEAR(cell(7)->getPositionRef().x + cellWidth / 2.0f, width, 1e-3f) << "the last cell meets the edge";
    for (const char* caret : {"caret_up", "caret_dn"}) {
        auto* node = child<AugmentedNode>(cells, caret)->asNode();
        EXPECT_EQ(node->getPositionRef().x, cell(0)->getPositionRef().x) << caret;
        EXPECT_TRUE(node->isVisible()) << caret;
    }
    ASSERT_NE(hud->hintModal(), nullptr);
    EXPECT_EQ(hud->hintModal()->getView()->getParentNode(), hud->getView());
    EXPECT_EQ(hud->hintModal()->getView()->getLocalOrder(), 2147483646);
    // The runner's speed and auto-play are shown at once.
    EXPECT_EQ(speedText(), "1x");
    EXPECT_TRUE(shows(hud->autoToggle(), "autoplay_off"));
    EXPECT_FALSE(shows(hud->autoToggle(), "autoplay_on"));

    // A second JsonsReady loads nothing again.
    centre().post(Event::JsonsReady{});
    EXPECT_EQ(hud->queueSlider(), strip);
    EXPECT_EQ(hud->turnSlots().size(), ArenaHudVC::kTurnCells);
}

TEST_F(ArenaHudScreenTest, TogglesSteerTheRunnersSpeedAndAutoPlay)
{
    startBattle();
    tap(hud->speedToggle());
    EXPECT_EQ(runner().playbackSpeed(), 200);
    EXPECT_EQ(speedText(), "2x");

    // Pause and play again: back to Fast, nothing kept.
    tap(hud->pauseToggle());
    EXPECT_EQ(runner().playbackSpeed(), 0);
    EXPECT_TRUE(clock.paused);
    EXPECT_EQ(speedText(), "Paused");
    EXPECT_TRUE(shows(hud->pauseToggle(), "play"));
    EXPECT_FALSE(shows(hud->pauseToggle(), "pause"));
    EXPECT_FALSE(hud->speedToggle()->isEnabled());
    EXPECT_FALSE(hud->autoToggle()->isEnabled());
    tap(hud->pauseToggle());
    EXPECT_EQ(runner().playbackSpeed(), 200);
    EXPECT_FALSE(clock.paused);
    EXPECT_FALSE(hud->previousSpeed().has_value());
    EXPECT_EQ(speedText(), "2x");
    EXPECT_TRUE(hud->speedToggle()->isEnabled());
    EXPECT_FALSE(shows(hud->pauseToggle(), "play"));

    // Fast, Bonkers, Normal.
    tap(hud->speedToggle());
    EXPECT_EQ(runner().playbackSpeed(), 400);
    EXPECT_EQ(speedText(), "4x");
    tap(hud->speedToggle());
    EXPECT_EQ(runner().playbackSpeed(), 100);
    EXPECT_EQ(speedText(), "1x");

    tap(hud->autoToggle());
    EXPECT_TRUE(runner().autoUltimates());
    EXPECT_TRUE(shows(hud->autoToggle(), "autoplay_on"));
    EXPECT_FALSE(shows(hud->autoToggle(), "autoplay_off"));
    tap(hud->autoToggle());
    EXPECT_FALSE(runner().autoUltimates());
}

TEST_F(ArenaHudScreenTest, ABattleThatBeganPausedPlaysAtNormalSpeedAndAnUnknownSpeedIsFatal)
{
    startBattle();
    runner().setPlaybackSpeed(0);
    hud->updateSpeedControls(PlaybackSpeed::Paused);
    tap(hud->pauseToggle());
    EXPECT_EQ(runner().playbackSpeed(), 100) << "nothing stored to go back to";
    EXPECT_EQ(speedText(), "1x");
    EXPECT_TRUE(hud->speedToggle()->isEnabled());

    runner().setPlaybackSpeed(150);
    EXPECT_NE(TestSupport::failure([&] { hud->cycleSpeed(); }).find("Unhandled speed (150)"), std::string::npos);
}

TEST_F(ArenaHudScreenTest, TheStripShowsTheQueueAndIsRefilledOnlyWhenTheOrderChanges)
{
    startBattle();
    runner().populateTurnOrder(true);
    std::vector<const Turn*> queued;
    for (const Runner::Round& round : runner().queuedRounds())
        for (const Turn& turn : round) queued.push_back(&turn);
    ASSERT_GE(queued.size(), ArenaHudVC::kTurnCells);
    centre().post(Event::TurnOrderUpdated{});
    for (size_t i = 0; i < ArenaHudVC::kTurnCells; ++i) {
        EXPECT_TRUE(cell(i)->isVisible()) << i;
        EXPECT_EQ(hud->turnSlots()[i].turnId(), queued[i]->uid) << i;
        EXPECT_EQ(cell(i)->getAugmentedName(), queued[i]->combatant->getId()) << i;
        EXPECT_EQ(child<AugmentedNode>(cell(i), "bg")->asNode()->getColor(),
                  i == 0 ? sg::Color3B(0, 255, 0) : sg::Color3B(255, 255, 255))
            << i;
    }
    const sg::Vec2 home = hud->turnSlots()[0].homePosition();
    play(0.2f);
    EXPECT_EQ(cell(0)->getPositionRef().y, home.y - 2.0f) << "the active cell sits 2 points lower";

    // The same order again touches nothing: the first cell is not put back to start again.
    centre().post(Event::TurnOrderUpdated{});
    EXPECT_EQ(cell(0)->countRunningActions(), 0);
    EXPECT_EQ(cell(0)->getPositionRef().y, home.y - 2.0f);

    // A queued ultimate heads the strip with its pulse; the goon's turns leave it.
    centre().post(Event::PlayerIntro{});
    runner().removeTurnsOf(combatant("goon").getUid());
    runner().activateUltimate(combatant("hero"));
    EXPECT_EQ(cell(0)->getAugmentedName(), "ultimate_hero");
    EXPECT_EQ(flights(), 1) << "the ultimate flies from the portrait into its cell";
    centre().post(UI::UltimateActivated{12345});
    EXPECT_EQ(flights(), 1) << "an unknown combatant flies nothing";
    play(0.5f);
    EXPECT_EQ(flights(), 0);
    sg::Node* pulse = child<AugmentedNode>(cell(0), "bg_ult")->asNode();
    EXPECT_TRUE(pulse->isVisible());
    ASSERT_NE(pulse->findActionWithTag(ArenaHudVC::kUltimatePulseTag), nullptr);
    for (size_t i = 1; i < ArenaHudVC::kTurnCells; ++i) EXPECT_EQ(cell(i)->getAugmentedName(), "hero") << i;
    EXPECT_FALSE(child<AugmentedNode>(cell(1), "bg_ult")->asNode()->isVisible());

    // A new queue behind the same ultimate refills the first cell: one pulse, never two.
    runner().populateTurnOrder(true);
    centre().post(Event::TurnOrderUpdated{});
    EXPECT_EQ(cell(0)->getAugmentedName(), "ultimate_hero");
    int pulses = 0;
    for (int i = 0; i < 3 && pulse->findActionWithTag(ArenaHudVC::kUltimatePulseTag); ++i) {
        pulse->stopActionWithTag(ArenaHudVC::kUltimatePulseTag);
        ++pulses;
    }
    EXPECT_EQ(pulses, 1);
}

TEST_F(ArenaHudScreenTest, AnUltimateBehindTheActiveCellRisesFromOneCellBelow)
{
    startBattle();
    centre().post(Event::PlayerIntro{});
    runner().populateTurnOrder(true);
    runner().activateUltimate(combatant("hero"));
    runner().activateUltimate(combatant("goon"));
    View* rising = cell(1);
    ASSERT_EQ(rising->getAugmentedName(), "ultimate_goon");
    EXPECT_EQ(flights(), 1) << "the hero's alone: the goon has no portrait";
    const sg::Vec2 home = hud->turnSlots()[1].homePosition();
    EXPECT_EQ(rising->getOpacity(), 0);
    EXPECT_EQ(rising->getPositionRef().y, home.y - rising->getContentSize().height);
    play(0.1f);
    EXPECT_GT(rising->getOpacity(), 0);
    play(0.15f);
    EXPECT_EQ(rising->getOpacity(), 255);
    EXPECT_EQ(rising->getPositionRef().y, home.y);
}

TEST_F(ArenaHudScreenTest, TheStripShowsAndHidesWithoutDoubling)
{
    startBattle();
    View* strip = hud->queueSlider();
    const sg::Vec2 parked = strip->getPositionRef();
    centre().post(Event::HideTurnOrder{});
    EXPECT_EQ(strip->findActionWithTag(ArenaHudVC::kHideStripTag), nullptr) << "already parked";

    centre().post(Event::ShowTurnOrder{});
    centre().post(Event::ShowTurnOrder{});
    EXPECT_EQ(strip->countRunningActions(), 1);
    play(0.05f);
    centre().post(Event::HideTurnOrder{});
    EXPECT_EQ(strip->findActionWithTag(ArenaHudVC::kShowStripTag), nullptr);
    ASSERT_NE(strip->findActionWithTag(ArenaHudVC::kHideStripTag), nullptr);
    play(0.03f);
    // Shown again from where the hide left it.
    centre().post(Event::ShowTurnOrder{});
    EXPECT_EQ(strip->findActionWithTag(ArenaHudVC::kHideStripTag), nullptr);
    play(0.2f);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->getOpacity(), 255);
    EXPECT_EQ(strip->getPositionRef().y, hud->queueSliderPosition().y);

    centre().post(Event::HideTurnOrder{});
    play(0.2f);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(strip->getPositionRef().y, parked.y);
}

TEST_F(ArenaHudScreenTest, TurnsLeftWarningsBlinksAndTheCentreText)
{
    startBattle();
    Label* turns = hud->remainingTurnsLabel();
    EXPECT_FALSE(turns->isVisible());
    for (int64_t left : {3, 0}) {
        centre().post(UI::SyncTurns{left});
        EXPECT_TRUE(turns->isVisible());
        EXPECT_EQ(turns->getText(), std::to_string(left) + " turns left");
    }
    centre().post(UI::TurnWarning{});
    play(0.05f);
    EXPECT_EQ(turns->getTextColor().r, 255);
    EXPECT_LT(turns->getTextColor().g, 200) << "turning red";
    play(0.15f);
    EXPECT_EQ(turns->getTextColor(), sg::Color3B(255, 255, 255));

    // A hidden first cell does not blink; a shown one does.
    centre().post(UI::FlashActive{0.5f, 10});
    EXPECT_EQ(cell(0)->countRunningActions(), 0);
    runner().populateTurnOrder(true);
    centre().post(Event::TurnOrderUpdated{});
    play(0.2f);
    centre().post(UI::FlashActive{0.5f, 10});
    EXPECT_EQ(cell(0)->countRunningActions(), 1);
    play(0.6f);
    EXPECT_TRUE(cell(0)->isVisible()) << "a blink ends shown";

    Label* centreText = hud->displayTextLabel();
    centre().post(UI::DisplayText{"Fight!", 2.0f});
    EXPECT_TRUE(centreText->isVisible());
    EXPECT_EQ(centreText->getText(), "Fight!");
    EXPECT_EQ(centreText->getOpacity(), 0);
    play(0.4f);
    EXPECT_EQ(centreText->getOpacity(), 255);
    EXPECT_NEAR(centreText->getHorizontalScale(), 1.1f, 1e-3f);
    play(1.5f);
    EXPECT_NEAR(centreText->getHorizontalScale(), 1.2f, 1e-3f);
    EXPECT_TRUE(centreText->isVisible());
    play(0.2f);
    EXPECT_FALSE(centreText->isVisible()) << "hidden after 1.05 of its duration";
}

TEST_F(ArenaHudScreenTest, PortraitsOfThePlayersTeamMarksAndDefeats)
{
    startBattle();
    Ant& hero = combatant("hero");
    Ant& goon = combatant("goon");
    centre().post(Event::PlayerIntro{});
    ASSERT_EQ(hud->mappedPortraits().size(), 1u);
    UI::ArenaHudPortrait* portrait = hud->mappedPortraits().at(hero.getUid()).get();
    ASSERT_NE(portrait, nullptr);
    auto* container = child<View>(hud->getView(), "health_containers");
    EXPECT_EQ(portrait->getParentNode(), container);
    EXPECT_EQ(portrait->getAugmentedName(), "hero");
    EXPECT_EQ(portrait->getPositionRef().x, container->getContentSize().width / 2.0f) << "one hero: the centre";
    EXPECT_NEAR(portrait->getPositionRef().y, container->getContentSize().height / 2.0f, 0.5f);
    EXPECT_EQ(hud->portraitFor(goon), nullptr);
    EXPECT_NE(TestSupport::failure([&] { centre().post(Event::PlayerIntro{}); }).find("Portraits are already mapped."),
              std::string::npos);

    const Turn heroTurn(1, &hero), goonTurn(2, &goon);
    centre().post(UI::ActiveAttackerChanged{&heroTurn, nullptr});
    EXPECT_EQ(hud->activePortrait(), portrait);
    centre().post(UI::ActiveAttackerChanged{&goonTurn, nullptr});
    EXPECT_EQ(hud->activePortrait(), nullptr) << "nothing marked on an enemy's turn";

    // A defeat dims the hero's portrait only; the goon has none.
    centre().post(CombatAnimation::CombatantsDefeatedEnded{{&goon, &hero}});
    play(0.2f);
    EXPECT_EQ(portrait->getOpacity(), 63);
}

TEST_F(ArenaHudScreenTest, StatusTextsFloatOneAfterAnotherInTheirColours)
{
    startBattle();
    Ant& hero = combatant("hero");
    // The floating texts' face, mapped as the shipped font map maps it.
    ConfigurationSet::getInstance().setSection(
        "FontMap", JsonArray(R"([{"preferred": "GothamNarrow-UltraItalic", "local:preferred": "FONT_FACE_DEFAULT"}])").node());
    FontRegistry::loadFontMap();
    StatusEffectInfo stun;
    stun.m_id = "stun";
    centre().post(UI::StatusEffectChanged{&hero, &stun, 42, true});
    centre().post(UI::StatusEffectChanged{&hero, &stun, 42, false});
    UI::StatusEffectTicked tick3;
    tick3.combatant = &hero;
    tick3.effect = &stun;
    tick3.effectUid = 42;
    tick3.remainingBefore = 3;
    tick3.remainingAfter = 2;
    centre().post(tick3);
    const std::vector<Label*> texts = floatingTexts();
    ASSERT_EQ(texts.size(), 3u);
    const std::string who = "[id='hero',uid=" + std::to_string(hero.getUid()) + "]";
    EXPECT_EQ(texts[0]->getText(), "{" + who + ",[effect='stun',uid=42],state=added}");
    EXPECT_EQ(texts[0]->getFontColor(), sg::Color3B(255, 0, 0));
    EXPECT_EQ(texts[1]->getFontColor(), sg::Color3B(0, 0, 0));
    EXPECT_EQ(texts[2]->getText(), "{" + who + ",effect='stun',uid=42,remaining=3..2}");
    EXPECT_EQ(texts[2]->getFontColor(), sg::Color3B(255, 0, 255));
    for (Label* text : texts) EXPECT_FALSE(text->isVisible());

    // Each appears 0.1 s after the one before and all are gone after their rise.
    play(0.05f);
    EXPECT_TRUE(texts[0]->isVisible());
    EXPECT_FALSE(texts[1]->isVisible());
    play(0.1f);
    EXPECT_TRUE(texts[1]->isVisible());
    EXPECT_FALSE(texts[2]->isVisible());
    play(0.1f);
    EXPECT_TRUE(texts[2]->isVisible());
    play(1.2f);
    EXPECT_TRUE(floatingTexts().empty());
}

TEST_F(ArenaHudScreenTest, TheBattlesHudIsDrawnAndItsTogglesAnswerTapsOnTheScreen)
{
    startBattle();
    centre().post(Event::PlayerIntro{});
    centre().post(Event::ShowTurnOrder{});
    centre().post(Event::TurnOrderUpdated{});
    centre().post(UI::SyncTurns{12});
    play(0.3f);

    // Portraits, the turn strip and the turns left are on the screen read back.
    UI::ArenaHudPortrait* portrait = hud->mappedPortraits().begin()->second.get();
    EXPECT_TRUE(waitFor([&] { return drawn(portrait); })) << "the hero's portrait";
    EXPECT_TRUE(waitFor([&] { return drawn(cell(0)); })) << "the first turn cell";
    EXPECT_TRUE(drawn(cell(7))) << "the last turn cell";
    EXPECT_TRUE(waitFor([&] { return drawn(hud->remainingTurnsLabel()); })) << "the turns left";
    EXPECT_EQ(hud->remainingTurnsLabel()->getText(), "12 turns left");

    // Taps through the GL view's touch table.
    viewtest::TestView touchView(64.0f, 64.0f);
    touchView.setDesignResolution(64.0f, 64.0f, sg::ResolutionFit::Contain);
    const auto tapOn = [&](Button* button) {
        combathudtest::touchAt(touchView, *button,
                               sg::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    };
    tapOn(hud->speedToggle());
    EXPECT_EQ(runner().playbackSpeed(), 200);
    tapOn(hud->pauseToggle());
    EXPECT_EQ(runner().playbackSpeed(), 0);
    EXPECT_TRUE(clock.paused);
    tapOn(hud->autoToggle());
    EXPECT_FALSE(runner().autoUltimates()) << "disabled while paused";
    tapOn(hud->pauseToggle());
    EXPECT_EQ(runner().playbackSpeed(), 200) << "resumed at the speed it had";
    EXPECT_FALSE(clock.paused);
    tapOn(hud->autoToggle());
    EXPECT_TRUE(runner().autoUltimates());
    tapOn(hud->autoToggle());
    EXPECT_FALSE(runner().autoUltimates());
}

}  // namespace
