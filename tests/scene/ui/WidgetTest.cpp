#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/Node.h"
#include "base/EventDispatcher.h"
#include "base/ObjectFactory.h"
#include "UITestSupport.h"
#include "ui/UILayout.h"
#include "ui/UILayoutComponent.h"
#include "ui/UILayoutParameter.h"

namespace {

using sg::ui::Layout;
using sg::ui::Widget;
using Phase = Widget::TouchPhase;

class WidgetTest : public uitest::UITest {
protected:
    // A 100 x 50 widget with its lower-left corner at (10, 10) in a running parent of 64 x 64.
    Widget* makeWidget(sg::Node* parent = nullptr) {
        Widget* w = Widget::make();
        w->setAnchor(sg::Vec2::ZERO);
        w->setContentSize(sg::Size(30, 20));
        w->setPositionFromVec2(sg::Vec2(10, 10));
        w->setTouchHandler([this](sg::Ref*, Phase phase) { phases.push_back(phase); });
        w->setClickHandler([this](sg::Ref*) { ++clicks; });
        if (parent) parent->attachChild(w);
        return w;
    }

    std::vector<Phase> phases;
    int clicks = 0;
};

TEST_F(WidgetTest, TouchLocationIsTheGLPoint) {
    sg::Touch* touch = touchAt(12, 40);
    EXPECT_NEAR(touch->getGLLocation().x, 12.0f, 1e-3f);
    EXPECT_NEAR(touch->getGLLocation().y, 40.0f, 1e-3f);
}

TEST_F(WidgetTest, HitTestIncludesTheEdges) {
    Widget* w = makeWidget();
    struct Case {
        float x, y;
        bool hit;
    } cases[] = {{10, 10, true}, {40, 30, true}, {25, 20, true}, {40.01f, 20, false}, {25, 30.01f, false},
                 {9.99f, 20, false}};
    for (const Case& c : cases) EXPECT_EQ(w->containsTouchPoint(sg::Vec2(c.x, c.y)), c.hit) << c.x << "," << c.y;
}

TEST_F(WidgetTest, PressMoveOutAndReleaseCancelsWithoutClick) {
    Widget* w = makeWidget();
    EXPECT_TRUE(w->handleTouchBegan(touchAt(40, 30), nullptr));  // on the top-right corner
    EXPECT_TRUE(w->isHighlighted());
    EXPECT_EQ(w->getLookState(), Widget::LookState::Highlighted);
    w->handleTouchMoved(touchAt(50, 30), nullptr);
    EXPECT_FALSE(w->isHighlighted());
    w->handleTouchEnded(touchAt(50, 30), nullptr);
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Began, Phase::Moved, Phase::Cancelled}));
    EXPECT_EQ(clicks, 0);

    phases.clear();
    EXPECT_TRUE(w->handleTouchBegan(touchAt(20, 20), nullptr));
    w->handleTouchMoved(touchAt(50, 30), nullptr);
    w->handleTouchMoved(touchAt(21, 21), nullptr);
    EXPECT_TRUE(w->isHighlighted());
    w->handleTouchEnded(touchAt(21, 21), nullptr);
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Began, Phase::Moved, Phase::Moved, Phase::Ended}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w->getLookState(), Widget::LookState::Normal);
}

TEST_F(WidgetTest, RefusedTouchFiresNothing) {
    Widget* outside = makeWidget();
    EXPECT_FALSE(outside->handleTouchBegan(touchAt(60, 60), nullptr));
    EXPECT_FALSE(outside->wasTouchHit());

    // A disabled parent widget, with a plain node between.
    Widget* parent = Widget::make();
    sg::Node* plain = sg::Node::make();
    parent->attachChild(plain);
    Widget* w = makeWidget(plain);
    parent->setWidgetEnabled(false);
    EXPECT_FALSE(w->handleTouchBegan(touchAt(20, 20), nullptr));
    parent->setWidgetEnabled(true);
    EXPECT_TRUE(w->handleTouchBegan(touchAt(20, 20), nullptr));
    w->handleTouchCancelled(touchAt(20, 20), nullptr);

    // An invisible grandparent node that is no widget.
    sg::Node* grand = sg::Node::make();
    grand->attachChild(parent);
    grand->setVisible(false);
    phases.clear();
    EXPECT_FALSE(w->handleTouchBegan(touchAt(20, 20), nullptr));
    EXPECT_TRUE(phases.empty());
}

