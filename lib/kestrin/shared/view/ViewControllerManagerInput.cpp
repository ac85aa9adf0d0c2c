// The input side of the view-controller manager: which screen and widget takes a touch, swipe
// axis resolution, and the menu and back keys.

#include <cmath>
#include <exception>

#include "2d/Scene.h"
#include "common/CheckedAt.h"
#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "base/Touch.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Error.h"
#include "common/Localization/LocalDataManager.h"
#include "core/PerformanceTimer.h"
#include "model/Player.h"
#include "view/Button.h"
#include "view/SwipeableView.h"
#include "view/TableView.h"
#include "view/TextField.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"
#include "view/VrnTouch.h"

namespace Vrn {

namespace {

constexpr int kDimLayerTag = 9999;
constexpr float kSwipeLockDistance = 30.0f;
constexpr int kMenuKey = 18;
constexpr int kBackKey = 6;
constexpr int kInteractionMenuKey = 8;
constexpr int kInteractionBackKey = 9;
constexpr int kInteractionOutsideTap = 10;
constexpr const char* kErrorTitle = "ENGINE_VCBUTTON_ERROR_TITLE";

bool isTouchable(sg::Node* node)
{
    if (!node->isVisible()) return false;
    AugmentedNode* augmented = AugmentedNode::of(node);
    return !augmented || augmented->isTouchEnabled();
}

bool interactionAllowed(int kind, const std::string& name)
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return !player || player->isInteractionAllowed(kind, name);
}

std::string nameOf(sg::Node* node)
{
    AugmentedNode* augmented = node ? AugmentedNode::of(node) : nullptr;
    return augmented ? augmented->getAugmentedName() : std::string();
}

}  // namespace

ViewControllerManager::ViewControllerManager()
{
    auto* touchListener = sg::EventListenerTouchOneByOne::make();
    touchListener->beganHandler = [this](sg::Touch* t, sg::Event* e) { return onTouchBegan(t, e); };
    touchListener->movedHandler = [this](sg::Touch* t, sg::Event* e) { onTouchMoved(t, e); };
    touchListener->endedHandler = [this](sg::Touch* t, sg::Event* e) { onTouchEnded(t, e); };
    touchListener->cancelledHandler = [this](sg::Touch* t, sg::Event* e) { onTouchCancelled(t, e); };
    touchListener->setTouchFlag(true);
    _touchListener = touchListener;

    auto* keyListener = sg::EventListenerKeyboard::make();
    keyListener->releasedHandler = [this](sg::EventKeyboard::KeyCode code, sg::Event* e) {
        onKeyReleased(int(code), e);
    };
    _keyListener = keyListener;
    registerListeners();
}

void ViewControllerManager::registerListeners()
{
    sg::EventDispatcher* dispatcher = sg::Director::getInstance()->getEventDispatcher();
    if (!dispatcher) return;
    dispatcher->addListenerWithFixedPriority(_touchListener.get(), 1);
    dispatcher->addListenerWithFixedPriority(_keyListener.get(), 1);
}

void ViewControllerManager::unregisterListeners()
{
    sg::EventDispatcher* dispatcher = sg::Director::getInstance()->getEventDispatcher();
    if (!dispatcher) return;
    dispatcher->removeListener(_touchListener.get());
    dispatcher->removeListener(_keyListener.get());
}

// --- state helpers ---

Button* ViewControllerManager::getActiveButton() const
{
    return dynamic_cast<Button*>(_activeButton.node.get());
}

SwipeableView* ViewControllerManager::getActiveSwipeView(int axis) const
{
    if (axis < 0 || axis >= 4) return nullptr;
    return dynamic_cast<SwipeableView*>(_activeSwipeViews[std::size_t(axis)].node.get());
}

ViewControllerManager::TouchTarget& ViewControllerManager::swipeEntry(int axis, const char* expression)
{
    if (axis < 0 || axis >= 4) {
        VRN_INVALID_KEY("_activeSwipeViews", expression, std::to_string(axis));
    }
    return _activeSwipeViews[std::size_t(axis)];
}

std::shared_ptr<VrnTouch> ViewControllerManager::findActiveTouch(sg::Touch* touch) const
{
    for (const auto& record : _activeTouches)
        if (record->getTouch() == touch) return record;
    return nullptr;
}

void ViewControllerManager::removeActiveTouch(sg::Touch* touch)
{
    for (auto it = _activeTouches.begin(); it != _activeTouches.end(); ++it)
        if ((*it)->getTouch() == touch) {
            _activeTouches.erase(it);
            return;
        }
}

