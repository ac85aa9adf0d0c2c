// Footprints of move mode on a campus play area of the headless stage: tile layout and placement,
// reuse of footprints and tiles, the memory warning, and which placeables showAllFootprints
// picks.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../view/ViewTestSupport.h"
#include "BlockManager.h"
#include "Campus.h"
#include "DistrictManager.h"
#include "Footprint.h"
#include "GameLogicParameters.h"
#include "PlaceableInfoFactory.h"
#include "Player.pb.h"
#include "PriceFactory.h"
#include "Torvik.pb.h"
#include "ZOFloorPlan.h"
#include "ZOEnvironmentDataManager.h"
#include "ZOExpansionMapDataManager.h"
#include "ZOFootprintManager.h"
#include "ZOGlobals.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayArea.h"
#include "ZOPlayer.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "common/scene_ptr.h"
#include "core/ConfigurationSet.h"
#include "core/EngineNotes.h"
#include "deco/DecoGameInterface.h"
#include "deco/PlaySprite.h"
#include "model/ModelFixtures.h"
#include "model/PlayerLevelManager.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"
#include "view/ScaledBatchNode.h"
#include "view/Sprite.h"

using namespace Vrn;

namespace {

struct FootprintGame : ModelTest::BasicTestGame<DecoGameInterface> {
    TooltipFactory* getTooltipFactory() override { return nullptr; }
    DecoPlayArea* createPlayArea(std::shared_ptr<Player>) override { return nullptr; }
    bool hasPlayArea() override { return area != nullptr; }
    DecoPlayArea* getPlayArea() override { return area; }
    DecoPlayArea* area = nullptr;
};

// A play sprite whose in-view state the test sets.
class ViewSprite : public PlaySprite {
public:
    static ViewSprite* make(TiledEntity* entity, sg::Node* parent, bool inView)
    {
        auto* sprite = new ViewSprite();
        sprite->initWithEntity(entity, parent, false, false);
        sprite->m_inView = inView;
        sprite->autorelease();
        return sprite;
    }
    void loadModel() override {}
    bool computeInView() override { return m_inView; }
};

// The campus play area with only the sprites the test gives it.
class FootprintArea : public ZOPlayArea {
public:
    explicit FootprintArea(Campus* campus) : ZOPlayArea(campus) {}
    bool init() override
    {
        if (!DecoPlayArea::init()) return false;
        for (auto& [placeable, sprite] : m_placeableSprites) sprite->detachFromParentWithCleanup(true);
        m_placeableSprites.clear();
        return true;
    }
    void show(Placeable* placeable, bool inView) { m_placeableSprites[placeable] = ViewSprite::make(placeable, this, inView); }
    void forget(Placeable* placeable)
    {
        m_placeableSprites.at(placeable)->detachFromParentWithCleanup(true);
        m_placeableSprites.erase(placeable);
    }
};

void section(const char* name, const std::string& json)
{
    auto& set = ConfigurationSet::getInstance();
    const JsonMap object(json);
    if (!object.isEmpty()) set.setSection(name, object.node());
    else set.setSection(name, JsonArray(json).node());
}

class FootprintManagerTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        GameLogicParameters::resetForTesting();
        PlayerLevelManager::getInstance().buildLevels(JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 100}])"),
                                                      JsonArray("[]"));
        Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}, {"event", 2}});
        section("Placeable", R"({
            "hut": {"id": "hut", "class": "Building", "footprint": [2, 3]},
            "tower": {"id": "tower", "class": "Building", "footprint": [3, 3]},
            "fixed": {"id": "fixed", "class": "Building", "footprint": [1, 1], "canMove": false},
            "road": {"id": "road", "class": "Road", "footprint": [1, 1]}})");
        section("Buildings", "{}");
        section("TileMapping", R"([{"modelId": "road_tile"}])");
        ZOPlaceableManager::instance().reload();
        PlaceableInfoFactory::instance().reload();
        viewtest::writePng("footbox.png", 8, 8, 255, 255, 255);
        // One open district over the whole land: placeables in it may move.
        section("Price", R"([{"priceId": "free"}])");
        section("ExpansionMapData", R"([{"id": "home", "corners": [0, 0, 20, 0, 20, 20, 0, 20]}])");
        section("EnvironmentData", R"([{"id": "default"}])");
        section("Districts", R"([{"id": "home"}])");
        section("Block", "[]");
        PriceFactory::instance().reload();
        ZOExpansionMapDataManager::instance().reload();
        ZOEnvironmentDataManager::instance().reload();
        DistrictManager::instance().reload();
        BlockManager::instance().reload();

        KestrinMessages::Player document;
        document.set_level(1);
        auto* saved = document.MutableExtension(KestrinMessages::zo_player)->add_campuses();
        saved->set_map_id("default");
        saved->add_unlocked_district_ids("home");
        player = std::make_shared<ZOPlayer>();
        player->loadValues(document);
        Player::setCurrentPlayer(player);
        campus = &player->currentCampus();
        campus->floorPlan().addSquares(0, 0, 20, 20, 0);

        root = sg::Node::make();
        root->onEnterScene();
        area = new FootprintArea(campus);
        area->init();
        area->autorelease();
        root->attachChild(area);
        env.game.area = area;
        manager = std::make_unique<ZOFootprintManager>(area);
    }

    void TearDown() override
    {
        manager.reset();
        env.game.area = nullptr;
        root->onExitScene();
        root->removeAllChildNodesWithCleanup(true);
        root.reset();
        Player::setCurrentPlayer(nullptr);
        player.reset();
        ConfigurationSet::getInstance().clear();
        ViewTest::TearDown();
    }

    ZOPlaceable* put(const std::string& id, float x, float y, bool inView = true)
    {
        ZOPlaceable* placeable = ZOPlaceableManager::instance().newObjectForId(id);
        placeable->setCampus(campus);
        placeable->setPosition({x, y});
        campus->addPlaceable(placeable);
        area->show(placeable, inView);
        return placeable;
    }

    static std::string failure(const std::function<void()>& f) { return TestSupport::failure(f); }

    ModelTest::BasicEnvironment<FootprintGame> env;
    TestSupport::LogCapture log;
    std::shared_ptr<ZOPlayer> player;
    Campus* campus = nullptr;
    scene_ptr<sg::Node> root;
    FootprintArea* area = nullptr;
    std::unique_ptr<ZOFootprintManager> manager;
};

