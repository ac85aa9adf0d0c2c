#pragma once
// The campus's squatter spawn scheduler: its saved record (fired triggers, due times, spawn
// counts) and the squatters it has present on the campus, counted by id. The campus ticks it
// only for the local player's campus. Spawning on its own schedule comes with the spawn triggers.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "save/SquatterSpawnerRecord.h"

namespace KestrinMessages {
class SquatterSpawner;
}

namespace Vrn {

class Campus;

class SquatterSpawner {
public:
    explicit SquatterSpawner(Campus* campus);

    // Save and load.
    void save(KestrinMessages::SquatterSpawner& out) const;
    void load(const KestrinMessages::SquatterSpawner& in);
    const SquatterSpawnerRecord& record() const { return m_record; }

    // Time step of the local player's campus.
    void passTime(double seconds);

    // Present squatters.
    void addPresent(const std::string& squatterId);
    // Forgets one present squatter of the id.
    void removePresent(const std::string& squatterId);
    int32_t presentCount(const std::string& squatterId) const;
    // The sum of presentCount over the ids.
    int32_t presentCount(const std::vector<std::string>& squatterIds) const;
    // The spawn counts recorded for the group id (0 when none).
    int32_t spawnRecord(const std::string& groupId) const;

    // A dispatched objective event: the spawn triggers it matches fire once they exist; until
    // then only the number of events told is kept.
    void onObjectiveEvent(const std::string& name, const std::string& parameter);
    int64_t objectiveEventsTold() const { return m_objectiveEventsTold; }

    double elapsed() const { return m_elapsed; }
    Campus* campus() const { return m_campus; }

private:
    Campus* m_campus;
    SquatterSpawnerRecord m_record;
    std::map<std::string, int32_t> m_present;
    double m_elapsed = 0.0;
    int64_t m_objectiveEventsTold = 0;
};

}  // namespace Vrn
