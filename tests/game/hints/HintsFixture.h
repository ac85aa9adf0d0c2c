#pragma once
// The hint tests' stage: the game object (its action hook asks the hint manager), English texts
// of the test's choosing, the three economy currencies and their catalogue, configuration
// sections set from JSON text, a local player with one campus that the test fills with
// placeables, its live event, and a recorder of the go actions hints run ("name:argument").

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BlockManager.h"
#include "Campus.h"
#include "DistrictManager.h"
#include "HintManager.h"
#include "HintOverrideManager.h"
#include "PlaceableInfoFactory.h"
#include "PriceFactory.h"
#include "Player.pb.h"
#include "Torvik.pb.h"
#include "ZOCurrencies.h"
#include "ZOEnvironmentDataManager.h"
#include "ZOEvent.h"
#include "ZOEventManager.h"
#include "ZOExpansionMapDataManager.h"
#include "ZOPlaceable.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "common/Hooks.h"
#include "common/JsonMap.h"
#include "deco/FloorPlan.h"
#include "core/ActionPerformer.h"
#include "core/ConfigurationSet.h"
#include "model/PlayerLevelManager.h"
#include "model/Wallet.h"
#include "support/ConfigSections.h"
#include "support/FailureText.h"
#include "support/LocalTexts.h"
#include "support/LogCapture.h"
#include "../core/GameFixture.h"

namespace hintstest {

// The go actions the hints of these tests name; each records "name:argument".
inline const std::vector<std::string>& recordedActionNames()
{
    static const std::vector<std::string> names = {
        "selectPlaceable", "goToPlaceable", "showPurchaseModal", "showAndSelectShopOffer", "showTimedHUDDialogue",
        "selectCharacter", "goToCharacter", "goToCharacterFollow", "goToCharacterAction", "rec"};
    return names;
}

inline std::vector<std::string>& performed()
{
    static std::vector<std::string> log;
    return log;
}

// Empty localisation files under the test's texts, so that putting the texts back finds files.
struct EmptyLocalData {
    EmptyLocalData() : saved(Vrn::Hooks::registry())
    {
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name != "EngineLocalData.json" && name != "GameLocalData.json") return false;
            out = "{}";
            return true;
        };
    }
    ~EmptyLocalData() { Vrn::Hooks::registry() = saved; }
    Vrn::Hooks::Registry saved;
};

class HintsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Vrn::TestSupport::testGame();
        performed().clear();
        // The recorders take the place of the game's actions of those names.
        Vrn::ActionPerformer::ActionMap actions = Vrn::ActionPerformer::actions();
        for (const std::string& name : recordedActionNames())
            actions[name] = [name](const std::string& argument) { performed().push_back(name + ":" + argument); };
        Vrn::ActionPerformer::testing::clearActions();
        Vrn::ActionPerformer::addActions(actions);

        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}, {"event", 2}});
        auto& set = Vrn::ConfigurationSet::getInstance();
        set.clear();
        section("CurrencyThreshold", R"([{"amount": 100}])");
        section("ShardThreshold", R"([{"amount": 10}])");
        Vrn::ZOCurrencies::instance().init();
        overrides("[]");

        Vrn::PlayerLevelManager::getInstance().buildLevels(Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 10}, {"level": 3, "xp": 20}])"),
                                                          Vrn::JsonArray("[]"));
        player = std::make_shared<Vrn::ZOPlayer>();
        KestrinMessages::Player document;
        document.set_level(1);
        KestrinMessages::ZOPlayer& game = *document.MutableExtension(KestrinMessages::zo_player);
        game.add_campuses()->set_map_id("default");
        Vrn::Player::setCurrentPlayer(player);
        player->loadValues(document);
        campus = player->currentCampusOrNull();
        ASSERT_NE(campus, nullptr);
        campus->getFloorPlan()->addSquares(0, 0, 16, 16, 0);
    }

    void TearDown() override
    {
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        overrides("[]");  // no overrides left behind
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::ZOEventManager::setEventStatus(Vrn::ZOEventManager::EventStatus::Unset);
    }

    static void section(const std::string& name, const std::string& json) { Vrn::TestSupport::setSection(name, json); }

    // "HintOverrides" set and loaded as the configuration load does.
    static void overrides(const std::string& json)
    {
        section("HintOverrides", json);
        Vrn::HintOverrideManager::instance().load();
    }

    // The "Placeable" records, read by both placeable tables as the configuration step does.
    static void placeables(const std::string& json)
    {
        section("Placeable", json);
        section("Buildings", "{}");
        section("TileMapping", R"([{"modelId": "road_tile"}])");
        Vrn::ZOPlaceableManager::instance().reload();
        Vrn::PlaceableInfoFactory::instance().reload();
    }

    // The district maps and districts, with the tables that read them.
    static void land(const std::string& maps, const std::string& districts)
    {
        section("Price", R"([{"priceId": "free"}])");
        section("ExpansionMapData", maps);
        section("EnvironmentData", "[]");
        section("Districts", districts);
        section("Block", "[]");
        Vrn::PriceFactory::instance().reload();
        Vrn::ZOExpansionMapDataManager::instance().reload();
        Vrn::ZOEnvironmentDataManager::instance().reload();
        Vrn::DistrictManager::instance().reload();
        Vrn::BlockManager::instance().reload();
    }
    // The districts landed and the campus loaded again over them; "home" is open.
    void reloadOver(const std::string& maps, const std::string& districts)
    {
        land(maps, districts);
        KestrinMessages::Player document;
        document.set_level(1);
        document.MutableExtension(KestrinMessages::zo_player)->add_campuses()->set_map_id("default");
        player->loadValues(document);
        campus = player->currentCampusOrNull();
        ASSERT_TRUE(campus->isDistrictUnlocked("home"));
    }

    // A placeable of the id added to the campus at a free spot.
    Vrn::ZOPlaceable* place(const std::string& id, float x, float y)
    {
        Vrn::ZOPlaceable* placeable = Vrn::ZOPlaceableManager::instance().newObjectForId(id);
        placeable->setCampus(campus);
        placeable->setPosition(sg::Vec2{x, y});
        campus->addPlaceable(placeable);
        return placeable;
    }

    // Makes a configured event the local player's current one, as a loaded save would.
    void enterEvent(const std::string& eventId)
    {
        section("ZOEvent", "[{\"eventId\": \"" + eventId + "\"}]");
        section("ZOEventCurrency", R"([{"id": "tokens"}])");
        Vrn::ZOEventFactory::instance().reload();
        KestrinMessages::ZOEventManager saved;
        saved.set_current_event_id(eventId);
        player->eventManager().load(saved);
    }

    static Vrn::HintManager& hints() { return Vrn::HintManager::instance(); }
    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }

    // Go action and arguments of each hint, as "action:arguments".
    static std::vector<std::string> goes(const Vrn::HintList& list)
    {
        std::vector<std::string> out;
        for (const auto& hint : list) out.push_back(hint->m_goAction + ":" + hint->m_goArguments);
        return out;
    }

    EmptyLocalData emptyLocalData;
    Vrn::TestSupport::LocalTexts texts{R"({"GAME_HINT_RENTBUILDING": {"en_US": "Collect rent at %1%"},
        "HINT_TO_IAP_FOR_CURRENCY": {"en_US": "Visit the store"},
        "OVERRIDE_TEXT": {"en_US": "Ask the dean"}, "CAFE": {"en_US": "Cafe"}, "HERO": {"en_US": "Ada"},
        "ROOKIE": {"en_US": "Bo"}})"};
    Vrn::TestSupport::LogCapture log;
    std::shared_ptr<Vrn::ZOPlayer> player;
    Vrn::Campus* campus = nullptr;
};

}  // namespace hintstest
