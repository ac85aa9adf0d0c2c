// Reading a "CharacterAction" record: defaults, the boost kind, the kind, the lead lists, the
// door rules of hidden actions, the perimeter fallback and the fatal configuration errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterActionInfo.h"
#include "common/JsonMap.h"
#include "support/FailureText.h"

namespace {

using Vrn::CharacterActionInfo;
using Vrn::CharacterActionType;
using Performer = CharacterActionInfo::ActionPerformer;

// A playspace action with a lead sequence, plus the given members.
std::string playspace(const std::string& members)
{
    return R"({"actionId": "act", "actionType": "Playspace", "leadAnimSequenceId": "seq")" +
           (members.empty() ? std::string() : ", " + members) + "}";
}

CharacterActionInfo read(const std::string& json)
{
    CharacterActionInfo info;
    info.readConfig(Vrn::JsonMap(json));
    return info;
}

TEST(ActionRecordTest, AbsentKeysTakeTheirDefaults)
{
    const CharacterActionInfo info = read(playspace(""));
    EXPECT_EQ(info.type(), CharacterActionInfo::Standard);
    EXPECT_EQ(info.order(), 2147483647);
    EXPECT_EQ(info.boostDropMultiplier(), 1);
    EXPECT_TRUE(info.cameraBoneFollow());
    EXPECT_TRUE(info.canFastFinish());
    EXPECT_TRUE(info.useExitDoors());
    EXPECT_TRUE(info.allowPathfinding());
    EXPECT_TRUE(info.enabled());
    EXPECT_EQ(info.requiredRelationshipLevel(), 1);
    EXPECT_EQ(info.animationDirection().x, -1.0f);
    EXPECT_EQ(info.animationDirection().y, 0.0f);
    EXPECT_EQ(info.supportMode(), Vrn::PlayspaceActionBehavior::WanderIndependently);
    EXPECT_TRUE(info.m_validLeads.empty()) << "no lead lists: nobody leads";
    EXPECT_FALSE(info.isLocked());
    EXPECT_FALSE(info.isHidden());
}

TEST(ActionRecordTest, BoostKindFollowsTheBoostedDurationFirst)
{
    struct Case {
        const char* members;
        CharacterActionInfo::BoostKind kind;
    };
    const std::vector<Case> cases = {
        {R"("duration": 60)", CharacterActionInfo::BoostKind::None},
        {R"("duration": 60, "boostDropMultiplier": 3)", CharacterActionInfo::BoostKind::Drops},
        {R"("duration": 60, "boostDuration": 60, "boostDropMultiplier": 3)", CharacterActionInfo::BoostKind::Drops},
        {R"("duration": 60, "boostDuration": 30, "boostDropMultiplier": 3)", CharacterActionInfo::BoostKind::Time},
    };
    for (const Case& c : cases) EXPECT_EQ(read(playspace(c.members)).boostKind(), c.kind) << c.members;
    EXPECT_EQ(read(playspace(R"("duration": 60)")).boostDuration(), 60) << "defaults to the duration";
}

TEST(ActionRecordTest, KindOutsideItsRangeIsStandardWithoutHangoutKeys)
{
    const std::string hangoutKeys = R"("relationshipXP": 5, "requiredRelationshipLevel": 4, "displayImage": "d.png")";
    const CharacterActionInfo odd = read(playspace(R"("type": 5, )" + hangoutKeys));
    EXPECT_EQ(odd.type(), CharacterActionInfo::Standard);
    EXPECT_EQ(odd.relationshipXP(), 0);
    EXPECT_EQ(odd.requiredRelationshipLevel(), 1);
    EXPECT_EQ(odd.displayImage(), "");

    const CharacterActionInfo hangout = read(playspace(R"("type": 1, )" + hangoutKeys));
    EXPECT_EQ(hangout.type(), CharacterActionInfo::Hangout);
    EXPECT_EQ(hangout.relationshipXP(), 5);
    EXPECT_EQ(hangout.requiredRelationshipLevel(), 4);
    EXPECT_EQ(hangout.displayImage(), "d.png");
}

TEST(ActionRecordTest, LeadListsWithAllGiveOneEntryWhateverTheirLengths)
{
    const CharacterActionInfo all = read(playspace(R"("validLeadType": ["Character", "All"], "validLeadId": ["a"])"));
    ASSERT_EQ(all.m_validLeads.size(), 1u);
    EXPECT_EQ(all.m_validLeads[0].type, Performer::Type::All);
    EXPECT_EQ(all.m_validLeads[0].id, "");

    const CharacterActionInfo pairs = read(playspace(
        R"("validSupportType": ["Skin", "CharacterGroup"], "validSupportId": ["gold", "crew"], "supportNeeded": 1,
           "supportAnimSequenceId": "help")"));
    ASSERT_EQ(pairs.m_validSupports.size(), 2u);
    EXPECT_EQ(pairs.m_validSupports[1].type, Performer::Type::CharacterGroup);
    EXPECT_EQ(pairs.m_validSupports[1].id, "crew");
}

TEST(ActionRecordTest, HiddenActionsUseDoorsUnlessTheyRideTheElevator)
{
    const std::string hidden = R"({"actionId": "hide", "actionType": "Hidden", "requiredBuilding": "lab",
                                   "leadAnimSequenceId": "walkIn", "delayCompletionAnimation": false)";
    const CharacterActionInfo doors = read(hidden + R"(, "useDoors": false})");
    EXPECT_TRUE(doors.useDoors());
    EXPECT_EQ(doors.leadAnimSequenceId(), "") << "cleared for hidden actions";
    EXPECT_TRUE(doors.delayCompletionAnimation());

    const CharacterActionInfo elevator = read(hidden + R"(, "useElevator": true, "useDoors": true})");
    EXPECT_TRUE(elevator.useElevator());
    EXPECT_FALSE(elevator.useDoors());

    EXPECT_FALSE(read(playspace(R"("useDoors": false)")).useDoors());
}

TEST(ActionRecordTest, PerimeterIdFillsAnEmptyList)
{
    EXPECT_EQ(read(playspace(R"("perimeterIds": [], "perimeterId": "p1")")).perimeterIds(),
              std::vector<std::string>{"p1"});
    EXPECT_TRUE(read(playspace(R"("perimeterIds": [], "perimeterId": "")")).perimeterIds().empty());
    EXPECT_EQ(read(playspace(R"("perimeterIds": ["a"], "perimeterId": "p1")")).perimeterIds(),
              std::vector<std::string>{"a"});
}

TEST(ActionRecordTest, BuildingSlotsFillOnlyTheEmptySlotLists)
{
    const CharacterActionInfo info =
        read(R"({"actionId": "a", "actionType": "Building", "leadAnimSequenceId": "s", "validLeadSlots": ["desk"],
                 "validBuildingSlots": ["bench"]})");
    EXPECT_EQ(info.m_validLeadSlots, std::vector<std::string>{"desk"});
    EXPECT_EQ(info.m_validSupportSlots, std::vector<std::string>{"bench"});
}

