// The action table's queries on a campus: why an action cannot start (its locked state and the
// heroes holding its slots), the lists offered to a hero, the order of the action screen, who runs
// an action, support candidates, and records that depend on the heroes (boosts, fixed supports).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionManager.h"
#include "CharacterEarlyUnlockInfoFactory.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "CharacterLevel.h"
#include "CharacterLevelSets.h"
#include "CharacterSkinFactory.h"
#include "SequenceCoordinator.h"
#include "core/BinaryConfiguration.h"
#include "common/Base64.h"
#include "model/GoalProgress.h"
#include "support/BsonFromJson.h"
#include "view/Model3DConfigFactory.h"
#include "../hints/HintsFixture.h"

namespace {

using Vrn::Building;
using Vrn::Character;
using Vrn::CharacterActionInfo;
using Vrn::CharacterActionManager;
using Manager = Vrn::CharacterActionManager;

// The cafe's model has two seats; cafe2 is its upgrade; the gym never stands on the campus.
const char* const kModels = R"({"3DModelConfig": {"cafeModel": {"name": "cafeModel",
    "locators": {"actionSlots": [{"name": "seat", "position": [-1, 0, -1], "direction": [0, 1]},
                                 {"name": "seat", "position": [1, 0, -1], "direction": [0, 1]}]}}}})";

const char* const kPlaceables = R"({
    "cafe": {"id": "cafe", "class": "Building", "footprint": [2, 2], "constructionTime": 30, "upgrade": "cafe2",
             "modelName": "cafeModel"},
    "cafe2": {"id": "cafe2", "class": "Building", "footprint": [2, 2], "modelName": "cafeModel"},
    "gym": {"id": "gym", "class": "Building", "footprint": [2, 2]}})";

// ann leads at any level; bob and cy are in the crew; dee has no level set.
const char* const kCharacters = R"([
    {"characterId": "ann", "class": "Character", "defaultSkinId": "plain", "levelSetId": "levels"},
    {"characterId": "bob", "class": "Character", "defaultSkinId": "plain", "levelSetId": "levels", "groups": ["crew"]},
    {"characterId": "cy", "class": "Character", "defaultSkinId": "plain", "levelSetId": "levels", "groups": ["crew"]},
    {"characterId": "dee", "class": "Character", "defaultSkinId": "plain"}])";

const char* const kSkins = R"({
    "plain": {"skinId": "plain", "modelId": "m"},
    "annPlain": {"skinId": "annPlain", "characterId": "ann", "modelId": "m", "defaultSkinLevel": 0},
    "annGold": {"skinId": "annGold", "characterId": "ann", "modelId": "m", "defaultSkinLevel": 5,
                "unlocksActions": ["gala"]},
    "bobFast": {"skinId": "bobFast", "characterId": "bob", "modelId": "m"}})";

// A record of the given members with a lead sequence, led by anyone unless it says otherwise.
std::string action(const std::string& id, const std::string& members)
{
    std::string json = R"({"actionId": ")" + id + R"(", "leadAnimSequenceId": "seq")";
    if (members.find("\"actionType\"") == std::string::npos) json += R"(, "actionType": "Playspace")";
    if (members.find("\"validLeadType\"") == std::string::npos) json += R"(, "validLeadType": ["All"])";
    return json + (members.empty() ? "" : ", " + members) + "}";
}

