// The combat UI helpers: class colours, life-bar colours, proportional fades and status icons.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "2d/ActionAppearance.h"
#include "CombatHudStage.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatUIUtils.h"
#include "support/ConfigSections.h"
#include "support/LogCapture.h"
#include "PlayAreaGame.h"
#include "Price.h"
#include "ZOPlayer.h"
#include "common/Hooks.h"
#include "core/FileCacheManager.h"
#include "model/Wallet.h"
#include "model/WalletPrice.h"
#include "support/LocalTexts.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/ViewController.h"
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
        return drawnColour(panel.get(), *slot, sg::Vec2(slot->getContentSize().width / 2, slot->getContentSize().height / 2));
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

namespace {

using namespace Vrn::Combat;

// Requirement rows of a price against the local player's wallet.
class RequirementRowsTest : public screentest::ScreenStage {
protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}});
        player = std::make_shared<Vrn::ZOPlayer>();
        Vrn::Player::setCurrentPlayer(player);
        player->getWallet().earn(Vrn::WalletPrice("regular", 50));
        player->getWallet().earn(Vrn::WalletPrice("premium", 2));
        // The ratio text; layouts still come from the file cache.
        texts = std::make_unique<Vrn::TestSupport::LocalTexts>(R"({"GAME_RATIO": {"en_US": "%1%/%2%"}})");
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            return Vrn::FileCacheManager::getInstance().readFile(out, name);
        };
        writeLayout("tvk2p0_hero_management_slider_power_up_cell.json",
                    combathudtest::shippedLayout("tvk2p0_hero_management_slider_power_up_cell.json"));
        writeLayout("panel.json", R"({"view": {"width": 64, "height": 64, "children": [
            {"class": "view", "name": "requirement_0", "width": 64, "height": 20},
            {"class": "view", "name": "requirement_1", "width": 64, "height": 20},
            {"class": "view", "name": "requirement_2", "width": 64, "height": 20}]}})");
        screen = std::make_shared<Vrn::ViewController>();
        screen->loadView("panel.json");
        panel = screen->getView();
        panel->setVisible(false);
    }
    void TearDown() override
    {
        texts.reset();
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        screen.reset();
        ScreenStage::TearDown();
    }
    Vrn::View* row(int i) const { return Vrn::AugmentedNode::getChild<Vrn::View>(panel, "requirement_" + std::to_string(i)); }
    static bool shown(Vrn::View* row, const char* child) { return Vrn::AugmentedNode::getChild<sg::Node>(row, child)->isVisible(); }
    static std::string text(Vrn::View* row, const char* child)
    {
        return Vrn::AugmentedNode::getChild<Vrn::Label>(row, child)->getText();
    }

    screenstest::PlayAreaGame game;
    std::shared_ptr<Vrn::ZOPlayer> player;
    std::unique_ptr<Vrn::TestSupport::LocalTexts> texts;
    std::shared_ptr<Vrn::ViewController> screen;
    Vrn::View* panel = nullptr;
};

TEST_F(RequirementRowsTest, OwningExactlyTheAmountCompletesARowAndSpareRowsEmpty)
{
    Vrn::Price price;
    price.getWalletPrice().setAmount("premium", 5);
    price.getWalletPrice().setAmount("regular", 50);
    row(2)->setVisible(false);
    UIUtils::setupRequirements(*panel, 3, price, *screen, *panel);
    EXPECT_TRUE(panel->isVisible());

    // Items by amount, largest first: 50 regular (owned exactly), then 5 premium (2 owned).
    EXPECT_TRUE(shown(row(0), "complete"));
    EXPECT_TRUE(shown(row(0), "amount_label_1"));
    EXPECT_FALSE(shown(row(0), "amount_label_2"));
    EXPECT_FALSE(shown(row(0), "go_btn"));
    EXPECT_EQ(text(row(0), "amount_label_1"), "50/50");
    EXPECT_FALSE(shown(row(1), "complete"));
    EXPECT_FALSE(shown(row(1), "amount_label_1"));
    EXPECT_TRUE(shown(row(1), "amount_label_2"));
    EXPECT_TRUE(shown(row(1), "go_btn"));
    EXPECT_EQ(text(row(1), "amount_label_2"), "2/5");
    EXPECT_TRUE(row(2)->getChildNodesConst().empty());
    EXPECT_FALSE(row(2)->isVisible()) << "a spare row keeps its visibility";

    // Fewer rows than items: the first item only; a second fill replaces the first.
    UIUtils::setupRequirements(*panel, 1, price, *screen, *panel);
    EXPECT_EQ(row(0)->getChildNodesConst().size(), 1u);
    EXPECT_EQ(text(row(0), "amount_label_1"), "50/50");

    // An empty price empties every row without touching its visibility.
    UIUtils::setupRequirements(*panel, 3, Vrn::Price(), *screen, *panel);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(row(i)->getChildNodesConst().empty()) << i;
    EXPECT_TRUE(row(0)->isVisible());
    EXPECT_FALSE(row(2)->isVisible());

    // A row the panel lacks is fatal.
    try {
        UIUtils::setupRequirements(*panel, 4, price, *screen, *panel);
        ADD_FAILURE() << "filled a fourth row";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Child 'requirement_3' not found"), std::string::npos) << error.what();
    }
}

}  // namespace
