#pragma once
// When an event happened: occurrence times in server seconds, oldest first, and a retention
// window. Times older than the window are forgotten only when the record is loaded (from the
// save or from JSON). Owners count occurrences in the last so many seconds to rate-limit things.
// "Now" is always the engine's current time.

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include <google/protobuf/repeated_ptr_field.h>

#include "common/JsonMap.h"

namespace KestrinMessages {
class IntervalOccurrenceInfo;
class Str_IntervalOccurrence;
}  // namespace KestrinMessages

namespace Vrn {

class IntervalOccurrenceInfo {
public:
    // Windows of the holders.
    static constexpr int64_t kFourteenDays = 1209600;  // "14d"
    static constexpr int64_t kSevenDays = 604800;      // "7d"

    // The window of "7d".
    IntervalOccurrenceInfo();
    explicit IntervalOccurrenceInfo(int64_t window) : m_interval(window) {}

    // Recording
    // Drops times from the front while the front is older than now minus the window.
    virtual void removeExpired();
    // Appends now; never sorts.
    void recordOccurrence();
    // Appends the time; sorts the whole list only when it is smaller than the time before it.
    void addOccurrence(int64_t time);

    // Queries
    bool hasOccurrence(int64_t time) const;
    // Times at or after `time`, counted from the back; stops at the first older time.
    uint32_t numOccurrencesSince(int64_t time) const;
    uint32_t numOccurrencesInLastSeconds(int64_t seconds) const;
    // The first time not smaller than `time` (lower bound), or -1.
    int64_t firstOccurrenceSince(int64_t time) const;
    int64_t firstOccurrenceInLastSeconds(int64_t seconds) const;

    const std::deque<int64_t>& occurrenceTimestamps() const { return m_occurrenceTimestamps; }
    int64_t interval() const { return m_interval; }

    // Save and JSON forms; both loads replace the list, then remove what expired.
    void save(KestrinMessages::IntervalOccurrenceInfo& out) const;
    void load(const KestrinMessages::IntervalOccurrenceInfo& in);
    void loadFromJson(const JsonMap& json);
    JsonMap toJson() const;

    // Records by key, saved as key/record pairs in ascending key order; each loaded entry gets
    // `window` (a later duplicate key wins).
    using Map = std::map<std::string, IntervalOccurrenceInfo>;
    static void saveMap(const Map& records,
                        google::protobuf::RepeatedPtrField<KestrinMessages::Str_IntervalOccurrence>& out);
    static Map loadMap(const google::protobuf::RepeatedPtrField<KestrinMessages::Str_IntervalOccurrence>& in,
                       int64_t window);

private:
    std::deque<int64_t> m_occurrenceTimestamps;
    int64_t m_interval;
};

}  // namespace Vrn
