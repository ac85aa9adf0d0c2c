#pragma once
// The HUD tests' stage: the view tests' headless GL stage (64 x 64 points) with a running scene as
// the view-controller manager's layer, a local player, a campus play area whose modes the test
// sets, a small "tvk_hud.json" in the file cache and the HUD made over them as the root screen.
// Notes the HUD posts are recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../view/ViewTestSupport.h"
#include "../core/GameFixture.h"
#include "2d/Scene.h"
#include "Campus.h"
#include "HudController.h"
#include "HudNotes.h"
#include "Player.pb.h"
#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"
#include "ZOPlayer.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "base/Touch.h"
#include "common/Error.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Lifetime.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "model/Wallet.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"
#include "view/ViewLayerNotes.h"

namespace hudtest {

// The campus play area with its mode flags in the test's hands.
class HudArea : public Vrn::ZOPlayArea {
public:
    explicit HudArea(Vrn::Campus* campus) : Vrn::ZOPlayArea(campus) {}
    void setDecorateMode(bool on, Vrn::Placeable*, bool, int) override
    {
        m_decorateMode = on;
        modeCalls.push_back(on);
    }
    void setTargetFlag(bool on) { m_targetMode = on; }
    std::vector<bool> modeCalls;
};

// Notes as they arrive, by the names the test gives them.
struct NoteLog : Vrn::Lifetime {
    ~NoteLog() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }
    template <class Note>
    void follow(const std::string& name)
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Note>(Vrn::LifetimeCallback<void(const Note&)>(
            [name](NoteLog& self, const Note&) { self.names.push_back(name); }, *this));
    }
    int count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& seen : names) n += seen == name;
        return n;
    }
    std::vector<std::string> names;
};

// A layout with every element the HUD requires, its slide groups and buttons; an "auto-hidden"
// entry with a child. Positions are points from the bottom left of the 64 x 64 surface.
inline std::string hudLayout(const std::string& extra = {})
{
    return R"({"view":{"children":[
        {"class":"view","name":"currency_widgets","position-x":0,"position-y":44,"width":64,"height":20,"children":[
            {"class":"label","name":"label_softcurrency","text":"888","font":"TestSans","font-size":14,
             "color":[255,255,255],"position-x":2,"position-y":2,"width":40,"height":16},
            {"class":"label","name":"label_hardcurrency","text":"","font":"TestSans","position-x":44,"position-y":2,
             "width":18,"height":16},
            {"class":"button","name":"softCurrencyHudBtn","image":"tile.png","position-x":44,"position-y":16,"width":4,
             "height":4}]},
        {"class":"view","name":"left_bottom_nav","position-x":0,"position-y":0,"width":30,"height":16,"children":[
            {"class":"button","name":"button_move","image":"tile.png","position-x":0,"position-y":8,"width":8,"height":8},
            {"class":"button","name":"button_setting","image":"tile.png","position-x":10,"position-y":8,"width":8,
             "height":8}]},
        {"class":"view","name":"xpWidget","position-x":34,"position-y":38,"width":10,"height":4},
        {"class":"button","name":"character_finder","image":"tile.png","position-x":50,"position-y":8,"width":6,"height":6},
        {"class":"view","name":"tvk_chracter_finder","position-x":50,"position-y":18,"width":6,"height":6,"children":[
            {"class":"image","name":"icon_finder","image":"tile.png","width":6,"height":6}]},
        {"class":"button","name":"powerHudBtn","image":"tile.png","position-x":40,"position-y":8,"width":6,"height":6},
        {"class":"label","name":"label_power","text":"","font":"TestSans","position-x":40,"position-y":26,"width":10,"height":8},
        {"class":"button","name":"hud_cheatButton","image":"tile.png","position-x":0,"position-y":30,"width":4,"height":4},
        {"class":"view","name":"voucherWidget","position-x":0,"position-y":36,"width":4,"height":4},
        {"class":"button","name":"hud_quest_button","image":"tile.png","position-x":20,"position-y":28,"width":6,"height":6},
        {"class":"view","name":"hud_quest_widget","position-x":0,"position-y":0,"width":10,"height":10},
        {"class":"button","name":"offerwall_widget","image":"tile.png","position-x":30,"position-y":20,"width":4,"height":4},
        {"class":"view","name":"auto-hidden","children":[
            {"class":"button","name":"secret_button","image":"tile.png","width":4,"height":4}]})" +
           extra + "]}}";
}

