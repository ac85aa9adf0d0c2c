#pragma once
// The loading screens on the view tests' stage: a scene as the screens' layer, a small layout
// with every named child, a wall clock stepped by hand and a clean tips store.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "../../view/ViewTestSupport.h"
#include "2d/Label.h"
#include "2d/Scene.h"
#include "common/JsonCache.h"
#include "core/ConfigurationSet.h"
#include "core/LoadingDispatcher.h"
#include "common/Hooks.h"
#include "core/ServerClock.h"
#include "core/UserDefaults.h"
#include "view/AugmentedNode.h"
#include "view/FontFace.h"
#include "core/ImageManager.h"
#include "view/Label.h"
#include "view/ScreenScale.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace screenstest {

// A 40 x 8 white bar at the bottom left, the labels above it.
inline const char* kLoadingLayout = R"({"view":{"width":64,"height":64,"children":[
    {"class":"progress-linear","name":"progressBar","image":"bar.png","anchor-x":0,"anchor-y":0,
     "position-x":0,"position-y":0,"width":40,"height":8},
    {"class":"label","name":"statusLabel","text":"-"},
    {"class":"view","name":"box","children":[{"class":"label","name":"tipLabel","text":"-"}]},
    {"class":"image","name":"tipImagePlaceholder","image":"bar.png"},
    {"class":"label","name":"commit_label","text":"-"},
    {"class":"label","name":"community_id_label","text":"-"},
    {"class":"label","name":"tip_label","text":"layout tip"}]}})";

class LoadingScreenFixture : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        // User defaults in memory, kept for the binary (the file cache's index lives there too).
        savedGet = Vrn::Hooks::registry().getUserDefaultString;
        savedSet = Vrn::Hooks::registry().setUserDefaultString;
        Vrn::Hooks::registry().getUserDefaultString = [](const std::string& key, const std::string& fallback) {
            const auto found = defaultsStore().find(key);
            return found == defaultsStore().end() ? fallback : found->second;
        };
        Vrn::Hooks::registry().setUserDefaultString = [](const std::string& key, const std::string& value) {
            defaultsStore()[key] = value;
        };
        ViewTest::SetUp();
        Vrn::ScreenScale::getContentScale();
        Vrn::ImageManager::getInstance().clear();
        scene = sg::Scene::make();
        scene->retain();
        // A running scene: the screens' clocks and timers are scheduled on it.
        scene->onEnterScene();
        manager().setViewLayer(scene);
        viewtest::writePng("bar.png", 8, 8, 255, 255, 255);
        viewtest::installTestFont(Vrn::kDefaultFontFace);
        viewtest::writeCacheFile("ui_modal_LoadingViewController.json", kLoadingLayout);
        Vrn::JsonCache::registry().clear();
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::UserDefaults::setString("LoadingScreenTips", "");
        Vrn::ServerClock::setWallClock([this] { return wallSeconds; });
    }
    void TearDown() override
    {
        manager().reset();
        scene->onExitScene();
        scene->release();
        Vrn::ServerClock::setWallClock({});
        Vrn::ConfigurationSet::getInstance().clear();
        ViewTest::TearDown();
        Vrn::Hooks::registry().getUserDefaultString = savedGet;
        Vrn::Hooks::registry().setUserDefaultString = savedSet;
    }
    static std::map<std::string, std::string>& defaultsStore()
    {
        static std::map<std::string, std::string> store;
        return store;
    }
    static Vrn::ViewControllerManager& manager() { return Vrn::ViewControllerManager::getInstance(); }
    template <class T>
    static T* child(sg::Node* root, const char* name)
    {
        return Vrn::AugmentedNode::findChild<T>(root, name);
    }
    static std::string text(sg::Node* root, const char* name)
    {
        auto* label = child<Vrn::Label>(root, name);
        if (!label) return "<none>";
        // A label in a font file keeps its text in the scene engine's label.
        return label->getSystemLabel() ? label->getSystemLabel()->getText() : label->getText();
    }
    // Ticks until the controller's view has been built from the layout.
    template <class Screen>
    bool waitForLayout(Screen& screen)
    {
        return waitFor([&] { return screen.getView() && child<Vrn::Label>(screen.getView(), "statusLabel"); });
    }
    // A new screen subscribed to the loading notes and queued, once its layout is built.
    template <class Screen>
    std::shared_ptr<Screen> showScreen()
    {
        auto screen = std::make_shared<Screen>();
        dispatcher.subscribeListener(*screen);
        manager().queueViewController(screen);
        EXPECT_TRUE(waitForLayout(*screen));
        return screen;
    }
    // The lit pixels of the bar's row, from the left.
    int litBarColumns()
    {
        drawFrame(scene);
        int lit = 0;
        for (int x = 0; x < 64; ++x)
            if (pixel(x, 4)[0] > 128) ++lit;
        return lit;
    }

    decltype(Vrn::Hooks::Registry::getUserDefaultString) savedGet;
    decltype(Vrn::Hooks::Registry::setUserDefaultString) savedSet;
    Vrn::LoadingDispatcher dispatcher;
    sg::Scene* scene = nullptr;
    int64_t wallSeconds = 1000000;
};

}  // namespace screenstest
