// The campus's move mode: the game decorate cursor over a headless campus play area (edits,
// grab offset, hit test, refused-road marker) and its button bar over a hand-built row set.

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MoveModeCursorFixture.h"
#include "MoveModeBar.h"
#include "Road.h"
#include "ZODecorateCursor.h"
#include "ZODecorateCursorNotes.h"
#include "base/Director.h"
#include "Player.pb.h"
#include "Torvik.pb.h"
#include "ViewTestSupport.h"
#include "ZOPlayer.h"
#include "common/Hooks.h"
#include "model/PlayerLevelManager.h"
#include "core/FileCacheManager.h"
#include "common/Notif/NC.h"
#include "view/Button.h"
#include "view/Sprite.h"
#include "view/View.h"

#define EXPECT_FATAL(stmt, text) \
    EXPECT_THAT([&] { stmt; }, ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr(text)))

namespace {

using namespace MoveModeTest;

TEST_F(MoveModeCursorTest, HitTestCoversTheFootprintUpToTheFarCornerInclusive)
{
    CursorBuilding* hall = this->hall({2.0f, 2.0f}, {2.0f, 2.0f});
    EXPECT_FALSE(cursor->hitTest(3.0f, 3.0f)) << "nothing picked up";
    cursor->pickUp(hall, area->spriteOf(hall));
    ASSERT_EQ(cursor->getPlaceable(), hall);
    struct Case {
        float x, y;
        bool hit;
    };
    for (const Case& c : {Case{2.0f, 2.0f, true}, Case{4.0f, 4.0f, true}, Case{3.0f, 3.5f, true},
                          Case{4.01f, 4.0f, false}, Case{1.99f, 3.0f, false}, Case{3.0f, 4.5f, false}})
        EXPECT_EQ(cursor->hitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST_F(MoveModeCursorTest, PickingUpARoadIsIgnored)
{
    Vrn::Road road;
    road.setClassName("Road");
    road.setPlacement({1.0f, 1.0f}, {1.0f, 1.0f}, 0.0f);
    cursor->pickUp(&road, nullptr);
    EXPECT_EQ(cursor->getPlaceable(), nullptr);
    EXPECT_EQ(cursor->getPreviewEntity(), nullptr);
}

TEST_F(MoveModeCursorTest, TheGrabOffsetKeepsTheTouchedTileUnderTheFinger)
{
    CursorBuilding* hall = this->hall({2.0f, 2.0f}, {2.0f, 2.0f});
    cursor->pickUp(hall, area->spriteOf(hall));
    // Far corner (4, 4); the finger grabs tile (3, 3), rounded from (2.6, 3.4).
    cursor->setDragOffset(2.6f, 3.4f);
    ASSERT_TRUE(cursor->hasDragOffset());
    EXPECT_EQ(cursor->dragOffset(), sg::Vec2(-1.0f, -1.0f));
    cursor->dragMoveTo(6.2f, 5.5f);  // rounds to (6, 6): far corner (7, 7)
    EXPECT_EQ(cursor->getPreviewEntity()->getPosition(), sg::Vec2(5.0f, 5.0f));
    EXPECT_EQ(hall->getPosition(), sg::Vec2(2.0f, 2.0f)) << "the placeable waits for the commit";
    cursor->moveTo(6.0f, 6.0f);
    EXPECT_EQ(cursor->getPreviewEntity()->getPosition(), sg::Vec2(5.0f, 5.0f));
    EXPECT_FALSE(cursor->hasDragOffset()) << "the drag's end clears the offset";
}

TEST_F(MoveModeCursorTest, CyclingFacadesWithNothingEditedIsFatal)
{
    EXPECT_FATAL(cursor->cycleFacade(), "Tried to cycleFacade a NULL entity");
}

TEST_F(MoveModeCursorTest, ARefusedRoadPieceBlinksRedForTwoSecondsAndASecondRefusalRestartsIt)
{
    auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
    area->onEnterScene();  // the marker's actions run on a running area
    nc.post(Vrn::InvalidRoadPlaced{{3.0f, 4.0f}});
    sg::Node* holder = cursor->invalidRoadHolder();
    ASSERT_EQ(holder->getParentNode(), area);
    ASSERT_EQ(cursor->invalidRoadView()->getChildNodesConst().size(), 1u);
    EXPECT_EQ(cursor->invalidRoadView()->getChildNodesConst()[0]->getColor(), sg::Color3B(180, 0, 0));

    step(1.5f);
    nc.post(Vrn::InvalidRoadPlaced{{5.0f, 4.0f}});
    EXPECT_EQ(cursor->invalidRoadView()->getChildNodesConst().size(), 1u) << "the first marker went at once";
    step(1.5f);
    EXPECT_EQ(holder->getParentNode(), area) << "the second marker holds its own two seconds";
    step(1.0f);
    EXPECT_EQ(holder->getParentNode(), nullptr);
    EXPECT_TRUE(cursor->invalidRoadView()->getChildNodesConst().empty());
}

TEST_F(MoveModeCursorTest, TheShippedMoveModeViewWiresItsBarAndRoadButtons)
{
    Vrn::View* parent = Vrn::View::create();
    parent->retain();
    cursor->addDecorateView(parent);
    ASSERT_NE(cursor->getUI(), nullptr);
    ASSERT_NE(cursor->roadModeOnButton(), nullptr);
    EXPECT_FALSE(cursor->roadModeOnButton()->isVisible());
    EXPECT_TRUE(cursor->roadModeOffButton()->isVisible());
    EXPECT_EQ(cursor->bar().mode(), Vrn::MoveModeBar::ModeMoving);
    ASSERT_NE(cursor->bar().layoutFor(4), nullptr);

    // Moving a building without facades: the three-slot moving row.
    CursorBuilding* hall = this->hall({2.0f, 2.0f}, {2.0f, 2.0f});
    cursor->pickUp(hall, area->spriteOf(hall));
    EXPECT_EQ(cursor->bar().currentLayout(), cursor->bar().layoutFor(3));
    EXPECT_EQ(cursor->bar().currentKinds(),
              (std::vector<int>{Vrn::MoveModeBar::Store, Vrn::MoveModeBar::Rotate, Vrn::MoveModeBar::Confirm}));
    EXPECT_FALSE(cursor->bar().buttonFor(Vrn::MoveModeBar::Store)->isEnabled()) << "its record does not allow storing";
    parent->cleanupNode();
    parent->release();
}

// --- The bar over a hand-built view --------------------------------------------------------

class MoveModeBarTest : public MoveModeCursorTest {
protected:
    static Vrn::View* named(sg::Node* parent, const std::string& name, sg::Size size)
    {
        Vrn::View* view = Vrn::View::create();
        view->setAugmentedName(name);
        view->setContentSize(size);
        parent->attachChild(view);
        return view;
    }
    void SetUp() override
    {
        MoveModeCursorTest::SetUp();
        root = Vrn::View::create();
        root->retain();
        Vrn::View* icons = named(root, "button_icons", {10, 10});
        for (const char* name : {"icon_store", "icon_rotate", "icon_confirm", "icon_cancel", "icon_cycle"}) {
            Vrn::Sprite* icon = Vrn::Sprite::create("placeholder.png");
            icon->setAugmentedName(name);
            icons->attachChild(icon);
        }
        for (int n = 2; n <= 4; ++n) {
            Vrn::View* row = named(root, "layout_" + std::to_string(n), {100.0f * n, 60.0f});
            for (int i = 1; i <= n; ++i) {
                Vrn::Button* slot = Vrn::Button::create("placeholder.png");
                slot->setAugmentedName("layout" + std::to_string(n) + "_button" + std::to_string(i));
                slot->setContentSize({40.0f, 40.0f});
                row->attachChild(slot);
            }
        }
        bar.build(cursor, root);
    }
    void TearDown() override
    {
        root->release();
        MoveModeCursorTest::TearDown();
    }
    Vrn::View* root = nullptr;
    Vrn::MoveModeBar bar;
};

TEST_F(MoveModeBarTest, SetsGoIntoTheRowWithTheirSlotCount)
{
    using K = Vrn::MoveModeBar;
    EXPECT_TRUE(root->getChildNodesConst()[0]->getChildNodesConst().empty()) << "icons leave their holder";
    bar.selectLayout(3);
    bar.showPlacingButtons(false);
    EXPECT_EQ(bar.currentKinds(), (std::vector<int>{K::Cancel, K::Rotate, K::Confirm}));
    const Vrn::MoveModeBar::Layout* three = bar.layoutFor(3);
    ASSERT_EQ(bar.currentLayout(), three);
    EXPECT_TRUE(three->view->isVisible());
    EXPECT_EQ(bar.buttonFor(K::Cancel), three->slots[0]);
    EXPECT_FALSE(bar.buttonFor(K::Rotate)->isEnabled()) << "cannot rotate";
    EXPECT_EQ(bar.placingSet().at(K::Cancel).icon->getParentNode(), three->slots[0]);

    bar.selectLayout(4);
    EXPECT_FALSE(three->view->isVisible());
    EXPECT_EQ(bar.buttonFor(K::Confirm), nullptr) << "Confirm is forgotten until the next list";
    bar.showMovingButtons(true, true, true);
    EXPECT_EQ(bar.currentKinds(), (std::vector<int>{K::Store, K::Rotate, K::CycleFacade, K::Confirm}));
    EXPECT_EQ(bar.buttonFor(K::Confirm), bar.layoutFor(4)->slots[3]);
    EXPECT_EQ(bar.movingSet().at(K::Rotate).icon.get(), bar.placingSet().at(K::Rotate).icon.get())
        << "both sets share the rotate icon";
    bar.setButtonEnabled(K::Cancel, true);  // not on screen: ignored

    bar.selectLayout(-1);
    EXPECT_TRUE(bar.currentKinds().empty());
    for (int n = 2; n <= 4; ++n) EXPECT_FALSE(bar.layoutFor(n)->view->isVisible());
}

TEST_F(MoveModeBarTest, TheRowStaysTenPointsInsideTheWindow)
{
    sg::Director::getInstance()->setWindowSize({1024.0f, 768.0f});
    bar.selectLayout(3);
    Vrn::View* row = bar.currentLayout()->view;
    row->setAnchor({0.5f, 0.5f});  // 300 x 60
    bar.positionAt({0.0f, 400.0f});
    EXPECT_FLOAT_EQ(row->getPositionRef().x, 160.0f) << "left edge 10 points in";
    bar.positionAt({1024.0f, 768.0f});
    EXPECT_FLOAT_EQ(row->getPositionRef().x, 1024.0f - 160.0f);
    EXPECT_FLOAT_EQ(row->getPositionRef().y, 768.0f - 40.0f);
    bar.positionAt({500.0f, 300.0f});
    EXPECT_EQ(row->getPositionRef(), sg::Vec2(500.0f, 300.0f));
}

}  // namespace
