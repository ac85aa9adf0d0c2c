#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <vector>

#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "base/Touch.h"
#include "platform/linux/GLView.h"
#include "support/GLContext.h"

namespace {

class View : public sg::GLView {
public:
    View(float w, float h) { assignFrameSize(w, h); }
    void presentFrame() override {}
};

struct Seen {
    sg::EventTouch::Phase phase;
    std::vector<int> ids;
    std::vector<sg::Vec2> points;
};

class GLViewTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        sg::GLView::resetTouchTable();
        dispatcher = sg::Director::getInstance()->getEventDispatcher();
        dispatcher->setEnabled(true);
        listener = sg::EventListenerTouchAllAtOnce::make();
        auto record = [this](sg::EventTouch::Phase phase) {
            return [this, phase](const std::vector<sg::Touch*>& touches, sg::Event*) {
                Seen seen{phase, {}, {}};
                for (sg::Touch* t : touches) {
                    seen.ids.push_back(t->getTouchId());
                    seen.points.push_back(t->getViewLocation());
                }
                events.push_back(seen);
            };
        };
        listener->beganHandler = record(sg::EventTouch::Phase::Began);
        listener->movedHandler = record(sg::EventTouch::Phase::Moved);
        listener->endedHandler = record(sg::EventTouch::Phase::Ended);
        listener->cancelledHandler = record(sg::EventTouch::Phase::Cancelled);
        dispatcher->addListenerWithFixedPriority(listener, 1);
        view->setDesignResolution(1024, 768, sg::ResolutionFit::Contain);
    }
    void TearDown() override {
        dispatcher->removeEventListener(listener);
        sg::GLView::resetTouchTable();
        view->release();
    }
    void down(intptr_t id, float x = 768, float y = 1024) { view->onTouchesBegan(1, &id, &x, &y); }
    void up(intptr_t id, float x = 768, float y = 1024) { view->onTouchesEnded(1, &id, &x, &y); }

    View* view = new View(1536, 2048);
    sg::EventDispatcher* dispatcher = nullptr;
    sg::EventListenerTouchAllAtOnce* listener = nullptr;
    std::vector<Seen> events;
};

TEST_F(GLViewTouchTest, DesignResolutionFits) {
    View* v = new View(1536, 2048);
    v->setDesignResolution(1024, 768, sg::ResolutionFit::Contain);
    EXPECT_FLOAT_EQ(v->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(v->viewportRect().origin.y, 448.0f);
    EXPECT_FLOAT_EQ(v->viewportRect().size.height, 1152.0f);
    EXPECT_FLOAT_EQ(v->visibleSize().width, 1024.0f);
    EXPECT_FLOAT_EQ(v->visibleOrigin().x, 0.0f);

    v->setDesignResolution(1024, 768, sg::ResolutionFit::Cover);
    EXPECT_NEAR(v->scaleX(), 2.6667f, 1e-3);
    EXPECT_NEAR(v->viewportRect().origin.x, -597.33f, 1e-2);
    EXPECT_NEAR(v->viewportRect().size.width, 2730.67f, 1e-2);
    EXPECT_NEAR(v->visibleSize().width, 576.0f, 1e-3);
    EXPECT_NEAR(v->visibleOrigin().x, 224.0f, 1e-3);
    EXPECT_NEAR(v->visibleRect().size.height, 768.0f, 1e-3);

    View* wide = new View(2048, 1536);
    wide->setDesignResolution(1000, 768, sg::ResolutionFit::FitHeight);
    EXPECT_FLOAT_EQ(wide->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(wide->scaleY(), 2.0f);
    EXPECT_FLOAT_EQ(wide->designResolution().width, 1024.0f);
    wide->setDesignResolution(1000, 0, sg::ResolutionFit::Stretch);  // changes nothing, not even the fit
    EXPECT_EQ(wide->resolutionFit(), sg::ResolutionFit::FitHeight);
    wide->setDesignResolution(-5, 10, sg::ResolutionFit::Stretch);  // stored, but no refit
    EXPECT_FLOAT_EQ(wide->scaleX(), 2.0f);
    v->release();
    wide->release();
}

TEST_F(GLViewTouchTest, TouchesAreConvertedIntoDesignUnits) {
    down(7);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, sg::EventTouch::Phase::Began);
    EXPECT_EQ(events[0].ids, (std::vector<int>{0}));
    EXPECT_FLOAT_EQ(events[0].points[0].x, 512.0f);
    EXPECT_FLOAT_EQ(events[0].points[0].y, 384.0f);

    const intptr_t id = 7;
    const float x = 918, y = 1024, force = 0.5f, maxForce = 6.0f;
    view->onTouchesMovedWithForce(1, &id, &x, &y, &force, &maxForce);
    sg::Touch* touch = sg::GLView::touchInSlot(0);
    ASSERT_NE(touch, nullptr);
    EXPECT_FLOAT_EQ(touch->getViewLocation().x, 612.0f);
    EXPECT_FLOAT_EQ(touch->getPreviousViewLocation().x, 512.0f);
    EXPECT_FLOAT_EQ(touch->getStartViewLocation().x, 512.0f);
    EXPECT_FLOAT_EQ(touch->getForceValue(), 0.5f);
    EXPECT_FLOAT_EQ(touch->getForceMaximum(), 6.0f);

    down(7);  // already live: nothing
    EXPECT_EQ(events.size(), 2u);
    const intptr_t unknown = 99;
    view->onTouchesCancelled(1, &unknown, &x, &y);  // never began: nothing
    EXPECT_EQ(events.size(), 2u);
    view->onTouchesCancelled(1, &id, &x, &y);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].phase, sg::EventTouch::Phase::Cancelled);
    EXPECT_EQ(sg::GLView::usedSlotBits(), 0u);
}

