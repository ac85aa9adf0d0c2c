#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "ActionDownloadRequest.h"
#include "Building.h"
#include "Character.h"
#include "CharacterActionInfo.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "CombatScript.h"
#include "GameFixture.h"
#include "PlaceableInfoFactory.h"
#include "ZOPlaceableManager.h"
#include "ZOUtils.h"
#include "common/Base64.h"
#include "common/JsonMap.h"
#include "core/BinaryConfiguration.h"
#include "core/ConfigurationSet.h"
#include "core/EngineServices.h"
#include "core/GameInterface.h"
#include "deco/Animation3DFactory.h"
#include "deco/Placeable.h"
#include "support/LogCapture.h"
#include "view/AnimModelMapper.h"
#include "view/SequenceTestSupport.h"

using namespace Vrn;

namespace {

using Names = std::set<std::string>;

// Marks every name with what mapped it; "gone" has no model.
class MarkingMapper : public AnimModelMapper {
public:
    std::string mapModelForCharacter(const std::string& id, const Actor&, const Placeable*) const override
    {
        return id == "gone" ? std::string() : "cm_" + id;
    }
    std::string mapAnimationForCharacter(const std::string& id, const Actor&, const Placeable* building,
                                         const std::string&) const override
    {
        return (building ? "cab_" : "ca_") + id;
    }
    std::string mapModelForBuilding(const std::string& id, const Placeable&) const override
    {
        return id == "gone" ? std::string() : "bm_" + id;
    }
    std::string mapAnimationForBuilding(const std::string& id, const Placeable&) const override { return "ba_" + id; }
};

// An animation record whose one texture effect plays the mesh.
std::string animation(const std::string& name, const std::string& texAnim)
{
    return "\"" + name + "\":{\"name\":\"" + name + "\",\"fileName\":\"" + name +
           ".anim\",\"effectInfo\":[{\"name\":\"mesh\",\"texAnimId\":\"" + texAnim +
           "\",\"frameKeys\":[[0.25,1],[0.75,3]]}]}";
}

class ZOUtilsAssetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::testGame();
        // The game interface keeps the first mapper it makes for the process.
        engineServices().createAnimModelMapper = [] { return std::make_shared<MarkingMapper>(); };
        ASSERT_TRUE(dynamic_cast<MarkingMapper*>(GameInterface::getInstance().getAnimModelMapper().get()));

        BinaryConfiguration& binary = BinaryConfiguration::getInstance();
        binary.clear();
        binary.addData(base64Encode(modeltest::bsonOf(
            "{\"Animation3D\":{" + animation("ba_spin", "t_spin") + "," + animation("ba_open", "t_open") + "," +
            animation("cab_twirl", "t_twirl") + "," + animation("cab_door", "t_door") + "," +
            animation("cab_dance", "t_dance") + "," + animation("camSweep", "t_cam") + "}," +
            R"("3DModelConfig":{"road_tile":{"name":"road_tile"}},"CharAnimSequence":{"flags":{"sequenceId":"flags","type":"Building","data":{"startNode":"idle",
                "nodes":[{"type":"Animation","nodeId":"idle","animName":"open",
                          "edges":[{"destinationId":"idle","actions":[{"type":"AttachProp","id":"pennant"}]}]}]}}}})")));
        CharAnimSequenceFactory::instance().reload();
        Animation3DFactory::instance().reload();
        Model3DConfigFactory::instance().reload();

        ConfigurationSet& set = ConfigurationSet::getInstance();
        set.setSection("CharacterSkin", JsonMap(R"({"heroSkin":{"skinId":"heroSkin","modelId":"heroModel",
            "walkAnimId":"heroWalk","actionCompleteAnimId":"cheer","dialogModelId":"heroDialog"},
            "plainSkin":{"skinId":"plainSkin","modelId":"plainModel"}})")
                                              .node());
        CharacterSkinFactory::instance().reload();
        set.setSection("Character", JsonMap(R"({"hero":{"characterId":"hero","class":"Character","defaultSkinId":"heroSkin"},
            "extra":{"characterId":"extra","class":"ZOActor","defaultSkinId":"plainSkin"}})")
                                          .node());
        CharacterInfoFactory::instance().reload();
        hero.setSkin(CharacterSkinFactory::instance().getConfig("heroSkin"));

        set.setSection("Placeable", JsonMap(R"({
            "tower": {"id": "tower", "class": "Building", "modelName": "tower", "footprint": [2, 2],
                      "entryDoorOpenAnim": "doorIn", "exitDoorOpenAnim": "doorOut", "exitDoorCloseAnim": "doorShut"},
            "hall": {"id": "hall", "class": "Building", "modelName": "hall", "footprint": [2, 2]}})")
                                          .node());
        set.setSection("Buildings", JsonMap("{}").node());
        set.setSection("TileMapping", JsonArray(R"([{"modelId": "road_tile"}])").node());
        ZOPlaceableManager::instance().reload();
        PlaceableInfoFactory::instance().reload();
        tower = building("tower");
        hall = building("hall");
    }
    void TearDown() override
    {
        BinaryConfiguration::getInstance().clear();
        Model3DConfigFactory::instance().reload();
        ConfigurationSet::getInstance().clear();
    }

    static std::unique_ptr<Building> building(const std::string& id)
    {
        std::unique_ptr<ZOPlaceable> placeable(ZOPlaceableManager::instance().newObjectForId(id));
        if (!dynamic_cast<Building*>(placeable.get())) return nullptr;
        return std::unique_ptr<Building>(static_cast<Building*>(placeable.release()));
    }

    static CharacterActionInfo actionInfo(const std::string& json)
    {
        CharacterActionInfo info;
        info.initFromJson(JsonMap(json));
        return info;
    }

    TestSupport::LogCapture log;
    Character hero{"hero", sg::Vec2(0.0f, 0.0f)};
    std::unique_ptr<Building> tower;
    std::unique_ptr<Building> hall;
};