bool ViewControllerManager::isActiveButtonTouch(const std::shared_ptr<VrnTouch>& touch) const
{
    return _activeButton.node && VrnTouch::isSameTouch(_activeButton.touch.get(), touch.get());
}

void ViewControllerManager::setActiveButton(Button* button, const std::shared_ptr<VrnTouch>& touch)
{
    if (!button) {
        _activeButton.clear();
        return;
    }
    _activeButton.node = button;
    std::shared_ptr<VrnTouch> claimed = findActiveTouch(touch->getTouch());
    _activeButton.touch = claimed ? claimed : touch;
    _activeButton.pendingTouch.reset();
}

void ViewControllerManager::activateSwipeView(SwipeableView* view)
{
    const int axis = view->getSwipeableAxis();
    TouchTarget& entry = swipeEntry(axis, "swipeView->getSwipeableAxis()");
    if (entry.node.get() != view) {
        entry.clear();
        entry.node = view;
    }
    if (axis == kSwipeableAxisAll)
        for (int other = 0; other < 3; ++other) _activeSwipeViews[std::size_t(other)].clear();
}

void ViewControllerManager::showException(const std::string& text)
{
    Error::showError(kErrorTitle, text);
}

std::string ViewControllerManager::errorContext() const
{
    const std::shared_ptr<ViewController> top = getTopViewController();
    std::string context = top ? top->getName() : std::string("HudController");
    if (_activeButton.node) context += "." + nameOf(_activeButton.node.get());
    return context;
}

void ViewControllerManager::failRouting(const std::exception& error, const std::string& context)
{
    _activeButton.clear();
    for (TouchTarget& entry : _activeSwipeViews) entry.clear();
    showException(std::string(error.what()) + " " + context);
}

bool ViewControllerManager::followsTouch(const TouchTarget& entry, const std::shared_ptr<VrnTouch>& touch)
{
    return touch && (entry.touch == touch || entry.pendingTouch.lock() == touch);
}

void ViewControllerManager::endTextEditing()
{
    TextField* field = _activeTextField;
    _activeTextField = nullptr;
    if (field) field->endEditing();
}

// --- platform entry points ---

bool ViewControllerManager::onTouchBegan(sg::Touch* touch, sg::Event*)
{
    return sgTouchBegan(VrnTouch::create(touch));
}

void ViewControllerManager::onTouchMoved(sg::Touch* touch, sg::Event*)
{
    std::shared_ptr<VrnTouch> record = findActiveTouch(touch);
    sgTouchesMoved(record ? record : VrnTouch::create(touch));
}

void ViewControllerManager::onTouchEnded(sg::Touch* touch, sg::Event*)
{
    std::shared_ptr<VrnTouch> record = findActiveTouch(touch);
    sgTouchEnded(record ? record : VrnTouch::create(touch));
}

void ViewControllerManager::onTouchCancelled(sg::Touch* touch, sg::Event*)
{
    std::shared_ptr<VrnTouch> record = findActiveTouch(touch);
    sgTouchCancelled(record ? record : VrnTouch::create(touch));
}

// --- touch began ---

bool ViewControllerManager::sgTouchBegan(const std::shared_ptr<VrnTouch>& touch)
{
    if (_playAreaDragging) return false;
    PerformanceTimer timer("ViewControllerManager::sgTouchBegan");
    const std::shared_ptr<ViewController> top = getTopViewController();
    const TouchTarget pressed = _activeButton;
    try {
        if (!touch || !touch->getTouch()) return false;
        _activeTouches.push_back(touch);
        if (_activeButton.node) return true;
        for (const TouchTarget& entry : _activeSwipeViews)
            if (entry.node) return true;

        if (dispatchTouchToViewController(_overlayViewController.get(), touch)) return true;
        const std::vector<std::shared_ptr<ViewController>> stack = _viewControllers;
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (dispatchTouchToViewController(it->get(), touch)) return true;
        if (dispatchTouchToViewController(_backgroundViewController.get(), touch)) return true;

        removeActiveTouch(touch->getTouch());
        return false;
    } catch (const std::exception& error) {
        showException(std::string(error.what()) + " " + nameOf(_activeButton.node.get()));
        return false;
    }
}

