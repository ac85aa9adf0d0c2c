#include <map>

#include "../core/GameFixture.h"
#include "ActorsFixture.h"
#include "ZOAnimModelMapper.h"
#include "core/EngineServices.h"
#include "deco/Actor3D.h"

using namespace Vrn;

namespace {

const std::string kNoFallbackAnim = "CharAnimMapping '%s' has no character '%s' and no generic fallback";
const std::string kNoFallbackModel = "CharModelMapping '%s' has no character '%s' and no generic fallback";
const std::string kUnmappedAnim = "Unable to map anim '%s' for '%s'";
const std::string kUnmappedModel = "Unable to map model '%s' for '%s'";
const std::string kUnmappedBuildingModel = "Couldn't map model '%s' for building '%s'";

class ZOAnimModelMapperTest : public ActorsTest::ActorsFixture {
protected:
    void SetUp() override
    {
        actors(R"({"s1": {"skinId": "s1", "modelId": "m1", "idleAnimId": "idle_s1", "modelInterfixTag": "L3"},
                   "s0": {"skinId": "s0", "modelId": "m0", "idleAnimId": "idle0"}})",
               R"({"hero": {"characterId": "hero", "class": "ZOActor", "defaultSkinId": "s0"},
                   "heroine": {"characterId": "heroine", "class": "ZOActor", "defaultSkinId": "s0", "isFemale": true}})");
        placeables(R"({"tower": {"id": "tower", "class": "Building", "modelName": "tower", "footprint": [2, 2],
                                 "levelSuffix": "_L2"},
                       "lane": {"id": "lane", "class": "Road", "footprint": [1, 1]}})");
        records({"wave_s1", "wave_hero", "wave_f", "wave_m", "wave_big", "nod_m", "bow_f", "bow_m", "idle_s1", "idle0",
                 "plain", "plain_L2", "hero_L3_PS_run", "open", "open_L2"},
                {"body_L3_PS_s1", "b_tower_L2_skin", "b_hall_skin", "crate"});
        section("CharAnimMapping", R"({
            "wave": {"name": "Wave", "mapping": {"s1": "wave_s1", "hero": "wave_hero"},
                     "maleOverride": "wave_m", "femaleOverride": "wave_f"},
            "greet": {"name": "greet", "mapping": {"s1": "greet_missing"}},
            "nod": {"mapping": {"s1": "nod_missing"}, "maleOverride": "nod_m"},
            "bow": {"maleOverride": "bow_m", "femaleOverride": "bow_f"}})");
        section("CharModelMapping", R"({"body": {"mapping": {"s1": "body_L1_PS_s1"}},
                                        "ghost": {"name": "nothing", "mapping": {"s1": "ghost_missing"}}})");

        hero = actor("hero");
        heroine = actor("heroine");
        skinned = actor("hero");
        skinned->setSkin(CharacterSkinFactory::instance().getConfig("s1"));
        tower.reset(static_cast<Building*>(placeable("tower").release()));
        ASSERT_NE(tower, nullptr);
        for (const auto& [entry, count] : CLog::registry()) baseline[entry.format] += count;
    }

    // Content errors of the format recorded during this test.
    int reported(const std::string& format) { return reports(format) - baseline[format]; }
    // A report of the format during this test whose text, when it is the first of its format in
    // the process (the log keeps the first text), is the message.
    void expectReported(const std::string& format, const std::string& message)
    {
        EXPECT_GE(reported(format), 1) << message;
        if (baseline[format] == 0) EXPECT_EQ(firstMessage(format), message);
    }

    std::map<std::string, int> baseline;

    ZOAnimModelMapper mapper;
    std::shared_ptr<ZOActor> hero, heroine, skinned;
    std::unique_ptr<Building> tower;
};

TEST_F(ZOAnimModelMapperTest, NameForms)
{
    EXPECT_EQ(ZOAnimModelMapper::withModelInterfix("hero_L1_PS_run", *skinned), "hero_L3_PS_run");
    EXPECT_EQ(ZOAnimModelMapper::withModelInterfix("hero_L1_PS_L1_PS", *skinned), "hero_L3_PS_L1_PS") << "first only";
    EXPECT_EQ(ZOAnimModelMapper::withModelInterfix("hero_run", *skinned), "hero_run");
    EXPECT_EQ(ZOAnimModelMapper::withModelInterfix("hero_L1_PS_run", *hero), "hero_L1_PS_run") << "default tag";

    EXPECT_EQ(ZOAnimModelMapper::withBuildingSkin("b_tower_skin", *tower), "b_tower_L2_skin");
    EXPECT_EQ(ZOAnimModelMapper::withBuildingSkin("b_skin_tower", *tower), "b_skin_tower");
    EXPECT_EQ(ZOAnimModelMapper::withBuildingSkin("b_skin_tower_skin", *tower), "b_skin_tower_skin")
        << "the first \"_skin\" is not at the end";
}

