#include "view/TableView.h"

#include <chrono>
#include <cmath>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "base/Director.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "core/EngineNotes.h"
#include "view/LayoutKeys.h"
#include "view/TableViewContentLayer.h"
#include "view/TableViewDataSource.h"
#include "view/ViewLayerNotes.h"
#include "view/VrnTouch.h"

namespace Vrn {

namespace {

constexpr float kDragThreshold = 3.0f;
constexpr float kGlideFactor = 0.7f;
constexpr float kGlideSeconds = 2.0f;
constexpr float kSnapSeconds = 0.3f;
const char* const kTickKey = "TableView::tick";

TableView::Clock& clock()
{
    static TableView::Clock clock;
    return clock;
}

int64_t nowMilliseconds()
{
    if (clock()) return clock()();
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() / 1000;
}

}  // namespace

TableView::TableView(int divisions) : _divisions(divisions)
{
    init();
    setShouldClip(true);
    setEatsTouches(true);
    setSwipeableAxis(kSwipeableAxisY);
    _contentLayer = TableViewContentLayer::create(this);
    attachChild(_contentLayer);
    scheduleCallback([this](float dt) { tick(dt); }, kTickKey);
    auto& nc = Notif::NC<Notif::Generic>::instance();
    nc.subscribe<TableViewContentLayerPositionChangedNote>({&TableView::onContentLayerPositionChanged, *this});
    nc.subscribe<ScreenOrientation>(
        LifetimeCallback<void()>([](TableView& self) { self.onScreenOrientationChanged(); }, *this));
}

TableView::~TableView()
{
    Notif::NC<Notif::Generic>::instance().unsubscribe(this);
}

TableView* TableView::create(int divisions)
{
    auto* table = new TableView(divisions);
    table->autorelease();
    return table;
}

TableView* TableView::createFromJson(const JsonMap& entry)
{
    TableView* table = create(entry.getIntOr(LayoutKeys::kDivisions, 1));
    table->setHorizontal(entry.getBoolOr(LayoutKeys::kHorizontal, false));
    table->setSwipeableAxisRange(entry.getIntOr(LayoutKeys::kSwipeableAxisRange, 0));
    return table;
}

void TableView::setClock(Clock c)
{
    clock() = std::move(c);
}

ToggleTableView* ToggleTableView::createFromJson(const JsonMap& entry)
{
    auto* table = new ToggleTableView(entry.getIntOr(LayoutKeys::kDivisions, 1));
    table->autorelease();
    table->setHorizontal(entry.getBoolOr(LayoutKeys::kHorizontal, false));
    table->setSwipeableAxisRange(entry.getIntOr(LayoutKeys::kSwipeableAxisRange, 0));
    return table;
}

ToggleTableView::~ToggleTableView() = default;

void TableView::setHorizontal(bool horizontal)
{
    _horizontal = horizontal;
    setSwipeableAxis(horizontal ? kSwipeableAxisX : kSwipeableAxisY);
}

// --- data and cells ---

void TableView::setDataSource(TableViewDataSourceBase* source, bool keepCells)
{
    stopScrolling();
    if (source == _dataSource) return;
    _dataSource = source;
    _contentLayer->setDataSource(source);
    if (!keepCells) _contentLayer->reloadData();
}

void TableView::reloadCells()
{
    _contentLayer->reloadData();
    stopScrolling();
}

TableViewCell* TableView::dequeueCell(const std::string& identifier)
{
    return _contentLayer->dequeueCell(identifier);
}

void TableView::setSelectedIndex(int index)
{
    _contentLayer->setSelectedIndex(index);
}

std::pair<int, int> TableView::getVisibleRange() const
{
    if (!_contentLayer || !_dataSource) return {-1, -1};
    return {_contentLayer->getFirstVisible(), _contentLayer->getLastVisible()};
}

float TableView::cellWidthAt(int index) const
{
    return _dataSource->cellWidth(index, this);
}

float TableView::cellHeightAt(int index) const
{
    return _dataSource->cellHeight(index, this);
}

// --- positions ---

sg::Vec2 TableView::getContentOffset() const
{
    return _contentLayer ? _contentLayer->getPositionRef() : sg::Vec2();
}

void TableView::setContentOffset(const sg::Vec2& offset)
{
    _contentLayer->setPositionFromVec2(offset);
}

bool TableView::isScrollable() const
{
    const sg::Size content = _contentLayer->getBoundsInParent().size;
    const sg::Size own = getBoundsInParent().size;
    return _horizontal ? content.width > own.width : content.height > own.height;
}

void TableView::scrollToStart()
{
    sg::Vec2 p = _contentLayer->getPositionRef();
    if (_horizontal) p.x = 0.0f;
    else p.y = getBoundsInParent().size.height;
    _contentLayer->setPositionFromVec2(p);
}

void TableView::scrollToEnd()
{
    sg::Vec2 p = _contentLayer->getPositionRef();
    const sg::Size c = _contentLayer->getBoundsInParent().size;
    if (_horizontal) p.x = getBoundsInParent().size.width - c.width;
    else p.y = c.height;
    _contentLayer->setPositionFromVec2(p);
}

void TableView::jumpToIndex(int n, bool snap)
{
    _decelerating = false;
    _decelerationTime = 0.0f;
    const sg::Size v = getBoundsInParent().size;
    const sg::Size c = _contentLayer->getBoundsInParent().size;
    float w = 0.0f, h = v.height;
    for (int i = 0; i < n; ++i) {
        w += cellWidthAt(i);
        h += cellHeightAt(i);
    }
    sg::Vec2 p;
    if (_horizontal) {
        p = sg::Vec2(-std::min(w, std::max(c.width - v.width, 0.0f)), 0.0f);
    } else if (float(int(float(n + 1) * cellHeightAt(0))) < v.height) {
        p = sg::Vec2(0.0f, v.height);
    } else {
        p = sg::Vec2(0.0f, (c.height > v.height && h > c.height) ? c.height : h);
    }
    _contentLayer->setPositionFromVec2(p);
    if (snap) snapBack();
}

int TableView::firstVisibleIndex() const
{
    const int n = _dataSource->numberOfCells(this);
    if (n < 1) return 0;
    const sg::Vec2 p = _contentLayer->getPositionRef();
    const float position = _horizontal ? std::fabs(p.x) : p.y - getBoundsInParent().size.height;
    float sum = _horizontal ? _dataSource->horizontalMargin(this) : _dataSource->verticalMargin(this);
    for (int i = 0; i < n; ++i) {
        sum += _horizontal ? cellWidthAt(i) : cellHeightAt(i);
        if (sum > position) return i;
    }
    return n;
}

float TableView::fractionalScrollIndex() const
{
    const int n = _dataSource->numberOfCells(this);
    if (n < 1) return 0.0f;
    const float x = _horizontal ? std::fabs(_contentLayer->getPositionX())
                                : _contentLayer->getPositionY() - getContentSize().height;
    float sum = _horizontal ? _dataSource->horizontalMargin(this) : _dataSource->verticalMargin(this);
    for (int i = 0; i < n; ++i) {
        const float s = _horizontal ? cellWidthAt(i) : cellHeightAt(i);
        if (sum + s > x) return float(i) + (x - sum) / s;
        sum += s;
    }
    return 0.0f;
}

void TableView::scrollToIndex(int t, float offset, float duration, bool clamp)
{
    _contentLayer->stopActionWithTag(kScrollActionTag);
    const int c = firstVisibleIndex();
    float delta = 0.0f;
    if (_horizontal) {
        const float m = _dataSource->horizontalMargin(this);
        if (c < t) {
            delta = offset - m;
            for (int i = c; i < t; ++i) delta -= cellWidthAt(i);
        } else {
            delta = offset + m;
            for (int i = t + 1; i <= c; ++i) delta += cellWidthAt(i);
        }
    } else {
        const float m = _dataSource->verticalMargin(this);
        if (c < t) {
            delta = m;
            for (int i = c; i < t; ++i) delta += cellHeightAt(i);
        } else {
            delta = -m;
            for (int i = t + 1; i <= c; ++i) delta -= cellHeightAt(i);
        }
    }
    if (clamp) {
        const sg::Size v = getBoundsInParent().size;
        const sg::Size cs = _contentLayer->getBoundsInParent().size;
        const sg::Vec2 p = _contentLayer->getPositionRef();
        const float a = _horizontal ? v.width - cs.width - p.x : v.height - p.y;
        const float b = _horizontal ? -p.x : cs.height - p.y;
        delta = std::clamp(delta, std::min(a, b), std::max(a, b));
    }
    auto* move = sg::MoveBy::make(duration, _horizontal ? sg::Vec2(delta, 0.0f) : sg::Vec2(0.0f, delta));
    auto* eased = sg::EaseSineOut::make(move);
    eased->setTag(kScrollActionTag);
    _contentLayer->runNodeAction(eased);
}

bool TableView::scrollToIndexAnimated(int t, float offset, float duration, bool clamp, std::function<void()> onDone)
{
    if (t < 0 || !_dataSource || t >= _dataSource->numberOfCells(this)) return false;
    _contentLayer->stopActionWithTag(kScrollActionTag);
    const float f = fractionalScrollIndex();
    int c = int(f);
    const float frac = std::fmod(f, 1.0f);
    float delta = 0.0f;
    if (_horizontal) {
        const float m = _dataSource->horizontalMargin(this);
        if (float(t) > f) {
            delta = offset - m;
            if (frac > 0.0f) {
                delta -= (1.0f - frac) * cellWidthAt(c);
                ++c;
            }
            for (int i = c; i < t; ++i) delta -= cellWidthAt(i);
        } else {
            delta = m + offset;
            if (frac > 0.0f) {
                delta += frac * cellWidthAt(c);
                for (int i = c - 1; i >= t; --i) delta += cellWidthAt(i);
            } else {
                for (int i = c; i > t; --i) delta += cellWidthAt(i);
            }
        }
    } else {
        const float m = _dataSource->verticalMargin(this);
        if (float(t) > f) {
            delta = m + offset;
            if (frac > 0.0f) {
                delta += (1.0f - frac) * cellHeightAt(c);
                ++c;
            }
            for (int i = c; i < t; ++i) delta += cellHeightAt(i);
        } else {
            delta = offset - m;
            if (frac > 0.0f) {
                delta -= frac * cellHeightAt(c);
                for (int i = c - 1; i >= t; --i) delta -= cellHeightAt(i);
            } else {
                for (int i = c; i > t; --i) delta -= cellHeightAt(i);
            }
        }
    }
    if (clamp) {
        if (_horizontal) {
            const float x = _contentLayer->getPositionX();
            const float l = _contentLayer->getContentSize().width * _contentLayer->getHorizontalScale() -
                            getContentSize().width;
            if (x + delta > 0.0f) delta = -x;
            else if (x + delta < -l) delta = -l - x;
        } else {
            const float y = _contentLayer->getPositionY();
            const float top = getContentSize().height;
            const float bottom = _contentLayer->getContentSize().height * _contentLayer->getVerticalScale();
            if (y + delta < top) delta = top - y;
            else if (y + delta > bottom) delta = bottom - y;
        }
    }
    auto* move = sg::EaseSineOut::make(
        sg::MoveBy::make(duration, _horizontal ? sg::Vec2(delta, 0.0f) : sg::Vec2(0.0f, delta)));
    auto* done = sg::CallFunc::make([onDone = std::move(onDone)] {
        if (onDone) onDone();
    });
    auto* sequence = sg::Sequence::make(move, done);
    sequence->setTag(kScrollActionTag);
    _contentLayer->runNodeAction(sequence);
    return true;
}

bool TableView::scrollToFullyVisibleIndex(int index, float duration, bool)
{
    return scrollToIndexAnimated(index, 0.0f, duration, true, [] {});
}

// --- scroll control ---

void TableView::stopScrolling()
{
    if (_contentLayer) _contentLayer->stopActionWithTag(kScrollActionTag);
    _decelerating = false;
    _decelerationTime = 0.0f;
    markTransformDirty();
}

void TableView::stopDeceleration()
{
    _decelerating = false;
    _decelerationTime = 0.0f;
}

void TableView::setPositionFromVec2(const sg::Vec2& position)
{
    SwipeableView::setPositionFromVec2(position);
    stopScrolling();
}

void TableView::setAnchor(const sg::Vec2& anchor)
{
    SwipeableView::setAnchor(anchor);
    stopScrolling();
}

void TableView::setContentSize(const sg::Size& size)
{
    SwipeableView::setContentSize(size);
    stopScrolling();
}

void TableView::setSizeFromScreen(const sg::Size& pixels)
{
    const float factor = sg::Director::getInstance()->getContentScale();
    sg::Node::setContentSize(sg::Size(pixels.width / factor, pixels.height / factor));
    stopScrolling();
}

// --- dragging and gliding ---

void TableView::recordDragSample(float distance, float seconds)
{
    _dragDistance += distance;
    if (_dragging) {
        if (_sampleCount < _velocitySamples.size()) {
            _velocitySamples[(_sampleStart + _sampleCount) % _velocitySamples.size()] = {distance, seconds};
            ++_sampleCount;
        } else {
            _velocitySamples[_sampleStart] = {distance, seconds};
            _sampleStart = (_sampleStart + 1) % _velocitySamples.size();
        }
    } else if (std::fabs(_dragDistance) >= kDragThreshold) {
        _dragging = true;
    }
}

float TableView::averageVelocity() const
{
    float distance = 0.0f, seconds = 0.0f;
    for (std::size_t i = 0; i < _sampleCount; ++i) {
        const auto& sample = _velocitySamples[(_sampleStart + i) % _velocitySamples.size()];
        distance += sample.first;
        seconds += sample.second;
    }
    if (_sampleCount == 0 || std::fabs(seconds) < 1e-6f) return 0.0f;
    return distance / seconds;
}

void TableView::moveContentImmediately(float dx, float dy)
{
    if (!_dragging) return;
    _contentLayer->stopActionWithTag(kScrollActionTag);
    const sg::Vec2 p = _contentLayer->getPositionRef();
    _contentLayer->setPositionFromVec2(sg::Vec2(p.x + dx, p.y + dy));
}

void TableView::animateContentBy(float dx, float dy)
{
    auto* eased = sg::EaseSineOut::make(sg::MoveBy::make(kSnapSeconds, sg::Vec2(dx, dy)));
    eased->setTag(kScrollActionTag);
    _contentLayer->runNodeAction(eased);
}

void TableView::moveContentBy(float dx, float dy)
{
    if (_bounces) animateContentBy(dx, dy);
    else moveContentImmediately(dx, dy);
}

bool TableView::snapBack()
{
    const sg::Size v = getBoundsInParent().size;
    const sg::Size c = _contentLayer->getBoundsInParent().size;
    const sg::Vec2 p = _contentLayer->getPositionRef();
    if (_horizontal) {
        const float start = _contentLayer->getStartOffset().x;
        const float r = p.x - start;
        if (c.width < v.width || p.x > start) {
            moveContentBy(-r, 0.0f);
            return true;
        }
        if (r < 0.0f && c.width + r < v.width) {
            moveContentBy(-(c.width + r - v.width), 0.0f);
            return true;
        }
        return false;
    }
    if (p.y < v.height) {
        moveContentBy(0.0f, v.height - p.y);
        return true;
    }
    if (p.y > v.height && c.height - (p.y - v.height) < v.height) {
        if (c.height > v.height) moveContentBy(0.0f, -(p.y - c.height));
        else moveContentBy(0.0f, -(p.y - v.height));
        return true;
    }
    return false;
}

void TableView::startDeceleration()
{
    if (!_dragging) return;
    const sg::Vec2 p = _contentLayer->getPositionRef();
    _decelerationStart = _horizontal ? p.x : p.y;
    _decelerating = true;
    _decelerationTime = 0.0f;
    float d = averageVelocity() * kGlideFactor;
    const sg::Size v = getBoundsInParent().size;
    const float length = _horizontal ? v.width : v.height;
    if (d > 0.0f && d > length) d = length;
    else if (d <= 0.0f && d < -length) d = -length;
    _decelerationDistance = d;
}

void TableView::tick(float dt)
{
    if (_movedThisFrame) {
        _movedThisFrame = false;
    } else if (_dragNotified && _sampleCount > 0) {
        _sampleStart = (_sampleStart + 1) % _velocitySamples.size();
        --_sampleCount;
    }
    if (!_decelerating) {
        setEatsTouches(false);
        return;
    }
    setEatsTouches(true);
    _decelerationTime += dt;
    if (_decelerationTime >= kGlideSeconds) {
        _decelerating = false;
        return;
    }
    const float exponent = _decelerationTime * -10.0f * 0.5f;
    const float d = float(double(_decelerationDistance) * (1.0 - std::pow(2.0, double(exponent))));
    if (d >= -1.0f && d <= 1.0f) _decelerating = false;
    _contentLayer->setPositionFromVec2(_horizontal ? sg::Vec2(_decelerationStart + d, 0.0f)
                                                   : sg::Vec2(0.0f, _decelerationStart + d));
    if (snapBack()) _decelerating = false;
}

sg::Vec2 TableView::touchLocation(const std::shared_ptr<VrnTouch>& touch)
{
    sg::Node* parent = getParentNode();
    return parent ? parent->touchToNodeSpace(touch->getTouch()) : sg::Vec2();
}

void TableView::onTouchBegan(const std::shared_ptr<VrnTouch>& touch)
{
    SwipeableView::onTouchBegan(touch);
    _lastTouch = touchLocation(touch);
    _dragDistance = 0.0f;
    _dragging = false;
    _lastMoveTime = nowMilliseconds();
    _decelerating = false;
}

void TableView::onTouchMoved(const std::shared_ptr<VrnTouch>& touch)
{
    SwipeableView::onTouchMoved(touch);
    if (!isSwipeEnabled() || !_dataSource) return;
    if (!_dragNotified) {
        _dataSource->onDragBegan(this, _lastTouch);
        _dragNotified = true;
    }
    if (!getParentNode()) return;
    const sg::Vec2 location = touchLocation(touch);
    const int64_t now = nowMilliseconds();
    const float seconds = float(double(now - _lastMoveTime) / 1000.0);
    const float distance = _horizontal ? location.x - _lastTouch.x : location.y - _lastTouch.y;
    if (_horizontal) moveContentImmediately(distance, 0.0f);
    else moveContentImmediately(0.0f, distance);
    recordDragSample(distance, seconds);
    _lastTouch = location;
    _lastMoveTime = now;
    _movedThisFrame = true;
    if (!_bounces) snapBack();
}

void TableView::onTouchEnded(const std::shared_ptr<VrnTouch>& touch)
{
    SwipeableView::onTouchEnded(touch);
    if (!isSwipeEnabled() || !_dataSource) return;
    onTouchMoved(touch);
    _dragNotified = false;
    if (!snapBack()) startDeceleration();
    _dataSource->onDragEnded(this, _lastTouch);
}

void TableView::onTouchCancelled(const std::shared_ptr<VrnTouch>& touch)
{
    SwipeableView::onTouchCancelled(touch);
    onTouchMoved(touch);
    _dragNotified = false;
    if (!snapBack()) startDeceleration();
    if (_dataSource) _dataSource->onDragEnded(this, _lastTouch);
}

// --- notes ---

void TableView::onContentLayerPositionChanged(const TableViewContentLayerPositionChangedNote& note)
{
    for (sg::Node* node = getParentNode(); node; node = node->getParentNode()) {
        if (node == static_cast<sg::Node*>(note.m_layer)) {
            _decelerating = false;
            _decelerationTime = 0.0f;
            markTransformDirty();
            return;
        }
    }
}

void TableView::onScreenOrientationChanged()
{
    stopScrolling();
}

}  // namespace Vrn
