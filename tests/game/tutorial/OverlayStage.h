#pragma once
// The overlay tests' stage: the view tests' headless GL stage at 64 x 64 points (one point a
// pixel, also the design size, content scale 1), a running scene as the view-controller manager's layer over a
// white backdrop, the local game player with its tutorial, a screen whose layout holds a green
// button "button_go" (10 x 10 at (27, 27)) and "button_far" (6 x 6 at (4, 50)), the finger
// pictures (red when lifted, blue when pressed) and the bubble's layout in the file cache.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../view/ViewTestSupport.h"
#include "../core/GameFixture.h"
#include "2d/Layer.h"
#include "2d/Scene.h"
#include "NuxController.h"
#include "TutorialProgressManager.h"
#include "TutorialProgressNotes.h"
#include "TutorialStep.h"
#include "HUDDialogueFactory.h"
#include "FingerInfoFactory.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "common/Error.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "core/ImageManager.h"
#include "support/ConfigSections.h"
#include "view/AugmentedNode.h"
#include "view/ScreenScale.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace tutorialtest {

inline const char* kScreenLayout = R"({"view":{"children":[
    {"class":"button","name":"button_go","image":"tile.png","position-x":27,"position-y":27,"width":10,"height":10},
    {"class":"button","name":"button_far","image":"tile.png","position-x":4,"position-y":50,"width":6,"height":6}]}})";

inline const char* kBubbleLayout = R"({"view":{"children":[
    {"class":"view","name":"hud_dialog","width":40,"height":20,"children":[
        {"class":"image","name":"loader_character_thumbnail","image":"tile.png","width":8,"height":8},
        {"class":"view","name":"dialog_bubble","position-x":10,"width":20,"height":20,"children":[
            {"class":"image","name":"dialog_bubble_bg","image":"tile.png","width":20,"height":20},
            {"class":"label","name":"centered_label_description","font":"TestSans","dynamic-text":true}]},
        {"class":"button","name":"cta_btn","image":"tile.png","position-x":30,"width":10,"height":10,"children":[
            {"class":"label","name":"cta_btn_label","font":"TestSans","dynamic-text":true}]}]}]}})";

class OverlayStage : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        // The screen scales are taken from a 480 x 320 frame (content scale 1); then the frame and
        // the design size become the surface's.
        setUpStage(480.0f, 320.0f);
        Vrn::ScreenScale::getContentScale();
        Vrn::ScreenScale::getAssetScale(0);
        view->setFrameSize(64.0f, 64.0f);
        Vrn::TestSupport::testGame();
        m_savedHooks = Vrn::Hooks::registry();
        Vrn::Error::clearReentrancy();
        viewtest::installTestFont();
        viewtest::writePng("tile.png", 8, 8, 0, 200, 0);
        viewtest::writePng("tutorial_finger_pointer_animate0.png", 8, 8, 255, 0, 0);
        viewtest::writePng("tutorial_finger_pointer_animate1.png", 8, 8, 0, 0, 255);
        Vrn::ImageManager::getInstance().clear();
        writeLayout("tvk_overlay_screen.json", kScreenLayout);
        writeLayout("tvk_hud_dialog.json", kBubbleLayout);

        scene = sg::Scene::make();
        scene->retain();
        scene->onEnterScene();
        scene->attachChildWithOrder(sg::LayerColor::make(sg::Color4B(255, 255, 255, 255), 64.0f, 64.0f), -10);
        manager().setViewLayer(scene);
        // The root layer is made once per process: it covers this stage's screen.
        manager().getRootLayer()->setContentSize(sg::Size(64.0f, 64.0f));
        manager().getRootLayer()->setPositionXY(0.0f, 0.0f);

        player = std::make_shared<Vrn::ZOPlayer>();
        Vrn::Player::setCurrentPlayer(player);

        screen = std::make_shared<Vrn::ViewController>();
        screen->setBlocksTouches(false);
        screen->loadView("tvk_overlay_screen.json");
        manager().pushViewController(screen, false);
        ASSERT_TRUE(waitFor([&] { return node("button_go") != nullptr; }));
        // The layout places its root by screen scales this small stage leaves undefined.
        screen->getView()->setPositionXY(0.0f, 0.0f);
        // Painted green whatever its image does.
        node("button_go")->attachChildWithOrder(sg::LayerColor::make(sg::Color4B(0, 200, 0, 255), 10.0f, 10.0f), -1);
    }
    void TearDown() override
    {
        manager().reset();
        screen.reset();
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        scene->onExitScene();
        scene->release();
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::TutorialStepFactory::instance().reload();
        Vrn::HUDDialogueFactory::instance().reload();
        Vrn::FingerInfoFactory::instance().reload();
        Vrn::Hooks::registry() = m_savedHooks;
        Vrn::JsonCache::registry().clear();
        Vrn::LocalDataManager::getInstance().reload();
        ViewTest::TearDown();
    }

    static Vrn::ViewControllerManager& manager() { return Vrn::ViewControllerManager::getInstance(); }
    static void writeLayout(const std::string& name, const std::string& json)
    {
        viewtest::writeCacheFile(name, json);
        Vrn::JsonCache::registry().clear();
    }
    // English texts (token to {"en_US": text}); other files come from the file cache.
    static void useTexts(const std::string& table)
    {
        static std::string texts;
        texts = table;
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name == "GameLocalData.json") {
                out = texts;
                return true;
            }
            if (name == "EngineLocalData.json") {
                out = "{}";
                return true;
            }
            return Vrn::FileCacheManager::getInstance().readFile(out, name);
        };
        Vrn::Hooks::registry().platformLocale = [] {
            return std::vector<std::string>{"en_US", "en_US", "en", "en", "US", ""};
        };
        Vrn::JsonCache::registry().clear();
        Vrn::LocalDataManager::getInstance().reload();
    }
    // The steps and HUD dialogue lines of the test.
    static void configure(const std::string& steps, const std::string& dialogues = "[]")
    {
        Vrn::TestSupport::setSection("TutorialStep", steps);
        Vrn::TestSupport::setSection("HUDDialogue", dialogues);
        Vrn::TutorialStepFactory::instance().reload();
        Vrn::HUDDialogueFactory::instance().reload();
    }
    sg::Node* node(const char* name) const
    {
        Vrn::AugmentedNode* found = Vrn::AugmentedNode::findChild<Vrn::AugmentedNode>(screen->getView(), name);
        return found ? found->asNode() : nullptr;
    }
    Vrn::TutorialProgressManager& tutorial() const { return player->tutorialProgress(); }
    std::shared_ptr<Vrn::NuxController> overlay() const
    {
        return std::dynamic_pointer_cast<Vrn::NuxController>(manager().getOverlayViewController());
    }
    static void post(const Vrn::PassTimeNote& note) { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(note); }
    // One frame of the game: the pass-time note, then the scheduler, in steps of 1/60 s.
    void run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) {
            post(Vrn::PassTimeNote{16});
            tick(1.0f / 60.0f);
        }
    }
    void start(const std::string& id)
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(Vrn::StartTutorialNote{id});
    }
    std::vector<uint8_t> drawn(int x, int y)
    {
        drawFrame(scene);
        return pixel(x, y);
    }

    sg::Scene* scene = nullptr;
    std::shared_ptr<Vrn::ZOPlayer> player;
    std::shared_ptr<Vrn::ViewController> screen;

private:
    Vrn::Hooks::Registry m_savedHooks;
};

}  // namespace tutorialtest
