#include <gtest/gtest.h>

#include <memory>

#include "ScreenTestSupport.h"
#include "common/JsonCache.h"
#include "core/ActionPerformer.h"
#include "core/EngineServices.h"
#include "model/ShopOffer.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/ScreenServices.h"
#include "view/SpinnerView.h"
#include "view/Sprite.h"
#include "view/TableView.h"
#include "view/TableViewCell.h"
#include "view/View.h"
#include "view/ViewController.h"

namespace {

using namespace Vrn;

class ScreenServicesTest : public viewtest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        saved = engineServices();
        savedActions = ActionPerformer::services();
        registerScreenServices([this] { ++exits; });
    }
    void TearDown() override
    {
        engineServices() = saved;
        ActionPerformer::services() = savedActions;
        ShopOffer::setCellBuilder(nullptr);
        manager().setExitOperation(nullptr);
        ScreenTest::TearDown();
    }
    EngineServices saved;
    ActionPerformer::Services savedActions;
    int exits = 0;
};

TEST_F(ScreenServicesTest, EngineEntriesReachTheManager)
{
    EngineServices& services = engineServices();
    sg::Scene* other = sg::Scene::make();
    services.setViewLayer(other);
    EXPECT_EQ(manager().getRootLayer()->getParentNode(), other);
    services.setViewLayer(scene);

    auto screen = std::make_shared<ViewController>();
    services.pushViewController(screen);
    EXPECT_EQ(services.topViewController(), screen);

    // The light reload's spinner goes over the top screen and away again.
    std::function<void()> remove = services.showSpinner();
    ASSERT_EQ(screen->getView()->getChildCount(), 1u);
    EXPECT_NE(dynamic_cast<SpinnerView*>(screen->getView()->getChildNodesConst()[0]), nullptr);
    remove();
    EXPECT_EQ(screen->getView()->getChildCount(), 0u);

    services.removeViewController(screen);
    EXPECT_EQ(services.topViewController(), nullptr);

    services.setQueuePaused(true);
    ActionPerformer::services().queueViewController(std::make_shared<ViewController>());
    EXPECT_EQ(manager().queuedCount(), 1u);
    services.setQueuePaused(false);
    EXPECT_EQ(manager().getViewControllers().size(), 1u);
    services.resetLoad();
    EXPECT_TRUE(manager().getViewControllers().empty());

    manager().exitApplication();
    EXPECT_EQ(exits, 1);
}

class Offer : public ShopOffer {
public:
    bool isLocked() override { return false; }
    std::string getId() override { return "offer"; }
};

class Shop : public ShopViewInterface {
public:
    void selectOfferAt(int row) override { selected = row; }
    TableView* getTableView() override { return table; }
    TableView* table = nullptr;
    int selected = -1;
};

TEST_F(ScreenServicesTest, ShopOfferCell)
{
    viewtest::writePng("tile.png", 4, 4, 9, 9, 9);
    viewtest::writeCacheFile("ui_shopoffer_view.json", R"({"view":{"children":[
        {"class":"button","name":"selectButton","image":"tile.png"},
        {"class":"image","name":"offerImage","image":"tile.png"},
        {"class":"image","name":"saleBadge","image":"tile.png"}]}})");
    JsonCache::registry().erase("ui_shopoffer_view.json");
    Shop shop;
    shop.table = TableView::create();
    scene_ptr<TableView> held(shop.table);
    Offer offer;
    offer.thumbnail = "thumb.png";
    TableViewCell* cell = offer.createCell(shop, 4);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getIdentifier(), "shopoffer");
    Button* select = AugmentedNode::findChild<Button>(cell, "selectButton");
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(AugmentedNode::findChild<Sprite>(cell, "offerImage")->isVisible());
    EXPECT_FALSE(AugmentedNode::findChild<Sprite>(cell, "saleBadge")->isVisible());
}

}  // namespace
