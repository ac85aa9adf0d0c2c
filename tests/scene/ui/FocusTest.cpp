#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "ui/UILayout.h"

namespace {

using sg::ui::Layout;
using sg::ui::Widget;
using Dir = Widget::FocusDirection;

class FocusTest : public uitest::UITest {
protected:
    Layout* makeLayout(Layout::Arrangement arrangement) {
        Layout* layout = Layout::make();
        layout->setContentSize(sg::Size(60, 20));
        layout->setArrangement(arrangement);
        return layout;
    }
    Widget* addWidget(Layout* layout, float x, float y) {
        Widget* w = Widget::make();
        w->setContentSize(sg::Size(10, 10));
        w->setPositionFromVec2(sg::Vec2(x, y));
        layout->attachChild(w);
        return w;
    }
    void focus(Widget* w) { w->applyFocusChange(Widget::getFocusedWidget(), w); }
};

TEST_F(FocusTest, LayoutWithoutFocusableChildEntersItself) {
    Layout* layout = makeLayout(Layout::Arrangement::Horizontal);
    EXPECT_EQ(layout->enterChildFocus(Dir::Right, nullptr), layout);
    Widget* w = addWidget(layout, 0, 0);
    w->setFocusEnabled(false);
    EXPECT_EQ(layout->enterChildFocus(Dir::Right, nullptr), layout);
}

TEST_F(FocusTest, RightFromTheLastChildStaysOrWraps) {
    Layout* layout = makeLayout(Layout::Arrangement::Horizontal);
    Widget* a = addWidget(layout, 0, 0);
    addWidget(layout, 20, 0);
    Widget* c = addWidget(layout, 40, 0);
    focus(c);
    int events = 0;
    c->setFocusChangedHandler([&](Widget* lost, Widget* gained) {
        ++events;
        c->applyFocusChange(lost, gained);
    });
    EXPECT_EQ(layout->findNextFocus(Dir::Right, c), c);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(c->hasFocus());

    layout->setLoopFocus(true);
    EXPECT_EQ(layout->findNextFocus(Dir::Right, c), a);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(a->hasFocus());
    EXPECT_FALSE(c->hasFocus());
    // Left from the first child wraps to the last.
    EXPECT_EQ(layout->findNextFocus(Dir::Left, a), c);
}

TEST_F(FocusTest, FocusLeavesANestedLayoutToTheNextSibling) {
    Layout* outer = makeLayout(Layout::Arrangement::Horizontal);
    Layout* inner = makeLayout(Layout::Arrangement::Horizontal);
    outer->attachChild(inner);
    addWidget(inner, 0, 0);
    Widget* b = addWidget(inner, 20, 0);
    Widget* c = addWidget(outer, 70, 0);
    focus(b);
    EXPECT_EQ(inner->findNextFocus(Dir::Right, b), c);
    EXPECT_TRUE(c->hasFocus());
    EXPECT_FALSE(b->hasFocus());
    EXPECT_EQ(Widget::getFocusedWidget(), c);
}

TEST_F(FocusTest, CrossDirectionInAVerticalLayoutKeepsFocus) {
    Layout* layout = makeLayout(Layout::Arrangement::Vertical);
    addWidget(layout, 0, 0);
    Widget* b = addWidget(layout, 0, 20);
    focus(b);
    EXPECT_EQ(layout->findNextFocus(Dir::Left, b), b);
    EXPECT_TRUE(b->hasFocus());
}

TEST_F(FocusTest, NearestAndFarthestChildByCentreDistance) {
    Layout* layout = makeLayout(Layout::Arrangement::Horizontal);
    Widget* a = addWidget(layout, 0, 0);
    Widget* b = addWidget(layout, 40, 0);
    addWidget(layout, 100, 0);
    Widget* base = Widget::make();
    base->setContentSize(sg::Size(10, 10));
    base->setPositionFromVec2(sg::Vec2(20, 0));  // as far from a as from b
    EXPECT_EQ(layout->nearestChildIndex(Dir::Right, base), 0);
    EXPECT_EQ(layout->farthestChildIndex(Dir::Right, base), 2);
    EXPECT_EQ(layout->nearestChildIndex(Dir::Right, nullptr), 0);
    a->setFocusEnabled(false);
    EXPECT_EQ(layout->nearestChildIndex(Dir::Right, layout), 1);
    EXPECT_EQ(layout->nearestChildIndex(Dir::Right, base), 1);
    (void)b;
}

TEST_F(FocusTest, EnteringALayoutFromOutsideFocusesAChild) {
    Layout* outer = makeLayout(Layout::Arrangement::Horizontal);
    Widget* left = addWidget(outer, 0, 0);
    Layout* inner = makeLayout(Layout::Arrangement::Horizontal);
    inner->setPositionFromVec2(sg::Vec2(20, 0));
    outer->attachChild(inner);
    Widget* first = addWidget(inner, 0, 0);
    addWidget(inner, 20, 0);
    focus(left);
    // Right from the left widget reaches the nested layout, which hands focus to its nearest child.
    EXPECT_EQ(outer->findNextFocus(Dir::Right, left), first);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_FALSE(inner->isFocusPassing());
}

TEST_F(FocusTest, AccumulatedSizeSharesTheCrossAxis) {
    Layout* layout = makeLayout(Layout::Arrangement::Horizontal);
    Widget* a = addWidget(layout, 0, 0);
    addWidget(layout, 20, 0);
    sg::ui::Margin m{2, 4, 6, 8};
    a->getActiveLayoutParameter()->setMargin(m);
    const sg::Size size = layout->getAccumulatedSize();
    EXPECT_FLOAT_EQ(size.width, 10 + 4 + 10);
    EXPECT_FLOAT_EQ(size.height, (10 + 6 + 10) / 2.0f);
    Layout* empty = makeLayout(Layout::Arrangement::Vertical);
    EXPECT_FLOAT_EQ(empty->getAccumulatedSize().width, 0.0f);
}

}  // namespace
