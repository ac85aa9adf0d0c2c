#include "ui/UIWidget.h"

#include <new>

#include "2d/Component.h"
#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "base/Touch.h"
#include "ui/UILayout.h"
#include "ui/UILayoutComponent.h"
#include "ui/UILayoutParameter.h"

namespace sg::ui {

namespace {
Widget* focusedWidget = nullptr;

float fractionOf(float value, float whole) { return whole > 0.0f ? value / whole : 0.0f; }
}  // namespace

Widget* Widget::make() {
    auto* widget = new (std::nothrow) Widget();
    if (!widget) return nullptr;
    if (!widget->init()) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

Widget::Widget() = default;

Widget::~Widget() {
    if (touchListener) {
        if (nodeEventDispatcher) nodeEventDispatcher->removeListener(touchListener);
        touchListener->release();
        touchListener = nullptr;
    }
    for (auto& entry : layoutParameters) entry.second->release();
    layoutParameters.clear();
    if (focusedWidget == this) focusedWidget = nullptr;
}

std::string Widget::getDescriptionText() const { return "Widget"; }

bool Widget::init() {
    if (!ProtectedNode::init()) return false;
    createRenderers();
    bright = true;
    lookState = LookState::Normal;
    showNormalState();
    focusChangedHandler = [this](Widget* lost, Widget* gained) { applyFocusChange(lost, gained); };
    nextFocusProvider = nullptr;
    setAnchor(Vec2(0.5f, 0.5f));
    setFollowRendererSize(true);
    return true;
}

// ---- scale and flips

void Widget::setHorizontalScale(float scale) { Node::setHorizontalScale(horizontalFlip ? -scale : scale); }
float Widget::getHorizontalScale() const {
    const float stored = Node::getHorizontalScale();
    return horizontalFlip ? -stored : stored;
}
void Widget::setVerticalScale(float scale) { Node::setVerticalScale(verticalFlip ? -scale : scale); }
float Widget::getVerticalScale() const {
    const float stored = Node::getVerticalScale();
    return verticalFlip ? -stored : stored;
}
void Widget::setUniformScale(float scale) {
    setHorizontalScale(scale);
    setVerticalScale(scale);
    setDepthScale(scale);
}
float Widget::getUniformScale() const { return getHorizontalScale(); }
void Widget::setScaleXY(float x, float y) {
    setHorizontalScale(x);
    setVerticalScale(y);
}

void Widget::setHorizontalFlip(bool flip) {
    const float scale = getHorizontalScale();
    horizontalFlip = flip;
    setHorizontalScale(scale);
}
bool Widget::isHorizontalFlip() const { return horizontalFlip; }
void Widget::setVerticalFlip(bool flip) {
    const float scale = getVerticalScale();
    verticalFlip = flip;
    setVerticalScale(scale);
}
bool Widget::isVerticalFlip() const { return verticalFlip; }

// ---- size and position

Size Widget::parentContentSize() const {
    return parentNode ? parentNode->getContentSize() : Size::ZERO;
}

void Widget::setContentSize(const Size& size) {
    Node::setContentSize(size);
    customSize = size;
    if (!unifiedSize && followsRendererSize) contentExtent = getRendererSize();
    if (!usesLayoutComponent && runningFlag) {
        const Size parent = parentContentSize();
        sizeFraction = Vec2(fractionOf(customSize.width, parent.width), fractionOf(customSize.height, parent.height));
    }
    onWidgetSizeChanged();
}

void Widget::setWidgetSize(const Size& size) { setContentSize(size); }
Size Widget::getLayoutSize() const { return contentExtent; }
Node* Widget::getRendererNode() { return this; }
Size Widget::getRendererSize() const { return contentExtent; }

void Widget::setFollowRendererSize(bool on) {
    if (unifiedSize) {
        setContentSize(customSize);
        return;
    }
    if (followsRendererSize == on) return;
    followsRendererSize = on;
    setContentSize(on ? getRendererSize() : customSize);
}

void Widget::setSizeFraction(const Vec2& fraction) {
    if (usesLayoutComponent) {
        auto* component = static_cast<LayoutComponent*>(getOrCreateLayoutComponent());
        component->setSizeFractionsUsed(true);
        component->setSizeFractions(fraction);
        component->refreshOwnerLayout();
        return;
    }
    sizeFraction = fraction;
    Size size = customSize;
    if (runningFlag) {
        const Size parent = parentContentSize();
        size = Size(parent.width * fraction.x, parent.height * fraction.y);
    }
    setContentSize(followsRendererSize ? getRendererSize() : size);
    customSize = size;
}

void Widget::refreshSizeAndPosition(const Size& parentSize) {
    switch (sizeMode) {
        case SizeMode::Absolute:
            setContentSize(followsRendererSize ? getRendererSize() : customSize);
            sizeFraction = Vec2(fractionOf(customSize.width, parentSize.width),
                                fractionOf(customSize.height, parentSize.height));
            break;
        case SizeMode::Fraction: {
            const Size size(parentSize.width * sizeFraction.x, parentSize.height * sizeFraction.y);
            setContentSize(followsRendererSize ? getRendererSize() : size);
            customSize = size;
            break;
        }
    }
    Vec2 p = getPositionRef();
    switch (positionMode) {
        case PositionMode::Absolute:
            if (parentSize.width > 0.0f && parentSize.height > 0.0f) {
                positionFraction = Vec2(p.x / parentSize.width, p.y / parentSize.height);
            } else {
                positionFraction = Vec2::ZERO;
            }
            break;
        case PositionMode::Fraction:
            p = Vec2(parentSize.width * positionFraction.x, parentSize.height * positionFraction.y);
            break;
    }
    setPositionFromVec2(p);
}

void Widget::setPositionFromVec2(const Vec2& position) {
    if (!usesLayoutComponent && runningFlag) {
        if (Widget* parent = getParentWidget()) {
            const Size size = parent->getContentSize();
            if (size.width > 0.0f && size.height > 0.0f) {
                positionFraction = Vec2(position.x / size.width, position.y / size.height);
            } else {
                positionFraction = Vec2::ZERO;
            }
        }
    }
    ProtectedNode::setPositionFromVec2(position);
}

void Widget::onWidgetSizeChanged() {
    if (usesLayoutComponent) return;
    for (Node* child : childNodes) {
        if (auto* widget = dynamic_cast<Widget*>(child)) widget->refreshSizeAndPosition(contentExtent);
    }
}

void Widget::onEnterScene() {
    if (!usesLayoutComponent) refreshSizeAndPosition(parentContentSize());
    ProtectedNode::onEnterScene();
}

void Widget::onExitScene() {
    stopEveryFrame();
    ProtectedNode::onExitScene();
}

void Widget::visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!visibleFlag) return;
    fitRenderers();
    ProtectedNode::visitNode(renderer, parentTransform, parentFlags);
}

