#include "IntervalOccurrenceInfo.h"

#include <algorithm>

#include "LeaderboardTableInfo.h"
#include "Torvik.pb.h"
#include "core/EngineController.h"

namespace Vrn {

namespace {

int64_t now()
{
    return EngineController::getInstance().getCurrentTime();
}

}  // namespace

IntervalOccurrenceInfo::IntervalOccurrenceInfo() : m_interval(int64_t(parseDurationString("7d"))) {}

void IntervalOccurrenceInfo::removeExpired()
{
    const int64_t cutoff = now() - m_interval;
    while (!m_occurrenceTimestamps.empty() && m_occurrenceTimestamps.front() < cutoff)
        m_occurrenceTimestamps.pop_front();
}

void IntervalOccurrenceInfo::recordOccurrence()
{
    m_occurrenceTimestamps.push_back(now());
}

void IntervalOccurrenceInfo::addOccurrence(int64_t time)
{
    m_occurrenceTimestamps.push_back(time);
    const std::size_t size = m_occurrenceTimestamps.size();
    if (size >= 2 && time < m_occurrenceTimestamps[size - 2])
        std::sort(m_occurrenceTimestamps.begin(), m_occurrenceTimestamps.end());
}

bool IntervalOccurrenceInfo::hasOccurrence(int64_t time) const
{
    return std::find(m_occurrenceTimestamps.begin(), m_occurrenceTimestamps.end(), time) !=
           m_occurrenceTimestamps.end();
}

uint32_t IntervalOccurrenceInfo::numOccurrencesSince(int64_t time) const
{
    uint32_t count = 0;
    for (auto it = m_occurrenceTimestamps.rbegin(); it != m_occurrenceTimestamps.rend() && *it >= time; ++it)
        ++count;
    return count;
}

uint32_t IntervalOccurrenceInfo::numOccurrencesInLastSeconds(int64_t seconds) const
{
    return numOccurrencesSince(now() - seconds);
}

int64_t IntervalOccurrenceInfo::firstOccurrenceSince(int64_t time) const
{
    const auto it = std::lower_bound(m_occurrenceTimestamps.begin(), m_occurrenceTimestamps.end(), time);
    return it == m_occurrenceTimestamps.end() ? -1 : *it;
}

int64_t IntervalOccurrenceInfo::firstOccurrenceInLastSeconds(int64_t seconds) const
{
    return firstOccurrenceSince(now() - seconds);
}

void IntervalOccurrenceInfo::save(KestrinMessages::IntervalOccurrenceInfo& out) const
{
    for (const int64_t time : m_occurrenceTimestamps) out.add_occurrence_timestamps(time);
}

void IntervalOccurrenceInfo::load(const KestrinMessages::IntervalOccurrenceInfo& in)
{
    m_occurrenceTimestamps.assign(in.occurrence_timestamps().begin(), in.occurrence_timestamps().end());
    removeExpired();
}

void IntervalOccurrenceInfo::loadFromJson(const JsonMap& json)
{
    m_occurrenceTimestamps.clear();
    const JsonArray times = json.getArray("occurrenceTimestamps");
    for (std::size_t i = 0; i < times.getSize(); ++i) {
        const JsonValueType type = times.getType(i);
        const bool number = type == JsonValueType::Integer || type == JsonValueType::Float;
        m_occurrenceTimestamps.push_back(number ? times.getNumberOr(i, 0) : 0);
    }
    removeExpired();
}

JsonMap IntervalOccurrenceInfo::toJson() const
{
    JsonArray times;
    for (const int64_t time : m_occurrenceTimestamps) times.pushBack(time);
    JsonMap json;
    json.setValue("occurrenceTimestamps", times);
    return json;
}

void IntervalOccurrenceInfo::saveMap(const Map& records,
                                     google::protobuf::RepeatedPtrField<KestrinMessages::Str_IntervalOccurrence>& out)
{
    for (const auto& [key, record] : records) {
        auto& entry = *out.Add();
        entry.set_key(key);
        record.save(*entry.mutable_value());
    }
}

IntervalOccurrenceInfo::Map IntervalOccurrenceInfo::loadMap(
    const google::protobuf::RepeatedPtrField<KestrinMessages::Str_IntervalOccurrence>& in, int64_t window)
{
    Map records;
    for (const auto& entry : in) {
        IntervalOccurrenceInfo record(window);
        record.load(entry.value());
        records.insert_or_assign(entry.key(), std::move(record));
    }
    return records;
}

}  // namespace Vrn
