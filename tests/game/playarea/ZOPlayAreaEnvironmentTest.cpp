// The campus play area's creation and environment on the headless GL context: the playspace's
// model with its pieces and district models, the fog channels per district, the campus drawn
// through its camera, the start zoom, a playspace change with its downloads, the order of its
// subscriptions, what the play area leaves behind when it goes, and the doobers its touches and
// fingers reach.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../view/ModelTestSupport.h"
#include "../core/GameFixture.h"
#include "../../view/ViewTestSupport.h"
#include "BlockManager.h"
#include "Campus.h"
#include "CameraManager.h"
#include "CharacterSpawnNotes.h"
#include "DistrictManager.h"
#include "DistrictNotes.h"
#include "Doober.h"
#include "DooberManager.h"
#include "DooberSprite.h"
#include "FingerInfoFactory.h"
#include "PlaceableInfoFactory.h"
#include "PlayspaceManager.h"
#include "PlayspaceNotes.h"
#include "PriceFactory.h"
#include "GameLogicParameters.h"
#include "RentBuilding.h"
#include "RentManager.h"
#include "view/ArcBallCamera.h"
#include "Torvik.pb.h"
#include "ZOEnvironmentDataManager.h"
#include "ZOExpansionMapDataManager.h"
#include "ZOCurrencies.h"
#include "ZOPlaceableManager.h"
#include "FingerNode.h"
#include "PanInfoStruct.h"
#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "3d/Mesh.h"
#include "base/Ref.h"
#include "3d/Sprite3D.h"
#include "common/CLog.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "core/Asset/AssetDescriptor.h"
#include "core/ConfigurationSet.h"
#include "core/Download/Download.h"
#include "model/Goal.h"
#include "model/Wallet.h"
#include "model/GoalProgress.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "view/MaterialFactory.h"
#include "view/Model3D.h"
#include "view/View.h"
#include "view/View3D.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

// A fog mesh draws its fade mask's red, green and blue as its colour.
const char* const kFadeFragment =
    "uniform vec4 u_fadeMask;\nvoid main() { gl_FragColor = vec4(u_fadeMask.rgb, 1.0); }\n";

const char* const kModels = R"({
  "env": {"name": "env", "jsonData": [{"mesh": "env.obj"}]},
  "pieces": {"name": "pieces", "jsonData": [{"mesh": "pieces.obj",
      "materials": [{"nodeName": "fog_a", "shaderName": "fade"}]}]},
  "east_locked": {"name": "east_locked", "jsonData": [{"mesh": "east_locked.obj",
      "materials": [{"nodeName": "FogTop_D2", "shaderName": "fade"}, {"nodeName": "FogBot_D2", "shaderName": "fade"}]}]},
  "east_next": {"name": "east_next", "jsonData": [{"mesh": "east_next.obj"}]},
  "home_open": {"name": "home_open", "jsonData": [{"mesh": "home_open.obj"}]}
})";

// "home" (district 1) is open; "east" (district 2) waits for its goal under fog whose red channel
// follows district 1 and green channel district 2.
const char* const kDistricts = R"([
  {"id": "home", "unlockOrder": 1, "unlockedSpriteId": "home_open"},
  {"id": "east", "unlockOrder": 2, "unlockGoalId": "open_east", "previousDistrictId": "home",
   "lockedSpriteId": "east_locked", "unlockedNextSpriteId": "east_next",
   "enableRChannel": 1, "enableGChannel": 2, "enableBChannel": 7}
])";

const char* const kMaps = R"([
  {"id": "home", "corners": [0, 0, 8, 0, 8, 8, 0, 8]},
  {"id": "east", "corners": [8, 0, 16, 0, 16, 8, 8, 8]}
])";

std::array<float, 4> vec4Uniform(sg::Node* node, const std::string& name)
{
    auto* sprite = dynamic_cast<sg::Sprite3D*>(node);
    std::array<float, 4> value{-1.0f, -1.0f, -1.0f, -1.0f};
    if (!sprite || !sprite->getMeshAt(0)) return value;
    sg::GLProgramState* state = sprite->getMeshAt(0)->getGLProgramState();
    sg::GLProgram* program = state->getGLProgram();
    program->use();
    state->applyUniforms();
    glGetUniformfv(program->getProgram(), program->getUniformLocation(name), value.data());
    return value;
}

class ZOPlayAreaEnvironmentTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        TestSupport::testGame();
        ViewTest::SetUp();
        IsoMath::setTileSizeSource([] { return 200; });
        modeltest::installShaderSources();
        modeltest::loadSections();
        modeltest::writeShader("Fade.sg.frag", kFadeFragment);
        modeltest::addShaderRecord("fade", "Tint.sg.vert", "Fade.sg.frag");
        modeltest::writeMeshFile("env.obj", {"environment", "base"});
        modeltest::writeMeshFile("pieces.obj", {"fog_a", "env_playspace_Sky"});
        modeltest::writeMeshFile("east_locked.obj", {"FogTop_D2", "FogBot_D2"});
        modeltest::writeMeshFile("east_next.obj", {"next_a", "next_b"});
        modeltest::writeMeshFile("home_open.obj", {"open_a", "open_b"});
        modeltest::addModelConfigs(kModels);

        auto& set = ConfigurationSet::getInstance();
        set.setSection("Placeable", JsonMap(R"({"bench": {"id": "bench", "class": "Decoration"}})").node());
        set.setSection("Buildings", JsonMap("{}").node());
        set.setSection("TileMapping", JsonArray(R"([{"modelId": "road_tile"}])").node());
        ZOPlaceableManager::instance().reload();
        PlaceableInfoFactory::instance().reload();
        set.setSection("Price", JsonArray(R"([{"priceId": "free"}])").node());
        set.setSection("ExpansionMapData", JsonArray(kMaps).node());
        set.setSection("EnvironmentData", JsonArray(R"([{"id": "default", "anchor": [1, 2]}])").node());
        set.setSection("Districts", JsonArray(kDistricts).node());
        set.setSection("Block", JsonArray("[]").node());
        PriceFactory::instance().reload();
        ZOExpansionMapDataManager::instance().reload();
        ZOEnvironmentDataManager::instance().reload();
        DistrictManager::instance().reload();
        BlockManager::instance().reload();
        // The play area sets up its camera from the "mainCam" record.
        set.setSection("CameraInfo", JsonArray(R"([{"id": "mainCam", "class": "ArcBall"}])").node());
        CameraManager::instance().reload();

        usePlayspace(R"([{"id": "default", "activePredicate": "true", "environmentFile": "env",
                          "envFiles": ["pieces"], "shouldShowSunPlane": false, "shouldPanSky": false,
                          "fogSprites": ["fog_a"], "fogSpriteMasks": [[1, 2, 0, 0]]}])");

        campus = std::make_unique<Campus>(nullptr);
        campus->load(KestrinMessages::Campus());
    }
    void TearDown() override
    {
        if (area) area->release();
        area = nullptr;
        campus.reset();
        PlayspaceManager::instance().setConfigs(JsonArray());
        IsoMath::setTileSizeSource(nullptr);
        ViewTest::TearDown();
    }

    // A playspace showing the sun plane, whose mesh file is in the cache and tinted.
    static void useSunPlanePlayspace()
    {
        viewtest::writeCacheFile("env_sunshinePlane.c3t", R"({"version": "0.3",
          "meshes": [{"attributes": [
              {"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_POSITION"},
              {"size": 2, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_TEX_COORD"}],
            "vertices": [-1,-1,0, 0,0, 1,-1,0, 1,0, 1,1,0, 1,1],
            "parts": [{"id": "Sunshine_geo", "indices": [0, 1, 2]}]}],
          "materials": [{"id": "m"}],
          "nodes": [{"id": "Sunshine_geo", "transform": [], "parts": [{"meshpartid": "Sunshine_geo", "materialid": "m"}]}]})");
        ConfigurationSet::getInstance().setSection(
            "ShaderReplacement", JsonArray(R"([{"id": "envSunshine", "shaderName": "tint"}])").node());
        MaterialFactory::instance().reload();
        usePlayspace(R"([{"id": "default", "activePredicate": "true", "environmentFile": "env",
                          "shouldShowSunPlane": true, "fogSprites": [], "fogSpriteMasks": []}])");
    }
    static void usePlayspace(const std::string& records)
    {
        PlayspaceManager::instance().setConfigs(JsonArray(records));
        PlayspaceManager::instance().setPlayspace("default");
    }
    ZOPlayArea* show()
    {
        area = ZOPlayArea::create(campus.get());
        EXPECT_NE(area, nullptr);
        if (area) area->retain();
        return area;
    }
    sg::Node* piece(const std::string& name) const
    {
        sg::Node* environment = area->environmentPieces();
        return environment ? environment->findChildByName(name) : nullptr;
    }
    std::shared_ptr<District> east() const { return campus->lockedDistrictWithId("east"); }
    static Download::Result resultFor(const AssetDescriptor& asset, int32_t error = Download::kNoError)
    {
        Download::Result result;
        result.descriptor = &asset;
        result.error = error;
        return result;
    }

    std::unique_ptr<Campus> campus;
    ZOPlayArea* area = nullptr;
};

