// The small tables beside the actions: groups with their names and icons, and the skin boosts.

#include <gtest/gtest.h>

#include "ActionGroupFactory.h"
#include "BoostedActionFactory.h"
#include "core/ConfigurationSet.h"
#include "support/ConfigSections.h"

using namespace Vrn;

namespace {

class ActionTablesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ConfigurationSet::getInstance().clear();
        ActionGroupFactory::instance().reload();
        BoostedActionFactory::instance().reload();
    }
};

TEST_F(ActionTablesTest, MissingOrMistypedKeysKeepTheirDefaults)
{
    TestSupport::setSection("ActionGroup", R"([{"id": "earth", "name": "EARTH", "icon": "earth.png"},
                                               {"id": "bare"}, {"id": "odd", "name": 4, "icon": ["x"]}])");
    ActionGroupFactory::instance().reload();
    TestSupport::setSection("BoostedAction", R"([{"boostedActionId": "quick", "actionId": "dig", "timeReductionInSeconds": -7},
                                                 {"boostedActionId": "none"},
                                                 {"boostedActionId": "odd", "actionId": 3, "timeReductionInSeconds": "9"}])");
    BoostedActionFactory::instance().reload();

    auto& groups = ActionGroupFactory::instance();
    EXPECT_EQ(groups.get("earth")->name(), "EARTH");
    EXPECT_EQ(groups.get("earth")->icon(), "earth.png");
    for (const char* id : {"bare", "odd"}) {
        EXPECT_EQ(groups.get(id)->name(), "") << id;
        EXPECT_EQ(groups.get(id)->icon(), "") << id;
    }
    auto& boosts = BoostedActionFactory::instance();
    EXPECT_EQ(boosts.get("quick")->timeReductionInSeconds(), -7);
    EXPECT_EQ(boosts.get("quick")->actionId(), "dig");
    for (const char* id : {"none", "odd"}) {
        EXPECT_EQ(boosts.get(id)->timeReductionInSeconds(), 0) << id;
        EXPECT_EQ(boosts.get(id)->actionId(), "") << id;
    }
}

}  // namespace
