#include <gtest/gtest.h>

#include "2d/Layer.h"
#include "UITestSupport.h"
#include "ui/UILayout.h"
#include "ui/UILayoutComponent.h"
#include "ui/UILayoutParameter.h"
#include "ui/UIScale9Sprite.h"

namespace {

using sg::ui::Layout;
using sg::ui::LinearLayoutParameter;
using sg::ui::Margin;
using sg::ui::RelativeLayoutParameter;
using sg::ui::Widget;

class LayoutArrangementTest : public uitest::UITest {
protected:
    Layout* makeLayout(Layout::Arrangement arrangement, float w, float h) {
        Layout* layout = Layout::make();
        layout->setContentSize(sg::Size(w, h));
        layout->setArrangement(arrangement);
        return layout;
    }
    Widget* addWidget(Layout* layout, float w, float h, sg::Vec2 anchor = sg::Vec2::ZERO) {
        Widget* widget = Widget::make();
        widget->setAnchor(anchor);
        widget->setContentSize(sg::Size(w, h));
        layout->attachChild(widget);
        return widget;
    }
    static LinearLayoutParameter* linear(Widget* w) {
        return dynamic_cast<LinearLayoutParameter*>(w->getActiveLayoutParameter());
    }
    static RelativeLayoutParameter* relative(Widget* w) {
        return dynamic_cast<RelativeLayoutParameter*>(w->getActiveLayoutParameter());
    }
};

TEST_F(LayoutArrangementTest, HorizontalRunsLeftToRightWithMargins) {
    Layout* layout = makeLayout(Layout::Arrangement::Horizontal, 300, 100);
    Widget* a = addWidget(layout, 100, 20);
    Widget* b = addWidget(layout, 50, 20);
    linear(a)->setMargin(Margin{10, 0, 5, 0});
    linear(b)->setMargin(Margin{3, 0, 0, 0});
    layout->forceLayout();
    EXPECT_FLOAT_EQ(a->getPositionRef().x, 10.0f);
    EXPECT_FLOAT_EQ(b->getPositionRef().x, 10.0f + 100.0f + 5.0f + 3.0f);
    EXPECT_FLOAT_EQ(a->getPositionRef().y, 80.0f);  // top by default

    // Bottom gravity still subtracts the top margin.
    linear(a)->setGravity(LinearLayoutParameter::Bottom);
    linear(a)->setMargin(Margin{0, 8, 0, 0});
    layout->forceLayout();
    EXPECT_FLOAT_EQ(a->getPositionRef().y, -8.0f);
    linear(b)->setGravity(LinearLayoutParameter::CentreVertical);
    layout->forceLayout();
    EXPECT_FLOAT_EQ(b->getPositionRef().y, 40.0f);
}

TEST_F(LayoutArrangementTest, VerticalStacksFromTheTop) {
    Layout* layout = makeLayout(Layout::Arrangement::Vertical, 100, 200);
    Widget* a = addWidget(layout, 30, 40, sg::Vec2(0.5f, 0.5f));
    Widget* b = addWidget(layout, 20, 10);
    linear(a)->setMargin(Margin{0, 6, 0, 4});
    linear(b)->setGravity(LinearLayoutParameter::Right);
    layout->forceLayout();
    EXPECT_FLOAT_EQ(a->getPositionRef().y, 200.0f - 20.0f - 6.0f);
    EXPECT_FLOAT_EQ(a->getPositionRef().x, 15.0f);
    // Next top = a's bottom edge (174 - 20) minus its bottom margin 4.
    EXPECT_FLOAT_EQ(b->getPositionRef().y, 150.0f - 10.0f);
    EXPECT_FLOAT_EQ(b->getPositionRef().x, 80.0f);
}

TEST_F(LayoutArrangementTest, ChildrenGetTheParameterTheArrangementNeeds) {
    Layout* layout = makeLayout(Layout::Arrangement::Relative, 100, 100);
    Widget* w = addWidget(layout, 10, 10);
    ASSERT_NE(relative(w), nullptr);
    layout->setArrangement(Layout::Arrangement::Vertical);
    LinearLayoutParameter* given = linear(w);
    ASSERT_NE(given, nullptr);
    layout->setArrangement(Layout::Arrangement::Horizontal);
    EXPECT_EQ(linear(w), given);  // an existing linear one stays

    // Absolute leaves positions alone.
    layout->setArrangement(Layout::Arrangement::Absolute);
    w->setPositionFromVec2(sg::Vec2(33, 44));
    layout->forceLayout();
    EXPECT_FLOAT_EQ(w->getPositionRef().x, 33.0f);
    EXPECT_EQ(layout->makeLayoutManager(), nullptr);
}

TEST_F(LayoutArrangementTest, RelativePlacesAgainstSiblingsInLaterPasses) {
    Layout* layout = makeLayout(Layout::Arrangement::Relative, 200, 100);
    Widget* b = addWidget(layout, 10, 10);
    Widget* a = addWidget(layout, 20, 30);
    relative(a)->setOwnName("a");
    relative(a)->setPlacement(RelativeLayoutParameter::ParentCentre);
    relative(b)->setAnchorName("a");
    relative(b)->setPlacement(RelativeLayoutParameter::RightOfCentred);
    relative(b)->setMargin(Margin{2, 0, 0, 0});
    layout->forceLayout();
    // a: (100 - 10, 50 - 15); its right edge 110, bottom 35, height 30.
    EXPECT_FLOAT_EQ(a->getPositionRef().x, 90.0f);
    EXPECT_FLOAT_EQ(b->getPositionRef().x, 112.0f);
    EXPECT_FLOAT_EQ(b->getPositionRef().y, 35.0f + 15.0f - 5.0f);
    EXPECT_TRUE(relative(b)->isPlaced());
}

TEST_F(LayoutArrangementTest, RelativeCycleIsNeverPlacedAndUnknownPlacementGoesToOrigin) {
    Layout* layout = makeLayout(Layout::Arrangement::Relative, 200, 100);
    Widget* a = addWidget(layout, 10, 10);
    Widget* b = addWidget(layout, 10, 10);
    Widget* c = addWidget(layout, 10, 10);
    a->setPositionFromVec2(sg::Vec2(7, 8));
    b->setPositionFromVec2(sg::Vec2(9, 11));
    relative(a)->setOwnName("a");
    relative(a)->setAnchorName("b");
    relative(a)->setPlacement(RelativeLayoutParameter::AboveCentred);
    relative(b)->setOwnName("b");
    relative(b)->setAnchorName("a");
    relative(b)->setPlacement(RelativeLayoutParameter::BelowCentred);
    c->setPositionFromVec2(sg::Vec2(50, 50));
    relative(c)->setPlacement(25);
    relative(c)->setMargin(Margin{5, 5, 5, 5});
    layout->forceLayout();
    EXPECT_FALSE(relative(a)->isPlaced());
    EXPECT_FALSE(relative(b)->isPlaced());
    EXPECT_FLOAT_EQ(a->getPositionRef().x, 7.0f);
    EXPECT_FLOAT_EQ(b->getPositionRef().y, 11.0f);
    EXPECT_FLOAT_EQ(c->getPositionRef().x, 0.0f);
    EXPECT_FLOAT_EQ(c->getPositionRef().y, 0.0f);

    // A sibling name that matches nothing: only the margin moves the widget.
    relative(a)->setAnchorName("nobody");
    relative(a)->setMargin(Margin{4, 0, 0, 6});
    layout->forceLayout();
    EXPECT_FLOAT_EQ(a->getPositionRef().x, 0.0f);
    EXPECT_FLOAT_EQ(a->getPositionRef().y, 6.0f);
}

TEST_F(LayoutArrangementTest, ParameterClonesCopyWhatTheirKindHas) {
    auto* model = RelativeLayoutParameter::make();
    model->setMargin(Margin{1, 2, 3, 4});
    model->setPlacement(RelativeLayoutParameter::BelowCentred);
    model->setOwnName("own");
    model->setAnchorName("other");
    model->setPlaced(true);
    auto* copy = dynamic_cast<RelativeLayoutParameter*>(model->cloneParameter());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPlacement(), RelativeLayoutParameter::BelowCentred);
    EXPECT_EQ(copy->getOwnName(), "own");
    EXPECT_EQ(copy->getAnchorName(), "other");
    EXPECT_FALSE(copy->isPlaced());
    auto* line = LinearLayoutParameter::make();
    line->setGravity(LinearLayoutParameter::Right);
    line->copyParameterFrom(model);
    EXPECT_FLOAT_EQ(line->getMargin().bottom, 4.0f);
    EXPECT_EQ(line->getGravity(), LinearLayoutParameter::Right);
}