float Widget::getLeftEdge() const { return getPositionRef().x - anchor.x * contentExtent.width; }
float Widget::getBottomEdge() const { return getPositionRef().y - anchor.y * contentExtent.height; }
float Widget::getRightEdge() const { return getLeftEdge() + contentExtent.width; }
float Widget::getTopEdge() const { return getBottomEdge() + contentExtent.height; }

// ---- touch

void Widget::setWidgetEnabled(bool on) { enabled = on; }
void Widget::setGeneralCallback(std::function<void()> callback) { generalHandler = std::move(callback); }

void Widget::setTouchListening(bool on) {
    if (touchEnabled == on) return;
    touchEnabled = on;
    if (on) {
        touchListener = EventListenerTouchOneByOne::make();
        touchListener->retain();
        touchListener->setTouchFlag(true);
        touchListener->beganHandler = [this](Touch* t, Event* e) { return handleTouchBegan(t, e); };
        touchListener->movedHandler = [this](Touch* t, Event* e) { handleTouchMoved(t, e); };
        touchListener->endedHandler = [this](Touch* t, Event* e) { handleTouchEnded(t, e); };
        touchListener->cancelledHandler = [this](Touch* t, Event* e) { handleTouchCancelled(t, e); };
        if (nodeEventDispatcher) nodeEventDispatcher->addListenerForNode(touchListener, this);
    } else if (touchListener) {
        if (nodeEventDispatcher) nodeEventDispatcher->removeListener(touchListener);
        touchListener->release();
        touchListener = nullptr;
    }
}

