// The objective event names: the fixed table, the composed families and what reporters send.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GoalsFixture.h"
#include "LootFactory.h"
#include "ObjectiveEventNames.h"
#include "PrizeInfo.h"
#include "PrizeLadder.h"
#include "ReportingStage.h"

namespace GoalsTest {
namespace {

namespace Event = Vrn::ObjectiveEvent;

TEST(ObjectiveEventNamesTest, TheFixedNamesAreExactTextsInTheirOrder)
{
    const std::vector<const std::string*>& all = Event::all();
    ASSERT_EQ(all.size(), 115u);
    EXPECT_EQ(all.front(), &Event::repairBuilding);
    EXPECT_EQ(all.back(), &Event::duskRoamPositionInitialized);
    EXPECT_EQ(*all[7], "tapBuilding");
    EXPECT_EQ(Event::combatWon, "combatWon");
    EXPECT_EQ(Event::visitNeighbor, "visitNeighbor");
    EXPECT_EQ(Event::chDragStarted, "chDragStarted");
}

TEST(ObjectiveEventNamesTest, ComposedNamesSortTheirCharacters)
{
    const std::vector<std::string> start = {"startHangout_a", "startHangout_b", "startHangout_a_b"};
    EXPECT_EQ(Event::hangoutNames("startHangout", {"b", "a"}), start);
    EXPECT_EQ(Event::hangoutNames("completeHangout", {"cy", "ada", "Bo"}),
              (std::vector<std::string>{"completeHangout_Bo", "completeHangout_ada", "completeHangout_cy",
                                        "completeHangout_Bo_ada_cy"}));
    EXPECT_EQ(Event::relationshipLevelUpName(3, "kai"), "relationshipLevelUp_3kai");
    EXPECT_EQ(Event::relationshipSetLevelUpName(12), "relationshipSetLevelUp_12");
}

class ObjectiveReportersTest : public GoalsFixture {};

TEST_F(ObjectiveReportersTest, ReportersSendTheExactNameParameterAndAmount)
{
    ReportingStage stage;
    set.setSection("LootItem", Vrn::JsonArray(R"([{"lootId": "wood"}, {"lootId": "crate", "isStackOf": "wood",
                                                   "stackQuantity": 5}])").node());
    Vrn::LootFactory::instance().reload();
    Vrn::PrizeLadder ladder;

    struct Case {
        const char* what;
        std::function<void()> report;
        std::vector<ReportedEvent> expected;
    };
    const std::vector<Case> cases = {
        {"material", [&] { stage.player->addLootDefault("wood", 3); }, {{"materialEarned", "wood", 3}}},
        {"stacked material", [&] { stage.player->addLootDefault("crate", 2); }, {{"materialEarned", "wood", 10}}},
        {"event prize", [&] { ladder.claimPrize(Vrn::PrizeInfo{"p1"}); }, {{"eventPrizeClaimed", "p1", 1}}},
        {"boss tier", [&] { stage.player->recordBossTierDefeat("boss", "t2"); }, {{"bossTierCleared", "t2", 1}}},
    };
    for (const Case& c : cases) {
        stage.reported.clear();
        c.report();
        EXPECT_EQ(stage.reported, c.expected) << c.what;
    }
}

TEST_F(ObjectiveReportersTest, OnlyTheLocalPlayerReportsItsMaterials)
{
    ReportingStage stage;
    set.setSection("LootItem", Vrn::JsonArray(R"([{"lootId": "wood"}])").node());
    Vrn::LootFactory::instance().reload();
    auto other = ReportingStage::load(ReportingStage::oneCampus());
    stage.reported.clear();
    other->addLootDefault("wood", 1);
    EXPECT_TRUE(stage.reported.empty());
}

}  // namespace
}  // namespace GoalsTest
