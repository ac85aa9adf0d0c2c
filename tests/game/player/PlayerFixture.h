#pragma once
// The game player's tests: the engine environment of the model tests (clock, analytics events,
// game interface), the three economy currencies, loot, reward and level tables, a note log, and a
// fresh local player at level 1.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "DialogNotes.h"
#include "GameLogicParameters.h"
#include "LootFactory.h"
#include "Player.pb.h"
#include "RewardInfoFactory.h"
#include "Torvik.pb.h"
#include "ZOEvent.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "ZOTracking.h"
#include "core/ConfigurationSet.h"
#include "model/ModelFixtures.h"
#include "model/PlayerLevelManager.h"
#include "support/LogCapture.h"

namespace PlayerTest {

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}, {"event", 2}});
        Vrn::GameLogicParameters::resetForTesting();
        tables(kItems, kRewards);
        levels(kLevels);
        player = std::make_shared<Vrn::ZOPlayer>();
        KestrinMessages::Player saved;
        saved.set_level(1);
        player->Player::loadValues(saved);
        Vrn::Player::setCurrentPlayer(player);
    }

    void TearDown() override
    {
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        Vrn::ZOEventManager::setEventStatus(Vrn::ZOEventManager::EventStatus::Unset);
        Vrn::ConfigurationSet::getInstance().clear();
    }

    // Makes a configured event without levels the player's current one, as a loaded save would.
    void enterEvent()
    {
        auto& set = Vrn::ConfigurationSet::getInstance();
        set.setSection("ZOEvent", Vrn::JsonArray(R"([{"eventId": "ev", "currencyId": "tokens"}])").node());
        set.setSection("ZOEventCurrency", Vrn::JsonArray(R"([{"id": "tokens"}])").node());
        Vrn::ZOEventFactory::instance().reload();
        KestrinMessages::ZOEventManager saved;
        saved.set_current_event_id("ev");
        player->eventManager().load(saved);
    }

    // Sets the loot and reward tables and reads them again.
    void tables(const char* items, const char* rewards)
    {
        auto& set = Vrn::ConfigurationSet::getInstance();
        set.setSection("LootItem", Vrn::JsonArray(items).node());
        set.setSection("Reward", Vrn::JsonArray(rewards).node());
        Vrn::LootFactory::instance().reload();
        Vrn::RewardInfoFactory::instance().reload();
    }

    static void levels(const char* rows, const char* limits = "[]")
    {
        Vrn::PlayerLevelManager::getInstance().buildLevels(Vrn::JsonArray(rows), Vrn::JsonArray(limits));
    }

    // Currency amounts from (type, amount) pairs.
    static Vrn::WalletPrice currencies(const std::map<std::string, int64_t>& amounts)
    {
        Vrn::WalletPrice price;
        for (const auto& [type, amount] : amounts) price.setAmount(type, amount);
        return price;
    }

    static Vrn::Price price(const std::map<std::string, int64_t>& amounts,
                            const std::map<std::string, int64_t>& loot = {})
    {
        Vrn::Price result;
        result.getWalletPrice() = currencies(amounts);
        for (const auto& [id, count] : loot) result.addLoot(id, count);
        return result;
    }

    void earn(const std::map<std::string, int64_t>& amounts) { player->getWallet().earn(currencies(amounts)); }

    // Names of the analytics events sent so far.
    std::vector<std::string> eventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : env.events) names.push_back(event.name);
        return names;
    }

    static constexpr const char* kItems = R"([
        {"lootId": "gem", "trackingType": "gemstone"},
        {"lootId": "ore"},
        {"lootId": "gemPack", "isStackOf": "gem", "stackQuantity": 10},
        {"lootId": "shard", "heroCrystal": true, "sellRewardId": "coins"}])";
    static constexpr const char* kRewards = R"([
        {"rewardId": "coins", "currencyName": ["regular"], "currencyAmount": [5]},
        {"rewardId": "big", "xp": 150, "currencyName": ["regular", "premium"], "currencyAmount": [100, 2],
         "lootId": ["ore"], "lootAmount": [3]},
        {"rewardId": "eventStuff", "eventXp": 4, "currencyName": ["event"], "currencyAmount": [7]},
        {"rewardId": "lvl2", "currencyName": ["premium"], "currencyAmount": [1]}])";
    static constexpr const char* kLevels = R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 100, "rewardId": "lvl2"},
        {"level": 3, "xp": 300}, {"level": 4, "xp": 600}])";

    ModelTest::Environment env;
    Vrn::TestSupport::LogCapture log;
    std::shared_ptr<Vrn::ZOPlayer> player;
    ModelTest::NoteLog notes;
};

}  // namespace PlayerTest