class HudStage : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        Vrn::TestSupport::testGame();
        m_savedHooks = Vrn::Hooks::registry();
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name == "EngineLocalData.json" || name == "GameLocalData.json") {
                out = "{}";
                return true;
            }
            return Vrn::FileCacheManager::getInstance().readFile(out, name);
        };
        Vrn::JsonCache::registry().clear();
        Vrn::LocalDataManager::getInstance().reload();
        Vrn::Error::clearReentrancy();
        viewtest::installTestFont();
        viewtest::writePng("tile.png", 8, 8, 200, 100, 50);
        writeLayout(Vrn::HudController::kLayoutFile, hudLayout());

        scene = sg::Scene::make();
        scene->retain();
        scene->onEnterScene();
        manager().setViewLayer(scene);

        // The wallet's currencies, which the HUD's labels show.
        Vrn::Wallet::getCurrencyTypes().setTypes(
            {{"regular", 0}, {"premium", 1}, {"bronze", 2}, {"silver", 3}, {"gold", 4}, {"event", 5}});
        player = std::make_shared<Vrn::ZOPlayer>();
        campus = std::make_unique<Vrn::Campus>(nullptr);
        area = new HudArea(campus.get());
        notes.follow<Vrn::HudControllerLoaded>("loaded");
        notes.follow<Vrn::HudTouchedNote>("touched");
        notes.follow<Vrn::ViewChangedNote>("viewChanged");
    }
    void TearDown() override
    {
        manager().reset();
        hud.reset();
        area->release();
        campus.reset();
        player.reset();
        scene->onExitScene();
        scene->release();
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::Hooks::registry() = m_savedHooks;
        Vrn::JsonCache::registry().clear();
        ViewTest::TearDown();
    }

    static Vrn::ViewControllerManager& manager() { return Vrn::ViewControllerManager::getInstance(); }
    // A layout file in the file cache, read afresh.
    static void writeLayout(const std::string& name, const std::string& json)
    {
        viewtest::writeCacheFile(name, json);
        Vrn::JsonCache::registry().clear();
    }
    // The HUD over the play area, made the root screen; ready once its layout is wired.
    void makeHud()
    {
        hud = std::make_shared<Vrn::HudController>(player.get(), area);
        manager().setBackgroundViewController(hud);
        ASSERT_TRUE(waitFor([&] { return hud->isLoaded(); }));
    }
    template <class T = Vrn::View>
    T* element(const char* name) const
    {
        return Vrn::AugmentedNode::findChild<T>(hud->getView(), name);
    }
    // A touch at a point of the scene (one touch id per test).
    sg::Touch* touchAt(const sg::Vec2& at) const
    {
        const sg::Vec2 screen = director->glToScreen(at);
        auto* touch = new sg::Touch();
        touch->autorelease();
        touch->recordPosition(1, screen.x, screen.y);
        return touch;
    }
    // Taps a button as the manager's routing does (a touch inside it begins and ends).
    void tap(Vrn::Button* button) const
    {
        ASSERT_NE(button, nullptr);
        sg::Touch* touch = touchAt(button->nodePointToWorldSpace(sg::Vec2(1, 1)));
        button->onTouchBegan(touch);
        button->onTouchEnded(touch);
    }
    // Runs the scheduler in frames of 1/60 s.
    void run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) tick(1.0f / 60.0f);
    }

    sg::Scene* scene = nullptr;
    std::shared_ptr<Vrn::ZOPlayer> player;
    std::unique_ptr<Vrn::Campus> campus;
    HudArea* area = nullptr;
    std::shared_ptr<Vrn::HudController> hud;
    NoteLog notes;
    Vrn::TestSupport::LogCapture log;

private:
    Vrn::Hooks::Registry m_savedHooks;
};

}  // namespace hudtest