bool ViewControllerManager::dispatchTouchToViewController(ViewController* controller,
                                                          const std::shared_ptr<VrnTouch>& touch)
{
    if (!controller) return false;
    if (controller->ignoresTouches()) return controller->blocksTouches();
    const auto keep = controller->weak_from_this().lock();

    std::deque<sg::Node*> nodes;
    if (View* view = controller->getView()) collectTouchedNodes(touch->getTouch(), view, nodes);
    bool eatingFound = false;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        auto* view = dynamic_cast<View*>(*it);
        if (!view || view->eatsTouches()) {
            eatingFound = true;
            break;
        }
    }
    const bool answer = !nodes.empty() && claimTouchedNodes(touch, nodes);

    const bool isTopOrBackground =
        (!_viewControllers.empty() && _viewControllers.back().get() == controller) ||
        _backgroundViewController.get() == controller;
    if (!eatingFound && isTopOrBackground && interactionAllowed(kInteractionOutsideTap, controller->getName()))
        controller->closeIfAllowed();
    return answer || controller->blocksTouches();
}

void ViewControllerManager::collectTouchedNodes(sg::Touch* touch, sg::Node* start, std::deque<sg::Node*>& out) const
{
    if (!isTouchable(start)) return;
    sg::Node* parent = start->getParentNode();
    if (parent && typeid(*parent) != typeid(TableView) && parent->getHorizontalScale() != 0.0f &&
        parent->getVerticalScale() != 0.0f) {
        const sg::Rect box = start->getBoundsInParent();
        auto* view = dynamic_cast<View*>(start);
        if (box.size.width > 0.0f && box.size.height > 0.0f && view && view->shouldClip() &&
            !box.containsPoint(parent->touchToNodeSpace(touch)))
            return;
    }
    if (start->getHorizontalScale() == 0.0f || start->getVerticalScale() == 0.0f) return;
    const sg::Vec2 point = start->touchToNodeSpace(touch);
    if (std::isnan(point.x) || std::isnan(point.y)) return;
    for (sg::Node* child : start->getChildNodesConst()) {
        if (!isTouchable(child)) continue;
        if (child->getBoundsInParent().containsPoint(point) && child->getTag() != kDimLayerTag) out.push_back(child);
        if (child->getChildCount() > 0) collectTouchedNodes(touch, child, out);
    }
}

bool ViewControllerManager::claimTouchedNodes(const std::shared_ptr<VrnTouch>& touch, std::deque<sg::Node*>& nodes)
{
    bool anyEats = false;
    bool focused = false;
    while (!nodes.empty()) {
        sg::Node* node = nodes.back();
        AugmentedNode* augmented = AugmentedNode::of(node);
        const bool eats = augmented && augmented->eatsTouches() && augmented->isVisibleInHierarchy();
        anyEats = anyEats || eats;
        const ClaimResult result = claimNode(node, touch);
        if (result == ClaimResult::Focused) focused = true;
        if (result == ClaimResult::None && eats) {
            endTextEditing();
            return anyEats;
        }
        nodes.pop_back();
    }
    if (!focused) endTextEditing();
    return anyEats;
}

ViewControllerManager::ClaimResult ViewControllerManager::claimNode(sg::Node* node,
                                                                    const std::shared_ptr<VrnTouch>& touch)
{
    AugmentedNode* augmented = AugmentedNode::of(node);
    if (!augmented || !augmented->isVisibleInHierarchy()) return ClaimResult::None;
    if (tryBeginSwipe(node, touch)) return ClaimResult::Swiping;
    const ClaimResult pressed = tryPressButton(node, touch);
    if (pressed == ClaimResult::None) return tryFocusTextField(node, touch);
    return pressed;
}

bool ViewControllerManager::tryBeginSwipe(sg::Node* node, const std::shared_ptr<VrnTouch>& touch)
{
    auto* view = dynamic_cast<SwipeableView*>(node);
    if (!view || !view->isSwipeEnabled()) return false;
    const int axis = view->getSwipeableAxis();
    if (swipeEntry(axis, "swipeView->getSwipeableAxis()").node ||
        swipeEntry(kSwipeableAxisAll, "kSwipeableAxisAll").node)
        return false;
    if (!view->isTouchEnabled() || !view->canSwipe(touch)) return false;
    view->onTouchBegan(touch);
    activateSwipeView(view);
    swipeEntry(axis, "axis").pendingTouch = touch;
    return true;
}

