#pragma once
// A campus edited on the headless stage: the campus play area (the engine's set-up only) held by
// a play-space game that makes the game's decorate cursor and sprites whose world boxes are their
// placeables' footprints, the shipped move-mode view under a parent view, and a local player
// whose campus is one open district of 20 x 20 free squares. Touches are straight down at tile
// points (world x = tile x, world z = -tile y); the scheduler is stepped by the test.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../view/ViewTestSupport.h"
#include "../playarea/PlayAreaFixture.h"
#include "CampusFixture.h"
#include "BlockManager.h"
#include "Campus.h"
#include "DistrictManager.h"
#include "GameLogicParameters.h"
#include "PlaceableInfoFactory.h"
#include "Player.pb.h"
#include "PriceFactory.h"
#include "Torvik.pb.h"
#include "ZODecorateCursor.h"
#include "ZOEnvironmentDataManager.h"
#include "ZOFootprintManager.h"
#include "ZOExpansionMapDataManager.h"
#include "ZOFloorPlan.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayArea.h"
#include "ZOPlayer.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "base/Touch.h"
#include "common/Base64.h"
#include "common/Hooks.h"
#include "common/scene_ptr.h"
#include "core/BinaryConfiguration.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "deco/DecoGameInterface.h"
#include "deco/PlaySprite.h"
#include "deco/SpriteFactory.h"
#include "math/AABB.h"
#include "math/Ray.h"
#include "model/ModelFixtures.h"
#include "model/PlayerLevelManager.h"
#include "view/ArcBallCamera.h"
#include "view/Button.h"
#include "view/Model3DConfigFactory.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace CampusEdit {

using PlayAreaTest::section;
using Vrn::scene_ptr;

// A sprite whose world box is its placeable's footprint where it stands now, always in view; it
// loads no model.
class FootprintBoxSprite : public Vrn::PlaySprite {
public:
    static FootprintBoxSprite* make(Vrn::TiledEntity* entity, sg::Node* parent, bool overlaysHidden)
    {
        auto* sprite = new FootprintBoxSprite();
        sprite->initWithEntity(entity, parent, overlaysHidden, false);
        sprite->autorelease();
        return sprite;
    }
    const sg::AABB& getWorldAABB() override
    {
        const sg::Vec2 at = m_entity->getPosition();
        const sg::Size size = m_entity->getRotatedFootprint();
        m_box = sg::AABB(sg::Vec3(at.x, 0.0f, -(at.y + size.height)), sg::Vec3(at.x + size.width, 1.0f, -at.y));
        return m_box;
    }
    void loadModel() override {}
    bool computeInView() override { return true; }

private:
    sg::AABB m_box;
};

struct BoxSpriteFactory : Vrn::SpriteFactory {
    Vrn::PlaySprite* createSprite(Vrn::TiledEntity* entity, sg::Node* parent, bool overlaysHidden) override
    {
        return FootprintBoxSprite::make(entity, parent, overlaysHidden);
    }
};

struct EditGame : ModelTest::BasicTestGame<Vrn::DecoGameInterface> {
    Vrn::TooltipFactory* getTooltipFactory() override { return nullptr; }
    Vrn::DecoPlayArea* createPlayArea(std::shared_ptr<Vrn::Player>) override { return nullptr; }
    bool hasPlayArea() override { return area != nullptr; }
    Vrn::DecoPlayArea* getPlayArea() override { return area; }
    std::shared_ptr<Vrn::DecorateCursor> createDecorateCursor(Vrn::DecoPlayArea* playArea) override
    {
        return std::make_shared<Vrn::ZODecorateCursor>(playArea);
    }
    Vrn::SpriteFactory* getSpriteFactory() override { return &sprites; }
    Vrn::DecoPlayArea* area = nullptr;
    BoxSpriteFactory sprites;
};

class EditArea : public Vrn::ZOPlayArea {
public:
    explicit EditArea(Vrn::Campus* campus) : Vrn::ZOPlayArea(campus) {}
    bool init() override { return Vrn::DecoPlayArea::init(); }
    void useCamera(Vrn::ArcBallCamera* camera)
    {
        m_camera = camera;
        m_mainCamera = camera;
    }
    Vrn::ZODecorateCursor* gameCursor() const { return dynamic_cast<Vrn::ZODecorateCursor*>(m_decorateCursor.get()); }
    bool inDecorateMode() const { return m_decorateMode; }
    sg::Node* spriteOf(Vrn::Placeable* placeable) const { return findNodeForEntity(placeable, true); }
};

// A straight-down touch at a tile point.
inline sg::Ray downAt(const sg::Vec2& tile)
{
    return sg::Ray(sg::Vec3(tile.x, 100.0f, -tile.y), sg::Vec3(0.0f, -1.0f, 0.0f));
}

