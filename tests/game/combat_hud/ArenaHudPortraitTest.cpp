// The arena HUD's hero portrait: its ultimate through charging, ready, tapped and spent, the
// energy bar of a combatant without energy, the health bar's tint, misses and defeat.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CombatHudStage.h"
#include "combat/CombatArenaHudPortrait.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatEvents.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatTypes.h"
#include "core/FileCacheManager.h"
#include "support/LocalTexts.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/ViewController.h"

namespace {

using namespace Vrn::Combat;
using Vrn::AugmentedNode;
using Portrait = Vrn::Combat::UI::ArenaHudPortrait;

Vrn::Notif::NC<Vrn::Notif::Generic>& centre() { return Vrn::Notif::NC<Vrn::Notif::Generic>::instance(); }

class ArenaHudPortraitTest : public screentest::ScreenStage {
protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        scene->onEnterScene();
        ants.SetUp();
        combathudtest::installCombatLayouts();
        centre().subscribe<CombatUI::UltimateActivated>(Vrn::LifetimeCallback<void(const CombatUI::UltimateActivated&)>(
            [](ArenaHudPortraitTest& self, const CombatUI::UltimateActivated& note) { self.asked.push_back(note.uid); },
            *this));
    }
    void TearDown() override
    {
        held.clear();
        ants.TearDown();
        scene->onExitScene();
        ScreenStage::TearDown();
    }

    // A combatant with the ultimate "u1" (or none), its energy maximum and the energy it holds.
    Ant& combatant(bool ultimate, int64_t maxEnergy, int64_t energy)
    {
        auto list = ultimate ? ants.abilities({{AbilityType::Action, "a1"}, {AbilityType::Ultimate, "u1"}}) : ants.plain();
        Ant& made = *held.emplace_back(std::make_unique<Ant>(ants.ant(list, {}, 100, maxEnergy)));
        made.gainEnergy(energy);
        return made;
    }
    static bool shown(Portrait& portrait, const char* child)
    {
        return AugmentedNode::getChild<sg::Node>(&portrait, child)->isVisible();
    }
    static bool ready(Portrait& portrait) { return portrait.ultimateButton()->isEnabled() && shown(portrait, "label_super"); }
    // The colour drawn near the start of the node (a bar's filled end), half way up.
    std::vector<int> colourAt(sg::Node& root, sg::Node& node)
    {
        const sg::Size size = node.getContentSize();
        return drawnColour(&root, node, sg::Vec2(size.width * 0.05f + 1.0f, size.height / 2));
    }

    combathudtest::Ants ants;
    std::vector<std::unique_ptr<Ant>> held;
    std::vector<int64_t> asked;
};

TEST_F(ArenaHudPortraitTest, ReadyUltimateIsTappedThroughTheTouchTableUntilTheRunnerSpendsIt)
{
    Ant& hero = combatant(true, 10, 4);
    Vrn::scene_ptr<Portrait> portrait = Portrait::create(hero, true);
    ASSERT_TRUE(portrait);
    EXPECT_FALSE(ready(*portrait));
    EXPECT_FLOAT_EQ(portrait->energyBar()->getPercentage(), 40.0f);

    // The HUD's screen holds the portrait; taps come through the GL view's touch table.
    auto screen = std::make_shared<Vrn::ViewController>();
    writeLayout("hud_screen.json", R"({"view": {"width": 64, "height": 64, "children": []}})");
    screen->loadView("hud_screen.json");
    portrait->setScaleXY(0.5f, 0.5f);
    screen->getView()->attachChild(portrait.get());
    manager().pushViewController(screen, false);
    viewtest::TestView touchView(64.0f, 64.0f);
    touchView.setDesignResolution(64.0f, 64.0f, sg::ResolutionFit::Contain);
    Vrn::Button& button = *portrait->ultimateButton();
    const sg::Vec2 middle(button.getContentSize().width / 2, button.getContentSize().height / 2);

    combathudtest::touchAt(touchView, button, middle);
    EXPECT_TRUE(asked.empty()) << "a charging button does nothing";

    hero.gainEnergy(6);
    portrait->updateMeter(MeterChangeType::Energy, 4, 10, 10);
    EXPECT_TRUE(ready(*portrait));
    EXPECT_FLOAT_EQ(portrait->energyBar()->getPercentage(), 100.0f);
    combathudtest::touchAt(touchView, button, middle);
    combathudtest::touchAt(touchView, button, middle);
    EXPECT_EQ(asked, (std::vector<int64_t>{hero.getUid(), hero.getUid()}));

    // Another combatant's ultimate changes nothing; this one's is spent.
    centre().post(UI::UltimateActivated{hero.getUid() + 1});
    EXPECT_TRUE(portrait->ultimateButton()->isEnabled());
    centre().post(UI::UltimateActivated{hero.getUid()});
    EXPECT_FALSE(portrait->ultimateButton()->isEnabled());
    combathudtest::touchAt(touchView, button, middle);
    EXPECT_EQ(asked.size(), 2u);
    manager().popViewController();
}

