#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "common/JsonCache.h"
#include "common/Notif/NC.h"
#include "core/EngineNotes.h"
#include "core/FileCacheManager.h"
#include "view/LazyTableViewWrapper.h"
#include "view/TableView.h"
#include "view/TableViewCell.h"
#include "view/TableViewContentLayer.h"
#include "view/TableViewDataSource.h"
#include "view/ViewController.h"
#include "view/ViewLayerNotes.h"

namespace {

using namespace Vrn;

// Cells of one size; counts what the table asks for.
class Cells : public TableViewDataSource {
public:
    Cells(int count, float width, float height) : count(count), width(width), height(height) {}
    TableViewCell* cellForIndex(int index, const TableView* table) override
    {
        TableViewCell* cell = const_cast<TableView*>(table)->dequeueCell("cell");
        if (cell) ++reused;
        else {
            cell = TableViewCell::create("cell");
            ++created;
        }
        cell->setContentSize(sg::Size(width, height));
        cell->setAugmentedName(std::to_string(index));
        requested.push_back(index);
        return cell;
    }
    int numberOfCells(const TableView*) override { return count; }
    float cellWidth(int, const TableView*) override { return width; }
    float cellHeight(int, const TableView*) override { return height; }
    float verticalMargin(const TableView*) override { return margin; }
    void onCellShown(TableViewCell*, int index, const TableView*) override { ++shown[index]; }
    void onDragBegan(TableView*, const sg::Vec2&) override { ++dragsBegan; }
    void onDragEnded(TableView*, const sg::Vec2&) override { ++dragsEnded; }