TEST(ActionRecordTest, ConfigurationErrorsAreFatalWithTheirMessages)
{
    struct Case {
        std::string json;
        std::string message;
    };
    const std::vector<Case> cases = {
        {R"({"actionId": "a", "actionType": "Outdoors", "leadAnimSequenceId": "s"})",
         "Unaccounted CharacterActionType 'Outdoors'"},
        {R"({"actionId": "a", "leadAnimSequenceId": "s"})", "Unaccounted CharacterActionType ''"},
        {playspace(R"("validLeadType": ["Hero"], "validLeadId": ["x"])"), "Unknown character action type 'Hero'"},
        {playspace(R"("validLeadType": ["Character"])"), "Action 'act' has mismatched validLeadType/validLeadId lists"},
        {playspace(R"("validSupportType": [], "validSupportId": ["x"])"),
         "Action 'act' has mismatched validSupportType/validSupportId lists"},
        {playspace(R"("requiredBuilding": "lab")"),
         "Action 'act' is a playspace action but specifies a required building (lab)"},
        {R"({"actionId": "a", "actionType": "Building", "leadAnimSequenceId": "s", "startingPlaceable": "tree"})",
         "Action 'a' isn't a playspace action but specifies a starting placeable (tree)"},
        {R"({"actionId": "a", "actionType": "Hidden"})", "CharacterAction 'a' must have a building id (HiddenAction)"},
        {R"({"actionId": "a", "actionType": "Debris"})",
         "CharacterAction 'a' isn't a hidden action, so it must have a lead animation sequence id"},
        {playspace(R"("supportNeeded": 1)"),
         "CharacterAction 'act' isn't a hidden action and requires support characters, so it must have a support "
         "animation sequence id"},
        {playspace(R"("playspaceActionSupportMode": "Dance")"), "Unknown PlayspaceActionBehavior type 'Dance'"},
        {playspace(R"("animationDirection": [1])"),
         "Constructing a point with less than 2 elements. [node=animationDirection]"},
    };
    for (const Case& c : cases) {
        const std::string message = Vrn::TestSupport::failure([&] { read(c.json); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.json << "\n" << message;
    }
}

}  // namespace