TEST_F(ZOPlayAreaEnvironmentTest, TheEnvironmentHoldsItsPiecesAndTheDistrictModelsByState)
{
    ASSERT_TRUE(show());
    sg::Node* model = area->findChildByName("env");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model, area->environmentNode());
    ASSERT_NE(area->environmentPieces(), nullptr);
    // The pieces' sprites hang directly under the environment node.
    EXPECT_NE(piece("fog_a"), nullptr);
    EXPECT_EQ(area->skySprite(), piece("env_playspace_Sky"));
    EXPECT_NE(area->skySprite(), nullptr);
    // The open district shows its open model, the locked one its fogged model.
    EXPECT_NE(piece("home_open"), nullptr);
    ASSERT_NE(piece("east_locked"), nullptr);
    EXPECT_EQ(piece("east_next"), nullptr);
    // No sun plane without "shouldShowSunPlane".
    EXPECT_EQ(area->sunPlane(), nullptr);
    // Seen by the world cameras only.
    EXPECT_EQ(area->getCameraMask(), 2u);
    EXPECT_EQ(model->getCameraMask(), 2u);

    // Placed at the anchor, turned by -45 degrees; the play area node itself never moves.
    const sg::Vec3 anchor = playSpaceTo3D(sg::Vec2(1.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(model->getPosition3D().x, anchor.x);
    EXPECT_FLOAT_EQ(model->getPosition3D().z, anchor.z);
    EXPECT_FLOAT_EQ(model->getRotation3D().y, -45.0f);
    area->setPositionFromVec2(sg::Vec2(40.0f, 50.0f));
    area->setPosition3D(sg::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(area->getPosition3D().x, 0.0f);
    EXPECT_FLOAT_EQ(area->getPosition3D().z, 0.0f);
}

// An environment whose ground sits in its group: drawn first, behind, where the stencil is clear.
TEST_F(ZOPlayAreaEnvironmentTest, TheGroundDrawsFirstWhereTheStencilIsClear)
{
    viewtest::writeCacheFile("grounded.c3t", R"({"version": "0.3",
      "meshes": [{"attributes": [
          {"size": 3, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_POSITION"},
          {"size": 2, "type": "GL_FLOAT", "attribute": "VERTEX_ATTRIB_TEX_COORD"}],
        "vertices": [-1,-1,0, 0,0, 1,-1,0, 1,0, 1,1,0, 1,1],
        "parts": [{"id": "tri", "indices": [0, 1, 2]}]}],
      "materials": [{"id": "m"}],
      "nodes": [{"id": "environment", "transform": [], "children": [
          {"id": "playspace_grp", "transform": [], "children": [
              {"id": "ground_playspace_mesh", "transform": [], "parts": [{"meshpartid": "tri", "materialid": "m"}]},
              {"id": "ground_edge", "transform": [], "parts": [{"meshpartid": "tri", "materialid": "m"}]}]}]}]})");
    modeltest::addModelConfigs(R"({"grounded": {"name": "grounded", "jsonData": [{"mesh": "grounded.c3t"}]}})");
    usePlayspace(R"([{"id": "default", "activePredicate": "true", "environmentFile": "grounded",
                      "shouldShowSunPlane": false, "fogSprites": [], "fogSpriteMasks": []}])");
    ASSERT_TRUE(show());
    sg::Node* group = piece("playspace_grp");
    sg::Node* ground = group ? group->findChildByName("ground_playspace_mesh") : nullptr;
    auto* sprite = dynamic_cast<sg::Sprite3D*>(ground);
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getMeshAt(0), nullptr);
    EXPECT_EQ(ground->getGlobalOrder(), -100.0f);
    const sg::MeshCommand& command = sprite->getMeshAt(0)->getMeshCommand();
    EXPECT_EQ(command.polygonOffsetFactor, 7.0);
    EXPECT_EQ(command.polygonOffsetUnits, 7.0);
    EXPECT_TRUE(command.depthTestEnabled);
    EXPECT_EQ(sprite->getMeshAt(0)->depthWriteMode, sg::DepthModeOn);
    EXPECT_TRUE(command.stencilEnabled);
    EXPECT_EQ(command.stencilFunc, uint32_t(GL_EQUAL));
    EXPECT_EQ(command.stencilRef, 0);
    EXPECT_EQ(command.stencilMask, 0xFFu);
    for (uint32_t op : {command.stencilFailOp, command.stencilDepthFailOp, command.stencilPassOp})
        EXPECT_EQ(op, uint32_t(GL_DECR));
}

