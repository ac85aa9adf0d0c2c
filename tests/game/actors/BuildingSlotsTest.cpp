// A building's action slots as the coordinator claims them: which free slots an action's lead
// and supports take and which it shadows, seating and letting go, and where slot locators land
// on the campus, also for a quarter-turned building.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ActorsFixture.h"
#include "Character.h"
#include "CharacterActionInfo.h"

namespace ActorsTest {
namespace {

using Vrn::Building;
using Vrn::Character;
using Vrn::CharacterActionInfo;

class BuildingSlotsTest : public ActorsFixture {
protected:
    void SetUp() override
    {
        // Slots 0 desk, 1 and 2 bench, 3 and 4 door, 5 and 6 named after ben and ana (model
        // positions are halved).
        const std::string bytes = Vrn::TestSupport::bsonFromJson(R"({"3DModelConfig": {"office": {"name": "office",
            "locators": {"actionSlots": [
                {"name": "desk", "joint": "j_desk", "position": [-2, 0, -2], "direction": [0, 1]},
                {"name": "bench", "position": [-4, 0, -2], "direction": [1, 0]},
                {"name": "bench", "position": [-6, 0, -2], "direction": [1, 0]},
                {"name": "door", "position": [-2, 0, -4], "direction": [0, 1]},
                {"name": "door", "position": [-4, 0, -4], "direction": [0, 1]},
                {"name": "ben", "position": [-6, 0, -4], "direction": [0, 1]},
                {"name": "ana", "position": [-8, 0, -4], "direction": [0, 1]}]}}}})");
        Vrn::BinaryConfiguration& binary = Vrn::BinaryConfiguration::getInstance();
        binary.clear();
        binary.addData(Vrn::base64Encode(bytes));
        Vrn::Model3DConfigFactory::instance().reload();
        placeables(R"({"office": {"id": "office", "class": "Building", "modelName": "office", "footprint": [4, 2]}})");
        office.reset(static_cast<Building*>(placeable("office").release()));
        office->setPosition(sg::Vec2(10.0f, 20.0f));
    }

    static CharacterActionInfo action(int supports, std::vector<std::string> shadows, bool explicitIds = false)
    {
        CharacterActionInfo info;
        Vrn::JsonMap record;
        record.setString("actionId", "work");
        record.setString("actionType", "Building");
        record.setString("leadAnimSequenceId", "working");
        record.setString("supportAnimSequenceId", "helping");
        record.setInt("supportNeeded", supports);
        record.setBool("explicitSlotIdAssignment", explicitIds);
        info.initFromJson(record);
        info.m_validLeadSlots = {"desk"};
        info.m_validSupportSlots = {"bench"};
        info.m_shadowBuildingSlots = std::move(shadows);
        return info;
    }

    std::unique_ptr<Building> office;
    Character ana{"ana", {0.0f, 0.0f}};
    Character ben{"ben", {0.0f, 0.0f}};
};

using Slots = Building::SlotAssignments;

