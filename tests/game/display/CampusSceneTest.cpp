// One campus shown by the campus play area and drawn through its own camera on the headless GL
// context: a building under construction (its scaffold), a building opening with its smoke and
// reveal, a built building with its in-action materials, a road, a rent building with its queued
// tooltip and the hero, read back together.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "BuildingSprite.h"
#include "Campus.h"
#include "CameraManager.h"
#include "DialogNotes.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "CharacterEarlyUnlockInfoFactory.h"
#include "DisplayStage.h"
#include "GameDisplayStage.h"
#include "OutlineShader.h"
#include "QueuedRentBuildingTooltip.h"
#include "RentBuilding.h"
#include "RentManager.h"
#include "Road.h"
#include "ZOActor.h"
#include "ZOActorSprite.h"
#include "ZOCurrencies.h"
#include "ZOFloorPlan.h"
#include "ZOPlayArea.h"
#include "ZOSpriteFactory.h"
#include "base/Director.h"
#include "common/Scene/IsoMath.h"
#include "deco/Tooltip.h"
#include "deco/TooltipLayer.h"
#include "math/Ray.h"
#include "renderer/Renderer.h"
#include "view/ArcBallCamera.h"
#include "view/Model3DConfig.h"
#include "view/Model3DShaderFactory.h"
#include "view/TexAnimFactory.h"

using namespace Vrn;

namespace {

// A box of one mesh group in OBJ text: six faces of two triangles each, in both windings so that
// it shows from any side; first is the file's next vertex number.
std::string box(const std::string& group, float x0, float y0, float z0, float x1, float y1, float z1, int& first)
{
    std::string text;
    const float xs[2] = {x0, x1}, ys[2] = {y0, y1}, zs[2] = {z0, z1};
    for (int i = 0; i < 8; ++i)
        text += "v " + std::to_string(xs[i & 1]) + " " + std::to_string(ys[(i >> 1) & 1]) + " " +
                std::to_string(zs[(i >> 2) & 1]) + "\n";
    text += "vt 0 0\nvn 0 1 0\ng " + group + "\n";
    // Corners by bits (x, y, z); each face as two triangles, both windings.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        const int a = first + f[0], b = first + f[1], c = first + f[2], d = first + f[3];
        const std::array<std::array<int, 3>, 4> triangles{{{a, b, c}, {a, c, d}, {a, c, b}, {a, d, c}}};
        for (const auto& t : triangles)
            text += "f " + std::to_string(t[0]) + "/1/1 " + std::to_string(t[1]) + "/1/1 " + std::to_string(t[2]) +
                    "/1/1\n";
    }
    first += 8;
    return text;
}

std::string model(const std::string& name, const std::string& mesh, const std::string& materials)
{
    return "\"" + name + R"(": {"name": ")" + name + R"(", "jsonData": [{"mesh": ")" + mesh +
           R"(", "boundingBox": [-150, 0, -150, 150, 400, 150], "materials": [)" + materials + "]}]}";
}

// Smoke of three frames (0.1 s at 30 frames a second) painted white.
const char* const kSmokeRecords = R"([
    {"id":"buildingSmokeGround","modelId":"smokeModel","shaderReplacementId":"smokePaint","animTexFile":"smoke.png",
     "animJson":{"frames":[{"frame":{"x":0,"y":0,"w":8,"h":8}},{"frame":{"x":8,"y":0,"w":8,"h":8}},
                           {"frame":{"x":0,"y":8,"w":8,"h":8}}],"meta":{"image":"smoke.png","size":{"w":16,"h":16}}}},
    {"id":"buildingSmokeSphere","modelId":"smokeModel","shaderReplacementId":"smokePaint","animTexFile":"smoke.png",
     "animJson":{"frames":[{"frame":{"x":0,"y":0,"w":8,"h":8}},{"frame":{"x":8,"y":0,"w":8,"h":8}},
                           {"frame":{"x":0,"y":8,"w":8,"h":8}}],"meta":{"image":"smoke.png","size":{"w":16,"h":16}}}}])";