Widget* Widget::getParentWidget() const { return dynamic_cast<Widget*>(parentNode); }

bool Widget::containsTouchPoint(const Vec2& worldPoint) const {
    const Vec2 local = worldPointToNodeSpace(worldPoint);
    return Rect(0.0f, 0.0f, contentExtent.width, contentExtent.height).containsPoint(local);
}

bool Widget::insideClippingAncestors(const Vec2& point) {
    Widget* start = this;
    start->clippedByAncestor = false;
    Widget* walker = start->getParentWidget();
    while (walker) {
        auto* layout = dynamic_cast<Layout*>(walker);
        if (layout && layout->isClipping()) {
            start->clippedByAncestor = true;
            if (!layout->containsTouchPoint(point)) return false;
            start = layout;
            start->clippedByAncestor = false;
        }
        walker = walker->getParentWidget();
    }
    return true;
}

bool Widget::handleTouchBegan(Touch* touch, Event*) {
    touchHit = false;
    bool refused = !visibleFlag || !enabled;
    // Every widget above, skipping plain nodes, must be enabled.
    for (Node* up = parentNode; !refused && up; up = up->getParentNode()) {
        auto* widget = dynamic_cast<Widget*>(up);
        if (widget && !widget->isWidgetEnabled()) refused = true;
    }
    for (Node* up = parentNode; !refused && up; up = up->getParentNode()) {
        if (!up->isVisible()) refused = true;
    }
    if (!refused) {
        touchBeganPoint = touch->getGLLocation();
        touchHit = containsTouchPoint(touchBeganPoint) && insideClippingAncestors(touchBeganPoint);
    }
    if (!touchHit) return false;
    setHighlightState(true);
    if (propagatesTouch) {
        if (Widget* parent = getParentWidget()) parent->interceptChildTouch(TouchPhase::Began, this, touch);
    }
    fire(TouchPhase::Began);
    return true;
}

void Widget::handleTouchMoved(Touch* touch, Event*) {
    touchMovedPoint = touch->getGLLocation();
    setHighlightState(containsTouchPoint(touchMovedPoint));
    if (propagatesTouch) {
        if (Widget* parent = getParentWidget()) parent->interceptChildTouch(TouchPhase::Moved, this, touch);
    }
    fire(TouchPhase::Moved);
}

void Widget::handleTouchEnded(Touch* touch, Event*) {
    touchEndedPoint = touch->getGLLocation();
    if (propagatesTouch) {
        if (Widget* parent = getParentWidget()) parent->interceptChildTouch(TouchPhase::Ended, this, touch);
    }
    const bool wasHighlighted = highlighted;
    setHighlightState(false);
    if (wasHighlighted) {
        fireReleased();
    } else {
        fireCancelled();
    }
}

void Widget::handleTouchCancelled(Touch*, Event*) {
    setHighlightState(false);
    fireCancelled();
}

void Widget::interceptChildTouch(TouchPhase phase, Widget* sender, Touch* touch) {
    if (Widget* parent = getParentWidget()) parent->interceptChildTouch(phase, sender, touch);
}

void Widget::setHighlightState(bool h) {
    if (highlighted == h) return;
    highlighted = h;
    if (!bright) {
        showDisabledState();
        return;
    }
    if (h) {
        if (lookState != LookState::Highlighted) {
            lookState = LookState::Highlighted;
            showHighlightedState();
        }
    } else if (lookState != LookState::Normal) {
        lookState = LookState::Normal;
        showNormalState();
    }
}

void Widget::fire(TouchPhase phase) {
    retain();
    if (touchHandler) touchHandler(this, phase);
    if (touchTarget && touchSelector) (touchTarget->*touchSelector)(this, phase);
    if (phase == TouchPhase::Ended && clickHandler) clickHandler(this);
    release();
}

void Widget::fireReleased() { fire(TouchPhase::Ended); }
void Widget::fireCancelled() { fire(TouchPhase::Cancelled); }

// ---- layout parameters

void Widget::useLayoutParameter(LayoutParameter* parameter) {
    if (!parameter) return;
    const int32_t kind = parameter->getKind();
    parameter->retain();
    auto found = layoutParameters.find(kind);
    if (found != layoutParameters.end()) {
        found->second->release();
        layoutParameters.erase(found);
    }
    layoutParameters.emplace(kind, parameter);
    activeParameterKind = kind;
}