TEST_F(ZOPlayAreaEnvironmentTest, TheSunPlaneShowsOnlyWhenThePlayspaceAsks)
{
    useSunPlanePlayspace();
    ASSERT_TRUE(show());
    sg::Sprite3D* sun = area->sunPlane();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->getParentNode(), area->environmentNode());
    EXPECT_EQ(sun->getPosition3D().y, 3020.0f);
    EXPECT_EQ(sun->getPosition3D().z, 2220.0f);
    EXPECT_EQ(sun->getDepthScale(), 5.0f);
    EXPECT_EQ(sun->getBlend(), (sg::BlendFunc{GL_SRC_ALPHA, GL_ONE}));
    sg::Mesh* mesh = sun->findMeshByName("Sunshine_geo");
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->isTransparent());

    // A rebuild replaces it.
    Notif::NC<Notif::Generic>::instance().post(ReloadPlayArea{});
    EXPECT_NE(area->sunPlane(), nullptr);
    EXPECT_EQ(area->sunPlane()->getParentNode(), area->environmentNode());
}

TEST_F(ZOPlayAreaEnvironmentTest, FogChannelsFadePerUnlockedDistrict)
{
    ASSERT_TRUE(show());
    // District 1 is open: the red channels that follow it start cleared.
    const ZOPlayArea::FogMask start{1.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(area->fogMasks().at("fog_a"), start);
    EXPECT_EQ(east()->fogMask(), start);
    EXPECT_EQ(vec4Uniform(piece("fog_a"), "u_fadeMask"), start);
    EXPECT_EQ(vec4Uniform(piece("east_locked")->findChildByName("FogTop_D2"), "u_fadeMask"), start);

    // District 2's fog clears its green channels, once.
    auto& nc = Notif::NC<Notif::Generic>::instance();
    const ZOPlayArea::FogMask cleared{1.0f, 1.0f, 0.0f, 0.0f};
    for (int repeat = 0; repeat < 2; ++repeat) {
        nc.post(FogClearedNote{east().get()});
        EXPECT_EQ(area->fogMasks().at("fog_a"), cleared);
        EXPECT_EQ(east()->fogMask(), cleared);
        EXPECT_EQ(vec4Uniform(piece("fog_a"), "u_fadeMask"), cleared);
        EXPECT_EQ(vec4Uniform(piece("east_locked")->findChildByName("FogBot_D2"), "u_fadeMask"), cleared);
    }

    // A rebuild keeps what has cleared.
    nc.post(ReloadPlayArea{});
    EXPECT_EQ(vec4Uniform(piece("east_locked")->findChildByName("FogTop_D2"), "u_fadeMask"), cleared);
}

// The fog meshes of the campus on the GL context: drawn one by one over the middle of the
// surface, each shows its mask.
TEST_F(ZOPlayAreaEnvironmentTest, TheFogIsDrawnWithItsChannels)
{
    ASSERT_TRUE(show());
    auto drawn = [this](sg::Node* node) {
        sg::Mat4 transform;
        transform.translateBy(32.0f, 32.0f, 0.0f);
        transform.scaleBy(40.0f, 40.0f, 40.0f);
        renderer->clear();
        node->visitNode(renderer, transform, sg::VisitFlagTransform);
        renderer->render();
        renderer->clean();
        const std::vector<uint8_t> rgba = pixel(32, 28);
        return std::vector<int>(rgba.begin(), rgba.begin() + 3);
    };
    sg::Node* fog = piece("fog_a");
    sg::Node* districtFog = piece("east_locked")->findChildByName("FogTop_D2");
    EXPECT_EQ(drawn(fog), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(drawn(districtFog), (std::vector<int>{255, 0, 0}));

    Notif::NC<Notif::Generic>::instance().post(FogClearedNote{east().get()});
    EXPECT_EQ(drawn(fog), (std::vector<int>{255, 255, 0}));
    EXPECT_EQ(drawn(districtFog), (std::vector<int>{255, 255, 0}));
}

// Something waiting to be collected at start: no zoom snapping, and the camera starts zoomed out
// to its maximum over it; otherwise at "startZoom".
TEST_F(ZOPlayAreaEnvironmentTest, TheCameraStartsZoomedOutOverWhatWaitsToBeCollected)
{
    auto& set = ConfigurationSet::getInstance();
    set.setSection("CameraInfo", JsonArray(R"([{"id": "mainCam", "class": "ArcBall", "minZoom": 22,
                                               "maxZoom": 100, "minSnap": 30, "maxSnap": 50}])").node());
    CameraManager::instance().reload();
    set.setSection("Placeable", JsonMap(R"({"stall": {"id": "stall", "class": "RentBuilding", "footprint": [1, 1]}})").node());
    set.setSection("Buildings", JsonMap("{}").node());
    set.setSection("TileMapping", JsonArray(R"([{"modelId": "road_tile"}])").node());
    ZOPlaceableManager::instance().reload();
    PlaceableInfoFactory::instance().reload();
    set.setSection("BuildingRent", JsonArray(R"([{"buildingID": "stall", "interval": 10, "xp": 1}])").node());
    RentManager::instance().reload();
    Wallet::getCurrencyTypes().setTypes(
        {{"regular", 0}, {"premium", 1}, {"bronze", 2}, {"silver", 3}, {"gold", 4}, {"event", 5}});
    set.setSection("CurrencyThreshold", JsonArray(R"([{"amount": 100}])").node());
    set.setSection("ShardThreshold", JsonArray(R"([{"amount": 10}])").node());
    ZOCurrencies::instance().init();
    auto& parameters = GameLogicParameters::instance();
    const float startZoom = parameters.startZoom;
    parameters.startZoom = 54.0f;

    const struct {
        bool rentReady;
        bool maxSnapEnabled;
        float zoom;
    } cases[] = {{false, true, 54.0f}, {true, false, 100.0f}};
    for (const auto& c : cases) {
        campus = std::make_unique<Campus>(nullptr);
        campus->load(KestrinMessages::Campus());
        auto* stall = dynamic_cast<RentBuilding*>(ZOPlaceableManager::instance().newObjectForId("stall"));
        ASSERT_NE(stall, nullptr);
        stall->setCampus(campus.get());
        stall->setTimeAccumulator(0.0);
        stall->setPosition({2.0f, 2.0f});
        if (c.rentReady) stall->passTime(20.0);
        ASSERT_EQ(stall->isRentReady(), c.rentReady);
        campus->addPlaceable(stall);

        ASSERT_TRUE(show());
        EXPECT_EQ(area->maxSnapEnabled(), c.maxSnapEnabled) << c.rentReady;
        ASSERT_NE(area->camera(), nullptr);
        EXPECT_FLOAT_EQ(area->camera()->getZoom(), c.zoom) << c.rentReady;
        area->release();
        area = nullptr;
        sg::ReleasePoolStack::getInstance()->topPool()->drain();
    }
    parameters.startZoom = startZoom;
}

// The whole campus through its own camera on the GL context: a wide ground with the district
// models, their fog and the sun plane, read back from the middle of the surface.
TEST_F(ZOPlayAreaEnvironmentTest, TheCampusIsDrawnThroughItsCamera)
{
    // A plane at the height, wide enough to fill any view of the campus, facing both ways.
    const auto plane = [](const std::string& file, float height, const std::vector<std::string>& groups) {
        const std::string h = std::to_string(height);
        std::string text = "v -100000 " + h + " -100000\nv 100000 " + h + " -100000\nv 100000 " + h +
                           " 100000\nv -100000 " + h + " 100000\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 1 0\n";
        for (const std::string& group : groups)
            text += "g " + group + "\nf 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\nf 1/1/1 3/3/1 2/2/1\nf 1/1/1 4/4/1 3/3/1\n";
        viewtest::writeCacheFile(file, text);
    };
    plane("wide_ground.obj", 0.0f, {"environment", "base"});
    modeltest::writeShader("Ground.sg.frag", "void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }\n");
    modeltest::addShaderRecord("ground", "Tint.sg.vert", "Ground.sg.frag");
    // The locked district's fog lies over the whole campus in its mask's colour, and is gone where
    // the district's own channel (green) has cleared.
    plane("wide_fog.obj", 100.0f, {"FogTop_D2", "FogBot_D2"});
    modeltest::writeShader("ClearingFog.sg.frag", "uniform vec4 u_fadeMask;\nvoid main() {\n"
                                                  "  if (u_fadeMask.g > 0.5) discard;\n"
                                                  "  gl_FragColor = vec4(u_fadeMask.rgb, 1.0);\n}\n");
    modeltest::addShaderRecord("clearingFog", "Tint.sg.vert", "ClearingFog.sg.frag");
    modeltest::addModelConfigs(R"({
      "env": {"name": "env", "jsonData": [{"mesh": "wide_ground.obj",
          "materials": [{"nodeName": "environment", "shaderName": "ground"}, {"nodeName": "base", "shaderName": "ground"}]}]},
      "east_locked": {"name": "east_locked", "jsonData": [{"mesh": "wide_fog.obj",
          "materials": [{"nodeName": "FogTop_D2", "shaderName": "clearingFog"},
                        {"nodeName": "FogBot_D2", "shaderName": "clearingFog"}]}]},
      "east_next": {"name": "east_next", "jsonData": [{"mesh": "east_next.obj"}]},
      "home_open": {"name": "home_open", "jsonData": [{"mesh": "home_open.obj"}]}})");
    useSunPlanePlayspace();
    director->setWindowSize(sg::Size(64.0f, 64.0f));

    sg::Scene* scene = sg::Scene::make();
    scene->retain();
    scene->onEnterScene();
    ASSERT_TRUE(show());
    scene->attachChild(area);
    ASSERT_NE(area->sunPlane(), nullptr);
    ASSERT_NE(piece("home_open"), nullptr);
    ASSERT_NE(piece("east_locked"), nullptr);
    // The scene's own camera and the campus camera; the campus is seen by the campus camera only.
    ASSERT_EQ(scene->getSceneCameras().size(), 2u);
    EXPECT_EQ(area->getCameraMask(), 2u);
    const auto centre = [this, scene] {
        renderer->clear();
        scene->renderScene(renderer);
        renderer->clean();
        const std::vector<uint8_t> rgba = pixel(32, 32);
        return std::vector<int>(rgba.begin(), rgba.begin() + 3);
    };
    // The locked district's fog covers the middle of the view, drawn in the same pass with the
    // channel of the open district (red) set.
    EXPECT_EQ(centre(), (std::vector<int>{255, 0, 0}));
    // Clearing the district's fog uncovers the ground of the environment.
    Notif::NC<Notif::Generic>::instance().post(FogClearedNote{east().get()});
    EXPECT_EQ(centre(), (std::vector<int>{0, 0, 255}));

    area->detachFromParent();
    scene->onExitScene();
    scene->release();
}