TEST_F(ArenaHudPortraitTest, FullAtStartIsReadyAndEqualEnergyChangesAreIgnored)
{
    Ant& hero = combatant(true, 10, 10);
    Vrn::scene_ptr<Portrait> portrait = Portrait::create(hero, true);
    EXPECT_TRUE(ready(*portrait));
    centre().post(UI::UltimateActivated{hero.getUid()});
    ASSERT_FALSE(portrait->ultimateButton()->isEnabled());
    portrait->updateMeter(MeterChangeType::Energy, 10, 10, 10);
    EXPECT_FALSE(portrait->ultimateButton()->isEnabled()) << "no change, no new Ready";
    portrait->updateMeter(MeterChangeType::Energy, 10, 3, 10);
    EXPECT_FALSE(shown(*portrait, "label_super"));
    EXPECT_FLOAT_EQ(portrait->energyBar()->getPercentage(), 30.0f);
}

TEST_F(ArenaHudPortraitTest, WithoutMaximumEnergyTheBarStaysEmptyAndNeverReady)
{
    Ant& hero = combatant(true, 0, 0);
    ASSERT_EQ(hero.getMaxEnergy(), 0);
    Vrn::scene_ptr<Portrait> portrait = Portrait::create(hero, true);
    ASSERT_TRUE(portrait);
    for (auto [from, to] : {std::pair<int64_t, int64_t>{0, 0}, {3, 0}}) {
        portrait->updateMeter(MeterChangeType::Energy, from, to, 0);
        EXPECT_EQ(portrait->energyBar()->getPercentage(), 0.0f);
        EXPECT_FALSE(ready(*portrait));
    }
}

TEST_F(ArenaHudPortraitTest, WithoutAnUltimateOrWithUltimatesOffTheEnergyPartStaysIdle)
{
    struct Case {
        bool hasUltimate, enabled;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        Ant& hero = combatant(c.hasUltimate, 10, 10);
        Vrn::scene_ptr<Portrait> portrait = Portrait::create(hero, c.enabled);
        ASSERT_TRUE(portrait);
        portrait->updateMeter(MeterChangeType::Energy, 2, 10, 10);
        EXPECT_FALSE(portrait->energyBar()->isVisible()) << c.hasUltimate << c.enabled;
        EXPECT_TRUE(shown(*portrait, "bg_single"));
        EXPECT_FALSE(shown(*portrait, "bg_double"));
        EXPECT_EQ(shown(*portrait, "ult_frame"), c.enabled);
        EXPECT_FALSE(portrait->ultimateButton()->isEnabled());
        EXPECT_FALSE(shown(*portrait, "label_super"));
    }
}

