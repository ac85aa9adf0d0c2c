#pragma once
// Stand-ins for the director's collaborators: a clock stepped by hand, a GL view without a
// surface, scenes and statistics labels that record what the director asks of them.

#include <string>
#include <vector>

#include "base/Director.h"
#include "base/FrameClock.h"
#include "platform/linux/GLView.h"
#include "renderer/Renderer.h"

namespace scenetest {

class StepClock : public sg::FrameClock {
public:
    bool now(sg::TimeOfDay* out) override {
        if (failing) return false;
        *out = time;
        return true;
    }
    void advance(double seconds) {
        int64_t micros = time.seconds * 1000000 + time.microseconds + static_cast<int64_t>(seconds * 1e6 + (seconds < 0 ? -0.5 : 0.5));
        time.seconds = micros / 1000000;
        time.microseconds = micros % 1000000;
    }
    sg::TimeOfDay time{1000, 0};
    bool failing = false;
};

class TestView : public sg::GLView {
public:
    TestView(float w, float h) { setFrameSize(w, h); }
    void presentFrame() override { ++presented; }
    int presented = 0;
};

class TestScene : public sg::Ref {
public:
    explicit TestScene(std::string name, bool transition = false) : name(std::move(name)), transition(transition) {}
    std::string name;
    bool transition;
};

class TestLabel : public sg::Ref {
public:
    explicit TestLabel(std::string text) : text(std::move(text)) {}
    std::string text;
    float scale = 0.0f;
    sg::Vec2 position;
    int textChanges = 0;
};

class RecordingHooks : public sg::SceneGraphHooks {
public:
    bool isTransitionScene(sg::Ref* scene) override { return as(scene)->transition; }
    void onExitTransitionStarted(sg::Ref* scene) override { log.push_back("exitStarted:" + as(scene)->name); }
    void onExitScene(sg::Ref* scene) override { log.push_back("exit:" + as(scene)->name); }
    void onEnterScene(sg::Ref* scene) override { log.push_back("enter:" + as(scene)->name); }
    void onEnterTransitionFinished(sg::Ref* scene) override { log.push_back("enterFinished:" + as(scene)->name); }
    void renderScene(sg::Ref* scene, sg::Renderer* renderer) override {
        log.push_back("render:" + as(scene)->name);
        renderer->addDrawnBatches(batchesPerFrame);
        renderer->addDrawnVertices(verticesPerFrame);
    }
    bool loadStatsTexture() override {
        ++texturesLoaded;
        return textureAvailable;
    }
    void dropStatsTexture() override { ++texturesDropped; }
    sg::Ref* makeStatsLabel(const std::string& text) override {
        return (new TestLabel(text))->autorelease();
    }
    std::string getStatsLabelText(sg::Ref* label) override { return asLabel(label)->text; }
    void setStatsLabelText(sg::Ref* label, const std::string& text) override {
        asLabel(label)->text = text;
        ++asLabel(label)->textChanges;
    }
    void placeStatsLabel(sg::Ref* label, float scale, const sg::Vec2& position) override {
        asLabel(label)->scale = scale;
        asLabel(label)->position = position;
    }
    void visitStatsLabel(sg::Ref* label, sg::Renderer*, const sg::Mat4&) override {
        log.push_back("visit:" + asLabel(label)->text.substr(0, 3));
    }

    static TestScene* as(sg::Ref* r) { return static_cast<TestScene*>(r); }
    static TestLabel* asLabel(sg::Ref* r) { return static_cast<TestLabel*>(r); }

    std::vector<std::string> log;
    uint64_t batchesPerFrame = 0;
    uint64_t verticesPerFrame = 0;
    bool textureAvailable = true;
    int texturesLoaded = 0;
    int texturesDropped = 0;
};

}  // namespace scenetest
