#pragma once
// The relics of one campus and their spawners, made by the campus on first use. It keeps its
// saved record (spawners, relics, guards) as loaded and writes it back; the campus saves it only
// while it holds a spawner.

#include <string>
#include <vector>

#include "save/RelicRecord.h"

namespace KestrinMessages {
class RelicManager;
}

namespace Vrn {

class Campus;
class ZOEvent;

class RelicManager {
public:
    explicit RelicManager(Campus* campus) : m_campus(campus) {}

    // Save and load. A spawner's guard types are not checked until spawners are configured.
    void save(KestrinMessages::RelicManager& out) const;
    void load(const KestrinMessages::RelicManager& in);
    bool hasSpawners() const { return !m_record.spawners.empty(); }
    const RelicManagerRecord& record() const { return m_record; }
    Campus* campus() const { return m_campus; }
    // The spawner's record, made when missing.
    RelicSpawnerRecord& getSpawner(const std::string& spawnerId);

    // The relic statistics hear of a live event's end.
    void onEventEnded(const ZOEvent& event) {}

private:
    Campus* m_campus;
    RelicManagerRecord m_record;
};

}  // namespace Vrn
