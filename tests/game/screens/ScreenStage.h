#pragma once
// The screens' stage: the view tests' headless GL stage with a scene as the view-controller
// manager's layer, a tile image in the file cache, the effects posted while a test runs, and
// taps on buttons (touches read on the bare 64 x 64 surface).

#include <string>
#include <vector>

#include "../../view/ViewTestSupport.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/Touch.h"
#include "common/JsonCache.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "common/PlayEffect.h"
#include "view/Button.h"
#include "view/ScreenScale.h"
#include "view/ViewControllerManager.h"

namespace screentest {

class ScreenStage : public viewtest::ViewTest, public Vrn::Lifetime {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        Vrn::ScreenScale::getContentScale();
        director->attachGLView(nullptr);
        viewtest::writePng("tile.png", 8, 8, 200, 100, 50);
        scene = sg::Scene::make();
        scene->retain();
        manager().setViewLayer(scene);
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::PlayEffect>(
            Vrn::LifetimeCallback<void(const Vrn::PlayEffect&)>(
                [](ScreenStage& self, const Vrn::PlayEffect& note) { self.effects.push_back(note.m_name); }, *this));
    }
    void TearDown() override
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this);
        manager().reset();
        scene->release();
        ViewTest::TearDown();
    }
    static Vrn::ViewControllerManager& manager() { return Vrn::ViewControllerManager::getInstance(); }
    // A layout file in the file cache, read afresh.
    static void writeLayout(const std::string& name, const std::string& json)
    {
        viewtest::writeCacheFile(name, json);
        Vrn::JsonCache::registry().clear();
    }
    static void tap(Vrn::Button* button)
    {
        const sg::Vec2 at = button->nodePointToWorldSpace(sg::Vec2(2, 2));
        auto* touch = new sg::Touch();
        touch->autorelease();
        touch->recordPosition(1, at.x, 64.0f - at.y);
        button->onTouchBegan(touch);
        button->onTouchEnded(touch);
    }

    sg::Scene* scene = nullptr;
    std::vector<std::string> effects;
};

}  // namespace screentest
