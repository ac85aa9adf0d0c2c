#pragma once
// The stage of the campus camera tests: a campus with a "quad" building, a play area over it
// whose camera is set up from "mainCam" (zoom 22 to 100, snap 30 to 50) in a 1024 x 768 window,
// running under a root node so that its actions and its camera's updates step with the
// scheduler; a wall clock for gestures that the test moves; fingers (with force) injected into
// the director's event dispatcher for the play touch recognizer; and a recorder of notes.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "Campus.h"
#include "ZOFloorPlan.h"
#include "CameraManager.h"
#include "GameLogicParameters.h"
#include "PanInfoStruct.h"
#include "PlaceableInfoFactory.h"
#include "PlayAreaFixture.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"
#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/Ref.h"
#include "base/Scheduler.h"
#include "base/Touch.h"
#include "common/Error.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "math/Ray.h"
#include "view/ArcBallCamera.h"

namespace PlayAreaTest {

// The play area with the test's view of its camera state.
class CameraArea : public Vrn::ZOPlayArea {
public:
    explicit CameraArea(Vrn::Campus* campus) : Vrn::ZOPlayArea(campus) {}
    using Vrn::ZOPlayArea::m_actorSprites;
    using Vrn::ZOPlayArea::m_closeUpActive;
    using Vrn::ZOPlayArea::m_decorateMode;
    using Vrn::ZOPlayArea::m_fadeDistance;
    using Vrn::ZOPlayArea::m_fadeFactor;
    using Vrn::ZOPlayArea::m_pressedBuilding;
    using Vrn::ZOPlayArea::m_roadMode;
};

// Notes as they arrive, by the names the test gives them.
struct NoteLog : Vrn::Lifetime {
    ~NoteLog() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }

    template <class Note>
    void follow(const std::string& name, std::function<void(const Note&)> seen = {})
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Note>(Vrn::LifetimeCallback<void(const Note&)>(
            [name, seen](NoteLog& self, const Note& note) {
                self.names.push_back(name);
                if (seen) seen(note);
            },
            *this));
    }
    int count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& seen : names) n += seen == name;
        return n;
    }

    std::vector<std::string> names;
};

class CameraStage : public ::testing::Test {
protected:
    static constexpr float kWidth = 1024.0f;
    static constexpr float kHeight = 768.0f;

    // One finger of an event: id, view point (origin top left) and optionally its force.
    struct Finger {
        int id;
        float x;
        float y;
        float force = -1.0f;  // negative: leave the force as it is
    };

    void SetUp() override
    {
        director = sg::Director::getInstance();
        director->setWindowSize(sg::Size(kWidth, kHeight));
        // Touches convert to GL points under the 2D projection, one point a pixel.
        director->setProjectionMode(sg::Director::Projection2D);
        dispatcher()->setDispatchEnabled(true);
        Vrn::IsoMath::setTileSizeSource([] { return 200; });
        Vrn::Error::clearReentrancy();

        section("CameraInfo",
                R"([{"id": "mainCam", "class": "ArcBall", "minZoom": 22, "maxZoom": 100, "minSnap": 30, "maxSnap": 50}])");
        Vrn::CameraManager::instance().reload();
        section("PanConfig", R"({"named": {"panTime": 2.0}, "3dTouchZoom": {"panTime": 0.5}})");
        Vrn::ZOPlayArea::loadPanConfig();
        section("Placeable", R"({"quad": {"id": "quad", "class": "Building", "footprint": [3, 3]}})");
        section("Buildings", "{}");
        section("TileMapping", R"([{"modelId": "road_tile"}])");
        Vrn::ZOPlaceableManager::instance().reload();
        Vrn::PlaceableInfoFactory::instance().reload();
        auto& parameters = Vrn::GameLogicParameters::instance();
        parameters.startZoom = 54.0f;
        parameters.startCameraCenter = sg::Vec2(23.0f, 8.0f);
        parameters.touchThresholdMin3d = 1.0f;
        parameters.touchThresholdMax3d = 4.0f;
        parameters.touchZoomMin3d = 22.0f;

        campus = std::make_unique<Vrn::Campus>(nullptr);
        campus->floorPlan().addSquares(0, 0, 20, 20, 0);
        Vrn::ZOPlayArea::setGestureClock([this] { return now; });

        root = sg::Node::make();
        root->retain();
        root->onEnterScene();
        makeArea();
    }

