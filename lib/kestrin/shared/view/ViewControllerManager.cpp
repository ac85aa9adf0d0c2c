#include "view/ViewControllerManager.h"

#include <algorithm>

#include "2d/Scene.h"
#include "base/EventListener.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "common/PlayEffect.h"
#include "core/AppConfig.h"
#include "core/EngineServices.h"
#include "model/FeaturedButtonManager.h"
#include "view/ScreenScale.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewLayerNotes.h"

namespace Vrn {

namespace {

constexpr int kBackgroundOrder = -1;
constexpr int kOverlayOrder = 2147483647;
constexpr uint16_t kInterfaceCameraMask = 4;

Notif::NC<Notif::Generic>& centre()
{
    return Notif::NC<Notif::Generic>::instance();
}

}  // namespace

ViewControllerManager& ViewControllerManager::getInstance()
{
    static ViewControllerManager manager;
    return manager;
}

ViewControllerManager::~ViewControllerManager() = default;

// --- the scene ---

void ViewControllerManager::setViewLayer(sg::Scene* layer)
{
    VRN_ASSERT(layer != nullptr, "View layer cannot be NULL");
    if (!_rootLayer) {
        _rootLayer = sg::Node::make();
        _rootLayer->retain();  // kept for the process, across scenes
        const sg::Rect visible = ScreenScale::getSafeAreaRect();
        _rootLayer->setContentSize(visible.size);
        _rootLayer->setPositionFromVec2(visible.origin);
    } else {
        _rootLayer->detachFromParentWithCleanup(true);
    }
    _viewLayer = layer;
    layer->attachChild(_rootLayer);
    _rootLayer->setGlobalOrder(1.0f);
    _rootLayer->setCameraMask(kInterfaceCameraMask, true);
}

void ViewControllerManager::loadTransitionSettings()
{
    const JsonMap& config = AppConfig::get();
    _transitionIn = config.getIntOr("viewControllerTransitionIn", 0);
    _transitionOut = config.getIntOr("viewControllerTransitionOut", 0);
}

// --- the stack ---

bool ViewControllerManager::isNameAllowed(const std::string& name) const
{
    return _allowedViewControllers.empty() ||
           std::find(_allowedViewControllers.begin(), _allowedViewControllers.end(), name) !=
               _allowedViewControllers.end();
}

void ViewControllerManager::showController(ViewController& controller, int order)
{
    View* view = controller.getView();
    if (order == 0) _rootLayer->attachChild(view);
    else _rootLayer->attachChildWithOrder(view, order);
    view->setCameraMask(kInterfaceCameraMask, true);
    controller.viewDidAppear();
}

void ViewControllerManager::pushViewController(std::shared_ptr<ViewController> controller, bool playAppearSound)
{
    if (!controller) return;
    if (!isNameAllowed(controller->getName())) {
        _pendingPushes.emplace_back(controller, playAppearSound);
        return;
    }
    _viewControllers.push_back(controller);
    if (!controller->getView() || !_rootLayer) return;
    _rootLayer->attachChild(controller->getView());
    controller->getView()->setCameraMask(kInterfaceCameraMask, true);
    controller->viewDidAppear();
    if (playAppearSound) centre().post(PlayEffect{kSoundModalAppear});
    centre().post(ViewOpenedNote{controller->getName()});
    notifyStackChanged();
}

void ViewControllerManager::notifyStackChanged()
{
    const std::shared_ptr<ViewController> top = getTopViewController();
    centre().post(ViewChangedNote{});
    if (_pendingPushes.empty()) return;
    auto [controller, sound] = std::move(_pendingPushes.front());
    _pendingPushes.pop_front();
    pushViewController(std::move(controller), sound);
}

void ViewControllerManager::queueViewController(std::shared_ptr<ViewController> controller, bool atFront)
{
    VRN_ASSERT(_viewLayer, "You must set a layer for the ViewControllerManager to use");
    if (atFront) _queue.push_front(std::move(controller));
    else _queue.push_back(std::move(controller));
    if (_viewControllers.empty() && !_queuePaused) showNextQueued();
}

void ViewControllerManager::setQueuePaused(bool paused)
{
    _queuePaused = paused;
    if (!paused && _viewControllers.empty()) showNextQueued();
}

bool ViewControllerManager::showNextQueued()
{
    if (_queue.empty()) return false;
    std::shared_ptr<ViewController> controller = _queue.front();
    _queue.pop_front();
    _viewControllers.push_back(controller);
    if (!controller->getView() || !_rootLayer) return false;
    _rootLayer->attachChild(controller->getView());
    controller->getView()->setCameraMask(kInterfaceCameraMask, true);
    controller->viewDidAppear();
    centre().post(ViewOpenedNote{controller->getName()});
    notifyStackChanged();
    return true;
}

void ViewControllerManager::clearTouchState()
{
    _activeButton.clear();
    for (TouchTarget& entry : _activeSwipeViews) entry.clear();
    _activeTextField = nullptr;
}

void ViewControllerManager::detachView(ViewController& controller)
{
    View* view = controller.getView();
    if (view && view->getParentNode()) view->detachFromParentWithCleanup(true);
}

void ViewControllerManager::removeViewController(ViewController* controller)
{
    const auto found = std::find_if(_viewControllers.begin(), _viewControllers.end(),
                                    [controller](const auto& c) { return c.get() == controller; });
    if (found == _viewControllers.end()) return;
    endTextEditing();
    if (_transitionOut != 0) return;

    const std::shared_ptr<ViewController> keep = *found;
    detachView(*keep);
    // Forgotten without telling the widgets.
    _activeButton.clear();
    for (TouchTarget& entry : _activeSwipeViews) entry.clear();
    _activeTextField = nullptr;
    _viewControllers.erase(std::find(_viewControllers.begin(), _viewControllers.end(), keep));
    if (View* view = keep->getView()) view->stopAllNodeActions();

    const std::string name = keep->getName();
    keep->viewDidDisappear();
    centre().post(ViewClosedNote{name});
    if (_viewControllers.empty() && !_queuePaused) showNextQueued();
    notifyStackChanged();
}

void ViewControllerManager::popViewController()
{
    if (!_viewControllers.empty()) removeViewController(_viewControllers.back().get());
}

void ViewControllerManager::removeOrDequeueViewController(ViewController* controller)
{
    if (!_viewLayer) return;
    if (!_viewControllers.empty() && _viewControllers.back().get() == controller) {
        removeViewController(controller);
        return;
    }
    const auto queued =
        std::find_if(_queue.begin(), _queue.end(), [controller](const auto& c) { return c.get() == controller; });
    if (queued != _queue.end()) _queue.erase(queued);
}

void ViewControllerManager::removeViewControllersNamed(const std::string& name)
{
    std::vector<std::shared_ptr<ViewController>> named;
    for (const auto& controller : _viewControllers)
        if (controller->getName() == name) named.push_back(controller);
    for (const auto& controller : named) removeViewController(controller.get());
}

void ViewControllerManager::closeAll()
{
    std::vector<std::shared_ptr<ViewController>> closing;
    closing.swap(_viewControllers);
    for (auto it = closing.rbegin(); it != closing.rend(); ++it) {
        ViewController& controller = **it;
        detachView(controller);
        clearTouchState();
        const std::string name = controller.getName();
        controller.viewDidDisappear();
        centre().post(ViewClosedNote{name});
    }
    if (!_queuePaused) showNextQueued();
    notifyStackChanged();
}

bool ViewControllerManager::bringViewControllerToFront(const std::string& name)
{
    const auto found = std::find_if(_viewControllers.begin(), _viewControllers.end(),
                                    [&name](const auto& c) { return c->getName() == name; });
    return found != _viewControllers.end() && bringViewControllerToFront(found->get());
}

bool ViewControllerManager::bringViewControllerToFront(ViewController* controller)
{
    const auto found = std::find_if(_viewControllers.begin(), _viewControllers.end(),
                                    [controller](const auto& c) { return c.get() == controller; });
    if (found == _viewControllers.end()) return false;
    const std::shared_ptr<ViewController> keep = *found;
    _viewControllers.erase(found);
    _viewControllers.push_back(keep);
    if (View* view = keep->getView(); view && _rootLayer) {
        // Held across the detach: the parent holds the only other reference.
        scene_ptr<View> held(view);
        view->detachFromParentWithCleanup(false);
        _rootLayer->attachChild(view);
    }
    notifyStackChanged();
    return true;
}

std::shared_ptr<ViewController> ViewControllerManager::getTopViewController() const
{
    return _viewControllers.empty() ? nullptr : _viewControllers.back();
}

std::string ViewControllerManager::getTopViewControllerName() const
{
    if (!_viewControllers.empty()) return _viewControllers.back()->getName();
    if (_backgroundViewController) return _backgroundViewController->getName();
    return std::string();
}

std::shared_ptr<ViewController> ViewControllerManager::findViewController(ViewController* controller) const
{
    for (const auto& c : _viewControllers)
        if (c.get() == controller) return c;
    return nullptr;
}

// --- single slots ---

void ViewControllerManager::setBackgroundViewController(std::shared_ptr<ViewController> controller)
{
    if (_backgroundViewController) detachView(*_backgroundViewController);
    _backgroundViewController = std::move(controller);
    if (_backgroundViewController && _backgroundViewController->getView() && _rootLayer)
        showController(*_backgroundViewController, kBackgroundOrder);
}

void ViewControllerManager::setOverlayViewController(std::shared_ptr<ViewController> controller)
{
    if (_overlayViewController) detachView(*_overlayViewController);
    _overlayViewController = std::move(controller);
    if (_overlayViewController && _overlayViewController->getView() && _rootLayer)
        showController(*_overlayViewController, kOverlayOrder);
}

// --- screen space, alerts, restart ---

sg::Rect ViewControllerManager::getAvailableScreenRect() const
{
    sg::Rect rect = ScreenScale::getSafeAreaRect();
    for (const auto& controller : _viewControllers) rect = controller->clipAvailableRect(rect);
    if (_backgroundViewController && _backgroundViewController->getView() &&
        _backgroundViewController->getView()->isVisible())
        rect = _backgroundViewController->clipAvailableRect(rect);
    return rect;
}

void ViewControllerManager::showAlert(const std::string& title, const std::string& message)
{
    if (const auto& show = engineServices().showAlert) show(title, message, nullptr, 1);
    else VRN_LOG_ERROR("No dialog manager to show the alert '%s'", title.c_str());
    centre().post(PlayEffect{kSoundCancelTapped});
}

void ViewControllerManager::reset()
{
    while (!_queue.empty()) _queue.pop_back();
    while (!_pendingPushes.empty()) _pendingPushes.pop_front();
    FeaturedButtonManager::getInstance().clearFeaturedButtons();
    setBackgroundViewController(nullptr);
    setOverlayViewController(nullptr);
    while (!_viewControllers.empty()) {
        const std::shared_ptr<ViewController> top = _viewControllers.back();
        top->setTornDown(true);
        detachView(*top);
        _viewControllers.pop_back();
    }
    _queuePaused = false;
    clearTouchState();
}

}  // namespace Vrn