class ActionManagerTest : public hintstest::HintsFixture {
protected:
    void SetUp() override
    {
        HintsFixture::SetUp();
        Vrn::BinaryConfiguration& binary = Vrn::BinaryConfiguration::getInstance();
        binary.clear();
        binary.addData(Vrn::base64Encode(Vrn::TestSupport::bsonFromJson(kModels)));
        Vrn::Model3DConfigFactory::instance().reload();
        placeables(kPlaceables);
        section("CharacterSkin", kSkins);
        section("CharacterEarlyUnlock", "[]");
        section("Character", kCharacters);
        section("CharacterLevel", R"([{"levelSetId": "levels", "level": 1}, {"levelSetId": "levels", "level": 2},
                                      {"levelSetId": "levels", "level": 3}])");
        Vrn::CharacterSkinFactory::instance().reload();
        Vrn::CharacterEarlyUnlockInfoFactory::instance().reload();
        Vrn::CharacterInfoFactory::instance().reload();
        Vrn::CharacterLevelSets::instance().load();
        // "home" (tiles 0 to 8) is open, "east" (8 to 16) locked.
        reloadOver(R"([{"id": "home", "corners": [0, 0, 8, 0, 8, 8, 0, 8]},
                       {"id": "east", "corners": [8, 0, 16, 0, 16, 8, 8, 8]}])",
                   R"([{"id": "home"}, {"id": "east", "unlockGoalId": "open_east"}])");
    }

    void TearDown() override
    {
        land("[]", "[]");
        HintsFixture::TearDown();
        Vrn::BinaryConfiguration::getInstance().clear();
        Vrn::Model3DConfigFactory::instance().reload();
        manager().reload();
        Vrn::CharacterSkinFactory::instance().reload();
        Vrn::CharacterEarlyUnlockInfoFactory::instance().reload();
        Vrn::CharacterInfoFactory::instance().reload();
    }

    static Manager& manager() { return Manager::instance(); }

    static void actions(const std::vector<std::string>& records)
    {
        std::string json = "[";
        for (const std::string& record : records) json += (json.size() > 1 ? ", " : "") + record;
        section("CharacterAction", json + "]");
        manager().reload();
    }

    // A hero on the campus at the level (0: no level record).
    Character& arrive(const std::string& id, int32_t level = 1)
    {
        campus->addCharacter(id);
        std::shared_ptr<Character> hero = campus->findCharacter(id);
        if (level > 0) hero->setLevelInfo(Vrn::CharacterLevel::sharedLevelInSet("levels", level));
        return *hero;
    }

    Building& building(const std::string& id, float x, float y, bool built = true)
    {
        auto* placed = dynamic_cast<Building*>(place(id, x, y));
        if (!built) placed->startConstruction();
        return *placed;
    }

    // The hero runs the action at the building (null: in the open) with the seconds left.
    void run(Character& hero, const std::string& actionId, Building* at, double secondsLeft)
    {
        auto info = manager().getShared(actionId);
        if (at) campus->sequenceCoordinator().startGroupAction({&hero}, at, info);
        else campus->sequenceCoordinator().startPlaySpaceGroupAction({&hero}, info);
        campus->sequenceCoordinator().currentAction(hero)->setRemainingTime(secondsLeft);
    }

    static std::vector<std::string> ids(const Manager::ActionList& list)
    {
        std::vector<std::string> out;
        for (const CharacterActionInfo* record : list) out.push_back(record->actionId());
        return out;
    }
};