    void TearDown() override
    {
        dropArea();
        for (auto& [id, touch] : fingers) touch->release();
        fingers.clear();
        root->onExitScene();
        root->release();
        Vrn::ZOPlayArea::setGestureClock(nullptr);
        campus.reset();
        Vrn::GameLogicParameters::instance().touchThresholdMin3d = 1.0f;
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::CameraManager::instance().reload();
    }

    // A play area with its camera set up, running under the root: over the stage's campus, or
    // over the one given.
    void makeArea(Vrn::Campus* over = nullptr)
    {
        area = new CameraArea(over ? over : campus.get());
        root->attachChild(area);
        area->initCamera();
        camera = area->camera();
        ASSERT_NE(camera, nullptr);
        // This campus has no districts, so its bounds are a point: the camera roams free here.
        camera->setTargetBounds({});
        camera->setEyeBounds({});
        // Requests reach the play area as its own subscriptions deliver them.
        auto& nc = Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
        nc.subscribe<Vrn::PanInfoStruct>({&Vrn::ZOPlayArea::onPanToPosition, *area});
        nc.subscribe<Vrn::CenterCameraInfo>({&Vrn::ZOPlayArea::centerOnEntity, *area});
        tick(0.0f);
    }
    // The play area leaves the scene and goes.
    void dropArea()
    {
        if (!area) return;
        area->detachFromParent();
        area->release();
        area = nullptr;
        camera = nullptr;
    }

    // A building of the id on the campus at the tile.
    Vrn::Building* put(const std::string& id, float x, float y)
    {
        auto* building = dynamic_cast<Vrn::Building*>(Vrn::ZOPlaceableManager::instance().newObjectForId(id));
        building->setCampus(campus.get());
        building->setPosition({x, y});
        campus->addPlaceable(building);
        return building;
    }

    // Steps the scheduler (actions, camera updates) and the gesture clock.
    void tick(float seconds)
    {
        now += seconds;
        director->getScheduler()->tick(seconds);
    }
    // Steps in sixtieths until the seconds have passed.
    void run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) tick(1.0f / 60.0f);
    }

    static sg::EventDispatcher* dispatcher() { return sg::Director::getInstance()->getEventDispatcher(); }

    // Sends one event; a finger is made at its first event and lifted by ended.
    void send(sg::EventTouch::Phase phase, std::initializer_list<Finger> list)
    {
        sg::EventTouch event;
        event.setPhase(phase);
        for (const Finger& f : list) {
            sg::Touch*& touch = fingers[f.id];
            if (!touch) touch = new sg::Touch();
            touch->recordPosition(f.id, f.x, f.y);
            if (f.force >= 0.0f) touch->recordForce(f.force, 6.0f);
            event.addTouch(touch);
        }
        dispatcher()->dispatchEvent(&event);
        if (phase == sg::EventTouch::Phase::Ended) {
            for (const Finger& f : list) {
                fingers[f.id]->release();
                fingers.erase(f.id);
            }
        }
    }
    void began(std::initializer_list<Finger> list) { send(sg::EventTouch::Phase::Began, list); }
    void moved(std::initializer_list<Finger> list) { send(sg::EventTouch::Phase::Moved, list); }
    void ended(std::initializer_list<Finger> list) { send(sg::EventTouch::Phase::Ended, list); }

    // A request as the rest of the game posts it.
    static void post(const Vrn::PanInfoStruct& pan) { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(pan); }

    double now = 1000.0;
    sg::Director* director = nullptr;
    std::unique_ptr<Vrn::Campus> campus;
    sg::Node* root = nullptr;
    CameraArea* area = nullptr;
    Vrn::ArcBallCamera* camera = nullptr;
    std::map<int, sg::Touch*> fingers;
};

}  // namespace PlayAreaTest