class Recorder : public Layout {
public:
    static Recorder* make() {
        auto* r = new Recorder();
        r->init();
        r->autorelease();
        return r;
    }
    void interceptChildTouch(TouchPhase phase, Widget*, sg::Touch*) override { seen.push_back(phase); }
    std::vector<TouchPhase> seen;
};

TEST_F(WidgetTest, PhasesAreOfferedToTheParentExceptCancel) {
    Recorder* parent = Recorder::make();
    parent->setContentSize(sg::Size(64, 64));
    Widget* w = makeWidget(parent);
    ASSERT_TRUE(w->handleTouchBegan(touchAt(20, 20), nullptr));
    w->handleTouchMoved(touchAt(21, 20), nullptr);
    w->handleTouchEnded(touchAt(21, 20), nullptr);
    ASSERT_TRUE(w->handleTouchBegan(touchAt(20, 20), nullptr));
    w->handleTouchCancelled(touchAt(20, 20), nullptr);
    EXPECT_EQ(parent->seen, (std::vector<Phase>{Phase::Began, Phase::Moved, Phase::Ended, Phase::Began}));
    EXPECT_EQ(phases.back(), Phase::Cancelled);

    parent->seen.clear();
    w->setPropagatesTouch(false);
    ASSERT_TRUE(w->handleTouchBegan(touchAt(20, 20), nullptr));
    EXPECT_TRUE(parent->seen.empty());
}

TEST_F(WidgetTest, ClippingLayoutsLimitTheHitArea) {
    Layout* outer = Layout::make();
    outer->setContentSize(sg::Size(64, 64));
    Layout* inner = Layout::make();
    inner->setContentSize(sg::Size(20, 20));  // covers (0..20, 0..20)
    outer->attachChild(inner);
    Widget* w = makeWidget(inner);  // (10..40, 10..30)

    EXPECT_TRUE(w->handleTouchBegan(touchAt(30, 25), nullptr));
    EXPECT_FALSE(w->isClippedByAncestor());
    w->handleTouchCancelled(touchAt(30, 25), nullptr);

    inner->setClipping(true);
    EXPECT_FALSE(w->handleTouchBegan(touchAt(30, 25), nullptr));
    EXPECT_TRUE(w->isClippedByAncestor());
    EXPECT_TRUE(w->handleTouchBegan(touchAt(15, 15), nullptr));
    w->handleTouchCancelled(touchAt(15, 15), nullptr);

    // Both clipping layouts must contain the point.
    outer->setClipping(true);
    outer->setContentSize(sg::Size(12, 12));
    EXPECT_FALSE(w->handleTouchBegan(touchAt(15, 15), nullptr));
    EXPECT_TRUE(w->handleTouchBegan(touchAt(11, 11), nullptr));
    w->handleTouchCancelled(touchAt(11, 11), nullptr);

    // A plain node between the widget and the clipping layout ends the search.
    Layout* clip = Layout::make();
    clip->setContentSize(sg::Size(5, 5));
    clip->setClipping(true);
    sg::Node* plain = sg::Node::make();
    clip->attachChild(plain);
    Widget* free = makeWidget(plain);
    EXPECT_TRUE(free->handleTouchBegan(touchAt(30, 25), nullptr));
    free->handleTouchCancelled(touchAt(30, 25), nullptr);
}

