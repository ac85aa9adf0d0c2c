#pragma once
// The play log of one campus: counters and first-time flags kept as (key, value) text records,
// and the time played on the campus. A counter is a key with one record whose value is the count
// in decimal; a flag is a pair whose presence is the fact. Saved with the campus.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

namespace KestrinMessages {
class PlayLog;
}

namespace Vrn {

class PlayLog {
public:
    using Record = std::pair<std::string, std::string>;

    // Counters: the first record of the key in byte order; its value read as a decimal number
    // (leading digits; empty is 0; no digits at all is fatal "Invalid conversion from '%s'").
    void increment(const std::string& key);
    uint64_t getInt(const std::string& key) const;

    // Flags.
    void addRecord(const std::string& key, const std::string& value);
    bool hasRecord(const std::string& key, const std::string& value) const;
    // Calls the callback only when the pair is new.
    void addRecordOnce(const std::string& key, const std::string& value, const std::function<void()>& callback);
    const std::set<Record>& records() const { return m_records; }

    // Play time, in seconds.
    void addPlayTime(double seconds) { m_playTime += seconds; }
    double playTime() const { return m_playTime; }

    // Save and load: every record but "missionTurninReady" survives.
    void saveValues(KestrinMessages::PlayLog& message) const;
    void loadValues(const KestrinMessages::PlayLog& message);

private:
    // The first record of the key, or end.
    std::set<Record>::const_iterator findCounter(const std::string& key) const;

    std::set<Record> m_records;
    double m_playTime = 0.0;
};

}  // namespace Vrn
