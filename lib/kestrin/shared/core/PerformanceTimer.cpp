#include "core/PerformanceTimer.h"

#include <chrono>
#include <limits>
#include <memory>

namespace Vrn {

namespace {

int64_t systemMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

PerformanceTimer::Clock g_clock = nullptr;
int64_t g_depth = 0;
std::unique_ptr<PerfTable> g_table;

}  // namespace

void PerformanceTimer::setClock(Clock clock) { g_clock = clock; }

int64_t PerformanceTimer::now() { return g_clock ? g_clock() : systemMicros(); }

int64_t PerformanceTimer::depth() { return g_depth; }

PerformanceTimer::PerformanceTimer(std::string name) : m_name(std::move(name)), m_start(now())
{
    ++g_depth;
}

PerformanceTimer::~PerformanceTimer()
{
    const int64_t end = now();
    --g_depth;
    PerfTable::getInstance().addSample(m_name, g_depth, float(double(end - m_start) / 1000.0));
}

PerfTable& PerfTable::getInstance()
{
    if (!g_table) g_table = std::make_unique<PerfTable>();
    return *g_table;
}

void PerfTable::reset() { g_table = std::make_unique<PerfTable>(); }

PerfTable::PerfTable()
    : m_fpsMin(std::numeric_limits<int64_t>::max()), m_lastFrameTime(PerformanceTimer::now())
{
}

void PerfTable::addSample(const std::string& name, int64_t depth, float milliseconds)
{
    m_samples[{depth, name}] += milliseconds;
}

void PerfTable::onFrame()
{
    const int64_t now = PerformanceTimer::now();
    const int64_t ms = (now - m_lastFrameTime) / 1000;
    m_lastFrameTime = now;
    ++m_frameCount;

    const int64_t fps = ms != 0 ? 1000 / ms : 0;
    m_fpsSum += fps;
    if (fps < m_fpsMin)
        m_fpsMin = fps;
    else if (fps > m_fpsMax)
        m_fpsMax = fps;

    const int64_t budget = m_targetFps != 0 ? 1000 / m_targetFps : 0;
    if (ms > budget) {
        std::string text = "+PERF " + std::to_string(fps) + " / " + std::to_string(m_targetFps) + " FPS , " +
                           std::to_string(ms) + " / " + std::to_string(budget) + " ms\n";
        int64_t topLevel = 0;
        for (const auto& [key, milliseconds] : m_samples) {
            const int64_t whole = int64_t(milliseconds);
            if (whole <= 0) continue;
            const auto& [depth, name] = key;
            if (depth > 0) {
                text += "  ";
                for (int64_t i = 0; i < depth; ++i) text += "--";
            } else {
                topLevel += whole;
            }
            text += " " + name + " : " + std::to_string(whole) + "\n";
        }
        text += "  OTHER : " + std::to_string(ms - topLevel) + "\n";
        m_report = std::move(text);
        m_reportFrameNumber = m_frameCount;
        m_reportFrameTime = ms;
    }
    m_samples.clear();
}

}  // namespace Vrn