// The campus on the 64 x 64 surface, placed by window points: in front, left to right, the site
// (scaffold, magenta), the tower (scaffold, then smoke, then its cyan model) and the hall (olive
// wall, blue glass that turns orange in action); behind them the grey road, the green shrine with
// its yellow queue fill beside it, and the red hero with its green outline.
class CampusSceneTest : public displaytest::GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        installContent();
        configure();

        campus = std::make_unique<Campus>(nullptr);
        campus->floorPlan().addSquares(0, 0, 20, 20, 0);
        env.game.sprites = &sprites;
        area = ZOPlayArea::create(campus.get());
        ASSERT_NE(area, nullptr);
        area->retain();
        env.game.area = area;
        env.game.playArea = true;
        scene->attachChild(area);
        camera = area->camera();
        ASSERT_NE(camera, nullptr);
        // This campus has no districts, so its bounds are a point: the camera roams free here.
        camera->setTargetBounds({});
        camera->setEyeBounds({});
        camera->setTarget(playSpaceTo3D(sg::Vec2(10.0f, 10.0f), 0.0f), 1);
        camera->setZoom(60.0f, 1);

        // Each sprite stands on its far corner: placed so that it shows at its window point.
        // Their progress bars would stand over the scaffolds this test looks at.
        const auto building = [](Building& b) {
            b.startConstruction();
            b.setTooltipHidden(true);
        };
        site = place<Building>("site", sg::Vec2(10.0f, 8.0f), building);
        tower = place<Building>("tower", sg::Vec2(32.0f, 8.0f), building);
        hall = place<Building>("hall", sg::Vec2(54.0f, 8.0f));
        path = place<Road>("path", sg::Vec2(10.0f, 38.0f));
        shrine = place<RentBuilding>("shrine", sg::Vec2(32.0f, 38.0f), [](RentBuilding& rent) {
            rent.setTimeAccumulator(0.0);
            rent.passTime(11.0);  // one collection waiting, the next under way
        });
        ASSERT_TRUE(site && tower && hall && path && shrine);
        hero = campus->addCharacter("hero");
        ASSERT_NE(hero, nullptr);
        hero->setPosition(tileUnder(sg::Vec2(54.0f, 38.0f)));
        tick(0.0f);
    }
    void TearDown() override
    {
        env.game.area = nullptr;
        env.game.playArea = false;
        env.game.sprites = nullptr;
        if (area) {
            area->detachFromParentWithCleanup(true);
            area->release();
        }
        campus.reset();
        Model3DShaderFactory::setInstance(std::make_unique<Model3DShaderFactory>());
        GameStage::TearDown();
    }

    static void installContent()
    {
        const std::string paintMaterials =
            R"({"id": "glassLit", "shaderName": "SimpleTexture", "vec4Ids": ["paint"], "vec4Values": [[1, 0.5, 0, 1]]},
               {"id": "smokePaint", "shaderName": "SimpleTexture", "vec4Ids": ["paint"], "vec4Values": [[1, 1, 1, 1]]})";
        int first = 1;
        viewtest::writeCacheFile("scene_scaffold.obj",
                                 box("ConstructionBuilding_buildingMesh1", -100, 0, -100, 100, 300, 100, first));
        first = 1;
        viewtest::writeCacheFile("scene_tower.obj", box("tower", -100, 0, -100, 100, 300, 100, first));
        first = 1;
        std::string hallMesh = box("wall", -100, 0, -100, 100, 150, 100, first);
        hallMesh += box("glass", -80, 150, -80, 80, 300, 80, first);
        viewtest::writeCacheFile("scene_hall.obj", hallMesh);
        first = 1;
        viewtest::writeCacheFile("scene_shrine.obj", box("shrine", -100, 0, -100, 100, 150, 100, first));
        first = 1;
        viewtest::writeCacheFile("scene_road.obj", box("road", -90, 0, -90, 90, 10, 90, first));
        first = 1;
        viewtest::writeCacheFile("scene_smoke.obj", box("puff", -400, 0, -400, 400, 800, 400, first));
        using DisplayTest::paint;
        const std::string models =
            model(BuildingSprite::kScaffoldModel, "scene_scaffold.obj",
                  paint(BuildingSprite::kScaffoldMesh, "SimpleTexture", "[1, 0, 1, 1]")) + "," +
            model("towerModel", "scene_tower.obj", paint("tower", "SimpleTexture", "[0, 1, 1, 1]")) + "," +
            model("hallModel", "scene_hall.obj",
                  paint("wall", "SimpleTexture", "[0.5, 0.5, 0, 1]") + "," +
                      paint("glass", "SimpleTexture", "[0, 0, 1, 1]")) + "," +
            model("shrineModel", "scene_shrine.obj", paint("shrine", "SimpleTexture", "[0, 0.5, 0, 1]")) + "," +
            model("roadModel", "scene_road.obj", paint("road", "SimpleTexture", "[0.5, 0.5, 0.5, 1]")) + "," +
            model("smokeModel", "scene_smoke.obj", paint("puff", "SimpleTexture", "[1, 1, 1, 1]"));
        DisplayTest::installDisplayContent(paintMaterials, models);
    }

    void configure()
    {
        viewtest::writePng("smoke.png", 16, 16, 255, 255, 255);
        viewtest::writePng("tile.png", 8, 8, 200, 100, 50);
        viewtest::writePng("bar.png", 8, 8, 255, 255, 0);
        section("TexAnimMesh", kSmokeRecords);
        TexAnimFactory::instance().reload();
        section("CameraInfo", R"([{"id": "mainCam", "class": "ArcBall"}])");
        CameraManager::instance().reload();
        section("CurrencyThreshold", R"([{"amount": 100}])");
        section("ShardThreshold", R"([{"amount": 10}])");
        ZOCurrencies::instance().init();
        viewtest::writePng(ZOCurrencies::instance().getIcon("regular"), 4, 4, 0, 200, 0);
        writeLayout(QueuedRentBuildingTooltip::kDefaultLayout, R"({"view":{"children":[
            {"class":"image","name":"reward_loader","image":"tile.png"},
            {"class":"progress-linear","name":"tooltip_fill","image":"bar.png","width":40,"height":40}]}})");
        placeables(R"({
            "site": {"id": "site", "class": "Building", "modelName": "towerModel", "footprint": [2, 2],
                     "constructionTime": 100},
            "tower": {"id": "tower", "class": "Building", "modelName": "towerModel", "footprint": [2, 2],
                      "constructionTime": 100, "upgrade": "tower2"},
            "tower2": {"id": "tower2", "class": "Building", "modelName": "towerModel", "footprint": [2, 2],
                       "baseId": "tower", "isUpgrade": true},
            "hall": {"id": "hall", "class": "Building", "modelName": "hallModel", "footprint": [2, 2],
                     "inActionShaders": {"glass": "glassLit"}},
            "path": {"id": "path", "class": "Road", "modelName": "roadModel", "footprint": [1, 1],
                     "useTileMapping": false},
            "shrine": {"id": "shrine", "class": "RentBuilding", "modelName": "shrineModel", "footprint": [2, 2]}})");
        section("BuildingRent", R"([{"buildingID": "shrine", "interval": 10, "amount": [5], "currencyType": ["regular"],
                                     "queuedCollections": 2}])");
        RentManager::instance().reload();
        section("CharacterSkin", R"({"plain": {"skinId": "plain", "modelId": "hero"}})");
        section("CharacterEarlyUnlock", "[]");
        section("Character", R"([{"characterId": "hero", "class": "Character", "defaultSkinId": "plain"}])");
        CharacterSkinFactory::instance().reload();
        CharacterEarlyUnlockInfoFactory::instance().reload();
        CharacterInfoFactory::instance().reload();
    }

    // The tile under a window point (y up) on the ground.
    sg::Vec2 tileUnder(const sg::Vec2& at) const
    {
        const sg::Vec2 view(at.x, director->getWindowSize().height - at.y);
        return IsoMath::nodePointToTile(screenPointToRay(view, camera), area);
    }
    // A placeable of the record id on the campus, its far corner under the window point; the
    // preparation runs before the campus shows it.
    template <class T>
    T* place(const std::string& id, const sg::Vec2& at, const std::function<void(T&)>& prepare = {})
    {
        std::unique_ptr<T> made = make<T>(id);
        if (!made) return nullptr;
        T* placeable = made.release();
        placeable->setCampus(campus.get());
        const sg::Size footprint = placeable->getFootprint();
        const sg::Vec2 corner = tileUnder(at);
        placeable->setPosition({corner.x - footprint.width, corner.y - footprint.height});
        if (prepare) prepare(*placeable);
        campus->addPlaceable(placeable);
        return placeable;
    }

    Model3D* spriteOf(Entity* entity, bool placeable) const
    {
        return dynamic_cast<Model3D*>(area->findNodeForEntity(static_cast<TiledEntity*>(entity), placeable));
    }
    bool loaded(Entity* entity, bool placeable = true) const
    {
        Model3D* sprite = spriteOf(entity, placeable);
        return sprite && sprite->loadState() == Model3D::Loaded;
    }
    void drawScene()
    {
        renderer->clear();
        scene->renderScene(renderer);
        renderer->clean();
    }
    // The window point of a world point of the play area, rounded to a pixel.
    sg::Vec2 onScreen(const sg::Vec3& point) const
    {
        const sg::Vec2 p = worldToScreen(area->nodePointToWorldSpace3D(point), camera);
        return sg::Vec2(std::floor(p.x), std::floor(p.y));
    }
    // The window point of a height above the entity's sprite.
    sg::Vec2 above(Entity* entity, float height, bool placeable = true) const
    {
        sg::Node* sprite = area->findNodeForEntity(static_cast<TiledEntity*>(entity), placeable);
        const sg::Vec3 at = sprite->getPosition3D();
        return onScreen(sg::Vec3(at.x, at.y + height, at.z));
    }
    // The colour names of the stage, with a margin for blending and rounding.
    std::string colour(const sg::Vec2& at) const
    {
        const std::vector<uint8_t> rgba = pixel(int(at.x), int(at.y));
        const std::vector<int> p{rgba[0], rgba[1], rgba[2]};
        auto near = [&](int r, int g, int b) {
            return std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 && std::abs(p[2] - b) < 24;
        };
        if (near(255, 0, 255)) return "scaffold";
        if (near(0, 255, 255)) return "tower";
        if (near(255, 255, 255)) return "smoke";
        if (near(128, 128, 0)) return "wall";
        if (near(0, 0, 255)) return "glass";
        if (near(255, 128, 0)) return "glassLit";
        if (near(0, 128, 0)) return "shrine";
        if (near(128, 128, 128)) return "road";
        if (near(255, 0, 0)) return "body";
        if (near(255, 255, 0)) return "fill";
        if (near(0, 255, 0)) return "outline";
        if (near(0, 0, 0)) return "black";
        return "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + ")";
    }
    // Whether a pixel within the radius of the window point has the colour.
    bool shows(const sg::Vec2& at, const std::string& name, int radius = 1) const
    {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = int(at.x) + dx, y = int(at.y) + dy;
                if (x >= 0 && y >= 0 && x < 64 && y < 64 && colour(sg::Vec2(float(x), float(y))) == name) return true;
            }
        return false;
    }
    // The whole surface as text (every other row), a letter a colour, for failure messages.
    std::string surface() const
    {
        static const std::map<std::string, char> letters{
            {"scaffold", 'S'}, {"tower", 'T'}, {"smoke", 'M'}, {"wall", 'W'}, {"glass", 'G'}, {"glassLit", 'L'},
            {"shrine", 'H'}, {"road", 'R'}, {"body", 'B'}, {"fill", 'F'}, {"outline", 'O'}, {"black", '.'}};
        std::string out;
        for (int y = 63; y >= 0; y -= 2) {
            for (int x = 0; x < 64; ++x) {
                const auto letter = letters.find(colour(sg::Vec2(float(x), float(y))));
                out += letter == letters.end() ? '?' : letter->second;
            }
            out += '\n';
        }
        return out;
    }

    ZOSpriteFactory sprites;
    std::unique_ptr<Campus> campus;
    Building* site = nullptr;
    Building* tower = nullptr;
    Building* hall = nullptr;
    Road* path = nullptr;
    RentBuilding* shrine = nullptr;
    ZOActor* hero = nullptr;
    ZOPlayArea* area = nullptr;
    ArcBallCamera* camera = nullptr;
};

