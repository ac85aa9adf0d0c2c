#pragma once
// The base of the user-interface widgets: single-touch handling with a pressed look, sizes and
// positions that may follow the parent as fractions, layout parameters, focus, flips, cloning.

#include <cstdint>
#include <functional>
#include <map>

#include "2d/ProtectedNode.h"

namespace sg {

class Component;
class Event;
class EventListenerTouchOneByOne;

namespace ui {

class LayoutParameter;

// How a layout manager reaches a child's layout parameter.
class LayoutParameterProtocol {
public:
    virtual ~LayoutParameterProtocol() = default;
    virtual LayoutParameter* getActiveLayoutParameter() = 0;
};

class Widget : public ProtectedNode, public LayoutParameterProtocol {
public:
    enum class FocusDirection : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
    enum class TouchPhase : int32_t { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };
    enum class SizeMode : int32_t { Absolute = 0, Fraction = 1 };
    enum class PositionMode : int32_t { Absolute = 0, Fraction = 1 };
    enum class LookState : int32_t { Unset = -1, Normal = 0, Highlighted = 1 };

    using FocusChangedHandler = std::function<void(Widget*, Widget*)>;
    using NextFocusProvider = std::function<Widget*(FocusDirection)>;
    using TouchHandler = std::function<void(Ref*, TouchPhase)>;
    using ClickHandler = std::function<void(Ref*)>;
    using TouchSelector = void (Ref::*)(Ref*, TouchPhase);

    static Widget* make();
    ~Widget() override;

    std::string getDescriptionText() const override;
    void setHorizontalScale(float scale) override;
    float getHorizontalScale() const override;
    void setVerticalScale(float scale) override;
    float getVerticalScale() const override;
    void setUniformScale(float scale) override;
    float getUniformScale() const override;
    void setScaleXY(float x, float y) override;
    void setPositionFromVec2(const Vec2& position) override;
    void setContentSize(const Size& size) override;
    void onEnterScene() override;
    void onExitScene() override;
    void visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    bool init() override;

    virtual void setWidgetEnabled(bool enabled);
    virtual void setTouchListening(bool on);
    virtual void setGeneralCallback(std::function<void()> callback);
    virtual void setHorizontalFlip(bool flip);
    virtual bool isHorizontalFlip() const;
    virtual void setVerticalFlip(bool flip);
    virtual bool isVerticalFlip() const;
    virtual void setWidgetSize(const Size& size);
    virtual void setSizeFraction(const Vec2& fraction);
    virtual Size getLayoutSize() const;
    // Edges included.
    virtual bool containsTouchPoint(const Vec2& worldPoint) const;
    virtual bool handleTouchBegan(Touch* touch, Event* event);
    virtual void handleTouchMoved(Touch* touch, Event* event);
    virtual void handleTouchEnded(Touch* touch, Event* event);
    virtual void handleTouchCancelled(Touch* touch, Event* event);
    LayoutParameter* getActiveLayoutParameter() override;
    virtual void setFollowRendererSize(bool on);
    virtual Node* getRendererNode();
    virtual Size getRendererSize() const;
    virtual Widget* findNextFocus(FocusDirection direction, Widget* current);
    virtual void interceptChildTouch(TouchPhase phase, Widget* sender, Touch* touch);
    virtual void onWidgetSizeChanged();
    virtual void createRenderers() {}
    virtual void showNormalState() {}
    virtual void showHighlightedState() {}
    virtual void showDisabledState() {}
    virtual void fireReleased();
    virtual void fireCancelled();
    virtual void fitRenderers() {}
    virtual Widget* makeCloneInstance();
    virtual void copyOwnProperties(Widget* model) {}
    virtual void cloneChildWidgets(Widget* model);

    // The parent node when it is a widget.
    Widget* getParentWidget() const;
    void setHighlightState(bool highlighted);
    float getLeftEdge() const;
    float getBottomEdge() const;
    float getRightEdge() const;
    float getTopEdge() const;
    // Replaces the parameter of the same kind and makes it the active one; null is ignored.
    void useLayoutParameter(LayoutParameter* parameter);
    void copyWidgetProperties(Widget* model);
    // A copy of this widget with its widget children.
    Widget* cloneWidget();
    bool hasFocus() const { return focused; }
    bool acceptsFocus() const { return focusEnabled; }
    void setFocusEnabled(bool enabled) { focusEnabled = enabled; }
    static Widget* getFocusedWidget();
    void announceFocusChange(Widget* lost, Widget* gained);
    void applyFocusChange(Widget* lost, Widget* gained);
    void refreshSizeAndPosition(const Size& parentSize);
    Component* getOrCreateLayoutComponent();