    int count;
    float width, height;
    float margin = 0.0f;
    int created = 0, reused = 0, dragsBegan = 0, dragsEnded = 0;
    std::vector<int> requested;
    std::map<int, int> shown;
};

class TableViewTest : public viewtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        TableView::setClock([this] { return nowMs; });
        screen = std::make_shared<ViewController>();
        screen->setClosesOnOutsideTap(false);
        table = TableView::create();
        table->setAnchor(sg::Vec2(0, 0));
        table->setContentSize(sg::Size(40, 100));
        screen->getView()->attachChild(table);
        manager().pushViewController(screen, false);
    }
    void TearDown() override
    {
        TableView::setClock(nullptr);
        ScreenTest::TearDown();
    }
    std::vector<int> visibleIndices() const
    {
        std::vector<int> indices;
        for (TableViewCell* cell : table->getContentLayer()->getVisibleCells())
            indices.push_back(std::stoi(cell->getAugmentedName()));
        return indices;
    }
    // A finger moving along y in steps of the given points, one step every 16 ms.
    void drag(float fromY, float step, int steps)
    {
        send(sg::EventTouch::Phase::Began, 20, fromY);
        float y = fromY;
        for (int i = 0; i < steps; ++i) {
            nowMs += 16;
            y += step;
            send(sg::EventTouch::Phase::Moved, 20, y);
        }
        send(sg::EventTouch::Phase::Ended, 20, y);
    }

    int64_t nowMs = 1000;
    std::shared_ptr<ViewController> screen;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, VisibleRangeHoldsTheViewAndOneRowAhead)
{
    Cells forty(10, 40, 40);
    table->setDataSource(&forty);
    EXPECT_EQ(visibleIndices(), (std::vector<int>{0, 1, 2, 3}));
    Cells fifty(10, 40, 50);
    table->setDataSource(&fifty);
    EXPECT_EQ(visibleIndices(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(table->getVisibleRange(), (std::pair<int, int>{0, 3}));
}

TEST_F(TableViewTest, ContentSizeFromRowsAndColumns)
{
    auto* grid = TableView::create(3);
    grid->setContentSize(sg::Size(60, 30));
    screen->getView()->attachChild(grid);
    Cells cells(7, 20, 10);
    cells.margin = 4;
    grid->setDataSource(&cells);
    const sg::Size size = grid->getContentLayer()->getContentSize();
    EXPECT_EQ(size.width, 60.0f);
    EXPECT_EQ(size.height, 30.0f + 8.0f);
    Cells none(0, 20, 10);
    none.margin = 4;
    grid->setDataSource(&none);
    EXPECT_EQ(grid->getContentLayer()->getContentSize().height, 38.0f);
}

TEST_F(TableViewTest, FiftyCellsDraggedAndFlickedReuseCells)
{
    Cells cells(50, 40, 20);
    table->setDataSource(&cells);
    const int initial = cells.created;
    EXPECT_EQ(initial, 7);  // cells 0 to 4 fill the view; 5 starts on its edge, 6 beyond
    EXPECT_EQ(cells.shown[0], 1);

    // A slow drag upward by 60 points: content follows after the 3-point threshold.
    drag(10, 5, 12);
    EXPECT_EQ(cells.dragsBegan, 1);
    EXPECT_EQ(cells.dragsEnded, 1);
    EXPECT_GT(table->getContentOffset().y, 100.0f + 40.0f);
    EXPECT_GT(cells.reused, 0);
    EXPECT_EQ(cells.shown[0], 1);
    // Let any glide finish.
    for (int i = 0; i < 40; ++i) tick(0.1f);

    // A fast flick: the glide is capped at one view length.
    const float start = table->getContentOffset().y;
    drag(10, 20, 4);
    EXPECT_TRUE(table->isDecelerating());
    EXPECT_LE(std::fabs(table->getDecelerationDistance()), 100.0f);
    for (int i = 0; i < 30; ++i) tick(0.1f);
    EXPECT_FALSE(table->isDecelerating());
    EXPECT_GT(table->getContentOffset().y, start + 60.0f);

    // Scrolling never allocates much more than a screenful of cells.
    EXPECT_LE(cells.created, initial + 2);
    // Back to the start: cell 0 is reported again once.
    table->scrollToStart();
    EXPECT_EQ(cells.shown[0], 2);
    EXPECT_EQ(visibleIndices().front(), 0);
}

TEST_F(TableViewTest, PullPastTheStartSnapsBackAndBounceOffClamps)
{
    Cells cells(50, 40, 20);
    table->setDataSource(&cells);
    drag(60, -5, 6);  // pulls the content down past its start
    EXPECT_FALSE(table->isDecelerating());
    for (int i = 0; i < 5; ++i) tick(0.1f);
    EXPECT_EQ(table->getContentOffset().y, 100.0f);

    table->setBounces(false);
    send(sg::EventTouch::Phase::Began, 20, 60);
    for (int i = 0; i < 5; ++i) {
        nowMs += 16;
        send(sg::EventTouch::Phase::Moved, 20, 60.0f - 5.0f * float(i + 1));
        EXPECT_GE(table->getContentOffset().y, 100.0f);
    }
    send(sg::EventTouch::Phase::Ended, 20, 35);
}

TEST_F(TableViewTest, TapBelowThresholdMovesNothing)
{
    Cells cells(50, 40, 20);
    table->setDataSource(&cells);
    drag(50, 1, 2);
    EXPECT_EQ(table->getContentOffset().y, 100.0f);
    EXPECT_FALSE(table->isDecelerating());
    EXPECT_EQ(cells.dragsBegan, 1);
    EXPECT_EQ(cells.dragsEnded, 1);
}

TEST_F(TableViewTest, ProgrammaticScrolls)
{
    Cells cells(50, 40, 20);
    EXPECT_FALSE(table->scrollToIndexAnimated(0, 0, 0.1f, true, nullptr));
    table->setDataSource(&cells);
    cells.requested.clear();
    table->setDataSource(&cells);  // same source: no reload
    EXPECT_TRUE(cells.requested.empty());
    EXPECT_FALSE(table->scrollToIndexAnimated(50, 0, 0.1f, true, nullptr));
    EXPECT_FALSE(table->scrollToIndexAnimated(-1, 0, 0.1f, true, nullptr));
    bool done = false;
    EXPECT_TRUE(table->scrollToIndexAnimated(10, 0, 0.2f, true, [&] { done = true; }));
    for (int i = 0; i < 5; ++i) tick(0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(table->firstVisibleIndex(), 10);
    table->jumpToIndex(20, false);
    EXPECT_EQ(table->firstVisibleIndex(), 20);
    table->scrollToEnd();
    EXPECT_EQ(visibleIndices().back(), 49);
}

TEST_F(TableViewTest, SelectionAndOrientationNote)
{
    Cells cells(50, 40, 20);
    table->setDataSource(&cells);
    table->setSelectedIndex(2);
    int index = 0;
    for (TableViewCell* cell : table->getContentLayer()->getVisibleCells()) EXPECT_EQ(cell->isSelected(), index++ == 2);
    drag(10, 20, 4);
    ASSERT_TRUE(table->isDecelerating());
    Notif::NC<Notif::Generic>::instance().post(ScreenOrientation{});
    EXPECT_FALSE(table->isDecelerating());
}

// --- the lazy wrapper ---

TEST_F(TableViewTest, LazyWrapperWithCachedLayoutsIsReadyWithinSetup)
{
    viewtest::writeCacheFile("cell_sized.json", R"({"view":{"width":40,"height":25}})");
    viewtest::writeCacheFile("cell_built.json",
                             R"({"view":{"children":[{"class":"view","width":10,"height":10}],"width":0}})");
    JsonCache::registry().erase("cell_sized.json");
    JsonCache::registry().erase("cell_built.json");
    Cells cells(3, 40, 20);
    LazyTableViewWrapper wrapper;
    bool ready = false;
    wrapper.setupKinds({{"a", "cell_sized.json"}, {"b", "cell_built.json"}}, table, &cells, [&] { ready = true; });
    EXPECT_TRUE(ready);
    EXPECT_EQ(table->getDataSource(), &cells);
    EXPECT_EQ(wrapper.getCellSize("a").height, 25.0f);
    EXPECT_EQ(wrapper.getCellJsonName("b"), "cell_built.json");
    EXPECT_EQ(wrapper.getCellJsonName("missing"), "");
    EXPECT_EQ(wrapper.getCellSize("missing").width, 0.0f);
}

TEST_F(TableViewTest, LazyWrapperWaitsForMissingLayouts)
{
    Cells cells(3, 40, 20);
    LazyTableViewWrapper wrapper;
    bool ready = false;
    wrapper.setup("never_there.json", table, &cells, [&] { ready = true; });
    EXPECT_FALSE(ready);
    EXPECT_EQ(table->getDataSource(), nullptr);
    EXPECT_EQ(wrapper.pendingFiles().size(), 1u);
}

}  // namespace
