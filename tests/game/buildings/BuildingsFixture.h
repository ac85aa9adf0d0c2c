#pragma once
// The stage of the building tests: the model tests' environment over a play-space game interface
// without a play area, the three economy currencies, a fresh local player at level 1 whose
// goal-progress manager records the objective events it hears, a note log, and the tables a
// building reads: prices, progression gates, placeable records and the BSON model records that
// hold the locators.

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameLogicParameters.h"
#include "PlaceableInfoFactory.h"
#include "Player.pb.h"
#include "PriceFactory.h"
#include "ProgressionGateInfoFactory.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayer.h"
#include "common/Base64.h"
#include "core/BinaryConfiguration.h"
#include "deco/DecoGameInterface.h"
#include "model/GoalProgressManager.h"
#include "model/ModelFixtures.h"
#include "model/PlayerLevelManager.h"
#include "support/FailureText.h"
#include "support/BsonFromJson.h"
#include "support/LogCapture.h"
#include "view/Model3DConfigFactory.h"

namespace BuildingsTest {

// The play-space game of the tests: no play area, no tooltips.
struct DecoTestGame : ModelTest::BasicTestGame<Vrn::DecoGameInterface> {
    Vrn::TooltipFactory* getTooltipFactory() override { return nullptr; }
    Vrn::DecoPlayArea* createPlayArea(std::shared_ptr<Vrn::Player>) override { return nullptr; }
    bool hasPlayArea() override { return false; }
};

using ModelTest::RecordingGoals;

class BuildingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.game.makeGoals = [](Vrn::Player* player) { return new RecordingGoals(player); };
        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}, {"event", 2}});
        Vrn::GameLogicParameters::resetForTesting();
        Vrn::PlayerLevelManager::getInstance().buildLevels(Vrn::JsonArray(R"([{"level": 1, "xp": 0}])"),
                                                          Vrn::JsonArray("[]"));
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
        Vrn::BinaryConfiguration::getInstance().clear();
        Vrn::Model3DConfigFactory::instance().reload();
        Vrn::ConfigurationSet::getInstance().clear();
    }

    // Sets a JSON section (an object, else an array).
    static void section(const char* name, const std::string& json)
    {
        auto& set = Vrn::ConfigurationSet::getInstance();
        const Vrn::JsonMap object(json);
        if (!object.isEmpty()) set.setSection(name, object.node());
        else set.setSection(name, Vrn::JsonArray(json).node());
    }

    static void prices(const std::string& json)
    {
        section("Price", json);
        Vrn::PriceFactory::instance().reload();
    }

    static void gates(const std::string& json)
    {
        section("ProgressionGateInfo", json);
        Vrn::ProgressionGateInfoFactory::instance().reload();
    }

    // The "Placeable" records, read by both placeable tables as the configuration step does.
    static void placeables(const std::string& json)
    {
        auto& set = Vrn::ConfigurationSet::getInstance();
        set.setSection("Placeable", Vrn::JsonMap(json).node());
        set.setSection("Buildings", Vrn::JsonMap("{}").node());
        set.setSection("TileMapping", Vrn::JsonArray(R"([{"modelId": "road_tile"}])").node());
        Vrn::ZOPlaceableManager::instance().reload();
        Vrn::PlaceableInfoFactory::instance().reload();
    }

    // The "3DModelConfig" records, keyed by name, as the binary configuration holds them.
    static void models(const std::string& recordsByName)
    {
        const std::string bytes = Vrn::TestSupport::bsonFromJson("{\"3DModelConfig\":" + recordsByName + "}");
        Vrn::BinaryConfiguration& configuration = Vrn::BinaryConfiguration::getInstance();
        configuration.clear();
        configuration.addData(Vrn::base64Encode(bytes));
        Vrn::Model3DConfigFactory::instance().reload();
    }

    void earn(const std::map<std::string, int64_t>& amounts)
    {
        Vrn::WalletPrice price;
        for (const auto& [type, amount] : amounts) price.setAmount(type, amount);
        player->getWallet().earn(price);
    }

    RecordingGoals& objectives() { return static_cast<RecordingGoals&>(*player->getGoalProgressManager()); }

    // Names of the analytics events sent so far.
    std::vector<std::string> eventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : env.events) names.push_back(event.name);
        return names;
    }

    // The message of the failure f raises, or "no failure".
    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }

    ModelTest::BasicEnvironment<DecoTestGame> env;
    Vrn::TestSupport::LogCapture log;
    std::shared_ptr<Vrn::ZOPlayer> player;
    ModelTest::NoteLog notes;
};

}  // namespace BuildingsTest