TEST_F(WidgetTest, SizeAndPositionFractionsFollowTheParent) {
    Widget* parent = Widget::make();
    parent->setAnchor(sg::Vec2::ZERO);
    parent->setContentSize(sg::Size(0, 100));
    Widget* w = Widget::make();
    w->setPositionFromVec2(sg::Vec2(10, 20));
    parent->attachChild(w);
    parent->onEnterScene();
    w->setContentSize(sg::Size(50, 50));
    EXPECT_FLOAT_EQ(w->getSizeFraction().x, 0.0f);
    EXPECT_FLOAT_EQ(w->getSizeFraction().y, 0.5f);
    w->setPositionFromVec2(sg::Vec2(10, 20));
    EXPECT_FLOAT_EQ(w->getPositionFraction().x, 0.0f);
    EXPECT_FLOAT_EQ(w->getPositionFraction().y, 0.0f);
    parent->onExitScene();

    Widget* big = Widget::make();
    big->setContentSize(sg::Size(200, 80));
    Widget* child = Widget::make();
    child->setFollowRendererSize(false);
    child->setSizeMode(Widget::SizeMode::Fraction);
    child->setSizeFraction(sg::Vec2(0.5f, 0.25f));
    child->setPositionMode(Widget::PositionMode::Fraction);
    child->setPositionFraction(sg::Vec2(0.5f, 0.5f));
    big->attachChild(child);
    child->onEnterScene();
    EXPECT_FLOAT_EQ(child->getContentSize().width, 100.0f);
    EXPECT_FLOAT_EQ(child->getContentSize().height, 20.0f);
    EXPECT_FLOAT_EQ(child->getCustomSize().width, 100.0f);
    EXPECT_FLOAT_EQ(child->getPositionRef().x, 100.0f);
    EXPECT_FLOAT_EQ(child->getPositionRef().y, 40.0f);
    // A size change of the parent resizes the fraction child.
    big->setContentSize(sg::Size(100, 40));
    EXPECT_FLOAT_EQ(child->getContentSize().width, 50.0f);
    EXPECT_FLOAT_EQ(child->getPositionRef().y, 20.0f);
    child->onExitScene();
}

TEST_F(WidgetTest, SizeFractionThroughTheLayoutComponent) {
    Widget* parent = Widget::make();
    parent->setContentSize(sg::Size(300, 100));
    Widget* w = Widget::make();
    w->setUsesLayoutComponent(true);
    parent->attachChild(w);
    w->setSizeFraction(sg::Vec2(0.5f, 0.2f));
    EXPECT_FLOAT_EQ(w->getContentSize().width, 150.0f);
    EXPECT_FLOAT_EQ(w->getContentSize().height, 20.0f);
    EXPECT_NE(w->findComponent("__ui_layout"), nullptr);
    EXPECT_EQ(w->getOrCreateLayoutComponent(), w->findComponent("__ui_layout"));
}

TEST_F(WidgetTest, FlipsLiveInTheScaleSign) {
    Widget* w = Widget::make();
    w->setHorizontalScale(2.0f);
    w->setHorizontalFlip(true);
    EXPECT_FLOAT_EQ(w->getHorizontalScale(), 2.0f);
    EXPECT_FLOAT_EQ(w->Node::getHorizontalScale(), -2.0f);
    w->setHorizontalFlip(false);
    EXPECT_FLOAT_EQ(w->Node::getHorizontalScale(), 2.0f);
    w->setVerticalFlip(true);
    w->setUniformScale(3.0f);
    EXPECT_FLOAT_EQ(w->Node::getVerticalScale(), -3.0f);
    EXPECT_FLOAT_EQ(w->getVerticalScale(), 3.0f);
}

TEST_F(WidgetTest, SecondParameterOfAKindReplacesTheFirst) {
    Widget* w = Widget::make();
    auto* first = sg::ui::LinearLayoutParameter::make();
    first->retain();
    w->useLayoutParameter(first);
    EXPECT_EQ(first->getRetainCount(), 3u);  // the pool, this test, the widget
    w->useLayoutParameter(sg::ui::LinearLayoutParameter::make());
    EXPECT_EQ(first->getRetainCount(), 2u);
    first->release();
    w->useLayoutParameter(nullptr);
    auto* relative = sg::ui::RelativeLayoutParameter::make();
    w->useLayoutParameter(relative);
    EXPECT_EQ(w->getActiveLayoutParameter(), relative);
    EXPECT_EQ(w->getLayoutParameters().size(), 2u);
}

