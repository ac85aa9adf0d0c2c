#include "BuildingInfo.h"
#include "BuildingsFixture.h"
#include "Facade.h"
#include "PlaceableInfoFactory.h"
#include "Price.h"

using namespace Vrn;

namespace {

class BuildingInfoTest : public BuildingsTest::BuildingsFixture {
protected:
    static BuildingInfo* record(const std::string& id)
    {
        return dynamic_cast<BuildingInfo*>(PlaceableInfoFactory::instance().getConfig(id));
    }
};

TEST_F(BuildingInfoTest, ReadsKeysWithTheirDefaults)
{
    prices(R"([{"priceId": "gems", "currencyName": ["premium"], "currencyAmount": [3]},
               {"priceId": "coins", "currencyName": ["regular"], "currencyAmount": [100]}])");
    placeables(R"({
        "plain": {"id": "plain", "class": "Building", "footprint": [2, 2]},
        "full": {"id": "full", "class": "Building", "footprint": [2, 2], "baseId": "family", "constructionTime": 30,
                 "priceId": "gems", "upgrade": "plain", "isUpgrade": true, "levelSuffix": "_2",
                 "idleSequences": ["a", "b", "c"], "idleSequencesPredicates": ["p"],
                 "infoOverrideModals": ["m1", "m2"], "infoOverridePredicates": ["q1", "q2", "q3"],
                 "actionCameraOffset": {"x": 1, "zoomOut": 2.5}, "defaultPlacement": [4, 5],
                 "inActionShaders": {"glass": "lit", "bad": 3}, "facades": [{"id": "f1", "footprint": [3, 0]}, 7],
                 "showSmokeAnim": false, "showInFog": false},
        "cheap": {"id": "cheap", "class": "Building", "footprint": [1, 1], "priceId": "coins"},
        "unknownPrice": {"id": "unknownPrice", "class": "Building", "footprint": [1, 1], "priceId": "nowhere"}})");

    const BuildingInfo* plain = record("plain");
    EXPECT_EQ(plain->m_baseId, "plain") << "baseId defaults to id";
    EXPECT_EQ(plain->m_constructionTime, 0);
    EXPECT_EQ(plain->m_price, nullptr);
    EXPECT_FALSE(plain->m_isPremium);
    EXPECT_TRUE(plain->m_showSmokeAnim);
    EXPECT_TRUE(plain->m_showInFog);
    EXPECT_TRUE(plain->m_poofBuildingReveal);
    EXPECT_FALSE(plain->m_hasProgressionGate);
    EXPECT_FLOAT_EQ(plain->m_hitboxScale.y, 1.0f);

    const BuildingInfo* full = record("full");
    EXPECT_EQ(full->m_baseId, "family");
    EXPECT_EQ(full->m_constructionTime, 30);
    ASSERT_NE(full->m_price, nullptr);
    EXPECT_TRUE(full->m_isPremium);
    EXPECT_TRUE(full->m_isUpgrade);
    EXPECT_EQ(full->m_upgrade, "plain");
    EXPECT_EQ(full->m_idleSequences, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(full->m_idleSequencesPredicates, (std::vector<std::string>{"p", "", ""}));
    ASSERT_EQ(full->m_infoOverrides.size(), 2u) << "the third predicate is dropped";
    EXPECT_EQ(full->m_infoOverrides[1], (std::pair<std::string, std::string>{"m2", "q2"}));
    EXPECT_FLOAT_EQ(full->m_actionCameraOffset.x, 1.0f);
    EXPECT_FLOAT_EQ(full->m_actionCameraOffset.y, 0.0f);
    EXPECT_FLOAT_EQ(full->m_actionCameraZoomOut, 2.5f);
    EXPECT_FLOAT_EQ(full->m_defaultPlacement.y, 5.0f);
    EXPECT_EQ(full->m_inActionShaders, (std::map<std::string, std::string>{{"glass", "lit"}}));
    ASSERT_EQ(full->m_facades.size(), 1u);
    EXPECT_EQ(full->m_facades[0]->id, "f1");
    EXPECT_FALSE(full->m_facades[0]->hasFootprint());
    EXPECT_FALSE(full->m_showSmokeAnim);
    EXPECT_FALSE(full->m_showInFog);

    EXPECT_FALSE(record("cheap")->m_isPremium);
    EXPECT_EQ(record("unknownPrice")->m_price, nullptr) << "an unknown price leaves the level without one";
}