TEST_F(ZOPlayAreaEnvironmentTest, AStartedUnlockGoalSwapsItsDistrictsModel)
{
    ASSERT_TRUE(show());
    auto started = [](const std::string& goalId) {
        Goal goal;
        goal.readConfig(JsonMap("{\"goal-id\": \"" + goalId + "\"}"));
        GoalProgress progress(&goal);
        Notif::NC<Notif::Generic>::instance().post(GoalStartedNote{&progress});
    };
    // A goal that unlocks no district changes nothing.
    started("other");
    EXPECT_NE(piece("east_locked"), nullptr);
    EXPECT_EQ(piece("east_next"), nullptr);

    started("open_east");
    EXPECT_EQ(piece("east_locked"), nullptr);
    EXPECT_NE(piece("east_next"), nullptr);
}

TEST_F(ZOPlayAreaEnvironmentTest, APlayspaceChangeRebuildsOnceAfterItsLastFile)
{
    ASSERT_TRUE(show());
    auto& nc = Notif::NC<Notif::Generic>::instance();
    nc.post(PlayspaceChangedNote{});
    const std::set<std::string> wanted = area->pendingEnvironmentFiles();
    ASSERT_GE(wanted.size(), 3u);

    // A second change while files are pending starts over with the new playspace's set.
    usePlayspace(R"([{"id": "default", "activePredicate": "true", "environmentFile": "env",
                      "shouldShowSunPlane": false, "fogSprites": [], "fogSpriteMasks": []}])");
    const std::set<std::string> files = area->pendingEnvironmentFiles();
    EXPECT_LT(files.size(), wanted.size());
    EXPECT_EQ(files.count("pieces.obj"), 0u);

    const sg::Node* before = area->environmentNode();
    const AssetDescriptor stray("pieces.obj", AssetDescriptor::Exact, AssetDescriptor::NotLocalized);
    area->onEnvironmentDownloaded(resultFor(stray));
    EXPECT_EQ(area->pendingEnvironmentFiles(), files) << "a file of the old set changes nothing";

    const int failures = TestSupport::contentErrors("Failed to download environment file '%s'");
    std::size_t left = files.size();
    bool first = true;
    for (const std::string& file : files) {
        const AssetDescriptor asset(file, AssetDescriptor::Exact, AssetDescriptor::NotLocalized);
        // A failed file counts as done.
        area->onEnvironmentDownloaded(resultFor(asset, first ? Download::kNetworkError : Download::kNoError));
        first = false;
        if (--left > 0) EXPECT_EQ(area->environmentNode(), before);
    }
    EXPECT_NE(area->environmentNode(), before);
    EXPECT_EQ(area->findChildByName("env"), area->environmentNode());
    EXPECT_EQ(piece("fog_a"), nullptr) << "the new playspace has no pieces";
    int failuresNow = 0;
    for (const auto& [entry, times] : CLog::registry())
        if (entry.format == "Failed to download environment file '%s'") failuresNow += times;
    EXPECT_EQ(failuresNow, failures + 1);

    // A repeated result finds nothing and builds nothing.
    const sg::Node* rebuilt = area->environmentNode();
    const AssetDescriptor again(*files.begin(), AssetDescriptor::Exact, AssetDescriptor::NotLocalized);
    area->onEnvironmentDownloaded(resultFor(again));
    EXPECT_EQ(area->environmentNode(), rebuilt);
}