    // Owner settings.
    void setTouchHandler(TouchHandler handler) { touchHandler = std::move(handler); }
    void setClickHandler(ClickHandler handler) { clickHandler = std::move(handler); }
    void setTouchSelector(Ref* target, TouchSelector selector) {
        touchTarget = target;
        touchSelector = selector;
    }
    void setFocusChangedHandler(FocusChangedHandler handler) { focusChangedHandler = std::move(handler); }
    void setNextFocusProvider(NextFocusProvider provider) { nextFocusProvider = std::move(provider); }
    void setPropagatesTouch(bool on) { propagatesTouch = on; }
    void setSizeMode(SizeMode mode) { sizeMode = mode; }
    void setPositionMode(PositionMode mode) { positionMode = mode; }
    void setPositionFraction(const Vec2& fraction) { positionFraction = fraction; }
    void setUsesLayoutComponent(bool on) { usesLayoutComponent = on; }
    void setUnifiedSize(bool on) { unifiedSize = on; }
    void setBright(bool on) { bright = on; }

    bool isWidgetEnabled() const { return enabled; }
    bool isBright() const { return bright; }
    bool isTouchListening() const { return touchEnabled; }
    bool isHighlighted() const { return highlighted; }
    bool isClippedByAncestor() const { return clippedByAncestor; }
    bool followsRenderer() const { return followsRendererSize; }
    LookState getLookState() const { return lookState; }
    SizeMode getSizeMode() const { return sizeMode; }
    PositionMode getPositionMode() const { return positionMode; }
    const Size& getCustomSize() const { return customSize; }
    const Vec2& getSizeFraction() const { return sizeFraction; }
    const Vec2& getPositionFraction() const { return positionFraction; }
    bool wasTouchHit() const { return touchHit; }
    EventListenerTouchOneByOne* getTouchListener() const { return touchListener; }
    const Vec2& getTouchBeganPoint() const { return touchBeganPoint; }
    const Vec2& getTouchMovedPoint() const { return touchMovedPoint; }
    const Vec2& getTouchEndedPoint() const { return touchEndedPoint; }
    const std::map<int32_t, LayoutParameter*>& getLayoutParameters() const { return layoutParameters; }

protected:
    Widget();

    bool insideClippingAncestors(const Vec2& point);
    void fire(TouchPhase phase);
    // The parent widget's content size, or the plain parent node's.
    Size parentContentSize() const;

    FocusChangedHandler focusChangedHandler;
    NextFocusProvider nextFocusProvider;
    bool usesLayoutComponent = false;
    bool unifiedSize = false;
    bool enabled = true;
    bool bright = true;
    bool touchEnabled = false;
    bool highlighted = false;
    bool clippedByAncestor = false;
    bool followsRendererSize = false;
    bool propagatesTouch = true;
    LookState lookState = LookState::Unset;
    SizeMode sizeMode = SizeMode::Absolute;
    PositionMode positionMode = PositionMode::Absolute;
    Size customSize;
    Vec2 sizeFraction;
    Vec2 positionFraction;
    bool touchHit = false;
    EventListenerTouchOneByOne* touchListener = nullptr;
    Vec2 touchBeganPoint;
    Vec2 touchMovedPoint;
    Vec2 touchEndedPoint;
    bool horizontalFlip = false;
    bool verticalFlip = false;
    std::map<int32_t, LayoutParameter*> layoutParameters;
    int32_t activeParameterKind = 0;
    bool focused = false;
    bool focusEnabled = true;
    Ref* touchTarget = nullptr;
    TouchSelector touchSelector = nullptr;
    TouchHandler touchHandler;
    ClickHandler clickHandler;
    std::function<void()> generalHandler;
};

}  // namespace ui
}  // namespace sg