TEST_F(BuildingInfoTest, HitboxScaleTakesOneTwoOrThreeNumbers)
{
    struct Case {
        const char* scale;
        sg::Vec3 expected;
    };
    const Case cases[] = {
        {"[2]", {2, 2, 2}}, {"[2, 3]", {2, 3, 1}}, {"[1, 2, 3, 4]", {1, 2, 3}}, {"[\"x\"]", {1, 1, 1}}, {"[\"x\", 4]", {4, 4, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        placeables(std::string(R"({"b": {"id": "b", "class": "Building", "footprint": [1, 1], "hitboxScale": )") +
                   c.scale + "}}");
        const sg::Vec3 scale = record("b")->m_hitboxScale;
        EXPECT_FLOAT_EQ(scale.x, c.expected.x);
        EXPECT_FLOAT_EQ(scale.y, c.expected.y);
        EXPECT_FLOAT_EQ(scale.z, c.expected.z);
    }
}

TEST_F(BuildingInfoTest, ModelLocatorsGiveSlotGroupsAndNamedPoints)
{
    models(R"({
      "cafe": {"name": "cafe", "locators": {
        "actionSlots": [
          {"name": "bench_a", "joint": "j_bench", "attachBone": "bone", "position": [-2, 0, -2], "direction": [0, 1]},
          {"name": "bench_B", "position": [-4, 0, -2], "direction": [0, 1]},
          {"name": "desk", "position": [-6, 0, -6], "direction": [1, 0]}],
        "perimeterPoints": [
          {"name": "p_edge", "position": [-1, 0, -4], "direction": [0, 1], "adjacentNodeIds": ["n1"]},
          {"name": "p_middle", "position": [-4, 0, -4], "direction": [0, 1]},
          {"name": "p_high", "position": [-1, 4, -4], "direction": [0, 1]}],
        "exit": {"name": "exit", "position": [0, 0, -2], "direction": [0, 1]},
        "elevator": {"name": "elevator", "position": [-2, 0, -2], "direction": [0, 1]}}},
      "bare": {"name": "bare"}})");
    placeables(R"({
        "cafe": {"id": "cafe", "class": "Building", "modelName": "cafe", "footprint": [4, 4]},
        "bare": {"id": "bare", "class": "Building", "modelName": "bare", "footprint": [4, 4]}})");

    const BuildingInfo* cafe = record("cafe");
    ASSERT_EQ(cafe->m_actionSlots.size(), 2u);
    const BuildingActionSlot& bench = cafe->m_actionSlots[0];
    EXPECT_EQ(bench.m_name, "bench") << "the group is created at the front";
    EXPECT_EQ(bench.m_joint, "j_bench");
    EXPECT_EQ(bench.m_attachBone, "bone");
    EXPECT_EQ(bench.m_locators.size(), 2u);
    EXPECT_EQ(bench.m_locators.count("a") + bench.m_locators.count("b"), 2u) << "keys are lower-cased";
    EXPECT_EQ(cafe->m_actionSlots[1].m_name, "desk");
    EXPECT_EQ(cafe->m_actionSlots[1].m_locators.count("default"), 1u);
    std::vector<std::string> slotNames;
    for (const auto& entry : cafe->m_slotLocators) slotNames.push_back(entry.first);
    EXPECT_EQ(slotNames, (std::vector<std::string>{"bench_B", "bench_a", "desk"}));

    EXPECT_EQ(cafe->m_perimeterEdgePoints, (std::vector<std::string>{"p_edge"}))
        << "the middle point is inside the band and the high one off the ground";
    EXPECT_TRUE(cafe->m_hasExit);
    EXPECT_FALSE(cafe->m_hasElevator) << "an elevator needs its queue";
    EXPECT_FALSE(cafe->m_hasElevatorQueue);
    EXPECT_TRUE(log.contains("Building 'cafe' must have both an elevator and elevator queue"));
    EXPECT_FALSE(cafe->m_hasEnter);
    const Locator& enter = cafe->m_locators.at("enter");
    EXPECT_FLOAT_EQ(enter.m_position.x, -2.0f) << "a placeholder at minus half the footprint";
    EXPECT_FLOAT_EQ(enter.m_position.z, -2.0f);
    EXPECT_FLOAT_EQ(enter.m_direction.z, 1.0f);
    EXPECT_FALSE(cafe->m_allowBuildingPathfinding) << "the first locator by name, elevator, has no adjacent nodes";

    const BuildingInfo* bare = record("bare");
    EXPECT_TRUE(bare->m_actionSlots.empty());
    EXPECT_TRUE(bare->m_locators.empty()) << "a model without locators has no placeholder either";
}