TEST_F(ZOPlayAreaEnvironmentTest, NothingReachesThePlayAreaOnceItIsGone)
{
    ASSERT_TRUE(show());
    auto& nc = Notif::NC<Notif::Generic>::instance();
    nc.post(PlayspaceChangedNote{});
    ASSERT_FALSE(area->pendingEnvironmentFiles().empty());
    const std::string file = *area->pendingEnvironmentFiles().begin();
    // A completion made the way the play area makes its own.
    Download::Callback completion(&ZOPlayArea::onEnvironmentDownloaded, *area);

    area->release();
    area = nullptr;
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
    const AssetDescriptor asset(file, AssetDescriptor::Exact, AssetDescriptor::NotLocalized);
    EXPECT_FALSE(completion.callIfAlive(resultFor(asset)));
    // Its notes find no one.
    nc.post(ReloadPlayArea{});
    nc.post(FogClearedNote{east().get()});
    nc.post(PlayspaceChangedNote{});
}

// Appends its name to the log when the last copy of its holder goes.
using TraceLog = std::shared_ptr<std::vector<std::string>>;
class Trace {
public:
    Trace(TraceLog log, std::string name) : m_log(std::move(log)), m_name(std::move(name)) {}
    ~Trace() { m_log->push_back(m_name); }

private:
    TraceLog m_log;
    std::string m_name;
};

