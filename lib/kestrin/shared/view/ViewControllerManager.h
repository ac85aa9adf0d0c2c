#pragma once
// The one place screens live: the stack of shown view controllers, the queue of controllers
// waiting for an empty stack, deferred pushes of names not yet allowed, and three single slots
// (background, slide screen, overlay), all as children of one root layer in the scene. Owns its
// controllers through shared pointers, the root layer (through the scene) and its input
// listeners; routes single touches and the menu and back keys to the screens.

#include <array>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/CheckedAt.h"
#include "common/scene_ptr.h"
#include "math/Rect.h"

namespace sg {
class Event;
class EventListenerKeyboard;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class Node;
class Scene;
class Touch;
}  // namespace sg

namespace Vrn {

class AugmentedNode;
class Button;
class SwipeableView;
class TextField;
class ViewController;
class VrnTouch;

class ViewControllerManager {
public:
    // A node that follows a touch: the pressed button or an active swipe view.
    struct TouchTarget {
        scene_ptr<sg::Node> node;
        std::shared_ptr<VrnTouch> touch;
        std::weak_ptr<VrnTouch> pendingTouch;
        void clear()
        {
            node = nullptr;
            touch.reset();
            pendingTouch.reset();
        }
    };
    enum class ClaimResult { Pressed = 0, Focused = 1, Swiping = 2, Busy = 3, None = 4 };
    // Makes the exit prompt (title, text, confirm action) the back key shows when no screen
    // takes it.
    using ExitPromptMaker = std::function<std::shared_ptr<ViewController>(
        const std::string& title, const std::string& text, std::function<void()> onConfirm)>;

    static ViewControllerManager& getInstance();
    ViewControllerManager(const ViewControllerManager&) = delete;
    ViewControllerManager& operator=(const ViewControllerManager&) = delete;

    // The scene and the root layer.
    void setViewLayer(sg::Scene* layer);
    sg::Node* getRootLayer() const { return _rootLayer; }
    void loadTransitionSettings();

    // The stack and the queue.
    void pushViewController(std::shared_ptr<ViewController> controller, bool playAppearSound = true);
    void queueViewController(std::shared_ptr<ViewController> controller, bool atFront = false);
    void setQueuePaused(bool paused);
    bool isQueuePaused() const { return _queuePaused; }
    void removeViewController(ViewController* controller);
    void popViewController();
    void removeOrDequeueViewController(ViewController* controller);
    void removeViewControllersNamed(const std::string& name);
    void closeAll();
    bool bringViewControllerToFront(const std::string& name);
    bool bringViewControllerToFront(ViewController* controller);
    std::shared_ptr<ViewController> getTopViewController() const;
    std::string getTopViewControllerName() const;
    std::shared_ptr<ViewController> findViewController(ViewController* controller) const;
    const std::vector<std::shared_ptr<ViewController>>& getViewControllers() const { return _viewControllers; }
    std::size_t queuedCount() const { return _queue.size(); }
    std::size_t pendingPushCount() const { return _pendingPushes.size(); }
    template <class T>
    std::vector<T*> getViewControllersOfType() const;
    template <class T>
    T* getViewControllerOfType() const;
    // Type queries over the stack, bottom to top (queued controllers are not looked at): every
    // controller of the class, whether there is one, and the lowest one (null when none).
    template <class T>
    std::vector<T*> viewControllersOfType() const
    {
        return getViewControllersOfType<T>();
    }
    template <class T>
    bool hasViewControllerOfType() const
    {
        return getViewControllerOfType<T>() != nullptr;
    }
    template <class T>
    T* firstViewControllerOfType() const;
    // A controller of the class on the stack or waiting in the queue.
    template <class T>
    bool isShownOrQueued() const;

    // The single slots and the allowed names.
    void setBackgroundViewController(std::shared_ptr<ViewController> controller);
    std::shared_ptr<ViewController> getBackgroundViewController() const { return _backgroundViewController; }
    void setOverlayViewController(std::shared_ptr<ViewController> controller);
    std::shared_ptr<ViewController> getOverlayViewController() const { return _overlayViewController; }
    void setAllowedViewControllers(std::vector<std::string> names) { _allowedViewControllers = std::move(names); }
    void clearAllowedViewControllers() { _allowedViewControllers.clear(); }

    // Screen space, alerts, editing and restart.
    sg::Rect getAvailableScreenRect() const;
    void showAlert(const std::string& title, const std::string& message);
    void endTextEditing();
    void reset();

    // Touch input (single touches; multi-touch forwarding is never registered).
    virtual bool onTouchBegan(sg::Touch* touch, sg::Event* event);
    virtual void onTouchMoved(sg::Touch* touch, sg::Event* event);
    virtual void onTouchEnded(sg::Touch* touch, sg::Event* event);
    virtual void onTouchCancelled(sg::Touch* touch, sg::Event* event);
    virtual bool sgTouchBegan(const std::shared_ptr<VrnTouch>& touch);
    virtual void sgTouchesMoved(const std::shared_ptr<VrnTouch>& touch);
    virtual void sgTouchEnded(const std::shared_ptr<VrnTouch>& touch);
    virtual void sgTouchCancelled(const std::shared_ptr<VrnTouch>& touch);
    bool handleTapOnNode(sg::Touch* touch, sg::Node* node);
    void setPlayAreaDragging(bool dragging) { _playAreaDragging = dragging; }
    bool isPlayAreaDragging() const { return _playAreaDragging; }
    void registerListeners();
    void unregisterListeners();