TEST(FootprintGeometryTest, TilesRunFromTheFarCornerIntoNegativeXAndY)
{
    struct Case {
        int column, row, tileSize;
        float x, y;
    };
    // Half a tile is truncated: 21 gives 10.
    const Case cases[] = {{0, 0, 20, -10, -10}, {0, 2, 20, -10, -50}, {1, 0, 20, -30, -10}, {1, 2, 20, -30, -50},
                          {0, 0, 21, -10, -10}, {1, 0, 21, -31, -10}, {0, 1, 21, -10, -31}};
    for (const Case& c : cases) {
        const sg::Vec2 at = Footprint::tilePosition(c.column, c.row, c.tileSize);
        EXPECT_EQ(at.x, c.x) << c.column << "," << c.row << " T=" << c.tileSize;
        EXPECT_EQ(at.y, c.y) << c.column << "," << c.row << " T=" << c.tileSize;
    }
}

TEST_F(FootprintManagerTest, AShownFootprintLiesUnderThePlaceableAtItsFarCorner)
{
    ZOPlaceable* hut = put("hut", 4.0f, 5.0f);
    manager->showFootprint(hut);
    const auto footprint = manager->footprintOf(hut);
    ASSERT_NE(footprint, nullptr);

    EXPECT_EQ(footprint->root()->getParentNode(), area);
    EXPECT_EQ(footprint->root()->getLocalOrder(), INT32_MIN);
    EXPECT_EQ(footprint->batch()->getParentNode(), footprint->root());
    EXPECT_TRUE(footprint->batch()->isVisible());
    const int tile = ZOGlobals().tileSize();
    ASSERT_EQ(footprint->tiles().size(), 6u);
    const sg::Vec2 expected[] = {Footprint::tilePosition(0, 0, tile), Footprint::tilePosition(0, 1, tile),
                                 Footprint::tilePosition(0, 2, tile), Footprint::tilePosition(1, 0, tile),
                                 Footprint::tilePosition(1, 1, tile), Footprint::tilePosition(1, 2, tile)};
    for (std::size_t i = 0; i < 6; ++i) {
        Sprite* sprite = footprint->tiles()[i];
        EXPECT_EQ(sprite->getParentNode(), footprint->batch());
        EXPECT_EQ(sprite->getPositionRef().x, expected[i].x) << i;
        EXPECT_EQ(sprite->getPositionRef().y, expected[i].y) << i;
        EXPECT_EQ(sprite->getColor(), sg::Color3B::BLACK);
        EXPECT_EQ(sprite->getOpacity(), 51);
        EXPECT_FLOAT_EQ(sprite->getUniformScale(), 4.0f);
        EXPECT_EQ(sprite->getCameraMask(), 2);
    }

    sg::Vec3 corner = playSpaceTo3D(hut->getFarCorner(), 0.0f);
    corner.y += 10.0f;
    const sg::Vec3 at = footprint->root()->getPosition3D();
    EXPECT_FLOAT_EQ(at.x, corner.x);
    EXPECT_FLOAT_EQ(at.y, corner.y);
    EXPECT_FLOAT_EQ(at.z, corner.z);
    const sg::Vec3 turn = footprint->root()->getRotation3D();
    EXPECT_NEAR(turn.x, 90.0f, 1e-3f);
    EXPECT_NEAR(turn.y, -45.0f, 1e-3f);
    EXPECT_NEAR(turn.z, 0.0f, 1e-3f);

    // Shown again after a move: only moved, the same tiles.
    const std::vector<Sprite*> tiles = footprint->tiles();
    hut->setPosition({8.0f, 8.0f});
    manager->showFootprint(hut);
    EXPECT_EQ(manager->footprintOf(hut), footprint);
    EXPECT_EQ(footprint->tiles(), tiles);
    EXPECT_NE(footprint->root()->getPosition3D().x, at.x);
}