// A callback doing nothing, kept under the play area's key, that traces its end.
template <class Note>
void traceUnder(ZOPlayArea& area, const TraceLog& log, const char* name)
{
    auto traced = std::make_shared<Trace>(log, name);
    Notif::NC<Notif::Generic>::instance().subscribe<Note>(
        LifetimeCallback<void(const Note&)>([traced](ZOPlayArea&, const Note&) {}, area));
}

// Every subscription is kept under the play area's key and they all end when it goes, in the order
// they were made: a traced entry of a note type goes with that type's first subscription there.
TEST_F(ZOPlayAreaEnvironmentTest, TheFourteenSubscriptionsEndWithThePlayAreaInTheOrderTheyWereMade)
{
    ASSERT_TRUE(show());
    const auto ended = std::make_shared<std::vector<std::string>>();
    // Traced in another order than the expected one, so the log cannot follow the tracing.
    traceUnder<FogClearedNote>(*area, ended, "fogCleared");
    traceUnder<TooltipVisibilityNote>(*area, ended, "tooltipVisibility");
    traceUnder<ReloadPlayArea>(*area, ended, "reload");
    traceUnder<CenterCameraInfo>(*area, ended, "centre");
    traceUnder<PlayspaceChangedNote>(*area, ended, "playspaceChanged");
    traceUnder<GoalStartedNote>(*area, ended, "goalStarted");
    traceUnder<DisableCameraHeightAdjustmentNote>(*area, ended, "heightOff");
    traceUnder<EnableCameraHeightAdjustmentNote>(*area, ended, "heightOn");
    traceUnder<FrameRateAdjustNote>(*area, ended, "frameRate");
    traceUnder<CharacterShortcutSmartFingerNote>(*area, ended, "smartFinger");
    traceUnder<ShowFingerOnActor>(*area, ended, "fingerOnActor");
    traceUnder<RemoveFingerPlayspaceNote>(*area, ended, "removeFinger");
    traceUnder<ShowFingerPlayspaceNote>(*area, ended, "showFinger");
    traceUnder<PanInfoStruct>(*area, ended, "pan");
    ASSERT_TRUE(ended->empty());

    area->release();
    area = nullptr;
    sg::ReleasePoolStack::getInstance()->topPool()->drain();
    EXPECT_EQ(*ended, (std::vector<std::string>{"pan", "showFinger", "removeFinger", "fingerOnActor", "smartFinger",
                                                "frameRate", "heightOn", "heightOff", "goalStarted",
                                                "playspaceChanged", "centre", "reload", "tooltipVisibility",
                                                "fogCleared"}));
}