TEST_F(WidgetTest, FocusProviderIsAskedTwiceAndChangeIsAnnounced) {
    Widget* a = Widget::make();
    Widget* b = Widget::make();
    int asked = 0;
    a->setNextFocusProvider([&](Widget::FocusDirection) {
        ++asked;
        return b;
    });
    int events = 0;
    a->applyFocusChange(nullptr, a);
    EXPECT_EQ(a->findNextFocus(Widget::FocusDirection::Right, a), b);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_FALSE(a->hasFocus());
    EXPECT_EQ(Widget::getFocusedWidget(), b);

    // A loser that is not focused is replaced by the focused widget; equal to the gainer: nothing.
    b->setFocusChangedHandler([&](Widget*, Widget*) { ++events; });
    a->announceFocusChange(a, b);
    EXPECT_EQ(events, 0);
}

TEST_F(WidgetTest, DestroyingTheFocusedWidgetClearsIt) {
    Widget* w = Widget::make();
    w->applyFocusChange(nullptr, w);
    EXPECT_EQ(Widget::getFocusedWidget(), w);
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
    EXPECT_EQ(Widget::getFocusedWidget(), nullptr);
}

TEST_F(WidgetTest, CloneCopiesPropertiesParametersAndWidgetChildren) {
    Layout* model = Layout::make();
    model->setArrangement(Layout::Arrangement::Horizontal);
    model->setContentSize(sg::Size(40, 30));
    model->setHorizontalScale(2.0f);
    model->setHorizontalFlip(true);
    model->setTag(7);
    model->setClipping(true);
    model->setClickHandler([this](sg::Ref*) { ++clicks; });
    Widget* child = Widget::make();
    child->setName("child");
    model->attachChild(child);
    model->attachChild(sg::Node::make());  // not a widget: not cloned

    auto* copy = dynamic_cast<Layout*>(model->cloneWidget());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getArrangement(), Layout::Arrangement::Horizontal);
    EXPECT_TRUE(copy->isClipping());
    EXPECT_NE(copy->getClippingStencil(), nullptr);
    EXPECT_FLOAT_EQ(copy->getHorizontalScale(), 2.0f);
    EXPECT_TRUE(copy->isHorizontalFlip());
    EXPECT_FLOAT_EQ(copy->getContentSize().width, 40.0f);
    ASSERT_EQ(copy->getChildCount(), 1u);
    EXPECT_EQ(copy->getChildNodes()[0]->getName(), "child");
    EXPECT_NE(dynamic_cast<sg::ui::LinearLayoutParameter*>(
                  static_cast<Widget*>(copy->getChildNodes()[0])->getActiveLayoutParameter()),
              nullptr);
    copy->fireReleased();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, TouchListeningRegistersAListenerForTheWidget) {
    Widget* w = Widget::make();
    w->setTouchListening(true);
    ASSERT_NE(w->getTouchListener(), nullptr);
    EXPECT_TRUE(w->getTouchListener()->getTouchFlag());
    EXPECT_NE(director->getEventDispatcher()->findListenersOfNode(w), nullptr);
    w->setTouchListening(false);
    EXPECT_EQ(w->getTouchListener(), nullptr);
}

TEST_F(WidgetTest, FactoryKnowsLayout) {
    const sg::ObjectFactory::TypeRecord* record = sg::ObjectFactory::getInstance()->findType("Layout");
    ASSERT_NE(record, nullptr);
    sg::Ref* made = record->plainCreator();
    EXPECT_NE(dynamic_cast<Layout*>(made), nullptr);
    EXPECT_EQ(static_cast<Layout*>(made)->getDescriptionText(), "Layout");
}

}  // namespace