TEST_F(GLViewTouchTest, FifteenFingersAtMostAndFreedSlotsAreReused) {
    for (intptr_t id = 1; id <= 16; ++id) down(id);
    EXPECT_EQ(events.size(), 15u);  // the sixteenth makes no event
    EXPECT_EQ(events.back().ids, (std::vector<int>{14}));
    EXPECT_EQ(sg::GLView::usedSlotBits(), 0x7FFFu);
    up(16);  // untracked: no event when it lifts either
    EXPECT_EQ(events.size(), 15u);

    up(4);  // slot 3
    EXPECT_EQ(events.back().phase, sg::EventTouch::Phase::Ended);
    EXPECT_EQ(events.back().ids, (std::vector<int>{3}));
    down(42);
    EXPECT_EQ(events.back().ids, (std::vector<int>{3}));  // the lowest free slot

    // Several at once: the event lists exactly the live ones.
    const intptr_t ids[3] = {1, 77, 2};
    const float xs[3] = {0, 0, 0}, ys[3] = {0, 0, 0};
    view->onTouchesEnded(3, ids, xs, ys);
    EXPECT_EQ(events.back().ids, (std::vector<int>{0, 1}));
    EXPECT_EQ(sg::GLView::touchInSlot(0), nullptr);
}

TEST_F(GLViewTouchTest, ViewportAndScissorInDesignUnits) {
    Vrn::TestSupport::GLContext context(32, 32);
    view->applyViewport(0, 0, 1024, 768);
    GLint box[4];
    glGetIntegerv(GL_VIEWPORT, box);
    EXPECT_EQ(box[1], 448);
    EXPECT_EQ(box[2], 1536);
    EXPECT_EQ(box[3], 1152);
    glEnable(GL_SCISSOR_TEST);
    view->applyScissor(10, 20, 100, 50);
    EXPECT_TRUE(view->scissorEnabled());
    const sg::Rect r = view->scissorRect();
    EXPECT_FLOAT_EQ(r.origin.x, 10.0f);
    EXPECT_FLOAT_EQ(r.origin.y, 20.0f);
    EXPECT_FLOAT_EQ(r.size.width, 100.0f);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace
