#include "deco/PlayTouchRecognizer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <numbers>

#include "2d/Camera.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "base/Touch.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Error.h"
#include "common/Scene/IsoMath.h"
#include "core/PerformanceTimer.h"
#include "deco/PlayTouchDelegate.h"
#include "math/Ray.h"
#include "view/ScreenScale.h"

namespace Vrn {

namespace {

const char* const kErrorTitle = "ENGINE_GAME_ERROR_TITLE";
// Force-press states that leave a touch unclaimed, and the one that tracks the force.
constexpr int32_t kUnclaimedState = 1;
constexpr int32_t kDeclinedState = 4;
constexpr int32_t kTrackedState = 3;
// Force changes smaller than this many float steps are not reported.
constexpr uint32_t kForceSteps = 7;

sg::EventDispatcher* dispatcher()
{
    return sg::Director::getInstance()->getEventDispatcher();
}

bool isClaimed(int32_t state)
{
    return state != kUnclaimedState && state != kDeclinedState;
}

bool forceChanged(float force, float last)
{
    if (force == last) return false;
    const uint32_t a = std::bit_cast<uint32_t>(force);
    const uint32_t b = std::bit_cast<uint32_t>(last);
    return (a > b ? a - b : b - a) >= kForceSteps;
}

// Runs one handler step; an exception is shown, not passed on.
template <class Step>
void guarded(Step&& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        Error::showError(kErrorTitle, e.what());
    }
}

}  // namespace

struct PlayTouchRecognizer::CastTouch {
    sg::Vec2 parentLocation;  // in the space of the delegate node's parent
    sg::Vec2 viewLocation;    // origin top left
    sg::Ray ray;
    sg::Vec2 tilePoint;
    sg::Vec3 groundOffset;  // ground point minus the camera's position
};

PlayTouchRecognizer& PlayTouchRecognizer::getInstance()
{
    static PlayTouchRecognizer* instance = new PlayTouchRecognizer();
    return *instance;
}

PlayTouchRecognizer::PlayTouchRecognizer()
{
    _listener = sg::EventListenerTouchAllAtOnce::make();
    _listener->retain();
    _listener->beganHandler = [this](const std::vector<sg::Touch*>& touches, sg::Event* event) {
        sgTouchesBegan(touches, event);
    };
    _listener->movedHandler = [this](const std::vector<sg::Touch*>& touches, sg::Event* event) {
        sgTouchesMoved(touches, event);
    };
    _listener->endedHandler = [this](const std::vector<sg::Touch*>& touches, sg::Event* event) {
        sgTouchesEnded(touches, event);
    };
    _listener->cancelledHandler = [this](const std::vector<sg::Touch*>& touches, sg::Event* event) {
        sgTouchesCancelled(touches, event);
    };
    _dragThreshold = ScreenScale::getTouchSlop();
}

// ---- Delegates

void PlayTouchRecognizer::setDelegate(PlayTouchDelegate* delegate, sg::Node* node, bool isPlayArea)
{
    const bool wasEmpty = _delegates.empty();
    _delegates.clear();
    if (!delegate) {
        unregisterListener();
        return;
    }
    _delegates.push_back(DelegateEntry{delegate, node, isPlayArea});
    if (wasEmpty) registerListener();
}

void PlayTouchRecognizer::addDelegate(PlayTouchDelegate* delegate, sg::Node* node, bool isPlayArea)
{
    VRN_ASSERT(delegate != nullptr && node != nullptr, "Can't add a delegate that doesn't exist.");
    if (_delegates.empty()) registerListener();
    _delegates.push_back(DelegateEntry{delegate, node, isPlayArea});
}

void PlayTouchRecognizer::removeDelegate(PlayTouchDelegate* delegate)
{
    if (!delegate) return;
    if (_delegates.empty()) {
        unregisterListener();
        return;
    }
    const auto at = std::find_if(_delegates.begin(), _delegates.end(),
                                 [delegate](const DelegateEntry& entry) { return entry.delegate == delegate; });
    if (at == _delegates.end()) return;
    _delegates.erase(at);
    if (_delegates.empty()) unregisterListener();
}

PlayTouchDelegate* PlayTouchRecognizer::getTopDelegate() const
{
    return _delegates.empty() ? nullptr : _delegates.back().delegate;
}

void PlayTouchRecognizer::registerListener()
{
    if (!_listener->isRegistered()) dispatcher()->addListenerWithFixedPriority(_listener, kListenerPriority);
}

// Without a delegate no later phase of the tracked touches reaches the recognizer, so they are
// dropped with the listener.
void PlayTouchRecognizer::unregisterListener()
{
    dispatcher()->removeListener(_listener);
    forgetAllTouches();
}

void PlayTouchRecognizer::forgetAllTouches()
{
    _touchList.clear();
    _touchCount = 0;
    _3dTouchStates.clear();
    _dragging = false;
    _panning = false;
    _pinching = false;
}

const PlayTouchRecognizer::DelegateEntry& PlayTouchRecognizer::top() const
{
    VRN_ASSERT(!_delegates.empty(), "PlayTouchRecognizer has no delegate");
    return _delegates.back();
}

sg::Touch* PlayTouchRecognizer::touchAtNodePoint(const sg::Vec2& point)
{
    const sg::Node* node = top().node;
    VRN_ASSERT(node != nullptr, "PlayTouchRecognizer::touchAtNodePoint: the delegate has no node");
    const sg::Vec2 view = sg::Director::getInstance()->glToScreen(node->nodePointToWorldSpace(point));
    auto* touch = new sg::Touch();
    touch->recordPosition(0, view.x, view.y);
    touch->recordForce(0.0f, 0.0f);
    touch->autorelease();
    return touch;
}

// ---- Casting

sg::Vec2 PlayTouchRecognizer::parentLocation(const sg::Touch* touch) const
{
    sg::Node* node = top().node;
    sg::Node* parent = node ? node->getParentNode() : nullptr;
    // A node without a parent lies in world space.
    return parent ? parent->touchToNodeSpace(touch) : touch->getGLLocation();
}

sg::Ray PlayTouchRecognizer::rayThrough(const sg::Vec2& viewLocation) const
{
    return screenPointToRay(viewLocation, delegate().getCamera());
}

sg::Vec3 PlayTouchRecognizer::groundOffset(const sg::Ray& ray) const
{
    const DelegateEntry& entry = top();
    VRN_ASSERT(entry.node != nullptr, "PlayTouchRecognizer: the delegate has no node");
    sg::Camera* camera = entry.delegate->getCamera();
    VRN_ASSERT(camera != nullptr, "PlayTouchRecognizer: the delegate has no camera");
    return intersectGroundPlane(ray) - entry.node->nodePointToWorldSpace3D(camera->getPosition3D());
}

PlayTouchRecognizer::CastTouch PlayTouchRecognizer::cast(const sg::Touch* touch) const
{
    CastTouch out;
    out.parentLocation = parentLocation(touch);
    out.viewLocation = touch->getViewLocation();
    out.ray = rayThrough(out.viewLocation);
    out.tilePoint = IsoMath::nodePointToTile(out.ray, top().node);
    out.groundOffset = groundOffset(out.ray);
    return out;
}

// ---- Tracking

void PlayTouchRecognizer::addTouches(const std::vector<sg::Touch*>& touches)
{
    for (sg::Touch* touch : touches) {
        if (std::find(_touchList.begin(), _touchList.end(), touch) != _touchList.end()) continue;
        _touchList.push_back(touch);
        ++_touchCount;
    }
}

bool PlayTouchRecognizer::removeTouches(const std::vector<sg::Touch*>& touches)
{
    VRN_ASSERT(!touches.empty(), "removeTouches: Empty touches");
    int removed = 0;
    int claimed = 0;
    for (sg::Touch* touch : touches) {
        const auto at = std::find(_touchList.begin(), _touchList.end(), touch);
        if (at != _touchList.end()) {
            _touchList.erase(at);
            --_touchCount;
            ++removed;
        }
        const auto state = _3dTouchStates.find(touch);
        if (state != _3dTouchStates.end()) {
            if (isClaimed(state->second)) ++claimed;
            _3dTouchStates.erase(state);
        }
    }
    VRN_ASSERT(_touchCount >= 0, "PlayTouchRecognizer::removeTouches touchCount is a negative value");
    return removed != claimed;
}

sg::Touch* PlayTouchRecognizer::firstTouch() const
{
    VRN_ASSERT(!_touchList.empty(), "No touches in the touch list");
    return _touchList.front();
}

// ---- Handlers

void PlayTouchRecognizer::sgTouchesBegan(const std::vector<sg::Touch*>& touches, sg::Event*)
{
    PerformanceTimer timer("PlayTouchRecognizer::sgTouchesBegan");
    guarded([&] { touchesBegan(touches); });
}

void PlayTouchRecognizer::sgTouchesMoved(const std::vector<sg::Touch*>& touches, sg::Event*)
{
    PerformanceTimer timer("PlayTouchRecognizer::sgTouchesMoved");
    guarded([&] { touchesMoved(touches); });
}

void PlayTouchRecognizer::sgTouchesEnded(const std::vector<sg::Touch*>& touches, sg::Event*)
{
    PerformanceTimer timer("PlayTouchRecognizer::sgTouchesEnded");
    guarded([&] { touchesEnded(touches); });
}

void PlayTouchRecognizer::sgTouchesCancelled(const std::vector<sg::Touch*>& touches, sg::Event*)
{
    guarded([&] { touchesCancelled(touches); });
}

// Without a delegate or camera the event is reported and no gesture is.
bool PlayTouchRecognizer::acceptsTouches(const char* handlerName)
{
    if (!_delegates.empty() && delegate().getCamera()) return true;
    VRN_CLOG_NAMED(handlerName, "%s: Ignored touch.", handlerName);
    return false;
}

void PlayTouchRecognizer::touchesBegan(const std::vector<sg::Touch*>& touches)
{
    if (!acceptsTouches("onTouchesBegan")) return;
    // A finger added during an object drag joins at its first move.
    if (_dragging) return;
    addTouches(touches);
    const CastTouch first = cast(firstTouch());
    _startLocation = first.parentLocation;
    _startTilePoint = first.tilePoint;
    _lastViewLocation = first.viewLocation;
    _panAnchor = first.groundOffset;
    delegate().tapBegan(first.tilePoint, first.ray);
    if (stackEmptied()) return;
    _panning = false;
}

void PlayTouchRecognizer::touchesMoved(const std::vector<sg::Touch*>& touches)
{
    if (!acceptsTouches("onTouchesMoved")) {
        removeTouches(touches);
        _dragging = _panning = _pinching = false;
        return;
    }
    addTouches(touches);
    sg::Touch* touch = firstTouch();
    if (_touchCount >= 2 && !_dragging) {
        pinchStep();
        return;
    }
    const CastTouch first = cast(touch);
    if (_pinching) {
        _panAnchor = first.groundOffset;
        _pinching = false;
        return;
    }
    if (!_dragging && !_panning) {
        const float threshold = _dragThreshold * _dragThreshold;
        if (IsoMath::distanceSquared(_startLocation, first.parentLocation) < threshold) {
            forcePressStep(touch, first.ray);
            return;
        }
        _dragAccepted = delegate().dragBegan(_startTilePoint);
        if (stackEmptied()) return;
    }
    if (_dragAccepted) {
        delegate().dragMoved(_dragging ? first.tilePoint : _startTilePoint, first.ray);
        if (stackEmptied()) return;
        _dragging = true;
        return;
    }
    _panning = true;
    sg::Vec3 translation = _panAnchor - first.groundOffset;
    translation.y = 0.0f;
    delegate().panAndZoom(translation, first.viewLocation, _lastViewLocation, 1.0f, 0.0f);
    if (stackEmptied()) return;
    _panAnchor = first.groundOffset;
    _lastViewLocation = first.viewLocation;
}