// Campus doobers under the touch: a tap collects the one it meets, a force press collects every
// landed one, and a tutorial finger points at one by its kind.
class ZOPlayAreaDooberTest : public ZOPlayAreaEnvironmentTest {
protected:
    void SetUp() override
    {
        ZOPlayAreaEnvironmentTest::SetUp();
        Wallet::getCurrencyTypes().setTypes(
            {{"regular", 0}, {"premium", 1}, {"bronze", 2}, {"silver", 3}, {"gold", 4}, {"event", 5}});
        viewtest::writePng("coin.png", 40, 60, 255, 200, 0);
        ConfigurationSet::getInstance().setSection("FingerInfo", JsonArray(R"([
            {"id": "coins", "startId": "DooberSoftCurrency", "isConstant": true},
            {"id": "gems", "startId": "DooberHardCurrency"}])").node());
        FingerInfoFactory::instance().reload();
        ASSERT_TRUE(show());
    }
    void TearDown() override
    {
        DooberManager::local().forgetSpace(DooberSpaceType::Campus);
        ZOPlayAreaEnvironmentTest::TearDown();
    }
    // A doober of the kind dropped at the world point, its sprite ready; landed unless told.
    std::shared_ptr<Doober> drop(FloaterType type, const sg::Vec3& at, bool land = true)
    {
        std::shared_ptr<Doober> doober = DooberManager::local().spawnDooberNow(
            DooberSpawnInfo(nullptr, DooberSpaceType::Campus, at, at, 5, "coin.png", type, "", -1.0f, "", ""));
        EXPECT_TRUE(waitFor([&] { return DooberManager::local().spriteFor(doober.get()) != nullptr; }));
        if (land) doober->markLanded();
        return doober;
    }
    // A slanted ray through the middle of the doober's tap area; aside, one that passes by.
    static sg::Ray rayAt(const Doober& doober, bool aside = false)
    {
        DooberSprite* sprite = DooberManager::local().spriteFor(&doober);
        View3D* board = sprite->billboard();
        board->computeFacingTransform();
        const sg::Rect area = sprite->rootView()->getBoundsInParent();
        sg::Vec3 centre = board->nodePointToWorldSpace3D(sg::Vec3(area.getMidX(), area.getMidY(), 0.0f));
        const sg::Vec3 eye = centre + sg::Vec3(0.0f, 800.0f, 600.0f);
        if (aside) centre.x += 5000.0f;
        sg::Vec3 direction = centre - eye;
        direction.normalize();
        return sg::Ray(eye, direction);
    }
};

TEST_F(ZOPlayAreaDooberTest, ATapCollectsTheDooberItMeets)
{
    std::shared_ptr<Doober> coin = drop(FloaterType::SoftCurrency, playSpaceTo3D(sg::Vec2(3.0f, 3.0f), 0.0f));
    EXPECT_EQ(area->pickDoober(coin->getPosition(), rayAt(*coin, true)), nullptr);
    EXPECT_EQ(area->pickDoober(coin->getPosition(), rayAt(*coin)), coin.get());
    // Too far from the touched point: more than 10 tiles.
    EXPECT_EQ(area->pickDoober(coin->getPosition() + sg::Vec2(11.0f, 0.0f), rayAt(*coin)), nullptr);

    area->tapEnded(coin->getPosition(), rayAt(*coin, true));
    EXPECT_FALSE(coin->isCollected()) << "a tap beside it";
    area->tapEnded(coin->getPosition(), rayAt(*coin));
    EXPECT_TRUE(coin->isCollected());
}

TEST_F(ZOPlayAreaDooberTest, AForcePressOnADooberCollectsEveryLandedOne)
{
    std::shared_ptr<Doober> coin = drop(FloaterType::SoftCurrency, playSpaceTo3D(sg::Vec2(3.0f, 3.0f), 0.0f));
    std::shared_ptr<Doober> far = drop(FloaterType::HardCurrency, playSpaceTo3D(sg::Vec2(30.0f, 3.0f), 0.0f));
    std::shared_ptr<Doober> flying =
        drop(FloaterType::SoftCurrency, playSpaceTo3D(sg::Vec2(20.0f, 20.0f), 0.0f), false);

    EXPECT_EQ(area->on3dTouchBegan(coin->getPosition(), rayAt(*coin, true)), ZOPlayArea::kForcePressZoom);
    EXPECT_FALSE(coin->isCollected());
    area->on3dTouchEnded();

    EXPECT_EQ(area->on3dTouchBegan(coin->getPosition(), rayAt(*coin)), ZOPlayArea::kForcePressCollected);
    EXPECT_TRUE(coin->isCollected());
    EXPECT_TRUE(far->isCollected());
    EXPECT_FALSE(flying->isCollected()) << "one still in flight waits";
}

TEST_F(ZOPlayAreaDooberTest, AFingerPointsAtADooberByItsKind)
{
    std::shared_ptr<Doober> coin = drop(FloaterType::SoftCurrency, playSpaceTo3D(sg::Vec2(3.0f, 3.0f), 0.0f));
    auto& nc = Notif::NC<Notif::Generic>::instance();
    nc.post(ShowFingerPlayspaceNote{"gems"});
    EXPECT_TRUE(area->fingers().empty()) << "no doober of that kind";

    nc.post(ShowFingerPlayspaceNote{"coins"});
    ASSERT_EQ(area->fingers().size(), 1u);
    const auto& [node, target] = *area->fingers().begin();
    EXPECT_EQ(target, DooberManager::local().spriteFor(coin.get()));
    EXPECT_FLOAT_EQ(node->getPositionZ(), 1.0f);
    nc.post(RemoveFingerPlayspaceNote{});
}

}  // namespace
