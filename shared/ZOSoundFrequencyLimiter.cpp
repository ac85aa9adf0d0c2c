#include "ZOSoundFrequencyLimiter.h"

#include <chrono>

#include "common/JsonMap.h"

namespace Vrn {

namespace {

int64_t steadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isNumber(JsonValueType type) { return type == JsonValueType::Integer || type == JsonValueType::Float; }

}  // namespace

ZOSoundFrequencyLimiter::ZOSoundFrequencyLimiter(Clock clock) { setClock(std::move(clock)); }

void ZOSoundFrequencyLimiter::setClock(Clock clock) { m_clock = clock ? std::move(clock) : Clock(steadyNow); }

void ZOSoundFrequencyLimiter::load(const JsonArray& rows)
{
    clear();
    for (std::size_t i = 0; i < rows.getSize(); ++i) {
        if (rows.getType(i) != JsonValueType::Object) continue;
        const JsonMap row = rows.getMap(i);
        Rule rule;
        if (isNumber(row.getType("count"))) rule.count = row.getIntOr("count", 1);
        // A fraction is cut off.
        if (isNumber(row.getType("duration"))) rule.duration = row.getInt64Or("duration", 1);
        m_rules.emplace(row.getString("frequencyId"), rule);
    }
}

void ZOSoundFrequencyLimiter::clear()
{
    m_assignments.clear();
    m_windows.clear();
    m_rules.clear();
}

bool ZOSoundFrequencyLimiter::assignPlaylist(const std::string& frequencyId, const std::string& playlistId)
{
    const auto rule = m_rules.find(frequencyId);
    if (rule == m_rules.end()) return false;
    return m_assignments.emplace(playlistId, &rule->second).second;
}

bool ZOSoundFrequencyLimiter::hasRunOut(const Window& window, const Rule& rule, int64_t now)
{
    // Wide arithmetic: a huge or negative duration must not wrap.
    return __int128(window.start) + __int128(rule.duration) * 1000000 < __int128(now);
}

bool ZOSoundFrequencyLimiter::canPlay(const std::string& playlistId) const
{
    const auto assignment = m_assignments.find(playlistId);
    if (assignment == m_assignments.end()) return true;
    const auto window = m_windows.find(playlistId);
    if (window == m_windows.end()) return true;
    const Rule& rule = *assignment->second;
    return hasRunOut(window->second, rule, now()) || window->second.plays < rule.count;
}

void ZOSoundFrequencyLimiter::recordPlay(const std::string& playlistId)
{
    const auto assignment = m_assignments.find(playlistId);
    if (assignment == m_assignments.end()) return;
    const int64_t at = now();
    const auto [window, created] = m_windows.try_emplace(playlistId, Window{at, 1});
    if (created) return;
    if (hasRunOut(window->second, *assignment->second, at))
        window->second = Window{at, 1};
    else
        ++window->second.plays;
}

}  // namespace Vrn
