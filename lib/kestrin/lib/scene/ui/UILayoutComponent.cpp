#include "ui/UILayoutComponent.h"

#include <algorithm>
#include <new>

#include "2d/Node.h"

namespace sg::ui {

namespace {
const char* const kComponentName = "__ui_layout";
bool childRefreshEnabled = true;

// One axis of a refresh: the edge rule on a position and a length.
struct Axis {
    int32_t edge;
    float parent;
    float anchor;
    float nearMargin;
    float farMargin;
    bool stretch;
    bool useFraction;
    float fraction;
    bool usePosition;
    float positionFraction;
};

void refreshAxis(const Axis& a, bool fractionsOnly, float* position, float* length) {
    switch (a.edge) {
        case 0:  // None
            if (a.stretch && !fractionsOnly) {
                *length = a.parent * a.fraction;
                *position = a.nearMargin + *length * a.anchor;
            } else {
                if (a.usePosition) *position = a.parent * a.positionFraction;
                if (a.useFraction) *length = a.parent * a.fraction;
            }
            break;
        case 1:  // Left / Bottom
            if (fractionsOnly) break;
            if (a.useFraction || a.stretch) *length = a.parent * a.fraction;
            *position = a.nearMargin + *length * a.anchor;
            break;
        case 2:  // Right / Top
            if (fractionsOnly) break;
            if (a.useFraction || a.stretch) *length = a.parent * a.fraction;
            *position = a.parent - (a.farMargin + (1.0f - a.anchor) * *length);
            break;
        case 3:  // Centre
            if (fractionsOnly) break;
            if (a.stretch) {
                *length = std::max(0.0f, a.parent - a.nearMargin - a.farMargin);
                *position = a.nearMargin + *length * a.anchor;
            } else {
                if (a.useFraction) *length = a.parent * a.fraction;
                *position = a.parent * a.positionFraction;
            }
            break;
        default:
            break;
    }
}
}  // namespace

LayoutComponent* LayoutComponent::make() {
    auto* component = new (std::nothrow) LayoutComponent();
    if (!component) return nullptr;
    if (!component->initComponent()) {
        delete component;
        return nullptr;
    }
    component->autorelease();
    return component;
}

LayoutComponent::LayoutComponent() { componentName = kComponentName; }

void LayoutComponent::setSizeFractionsUsed(bool used) {
    useWidthFraction = used;
    useHeightFraction = used;
}

void LayoutComponent::setSizeFractions(const Vec2& fractions) {
    setWidthFraction(fractions.x);
    setHeightFraction(fractions.y);
}

void LayoutComponent::setWidthFraction(float fraction) {
    widthFraction = fraction;
    if (!owner || !owner->getParentNode()) return;
    const Size size = owner->getContentSize();
    owner->setContentSize(Size(owner->getParentNode()->getContentSize().width * fraction, size.height));
    recordHorizontalMargins();
}

void LayoutComponent::setHeightFraction(float fraction) {
    heightFraction = fraction;
    if (!owner || !owner->getParentNode()) return;
    const Size size = owner->getContentSize();
    owner->setContentSize(Size(size.width, owner->getParentNode()->getContentSize().height * fraction));
    recordVerticalMargins();
}

void LayoutComponent::recordHorizontalMargins() {
    if (!owner || !owner->getParentNode()) return;
    const float x = owner->getPositionRef().x;
    const float ax = owner->getAnchor().x;
    const float w = owner->getContentSize().width;
    leftMargin = x - ax * w;
    rightMargin = owner->getParentNode()->getContentSize().width - (x + (1.0f - ax) * w);
}

void LayoutComponent::recordVerticalMargins() {
    if (!owner || !owner->getParentNode()) return;
    const float y = owner->getPositionRef().y;
    const float ay = owner->getAnchor().y;
    const float h = owner->getContentSize().height;
    bottomMargin = y - ay * h;
    topMargin = owner->getParentNode()->getContentSize().height - (y + (1.0f - ay) * h);
}

void LayoutComponent::refreshOwnerLayout() {
    if (!active || !owner || !owner->getParentNode()) return;
    const Size parent = owner->getParentNode()->getContentSize();
    const Vec2 anchor = owner->getAnchor();
    Size size = owner->getContentSize();
    Vec2 position = owner->getPositionRef();
    refreshAxis({static_cast<int32_t>(horizontalEdge), parent.width, anchor.x, leftMargin, rightMargin, stretchWidth,
                 useWidthFraction, widthFraction, usePositionFractionX, positionFractionX},
                fractionsOnly, &position.x, &size.width);
    refreshAxis({static_cast<int32_t>(verticalEdge), parent.height, anchor.y, bottomMargin, topMargin, stretchHeight,
                 useHeightFraction, heightFraction, usePositionFractionY, positionFractionY},
                fractionsOnly, &position.y, &size.height);
    owner->setPositionFromVec2(position);
    owner->setContentSize(size);
    refreshChildLayoutComponents(owner);
}

void LayoutComponent::refreshChildLayoutComponents(Node* node) {
    if (!childRefreshEnabled || !node) return;
    for (Node* child : node->getChildNodes()) {
        auto* component = dynamic_cast<LayoutComponent*>(child->findComponent(kComponentName));
        if (component && child->getParentNode()) component->refreshOwnerLayout();
    }
}

}  // namespace sg::ui
