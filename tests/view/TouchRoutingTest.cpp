#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "ScreenTestSupport.h"
#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/EventListener.h"
#include "base/Touch.h"
#include "common/Error.h"
#include "common/JsonCache.h"
#include "common/JsonMap.h"
#include "view/Button.h"
#include "view/ScreenScale.h"
#include "view/SpinnerView.h"
#include "view/TableView.h"
#include "view/TableViewCell.h"
#include "view/TableViewDataSource.h"
#include "view/TextField.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace {

using namespace Vrn;

class Screen : public ViewController {
public:
    explicit Screen(std::string name) { setName(std::move(name)); }
    bool onBackKey() override
    {
        ++backKeys;
        if (throwOnBack) throw std::runtime_error("back failed");
        return takesBack ? ViewController::onBackKey() : false;
    }
    int backKeys = 0;
    bool takesBack = true;
    bool throwOnBack = false;
};

class TouchRoutingTest : public viewtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        viewtest::writePng("tile.png", 4, 4, 10, 20, 30);
        // What the screens leave reaches this listener.
        below = sg::EventListenerTouchOneByOne::make();
        below->beganHandler = [this](sg::Touch*, sg::Event*) {
            ++fellThrough;
            return false;
        };
        dispatcher()->addListenerWithFixedPriority(below, 50);
    }
    void TearDown() override
    {
        dispatcher()->removeListener(below);
        manager().setExitPromptMaker(nullptr);
        manager().setExitOperation(nullptr);
        ScreenTest::TearDown();
    }

    // A screen whose view holds a 20 x 20 button at (10, 10).
    std::shared_ptr<Screen> screenWithButton(const std::string& name, Button** button)
    {
        auto screen = std::make_shared<Screen>(name);
        Button* b = Button::create("tile.png");
        b->setSizingStyle(SpriteFill);
        b->setAnchor(sg::Vec2(0, 0));
        b->setPositionFromVec2(sg::Vec2(10, 10));
        b->setLayoutSize(20, 20);
        b->setAugmentedName("btn");
        screen->getView()->attachChild(b);
        *button = b;
        return screen;
    }

    sg::EventListenerTouchOneByOne* below = nullptr;
    int fellThrough = 0;
};

TEST_F(TouchRoutingTest, TapPressesTheTopScreensButton)
{
    Button* button = nullptr;
    auto screen = screenWithButton("shop", &button);
    int taps = 0;
    button->setTapAction([&] { ++taps; });
    manager().pushViewController(screen, false);
    tap(15, 15);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(fellThrough, 0);
    EXPECT_EQ(manager().getActiveButton(), nullptr);
    EXPECT_EQ(manager().activeTouchCount(), 0u);
}

TEST_F(TouchRoutingTest, OutsideTapClosesTheTopScreenAndBlockingDecidesTheRest)
{
    Button* button = nullptr;
    auto screen = screenWithButton("popup", &button);
    manager().pushViewController(screen, false);
    tap(50, 50);
    EXPECT_TRUE(manager().getViewControllers().empty());
    EXPECT_EQ(fellThrough, 0);  // blocking screens take the touch even on empty space

    auto open = std::make_shared<Screen>("open");
    open->setBlocksTouches(false);
    open->setClosesOnOutsideTap(false);
    manager().pushViewController(open, false);
    tap(50, 50);
    EXPECT_EQ(manager().getViewControllers().size(), 1u);
    EXPECT_EQ(fellThrough, 1);
}

TEST_F(TouchRoutingTest, PlayAreaDragClaimsNothing)
{
    Button* button = nullptr;
    manager().pushViewController(screenWithButton("s", &button), false);
    manager().setPlayAreaDragging(true);
    send(sg::EventTouch::Phase::Began, 15, 15);
    EXPECT_EQ(manager().getActiveButton(), nullptr);
    EXPECT_EQ(fellThrough, 1);
    send(sg::EventTouch::Phase::Ended, 15, 15);
    manager().setPlayAreaDragging(false);
}

TEST_F(TouchRoutingTest, DimLayerIsNeverHitAndSpinnerSwallows)
{
    Button* button = nullptr;
    auto screen = screenWithButton("s", &button);
    int taps = 0;
    button->setTapAction([&] { ++taps; });
    screen->addDimLayer(0.5f);
    screen->setClosesOnOutsideTap(false);
    manager().pushViewController(screen, false);
    tap(15, 15);
    EXPECT_EQ(taps, 1);

    scene_ptr<SpinnerView> spinner = SpinnerView::create(screen->getView());
    tap(15, 15);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(manager().getViewControllers().size(), 1u);
    spinner->detachFromParentWithCleanup(true);
    tap(15, 15);
    EXPECT_EQ(taps, 2);
}

TEST_F(TouchRoutingTest, ThrowingButtonShowsTheErrorModalWithContext)
{
    Button* button = nullptr;
    auto screen = screenWithButton("shop", &button);
    button->setTapAction([] { throw std::runtime_error("boom"); });
    manager().pushViewController(screen, false);
    EXPECT_NO_THROW(tap(15, 15));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ENGINE_VCBUTTON_ERROR_TITLE|boom shop.btn");
    EXPECT_EQ(manager().getActiveButton(), nullptr);
    // Routing goes on.
    int taps = 0;
    button->setTapAction([&] { ++taps; });
    tap(15, 15);
    EXPECT_EQ(taps, 1);
}