LayoutParameter* Widget::getActiveLayoutParameter() {
    auto found = layoutParameters.find(activeParameterKind);
    return found == layoutParameters.end() ? nullptr : found->second;
}

Component* Widget::getOrCreateLayoutComponent() {
    if (Component* existing = findComponent("__ui_layout")) return existing;
    LayoutComponent* component = LayoutComponent::make();
    addComponent(component);
    return component;
}

// ---- focus

Widget* Widget::getFocusedWidget() { return focusedWidget; }

Widget* Widget::findNextFocus(FocusDirection direction, Widget* current) {
    if (nextFocusProvider && nextFocusProvider(direction)) {
        Widget* next = nextFocusProvider(direction);
        announceFocusChange(this, next);
        return next;
    }
    auto* currentLayout = dynamic_cast<Layout*>(current);
    if (focused || currentLayout) {
        if (auto* parent = dynamic_cast<Layout*>(parentNode)) return parent->findNextFocus(direction, current);
        if (currentLayout) return currentLayout->findNextFocus(direction, current);
        return current;
    }
    return current;
}

void Widget::announceFocusChange(Widget* lost, Widget* gained) {
    Widget* loser = nullptr;
    if (lost) loser = lost->focused ? lost : focusedWidget;
    if (loser == gained) return;
    if (gained && gained->focusChangedHandler) gained->focusChangedHandler(loser, gained);
    if (loser && loser->focusChangedHandler) loser->focusChangedHandler(loser, gained);
    EventFocus event(loser, gained);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void Widget::applyFocusChange(Widget* lost, Widget* gained) {
    if (lost) lost->focused = false;
    if (gained) {
        gained->focused = true;
        focusedWidget = gained;
    }
}

// ---- cloning

Widget* Widget::makeCloneInstance() { return Widget::make(); }

Widget* Widget::cloneWidget() {
    Widget* copy = makeCloneInstance();
    if (!copy) return nullptr;
    copy->copyWidgetProperties(this);
    copy->cloneChildWidgets(this);
    return copy;
}

void Widget::copyWidgetProperties(Widget* model) {
    setWidgetEnabled(model->enabled);
    setVisible(model->isVisible());
    bright = model->bright;
    if (bright) {
        lookState = LookState::Normal;
        showNormalState();
    } else {
        showDisabledState();
    }
    setTouchListening(model->touchEnabled);
    setLocalOrder(model->getLocalOrder());
    setTag(model->getTag());
    setName(model->getName());
    followsRendererSize = model->followsRendererSize;
    setContentSize(model->getContentSize());
    customSize = model->customSize;
    sizeMode = model->sizeMode;
    sizeFraction = model->sizeFraction;
    positionMode = model->positionMode;
    positionFraction = model->positionFraction;
    setPositionFromVec2(model->getPositionRef());
    setAnchor(model->getAnchor());
    setHorizontalScale(model->getHorizontalScale());
    setVerticalScale(model->getVerticalScale());
    setRotationDegrees(model->getRotationDegrees());
    setRotationSkewX(model->getRotationSkewX());
    setRotationSkewY(model->getRotationSkewY());
    setHorizontalFlip(model->horizontalFlip);
    setVerticalFlip(model->verticalFlip);
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    touchHandler = model->touchHandler;
    touchTarget = model->touchTarget;
    touchSelector = model->touchSelector;
    clickHandler = model->clickHandler;
    focused = model->focused;
    focusEnabled = model->focusEnabled;
    propagatesTouch = model->propagatesTouch;
    copyOwnProperties(model);
    for (auto& entry : model->layoutParameters) useLayoutParameter(entry.second->cloneParameter());
}

void Widget::cloneChildWidgets(Widget* model) {
    for (Node* child : model->getChildNodes()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (!widget) continue;
        Widget* copy = widget->makeCloneInstance();
        if (!copy) continue;
        copy->copyWidgetProperties(widget);
        copy->cloneChildWidgets(widget);
        attachChild(copy);
    }
}

}  // namespace sg::ui
