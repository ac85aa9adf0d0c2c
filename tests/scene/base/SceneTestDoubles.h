#pragma once
// Stand-ins for the director's collaborators: a clock stepped by hand, a GL view without a
// surface, and scenes that record what the director asks of them.

#include <string>
#include <vector>

#include "2d/Scene.h"
#include "base/Director.h"
#include "base/FrameClock.h"
#include "platform/linux/GLView.h"
#include "renderer/Renderer.h"
#include "support/GLContext.h"

namespace scenetest {

// One GL context for the binary, current on the calling thread: the statistics labels of the
// director need textures and programs.
inline void ensureGL() {
    static auto* context = new Vrn::TestSupport::GLContext(64, 64);
    context->makeCurrent();
}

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

// A scene that records the director's calls instead of running them.
class TestScene : public sg::Scene {
public:
    explicit TestScene(std::string name, bool transition = false, std::vector<std::string>* log = nullptr)
        : name(std::move(name)), transition(transition), log(log) {}
    void onExitTransitionStarted() override { record("exitStarted:" + name); }
    void onExitScene() override { record("exit:" + name); }
    void onEnterScene() override { record("enter:" + name); }
    void onEnterTransitionFinished() override { record("enterFinished:" + name); }
    void renderScene(sg::Renderer* renderer) override {
        record("render:" + name);
        renderer->addDrawnBatches(batchesPerFrame);
        renderer->addDrawnVertices(verticesPerFrame);
    }
    void record(const std::string& line) {
        if (log) log->push_back(line);
    }
    std::string name;
    bool transition;
    std::vector<std::string>* log;
    uint64_t batchesPerFrame = 0;
    uint64_t verticesPerFrame = 0;
};

class RecordingHooks : public sg::SceneGraphHooks {
public:
    bool isTransitionScene(sg::Scene* scene) override { return static_cast<TestScene*>(scene)->transition; }

    std::vector<std::string> log;
};

}  // namespace scenetest
