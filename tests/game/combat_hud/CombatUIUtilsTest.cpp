// The combat UI helpers: class colours, life-bar colours, proportional fades and status icons.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "2d/ActionAppearance.h"
#include "CombatHudStage.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatUIUtils.h"
#include "support/ConfigSections.h"
#include "support/LogCapture.h"
#include "view/ProgressLinear.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace {

using namespace Vrn::Combat;

TEST(CombatUIUtilsTest, ClassColoursMatchWholeNamesOnly)
{
    struct Case {
        const char* name;
        sg::Color3B colour;
    };
    const Case cases[] = {{"physical", {255, 0, 0}},     {"tech", {15, 40, 255}},    {"mystic", {148, 0, 211}},
                          {"cosmic", {255, 127, 0}},     {"science", {60, 100, 30}}, {"Physical", {166, 166, 166}},
                          {"physical ", {166, 166, 166}}, {"", {166, 166, 166}}};
    for (const Case& c : cases) {
        const sg::Color3B got = UIUtils::colorForCombatClass(c.name);
        EXPECT_TRUE(got.r == c.colour.r && got.g == c.colour.g && got.b == c.colour.b) << "'" << c.name << "'";
    }
}

TEST(CombatUIUtilsTest, FadesLastTheShareStillToGoAndANaNRatioLastsNothing)
{
    const int before = Vrn::TestSupport::contentErrors("Invalid ratio from maxRange=%d. Falling back to 0 instead.");
    struct Case {
        int current, target;
        unsigned int range;
        float seconds;
    };
    const Case cases[] = {{255, 255, 255, 0.0f}, {0, 255, 255, 0.4f}, {255, 0, 255, 0.4f}, {51, 0, 255, 0.08f},
                          {7, 7, 0, 0.0f}};
    for (const Case& c : cases) {
        sg::FadeTo* fade = UIUtils::createProportionalFade(c.current, c.target, c.range, 0.4f);
        ASSERT_NE(fade, nullptr);
        EXPECT_NEAR(fade->getDuration(), c.seconds, 1e-5f) << c.current << " -> " << c.target << " of " << c.range;
    }
    EXPECT_EQ(Vrn::TestSupport::contentErrors("Invalid ratio from maxRange=%d. Falling back to 0 instead."),
              before + 1);
}

class CombatUIUtilsStageTest : public screentest::ScreenStage {
protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        ants.SetUp();
        viewtest::writePng("combat_bar_fill.png", 8, 4, 255, 255, 255);
    }
    void TearDown() override
    {
        ants.TearDown();
        ScreenStage::TearDown();
    }
    combathudtest::Ants ants;
};

TEST_F(CombatUIUtilsStageTest, LifeBarIsRedBelowThirtyPercent)
{
    auto bar = Vrn::ProgressLinear::create("combat_bar_fill.png");
    for (auto [percent, red] : {std::pair{30.0f, true}, {29.9f, true}, {31.0f, false}, {100.0f, false}, {0.0f, true}}) {
        bar->setTargetPercent(percent);
        UIUtils::updateLifeBarColor(bar.get());
        const sg::Color3B colour = bar->getColor();
        EXPECT_EQ(colour.r, red ? 255 : 0) << percent;
        EXPECT_EQ(colour.g, red ? 0 : 255) << percent;
    }
    UIUtils::updateLifeBarColor(nullptr);
}

TEST_F(CombatUIUtilsStageTest, StatusIconsShowEachVisibleIdOnceOldestFirstWhileSlotsLast)
{
    Vrn::TestSupport::setSection("CombatStatusEffect", R"({
        "burn": {"id": "burn", "type": "dot", "icon": "icon_burn.png"},
        "rage": {"id": "rage", "type": "modAttack", "icon": "icon_rage.png"},
        "tough": {"id": "tough", "type": "modHealth", "icon": "icon_tough.png"},
        "veil": {"id": "veil", "type": "modHealth", "icon": "icon_veil.png", "hidden": true}})");
    StatusEffectInfoFactory::instance().reload();
    viewtest::writePng("icon_rage.png", 4, 4, 250, 0, 0);
    viewtest::writePng("icon_burn.png", 4, 4, 0, 250, 0);
    viewtest::writePng("icon_tough.png", 4, 4, 0, 0, 250);
    viewtest::writePng("icon_veil.png", 4, 4, 250, 250, 250);
    writeLayout("icons.json", R"({"view": {"width": 64, "height": 16, "children": [
        {"class": "view", "name": "status_icons", "width": 64, "height": 16, "children": [
          {"class": "image", "name": "status_1_loader", "image": "invisible.png", "width": 8, "height": 8},
          {"class": "image", "name": "status_2_loader", "image": "invisible.png", "position-x": 10, "width": 8, "height": 8}]}]}})");
    Vrn::scene_ptr<Vrn::View> panel(Vrn::View::create());
    panel->loadJsonFile("icons.json", nullptr, {});
    auto* first = Vrn::AugmentedNode::getChild<Vrn::Sprite>(panel.get(), "status_1_loader");
    auto* second = Vrn::AugmentedNode::getChild<Vrn::Sprite>(panel.get(), "status_2_loader");

    // Rage applied first (twice), then a hidden veil, then burn and tough: rage and burn fill the
    // two slots and tough finds none.
    Ant ant = ants.ant(ants.plain());
    ant.addStatusEffect(ants.effect("rage", 1.5f, 2, 3));
    ant.addStatusEffect(ants.effect("veil", 1.1f, 2, 4));
    ant.addStatusEffect(ants.effect("rage", 1.2f, 2, 5));
    ant.addStatusEffect(ants.effect("burn", 1.0f, 2, 6));
    ant.addStatusEffect(ants.effect("tough", 1.1f, 2, 8));
    UIUtils::updateStatusEffects(*panel, ant);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    auto colourOf = [&](Vrn::Sprite* slot) {
        drawFrame(panel.get());
        const sg::Vec2 at = slot->nodePointToWorldSpace(sg::Vec2(slot->getContentSize().width / 2, slot->getContentSize().height / 2));
        const std::vector<uint8_t> rgba = pixel(int(at.x), int(at.y));
        return std::vector<int>{rgba[0], rgba[1], rgba[2]};
    };
    EXPECT_TRUE(waitFor([&] { return colourOf(first) == std::vector<int>{250, 0, 0}; }));
    EXPECT_TRUE(waitFor([&] { return colourOf(second) == std::vector<int>{0, 250, 0}; }));

    // Without effects every slot hides.
    Ant bare = ants.ant(ants.plain());
    UIUtils::updateStatusEffects(*panel, bare);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(second->isVisible());

    // A node without "status_icons" is fatal.
    Vrn::scene_ptr<Vrn::View> empty(Vrn::View::create());
    EXPECT_THROW(UIUtils::updateStatusEffects(*empty, ant), std::runtime_error);
}

}  // namespace
