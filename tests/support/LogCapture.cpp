#include "support/LogCapture.h"

#include <mutex>

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Hooks.h"

namespace Vrn::TestSupport {
namespace {
std::mutex g_mutex;
std::vector<std::string> g_lines;
Hooks::ConsoleWriter g_previous = nullptr;

void capture(const char* text)
{
    std::lock_guard lock(g_mutex);
    g_lines.emplace_back(text);
}
}  // namespace

LogCapture::LogCapture()
{
    Log::testing::reset();
    std::lock_guard lock(g_mutex);
    g_lines.clear();
    g_previous = Hooks::registry().consoleLog;
    Hooks::registry().consoleLog = capture;
}

LogCapture::~LogCapture()
{
    Hooks::registry().consoleLog = g_previous;
}

const std::vector<std::string>& LogCapture::lines() const
{
    return g_lines;
}

void LogCapture::clear()
{
    std::lock_guard lock(g_mutex);
    g_lines.clear();
}

bool LogCapture::contains(const std::string& text) const
{
    std::lock_guard lock(g_mutex);
    for (const auto& l : g_lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

int contentErrors(const std::string& format)
{
    int count = 0;
    for (const auto& [entry, times] : CLog::registry())
        if (entry.format == format) count += times;
    return count;
}

}  // namespace Vrn::TestSupport
