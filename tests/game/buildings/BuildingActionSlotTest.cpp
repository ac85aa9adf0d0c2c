#include "BuildingActionSlot.h"
#include "BuildingsFixture.h"
#include "CharacterActionInfo.h"
#include "Locator.h"

using namespace Vrn;

namespace {

class BuildingActionSlotTest : public BuildingsTest::BuildingsFixture {};

void expectVec(const sg::Vec3& v, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

TEST_F(BuildingActionSlotTest, LocatorReadsPositionDirectionAndNodes)
{
    const Locator full(JsonMap(R"({"name": "door", "position": [2, 4, -6], "direction": [1, 0.5],
                                   "adjacentNodeIds": ["n1", "n2"]})"));
    EXPECT_EQ(full.m_name, "door");
    expectVec(full.m_position, 1, 2, -3);
    expectVec(full.m_direction, 1, 0, 0.5f);
    EXPECT_EQ(full.m_adjacentNodeIds, (std::vector<std::string>{"n1", "n2"}));

    struct Case {
        const char* json;
        sg::Vec3 direction;
    };
    const Case cases[] = {
        {R"({"direction": [1, 2, 3]})", {1, 2, 3}},
        {R"({"direction3D": [0, 1, 0], "direction": [5]})", {0, 1, 0}},
        {R"({"direction": [1, "x", 2]})", {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Locator locator{JsonMap(c.json)};
        expectVec(locator.m_direction, c.direction.x, c.direction.y, c.direction.z);
        expectVec(locator.m_position, 0, 0, 0);
        EXPECT_TRUE(locator.m_name.empty());
    }

    for (const char* bad : {R"({"direction": [1]})", R"({"name": "n"})", R"({"direction": [1, 2, 3, 4]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(failure([&] { Locator{JsonMap(bad)}; }), "Locator 'direction' should have 2 or 3 values.");
    }
    EXPECT_EQ(failure([] { Locator{JsonMap(R"({"position": [1, 2], "direction": [0, 1]})")}; }),
              "Constructing a point with less than 3 elements. [node=position]");
}

TEST_F(BuildingActionSlotTest, SlotLookupFallsBackToDefaultThenFirstKey)
{
    const JsonMap point(R"({"direction": [0, 1], "position": [2, 0, 0]})");
    const JsonMap other(R"({"direction": [0, 1], "position": [4, 0, 0]})");

    BuildingActionSlot single(JsonMap(R"({"name": "desk", "joint": "j", "attachBone": "b", "direction": [0, 1]})"));
    EXPECT_EQ(single.m_name, "desk");
    EXPECT_EQ(single.m_joint, "j");
    EXPECT_EQ(single.m_attachBone, "b");
    ASSERT_EQ(single.m_locators.count(BuildingActionSlot::kDefaultLocator), 1u);
    for (const char* name : {"", "anyone", "DEFAULT"}) EXPECT_EQ(&single.getLocator(name), &single.m_locators.begin()->second);

    BuildingActionSlot guarded("bench");
    guarded.addLocator("Default", point);
    guarded.addLocator("GUARD", other);
    guarded.addLocator("guard", point);  // an existing key keeps its locator
    ASSERT_EQ(guarded.m_locators.size(), 2u);
    EXPECT_FLOAT_EQ(guarded.getLocator("GUARD").m_position.x, 2.0f);
    EXPECT_FLOAT_EQ(guarded.getLocator("guard").m_position.x, 2.0f);
    EXPECT_FLOAT_EQ(guarded.getLocator("hero").m_position.x, 1.0f) << "the default locator";

    BuildingActionSlot noDefault("pair");
    noDefault.addLocator("b", point);
    noDefault.addLocator("a", other);
    EXPECT_FLOAT_EQ(noDefault.getLocator("zed").m_position.x, 2.0f) << "the first key in byte order";
    EXPECT_TRUE(log.contains("No default location found for ActionSlot 'pair'"));
}

TEST_F(BuildingActionSlotTest, ModelActionSlotsKeepTheFirstOfARepeatedName)
{
    models(R"({"desk_model": {"name": "desk_model", "locators": {"actionSlots": [
        {"name": "seat", "position": [2, 0, 0], "direction": [0, 1]},
        "not an object",
        {"name": "seat", "position": [8, 0, 0], "direction": [0, 1]},
        {"name": "lamp", "position": [0, 6, 0], "direction3D": [0, 0, 1]}]}},
        "plain": {"name": "plain"}})");
    const auto slots = loadModelActionSlots("desk_model");
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_FLOAT_EQ(slots.at("seat").m_position.x, 1.0f);
    EXPECT_FLOAT_EQ(slots.at("lamp").m_position.y, 3.0f);
    EXPECT_TRUE(loadModelActionSlots("plain").empty());
}

TEST_F(BuildingActionSlotTest, SlotListTestsAreCaseSensitive)
{
    CharacterActionInfo action;
    action.m_validLeadSlots = {"counter"};
    action.m_validSupportSlots = {"bench"};
    action.m_shadowBuildingSlots = {"door"};
    EXPECT_TRUE(isValidLeadSlot("counter", action));
    EXPECT_FALSE(isValidLeadSlot("Counter", action));
    EXPECT_FALSE(isValidLeadSlot("bench", action));
    EXPECT_TRUE(isValidSupportSlot("bench", action));
    EXPECT_FALSE(isValidSupportSlot("counter", action));
    EXPECT_TRUE(isShadowSlot("door", action));
    EXPECT_FALSE(isShadowSlot("Door", action));
}

}  // namespace
