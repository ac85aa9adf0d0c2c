#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "ViewTestSupport.h"
#include "base/Ref.h"
#include "base/Touch.h"
#include "common/JsonMap.h"
#include "view/SwipeableView.h"
#include "view/VrnTouch.h"

namespace {

using namespace Vrn;

// Records the phases; removes the view from its parent when it ends, if asked.
struct Recorder : SwipeableResponder {
    std::vector<std::string> phases;
    bool removeOnEnd = false;
    void onTouchBegan(SwipeableView*, const sg::Vec2&) override { phases.push_back("began"); }
    void onTouchMoved(SwipeableView*, const sg::Vec2&) override { phases.push_back("moved"); }
    void onTouchEnded(SwipeableView* view, const sg::Vec2&) override
    {
        phases.push_back("ended");
        if (removeOnEnd) view->detachFromParent();
    }
    void onTouchCancelled(SwipeableView*, const sg::Vec2&) override { phases.push_back("cancelled"); }
};

class SwipeableViewTest : public viewtest::ViewTest {
protected:
    std::shared_ptr<VrnTouch> touch()
    {
        auto* t = new sg::Touch();
        t->autorelease();
        t->recordPosition(1, 10, 10);
        return VrnTouch::create(t);
    }
};

TEST_F(SwipeableViewTest, LayoutKeys)
{
    struct Case {
        const char* json;
        SwipeableAxis axis;
    };
    const Case cases[] = {{R"({"swipeable-axis":"x"})", kSwipeableAxisX}, {R"({"swipeable-axis":"y"})", kSwipeableAxisY},
                          {R"({"swipeable-axis":"none"})", kSwipeableAxisNone},
                          {R"({"swipeable-axis":"X"})", kSwipeableAxisAll}, {R"({})", kSwipeableAxisAll}};
    for (const Case& c : cases) EXPECT_EQ(SwipeableView::createFromJson(JsonMap(c.json))->getSwipeableAxis(), c.axis);
    SwipeableView* view = SwipeableView::createFromJson(JsonMap(R"({"should-clip":true,"swipeable-axis-range":30})"));
    EXPECT_TRUE(view->shouldClip());
    EXPECT_EQ(view->getSwipeableAxisRange(), 30);
}

TEST_F(SwipeableViewTest, TimersRunOnlyWhileTouchingAndPhasesReachTheResponder)
{
    sg::Node* parent = sg::Node::make();
    parent->retain();
    SwipeableView* view = SwipeableView::createFromJson(JsonMap("{}"));
    parent->attachChild(view);
    view->updateSwipe(1.0f);
    EXPECT_EQ(view->getTimeSinceTouchBegan(), 0.0);

    view->onTouchBegan(touch());  // no responder: flags and timers only
    view->updateSwipe(0.5f);
    view->onTouchMoved(touch());
    view->updateSwipe(0.25f);
    EXPECT_DOUBLE_EQ(view->getTimeSinceTouchBegan(), 0.75);
    EXPECT_DOUBLE_EQ(view->getTimeSinceLastMove(), 0.25);
    view->onTouchEnded(touch());
    EXPECT_FALSE(view->isTouching());
    view->updateSwipe(1.0f);
    EXPECT_DOUBLE_EQ(view->getTimeSinceTouchBegan(), 0.75);

    Recorder recorder;
    recorder.removeOnEnd = true;
    view->setDelegate(&recorder);
    view->onTouchBegan(touch());
    view->onTouchMoved(touch());
    view->onTouchEnded(touch());  // removed by the responder, still alive this frame
    EXPECT_EQ(recorder.phases, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_FALSE(view->isTouching());
    EXPECT_EQ(view->getParentNode(), nullptr);
    view->onTouchCancelled(touch());  // no parent: nothing reported
    EXPECT_EQ(recorder.phases.size(), 3u);
    parent->release();
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
}

}  // namespace