TEST_F(TouchRoutingTest, ThrowingCancelActionIsCaught)
{
    Button* button = nullptr;
    auto screen = screenWithButton("shop", &button);
    button->setCancelAction([] { throw std::runtime_error("cancel failed"); });
    manager().pushViewController(screen, false);
    send(sg::EventTouch::Phase::Began, 15, 15);
    EXPECT_EQ(manager().getActiveButton(), button);
    EXPECT_NO_THROW(send(sg::EventTouch::Phase::Cancelled, 15, 15));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ENGINE_VCBUTTON_ERROR_TITLE|cancel failed shop.btn");
    EXPECT_EQ(manager().getActiveButton(), nullptr);
    EXPECT_EQ(manager().activeTouchCount(), 0u);
}

TEST_F(TouchRoutingTest, BackKeyDismissesOrAsksToExit)
{
    auto hud = std::make_shared<Screen>("HudController");
    hud->takesBack = false;
    manager().setBackgroundViewController(hud);
    auto top = std::make_shared<Screen>("top");
    manager().pushViewController(top, false);

    std::vector<std::string> prompts;
    int exits = 0;
    std::function<void()> confirm;
    manager().setExitPromptMaker([&](const std::string& title, const std::string& text, std::function<void()> onConfirm) {
        prompts.push_back(title + "/" + text);
        confirm = std::move(onConfirm);
        return std::shared_ptr<ViewController>();
    });
    manager().setExitOperation([&] { ++exits; });

    key(6);
    EXPECT_EQ(top->backKeys, 1);
    EXPECT_TRUE(manager().getViewControllers().empty());
    EXPECT_TRUE(prompts.empty());

    key(6);  // only the HUD, which declines
    EXPECT_EQ(hud->backKeys, 1);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], "ENGINE_EXIT_PROMPT_TITLE/ENGINE_EXIT_PROMPT");
    confirm();
    EXPECT_EQ(exits, 1);

    key(3);  // other keys are ignored
    EXPECT_EQ(hud->backKeys, 1);
}

TEST_F(TouchRoutingTest, ThrowingBackKeyHandlerIsCaught)
{
    auto top = std::make_shared<Screen>("top");
    top->throwOnBack = true;
    manager().pushViewController(top, false);
    EXPECT_NO_THROW(key(6));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ENGINE_VCBUTTON_ERROR_TITLE|back failed top");
}

// A table holding buttons.
class ButtonCells : public TableViewDataSource {
public:
    TableViewCell* cellForIndex(int index, const TableView* table) override
    {
        TableViewCell* cell = const_cast<TableView*>(table)->dequeueCell("cell");
        if (!cell) {
            cell = TableViewCell::create("cell");
            Button* b = Button::create("tile.png");
            b->setSizingStyle(SpriteFill);
            b->setAnchor(sg::Vec2(0, 0));
            b->setLayoutSize(40, 10);
            b->setAugmentedName("cellButton");
            b->setTapAction([this] { ++taps; });
            cell->attachChild(b);
            cell->setContentSize(sg::Size(40, 10));
        }
        (void)index;
        return cell;
    }
    int numberOfCells(const TableView*) override { return 20; }
    float cellWidth(int, const TableView*) override { return 40; }
    float cellHeight(int, const TableView*) override { return 10; }
    int taps = 0;
};

TEST_F(TouchRoutingTest, DragPastTheSlopCancelsTheButtonAndScrollsTheTable)
{
    auto screen = std::make_shared<Screen>("list");
    TableView* table = TableView::create();
    table->setAnchor(sg::Vec2(0, 0));
    table->setContentSize(sg::Size(40, 40));
    table->setPositionFromVec2(sg::Vec2(0, 0));
    screen->getView()->attachChild(table);
    ButtonCells cells;
    table->setDataSource(&cells);
    manager().pushViewController(screen, false);

    send(sg::EventTouch::Phase::Began, 20, 35);
    EXPECT_NE(manager().getActiveButton(), nullptr);
    EXPECT_EQ(manager().getActiveSwipeView(kSwipeableAxisY), table);
    const float before = table->getContentOffset().y;
    send(sg::EventTouch::Phase::Moved, 20, 38);
    send(sg::EventTouch::Phase::Moved, 20, 45);
    EXPECT_EQ(manager().getActiveButton(), nullptr);
    EXPECT_GT(table->getContentOffset().y, before);
    send(sg::EventTouch::Phase::Ended, 20, 45);
    EXPECT_EQ(cells.taps, 0);
    EXPECT_EQ(manager().getActiveSwipeView(kSwipeableAxisY), nullptr);

    // A tap on a cell still presses its button.
    tick(3.0f);
    table->scrollToStart();
    tap(20, 35);
    EXPECT_EQ(cells.taps, 1);
}

TEST_F(TouchRoutingTest, TappingATextFieldBeginsEditingAndATapElsewhereEndsIt)
{
    auto screen = std::make_shared<Screen>("form");
    screen->setClosesOnOutsideTap(false);
    TextField* field = TextField::createFromJson(JsonMap(R"({"width":30,"height":10})"));
    ASSERT_NE(field, nullptr);
    field->setAnchor(sg::Vec2(0, 0));
    field->setPositionFromVec2(sg::Vec2(5, 40));
    field->setLayoutWidth(30);  // as the layout builder does
    field->setLayoutHeight(10);
    screen->getView()->attachChild(field);
    Button* button = nullptr;
    auto other = screenWithButton("unused", &button);
    button->detachFromParentWithCleanup(false);
    screen->getView()->attachChild(button);
    manager().pushViewController(screen, false);

    tap(10, 45);
    EXPECT_EQ(manager().getActiveTextField(), field);
    EXPECT_TRUE(field->isEditing());
    tap(15, 15);
    EXPECT_EQ(manager().getActiveTextField(), nullptr);
    EXPECT_FALSE(field->isEditing());
}

}  // namespace
