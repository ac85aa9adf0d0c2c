#pragma once
// The frame timer that stands in for the screen's display link: a link counts 60 Hz screen
// refreshes on the monotonic clock and runs the director's frame every `interval` refreshes.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace sg {

class SGDirectorCaller {
public:
    static constexpr double kRefreshRate = 60.0;

    static SGDirectorCaller* sharedDirectorCaller();
    // Stops and deletes the shared caller; the next sharedDirectorCaller makes a fresh one.
    static void destroy();

    // (Re)creates and schedules the link with the current interval.
    void startMainLoop();
    // Drops the link; harmless when none is scheduled.
    void stopMainLoop();
    // interval := seconds x 60 (truncated), then a new link.
    void setAnimationInterval(double seconds);
    // The tick: makes the GL view's context current and runs the director's frame.
    void doCaller();

    int interval() const { return interval_; }
    void setInterval(int interval) { interval_ = interval; }

    bool isRunning() const { return displayLink_ != nullptr; }
    // The frame interval of the scheduled link (0 when none), and how many links were made.
    int linkFrameInterval() const;
    uint64_t linksCreated() const { return linksCreated_; }

    // One screen refresh: fires the tick every link-interval refreshes (an interval below 1
    // fires on every refresh).
    void refresh();
    // Paces refreshes on the monotonic clock while a link is scheduled and keepGoing says so.
    void runLoop(const std::function<bool()>& keepGoing);

private:
    struct DisplayLink {
        int frameInterval = 1;
        int refreshesSinceFire = 0;
        std::chrono::steady_clock::time_point nextRefresh;
    };

    SGDirectorCaller() = default;

    std::unique_ptr<DisplayLink> displayLink_;
    int interval_ = 1;
    uint64_t linksCreated_ = 0;
};

}  // namespace sg
