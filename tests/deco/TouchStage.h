#pragma once
// The stage of the play-space touch tests: the director's 512 x 256 window under the 2D
// projection (no GL view; one point a pixel, so view and GL points convert exactly), a camera
// looking straight down at the ground whose view shows the ground point (x - 256, 0, y - 128) at
// view point (x, y), a delegate node `area` under a `root`, tile size 200, an error handler
// that records (texts localise as their tokens), and fingers injected into the director's event
// dispatcher.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "2d/Camera.h"
#include "2d/Node.h"
#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/Touch.h"
#include "common/Error.h"
#include "common/Scene/IsoMath.h"
#include "math/Vec3.h"
#include "model/ModelFixtures.h"

namespace DecoTest {

class TouchStage : public ::testing::Test {
protected:
    static constexpr float kWidth = 512.0f;
    static constexpr float kHeight = 256.0f;

    // One finger of an event: id, view point (origin top left) and optionally its force.
    struct Finger {
        int id;
        float x;
        float y;
        float force = -1.0f;  // negative: leave the force as it is
        float maxForce = 1.0f;
    };

    void SetUp() override
    {
        director = sg::Director::getInstance();
        savedWindow = director->getWindowSize();
        savedDispatch = dispatcher()->isDispatchEnabled();
        director->setWindowSize(sg::Size(kWidth, kHeight));
        director->setProjectionMode(sg::Director::Projection2D);
        dispatcher()->setDispatchEnabled(true);
        Vrn::IsoMath::setTileSizeSource([] { return 200; });

        root = sg::Node::make();
        root->retain();
        area = sg::Node::make();
        root->attachChild(area);
        camera = sg::Camera::make();
        camera->retain();
        camera->initOrthographic(kWidth, kHeight, 1.0f, 1000.0f);
        camera->setPosition3D(sg::Vec3(-kWidth / 2, 500.0f, kHeight / 2));
        camera->lookAtPoint(sg::Vec3(-kWidth / 2, 0.0f, kHeight / 2), sg::Vec3(0.0f, 0.0f, -1.0f));

        Vrn::Error::clearReentrancy();
        Vrn::Error::setErrorHandler([this](const std::string& title, const std::string& message) {
            errors.push_back(title + "|" + message);
            Vrn::Error::clearReentrancy();
        });
    }

    void TearDown() override
    {
        Vrn::Error::setErrorHandler(nullptr);
        Vrn::Error::clearReentrancy();
        for (auto& [id, touch] : fingers) touch->release();
        fingers.clear();
        camera->release();
        root->release();
        dispatcher()->setDispatchEnabled(savedDispatch);
        director->setWindowSize(savedWindow);
        director->setProjectionMode(sg::Director::Projection2D);
    }

    static sg::EventDispatcher* dispatcher() { return sg::Director::getInstance()->getEventDispatcher(); }

    // Sends one event; a finger is made at its first event and lifted by ended and cancelled.
    void send(sg::EventTouch::Phase phase, std::initializer_list<Finger> list)
    {
        sg::EventTouch event;
        event.setPhase(phase);
        for (const Finger& f : list) {
            sg::Touch*& touch = fingers[f.id];
            if (!touch) touch = new sg::Touch();
            touch->recordPosition(f.id, f.x, f.y);
            if (f.force >= 0.0f) touch->recordForce(f.force, f.maxForce);
            event.addTouch(touch);
        }
        dispatcher()->dispatchEvent(&event);
        if (phase == sg::EventTouch::Phase::Ended || phase == sg::EventTouch::Phase::Cancelled) {
            for (const Finger& f : list) {
                fingers[f.id]->release();
                fingers.erase(f.id);
            }
        }
    }
    void began(std::initializer_list<Finger> list) { send(sg::EventTouch::Phase::Began, list); }
    void moved(std::initializer_list<Finger> list) { send(sg::EventTouch::Phase::Moved, list); }
    void ended(std::initializer_list<Finger> list) { send(sg::EventTouch::Phase::Ended, list); }
    void cancelled(std::initializer_list<Finger> list) { send(sg::EventTouch::Phase::Cancelled, list); }
    void tap(float x, float y)
    {
        began({{0, x, y}});
        ended({{0, x, y}});
    }

    // The ground point and the tile point under a view point (the area node untransformed).
    static sg::Vec3 groundAt(float x, float y) { return sg::Vec3(x - kWidth / 2, 0.0f, y - kHeight / 2); }
    static sg::Vec2 tileAt(float x, float y)
    {
        const sg::Vec3 g = groundAt(x, y);
        return Vrn::IsoMath::worldToTile(g.x, -g.z);
    }

    ModelTest::Environment env;  // texts localise as their tokens; errors are tracked here
    sg::Director* director = nullptr;
    sg::Node* root = nullptr;
    sg::Node* area = nullptr;
    sg::Camera* camera = nullptr;
    std::map<int, sg::Touch*> fingers;
    std::vector<std::string> errors;

private:
    sg::Size savedWindow;
    bool savedDispatch = false;
};

}  // namespace DecoTest