TEST_F(ZOUtilsAssetsTest, ABuildingSequenceGathersItsPropsAndAnimationsWithTheirTextureMeshes)
{
    const auto sequence = seqtest::sequenceOf(R"({"sequenceId":"raise","type":"Building","data":{
        "startEdge":{"destinationId":"up","actions":[
            {"type":"AttachProp","id":"flag"},{"type":"AttachProp","id":"gone"},
            {"type":"PlayPropAnim","id":"flag","target":"spin"},{"type":"PlayBuildingAnim","id":"ignored"},
            {"type":"AttachBuildingProp","id":"ignored"},{"type":"PlayBuildingPropAnim","target":"ignored"}]},
        "nodes":[{"type":"Animation","nodeId":"up","animName":"open",
                  "edges":[{"destinationId":"up","actions":[{"type":"RemoveProp","id":"ignored"},
                                                            {"type":"StopPropAnim","target":"ignored"},
                                                            {"type":"AddShadow","id":"ignored"}]}]}]}})");
    const auto request = ZOUtils::createBuildingSequenceDownloadRequest(*tower, *sequence);
    EXPECT_EQ(request->modelNames(), (Names{"tower", "bm_flag"}));
    EXPECT_EQ(request->animationNames(), (Names{"ba_spin", "ba_open"}));
    EXPECT_EQ(request->texAnimNames(), (Names{"t_spin", "t_open"}));
    EXPECT_TRUE(request->otherFiles().empty());
}

TEST_F(ZOUtilsAssetsTest, ACharacterActionGathersTheCharacterTheBuildingAndNestedBuildingSequences)
{
    const auto sequence = seqtest::sequenceOf(R"({"sequenceId":"work","data":{
        "startEdge":{"destinationId":"walk","actions":[
            {"type":"AttachProp","id":"hat"},{"type":"AttachBuildingProp","id":"sign"},
            {"type":"AttachProp","id":"gone"},{"type":"PlayPropAnim","target":"twirl"},
            {"type":"PlayBuildingAnim","id":"door"},{"type":"AddBuildingSequence","id":"flags"},
            {"type":"RemoveBuildingSequence","id":"ignored"},{"type":"StopBuildingAnim","id":"ignored"}]},
        "nodes":[{"type":"Walk","nodeId":"walk","edges":[{"destinationId":"stroll"}]},
                 {"type":"Walk","nodeId":"stroll","walkAnimName":"stroll","edges":[{"destinationId":"dance"}]},
                 {"type":"Animation","nodeId":"dance","animName":"dance",
                  "edges":[{"destinationId":"dance","actions":[{"type":"PlayBuildingPropAnim","target":"flap"}]}]}]}})");
    const auto request =
        ZOUtils::createCharacterActionDownloadRequest(hero, tower.get(), actionInfo(R"({"actionId":"work","actionType":"Building","leadAnimSequenceId":"s"})"), *sequence);
    EXPECT_EQ(request->modelNames(), (Names{"heroModel", "tower", "cm_hat", "cm_sign", "bm_pennant"}));
    EXPECT_EQ(request->animationNames(), (Names{"cab_twirl", "cab_door", "ba_open", "cheer", "cab_heroWalk",
                                                "cab_stroll", "cab_dance", "cab_flap"}));
    // Node animations of the character bring no texture meshes; the nested building sequence's do.
    EXPECT_EQ(request->texAnimNames(), (Names{"t_twirl", "t_door", "t_open"}));
}

