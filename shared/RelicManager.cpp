#include "RelicManager.h"

#include "Torvik.pb.h"

namespace Vrn {

void RelicManager::save(KestrinMessages::RelicManager& out) const { m_record.write(out); }

RelicSpawnerRecord& RelicManager::getSpawner(const std::string& spawnerId)
{
    RelicSpawnerRecord& spawner = m_record.spawners[spawnerId];
    spawner.spawnerId = spawnerId;
    return spawner;
}

void RelicManager::load(const KestrinMessages::RelicManager& in)
{
    // Every guard type a saved relic names is accepted as listed.
    m_record = RelicManagerRecord::read(in, [&in](const std::string& spawnerId) {
        std::vector<std::string> types;
        for (const auto& spawner : in.spawners()) {
            if (spawner.spawner_id() != spawnerId) continue;
            for (const auto& type : spawner.guard_types()) types.push_back(type.guard_type_id());
            for (const auto& relic : spawner.relics())
                if (relic.has_guard()) types.push_back(relic.guard().guard_type_id());
        }
        return types;
    });
}

}  // namespace Vrn
