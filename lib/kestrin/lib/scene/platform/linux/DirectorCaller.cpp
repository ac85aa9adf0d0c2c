#include "platform/linux/DirectorCaller.h"

#include "base/Director.h"
#include "platform/linux/EAGLView.h"
#include "platform/linux/GLView.h"
#include "platform/linux/MainRunLoop.h"

namespace sg {

namespace {
SGDirectorCaller* g_sharedCaller = nullptr;
constexpr std::chrono::nanoseconds kRefreshPeriod{static_cast<int64_t>(1e9 / SGDirectorCaller::kRefreshRate)};
}  // namespace

SGDirectorCaller* SGDirectorCaller::sharedDirectorCaller() {
    if (!g_sharedCaller) g_sharedCaller = new SGDirectorCaller();
    return g_sharedCaller;
}

void SGDirectorCaller::destroy() {
    if (!g_sharedCaller) return;
    g_sharedCaller->stopMainLoop();
    delete g_sharedCaller;
    g_sharedCaller = nullptr;
}

void SGDirectorCaller::startMainLoop() {
    stopMainLoop();
    displayLink_ = std::make_unique<DisplayLink>();
    displayLink_->frameInterval = interval_;
    displayLink_->nextRefresh = std::chrono::steady_clock::now() + kRefreshPeriod;
    ++linksCreated_;
}

void SGDirectorCaller::stopMainLoop() { displayLink_.reset(); }

void SGDirectorCaller::setAnimationInterval(double seconds) {
    stopMainLoop();
    interval_ = static_cast<int>(seconds * kRefreshRate);
    displayLink_ = std::make_unique<DisplayLink>();
    displayLink_->frameInterval = interval_;
    displayLink_->nextRefresh = std::chrono::steady_clock::now() + kRefreshPeriod;
    ++linksCreated_;
}

int SGDirectorCaller::linkFrameInterval() const { return displayLink_ ? displayLink_->frameInterval : 0; }

void SGDirectorCaller::doCaller() {
    Director* director = Director::getInstance();
    GLView* view = director->getGLView();
    if (!view) return;  // nothing to draw into yet
    if (auto* native = static_cast<SGEAGLView*>(view->getNativeView())) native->makeCurrent();
    director->runFrame();
}

void SGDirectorCaller::refresh() {
    if (!displayLink_) return;
    const int every = displayLink_->frameInterval < 1 ? 1 : displayLink_->frameInterval;
    if (++displayLink_->refreshesSinceFire < every) return;
    displayLink_->refreshesSinceFire = 0;
    doCaller();
}

void SGDirectorCaller::runLoop(const std::function<bool()>& keepGoing) {
    while (displayLink_ && keepGoing()) {
        // Until the refresh, work signalled to the main run loop runs as it comes.
        while (MainRunLoop::waitUntil(displayLink_->nextRefresh)) {
            MainRunLoop::runSources();
            if (g_sharedCaller != this) return;
            if (!displayLink_) return;
        }
        const auto now = std::chrono::steady_clock::now();
        displayLink_->nextRefresh += kRefreshPeriod;
        // Far behind (a long frame): refreshes that were missed are not made up.
        if (displayLink_->nextRefresh < now) displayLink_->nextRefresh = now + kRefreshPeriod;
        refresh();
        if (g_sharedCaller != this) return;  // destroyed by the frame (the view shut down)
    }
}

}  // namespace sg
