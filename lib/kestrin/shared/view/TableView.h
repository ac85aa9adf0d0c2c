#pragma once
// The engine's scrolling list: a clipping swipe view that shows a long run of cells along one
// axis (vertical by default) in one or more columns. Its only child is the content layer that
// carries the cells; a data source (not owned) says what to show. Touches drag the content,
// a release glides it (exponential ease, at most two seconds) or snaps it back when pulled past
// an end; screens also scroll it by code. Every move action runs under kScrollActionTag.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "view/SwipeableView.h"

namespace Vrn {

class JsonMap;
class TableViewCell;
class TableViewContentLayer;
class TableViewDataSourceBase;
struct TableViewContentLayerPositionChangedNote;

class TableView : public SwipeableView {
public:
    static constexpr int kScrollActionTag = 10;
    // Milliseconds of a wall clock; tests step their own.
    using Clock = std::function<int64_t()>;

    // Autoreleased.
    static TableView* create(int divisions = 1);
    // The "table-view" entry: "divisions", "horizontal", "swipeable-axis-range".
    static TableView* createFromJson(const JsonMap& entry);
    ~TableView() override;
    static void setClock(Clock clock);

    // Axis and behaviour.
    void setHorizontal(bool horizontal);
    bool isHorizontal() const { return _horizontal; }
    void setBounces(bool bounces) { _bounces = bounces; }
    bool bounces() const { return _bounces; }
    void setCenterContent(bool center) { _centerContent = center; }
    bool centersContent() const { return _centerContent; }
    int getDivisions() const { return _divisions; }

    // Data and cells.
    void setDataSource(TableViewDataSourceBase* source, bool keepCells = false);
    TableViewDataSourceBase* getDataSource() const { return _dataSource; }
    virtual void reloadCells();
    TableViewCell* dequeueCell(const std::string& identifier);
    void setSelectedIndex(int index);
    std::pair<int, int> getVisibleRange() const;
    TableViewContentLayer* getContentLayer() const { return _contentLayer; }

    // Positions.
    sg::Vec2 getContentOffset() const;
    void setContentOffset(const sg::Vec2& offset);
    bool isScrollable() const;
    void scrollToStart();
    void scrollToEnd();
    void jumpToIndex(int index, bool snapBack);
    int firstVisibleIndex() const;
    float fractionalScrollIndex() const;
    void scrollToIndex(int index, float offset, float duration, bool clamp);
    bool scrollToIndexAnimated(int index, float offset, float duration, bool clamp, std::function<void()> onDone);
    bool scrollToFullyVisibleIndex(int index, float duration, bool unused);

    // Scroll control.
    void stopScrolling();
    void stopDeceleration();
    bool isDecelerating() const { return _decelerating; }
    // The table is drawn again (its content moved).
    void markContentDirty() const { markTransformDirty(); }
    bool isDragging() const { return _dragging; }
    float getDecelerationDistance() const { return _decelerationDistance; }

    // Node overrides: each stops scrolling.
    void setPositionFromVec2(const sg::Vec2& position) override;
    void setAnchor(const sg::Vec2& anchor) override;
    void setContentSize(const sg::Size& size) override;
    void setSizeFromScreen(const sg::Size& pixels) override;

    // Touches routed by the manager, and the frame step.
    void onTouchBegan(const std::shared_ptr<VrnTouch>& touch) override;
    void onTouchMoved(const std::shared_ptr<VrnTouch>& touch) override;
    void onTouchEnded(const std::shared_ptr<VrnTouch>& touch) override;
    void onTouchCancelled(const std::shared_ptr<VrnTouch>& touch) override;
    virtual void tick(float dt);

protected:
    explicit TableView(int divisions);

    void recordDragSample(float distance, float seconds);
    float averageVelocity() const;
    void moveContentImmediately(float dx, float dy);
    void animateContentBy(float dx, float dy);
    void moveContentBy(float dx, float dy);
    bool snapBack();
    void startDeceleration();
    void onContentLayerPositionChanged(const TableViewContentLayerPositionChangedNote& note);
    void onScreenOrientationChanged();
    sg::Vec2 touchLocation(const std::shared_ptr<VrnTouch>& touch);
    float cellWidthAt(int index) const;
    float cellHeightAt(int index) const;

private:
    bool _horizontal = false;
    bool _bounces = true;
    int _divisions;
    bool _dragNotified = false;
    bool _decelerating = false;
    float _decelerationTime = 0.0f;
    float _decelerationStart = 0.0f;
    float _decelerationDistance = 0.0f;
    sg::Vec2 _lastTouch;
    int64_t _lastMoveTime = 0;
    bool _movedThisFrame = false;
    float _dragDistance = 0.0f;
    bool _dragging = false;
    std::array<std::pair<float, float>, 4> _velocitySamples{};
    std::size_t _sampleCount = 0;
    std::size_t _sampleStart = 0;
    bool _centerContent = false;
    TableViewDataSourceBase* _dataSource = nullptr;
    TableViewContentLayer* _contentLayer = nullptr;
};

// A table created for "toggle-table-view" entries; no behaviour of its own.
class ToggleTableView : public TableView {
public:
    static ToggleTableView* createFromJson(const JsonMap& entry);
    ~ToggleTableView() override;

protected:
    using TableView::TableView;
};

}  // namespace Vrn