// Zoom, rotation and a re-centring pan from the first two tracked touches.
void PlayTouchRecognizer::pinchStep()
{
    const sg::Touch* t0 = _touchList[0];
    const sg::Touch* t1 = _touchList[1];
    const sg::Vec2 p0 = parentLocation(t0);
    const sg::Vec2 p1 = parentLocation(t1);
    double radians = std::atan2(static_cast<double>(p1.y - p0.y), static_cast<double>(p1.x - p0.x));
    if (radians <= 0.0) radians += 2.0 * std::numbers::pi;
    const float angle = static_cast<float>(radians * 360.0 / (2.0 * std::numbers::pi));
    const float distance = (p0 - p1).length();
    const sg::Vec2 centre = (t0->getViewLocation() + t1->getViewLocation()) * 0.5f;

    if (!_pinching) {
        _panAnchor = groundOffset(rayThrough(centre));
        _pinching = true;
        _dragAccepted = false;
        _lastPinchDistance = distance;
        _lastPinchAngle = angle;
        _lastPinchCentre = centre;
        return;
    }

    float previousAngle = _lastPinchAngle;
    if (angle > 315.0f && previousAngle < 45.0f) previousAngle += 360.0f;
    const float rotation = std::fmod(angle - previousAngle, 360.0f);
    float scale = distance / _lastPinchDistance;
    const float zoom = delegate().getZoomScale();
    if (scale * zoom > delegate().getMaxZoomScale()) {
        scale = 1.0f;
    } else if (scale * zoom < delegate().getMinZoomScale()) {
        scale = 1.0f;
    }
    delegate().panAndZoom(sg::Vec3(0.0f, 0.0f, 0.0f), centre, _lastPinchCentre, scale, rotation);
    if (stackEmptied()) return;

    // The ground under the previous centre comes under the present one, with the camera as the
    // zoom left it.
    const sg::Vec3 before = intersectGroundPlane(rayThrough(_lastPinchCentre));
    const sg::Vec3 after = intersectGroundPlane(rayThrough(centre));
    sg::Vec3 translation = before - after;
    translation.y = 0.0f;
    delegate().panAndZoom(translation, centre, _lastPinchCentre, 1.0f, 0.0f);
    if (stackEmptied()) return;
    _lastPinchDistance = distance;
    _lastPinchAngle = angle;
    _lastPinchCentre = centre;
}

void PlayTouchRecognizer::forcePressStep(sg::Touch* touch, const sg::Ray& ray)
{
    if (touch->getForceMaximum() <= 0.0f) return;
    const float minimum = delegate().get3dTouchThresholdMin();
    if (minimum <= 0.0f) return;
    const float maximum = delegate().get3dTouchThresholdMax();
    const float force = touch->getForceValue();
    if (force > maximum) return;

    const auto state = _3dTouchStates.find(touch);
    if (force < minimum) {
        if (state != _3dTouchStates.end() && state->second == kTrackedState)
            delegate().on3dTouchPanAndZoom(_startTilePoint, false);
        return;
    }
    if (state == _3dTouchStates.end()) {
        const int32_t answer = delegate().on3dTouchBegan(_startTilePoint, ray);
        if (stackEmptied()) return;
        _3dTouchStates[touch] = answer;
        if (answer != kTrackedState) return;
    } else if (state->second != kTrackedState || !forceChanged(force, _lastForce)) {
        return;
    }
    delegate().on3dTouchPanAndZoom(_startTilePoint, true);
    if (stackEmptied()) return;
    _lastForce = force;
}

void PlayTouchRecognizer::touchesEnded(const std::vector<sg::Touch*>& touches)
{
    VRN_ASSERT(!touches.empty(), "PlayTouchRecognizer::sgTouchesEnded called with empty touch list?");
    if (!acceptsTouches("onTouchesEnded")) {
        removeTouches(touches);
        _dragging = _panning = _pinching = false;
        return;
    }
    const bool unclaimed = removeTouches(touches);
    if (_touchCount == 1 && _pinching) {
        // The pinch goes on as a pan with the remaining finger.
        _panning = true;
        _pinching = false;
        const CastTouch first = cast(firstTouch());
        _panAnchor = first.groundOffset;
        _lastViewLocation = first.viewLocation;
        return;
    }
    if (!_touchList.empty()) return;
    if (!unclaimed) {
        delegate().on3dTouchEnded();
        return;
    }
    if (_panning || _pinching) {
        _panning = false;
        _pinching = false;
        delegate().panAndZoomEnded();
        return;
    }
    const CastTouch lifted = cast(touches.front());
    if (_dragging) {
        // Cleared first: a failing delegate must not leave a drag behind the lifted fingers.
        _dragging = false;
        delegate().dragEnded(lifted.tilePoint, lifted.ray);
    } else {
        delegate().tapEnded(lifted.tilePoint, lifted.ray);
    }
}

void PlayTouchRecognizer::touchesCancelled(const std::vector<sg::Touch*>& touches)
{
    removeTouches(touches);
    _dragging = _panning = _pinching = false;
}

}  // namespace Vrn
