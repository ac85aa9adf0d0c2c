// Who holds a building's slots and who is in the way of an action: slot groups, the last
// occupant leaving, characters to clear by remaining time, and the placeholders for missing
// "enter" and "elevator" locators.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Building.h"
#include "BuildingActionSlot.h"
#include "BuildingNotes.h"
#include "BuildingsFixture.h"
#include "Character.h"
#include "CharacterActionInfo.h"
#include "ZOPlaceableManager.h"
#include "common/JsonMap.h"

using namespace Vrn;

namespace {

// A character whose action has the given seconds left (below 0: no action).
class BusyCharacter : public Character {
public:
    BusyCharacter(const std::string& id, float left) : Character(id, sg::Vec2(0.0f, 0.0f)), timeLeft(left) { setId(id); }
    bool hasCurrentAction() const override { return timeLeft >= 0.0f; }
    float actionTimeLeft() const override { return timeLeft; }
    float timeLeft;
};

// An office: slots 0 desk (a group of two locators), 1 and 2 couch, 3 and 4 plant; no "enter"
// or "elevator" locator; action shaders, a non-persistent idle sequence and a tap sequence.
class BuildingOccupancyTest : public BuildingsTest::BuildingsFixture {
protected:
    void SetUp() override
    {
        BuildingsFixture::SetUp();
        models(R"({"office": {"name": "office", "locators": {"actionSlots": [
            {"name": "desk_default", "position": [-2, 0, -2], "direction": [0, 1]},
            {"name": "desk_ben", "position": [-4, 0, -2], "direction": [1, 0]},
            {"name": "couch", "position": [-2, 0, -4], "direction": [0, 1]},
            {"name": "couch", "position": [-4, 0, -4], "direction": [0, 1]},
            {"name": "plant", "position": [-6, 0, -2], "direction": [0, 1]},
            {"name": "plant", "position": [-6, 0, -4], "direction": [0, 1]}]}}})");
        placeables(R"({"office": {"id": "office", "class": "Building", "modelName": "office", "footprint": [4, 2],
                                  "inActionShaders": {"glass": "lit"}, "idleNonPersistentSequences": ["birds"],
                                  "tapSequence": "wave"}})");
        office.reset(static_cast<Building*>(ZOPlaceableManager::instance().newObjectForId("office")));
        ASSERT_TRUE(office);
        office->setPosition(sg::Vec2(10.0f, 20.0f));
        notes.follow<UseActionShadersNote>("useShaders");
        notes.follow<ResetActionShadersNote>("resetShaders");
    }
    void TearDown() override
    {
        office.reset();
        BuildingsFixture::TearDown();
    }

    static CharacterActionInfo action(int supports, std::vector<std::string> lead, std::vector<std::string> support,
                                      std::vector<std::string> shadows)
    {
        CharacterActionInfo info;
        JsonMap record;
        record.setString("actionId", "work");
        record.setString("actionType", "Building");
        record.setString("leadAnimSequenceId", "working");
        record.setString("supportAnimSequenceId", "helping");
        record.setInt("supportNeeded", supports);
        info.initFromJson(record);
        info.m_validLeadSlots = std::move(lead);
        info.m_validSupportSlots = std::move(support);
        info.m_shadowBuildingSlots = std::move(shadows);
        return info;
    }

    std::unique_ptr<Building> office;
};

using Slots = Building::SlotAssignments;

TEST_F(BuildingOccupancyTest, ASlotGroupIsOneSlotAndEachCharacterStandsAtItsOwnLocator)
{
    // desk_default and desk_ben make the one group "desk": a lead and no support slot.
    const CharacterActionInfo pair = action(1, {"desk"}, {"desk"}, {});
    EXPECT_EQ(office->findSlotsForAction(pair, {}), (std::pair<Slots, Slots>{{{0, "desk"}}, {}}));

    BusyCharacter ben("ben", 5.0f), ana("ana", 5.0f);
    office->assignCharactersToSlots({{0, "desk"}}, {&ben}, action(0, {"desk"}, {}, {}));
    EXPECT_EQ(office->slotGroupOf(ben).m_name, "desk");
    EXPECT_EQ(office->busySlotCount(), 1u);
    EXPECT_EQ(office->occupancyState(), 1);
    // The group's own place is its "default" locator.
    EXPECT_FLOAT_EQ(office->slotGroupPosition("desk").x, office->locatorPosition("desk_default").x);
    EXPECT_FLOAT_EQ(office->slotGroupPosition("nowhere").x, 0.0f);

    office->addDoorOccupants({&ana}, false);
    EXPECT_EQ(office->slotGroupOf(ana).m_name, "") << "inside by the door: no group";
    EXPECT_EQ(office->doorOccupantCount(), 1u);
    EXPECT_EQ(office->occupyingCharacters(), (std::vector<Character*>{&ben, &ana}));

    BusyCharacter stranger("cy", 1.0f);
    EXPECT_EQ(failure([&] { office->slotOccupancyOf(stranger); }),
              "Trying to get info for Character 'cy' running Action '' in unassociated Building 'office'");
}