class CampusEditStage : public viewtest::ViewTest {
protected:
    // Buildings "hall" (2 x 3, storable, turnable) and "block" (2 x 2), decoration "fence"
    // (1 x 1, one coin, placed repeatedly), roads "road" and "fixedroad" (not movable).
    static constexpr const char* kPlaceables = R"({
        "hall": {"id": "hall", "class": "Building", "footprint": [2, 3], "canStore": true, "canRotate": true},
        "block": {"id": "block", "class": "Building", "footprint": [2, 2]},
        "fence": {"id": "fence", "class": "Decoration", "footprint": [1, 1], "priceId": "coin"},
        "road": {"id": "road", "class": "Road", "footprint": [1, 1]},
        "fixedroad": {"id": "fixedroad", "class": "Road", "footprint": [1, 1], "canMove": false}})";

    void SetUp() override
    {
        ViewTest::SetUp();
        Vrn::GameLogicParameters::resetForTesting();
        Vrn::PlayerLevelManager::getInstance().buildLevels(
            Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 100}])"), Vrn::JsonArray("[]"));
        Vrn::Wallet::getCurrencyTypes().setTypes({{"regular", 0}, {"premium", 1}, {"event", 2}});
        section("Placeable", kPlaceables);
        section("Buildings", "{}");
        section("TileMapping", R"([{"modelId": "road_tile"}])");
        section("Price", R"([{"priceId": "coin", "currencyName": ["regular"], "currencyAmount": [1]}])");
        section("ExpansionMapData", R"([{"id": "home", "corners": [0, 0, 20, 0, 20, 20, 0, 20]}])");
        section("EnvironmentData", R"([{"id": "default"}])");
        section("Districts", R"([{"id": "home"}])");
        section("Block", "[]");
        Vrn::ZOPlaceableManager::instance().reload();
        Vrn::PlaceableInfoFactory::instance().reload();
        Vrn::PriceFactory::instance().reload();
        Vrn::ZOExpansionMapDataManager::instance().reload();
        Vrn::ZOEnvironmentDataManager::instance().reload();
        Vrn::DistrictManager::instance().reload();
        Vrn::BlockManager::instance().reload();
        // The BSON document {"3DModelConfig": {}}: roads look their models up there.
        static const std::string kEmptyModelTable("\x19\0\0\0\x03" "3DModelConfig\0" "\x05\0\0\0\0" "\0", 25);
        Vrn::BinaryConfiguration::getInstance().clear();
        Vrn::BinaryConfiguration::getInstance().addData(Vrn::base64Encode(kEmptyModelTable));
        Vrn::Model3DConfigFactory::instance().reload();

        // Layouts and images come through the file cache.
        savedReadFile = Vrn::Hooks::registry().readFile;
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            return Vrn::FileCacheManager::getInstance().readFile(out, name);
        };
        for (const char* image : {"placeholder.png", "hud_button.png", "footbox.png", "footbox_corner.png",
                                  "footbox_edge.png", "footbox_middle.png", "buildings_selectionsquid.png"})
            viewtest::writePng(image, 8, 8, 255, 255, 255);
        std::ifstream shipped(std::string(KESTRIN_RESOURCES_DIR) + "/" + Vrn::ZODecorateCursor::kLayoutFile);
        viewtest::writeCacheFile(Vrn::ZODecorateCursor::kLayoutFile,
                                 std::string(std::istreambuf_iterator<char>(shipped), {}));

        KestrinMessages::Player document;
        document.set_level(1);
        auto* saved = document.MutableExtension(KestrinMessages::zo_player)->add_campuses();
        saved->set_map_id("default");
        saved->add_unlocked_district_ids("home");
        player = std::make_shared<Vrn::ZOPlayer>();
        player->loadValues(document);
        Vrn::Player::setCurrentPlayer(player);
        campus = &player->currentCampus();
        campus->floorPlan().addSquares(0, 0, 20, 20, 0);

        root = sg::Node::make();
        root->onEnterScene();
        area = new EditArea(campus);
        ASSERT_TRUE(area->init());
        area->autorelease();
        root->attachChild(area);
        env.game.area = area;
        camera = Vrn::ArcBallCamera::create(25.0f, 4.0f / 3.0f, 1.0f, 10000.0f, 1.0f, 100.0f);
        area->useCamera(camera.get());
        cursor = area->gameCursor();
        ASSERT_NE(cursor, nullptr);
        moveModeParent = Vrn::View::create();
        cursor->addDecorateView(moveModeParent.get());
        ASSERT_NE(cursor->getUI(), nullptr);
    }

    void TearDown() override
    {
        Vrn::ViewControllerManager& manager = Vrn::ViewControllerManager::getInstance();
        manager.closeAll();
        manager.setQueuePaused(false);
        manager.setPlayAreaDragging(false);
        env.game.area = nullptr;
        root->onExitScene();
        root->removeAllChildNodesWithCleanup(true);
        root.reset();
        moveModeParent.reset();
        camera.reset();
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        Vrn::Hooks::registry().readFile = savedReadFile;
        Vrn::BinaryConfiguration::getInstance().clear();
        Vrn::Model3DConfigFactory::instance().reload();
        Vrn::ConfigurationSet::getInstance().clear();
        ViewTest::TearDown();
    }

    // A placeable of the record added to the campus with its near corner at the tile.
    Vrn::ZOPlaceable* put(const std::string& id, float x, float y)
    {
        Vrn::ZOPlaceable* placeable = Vrn::ZOPlaceableManager::instance().newObjectForId(id);
        placeable->setCampus(campus);
        placeable->setPosition({x, y});
        campus->addPlaceable(placeable);
        return placeable;
    }
    Vrn::Placeable* occupantAt(int x, int y) const { return campus->getFloorPlan()->getOccupant(x, y); }

    // Presses at the tile and keeps the finger down for the seconds, in frames of 1/60 s.
    void press(const sg::Vec2& tile, float seconds)
    {
        area->tapBegan(tile, downAt(tile));
        run(seconds);
    }
    void release(const sg::Vec2& tile) { area->tapEnded(tile, downAt(tile)); }
    // A drag that begins at the tile and moves through the points, ending at the last.
    void drag(const sg::Vec2& from, const std::vector<sg::Vec2>& moves)
    {
        ASSERT_TRUE(area->dragBegan(from)) << "the drag was taken for a pan";
        for (const sg::Vec2& tile : moves) area->dragMoved(tile, downAt(tile));
        const sg::Vec2 last = moves.empty() ? from : moves.back();
        area->dragEnded(last, downAt(last));
    }
    static void run(float seconds)
    {
        sg::Scheduler* scheduler = sg::Director::getInstance()->getScheduler();
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) scheduler->tick(1.0f / 60.0f);
    }
    // Taps a button as the touch routing does: a touch inside it begins and ends.
    void tap(Vrn::Button* button) const
    {
        ASSERT_NE(button, nullptr);
        const sg::Vec2 screen = director->glToScreen(button->nodePointToWorldSpace(sg::Vec2(1.0f, 1.0f)));
        auto* touch = new sg::Touch();
        touch->autorelease();
        touch->recordPosition(1, screen.x, screen.y);
        button->onTouchBegan(touch);
        button->onTouchEnded(touch);
    }

    // The colour a footprint tile draws over black: the tile alone, flat at the middle of the
    // surface, then put back where it was.
    std::vector<uint8_t> drawnColour(Vrn::Sprite* tile)
    {
        const scene_ptr<Vrn::Sprite> held(tile);
        sg::Node* parent = tile->getParentNode();
        const sg::Vec3 position = tile->getPosition3D();
        const sg::Vec3 rotation = tile->getRotation3D();
        const auto mask = tile->getCameraMask();
        parent->removeChildNode(tile, false);
        const scene_ptr<sg::Node> flat(sg::Node::make());
        flat->attachChild(tile);
        tile->setPosition3D(sg::Vec3(32.0f, 32.0f, 0.0f));
        tile->setRotation3D(sg::Vec3(0.0f, 0.0f, 0.0f));
        tile->setCameraMask(1, false);
        drawFrame(flat.get());
        std::vector<uint8_t> colour = pixel(32, 32);
        flat->removeChildNode(tile, false);
        tile->setPosition3D(position);
        tile->setRotation3D(rotation);
        tile->setCameraMask(mask, false);
        parent->attachChild(tile);
        return colour;
    }
    // The drawn colour of the working copy's first footprint tile.
    std::vector<uint8_t> footprintColour()
    {
        const auto& tiles = cursor->getFootprintTiles();
        if (tiles.empty()) return {};
        return drawnColour(tiles.begin()->second);
    }

    ModelTest::BasicEnvironment<EditGame> env;
    decltype(Vrn::Hooks::registry().readFile) savedReadFile;
    std::shared_ptr<Vrn::ZOPlayer> player;
    Vrn::Campus* campus = nullptr;
    scene_ptr<sg::Node> root;
    scene_ptr<Vrn::ArcBallCamera> camera;
    scene_ptr<Vrn::View> moveModeParent;
    EditArea* area = nullptr;
    Vrn::ZODecorateCursor* cursor = nullptr;
};

}  // namespace CampusEdit
