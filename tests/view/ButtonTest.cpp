#include <gtest/gtest.h>

#include <stdexcept>

#include "ViewTestSupport.h"
#include "base/Director.h"
#include "base/Touch.h"
#include "common/Error.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/ActionPerformer.h"
#include "view/Button.h"
#include "view/ScreenScale.h"
#include "view/ViewNotes.h"

namespace {

using namespace Vrn;

class ButtonTest : public viewtest::ViewTest, public Lifetime {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        viewtest::writePng("button.png", 8, 8, 200, 100, 50);
        // Scales come from the view's frame; touches are then read on the bare 64 x 64 surface.
        ScreenScale::getContentScale();
        director->attachGLView(nullptr);
        parent = sg::Node::make();
        parent->retain();
        button = Button::create("button.png");
        button->setSizingStyle(SpriteFill);
        button->setAnchor(sg::Vec2(0, 0));
        button->setPositionFromVec2(sg::Vec2(10, 10));
        button->setLayoutSize(20, 20);  // bounds (10, 10) to (30, 30)
        parent->attachChild(button);
        parent->onEnterScene();
        Notif::NC<Notif::Generic>::instance().subscribe<ButtonPressedNote>(
            LifetimeCallback<void(const ButtonPressedNote&)>(
                [](ButtonTest& self, const ButtonPressedNote& note) { self.pressed.push_back(note.m_button.get()); },
                *this));
    }
    void TearDown() override
    {
        parent->onExitScene();
        parent->release();
        ViewTest::TearDown();
    }
    sg::Touch* touchAt(float x, float y)
    {
        auto* touch = new sg::Touch();
        touch->autorelease();
        touch->recordPosition(1, x, 64.0f - y);
        return touch;
    }
    void tap(float x, float y)
    {
        button->onTouchBegan(touchAt(x, y));
        button->onTouchEnded(touchAt(x, y));
    }

    sg::Node* parent = nullptr;
    Button* button = nullptr;
    std::vector<Button*> pressed;
};

TEST_F(ButtonTest, ReleaseInsidePostsTheNoteAndRunsTheTap)
{
    tap(15, 15);  // no action set: the note still goes out
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], button);
    int taps = 0;
    button->setTapAction([&] { ++taps; });
    button->onTouchBegan(touchAt(15, 15));
    EXPECT_EQ(button->getColor(), sg::Color3B(127, 127, 127));  // greyed while pressed
    button->onTouchMoved(touchAt(40, 40));
    EXPECT_EQ(button->getColor(), sg::Color3B(255, 255, 255));
    button->onTouchEnded(touchAt(15, 15));  // left the button: no tap
    EXPECT_EQ(taps, 0);
    tap(29, 29);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(ButtonTest, HoldGestures)
{
    int holds = 0, taps = 0, releases = 0, cancels = 0;
    button->setHoldAction([&] { ++holds; });
    button->setTapAction([&] { ++taps; });
    button->onTouchBegan(touchAt(15, 15));
    tick(0.0f);  // a timer's first frame starts its clock
    tick(0.3f);
    EXPECT_EQ(holds, 0);
    tick(0.3f);
    EXPECT_EQ(holds, 1);
    button->onTouchEnded(touchAt(15, 15));  // only a hold action: the release still taps
    EXPECT_EQ(taps, 1);

    button->setHoldReleaseAction([&] { ++releases; });
    button->onTouchBegan(touchAt(15, 15));
    button->onTouchMoved(touchAt(16, 16));  // a drag inside is a hold
    button->onTouchEnded(touchAt(16, 16));
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(taps, 1);

    button->onTouchBegan(touchAt(15, 15));
    for (int i = 0; i < 4; ++i) button->onTouchMoved(touchAt(50, 50 + float(i)));
    EXPECT_EQ(releases, 5);  // leaving, then three more moves outside

    button->setCancelAction([&] { ++cancels; });
    button->onTouchBegan(touchAt(15, 15));
    button->onTouchCancelled(touchAt(15, 15));
    tick(1.0f);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(holds, 1);  // the timer was stopped
    EXPECT_FALSE(button->isTracking());
}

TEST_F(ButtonTest, HoldActionErrorsAreShownAndTheGestureGoesOn)
{
    std::vector<std::string> titles;
    Error::clearReentrancy();
    Error::setErrorHandler([&](const std::string& title, const std::string&) { titles.push_back(title); });
    button->setHoldAction([] { throw std::runtime_error("hold broke"); });
    button->setHoldDelay(0.0f);
    button->onTouchBegan(touchAt(15, 15));
    tick(0.0f);
    tick(0.01f);
    EXPECT_EQ(titles, std::vector<std::string>{"ENGINE_BUTTON_HOLD_ERROR"});
    EXPECT_TRUE(button->isHolding());
    Error::setErrorHandler(nullptr);
    Error::clearReentrancy();
}

TEST_F(ButtonTest, EnablingGreysOnlyWithFeedbackAndDisablingAlwaysGreys)
{
    button->setEnabled(false);
    EXPECT_EQ(button->getColor(), sg::Color3B(127, 127, 127));
    tap(15, 15);
    EXPECT_TRUE(pressed.empty());
    button->setEnabled(true);
    EXPECT_EQ(button->getColor(), sg::Color3B(255, 255, 255));
    button->setGreyWhenDisabled(false);
    button->setEnabled(false);
    EXPECT_EQ(button->getColor(), sg::Color3B(255, 255, 255));
    button->setEnabled(true);
    button->setDisabled(true);
    EXPECT_EQ(button->getColor(), sg::Color3B(127, 127, 127));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isTouchEnabled());

    EXPECT_THROW(button->onTouchBegan(nullptr), std::runtime_error);
    Button* orphan = Button::create("button.png");
    EXPECT_THROW(orphan->onTouchBegan(touchAt(1, 1)), std::runtime_error);
}

TEST_F(ButtonTest, LayoutEntriesAndScriptActions)
{
    Button* plain = Button::createFromJson(JsonMap(R"({"width": 40, "height": 12, "holdDelay": 2})"));
    EXPECT_FLOAT_EQ(plain->getHoldDelay(), 0.5f);
    EXPECT_EQ(plain->getWantedSize().width, 40.0f);
    EXPECT_TRUE(plain->eatsTouches());
    Button* imaged = Button::createFromJson(JsonMap(R"({"image": "button.png", "holdDelay": 2})"));
    EXPECT_FLOAT_EQ(imaged->getHoldDelay(), 2.0f);

    // The tap runs the list through the action performer, which asks the game first.
    button->setActions({{"buttonTestAction", "one"}, {"buttonTestAction", "two"}});
    try {
        tap(15, 15);
        FAIL() << "the actions did not reach the action performer";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("GameInterface has not yet been constructed"), std::string::npos);
    }
}

}  // namespace
