#pragma once
// A campus that pays rent, as the doober and HUD tests show it: the currency and loot tables,
// a rent building "shop" (10 regular every 50 s, shown as three doobers) and a loot cache
// "cache" of capacity 10, the campus camera "mainCam", the doober images, and a local player
// loaded with one campus whose floor covers 20 x 20 tiles.

#include <memory>
#include <string>

#include "CameraManager.h"
#include "Campus.h"
#include "GameLogicParameters.h"
#include "LootFactory.h"
#include "PlaceableInfoFactory.h"
#include "Player.pb.h"
#include "RentManager.h"
#include "Torvik.pb.h"
#include "ViewTestSupport.h"
#include "ZOCurrencies.h"
#include "ZOFloorPlan.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "model/PlayerLevelManager.h"
#include "model/Wallet.h"
#include "support/LocalPlayer.h"

namespace RentCampus {

// Sets a JSON section (an object, else an array).
inline void section(const char* name, const std::string& json)
{
    auto& set = Vrn::ConfigurationSet::getInstance();
    const Vrn::JsonMap object(json);
    if (!object.isEmpty()) set.setSection(name, object.node());
    else set.setSection(name, Vrn::JsonArray(json).node());
}

// The tables, the camera and the images; the soft-currency doober image is orange (255, 200, 0).
inline void configure()
{
    Vrn::GameLogicParameters::resetForTesting();
    Vrn::PlayerLevelManager::getInstance().buildLevels(
        Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 1000}])"), Vrn::JsonArray("[]"));
    Vrn::Wallet::getCurrencyTypes().setTypes(
        {{"regular", 0}, {"premium", 1}, {"bronze", 2}, {"silver", 3}, {"gold", 4}, {"event", 5}});
    // 10 regular show as three doobers.
    section("CurrencyThreshold", R"([{"amount": 1}, {"amount": 5}])");
    section("ShardThreshold", R"([{"amount": 4, "valuePerShard": 1}])");
    Vrn::ZOCurrencies::instance().init();
    section("LootItem", R"([{"lootId": "gem", "playspaceIcon": "gem.png"}])");
    Vrn::LootFactory::instance().reload();
    section("Placeable", R"({
        "shop": {"id": "shop", "class": "RentBuilding", "footprint": [2, 2]},
        "cache": {"id": "cache", "class": "LootCache", "footprint": [2, 2], "capacity": 10,
                  "lootCapacityModels": [{"percentageCap": 50, "model": "low"}, {"percentageCap": 100, "model": "high"}]}})");
    section("Buildings", "{}");
    section("TileMapping", R"([{"modelId": "road_tile"}])");
    Vrn::ZOPlaceableManager::instance().reload();
    Vrn::PlaceableInfoFactory::instance().reload();
    section("BuildingRent", R"([{"buildingID": "shop", "interval": 50, "amount": [10], "currencyType": ["regular"]}])");
    Vrn::RentManager::instance().reload();
    section("CameraInfo", R"([{"id": "mainCam", "class": "ArcBall"}])");
    Vrn::CameraManager::instance().reload();
    viewtest::writePng("tvk_soft_currency_extralarge.png", 40, 60, 255, 200, 0);
    viewtest::writePng("gem.png", 40, 40, 0, 200, 255);
    viewtest::writePng("placeholder.png", 8, 8, 255, 0, 255);
}

// A player loaded with one campus "default" and a 20 x 20 floor; made the current player.
inline std::shared_ptr<Vrn::ZOPlayer> loadPlayer()
{
    auto player = Vrn::TestSupport::loadLocalPlayer();
    player->currentCampus().floorPlan().addSquares(0, 0, 20, 20, 0);
    return player;
}

// A placeable of the record id placed on the campus at the tile.
inline Vrn::ZOPlaceable* put(Vrn::Campus& campus, const std::string& id, float x, float y)
{
    Vrn::ZOPlaceable* placeable = Vrn::ZOPlaceableManager::instance().newObjectForId(id);
    placeable->setCampus(&campus);
    placeable->setPosition({x, y});
    campus.addPlaceable(placeable);
    return placeable;
}

}  // namespace RentCampus
