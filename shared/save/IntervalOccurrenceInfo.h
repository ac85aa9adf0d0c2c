#pragma once
// A time-ordered log of occurrence times kept over a window (seconds of server time): saved as the
// packed list of IntervalOccurrenceInfo, pruned after every load.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include <google/protobuf/repeated_ptr_field.h>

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

    explicit IntervalOccurrenceInfo(int64_t window) : m_window(window) {}

    // Appends a time; with three or more entries, a time older than the one before re-sorts.
    void record(int64_t time);
    // Drops times older than now minus the window (a time exactly there stays).
    void prune(int64_t now);
    // Times at or after now minus `seconds`, counted from the newest.
    int countWithin(int64_t now, int64_t seconds) const;
    // The first time at or after now minus `seconds`, or -1.
    int64_t firstWithin(int64_t now, int64_t seconds) const;

    const std::deque<int64_t>& times() const { return m_times; }
    int64_t window() const { return m_window; }

    void save(KestrinMessages::IntervalOccurrenceInfo& out) const;
    // Replaces the log by the stored times in order, then prunes.
    void load(const KestrinMessages::IntervalOccurrenceInfo& in, int64_t now);

    // A map of logs by key: one entry per key in ascending order; each loaded entry makes a log with
    // `window` (an absent value reads as an empty log), a later duplicate key winning.
    using Map = std::map<std::string, IntervalOccurrenceInfo>;
    static void saveMap(const Map& logs,
                         google::protobuf::RepeatedPtrField<KestrinMessages::Str_IntervalOccurrence>& out);
    static Map loadMap(const google::protobuf::RepeatedPtrField<KestrinMessages::Str_IntervalOccurrence>& in,
                       int64_t window, int64_t now);

private:
    int64_t m_window;
    std::deque<int64_t> m_times;
};

}  // namespace Vrn
