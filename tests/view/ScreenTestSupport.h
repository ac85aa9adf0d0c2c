#pragma once
// The screen tests' stage: the view stage with the GL view detached (touches are read on the
// bare 64 x 64 window, one point a pixel, y up), a running scene given to the view-controller
// manager, an error handler that records, and touches and keys injected into the dispatcher.

#include <string>
#include <vector>

#include "2d/Scene.h"
#include "ViewTestSupport.h"
#include "base/Director.h"
#include "base/Event.h"
#include "base/EventDispatcher.h"
#include "base/Touch.h"
#include "common/Error.h"
#include "view/ScreenScale.h"
#include "view/ViewControllerManager.h"

namespace viewtest {

class ScreenTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        Vrn::ScreenScale::getContentScale();
        director->attachGLView(nullptr);
        scene = sg::Scene::make();
        scene->retain();
        manager().setViewLayer(scene);
        scene->onEnterScene();
        Vrn::Error::setErrorHandler([this](const std::string& title, const std::string& message) {
            errors.push_back(title + "|" + message);
            Vrn::Error::clearReentrancy();  // as the error screen's restart does
        });
    }
    void TearDown() override
    {
        Vrn::Error::setErrorHandler(nullptr);
        manager().reset();
        scene->onExitScene();
        scene->release();
        ViewTest::TearDown();
    }
    static Vrn::ViewControllerManager& manager() { return Vrn::ViewControllerManager::getInstance(); }
    static sg::EventDispatcher* dispatcher() { return sg::Director::getInstance()->getEventDispatcher(); }

    // One finger: began creates it, ended and cancelled lift it.
    void send(sg::EventTouch::Phase phase, float x, float y)
    {
        if (!finger) {
            finger = new sg::Touch();
        }
        finger->recordPosition(1, x, 64.0f - y);
        sg::EventTouch event;
        event.addTouch(finger);
        event.setPhase(phase);
        dispatcher()->dispatchEvent(&event);
        if (phase == sg::EventTouch::Phase::Ended || phase == sg::EventTouch::Phase::Cancelled) {
            finger->release();
            finger = nullptr;
        }
    }
    void tap(float x, float y)
    {
        send(sg::EventTouch::Phase::Began, x, y);
        send(sg::EventTouch::Phase::Ended, x, y);
    }
    void key(int code)
    {
        sg::EventKeyboard event(sg::EventKeyboard::KeyCode(code), false);
        dispatcher()->dispatchEvent(&event);
    }

    sg::Scene* scene = nullptr;
    sg::Touch* finger = nullptr;
    std::vector<std::string> errors;
};

}  // namespace viewtest
