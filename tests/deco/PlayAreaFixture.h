#pragma once
// A small play area for the tests: a space of test placeables and actors, sprites whose world
// boxes the test sets, a play area that records its animated pans, and the deco game interface
// that makes them, on the view tests' stage (a current GL context; 480 x 320 points at content
// scale 1).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "2d/Scene.h"
#include "base/Director.h"
#include "core/ActionPerformer.h"
#include "deco/Actor.h"
#include "deco/BkgNode.h"
#include "deco/DecoPlayArea.h"
#include "deco/DecoPlayAreaNotes.h"
#include "deco/DecorateCursor.h"
#include "deco/FloorPlan.h"
#include "deco/PlaySprite.h"
#include "deco/Space.h"
#include "math/AABB.h"
#include "view/ScreenScale.h"
#include "view/ViewControllerManager.h"
#include "DecoFixtures.h"
#include "DecoGameFixture.h"
#include "view/ViewTestSupport.h"

namespace DecoTest {

// A play sprite whose world box the test sets; it records what the play area tells it.
class BoxSprite : public Vrn::PlaySprite {
public:
    static BoxSprite* make(Vrn::TiledEntity* entity, sg::Node* parent, bool overlaysHidden)
    {
        auto* sprite = new BoxSprite();
        sprite->initWithEntity(entity, parent, overlaysHidden, false);
        sprite->autorelease();
        return sprite;
    }
    const sg::AABB& getWorldAABB() override { return box; }
    // No model to load: the test entities have none.
    void loadModel() override {}
    void setVisibleRect(const sg::Rect& rect, float scale) override { rects.emplace_back(rect, scale); }
    void setOverlaysHidden(bool hidden) override
    {
        overlaysHiddenCalls.push_back(hidden);
        Vrn::PlaySprite::setOverlaysHidden(hidden);
    }
    void updatePosition() override
    {
        ++positionUpdates;
        Vrn::PlaySprite::updatePosition();
    }

    sg::AABB box;
    std::vector<std::pair<sg::Rect, float>> rects;
    std::vector<bool> overlaysHiddenCalls;
    int positionUpdates = 0;
};

class BoxSpriteFactory : public Vrn::SpriteFactory {
public:
    Vrn::PlaySprite* createSprite(Vrn::TiledEntity* entity, sg::Node* parent, bool overlaysHidden) override
    {
        ++made;
        return BoxSprite::make(entity, parent, overlaysHidden);
    }
    using Vrn::SpriteFactory::createSprite;
    int made = 0;
};

// Records the play area's calls on its cursor; tryEndEditing answers what the test says.
class RecordingCursor : public Vrn::DecorateCursor {
public:
    using Vrn::DecorateCursor::DecorateCursor;
    void beginDecorating(Vrn::Placeable* p, int count, sg::Node* sprite) override
    {
        calls.push_back("beginDecorating:" + p->getId() + ":" + std::to_string(count) + (sprite ? ":sprite" : ""));
    }
    void beginMoving(Vrn::Placeable* p, sg::Node* sprite) override
    {
        calls.push_back("beginMoving:" + p->getId() + (sprite ? ":sprite" : ""));
    }
    bool tryEndEditing() override
    {
        calls.push_back("tryEndEditing");
        return endEditing;
    }
    bool hitTest(const sg::Vec2&, float zoom) override
    {
        calls.push_back("hitTest:" + std::to_string(zoom).substr(0, 3));
        return true;
    }
    void setVisible(bool visible) override { calls.push_back(visible ? "show" : "hide"); }
    std::string getContextName() const override { return "decorateSelect"; }