TEST_F(LayoutArrangementTest, LayoutIsAppliedLazilyOnTheVisit) {
    Layout* layout = makeLayout(Layout::Arrangement::Horizontal, 100, 100);
    Widget* a = addWidget(layout, 10, 10);
    linear(a)->setMargin(Margin{12, 0, 0, 0});
    EXPECT_TRUE(layout->isLayoutDirty());
    layout->visitNode(director->getRenderer(), sg::Mat4::IDENTITY, 0);
    EXPECT_FALSE(layout->isLayoutDirty());
    EXPECT_FLOAT_EQ(a->getPositionRef().x, 12.0f);
    layout->removeChildNode(a, true);
    EXPECT_TRUE(layout->isLayoutDirty());
}

// ---- layout component

class LayoutComponentTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        parent = sg::Node::make();
        parent->setContentSize(sg::Size(300, 200));
        owner = sg::Node::make();
        owner->setContentSize(sg::Size(40, 20));
        owner->setAnchor(sg::Vec2(0.5f, 0.5f));
        owner->setPositionFromVec2(sg::Vec2(100, 50));
        parent->attachChild(owner);
        component = sg::ui::LayoutComponent::make();
        owner->addComponent(component);
    }
    sg::Node* parent = nullptr;
    sg::Node* owner = nullptr;
    sg::ui::LayoutComponent* component = nullptr;
};