TEST_F(BuildingInfoTest, BadLocatorsStopTheLoad)
{
    models(R"({
      "badSlot": {"name": "badSlot", "locators": {"actionSlots": [{"name": "bench_", "direction": [0, 1]}]}},
      "badPoint": {"name": "badPoint", "locators": {"perimeterPoints": [{"direction": [0, 1]}]}},
      "badDirection": {"name": "badDirection", "locators": {"actionSlots": [{"name": "desk", "direction": [1]}]}}})");
    placeables(R"({
        "badSlot": {"id": "badSlot", "class": "Building", "modelName": "badSlot", "footprint": [1, 1]},
        "badPoint": {"id": "badPoint", "class": "Building", "modelName": "badPoint", "footprint": [1, 1]},
        "badDirection": {"id": "badDirection", "class": "Building", "modelName": "badDirection", "footprint": [1, 1]}})");
    EXPECT_EQ(failure([] { record("badSlot"); }),
              "BuildingSlot 'bench_' is illegally named; using '_' to specify a group with no name override");
    EXPECT_EQ(failure([] { record("badPoint"); }), "Trying to add perimeter point with no name");
    EXPECT_EQ(failure([] { record("badDirection"); }), "Locator 'direction' should have 2 or 3 values.");
}

TEST_F(BuildingInfoTest, LevelsGatesAndUnlocking)
{
    gates(R"([{"id": "gate2", "price": "coins"}])");
    placeables(R"({
        "lvl1": {"id": "lvl1", "class": "Building", "footprint": [1, 1], "upgrade": "lvl2"},
        "lvl2": {"id": "lvl2", "class": "Building", "footprint": [1, 1], "upgrade": "lvl3",
                 "progressionGateInfo": "gate2", "unlockedAtLevel": 2},
        "lvl3": {"id": "lvl3", "class": "Building", "footprint": [1, 1], "upgrade": "gone",
                 "upgradeLockPredicate": "lvl3Open"}})");

    BuildingInfo* first = record("lvl1");
    EXPECT_EQ(first->nextLevelInfo(), record("lvl2"));
    EXPECT_EQ(record("lvl3")->nextLevelInfo(), nullptr) << "an id that is no record";
    EXPECT_EQ(first->upgradeChain(), (std::vector<std::string>{"lvl1", "lvl2", "lvl3"}));

    EXPECT_EQ(failure([&] { first->getProgresionGateInfo(); }),
              "BuildingInfo::getProgresionGateInfo when no progressionGate is defined. [lvl1]");
    BuildingInfo* second = record("lvl2");
    EXPECT_TRUE(second->hasProgressionGate());
    EXPECT_EQ(second->getProgresionGateInfo(), ProgressionGateInfoFactory::instance().getConfig("gate2"));

    EXPECT_FALSE(BuildingInfo::isUnlocked(nullptr));
    EXPECT_TRUE(BuildingInfo::isUnlockedByPredicate(nullptr));
    EXPECT_TRUE(BuildingInfo::isUnlocked(first));
    EXPECT_FALSE(BuildingInfo::isUnlockedByLevel(second)) << "the player is at level 1";
    const BuildingInfo* third = record("lvl3");
    env.bools["lvl3Open"] = false;
    EXPECT_FALSE(BuildingInfo::isUnlockedByPredicate(third));
    env.bools["lvl3Open"] = true;
    EXPECT_TRUE(BuildingInfo::isUnlocked(third));
    env.bools.erase("lvl3Open");
    EXPECT_TRUE(BuildingInfo::isUnlockedByPredicate(third)) << "a predicate that cannot be evaluated unlocks";
}

}  // namespace