TEST_F(ArenaHudPortraitTest, HealthTintFollowsTheValueShownWhenTheAnimationStarts)
{
    Ant& hero = combatant(true, 10, 0);
    Vrn::scene_ptr<Portrait> portrait = Portrait::create(hero, true);
    portrait->setScaleXY(0.5f, 0.5f);
    scene->attachChild(portrait.get());
    Vrn::ProgressLinear& bar = *portrait->healthBar();
    const std::vector<int> green{0, 255, 0}, red{255, 0, 0};
    EXPECT_EQ(colourAt(*scene, bar), green);

    // 100 -> 20 in one hit: still green (tinted from 100), the bar flashes, then shows 20.
    portrait->updateMeter(MeterChangeType::Damage, 100, 20, 100);
    EXPECT_EQ(bar.getColor().g, 255);
    auto* overlay = AugmentedNode::getChild<sg::Node>(portrait.get(), "hit_overlay");
    EXPECT_NE(overlay->findActionWithTag(101), nullptr);
    frames(1.2f);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_NEAR(bar.getPercentage(), 20.0f, 0.01f);
    EXPECT_EQ(colourAt(*scene, bar), green);

    // The next change starts from 20: red.
    portrait->updateMeter(MeterChangeType::Heal, 20, 25, 100);
    EXPECT_EQ(colourAt(*scene, bar), red);
    frames(0.6f);
    EXPECT_NEAR(bar.getPercentage(), 25.0f, 0.01f);
    portrait->detachFromParentWithCleanup(true);

    EXPECT_THROW(portrait->updateMeter(static_cast<MeterChangeType>(7), 1, 2, 3), std::runtime_error);
}

TEST_F(ArenaHudPortraitTest, MissRestartsAndDefeatDimsAndSwitchesTheUltimateOff)
{
    Ant& hero = combatant(true, 10, 10);
    Vrn::scene_ptr<Portrait> portrait = Portrait::create(hero, true);
    Vrn::TestSupport::LocalTexts texts(R"({"COMBAT_MISS": {"en_US": "Miss"}})");
    scene->attachChild(portrait.get());
    auto* miss = AugmentedNode::getChild<Vrn::Label>(portrait.get(), "label_crit");
    portrait->showMiss();
    frames(0.3f);
    EXPECT_GT(miss->getOpacity(), 200);
    portrait->showMiss();
    EXPECT_EQ(miss->getOpacity(), 0);
    EXPECT_EQ(miss->getText(), "Miss");
    frames(0.9f);
    EXPECT_FALSE(miss->isVisible());

    ASSERT_TRUE(portrait->ultimateButton()->isEnabled());
    portrait->showDefeated();
    frames(0.2f);
    EXPECT_EQ(portrait->getOpacity(), 63);
    EXPECT_FALSE(portrait->ultimateButton()->isEnabled());
    EXPECT_FALSE(shown(*portrait, "label_super"));
    portrait->detachFromParentWithCleanup(true);
}

TEST_F(ArenaHudPortraitTest, LayoutSizeAndRequiredChildren)
{
    const sg::Size size = Portrait::layoutSize();
    EXPECT_EQ(size.width, 96.0f);
    EXPECT_EQ(size.height, 64.0f);

    // Optional children may go; a required one may not.
    Ant& hero = combatant(true, 10, 0);
    std::string lean = combathudtest::shippedLayout("tvk2p0_combat_hud_portrait.json");
    for (const char* optional : {"\"portrait_loader\"", "\"bg_single\"", "\"ult_frame\"", "\"powers\""})
        lean.replace(lean.find(optional), std::string(optional).size(), "\"gone\"");
    writeLayout("tvk2p0_combat_hud_portrait.json", lean);
    Vrn::scene_ptr<Portrait> portrait = Portrait::create(hero, false);
    ASSERT_TRUE(portrait);
    portrait->setPortraitImage("hero.png");

    std::string broken = combathudtest::shippedLayout("tvk2p0_combat_hud_portrait.json");
    broken.replace(broken.find("\"selected\""), 10, "\"elsewhere\"");
    writeLayout("tvk2p0_combat_hud_portrait.json", broken);
    try {
        Portrait::create(hero, true);
        ADD_FAILURE() << "created without its frame";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Child 'selected' not found"), std::string::npos) << error.what();
    }

    Vrn::FileCacheManager::getInstance().removeFile("tvk2p0_combat_hud_portrait.json");
    Vrn::JsonCache::registry().clear();
    EXPECT_THROW(Portrait::layoutSize(), std::runtime_error);
}

}  // namespace
