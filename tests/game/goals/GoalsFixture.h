#pragma once
// The goal tests' configuration: sections set in the configuration set, the six currency types,
// a few English texts, and the game's goal factory installed in the engine's goal manager.

#include <gtest/gtest.h>

#include <string>

#include "ObjectiveExtension.h"
#include "PriceFactory.h"
#include "ZOGoal.h"
#include "ZOGoalFactory.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "model/GoalManager.h"
#include "model/Wallet.h"
#include "support/FailureText.h"
#include "support/LocalTexts.h"

namespace GoalsTest {

class GoalsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Vrn::Wallet::getCurrencyTypes().setTypes(
            {{"regular", 0}, {"premium", 1}, {"bronze", 2}, {"silver", 3}, {"gold", 4}, {"event", 5}});
        set.clear();
        englishTexts();
        Vrn::GoalManager::getInstance().setGoalFactory(&factory);
    }

    void TearDown() override
    {
        Vrn::GoalManager::getInstance().setGoalFactory(nullptr);
        set.clear();
    }

    // The texts stay for the whole run: without them the engine's table is a missing file.
    static void englishTexts()
    {
        static const Vrn::TestSupport::LocalTexts* texts = new Vrn::TestSupport::LocalTexts(R"({
        "GAME_FF_BRIBE_SKIP": {"en_US": "Win %1% over now for %2%?"},
        "GAME_FF_BRIBE_SKIP_PLURAL": {"en_US": "Win %1% over now for %2% gems?"},
        "GAME_FF_BRIBE_BUY_MATERIAL": {"en_US": "Buy %1% now?"},
        "GAME_FF_BRIBE_BUY_MATERIAL_PLURAL": {"en_US": "Buy %1% now for %2% gems?"},
        "DESC_TOKEN": {"en_US": "Bring the goods"}
    })");
        (void)texts;
    }

    // Sets a section from JSON text, an object or an array.
    void section(const std::string& name, const std::string& json)
    {
        const Vrn::JsonMap object(json);
        if (!object.isEmpty()) set.setSection(name, object.node());
        else set.setSection(name, Vrn::JsonArray(json).node());
    }

    // Objectives and goals read as the configuration load reads them.
    void loadGoals(const std::string& objectives, const std::string& goals)
    {
        section("Objectives", objectives);
        section("Goals", goals);
        Vrn::ObjectiveExtensionManager::instance().reload();
        Vrn::GoalManager::getInstance().configReady();
    }

    Vrn::ZOGoal* goal(const std::string& id) { return dynamic_cast<Vrn::ZOGoal*>(factory.getGoal(id)); }

    Vrn::ConfigurationSet& set = Vrn::ConfigurationSet::getInstance();
    Vrn::ZOGoalFactory factory;
};

}  // namespace GoalsTest