TEST_F(BuildingSlotsTest, FreeSlotsGoToTheLeadThenTheSupportsAndShadowsMustAllBeHeld)
{
    struct Case {
        const char* what;
        int supports;
        std::vector<std::string> shadows;
        Slots assignments;
        Slots shadowed;
    };
    const std::vector<Case> cases = {
        {"lead and one support", 1, {}, {{0, "desk"}, {1, "bench"}}, {}},
        {"a support short: what was found, no shadows", 3, {"door"}, {{0, "desk"}, {1, "bench"}, {2, "bench"}}, {}},
        {"two free door slots against one listed group", 0, {"door"}, {}, {}},
        {"every free door slot shadowed", 0, {"door", "door"}, {{0, "desk"}}, {{3, "door"}, {4, "door"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [assignments, shadowed] = office->findSlotsForAction(action(c.supports, c.shadows), {});
        EXPECT_EQ(assignments, c.assignments);
        EXPECT_EQ(shadowed, c.shadowed);
    }
}

TEST_F(BuildingSlotsTest, HeldAndShadowedSlotsAreNotFreeUntilTheirCharacterLeaves)
{
    const CharacterActionInfo solo = action(0, {});
    office->assignCharactersToSlots({{0, "desk"}}, {&ana}, solo);
    EXPECT_TRUE(office->findSlotsForAction(solo, {}).first.empty()) << "the desk is held";
    office->removeCharacter(ana);
    EXPECT_FALSE(office->isOccupant(ana));
    EXPECT_EQ(office->findSlotsForAction(solo, {}).first, (Slots{{0, "desk"}}));

    // Shadows: one entry per record, all dropped with the character.
    office->recordShadowedSlots({{0, "desk"}}, ben);
    office->recordShadowedSlots({{0, "desk"}}, ben);
    EXPECT_TRUE(office->findSlotsForAction(solo, {}).first.empty()) << "the desk is shadowed";
    EXPECT_EQ(office->eraseShadowedSlots(ben), 2u);
    EXPECT_EQ(office->findSlotsForAction(solo, {}).first.size(), 1u);

    EXPECT_EQ(failure([&] { office->assignCharactersToSlots({{0, "desk"}, {1, "bench"}}, {&ana}, solo); }),
              "Mismatch claiming 1 / 2 slots on building 'office'");

    // Inside without a slot: by the door or by the elevator.
    office->addDoorOccupants({&ana, &ben}, false);
    EXPECT_EQ(office->slotOfCharacter(ana).m_slotIndex, -1);
    office->addDoorOccupants({&ben}, true);
    EXPECT_EQ(office->slotOfCharacter(ben).m_slotIndex, -2);
    EXPECT_EQ(office->occupantCount(), 2u);
}

TEST_F(BuildingSlotsTest, ExplicitIdsSeatEachCharacterInTheSlotGroupNamedAfterIt)
{
    Character cy{"cy", {0.0f, 0.0f}};
    ana.setId("ana");
    ben.setId("ben");
    cy.setId("cy");
    CharacterActionInfo pair = action(1, {}, true);
    pair.m_validLeadSlots = {"desk", "ben", "ana"};
    pair.m_validSupportSlots = {"bench", "ben", "ana"};
    EXPECT_TRUE(pair.explicitSlotIdAssignment());

    // Found by name, not by order or by the first free slot of a valid group.
    EXPECT_EQ(office->findSlotsForAction(pair, {&ana, &ben}).first, (Slots{{6, "ana"}, {5, "ben"}}));
    EXPECT_EQ(office->findSlotsForAction(pair, {&ben, &ana}).first, (Slots{{5, "ben"}, {6, "ana"}}));
    // Without characters no name applies.
    EXPECT_EQ(office->findSlotsForAction(pair, {}).first, (Slots{{0, "desk"}, {1, "bench"}}));
    // A lead with no slot of its name finds nothing.
    EXPECT_TRUE(office->findSlotsForAction(pair, {&cy, &ana}).first.empty());

    // Seated by name whatever the order of the assignments.
    office->assignCharactersToSlots({{5, "ben"}, {6, "ana"}}, {&ana, &ben}, pair);
    EXPECT_EQ(office->slotOfCharacter(ana).m_slotIndex, 6);
    EXPECT_EQ(office->slotOfCharacter(ben).m_slotIndex, 5);
    EXPECT_TRUE(office->findSlotsForAction(pair, {&ana, &ben}).first.empty()) << "their slots are held";

    const std::vector<std::pair<std::function<void()>, std::string>> fatal = {
        {[&] { office->findSlotsForAction(pair, {&ana}); },
         "Size mismatch with character list on action 'work'. Expected 2, got 1."},
        {[&] { office->assignCharactersToSlots({{0, "desk"}, {6, "ana"}}, {&ana, &cy}, pair); },
         "Could not find an explicit slot for action 'work' and character 'cy'"},
    };
    for (const auto& [call, message] : fatal) EXPECT_EQ(failure(call), message);
}

TEST_F(BuildingSlotsTest, SlotLocatorsLandInsideTheFootprintAndTurnWithTheBuilding)
{
    // Model (-1, 0, -1) on a 4 x 2 footprint: (3, 1) from the building's corner.
    sg::Vec3 at = office->locatorPosition("desk");
    EXPECT_FLOAT_EQ(at.x, 13.0f);
    EXPECT_FLOAT_EQ(at.z, 21.0f);
    EXPECT_FLOAT_EQ(office->locatorDirection("desk").y, 1.0f);

    // A quarter turn: (3, 1) becomes (2 - 1, 3); the facing (0, 1) becomes (-1, 0).
    office->setAngle(office->getAngle() + 90.0f);
    ASSERT_TRUE(office->isQuarterTurned());
    at = office->locatorPosition("desk");
    EXPECT_FLOAT_EQ(at.x, 11.0f);
    EXPECT_FLOAT_EQ(at.z, 23.0f);
    EXPECT_FLOAT_EQ(office->locatorDirection("desk").x, -1.0f);
    EXPECT_FLOAT_EQ(office->locatorDirection("desk").y, 0.0f);

    EXPECT_EQ(failure([&] { office->locatorPosition("sofa"); }),
              "Trying to grab non-existent locator 'sofa' in building 'office'");

    // A character without action is reported and sent to the door.
    const char* noAction = "Building = '%s'. Can't get action %s for '%s' when they have no action.";
    const int before = reports(noAction);
    EXPECT_EQ(office->actionLocatorName(&ana), "enter");
    EXPECT_EQ(reports(noAction) - before, 1);
}

}  // namespace
}  // namespace ActorsTest