    bool endEditing = true;
    std::vector<std::string> calls;
};

class PlayAreaGame : public TestDecoGame {
public:
    Vrn::SpriteFactory* getSpriteFactory() override { return &sprites; }
    std::shared_ptr<Vrn::DecorateCursor> createDecorateCursor(Vrn::DecoPlayArea* playArea) override
    {
        cursor = std::make_shared<RecordingCursor>(playArea);
        return cursor;
    }
    BoxSpriteFactory sprites;
    std::shared_ptr<RecordingCursor> cursor;
};

// A placeable that records how it was tapped.
class TapPiece : public Piece {
public:
    explicit TapPiece(const std::string& id) : Piece(id) { setHeight(0.0f); }
    void setTouchRules(bool responds, bool boxLogic)
    {
        m_respondsToTouches = responds;
        m_useBoundingBoxTouchLogic = boxLogic;
    }
    void select() override { taps.push_back("select"); }
    void entityHook() override { taps.push_back("entityHook"); }
    bool onPartTapped(const std::string& name) override
    {
        taps.push_back("part:" + name);
        return takesParts;
    }
    std::vector<std::string> taps;
    bool takesParts = true;
};

class TapActor : public Vrn::Actor {
public:
    explicit TapActor(const sg::Vec2& at) : Vrn::Actor("walker", at)
    {
        setHeight(0.0f);
        // No model: the sprite stays empty.
        m_modelName.clear();
        m_modelNameFlipped.clear();
    }
    void select() override { taps.push_back("select"); }
    void onSelected(bool) override {}
    std::vector<std::string> taps;
};

// A space that records taps on its ground.
class GroundSpace : public Vrn::Space {
public:
    using Vrn::Space::Space;
    void groundTapped(const sg::Vec2& tile) override
    {
        ground.push_back("ground");
        tiles.push_back(tile);
    }
    void remoteGroundTapped(const sg::Vec2&) override { ground.push_back("remoteGround"); }
    std::vector<std::string> ground;
    std::vector<sg::Vec2> tiles;
};

// A play area that records the animated pans its notes ask for, before doing them.
class PanRecordingArea : public Vrn::DecoPlayArea {
public:
    using Vrn::DecoPlayArea::DecoPlayArea;
    struct Pan {
        sg::Vec2 tile;
        float anchorX, anchorY, duration, zoom;
    };
    void panTo(const sg::Vec2& tile, float anchorX, float anchorY, float duration, float zoom) override
    {
        pans.push_back({tile, anchorX, anchorY, duration, zoom});
        Vrn::DecoPlayArea::panTo(tile, anchorX, anchorY, duration, zoom);
    }
    void applyVisibleRect(const sg::Rect& rect, float zoom) override
    {
        ++applied;
        Vrn::DecoPlayArea::applyVisibleRect(rect, zoom);
    }
    void setCamera(sg::Camera* camera) { m_camera = camera; }
    std::vector<Pan> pans;
    int applied = 0;
};

class PlayAreaTest : public viewtest::ViewTest {
protected:
    PlayAreaTest()
    {
        Vrn::ActionPerformer::testing::clearActions();
        game = std::make_unique<PlayAreaGame>();
        player = std::make_shared<LevelPlayer>();
        space = std::make_unique<GroundSpace>(player.get());
        space->getFloorPlan()->extendBounds({-20.0f, -20.0f}, {40.0f, 40.0f}, 0);
        player->space = space.get();
    }
    ~PlayAreaTest() override
    {
        dropArea();
        Vrn::ViewControllerManager::getInstance().setPlayAreaDragging(false);
        Vrn::ViewControllerManager::getInstance().setQueuePaused(false);
        Vrn::Player::setCurrentPlayer(nullptr);
        space.reset();
        player.reset();
        game.reset();
        Vrn::ActionPerformer::testing::clearActions();
    }

    // Ends the area's actions (which hold it) and lets it go.
    void dropArea()
    {
        if (area) {
            area->cleanupNode();
            area->release();
        }
        area = nullptr;
    }
    // The play area, initialised and kept by the test.
    PanRecordingArea& makeArea()
    {
        area = new PanRecordingArea(space.get());
        EXPECT_TRUE(area->init());
        return *area;
    }
    TapPiece* add(const std::string& id, sg::Vec2 at, sg::Size size = {1.0f, 1.0f})
    {
        auto* piece = new TapPiece(id);
        piece->setPlacement(at, size, 0.0f);
        space->addPlaceable(piece);
        return piece;
    }
    BoxSprite* spriteOf(Vrn::Placeable* placeable) const
    {
        return static_cast<BoxSprite*>(area->findNodeForEntity(placeable, true));
    }

    std::unique_ptr<PlayAreaGame> game;
    std::shared_ptr<LevelPlayer> player;
    std::unique_ptr<GroundSpace> space;
    PanRecordingArea* area = nullptr;
};

}  // namespace DecoTest