TEST_F(LayoutComponentTest, WidthFractionSizesAndRecordsMargins) {
    EXPECT_EQ(component->getComponentName(), "__ui_layout");
    component->setWidthFraction(0.5f);
    EXPECT_FLOAT_EQ(owner->getContentSize().width, 150.0f);
    EXPECT_FLOAT_EQ(component->getLeftMargin(), 100.0f - 75.0f);
    EXPECT_FLOAT_EQ(component->getRightMargin(), 300.0f - (100.0f + 75.0f));
}

TEST_F(LayoutComponentTest, EdgesStretchesAndFractionsOnly) {
    using H = sg::ui::LayoutComponent::HorizontalEdge;
    using V = sg::ui::LayoutComponent::VerticalEdge;
    // Left without fractions only places.
    component->setHorizontalEdge(H::Left);
    component->setMargins(10, 0, 0, 0);
    component->refreshOwnerLayout();
    EXPECT_FLOAT_EQ(owner->getContentSize().width, 40.0f);
    EXPECT_FLOAT_EQ(owner->getPositionRef().x, 30.0f);

    // Centre stretched with margins wider than the parent: width 0.
    component->setHorizontalEdge(H::Centre);
    component->setStretch(true, false);
    component->setMargins(200, 200, 0, 0);
    component->refreshOwnerLayout();
    EXPECT_FLOAT_EQ(owner->getContentSize().width, 0.0f);

    // Top edge.
    component->setVerticalEdge(V::Top);
    component->setMargins(0, 0, 0, 30);
    component->refreshOwnerLayout();
    EXPECT_FLOAT_EQ(owner->getPositionRef().y, 200.0f - 30.0f - 10.0f);

    // Fractions only: a Right edge does nothing, a None edge with a position fraction moves.
    component->setStretch(false, false);
    owner->setContentSize(sg::Size(40, 20));
    owner->setPositionFromVec2(sg::Vec2(100, 50));
    component->setFractionsOnly(true);
    component->setHorizontalEdge(H::Right);
    component->setVerticalEdge(V::None);
    component->setPositionFractionY(0.25f, true);
    component->refreshOwnerLayout();
    EXPECT_FLOAT_EQ(owner->getPositionRef().x, 100.0f);
    EXPECT_FLOAT_EQ(owner->getPositionRef().y, 50.0f);
}

TEST_F(LayoutComponentTest, RefreshReachesDescendantsAndNeedsAParent) {
    sg::Node* child = sg::Node::make();
    child->setContentSize(sg::Size(10, 10));
    owner->attachChild(child);
    auto* childComponent = sg::ui::LayoutComponent::make();
    child->addComponent(childComponent);
    childComponent->setPositionFractionX(0.5f, true);
    component->setSizeFractionsUsed(true);
    component->setSizeFractions(sg::Vec2(0.5f, 0.5f));
    component->refreshOwnerLayout();
    EXPECT_FLOAT_EQ(owner->getContentSize().width, 150.0f);
    EXPECT_FLOAT_EQ(child->getPositionRef().x, 75.0f);

    sg::Node* orphan = sg::Node::make();
    orphan->setPositionFromVec2(sg::Vec2(3, 4));
    auto* lonely = sg::ui::LayoutComponent::make();
    orphan->addComponent(lonely);
    lonely->setPositionFractionX(0.5f, true);
    lonely->refreshOwnerLayout();
    EXPECT_FLOAT_EQ(orphan->getPositionRef().x, 3.0f);
}

}  // namespace

namespace {

TEST_F(LayoutArrangementTest, BackgroundLayersFollowKindAndSize) {
    Layout* layout = makeLayout(Layout::Arrangement::Absolute, 40, 30);
    layout->setBackgroundOpacity(100);
    layout->setBackgroundKind(Layout::BackgroundKind::Solid);
    ASSERT_NE(layout->getColorLayer(), nullptr);
    EXPECT_EQ(layout->getColorLayer()->getLocalOrder(), -2);
    EXPECT_EQ(layout->getColorLayer()->getOpacity(), 100);
    layout->setContentSize(sg::Size(50, 60));
    EXPECT_FLOAT_EQ(layout->getColorLayer()->getContentSize().height, 60.0f);

    layout->setBackgroundKind(Layout::BackgroundKind::Gradient);
    EXPECT_EQ(layout->getColorLayer(), nullptr);
    ASSERT_NE(layout->getGradientLayer(), nullptr);
    EXPECT_EQ(layout->getProtectedChildNodes().size(), 1u);
    layout->setBackgroundKind(Layout::BackgroundKind::None);
    EXPECT_TRUE(layout->getProtectedChildNodes().empty());

    layout->setBackgroundImage("", Layout::ImageSource::LocalFile);  // ignored
    EXPECT_EQ(layout->getBackgroundImage(), nullptr);
    layout->setBackgroundNineSlice(true);
    ASSERT_NE(layout->getBackgroundImage(), nullptr);
    EXPECT_TRUE(layout->getBackgroundImage()->isNineSliceEnabled());
    EXPECT_FLOAT_EQ(layout->getBackgroundImage()->getPositionRef().x, 25.0f);
    EXPECT_EQ(layout->getBackgroundImage()->getLocalOrder(), -1);
}

}  // namespace