TEST_F(ZOAnimModelMapperTest, MapsAnimationsByRuleAndFallsBack)
{
    mapper.load();
    const struct {
        const char* name;
        const ZOActor* actor;
        const Building* building;
        const char* expected;
    } cases[] = {
        {"wave", skinned.get(), nullptr, "wave_s1"},     // the skin's entry comes first
        {"wave", hero.get(), nullptr, "wave_hero"},      // then the actor's id
        {"wave", heroine.get(), nullptr, "wave_f"},      // then the gender override
        {"bow", hero.get(), nullptr, "bow_m"},
        {"nod", skinned.get(), nullptr, "nod_m"},        // an entry naming nothing falls back to the override
        {"greet", skinned.get(), nullptr, "idle_s1"},    // nothing fits: the skin's idle animation
        {"plain", hero.get(), nullptr, "plain"},         // no mapping: the name when it exists
        {"plain", hero.get(), tower.get(), "plain_L2"},  // with the building's level first
        {"open", hero.get(), tower.get(), "open_L2"},
        {"hero_L1_PS_run", skinned.get(), nullptr, "hero_L3_PS_run"},
        {"unknown", hero.get(), nullptr, "idle0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapper.mapAnimation(c.name, *c.actor, c.building, ""), c.expected) << c.name << " for " << c.actor->getId();

    EXPECT_EQ(reported(kNoFallbackAnim), 1) << "greet only";
    EXPECT_EQ(reported(kUnmappedAnim), 2) << "greet and unknown";
}

TEST_F(ZOAnimModelMapperTest, MapsModelsForActorsAndBuildings)
{
    mapper.load();
    EXPECT_EQ(mapper.mapModel("body", *skinned, nullptr), "body_L3_PS_s1");
    EXPECT_EQ(mapper.mapModel("crate", *hero, nullptr), "crate");
    EXPECT_EQ(mapper.mapModel("b_tower_skin", *hero, tower.get()), "b_tower_L2_skin");
    EXPECT_EQ(mapper.mapModel("ghost", *skinned, nullptr), "");
    expectReported(kNoFallbackModel, "CharModelMapping 'ghost' has no character 'hero' and no generic fallback");
    expectReported(kUnmappedModel, "Unable to map model 'ghost' for 'hero'");
    EXPECT_EQ(mapper.mapModel("nothing", *hero, nullptr), "");
    EXPECT_EQ(reported(kUnmappedModel), 2);

    EXPECT_EQ(mapper.mapBuildingModel("b_tower_skin", *tower), "b_tower_L2_skin");
    EXPECT_EQ(mapper.mapBuildingModel("b_hall_skin", *tower), "b_hall_skin") << "the plain name when no level exists";
    EXPECT_EQ(mapper.mapBuildingModel("b_gone_skin", *tower), "");
    expectReported(kUnmappedBuildingModel, "Couldn't map model 'b_gone_skin' for building 'tower'");
    EXPECT_EQ(reported(kUnmappedBuildingModel), 1);

    EXPECT_EQ(mapper.mapBuildingAnimation("open", *tower), "open_L2");
    EXPECT_EQ(mapper.mapBuildingAnimation("close", *tower), "close") << "unchanged even when it does not exist";
}

TEST_F(ZOAnimModelMapperTest, SizeMappingsShareOneMappingAndReportBadEntries)
{
    section("CharSizeAnimMapping", R"([
        {"animId": "wave", "from": "S", "to": ["M", "L"], "maleOverride": "wave_big"},
        {"animId": "wave", "from": "S", "to": ["M"], "maleOverride": "wave_m"},
        {"animId": "wave", "from": "S", "to": ["XL", "L"], "maleOverride": "wave_m"},
        {"from": "S", "to": ["M"]},
        {"animId": "jump", "from": "", "to": ["M"]},
        {"animId": "jump", "from": "S", "to": [1, 2]},
        {"animId": "jump", "from": "S"},
        "not an object"])");
    mapper.load();

    const auto& sizes = mapper.sizeMappings();
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(&sizes.at("wave:S:M").mapping(), &sizes.at("wave:S:L").mapping()) << "one mapping for both sizes";
    EXPECT_EQ(sizes.at("wave:S:XL").mapping().maleOverride(), "wave_m");

    EXPECT_EQ(mapper.mapAnimation("wave", *hero, nullptr, "S:L"), "wave_big");
    EXPECT_EQ(mapper.mapAnimation("wave", *heroine, nullptr, "S:M"), "idle0")
        << "the size entry has no female override and no entries";
    EXPECT_EQ(mapper.mapAnimation("bow", *hero, nullptr, "S:M"), "bow_m") << "no size entry for this animation";
    EXPECT_EQ(mapper.mapAnimation("wave", *heroine, nullptr, "S:XX"), "wave_f") << "unknown size key";
    EXPECT_EQ(mapper.mapAnimation("plain", *hero, nullptr, "S:M"), "plain");

    expectReported("Could not insert with key '%s', ignoring.", "Could not insert with key 'wave:S:M', ignoring.");
    expectReported("Failed to insert animId='%s' fromSize='%s', toSize='%s'",
                   "Failed to insert animId='wave' fromSize='S', toSize='L'");
    expectReported("%s has an entry missing 'animId' value: %s",
                   R"(CharSizeAnimMapping has an entry missing 'animId' value: {"from":"S","to":["M"]})");
    expectReported("%s with animId '%s' has an empty 'from' value: %s",
                   R"(CharSizeAnimMapping with animId 'jump' has an empty 'from' value: {"animId":"jump","from":"","to":["M"]})");
    expectReported("%s with animId '%s' has an empty 'to' value: %s",
                   R"(CharSizeAnimMapping with animId 'jump' has an empty 'to' value: {"animId":"jump","from":"S","to":[1,2]})");
    EXPECT_EQ(reported("%s with animId '%s' has an empty 'to' value: %s"), 2) << "no strings, and no \"to\"";
}

TEST_F(ZOAnimModelMapperTest, SizeMappingWinsForItsKey)
{
    section("CharSizeAnimMapping", R"([{"animId": "wave", "from": "S", "to": ["M"], "maleOverride": "wave_big"}])");
    mapper.load();
    EXPECT_EQ(mapper.mapAnimation("wave", *hero, nullptr, "S:M"), "wave_big");
    EXPECT_EQ(mapper.mapAnimation("wave", *hero, nullptr, ""), "wave_hero") << "an empty key uses no size mapping";
}

TEST_F(ZOAnimModelMapperTest, MissingSizeSectionLoadsNothingAndReportsNothing)
{
    mapper.load();
    EXPECT_TRUE(mapper.sizeMappings().empty());
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("CLog:"), std::string::npos) << line;
    EXPECT_EQ(mapper.mapAnimation("wave", *hero, nullptr, "S:M"), "wave_hero") << "no size entry: the base map";
}

