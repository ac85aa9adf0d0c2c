#pragma once
// The building screens and teasers on the headless campus stage: the debris modal stage with a
// tower of three levels (the third behind a gate), teaser records, prices, the fast-finish
// price curve, English texts and the shipped layouts of the finish and gated screens. Purchase
// confirmations are caught, not shown.

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../campus/DebrisModalStage.h"
#include "DialogNotes.h"
#include "FinishBuildingViewController.h"
#include "GatedBuildingVC.h"
#include "LootFactory.h"
#include "PriceFactory.h"
#include "ValueMappingFactory.h"
#include "ZOCurrencies.h"
#include "common/Notif/NC.h"
#include "model/WalletPrice.h"
#include "support/LocalTexts.h"

namespace BuildingScreens {

using PlayAreaTest::section;

class BuildingScreenStage : public CampusEdit::DebrisModalStage {
protected:
    void SetUp() override
    {
        DebrisModalStage::SetUp();
        section("Placeable", std::string(R"({
            "tower1": {"id": "tower1", "class": "Building", "name": "TOWER", "footprint": [2, 2], "constructionTime": 100,
                       "priceId": "coin", "upgrade": "tower2"},
            "tower2": {"id": "tower2", "class": "Building", "name": "TOWER_2", "footprint": [2, 2], "constructionTime": 200,
                       "baseId": "tower", "isUpgrade": true, "upgrade": "tower3", "shopCellImage": "tower.png"},
            "tower3": {"id": "tower3", "class": "Building", "name": "TOWER_3", "footprint": [2, 2], "constructionTime": 300,
                       "baseId": "tower", "isUpgrade": true, "progressionGateInfo": "towerGate"})") +
                                  extraPlaceables + "}");
        section("Price", R"([{"priceId": "coin", "currencyName": ["regular"], "currencyAmount": [1]},
            {"priceId": "p500", "currencyName": ["regular"], "currencyAmount": [500]},
            {"priceId": "gems5", "currencyName": ["premium"], "currencyAmount": [5]},
            {"priceId": "freePrice"},
            {"priceId": "gatePrice", "currencyName": ["regular"], "currencyAmount": [40], "lootId": ["ore"], "lootAmount": [3]}])");
        section("LootItem", R"([{"lootId": "ore", "actionIcon": "ore_icon.png"}])");
        // Free up to one second, then a premium a minute for two minutes, 12500 at the far end.
        section("ValueMapping",
                R"([{"id": "FastFinish", "points": [0, 1, 60, 120, 100000], "values": [0, 0, 1, 2, 12500]}])");
        section("CurrencyThreshold", R"([{"amount": 100}])");
        section("ShardThreshold", R"([{"amount": 10}])");
        section("Buildings", "{}");
        section("TileMapping", R"([{"modelId": "road_tile"}])");
        beforePlaceables();
        Vrn::ZOPlaceableManager::instance().reload();
        Vrn::PlaceableInfoFactory::instance().reload();
        Vrn::PriceFactory::instance().reload();
        Vrn::LootFactory::instance().reload();
        Vrn::ValueMappingFactory::instance().reload();
        Vrn::ZOCurrencies::instance().init();
        for (const char* layout :
             {Vrn::FinishBuildingViewController::kLayoutFile, Vrn::GatedBuildingVC::kLayoutFile,
              Vrn::GatedBuildingVC::kRequirementCellFile, Vrn::GatedBuildingVC::kUnlockCellFile,
              Vrn::GatedBuildingVC::kCostCellFile}) {
            std::ifstream shipped(std::string(KESTRIN_RESOURCES_DIR) + "/" + layout);
            viewtest::writeCacheFile(layout, std::string(std::istreambuf_iterator<char>(shipped), {}));
        }
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::ConfirmPurchaseNote>(
            Vrn::LifetimeCallback<void(const Vrn::ConfirmPurchaseNote&)>(
                [](Confirmations& self, const Vrn::ConfirmPurchaseNote& note) { self.notes.push_back(note); },
                confirmations));
    }

    // Placeable records a test adds to the stage's (each with a leading comma).
    std::string extraPlaceables;
    // Tables the placeable records read, set before they are read.
    virtual void beforePlaceables() {}

    // The screen pushed and filled (its view loaded).
    template <class Screen>
    bool present(const std::shared_ptr<Screen>& screen)
    {
        manager().pushViewController(screen, false);
        return waitFor([&] { return screen->getView() != nullptr; });
    }
    static bool shown(const Vrn::ViewController& screen)
    {
        for (const auto& controller : manager().getViewControllers())
            if (controller.get() == &screen) return true;
        return false;
    }
    void earn(const std::string& type, int64_t amount) { player->addCurrencies(Vrn::WalletPrice(type, amount)); }

    struct Confirmations : Vrn::Lifetime {
        std::vector<Vrn::ConfirmPurchaseNote> notes;
    } confirmations;

    Vrn::TestSupport::LocalTexts texts{R"({"GAME_FF_FREE_COST": {"en_US": "Free"},
        "ENGINE_NUMSEP_THOUSANDS": {"en_US": ","}, "FAST_FINISH_BUILDING_TOKEN": {"en_US": "Finish %1%"},
        "TOWER": {"en_US": "Tower"}, "TOWER_2": {"en_US": "Tower II"}, "TOWER_3": {"en_US": "Tower III"},
        "GAME_RATIO": {"en_US": "%1%/%2%"}, "SHOP_INFO_BUILD_TIME": {"en_US": "Build %1%"},
        "GATE_LOCKED": {"en_US": "Not yet"}, "GATE_BONUS": {"en_US": "More heroes"},
        "GAME_PREMIUM_TEASER_CONFIRM": {"en_US": "Repair?"}, "GAME_PREMIUM_TEASER_MESSAGE": {"en_US": "Repair %1%?"},
        "GAME_TEASER_CONFIRM_YES": {"en_US": "Yes"}, "TEASER": {"en_US": "Old Gym"}})"};
};

}  // namespace BuildingScreens
