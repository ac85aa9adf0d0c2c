#pragma once
// The screens' stage: the view tests' headless GL stage with a scene as the view-controller
// manager's layer, a tile image in the file cache, the effects posted while a test runs, the
// screen sounds heard, and taps on buttons (touches read on the bare 64 x 64 surface).

#include <string>
#include <vector>

#include "../../view/ViewTestSupport.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/Touch.h"
#include "common/JsonCache.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "common/JsonMap.h"
#include "common/PlayEffect.h"
#include "core/ConfigurationSet.h"
#include "core/SoundManager.h"
#include "support/WavTone.h"
#include "ZOSoundManager.h"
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
        if (m_soundsConfigured) {
            Vrn::ConfigurationSet::getInstance().clear();
            Vrn::ZOSoundManager::instance().loadConfig();
        }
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
    // The sound manager plays "<event>-<screen>.wav" for "ModalOpened" and "ModalClosed" of each
    // screen name.
    void hearScreens(const std::vector<std::string>& screens)
    {
        m_soundsConfigured = true;
        std::string sounds, playlists, events;
        for (const std::string& screen : screens) {
            for (const std::string event : {"ModalOpened", "ModalClosed"}) {
                const std::string id = event + "-" + screen;
                viewtest::writeCacheFile(id + ".wav", Vrn::TestSupport::wavToneBytes());
                const std::string sep = sounds.empty() ? "" : ",";
                sounds += sep + R"({"soundId": ")" + id + R"(", "filename": ")" + id + R"(.wav"})";
                playlists += sep + R"({"playlistId": ")" + id + R"(", "soundIds": [")" + id + R"("]})";
                events += sep + R"({"event": ")" + event + R"(", "objectId": ")" + screen + R"(", "playlistId": ")" + id +
                          R"("})";
            }
        }
        auto& config = Vrn::ConfigurationSet::getInstance();
        config.clear();
        const Vrn::JsonMap doc("{\"Sounds\": [" + sounds + "], \"Playlist\": [" + playlists + "], \"SFX\": [" + events + "]}");
        for (const std::string& key : doc.getKeys()) config.setSection(key, doc.getArray(key).node());
        Vrn::ZOSoundManager::instance().loadConfig();
        Vrn::SoundManager::getInstance()->unloadAllEffects();
    }
    // The sound files heard, oldest first.
    static std::vector<std::string> heard()
    {
        std::vector<std::string> files;
        for (const std::string& path : Vrn::SoundManager::getInstance()->cachedEffects())
            files.insert(files.begin(), path.substr(path.rfind('/') + 1));
        return files;
    }
    // Runs the scene's actions for the seconds, in steps of 50 ms.
    void frames(float seconds)
    {
        tick(0.0f);
        for (float left = seconds; left > 1e-4f; left -= 0.05f) tick(0.05f);
    }
    // The colour drawn at a point of the node (node space) when the root is drawn.
    std::vector<int> drawnColour(sg::Node* root, const sg::Node& node, const sg::Vec2& local)
    {
        drawFrame(root);
        const sg::Vec2 at = node.nodePointToWorldSpace(local);
        const std::vector<uint8_t> rgba = pixel(int(at.x), int(at.y));
        return {rgba[0], rgba[1], rgba[2]};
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

private:
    bool m_soundsConfigured = false;
};

}  // namespace screentest