TEST_F(ZOAnimModelMapperTest, ReloadReplacesAllMaps)
{
    section("CharSizeAnimMapping", R"([{"animId": "wave", "from": "S", "to": ["M"], "maleOverride": "wave_big"}])");
    mapper.load();
    section("CharAnimMapping", R"({"bow": {"maleOverride": "bow_m"}})");
    section("CharModelMapping", R"({"body": {}})");
    section("CharSizeAnimMapping", "[]");
    mapper.load();
    EXPECT_TRUE(mapper.sizeMappings().empty());
    EXPECT_EQ(mapper.animationMappings().count("wave"), 0u);
    EXPECT_EQ(mapper.mapAnimation("wave", *hero, nullptr, "S:M"), "idle0");
}

TEST_F(ZOAnimModelMapperTest, EngineOperationsCheckTypes)
{
    mapper.load();
    const AnimModelMapper& engine = mapper;
    EXPECT_EQ(engine.mapAnimationForCharacter("wave", *hero, tower.get(), ""), "wave_hero");
    EXPECT_EQ(engine.mapModelForCharacter("b_tower_skin", *hero, tower.get()), "b_tower_L2_skin");
    EXPECT_EQ(engine.mapAnimationForBuilding("open", *tower), "open_L2");

    const std::unique_ptr<ZOPlaceable> lane = placeable("lane");
    ASSERT_NE(lane, nullptr);
    ASSERT_EQ(dynamic_cast<Building*>(lane.get()), nullptr);
    EXPECT_EQ(engine.mapAnimationForCharacter("plain", *hero, lane.get(), ""), "plain") << "not a building: none";
    EXPECT_NE(failure([&] { engine.mapModelForBuilding("crate", *lane); }).find("Placeable 'lane' is not a Building."),
              std::string::npos);
    EXPECT_NE(failure([&] { engine.mapAnimationForBuilding("open", *lane); }).find("is not a Building."),
              std::string::npos);

    Actor3D stranger("stranger", sg::Vec2(0, 0));
    stranger.setId("npc7");
    EXPECT_NE(failure([&] { engine.mapModelForCharacter("crate", stranger, nullptr); })
                  .find("Actor 'npc7' needs to be an ZOActor."),
              std::string::npos);
    EXPECT_NE(failure([&] { engine.mapAnimationForCharacter("wave", stranger, nullptr, ""); }), "no failure");
}

TEST(ZOAnimModelMapperGameTest, TheGameHandsOutItsOwnMapperAndKeepsIt)
{
    ZOGame& game = TestSupport::testGame();
    const std::shared_ptr<AnimModelMapper> mapper = game.getAnimModelMapper();
    EXPECT_NE(dynamic_cast<ZOAnimModelMapper*>(mapper.get()), nullptr);
    EXPECT_EQ(game.getAnimModelMapper(), mapper);
}

}  // namespace