ViewControllerManager::ClaimResult ViewControllerManager::tryPressButton(sg::Node* node,
                                                                         const std::shared_ptr<VrnTouch>& touch)
{
    auto* button = dynamic_cast<Button*>(node);
    if (button && !_activeButton.node && canPressButton(button, 2)) {
        setActiveButton(button, touch);
        button->onTouchBegan(touch->getTouch());
        return ClaimResult::Pressed;
    }
    return _activeButton.node ? ClaimResult::Busy : ClaimResult::None;
}

ViewControllerManager::ClaimResult ViewControllerManager::tryFocusTextField(sg::Node* node,
                                                                            const std::shared_ptr<VrnTouch>& touch)
{
    auto* field = dynamic_cast<TextField*>(node);
    if (field && field->isTouchEnabled()) {
        if (_activeTextField && _activeTextField != field) _activeTextField->endEditing();
        _activeTextField = field;
        field->beginEditing(touch->getTouch());
        return ClaimResult::Focused;
    }
    return _activeTextField ? ClaimResult::Busy : ClaimResult::None;
}

bool ViewControllerManager::canPressButton(Button* button, int mode) const
{
    if (!button || mode == 1) return false;
    if (mode != 2 && !button->isVisibleInHierarchy()) return false;
    return button->isTouchEnabled();
}

// --- moves, ends, cancels ---

void ViewControllerManager::sgTouchesMoved(const std::shared_ptr<VrnTouch>& touch)
{
    PerformanceTimer timer("ViewControllerManager::sgTouchesMoved");
    const std::shared_ptr<ViewController> top = getTopViewController();
    const TouchTarget pressed = _activeButton;
    try {
        bool swiping = false;
        int active = 0;
        for (const TouchTarget& entry : _activeSwipeViews) {
            auto* view = dynamic_cast<SwipeableView*>(entry.node.get());
            if (view) ++active;
            if (view && view->isSwipeEnabled()) swiping = true;
        }
        if (swiping) {
            const sg::Vec2 now = sg::Director::getInstance()->screenToGL(touch->getTouch()->getViewLocation());
            const sg::Vec2 start = sg::Director::getInstance()->screenToGL(touch->getTouch()->getStartViewLocation());
            const sg::Vec2 delta = now - start;
            const float distance = delta.length();
            if (distance > _dragThreshold && isActiveButtonTouch(touch)) {
                if (Button* button = getActiveButton()) button->onTouchCancelled(touch->getTouch());
                _activeButton.clear();
            }
            if (active >= 2 && distance > kSwipeLockDistance) {
                const float radians = std::atan(std::fabs(delta.y) / std::max(std::fabs(delta.x), 1.0f));
                const float angle = float(double(radians * 180.0f) / M_PI);
                SwipeableView* yView = getActiveSwipeView(kSwipeableAxisY);
                SwipeableView* xView = getActiveSwipeView(kSwipeableAxisX);
                const int yRange = yView ? yView->getSwipeableAxisRange() : 0;
                const int xRange = xView ? xView->getSwipeableAxisRange() : 0;
                float limit = yRange > 0 ? float(90 - yRange) : float(xRange);
                if (limit <= 0.0f) limit = 45.0f;
                if (limit < float(xRange)) {
                    const std::string xName = xView ? xView->getAugmentedName() : "none";
                    const std::string yName = yView ? yView->getAugmentedName() : "none";
                    VRN_CLOG("Conflicting Swipe Axis Ranges: %s, %s", xName.c_str(), yName.c_str());
                }
                const int cancelled = angle >= limit ? kSwipeableAxisX : kSwipeableAxisY;
                TouchTarget& entry = swipeEntry(cancelled, "swipeAxis");
                if (entry.node && entry.touch == touch) {
                    if (auto* view = dynamic_cast<SwipeableView*>(entry.node.get())) view->onTouchCancelled(touch);
                    entry.clear();
                }
            }
            for (TouchTarget& entry : _activeSwipeViews) {
                auto* view = dynamic_cast<SwipeableView*>(entry.node.get());
                if (!view) continue;
                const scene_ptr<sg::Node> held = entry.node;
                if (!entry.touch || entry.pendingTouch.lock() == touch) {
                    entry.touch = touch;
                    entry.pendingTouch.reset();
                    view->onTouchMoved(touch);
                } else if (entry.touch == touch) {
                    view->onTouchMoved(touch);
                }
            }
        }
        if (isActiveButtonTouch(touch))
            if (Button* button = getActiveButton()) button->onTouchMoved(touch->getTouch());
    } catch (const std::exception& error) {
        showException(std::string(error.what()) + " " + nameOf(_activeButton.node.get()));
    }
}