TEST_F(BuildingOccupancyTest, TheLastOccupantLeavingRestartsNonPersistentSequencesAndResetsShaders)
{
    BusyCharacter ben("ben", 5.0f), ana("ana", 5.0f);
    const CharacterActionInfo solo = action(0, {"couch"}, {}, {});
    office->playSequence("birds", false);
    office->assignCharactersToSlots({{1, "couch"}}, {&ben}, solo);
    EXPECT_FALSE(office->isSequenceRunning("birds")) << "released when a character takes a slot";
    EXPECT_EQ(notes.count("useShaders"), 1);
    office->assignCharactersToSlots({{2, "couch"}}, {&ana}, solo);
    EXPECT_EQ(notes.count("useShaders"), 1) << "only before the first occupant";

    office->removeCharacter(ben);
    EXPECT_FALSE(office->isSequenceRunning("birds")) << "ana still holds a slot";
    EXPECT_EQ(notes.count("resetShaders"), 0);
    office->removeCharacter(ana);
    EXPECT_TRUE(office->isSequenceRunning("birds"));
    EXPECT_EQ(notes.count("resetShaders"), 1);
    EXPECT_EQ(office->occupancyState(), 0);

    // While the tap sequence runs the idle sequences wait for it.
    office->releaseSequenceIfRunning("birds", true);
    office->assignCharactersToSlots({{1, "couch"}}, {&ben}, solo);
    office->playSequence("wave", false);
    office->removeCharacter(ben);
    EXPECT_FALSE(office->isSequenceRunning("birds"));
}

TEST_F(BuildingOccupancyTest, CharactersToClearComeSoonestFirstAndEqualTimesCollapse)
{
    // Plant holders stand in a shadowed group: all of them, but one per remaining time. Couch
    // holders are candidates for the lead: as many as the action takes (1).
    BusyCharacter p1("p1", 30.0f), p2("p2", 30.0f), c1("c1", 20.0f), c2("c2", 10.0f), d("d", 5.0f);
    const CharacterActionInfo seat = action(0, {"couch"}, {}, {});
    office->assignCharactersToSlots({{3, "plant"}, {4, "plant"}, {1, "couch"}, {2, "couch"}, {0, "desk"}},
                                    {&p1, &p2, &c1, &c2, &d}, seat);
    const CharacterActionInfo blocked = action(0, {"couch"}, {}, {"plant"});
    const std::vector<Character*> cleared = office->charactersToClearForAction(blocked);
    ASSERT_EQ(cleared.size(), 2u);
    EXPECT_TRUE(cleared[0] == &p1 || cleared[0] == &p2) << "one of the two equal plant holders";
    EXPECT_EQ(cleared[1], &c2) << "the couch holder done soonest";

    BusyCharacter idle("idle", -1.0f);
    office->recordShadowedSlots({{3, "plant"}}, idle);
    EXPECT_EQ(failure([&] { office->charactersToClearForAction(blocked); }),
              "'idle' is using a shadowed slot in 'office' but is not running an action.");
}

TEST_F(BuildingOccupancyTest, MissingEnterAndElevatorLocatorsAreReportedAndAnsweredWithPlaceholders)
{
    const char* noEnter = "Building '%s' is missing the 'enter' locator, using dummy values.";
    const char* noElevator = "Building '%s' is missing the 'elevator' locator, using dummy values.";
    const int enterBefore = TestSupport::contentErrors(noEnter);
    const int elevatorBefore = TestSupport::contentErrors(noElevator);
    office->enterPosition();
    EXPECT_FLOAT_EQ(office->enterDirection().y, 1.0f);
    const sg::Vec3 lift = office->elevatorPosition();
    const sg::Vec2 centre = office->getCenter();
    EXPECT_FLOAT_EQ(lift.x, centre.x);
    EXPECT_FLOAT_EQ(lift.z, centre.y);
    EXPECT_EQ(lift.y, 0.0f);
    EXPECT_EQ(TestSupport::contentErrors(noEnter) - enterBefore, 1);
    EXPECT_EQ(TestSupport::contentErrors(noElevator) - elevatorBefore, 1);
}

}  // namespace
