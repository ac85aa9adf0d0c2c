#include "save/RelicRecord.h"

#include <algorithm>

#include "Torvik.pb.h"
#include "common/DLog.h"
#include "save/SaveValues.h"

namespace Vrn {

void RelicSpawnerRecord::write(KestrinMessages::RelicSpawner& out) const
{
    out.set_spawner_id(spawnerId);
    for (const auto& [typeId, points] : guardTypePoints) {
        auto& type = *out.add_guard_types();
        type.set_guard_type_id(typeId);
        type.set_progression_points(points);
    }
    int32_t lastVacated = lastVacatedPosition;
    for (const auto& [position, relic] : relics) {
        if (relic.state == RelicRecord::kFinished) {
            lastVacated = position;
            continue;
        }
        auto& saved = *out.add_relics();
        saved.set_relic_id(relic.relicId);
        saved.set_position(position);
        saved.set_guarded_kind(relic.guardedKind);
        saved.set_state(relic.state);
        for (const float roll : relic.lootRolls) SaveValues::writeRoll(roll, *saved.add_loot_rolls());
        SaveValues::writeRoll(SaveValues::drawRoll(), *saved.mutable_fresh_roll());
        if (relic.guard && relic.guard->defeatedAt <= 0) {
            auto& guard = *saved.mutable_guard();
            guard.set_guard_id(relic.guard->guardId);
            guard.set_guard_type_id(relic.guard->guardTypeId);
            guard.set_rank(relic.guard->rank);
            *guard.mutable_actor() = relic.guard->actor;
        }
    }
    out.set_last_vacated_position(lastVacated);
}

RelicSpawnerRecord RelicSpawnerRecord::read(const KestrinMessages::RelicSpawner& in,
                                            const std::vector<std::string>& guardTypes)
{
    const auto listed = [&](const std::string& id) {
        if (std::find(guardTypes.begin(), guardTypes.end(), id) == guardTypes.end())
            VRN_FAIL("RelicSpawner::getRelicGaurdType called with invalid type, %s.", id.c_str());
    };
    RelicSpawnerRecord spawner;
    spawner.spawnerId = in.spawner_id();
    for (const auto& type : in.guard_types()) {
        listed(type.guard_type_id());
        spawner.guardTypePoints[type.guard_type_id()] = type.progression_points();
    }
    for (const auto& saved : in.relics()) {
        if (spawner.relics.count(saved.position()))
            VRN_FAIL("Attempting to replace eisting relic. [id=%s; position=%i]", saved.relic_id().c_str(),
                     saved.position());
        RelicRecord relic;
        relic.relicId = saved.relic_id();
        relic.guardedKind = saved.guarded_kind();
        relic.state = saved.state();
        for (const auto& roll : saved.loot_rolls()) relic.lootRolls.push_back(SaveValues::readRoll(roll, SaveValues::drawRoll()));
        if (saved.has_guard()) {
            listed(saved.guard().guard_type_id());
            RelicGuardRecord guard;
            guard.guardId = saved.guard().guard_id();
            guard.guardTypeId = saved.guard().guard_type_id();
            guard.rank = saved.guard().rank();
            guard.actor = saved.guard().actor();
            if (saved.guard().has_defeated_at()) guard.defeatedAt = saved.guard().defeated_at();
            relic.guard = std::move(guard);
        }
        spawner.relics.emplace(saved.position(), std::move(relic));
    }
    spawner.lastVacatedPosition = in.last_vacated_position();
    return spawner;
}

void RelicManagerRecord::write(KestrinMessages::RelicManager& out) const
{
    for (const auto& [id, spawner] : spawners) spawner.write(*out.add_spawners());
}

RelicManagerRecord RelicManagerRecord::read(
    const KestrinMessages::RelicManager& in,
    const std::function<std::vector<std::string>(const std::string&)>& guardTypesOf)
{
    RelicManagerRecord manager;
    for (const auto& saved : in.spawners()) {
        if (manager.spawners.count(saved.spawner_id()))
            VRN_FAIL("Attempting to replace existing relic spawner. [id=%s]", saved.spawner_id().c_str());
        manager.spawners.emplace(saved.spawner_id(), RelicSpawnerRecord::read(saved, guardTypesOf(saved.spawner_id())));
    }
    return manager;
}

}  // namespace Vrn