void ViewControllerManager::sgTouchEnded(const std::shared_ptr<VrnTouch>& touch)
{
    PerformanceTimer timer("ViewControllerManager::sgTouchEnded");
    const std::shared_ptr<ViewController> top = getTopViewController();
    const TouchTarget pressed = _activeButton;
    const std::string context = errorContext();
    try {
        for (TouchTarget& entry : _activeSwipeViews) {
            auto* view = dynamic_cast<SwipeableView*>(entry.node.get());
            if (!view) continue;
            if (followsTouch(entry, touch)) {
                const scene_ptr<sg::Node> held = entry.node;
                view->onTouchEnded(touch);
                entry.clear();
            } else if (!entry.touch) {
                entry.clear();
            }
        }
        if (isActiveButtonTouch(touch)) {
            Button* button = getActiveButton();
            const scene_ptr<sg::Node> held = _activeButton.node;
            const std::shared_ptr<Player> player = Player::getCurrentPlayer();
            // Forgotten first: the action may remove the screen or throw.
            _activeButton.clear();
            if (!player || (player->isTouchAllowed(top.get()) && player->isNodeTouchAllowed(button)))
                button->onTouchEnded(touch->getTouch());
            else button->onTouchCancelled(touch->getTouch());
        }
        removeActiveTouch(touch->getTouch());
    } catch (const std::exception& error) {
        removeActiveTouch(touch->getTouch());
        failRouting(error, context);
    }
}

void ViewControllerManager::sgTouchCancelled(const std::shared_ptr<VrnTouch>& touch)
{
    const std::string context = errorContext();
    try {
        if (isActiveButtonTouch(touch)) {
            const scene_ptr<sg::Node> held = _activeButton.node;
            Button* button = getActiveButton();
            _activeButton.clear();
            button->onTouchCancelled(touch->getTouch());
        }
        for (TouchTarget& entry : _activeSwipeViews) {
            auto* view = dynamic_cast<SwipeableView*>(entry.node.get());
            if (!view || !followsTouch(entry, touch)) continue;
            const scene_ptr<sg::Node> held = entry.node;
            view->onTouchCancelled(touch);
            entry.clear();
        }
        removeActiveTouch(touch->getTouch());
    } catch (const std::exception& error) {
        // A widget's cancel action must not escape the event dispatch.
        removeActiveTouch(touch->getTouch());
        failRouting(error, context);
    }
}

bool ViewControllerManager::handleTapOnNode(sg::Touch* touch, sg::Node* node)
{
    const std::shared_ptr<VrnTouch> record = VrnTouch::create(touch);
    std::deque<sg::Node*> nodes;
    collectTouchedNodes(touch, node, nodes);
    if (nodes.empty()) return false;
    return claimTouchedNodes(record, nodes);
}

// --- keys ---

void ViewControllerManager::onKeyReleased(int keyCode, sg::Event*)
{
    try {
        handleKey(keyCode);
    } catch (const std::exception& error) {
        // A screen's key handler must not escape the event dispatch.
        failRouting(error, errorContext());
    }
}

void ViewControllerManager::handleKey(int keyCode)
{
    std::shared_ptr<ViewController> target = getTopViewController();
    if (!target) target = _backgroundViewController;
    if (!target) return;
    const std::string name = target->getName();
    if (keyCode == kMenuKey) {
        // The platform has nothing to do with a menu key no screen handles.
        if (interactionAllowed(kInteractionMenuKey, name)) target->onMenuKey();
        return;
    }
    if (keyCode != kBackKey) return;
    if (!interactionAllowed(kInteractionBackKey, name) || target->onBackKey()) return;
    if (!_exitPromptMaker) {
        VRN_LOG_ERROR("No exit prompt is registered with the view-controller manager");
        return;
    }
    LocalDataManager& local = LocalDataManager::getInstance();
    std::shared_ptr<ViewController> prompt = _exitPromptMaker(local.localize("ENGINE_EXIT_PROMPT_TITLE"),
                                                              local.localize("ENGINE_EXIT_PROMPT"),
                                                              [this] { exitApplication(); });
    if (prompt) pushViewController(prompt, false);
}

void ViewControllerManager::exitApplication()
{
    if (_exitOperation) _exitOperation();
    else VRN_LOG_ERROR("No exit operation is registered with the view-controller manager");
}

}  // namespace Vrn
