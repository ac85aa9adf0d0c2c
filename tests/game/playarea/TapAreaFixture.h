#pragma once
// A campus play area for the tap tests: the engine play area's set-up only (no environment or
// camera configuration), a camera the test holds, and sprites whose world boxes the test sets,
// shown for entities the test makes (buildings, characters and roads that record their taps).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../campus/DistrictCampusFixture.h"
#include "../core/GameFixture.h"
#include "Building.h"
#include "PanInfoStruct.h"
#include "Campus.h"
#include "Road.h"
#include "ZOPlayArea.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "deco/Actor.h"
#include "deco/DecorateCursor.h"
#include "deco/PlaySprite.h"
#include "math/AABB.h"
#include "math/Ray.h"
#include "model/Player.h"
#include "view/ArcBallCamera.h"
#include "view/ViewControllerManager.h"

namespace TapTest {

// A box in world space from its two corners.
inline sg::AABB box(float x0, float y0, float z0, float x1, float y1, float z1)
{
    return sg::AABB(sg::Vec3(x0, y0, z0), sg::Vec3(x1, y1, z1));
}

// A model whose world box the test sets (a named part of a sprite).
class BoxModel : public Vrn::Model3D {
public:
    static BoxModel* make(const sg::AABB& worldBox)
    {
        auto* model = new BoxModel();
        model->init();
        model->box = worldBox;
        model->autorelease();
        return model;
    }
    const sg::AABB& getWorldAABB() override { return box; }
    sg::AABB box;
};

// A play sprite whose world box the test sets, with named parts.
class BoxSprite : public Vrn::PlaySprite {
public:
    static BoxSprite* make(Vrn::TiledEntity* entity, sg::Node* parent, const sg::AABB& worldBox)
    {
        auto* sprite = new BoxSprite();
        sprite->initWithEntity(entity, parent, false, false);
        sprite->box = worldBox;
        sprite->autorelease();
        return sprite;
    }
    const sg::AABB& getWorldAABB() override { return box; }
    void loadModel() override {}
    void addPart(const std::string& name, const sg::AABB& worldBox)
    {
        BoxModel* part = BoxModel::make(worldBox);
        attachChild(part);
        m_props[name].m_model = part;
    }
    sg::AABB box;
};

// Records what a tap did to it.
struct TapLog {
    std::vector<std::string> taps;
};

class TapBuilding : public Vrn::Building {
public:
    TapBuilding(const std::string& id, sg::Vec2 at, sg::Size size, bool movable)
        : m_movable(movable)
    {
        m_id = id;
        setPlacement(at, size, 0.0f);
        m_isMovable = movable;
    }
    void select() override { log.taps.push_back("select " + m_id); }
    void entityHook() override { log.taps.push_back("visit " + m_id); }
    bool onPartTapped(const std::string& name) override
    {
        log.taps.push_back("part " + name);
        return true;
    }
    bool canMove() const override { return m_movable; }
    void setBoxTouchRule(bool on) { m_useBoundingBoxTouchLogic = on; }
    bool m_movable;
    TapLog log;
};

class TapActor : public Vrn::Actor {
public:
    TapActor(const std::string& id, sg::Vec2 at) : Vrn::Actor("walker", at)
    {
        m_id = id;
        m_modelName.clear();
        m_modelNameFlipped.clear();
    }
    void select() override { log.taps.push_back("select " + m_id); }
    void entityHook() override { log.taps.push_back("visit " + m_id); }
    void onSelected(bool) override {}
    TapLog log;
};

// A decorate cursor that records what the play area asks of it.
class RecordingCursor : public Vrn::DecorateCursor {
public:
    using Vrn::DecorateCursor::DecorateCursor;
    void beginDecorating(Vrn::Placeable* p, int64_t, sg::Node*) override { calls.push_back("decorate " + p->getId()); }
    void beginMoving(Vrn::Placeable* p, sg::Node*) override { calls.push_back("move " + p->getId()); }
    void endEditing() override { calls.push_back("end"); }
    bool tryEndEditing() override
    {
        calls.push_back("end");
        return true;
    }
    void setVisible(bool visible) override { calls.push_back(visible ? "show" : "hide"); }
    std::vector<std::string> calls;
};

// A campus whose visited flag the test sets.
struct TapCampus : Vrn::Campus {
    TapCampus() : Vrn::Campus(nullptr) {}
    bool isRemote() const override { return remote; }
    bool remote = false;
};

class TapArea : public Vrn::ZOPlayArea {
public:
    explicit TapArea(Vrn::Campus* campus) : Vrn::ZOPlayArea(campus) {}
    // The engine play area's set-up, with the sprites the space gave it dropped.
    bool init() override
    {
        if (!Vrn::DecoPlayArea::init()) return false;
        dropPlaceableSprites();
        dropActorSprites();
        cursor = std::make_shared<RecordingCursor>(this);
        m_decorateCursor = cursor;
        return true;
    }
    void useCamera(Vrn::ArcBallCamera* camera)
    {
        m_camera = camera;
        m_mainCamera = camera;
    }
    BoxSprite* show(Vrn::Placeable* placeable, const sg::AABB& worldBox)
    {
        BoxSprite* sprite = BoxSprite::make(placeable, this, worldBox);
        m_placeableSprites[placeable] = sprite;
        m_placeables.push_back(placeable);
        return sprite;
    }
    BoxSprite* show(Vrn::Actor* actor, const sg::AABB& worldBox)
    {
        BoxSprite* sprite = BoxSprite::make(actor, this, worldBox);
        m_actorSprites[actor] = sprite;
        return sprite;
    }
    BoxSprite* spriteOf(Vrn::Placeable* placeable) const
    {
        return static_cast<BoxSprite*>(findNodeForEntity(placeable, true));
    }
    void setDecorateFlag(bool on) { m_decorateMode = on; }
    void dropActorSprites()
    {
        for (auto& [actor, sprite] : m_actorSprites) sprite->detachFromParentWithCleanup(true);
        m_actorSprites.clear();
    }
    void dropPlaceableSprites()
    {
        for (auto& [placeable, sprite] : m_placeableSprites) sprite->detachFromParentWithCleanup(true);
        m_placeableSprites.clear();
        m_placeables.clear();
    }
    std::shared_ptr<RecordingCursor> cursor;
    bool hasTapAwayPan() const { return m_tapAwayPan != nullptr; }
    void setTapAwayPan(Vrn::Entity* entity)
    {
        m_tapAwayEntity = entity;
        m_tapAwayPan = std::make_unique<TapAwayPan>();
        m_tapAwayPan->entity = entity;
    }
};

// A straight-down touch at a tile point (world x = tile x, world z = -tile y for the boxes).
inline sg::Ray downAt(float x, float z)
{
    return sg::Ray(sg::Vec3(x, 100.0f, z), sg::Vec3(0.0f, -1.0f, 0.0f));
}

class TapAreaFixture : public CampusTest::DistrictCampusFixture {
protected:
    void SetUp() override
    {
        DistrictCampusFixture::SetUp();
        Vrn::TestSupport::testGame();
        campus = std::make_unique<TapCampus>();
        campus->load(KestrinMessages::Campus());
        area = new TapArea(campus.get());
        ASSERT_TRUE(area->init());
        camera = Vrn::ArcBallCamera::create(25.0f, 4.0f / 3.0f, 1.0f, 10000.0f, 1.0f, 100.0f);
        camera->retain();
        area->useCamera(camera);
    }
    void TearDown() override
    {
        if (area) {
            area->cleanupNode();
            area->release();
        }
        area = nullptr;
        camera->release();
        buildings.clear();
        actors.clear();
        campus.reset();
        Vrn::ViewControllerManager::getInstance().setPlayAreaDragging(false);
        Vrn::ViewControllerManager::getInstance().setQueuePaused(false);
        DistrictCampusFixture::TearDown();
    }

    TapBuilding* building(const std::string& id, sg::Vec2 at, sg::Size size, bool movable, const sg::AABB& worldBox)
    {
        buildings.push_back(std::make_unique<TapBuilding>(id, at, size, movable));
        area->show(buildings.back().get(), worldBox);
        return buildings.back().get();
    }
    TapActor* actor(const std::string& id, sg::Vec2 at, const sg::AABB& worldBox)
    {
        actors.push_back(std::make_shared<TapActor>(id, at));
        area->show(actors.back().get(), worldBox);
        return actors.back().get();
    }
    // Steps the scheduler by the seconds, in frames of 1/60 s.
    static void step(float seconds)
    {
        sg::Scheduler* scheduler = sg::Director::getInstance()->getScheduler();
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) scheduler->tick(1.0f / 60.0f);
    }

    std::unique_ptr<TapCampus> campus;
    TapArea* area = nullptr;
    Vrn::ArcBallCamera* camera = nullptr;
    std::vector<std::unique_ptr<TapBuilding>> buildings;
    std::vector<std::shared_ptr<TapActor>> actors;
};

}  // namespace TapTest