    // Keys (menu 18, back 6) and the exit prompt.
    virtual void onKeyReleased(int keyCode, sg::Event* event);
    virtual void exitApplication();
    void setExitPromptMaker(ExitPromptMaker maker) { _exitPromptMaker = std::move(maker); }
    void setExitOperation(std::function<void()> exit) { _exitOperation = std::move(exit); }

    // Routing state.
    Button* getActiveButton() const;
    SwipeableView* getActiveSwipeView(int axis) const;
    TextField* getActiveTextField() const { return _activeTextField; }
    std::size_t activeTouchCount() const { return _activeTouches.size(); }
    // The touched nodes below the start node: ancestors before descendants.
    void collectTouchedNodes(sg::Touch* touch, sg::Node* start, std::deque<sg::Node*>& out) const;

private:
    ViewControllerManager();
    ~ViewControllerManager();

    bool isNameAllowed(const std::string& name) const;
    void notifyStackChanged();
    bool showNextQueued();
    void showController(ViewController& controller, int order);
    void clearTouchState();
    void detachView(ViewController& controller);

    // Routing steps.
    bool dispatchTouchToViewController(ViewController* controller, const std::shared_ptr<VrnTouch>& touch);
    bool claimTouchedNodes(const std::shared_ptr<VrnTouch>& touch, std::deque<sg::Node*>& nodes);
    ClaimResult claimNode(sg::Node* node, const std::shared_ptr<VrnTouch>& touch);
    bool tryBeginSwipe(sg::Node* node, const std::shared_ptr<VrnTouch>& touch);
    ClaimResult tryPressButton(sg::Node* node, const std::shared_ptr<VrnTouch>& touch);
    ClaimResult tryFocusTextField(sg::Node* node, const std::shared_ptr<VrnTouch>& touch);
    bool canPressButton(Button* button, int mode) const;
    void setActiveButton(Button* button, const std::shared_ptr<VrnTouch>& touch);
    void activateSwipeView(SwipeableView* view);
    TouchTarget& swipeEntry(int axis, const char* expression);
    std::shared_ptr<VrnTouch> findActiveTouch(sg::Touch* touch) const;
    void removeActiveTouch(sg::Touch* touch);
    bool isActiveButtonTouch(const std::shared_ptr<VrnTouch>& touch) const;
    void showException(const std::string& text);
    // The error modal's context: the top screen's name (or "HudController") and the pressed button.
    std::string errorContext() const;
    // Forgets the pressed button and the swipes, then shows the error modal.
    void failRouting(const std::exception& error, const std::string& context);
    // The entry's view is bound to the touch, or the touch began on it.
    static bool followsTouch(const TouchTarget& entry, const std::shared_ptr<VrnTouch>& touch);
    void handleKey(int keyCode);

    std::vector<std::shared_ptr<ViewController>> _viewControllers;
    std::deque<std::shared_ptr<ViewController>> _queue;
    std::deque<std::pair<std::shared_ptr<ViewController>, bool>> _pendingPushes;
    TouchTarget _activeButton;
    std::array<TouchTarget, 4> _activeSwipeViews;
    TextField* _activeTextField = nullptr;
    std::shared_ptr<ViewController> _backgroundViewController;
    bool _queuePaused = false;
    scene_ptr<sg::Scene> _viewLayer;
    sg::Node* _rootLayer = nullptr;
    float _dragThreshold = 6.0f;
    int _transitionIn = 0;
    int _transitionOut = 0;
    std::vector<std::string> _allowedViewControllers;
    std::shared_ptr<ViewController> _overlayViewController;
    scene_ptr<sg::EventListenerTouchOneByOne> _touchListener;
    scene_ptr<sg::EventListenerTouchAllAtOnce> _touchesListener;
    scene_ptr<sg::EventListenerKeyboard> _keyListener;
    std::vector<std::shared_ptr<VrnTouch>> _activeTouches;
    bool _playAreaDragging = false;
    ExitPromptMaker _exitPromptMaker;
    std::function<void()> _exitOperation;
};

template <class T>
std::vector<T*> ViewControllerManager::getViewControllersOfType() const
{
    std::vector<T*> found;
    for (const auto& controller : _viewControllers)
        if (T* typed = dynamic_cast<T*>(controller.get())) found.push_back(typed);
    return found;
}

template <class T>
T* ViewControllerManager::getViewControllerOfType() const
{
    for (const auto& controller : _viewControllers)
        if (T* typed = dynamic_cast<T*>(controller.get())) return typed;
    return nullptr;
}

template <class T>
T* ViewControllerManager::firstViewControllerOfType() const
{
    const std::vector<T*> vcs = viewControllersOfType<T>();
    if (vcs.empty()) return nullptr;
    return VRN_CHECKED_AT(vcs, 0);
}

template <class T>
bool ViewControllerManager::isShownOrQueued() const
{
    if (hasViewControllerOfType<T>()) return true;
    for (const auto& controller : _queue)
        if (controller && dynamic_cast<T*>(controller.get())) return true;
    return false;
}

}  // namespace Vrn
