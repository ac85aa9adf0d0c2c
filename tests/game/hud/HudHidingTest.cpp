// The HUD sliding out of the way and back: hide requests, show durations, modes, registered
// slide-outs and the idle tick.

#include <gtest/gtest.h>

#include <memory>

#include "CharacterActionVC.h"
#include "HudStage.h"
#include "core/AppConfig.h"

namespace hudtest {
namespace {

class HudHidingTest : public HudStage {
protected:
    void SetUp() override
    {
        HudStage::SetUp();
        makeHud();
    }
    void TearDown() override
    {
        Vrn::AppConfig::set(Vrn::JsonMap("{}"));
        HudStage::TearDown();
    }
    sg::Vec2 at(const char* name) const
    {
        auto* node = element<Vrn::AugmentedNode>(name);
        if (!node) ADD_FAILURE() << name << " missing";
        return node ? node->asNode()->getPositionRef() : sg::Vec2(-1e6f, -1e6f);
    }
    bool idleTickRunning() const { return hud->getView()->findActionWithTag(Vrn::HudController::kIdleTickTag); }
};

TEST_F(HudHidingTest, HideRequestsAreCountedAndTheShowTakesTimeByTheDistanceLeft)
{
    hud->beginHide();
    hud->beginHide();
    run(0.4f);
    EXPECT_TRUE(hud->isHidden());
    EXPECT_TRUE(viewtest::samePoint(at("currency_widgets"), 0, 344));
    EXPECT_TRUE(viewtest::samePoint(at("xpWidget"), 34, 338));
    EXPECT_TRUE(viewtest::samePoint(at("character_finder"), 50, -292));
    EXPECT_TRUE(viewtest::samePoint(at("left_bottom_nav"), 0, -300));
    EXPECT_TRUE(viewtest::samePoint(at("hud_quest_widget"), 0, -300));
    EXPECT_FALSE(element<Vrn::Button>("offerwall_widget")->isVisible());

    hud->endHide();
    run(0.4f);
    EXPECT_TRUE(hud->isHidden()) << "one request still holds it";
    EXPECT_TRUE(viewtest::samePoint(at("currency_widgets"), 0, 344));

    // From the full distance the show takes 0.33 s.
    hud->endHide();
    run(0.2f);
    EXPECT_FALSE(hud->isHidden());
    EXPECT_GT(at("currency_widgets").y, 44.0f);
    run(0.15f);
    EXPECT_TRUE(viewtest::samePoint(at("currency_widgets"), 0, 44));
    EXPECT_TRUE(viewtest::samePoint(at("xpWidget"), 34, 38));
    EXPECT_TRUE(viewtest::samePoint(at("character_finder"), 50, 8));
    EXPECT_TRUE(viewtest::samePoint(at("left_bottom_nav"), 0, 0));

    // Unbalanced ends are not corrected: below zero the HUD shows as at zero.
    hud->endHide();
    hud->beginHide();
    EXPECT_EQ(hud->hideRequests(), 0);
    EXPECT_TRUE(hud->isHidden());
    hud->endHide();
    EXPECT_EQ(hud->hideRequests(), -1);
    EXPECT_FALSE(hud->isHidden());
}

TEST_F(HudHidingTest, AShowFromHomeTakesNoTime)
{
    hud->hide();
    hud->updateVisibility();
    tick(1.0f / 60.0f);
    EXPECT_FALSE(hud->isHidden());
    EXPECT_TRUE(viewtest::samePoint(at("currency_widgets"), 0, 44));
    EXPECT_TRUE(viewtest::samePoint(at("xpWidget"), 34, 38));
    EXPECT_TRUE(viewtest::samePoint(at("left_bottom_nav"), 0, 0));
}

TEST_F(HudHidingTest, ModesHideTheHudAndLeavingThemRestoresItUnlessSomeoneHoldsIt)
{
    notes.names.clear();
    area->setDecorateMode(true, nullptr, false, -1);
    hud->onModeChanged(false);
    EXPECT_TRUE(hud->isHidden());
    EXPECT_EQ(notes.count("viewChanged"), 1);
    hud->hideHudTimeout();
    EXPECT_TRUE(hud->isHidden()) << "no show while the play area is in a mode";

    // Leaving decorate mode with a request outstanding restarts the idle tick but keeps it away.
    hud->beginHide();
    EXPECT_FALSE(idleTickRunning());
    area->setDecorateMode(false, nullptr, false, -1);
    hud->onModeChanged(false);
    EXPECT_TRUE(idleTickRunning());
    EXPECT_TRUE(hud->isHidden());
    EXPECT_EQ(notes.count("viewChanged"), 2);
    hud->endHide();
    EXPECT_FALSE(hud->isHidden());

    // Selecting hides the layout itself as well.
    area->setTargetFlag(true);
    hud->onModeChanged(true);
    EXPECT_TRUE(hud->isHidden());
    EXPECT_FALSE(hud->hudView()->isVisible());
    area->setTargetFlag(false);
    hud->onModeChanged(true);
    EXPECT_FALSE(hud->isHidden());
    EXPECT_TRUE(hud->hudView()->isVisible());
}

TEST_F(HudHidingTest, RegisteredNodesSlideTowardTheNearestEdge)
{
    // The surface is 64 x 64: ties of the halves fall to the left and bottom, equal distances
    // to a side and to the top or bottom slide vertically.
    const struct {
        float x, y, dx, dy;
    } cases[] = {{32, 10, 0, -300}, {10, 40, -300, 0}, {32, 32, 0, -300}, {60, 30, 300, 0},
                 {30, 60, 0, 300},  {10, 10, 0, -300}, {62, 61, 300, 0}, {40, 62, 0, 300}};
    for (const auto& c : cases) {
        Vrn::scene_ptr<sg::Node> node(sg::Node::make());
        node->setPositionFromVec2(sg::Vec2(c.x, c.y));
        hud->getView()->attachChild(node.get());
        hud->registerHideOffset(node.get());
        const auto& entry = hud->hideOffsets().at(node.get());
        EXPECT_TRUE(viewtest::samePoint(entry.first, c.x, c.y));
        EXPECT_TRUE(viewtest::samePoint(entry.second, c.dx, c.dy)) << c.x << ", " << c.y;
    }

    // A childless node jumps out and back; a registered node keeps its first home.
    Vrn::scene_ptr<sg::Node> slot(sg::Node::make());
    slot->setPositionFromVec2(sg::Vec2(4, 40));
    hud->getView()->attachChild(slot.get());
    hud->registerHideOffset(slot.get());
    slot->setPositionFromVec2(sg::Vec2(5, 41));
    hud->registerHideOffset(slot.get());
    hud->hide();
    EXPECT_TRUE(viewtest::samePoint(slot->getPositionRef(), -296, 40));
    hud->updateVisibility();
    EXPECT_TRUE(viewtest::samePoint(slot->getPositionRef(), 4, 40));
}

TEST_F(HudHidingTest, TheQuestWidgetStaysWhileACharacterActionScreenIsUpButComesHomeOnShow)
{
    manager().pushViewController(std::make_shared<Vrn::CharacterActionVC>(), false);
    element("hud_quest_widget")->setPositionXY(5.0f, 5.0f);
    hud->beginHide();
    run(0.4f);
    EXPECT_TRUE(viewtest::samePoint(at("hud_quest_widget"), 5, 5));
    EXPECT_TRUE(viewtest::samePoint(at("left_bottom_nav"), 0, -300));
    hud->endHide();
    run(0.4f);
    EXPECT_TRUE(viewtest::samePoint(at("hud_quest_widget"), 0, 0));
}

TEST_F(HudHidingTest, TheIdleTickCountsDownAndRetriesTheShowWhileAScreenCoversTheHud)
{
    Vrn::AppConfig::set(Vrn::JsonMap(R"({"hideHudTimeout": 2.0})"));
    hud->hideHudTimeout();
    EXPECT_FLOAT_EQ(hud->hideTimeout(), 2.0f);
    run(0.55f);
    EXPECT_FLOAT_EQ(hud->hideTimeout(), 1.5f);

    // Away without a request: with a screen on the stack the next tick brings it back.
    hud->hide();
    manager().pushViewController(std::make_shared<Vrn::ViewController>(), false);
    run(0.25f);
    EXPECT_FALSE(hud->isHidden());
    EXPECT_FLOAT_EQ(hud->hideTimeout(), 2.0f);

    hud->beginHide();
    EXPECT_FALSE(idleTickRunning());
    run(0.5f);
    EXPECT_TRUE(hud->isHidden());
}

}  // namespace
}  // namespace hudtest