TEST_F(ZOUtilsAssetsTest, ActionsThroughDoorsAddTheBuildingsDoorAnimations)
{
    const auto sequence = seqtest::sequenceOf(R"({"sequenceId":"visit","data":{}})");
    const CharacterActionInfo doors = actionInfo(R"({"actionId":"visit","actionType":"Building","leadAnimSequenceId":"s","useDoors":true})");
    struct Case {
        const char* what;
        const Building* building;
        const CharacterActionInfo action;
        Names animations;
    };
    for (const Case& c : {
             Case{"through the doors", tower.get(), doors, {"doorIn", "doorOut", "doorShut", "cheer"}},
             Case{"not through the doors", tower.get(), actionInfo(R"({"actionId":"visit","actionType":"Building","leadAnimSequenceId":"s"})"), {"cheer"}},
             Case{"a building without door animations", hall.get(), doors, {"cheer"}},
             Case{"no building", nullptr, doors, {"cheer"}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ZOUtils::createCharacterActionDownloadRequest(hero, c.building, c.action, *sequence)->animationNames(),
                  c.animations);
    }
}

TEST_F(ZOUtilsAssetsTest, BuildingStepsOfAnActionWithoutABuildingAreFatal)
{
    struct Case {
        const char* action;
        const char* message;
    };
    for (const Case& c :
         {Case{R"({"type":"AddBuildingSequence","id":"flags"})",
               "Trying to add building sequence on action 'solo' that has no building."},
          Case{R"({"type":"PlayBuildingAnim","id":"door"})",
               "Trying to play building animtion on action 'solo' that has no building."}}) {
        SCOPED_TRACE(c.action);
        const auto sequence = seqtest::sequenceOf(std::string(R"({"sequenceId":"solo","data":{"startEdge":{"actions":[)") +
                                                  c.action + "]}}}");
        const std::string failure = seqtest::failureOf([&] {
            ZOUtils::createCharacterActionDownloadRequest(hero, nullptr, actionInfo(R"({"actionId":"solo","actionType":"Playspace","leadAnimSequenceId":"s"})"), *sequence);
        });
        EXPECT_NE(failure.find(c.message), std::string::npos) << failure;
    }

    // Without a building the character's own steps map without one; the skin's closing
    // animation is listed even when the skin has none.
    Character plain{"plain", sg::Vec2(0.0f, 0.0f)};
    plain.setSkin(CharacterSkinFactory::instance().getConfig("plainSkin"));
    const auto sequence = seqtest::sequenceOf(
        R"({"sequenceId":"solo","data":{"startEdge":{"actions":[{"type":"PlayPropAnim","target":"twirl"}]}}})");
    const auto request =
        ZOUtils::createCharacterActionDownloadRequest(plain, nullptr, actionInfo(R"({"actionId":"solo","actionType":"Playspace","leadAnimSequenceId":"s"})"), *sequence);
    EXPECT_EQ(request->modelNames(), (Names{"plainModel"}));
    EXPECT_EQ(request->animationNames(), (Names{"", "ca_twirl"}));
}

TEST_F(ZOUtilsAssetsTest, ACombatScriptGathersItsSequencesCameraAnimationsAndTheCastsDialogueModels)
{
    auto scene = std::make_shared<CombatSceneInfo>();
    scene->initFromJson(JsonMap(R"({"name":"duel","modelId":["hero","extra"]})"));
    using Kind = CombatScript::EventKind;
    const CombatScript script(scene, {{Kind::PlayCamAnim, "camSweep"},
                                      {Kind::PlayBuildingAnim, "flags"},
                                      {Kind::SetCharLocation, "ignored"},
                                      {Kind::StopBuildingAnim, "ignored"},
                                      {Kind::EndCombat, "ignored"}});
    const auto request = ZOUtils::createCombatScriptDownloadRequest(script);
    // The sequence lists its own names; a cast member's skin without a dialogue model adds none.
    EXPECT_EQ(request->modelNames(), (Names{"pennant", "heroDialog"}));
    EXPECT_EQ(request->animationNames(), (Names{"camSweep", "open"}));
    EXPECT_TRUE(request->texAnimNames().empty());
}

}  // namespace