TEST_F(FootprintManagerTest, AQuarterTurnedSourceSwapsItsSides)
{
    ZOPlaceable* hut = put("hut", 4.0f, 5.0f);
    std::unique_ptr<ZOPlaceable> copy(dynamic_cast<ZOPlaceable*>(hut->clone()));
    copy->setRotationIndex(1);
    ASSERT_EQ(copy->getRotatedFootprint().width, 3.0f);
    manager->showFootprint(hut, copy.get());
    const auto footprint = manager->footprintOf(hut);
    ASSERT_EQ(footprint->tiles().size(), 6u);
    const int tile = ZOGlobals().tileSize();
    EXPECT_EQ(footprint->tiles()[1]->getPositionRef().y, Footprint::tilePosition(0, 1, tile).y);
    EXPECT_EQ(footprint->tiles()[2]->getPositionRef().x, Footprint::tilePosition(1, 0, tile).x);
}

TEST_F(FootprintManagerTest, RemovedFootprintsAndTheirTilesAreReused)
{
    ZOPlaceable* hut = put("hut", 1.0f, 1.0f);
    ZOPlaceable* tower = put("tower", 6.0f, 6.0f);
    manager->showFootprint(hut);
    const auto footprint = manager->footprintOf(hut);
    const std::vector<Sprite*> tiles = footprint->tiles();

    manager->removeFootprint(hut);
    manager->removeFootprint(hut);  // nothing left to remove
    EXPECT_EQ(footprint->root()->getParentNode(), nullptr);
    EXPECT_TRUE(footprint->tiles().empty());
    EXPECT_EQ(manager->idleFootprints().size(), 1u);
    EXPECT_TRUE(manager->footprintsInUse().empty());
    ASSERT_EQ(Footprint::tilePool().size(), 6u);

    // The tower takes the same footprint, the six pooled tiles and three new ones.
    manager->showFootprint(tower);
    EXPECT_EQ(manager->footprintOf(tower), footprint);
    ASSERT_EQ(footprint->tiles().size(), 9u);
    int reused = 0;
    for (Sprite* sprite : footprint->tiles()) reused += std::count(tiles.begin(), tiles.end(), sprite) ? 1 : 0;
    EXPECT_EQ(reused, 6);
    EXPECT_TRUE(Footprint::tilePool().empty());
}

TEST_F(FootprintManagerTest, AMemoryWarningFreesOnlyIdleFootprintsAndPooledTiles)
{
    ZOPlaceable* hut = put("hut", 1.0f, 1.0f);
    ZOPlaceable* tower = put("tower", 6.0f, 6.0f);
    manager->showFootprint(hut);
    manager->showFootprint(tower);
    const auto towerPrint = manager->footprintOf(tower);
    const std::weak_ptr<Footprint> hutPrint = manager->footprintOf(hut);
    manager->removeFootprint(hut);

    Notif::NC<Notif::Generic>::instance().post(MemoryWarning{});
    EXPECT_TRUE(hutPrint.expired());
    EXPECT_TRUE(manager->idleFootprints().empty());
    EXPECT_TRUE(Footprint::tilePool().empty());
    EXPECT_EQ(towerPrint->tiles().size(), 9u);
    EXPECT_EQ(towerPrint->root()->getParentNode(), area);

    // The next show makes a new footprint.
    manager->showFootprint(hut);
    EXPECT_NE(manager->footprintOf(hut), nullptr);
    EXPECT_EQ(manager->footprintOf(hut)->tiles().size(), 6u);
}

TEST_F(FootprintManagerTest, ShowingAllSkipsRoadsFixedPlaceablesAndThoseOutOfView)
{
    ZOPlaceable* hut = put("hut", 1.0f, 1.0f);
    ZOPlaceable* away = put("tower", 6.0f, 6.0f, false);
    ZOPlaceable* fixed = put("fixed", 12.0f, 12.0f);
    ZOPlaceable* road = put("road", 14.0f, 14.0f);
    manager->showAllFootprints();
    EXPECT_NE(manager->footprintOf(hut), nullptr);
    EXPECT_EQ(manager->footprintOf(away), nullptr);
    EXPECT_EQ(manager->footprintOf(fixed), nullptr);
    EXPECT_EQ(manager->footprintOf(road), nullptr);

    manager->hideAllFootprints();
    EXPECT_EQ(manager->footprintOf(hut), nullptr);
    EXPECT_EQ(manager->idleFootprints().size(), 1u);
}

TEST_F(FootprintManagerTest, ACampusPlaceableWithoutASpriteIsFatal)
{
    ZOPlaceable* hut = put("hut", 1.0f, 1.0f);
    area->forget(hut);
    const std::string message = failure([&] { manager->showAllFootprints(); });
    EXPECT_NE(message.find("Invalid key/index 'zoPlaceable' with value '"), std::string::npos) << message;
    EXPECT_NE(message.find("' for container 'placeablesToSprite'"), std::string::npos) << message;
}

}  // namespace
