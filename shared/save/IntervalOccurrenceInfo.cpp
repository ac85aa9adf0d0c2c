#include "save/IntervalOccurrenceInfo.h"

#include <algorithm>

#include "Torvik.pb.h"

namespace Vrn {

void IntervalOccurrenceInfo::record(int64_t time)
{
    m_times.push_back(time);
    if (m_times.size() >= 3 && time < m_times[m_times.size() - 2]) std::sort(m_times.begin(), m_times.end());
}

void IntervalOccurrenceInfo::prune(int64_t now)
{
    while (!m_times.empty() && m_times.front() < now - m_window) m_times.pop_front();
}

int IntervalOccurrenceInfo::countWithin(int64_t now, int64_t seconds) const
{
    int count = 0;
    for (auto it = m_times.rbegin(); it != m_times.rend() && *it >= now - seconds; ++it) ++count;
    return count;
}

int64_t IntervalOccurrenceInfo::firstWithin(int64_t now, int64_t seconds) const
{
    for (const int64_t time : m_times) {
        if (time >= now - seconds) return time;
    }
    return -1;
}

void IntervalOccurrenceInfo::save(KestrinMessages::IntervalOccurrenceInfo& out) const
{
    for (const int64_t time : m_times) out.add_occurrence_timestamps(time);
}

void IntervalOccurrenceInfo::load(const KestrinMessages::IntervalOccurrenceInfo& in, int64_t now)
{
    m_times.assign(in.occurrence_timestamps().begin(), in.occurrence_timestamps().end());
    prune(now);
}

void IntervalOccurrenceInfo::saveMap(const Map& logs,
                                     google::protobuf::RepeatedPtrField<KestrinMessages::Str_IntervalOccurrence>& out)
{
    for (const auto& [key, log] : logs) {
        auto& entry = *out.Add();
        entry.set_key(key);
        log.save(*entry.mutable_value());
    }
}

IntervalOccurrenceInfo::Map IntervalOccurrenceInfo::loadMap(
    const google::protobuf::RepeatedPtrField<KestrinMessages::Str_IntervalOccurrence>& in, int64_t window, int64_t now)
{
    Map logs;
    for (const auto& entry : in) {
        IntervalOccurrenceInfo log(window);
        log.load(entry.value(), now);
        logs.insert_or_assign(entry.key(), std::move(log));
    }
    return logs;
}

}  // namespace Vrn
