// Touches that wake the HUD, its claim on touches under a character-action screen, and the back
// key with its exit prompt, driven by injected touch and key events.

#include <gtest/gtest.h>

#include <memory>

#include "CharacterActionVC.h"
#include "HudStage.h"
#include "HudTouchDelegate.h"
#include "ZOGenericModal.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"

namespace hudtest {
namespace {

constexpr int kBackKey = 6;

class HudTouchAndBackKeyTest : public HudStage {
protected:
    void SetUp() override
    {
        HudStage::SetUp();
        writeLayout(Vrn::ZOGenericModal::kLayoutFile, R"({"view":{"children":[
            {"class":"label","name":"titleLabel","text":"-"},
            {"class":"label","name":"label_description","text":"-"},
            {"class":"label","name":"label_description_long","text":"-"},
            {"class":"image","name":"center_btn_locked","image":"tile.png"},
            {"class":"button","name":"ok_left_btn","image":"tile.png","width":8,"height":8,"children":[
                {"class":"label","name":"label_ok2","text":"-"}]},
            {"class":"button","name":"ok_center_btn","image":"tile.png","width":8,"height":8,"children":[
                {"class":"label","name":"center_label_ok2","text":"-"}]},
            {"class":"button","name":"cancel_right_button","image":"tile.png","width":8,"height":8,"children":[
                {"class":"label","name":"label_cancel1","text":"-"}]}]}})");
        manager().setExitOperation([this] { ++exits; });
        dispatcher()->setDispatchEnabled(true);
        makeHud();
    }
    void TearDown() override
    {
        manager().setExitOperation(nullptr);
        HudStage::TearDown();
    }
    static sg::EventDispatcher* dispatcher() { return sg::Director::getInstance()->getEventDispatcher(); }
    // One finger, down then up, at a point of the scene through the director's dispatcher.
    void touch(sg::EventTouch::Phase phase)
    {
        if (!m_finger) {
            m_finger = touchAt(sg::Vec2(32, 32));
            m_finger->retain();
        }
        sg::EventTouch event;
        event.setPhase(phase);
        event.addTouch(m_finger);
        dispatcher()->dispatchEvent(&event);
        if (phase == sg::EventTouch::Phase::Ended) {
            m_finger->release();
            m_finger = nullptr;
        }
    }
    std::shared_ptr<Vrn::ZOGenericModal> prompt() const
    {
        return std::dynamic_pointer_cast<Vrn::ZOGenericModal>(manager().getTopViewController());
    }

    int exits = 0;

private:
    sg::Touch* m_finger = nullptr;
};

TEST_F(HudTouchAndBackKeyTest, ATouchWakesTheHudUnlessAScreenIsUp)
{
    sg::EventListenerTouchOneByOne* listener = hud->touchDelegate()->listener();
    EXPECT_EQ(listener->getFixedPriority(), -1000);
    EXPECT_FALSE(listener->getTouchFlag());

    hud->hide();
    touch(sg::EventTouch::Phase::Began);
    EXPECT_FALSE(hud->isHidden()) << "a touch that begins brings the HUD back";
    hud->hide();
    touch(sg::EventTouch::Phase::Ended);
    EXPECT_FALSE(hud->isHidden());
    EXPECT_EQ(notes.count("touched"), 1);

    // With a screen on the stack the HUD takes no touch, so it hears no end either.
    manager().pushViewController(std::make_shared<Vrn::ViewController>(), false);
    hud->hide();
    touch(sg::EventTouch::Phase::Began);
    touch(sg::EventTouch::Phase::Ended);
    EXPECT_TRUE(hud->isHidden());
    EXPECT_EQ(notes.count("touched"), 1);
}

TEST_F(HudTouchAndBackKeyTest, TheHudClaimsTouchesAFrameLaterWhileACharacterActionScreenIsOnTop)
{
    EXPECT_FALSE(hud->blocksTouches());
    manager().pushViewController(std::make_shared<Vrn::CharacterActionVC>(), false);
    hud->onViewChanged();
    EXPECT_FALSE(hud->claimsTouches()) << "only from a later frame";
    run(0.1f);
    EXPECT_TRUE(hud->claimsTouches());
    EXPECT_TRUE(hud->blocksTouches());

    // Another screen on top of it ends the claim.
    manager().pushViewController(std::make_shared<Vrn::ViewController>(), false);
    hud->onViewChanged();
    run(0.1f);
    EXPECT_FALSE(hud->claimsTouches());
    EXPECT_FALSE(hud->blocksTouches());
}

TEST_F(HudTouchAndBackKeyTest, TheBackKeyLeavesAModeFirstThenAsksToExit)
{
    area->setDecorateMode(true, nullptr, false, -1);
    manager().onKeyReleased(kBackKey, nullptr);
    EXPECT_EQ(area->modeCalls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(manager().getViewControllers().empty());

    manager().onKeyReleased(kBackKey, nullptr);
    std::shared_ptr<Vrn::ZOGenericModal> modal = prompt();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->title(), "ENGINE_EXIT_PROMPT_TITLE");
    EXPECT_EQ(modal->message(), "ENGINE_EXIT_PROMPT");
    EXPECT_EQ(modal->buttonStyle(), Vrn::ZOGenericModal::kStyleConfirmCancel);
    EXPECT_EQ(modal->modalName(), "ConfigConfirm");

    // Declining leaves the game running; confirming closes it.
    modal->onButton(1);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(prompt(), nullptr);
    manager().onKeyReleased(kBackKey, nullptr);
    ASSERT_NE(prompt(), nullptr);
    prompt()->onButton(0);
    EXPECT_EQ(exits, 1);
}

TEST_F(HudTouchAndBackKeyTest, TheHudIsNeverClosedByAnOutsideTapOrACloseRequest)
{
    hud->closeIfAllowed();
    touch(sg::EventTouch::Phase::Began);
    touch(sg::EventTouch::Phase::Ended);
    EXPECT_EQ(Vrn::HudController::current(), hud);
}

}  // namespace
}  // namespace hudtest