TEST_F(CampusSceneTest, TheCampusIsReadBackTogether)
{
    notes.follow<BuildingRevealedNote>("revealed");
    ASSERT_TRUE(runUntil([&] {
        return loaded(site) && loaded(tower) && loaded(hall) && loaded(path) && loaded(shrine) && loaded(hero, false);
    }));
    // The hero turned square to the camera (its quads face one way), outlined in green and grown
    // six times (the stage's hero is 38 units tall, under a pixel here); its sprite shows once
    // its animator plays, which a model without clips never does.
    auto* heroSprite = dynamic_cast<ZOActorSprite*>(spriteOf(hero, false));
    ASSERT_NE(heroSprite, nullptr);
    heroSprite->setHiddenUntilAnimated(false);
    heroSprite->setUniformScale(6.0f);
    const sg::Vec3 eye = camera->getPosition3D() - heroSprite->getPosition3D();
    const float yaw = std::atan2(eye.x, eye.z);
    hero->setFacing(sg::Vec2((std::cos(yaw) + std::sin(yaw)) / 2.0f, (std::cos(yaw) - std::sin(yaw)) / 2.0f));
    heroSprite->updateRotation();
    auto* outline = dynamic_cast<OutlineShader*>(heroSprite->getNamedShader("OutlineShader"));
    ASSERT_NE(outline, nullptr);
    outline->setColor(0, 255, 0, 255);

    drawScene();
    EXPECT_TRUE(shows(above(site, 60.0f), "scaffold")) << surface();
    EXPECT_TRUE(shows(above(tower, 60.0f), "scaffold"));
    EXPECT_TRUE(shows(above(hall, 30.0f), "wall"));
    EXPECT_TRUE(shows(above(hall, 230.0f), "glass")) << "no one inside yet";
    EXPECT_TRUE(shows(above(path, 5.0f), "road"));
    EXPECT_TRUE(shows(above(shrine, 60.0f), "shrine"));
    EXPECT_TRUE(shows(above(hero, 90.0f, false), "body"));
    EXPECT_TRUE(shows(above(hero, 90.0f, false), "outline", 6)) << "around the body";
    // The queued rent tooltip stands by the shrine with its fill.
    Tooltip* queued = area->getTooltipLayer()->getTooltip(shrine);
    ASSERT_NE(dynamic_cast<QueuedRentBuildingTooltip*>(queued), nullptr);
    EXPECT_TRUE(shows(onScreen(queued->getPosition3D()), "fill", 6)) << surface();

    // The first occupant arrives: the hall's glass takes its in-action material.
    hall->updateActionShaders(0);
    drawScene();
    EXPECT_TRUE(shows(above(hall, 230.0f), "glassLit")) << surface();
    EXPECT_TRUE(shows(above(hall, 30.0f), "wall"));

    // The tower opens: smoke covers it, then it shows its own model and is revealed.
    tower->finishBuilding();
    const auto puffs = [&] {
        std::vector<Model3D*> found;
        for (sg::Node* child : area->getChildNodesConst())
            if (auto* model = dynamic_cast<Model3D*>(child); model && model->config().name() == "smokeModel")
                found.push_back(model);
        return found;
    };
    ASSERT_EQ(puffs().size(), 2u);
    ASSERT_TRUE(runUntil([&] {
        for (Model3D* puff : puffs())
            if (puff->loadState() != Model3D::Loaded) return false;
        return true;
    }));
    drawScene();
    EXPECT_TRUE(shows(above(tower, 60.0f), "smoke", 2)) << surface();
    EXPECT_EQ(notes.count("revealed"), 0);
    Model3D* towerSprite = spriteOf(tower, true);
    const bool opened = runUntil([&] {
        tick(0.05f);
        return towerSprite->config().name() == "towerModel" && towerSprite->loadState() == Model3D::Loaded &&
               towerSprite->countRunningActions() == 0;
    });
    ASSERT_TRUE(opened) << towerSprite->config().name() << " " << int(towerSprite->loadState()) << " "
                        << int(towerSprite->getOpacity()) << " " << tower->isBuilt();
    drawScene();
    EXPECT_TRUE(shows(above(tower, 60.0f), "tower")) << surface();
    EXPECT_FALSE(shows(above(tower, 60.0f), "smoke", 2));
    EXPECT_TRUE(puffs().empty()) << "the puffs removed themselves";
    EXPECT_EQ(notes.count("revealed"), 1);
    // The rest of the campus is as it was.
    EXPECT_TRUE(shows(above(site, 60.0f), "scaffold"));
    EXPECT_TRUE(shows(above(path, 5.0f), "road"));
    EXPECT_TRUE(shows(above(hero, 90.0f, false), "body"));
}

}  // namespace
