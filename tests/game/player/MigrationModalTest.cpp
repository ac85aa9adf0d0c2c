// The migration modal on the view tests' stage: pushed after the exchange, its texts and table
// read back from the loaded layouts, confirming it finishing the run.

#include <gtest/gtest.h>

#include <map>

#include "../../view/ViewTestSupport.h"
#include "LootFactory.h"
#include "Migration/Manager.h"
#include "Migration/Material.h"
#include "Migration/ViewController.h"
#include "Price.h"
#include "RewardInfo.h"
#include "StubPlayerServices.h"
#include "ZOPlayerServices.h"
#include "common/JsonCache.h"
#include "core/ConfigurationSet.h"
#include "core/EngineServices.h"
#include "2d/Scene.h"
#include "model/Wallet.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/ScreenScale.h"
#include "view/TableView.h"
#include "view/TableViewCell.h"
#include "view/ViewControllerManager.h"

using namespace Vrn;

namespace {

class LootOnlyPlayer : public playertest::StubPlayerServices {
public:
    int64_t lootCount(const std::string& id) const override { return loot.count(id) ? loot.at(id) : 0; }
    int64_t walletAmount(const std::string&) const override { return 0; }
    int64_t inventoryCount(const std::string&, const std::string& id) const override { return lootCount(id); }
    bool canAfford(const Price&) override { return true; }
    void payPrice(const Price& price, const std::string&) override
    {
        for (const auto& [id, amount] : price.lootCounts()) loot[id] -= amount;
    }
    void grantRewardInfo(const RewardInfo& reward, bool) override
    {
        for (const auto& [id, amount] : reward.loot) loot[id] += amount;
    }
    Migration::Manager* migrationManager() override { return &manager; }

    std::map<std::string, int64_t> loot;
    Migration::Manager manager;
};

class MigrationModalTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ScreenScale::getContentScale();
        scene = sg::Scene::make();
        scene->retain();
        manager().setViewLayer(scene);
        viewtest::writePng("tile.png", 4, 4, 1, 2, 3);
        viewtest::writeCacheFile(Migration::ViewController::kModalFile, R"({"view":{"children":[
            {"class":"label","name":"title","text":"-"},
            {"class":"label","name":"description","text":"-"},
            {"class":"table-view","name":"tableview","width":60,"height":60},
            {"class":"button","name":"button","image":"tile.png"}]}})");
        viewtest::writeCacheFile(Migration::ViewController::kCellFile, R"({"view":{"width":50,"height":20,"children":[
            {"class":"view","name":"material_from","children":[
                {"class":"label","name":"amount","text":"-"},{"class":"label","name":"name","text":"-"}]},
            {"class":"view","name":"material_to","children":[
                {"class":"label","name":"amount","text":"-"},{"class":"label","name":"name","text":"-"}]}]}})");
        JsonCache::registry().clear();

        Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}});
        ZOPlayerServices::setLocal(&player);
        auto& set = ConfigurationSet::getInstance();
        set.clear();
        set.setSection("LootItem", JsonArray(R"([{"lootId": "ore"}, {"lootId": "gem"}])").node());
        set.setSection("ConverterGroup", JsonArray(R"([{"id": "c", "converterTitle": "Exchange",
            "converterDesc": "Ore becomes gems", "fromMaterial": ["ore", "regular"], "toMaterial": ["gem", "gem"],
            "conversionRatio": [0.5, 1]}])").node());
        LootFactory::instance().reload();
        Migration::Material::Factory::instance().reload();
        savedSave = engineServices().saveGame;
        engineServices().saveGame = [this](bool, std::function<void(bool)> completion) {
            ++saves;
            completion(true);
            return true;
        };
    }
    void TearDown() override
    {
        engineServices().saveGame = savedSave;
        ZOPlayerServices::setLocal(nullptr);
        manager().reset();
        scene->release();
        ConfigurationSet::getInstance().clear();
        Migration::Material::Factory::instance().reload();
        LootFactory::instance().reload();
        ViewTest::TearDown();
    }
    static ViewControllerManager& manager() { return ViewControllerManager::getInstance(); }
    template <class T>
    static T* child(View* view, const char* name)
    {
        return AugmentedNode::findChild<T>(view, name);
    }

    sg::Scene* scene = nullptr;
    LootOnlyPlayer player;
    std::function<bool(bool, std::function<void(bool)>)> savedSave;
    int saves = 0;
};

TEST_F(MigrationModalTest, ModalShowsTheExchangeAndConfirmingFinishesTheRun)
{
    player.loot = {{"ore", 7}};
    std::vector<Migration::Manager::HistoryRecord> records;
    bool called = false;
    player.manager.execute([&](const auto& r) {
        records = r;
        called = true;
    });
    Migration::ViewController* modal = nullptr;
    ASSERT_TRUE(waitFor([&] {
        modal = manager().getViewControllerOfType<Migration::ViewController>();
        return modal && modal->getView() && child<Label>(modal->getView(), "title") &&
               child<Label>(modal->getView(), "title")->getText() == "Exchange";
    }));
    EXPECT_EQ(player.loot["gem"], 4);  // exchanged before the modal
    EXPECT_FALSE(called);
    EXPECT_EQ(child<Label>(modal->getView(), "description")->getText(), "Ore becomes gems");
    // The currency line held nothing: one cell for the one exchanged conversion.
    auto* table = child<TableView>(modal->getView(), "tableview");
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitFor([&] { return modal->cellHeight(0, table) > 0.0f; }));
    EXPECT_EQ(modal->numberOfCells(table), 1);
    TableViewCell* cell = modal->cellForIndex(0, table);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(child<Label>(child<View>(cell, "material_from"), "amount")->getText(), "7");
    EXPECT_EQ(child<Label>(child<View>(cell, "material_from"), "name")->getText(), "ore");
    EXPECT_EQ(child<Label>(child<View>(cell, "material_to"), "amount")->getText(), "4");

    auto* button = child<Button>(modal->getView(), "button");
    ASSERT_NE(button, nullptr);
    modal->confirm();  // what the button's tap runs
    EXPECT_TRUE(called);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].result, Migration::Result::Converted);
    EXPECT_EQ(saves, 1);
}

}  // namespace