TEST_F(ActionManagerTest, LoadingMakesEveryRecordAndForgetsTheSection)
{
    actions({action("b", R"("actionGroup": ["g"])"), action("a", R"("actionGroup": ["g", "h"])")});
    EXPECT_EQ(ids(manager().actionsInGroup("g")), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(manager().actionsInGroup("none").empty());
    EXPECT_NE(Vrn::TestSupport::failure([] { manager().get("c"); }).find("Config empty for id c in CharacterAction"),
              std::string::npos);
    EXPECT_NE(Vrn::TestSupport::failure([] { manager().createAction("c"); }).find("Config empty for id c"),
              std::string::npos);
    EXPECT_EQ(manager().createAction("a")->info().actionId(), "a");

    section("CharacterAction", "[" + action("bad", R"("playspaceActionSupportMode": "Fly")") + "]");
    EXPECT_NE(Vrn::TestSupport::failure([] { manager().reload(); }).find("Unknown PlayspaceActionBehavior type 'Fly'"),
              std::string::npos)
        << "a bad record fails at load, not at its first use";
}

TEST_F(ActionManagerTest, LockedStatesInDecisionOrder)
{
    actions({action("jog", ""), action("lift", R"("requiredLevel": 3)"), action("gala", ""),
             action("brew", R"("actionType": "Building", "requiredBuilding": "cafe", "validLeadSlots": ["seat"],
                               "supportNeeded": 1, "supportAnimSequenceId": "help", "validSupportSlots": ["seat"])"),
             action("taste", R"("actionType": "Building", "requiredBuilding": "cafe2", "validLeadSlots": ["seat"])"),
             action("lift2", R"("actionType": "Building", "requiredBuilding": "gym", "requiredLevel": 3)")});
    Character& ann = arrive("ann");
    Character& dee = arrive("dee", 0);
    auto state = [&](Character& hero, const std::string& id) {
        return manager().getLockedState(hero, *manager().get(id)).state;
    };

    EXPECT_EQ(state(ann, "jog"), Manager::Unlocked);
    EXPECT_EQ(state(dee, "jog"), Manager::LevelLocked) << "no level record";
    EXPECT_EQ(state(ann, "lift"), Manager::LevelLocked);
    EXPECT_EQ(state(ann, "lift2"), Manager::LevelLocked) << "the level comes before the building";
    EXPECT_EQ(state(ann, "gala"), Manager::SkinNeeded);
    ann.ownedSkins().add(*Vrn::CharacterSkinFactory::instance().getConfig("annGold"));
    EXPECT_EQ(state(ann, "gala"), Manager::Unlocked);
    EXPECT_EQ(state(ann, "brew"), Manager::BuildingNeeded);
    EXPECT_EQ(state(ann, "taste"), Manager::BuildingNeeded) << "no building of the line stands";

    Building& site = building("cafe", 2, 2, false);
    const Manager::LockedInfo notBuilt = manager().getLockedState(ann, *manager().get("brew"));
    EXPECT_EQ(notBuilt.state, Manager::BuildingNotBuilt);
    EXPECT_EQ(notBuilt.building, &site);
    EXPECT_EQ(state(ann, "taste"), Manager::BuildingNeeded) << "an unfinished lower level is no upgrade to make";

    site.setPosition(sg::Vec2{12.0f, 5.0f});
    EXPECT_EQ(state(ann, "brew"), Manager::BuildingInLockedBlock);
    site.setPosition(sg::Vec2{2.0f, 2.0f});
    building("cafe", 5, 5).setPosition(sg::Vec2{11.0f, 2.0f});
    EXPECT_EQ(state(ann, "brew"), Manager::BuildingOccupied) << "the only finished one is in the locked block";

    Building& cafe = building("cafe", 2, 5);
    EXPECT_EQ(state(ann, "brew"), Manager::Unlocked) << "two free seats: the lead and its support";
    EXPECT_EQ(state(ann, "taste"), Manager::BuildingUpgradeNeeded);

    Character& bob = arrive("bob");
    run(bob, "taste", &cafe, 40);
    const Manager::LockedInfo occupied = manager().getLockedState(ann, *manager().get("brew"));
    EXPECT_EQ(occupied.state, Manager::BuildingOccupied);
    EXPECT_TRUE(occupied.characters.empty()) << "occupants come from the first finished building, the locked one";
}

TEST_F(ActionManagerTest, OccupantsComeShortestFirstAndEqualTimesCountOnce)
{
    actions({action("brew", R"("actionType": "Building", "requiredBuilding": "cafe", "validLeadSlots": ["seat"])")});
    Building& cafe = building("cafe", 5, 5);
    Character& ann = arrive("ann");
    Character& bob = arrive("bob");
    Character& cy = arrive("cy");
    run(bob, "brew", &cafe, 50);
    run(cy, "brew", &cafe, 20);
    EXPECT_EQ(manager().getLockedState(ann, *manager().get("brew")).characters, (std::vector<Character*>{&cy, &bob}));

    campus->sequenceCoordinator().currentAction(bob)->setRemainingTime(20);
    EXPECT_EQ(manager().getLockedState(ann, *manager().get("brew")).characters.size(), 1u);
}

TEST_F(ActionManagerTest, UnavailableActionsFillUpToTheMinimumShownLocked)
{
    // Two level-locked actions and four whose building the player cannot get.
    actions({action("a1", R"("requiredLevel": 3)"), action("a2", R"("requiredLevel": 3)"),
             action("b1", R"("actionType": "Building", "requiredBuilding": "gym")"),
             action("b2", R"("actionType": "Building", "requiredBuilding": "gym")"),
             action("b3", R"("actionType": "Building", "requiredBuilding": "gym")"),
             action("b4", R"("actionType": "Building", "requiredBuilding": "gym")"), action("c", ""),
             action("d", R"("validLeadType": ["Character"], "validLeadId": ["bob"])")});
    Character& ann = arrive("ann");
    EXPECT_EQ(ids(manager().actionsForCharacter(ann, Manager::RequireObtainable | Manager::IncludeUnavailable)),
              (std::vector<std::string>{"a1", "a2", "c", "b1"}));
    EXPECT_EQ(ids(manager().actionsForCharacter(ann, Manager::RequireObtainable)),
              (std::vector<std::string>{"a1", "a2", "c"}));
    EXPECT_EQ(ids(manager().actionsForCharacter(ann, Manager::IncludeUnavailable)),
              (std::vector<std::string>{"a1", "a2", "b1", "b2", "b3", "b4", "c"}))
        << "without RequireObtainable nothing is set aside or appended";
}

TEST_F(ActionManagerTest, ListFlagsDropContextualHiddenHangoutAndUnbuildableActions)
{
    actions({action("ctx", R"("contextual": true)"), action("hid", R"("hidePredicate": "true")"),
             action("needed", R"("showIfNeeded": true)"), action("hang", R"("type": 1)"),
             action("gym", R"("actionType": "Building", "requiredBuilding": "gym")"),
             action("up", R"("actionType": "Building", "requiredBuilding": "cafe2")"), action("plain", "")});
    building("cafe", 5, 5);
    Character& ann = arrive("ann");
    EXPECT_EQ(ids(manager().actionsForCharacter(ann, 0)),
              (std::vector<std::string>{"ctx", "gym", "hang", "hid", "needed", "plain", "up"}));
    EXPECT_EQ(ids(manager().actionsForCharacter(
                  ann, Manager::ExcludeContextual | Manager::ExcludeHidden | Manager::ExcludeHangouts)),
              (std::vector<std::string>{"gym", "plain", "up"}));
    EXPECT_EQ(ids(manager().actionsForCharacter(ann, Manager::RequireBuildable)),
              (std::vector<std::string>{"ctx", "gym", "hang", "hid", "needed", "plain"}))
        << "an upgrade to make is not buildable; a building to put up is";
    EXPECT_TRUE(manager().hangoutActions().size() == 1 && manager().hangoutActionsForEvent("x").empty());
}

TEST_F(ActionManagerTest, SortPutsThePreferredActionFirstThenDoableByDuration)
{
    actions({action("long", R"("duration": 90)"), action("short", R"("duration": 10)"),
             action("far", R"("requiredLevel": 3, "order": 2)"), action("farther", R"("requiredLevel": 3, "order": 1)"),
             action("pick", R"("requiredLevel": 3, "order": 9)")});
    Character& ann = arrive("ann");
    const uint32_t flags = Manager::ScoreDoable | Manager::ScoreMissions | Manager::ScoreGoals;
    Manager::ActionList list = manager().actionsForCharacter(ann, 0);
    manager().sortActions(list, flags, &ann, "pick");
    EXPECT_EQ(ids(list), (std::vector<std::string>{"pick", "short", "long", "farther", "far"}));
}

TEST_F(ActionManagerTest, WithoutAHeroEachActionIsScoredWithItsOwnBestHero)
{
    actions({action("annOnly", R"("duration": 50, "requiredLevel": 2, "validLeadType": ["Character"],
                                   "validLeadId": ["ann"])"),
             action("bobOnly", R"("duration": 5, "requiredLevel": 2, "order": 1, "validLeadType": ["Character"],
                                   "validLeadId": ["bob"])")});
    arrive("ann", 2);
    arrive("bob", 1);
    Manager::ActionList list = {manager().get("bobOnly"), manager().get("annOnly")};
    manager().sortActions(list, Manager::ScoreDoable, nullptr, "");
    EXPECT_EQ(ids(list), (std::vector<std::string>{"annOnly", "bobOnly"})) << "only ann can do hers now";
}

TEST_F(ActionManagerTest, RunningHeroIsTheOneWithLeastTimeTheEarlierOnTies)
{
    actions({action("a", R"("actionGroup": ["g"])"), action("b", R"("actionGroup": ["g"])"), action("c", "")});
    Character& ann = arrive("ann");
    Character& bob = arrive("bob");
    Character& cy = arrive("cy");
    EXPECT_EQ(manager().findCharacterRunning("g", false), nullptr);
    run(ann, "a", nullptr, 30);
    run(bob, "b", nullptr, 30);
    run(cy, "c", nullptr, 0);
    EXPECT_EQ(manager().findCharacterRunning("g", false), &ann);
    campus->sequenceCoordinator().currentAction(bob)->setRemainingTime(10);
    EXPECT_EQ(manager().findCharacterRunning("g", true), &bob);
    EXPECT_EQ(manager().findCharacterRunning("b", false), &bob);
    EXPECT_FALSE(manager().isActionReady("g"));
    EXPECT_TRUE(manager().isActionReady("c"));
    EXPECT_TRUE(manager().anyActionReady());
}

TEST_F(ActionManagerTest, SupportCandidatesSkipTheLeadAndAreNoneForHangouts)
{
    actions({action("pair", R"("supportNeeded": 1, "supportAnimSequenceId": "help", "requiredSupportLevel": 2,
                                "validSupportType": ["CharacterGroup"], "validSupportId": ["crew"])"),
             action("hang", R"("type": 1, "validSupportType": ["All"])")});
    Character& ann = arrive("ann");
    Character& bob = arrive("bob", 2);
    arrive("cy", 1);
    Character& dee = arrive("dee", 0);
    EXPECT_EQ(manager().supportCandidates(*manager().get("pair"), &ann, false, true), std::vector<Character*>{&bob})
        << "cy is below the support level";
    EXPECT_TRUE(manager().supportCandidates(*manager().get("pair"), &bob, false, true).empty());
    EXPECT_TRUE(manager().supportCandidates(*manager().get("hang"), &dee, false, false).empty());
}

TEST_F(ActionManagerTest, FixedSupportsAreTheNamedHeroesOnlyWhenTheyAreExactlyTheNeed)
{
    actions({action("one", R"("supportNeeded": 1, "supportAnimSequenceId": "h", "validSupportType": ["Character",
                               "Character"], "validSupportId": ["ann", "bob"])"),
             action("two", R"("supportNeeded": 2, "supportAnimSequenceId": "h", "validSupportType": ["Character",
                               "Character"], "validSupportId": ["ann", "bob"])"),
             action("crew", R"("supportNeeded": 2, "supportAnimSequenceId": "h", "validSupportType": ["CharacterGroup",
                                "Skin"], "validSupportId": ["crew", "plain"])")});
    Character& ann = arrive("ann");
    EXPECT_EQ(manager().get("one")->fixedSupportIds(ann), std::vector<std::string>{"bob"});
    EXPECT_TRUE(manager().get("two")->fixedSupportIds(ann).empty());
    EXPECT_EQ(manager().get("crew")->fixedSupportIds(ann), (std::vector<std::string>{"bob", "cy"}));
}

TEST_F(ActionManagerTest, BoostedDurationOnlyWhenTheSkinsHeroIsHereAndOwnsIt)
{
    actions({action("dash", R"("duration": 60, "boostDuration": 20, "boostSkin": "bobFast")")});
    const CharacterActionInfo& dash = *manager().get("dash");
    EXPECT_EQ(dash.getEffectiveDuration(), 60) << "bob is not on the campus";
    Character& bob = arrive("bob");
    EXPECT_EQ(dash.getEffectiveDuration(), 60) << "bob does not own the skin";
    bob.ownedSkins().add(*Vrn::CharacterSkinFactory::instance().getConfig("bobFast"));
    EXPECT_EQ(dash.getEffectiveDuration(), 20);
}

TEST_F(ActionManagerTest, LeadEntriesMatchRecordsGroupsAndSkins)
{
    actions({action("byGroup", R"("validLeadType": ["CharacterGroup"], "validLeadId": ["crew"])"),
             action("bySkin", R"("validLeadType": ["Skin"], "validLeadId": ["annGold"])")});
    Character& ann = arrive("ann");
    Character& bob = arrive("bob");
    const CharacterActionInfo& byGroup = *manager().get("byGroup");
    const CharacterActionInfo& bySkin = *manager().get("bySkin");
    EXPECT_FALSE(byGroup.matchesLead(ann));
    EXPECT_TRUE(byGroup.matchesLead(bob));
    EXPECT_FALSE(bySkin.matchesLead(ann, true)) << "not owned";
    ann.ownedSkins().add(*Vrn::CharacterSkinFactory::instance().getConfig("annGold"));
    EXPECT_TRUE(bySkin.matchesLead(ann, true));
    EXPECT_FALSE(bySkin.matchesLead(ann)) << "owned but not worn";
    EXPECT_EQ(ids(manager().actionsForLead(bob)), std::vector<std::string>{"byGroup"});
}

}  // namespace
