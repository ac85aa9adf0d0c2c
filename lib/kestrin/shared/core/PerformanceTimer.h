#pragma once
// Frame performance: scoped, named timers summed per nesting depth and name in a process-wide
// table; the table measures each frame and describes a slow one in a "+PERF " report.
// Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace Vrn {

class PerformanceTimer {
public:
    // Microseconds of the system clock; tests may replace the clock (null restores it).
    using Clock = int64_t (*)();
    static void setClock(Clock clock);
    static int64_t now();
    // The current nesting depth of open timers.
    static int64_t depth();

    explicit PerformanceTimer(std::string name);
    ~PerformanceTimer();
    PerformanceTimer(const PerformanceTimer&) = delete;
    PerformanceTimer& operator=(const PerformanceTimer&) = delete;

private:
    std::string m_name;
    int64_t m_start;
};

class PerfTable {
public:
    // Samples ordered by depth, then name bytewise.
    using SampleMap = std::map<std::pair<int64_t, std::string>, float>;

    static PerfTable& getInstance();
    // Puts a fresh table (every counter at its start value) in place of the shared one.
    static void reset();

    PerfTable();

    void addSample(const std::string& name, int64_t depth, float milliseconds);
    // Measures the frame since the last call and builds a report when it overran the budget.
    void onFrame();

    const std::string& report() const { return m_report; }
    int64_t reportFrameTime() const { return m_reportFrameTime; }
    int64_t reportFrameNumber() const { return m_reportFrameNumber; }
    int64_t frameCount() const { return m_frameCount; }
    int64_t fpsSum() const { return m_fpsSum; }
    int64_t fpsMin() const { return m_fpsMin; }
    int64_t fpsMax() const { return m_fpsMax; }
    int64_t targetFps() const { return m_targetFps; }
    void setTargetFps(int64_t fps) { m_targetFps = fps; }
    const SampleMap& samples() const { return m_samples; }

private:
    std::string m_report;
    int64_t m_reportFrameTime = 0;
    int64_t m_reportFrameNumber = 0;
    int64_t m_frameCount = 1;
    int64_t m_fpsSum = 0;
    int64_t m_fpsMin;
    int64_t m_fpsMax = 0;
    int64_t m_targetFps = 30;
    int64_t m_lastFrameTime;
    SampleMap m_samples;
};

}  // namespace Vrn
