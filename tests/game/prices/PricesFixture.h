#pragma once
// The stage of the price tests: the six currency types registered, an empty configuration set,
// English texts for the separator and the free text (other tokens read as themselves), and a
// local player whose level, holdings and live event the test sets.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "GameLogicParameters.h"
#include "ViewTestSupport.h"
#include "Torvik.pb.h"
#include "ZOCurrencies.h"
#include "ZOEvent.h"
#include "ZOEventLevel.h"
#include "ZOEventManager.h"
#include "ZOPlayerServices.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "core/ConfigurationSet.h"
#include "model/Wallet.h"
#include "support/FailureText.h"
#include "support/FakePlayerServices.h"
#include "support/LocalTexts.h"
#include "support/LogCapture.h"

namespace PricesTest {

using FakePlayer = Vrn::TestSupport::FakePlayerServices;

// Content errors counted by message format: the view tests' counter.
using ContentErrors = viewtest::ContentErrors;

class PricesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Vrn::Wallet::getCurrencyTypes().setTypes(
            {{"regular", 0}, {"premium", 1}, {"event", 2}, {"bronze", 3}, {"silver", 4}, {"gold", 5}});
        set.clear();
        Vrn::GameLogicParameters::resetForTesting();
        Vrn::ZOPlayerServices::setLocal(&player);
    }

    void TearDown() override
    {
        Vrn::ZOPlayerServices::setLocal(nullptr);
        Vrn::ZOEventManager::setEventStatus(Vrn::ZOEventManager::EventStatus::Unset);
        set.clear();
    }

    // Adds a section from JSON text: an object, else an array.
    void section(const char* name, const char* json)
    {
        const Vrn::JsonMap object(json);
        if (!object.isEmpty()) set.setSection(name, object.node());
        else set.setSection(name, Vrn::JsonArray(json).node());
    }

    // Makes the event of the record (with the level rows given) the player's current one, as a
    // loaded save would.
    void enterEvent(const char* eventRecord, const char* levelRows = "[]")
    {
        if (set.getArray("ZOEventCurrency", true).getSize() == 0) section("ZOEventCurrency", R"([{"id": "tokens"}])");
        if (set.getArray("ZOEventXp", true).getSize() == 0) section("ZOEventXp", R"([{"id": "stars"}])");
        section("ZOEvent", (std::string("[") + eventRecord + "]").c_str());
        section("ZOEventLevel", levelRows);
        Vrn::ZOEventFactory::instance().reload();
        Vrn::ZOEventLevelFactory::instance().reload();
        KestrinMessages::ZOEventManager saved;
        saved.set_current_event_id(Vrn::JsonMap(eventRecord).getString("eventId"));
        player.events.load(saved);
    }

    // The catalogue built from the thresholds given (and any sections added before).
    Vrn::ZOCurrencies& catalogue(const char* currencyThresholds = "[]", const char* shardThresholds = "[]")
    {
        section("CurrencyThreshold", currencyThresholds);
        section("ShardThreshold", shardThresholds);
        Vrn::ZOCurrencies::instance().init();
        return Vrn::ZOCurrencies::instance();
    }

    // The message of the failure f raises, or "no failure".
    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }

    Vrn::TestSupport::LogCapture log;
    Vrn::ConfigurationSet& set = Vrn::ConfigurationSet::getInstance();
    FakePlayer player;

private:
    Vrn::TestSupport::LocalTexts m_texts{R"({"ENGINE_NUMSEP_THOUSANDS": {"en_US": ","},
                                             "GAME_FGSHOPOFFER_FREE_AMOUNT": {"en_US": "Free"}})"};
};

}  // namespace PricesTest
