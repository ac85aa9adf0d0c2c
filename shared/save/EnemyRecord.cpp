#include "save/EnemyRecord.h"

#include <algorithm>
#include <utility>

#include "common/CLog.h"
#include "save/SaveChain.h"

namespace Vrn {
namespace {

int32_t knownState(int32_t state)
{
    return state >= 1 && state <= 4 ? state : 0;
}

}  // namespace

void BossPosseRecord::write(KestrinMessages::BossPosse& out) const
{
    for (const auto& member : members) {
        auto& saved = *out.add_members();
        saved.set_posse_id(member.posseId);
        saved.set_spawn_index(member.spawnIndex);
        if (member.guard) *saved.mutable_guard() = *member.guard;
        if (member.cooldown) SaveValues::writeCountdown(*member.cooldown, *saved.mutable_cooldown());
    }
}

BossPosseRecord BossPosseRecord::read(const KestrinMessages::BossPosse& in,
                                      const std::function<std::size_t(const std::string&)>& spawnCount)
{
    BossPosseRecord posse;
    for (const auto& saved : in.members()) {
        Member member;
        member.posseId = saved.posse_id();
        const auto count = static_cast<int64_t>(spawnCount(member.posseId));
        member.spawnIndex = count > 0 ? ((saved.spawn_index() % count) + count) % count : 0;
        if (saved.has_guard()) member.guard = saved.guard();
        if (saved.has_cooldown()) member.cooldown = SaveValues::readCountdown(saved.cooldown());
        posse.members.push_back(std::move(member));
    }
    return posse;
}

BossPosseRecord BossPosseRecord::readOlder(
    const KestrinMessages::BossGoonSquatter& in,
    const std::function<std::vector<std::string>(const std::string&)>& spawnIds)
{
    BossPosseRecord posse;
    for (const auto& saved : in.posse_progress()) {
        Member member;
        member.posseId = saved.posse_id();
        const auto ids = spawnIds(member.posseId);
        const auto found = std::find(ids.begin(), ids.end(), saved.guard_spawn_id());
        const auto position = static_cast<std::size_t>(found - ids.begin());
        member.spawnIndex = ids.empty() ? 0 : static_cast<int64_t>(position % ids.size());
        if (saved.has_guard()) member.guard = saved.guard();
        if (saved.has_cooldown_time_left()) member.cooldown = SaveValues::Countdown{0, saved.cooldown_time_left()};
        posse.members.push_back(std::move(member));
    }
    return posse;
}

void BossTierRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::actorKind(entity, KestrinMessages::boss_character);
    const int32_t state = knownState(tierState);
    out.set_tier_index(tierIndex);
    out.set_tier_state(state);
    out.set_available_time_left(state == 1 ? availableTimeLeft : -1.0f);
    out.set_cooldown_time_left(state == 2 || state == 4 ? cooldownTimeLeft : -1.0f);
    out.set_expiry_count(expiryCount);
    if (posse && !posse->members.empty()) posse->write(*out.mutable_posse());
    if (defeatActionsMarker) out.set_defeat_actions_marker(*defeatActionsMarker);
}

BossTierRecord::Load BossTierRecord::read(const KestrinMessages::Entity& entity, const std::string& bossId,
                                          int32_t tierCount, bool streakBoss)
{
    const auto& in = SaveChain::actorKind(std::as_const(entity), KestrinMessages::boss_character);
    Load load;
    load.tierIndex = in.tier_index();
    if (load.tierIndex < 0 || load.tierIndex >= tierCount) {
        VRN_CLOG("TieredBossInterface '%s' is set to invalid tier %d, falling back to 0", bossId.c_str(),
                 load.tierIndex);
        load.tierIndex = 0;
    }
    if (!streakBoss && in.has_defeat_actions_marker()) load.defeatActionsMarker = in.defeat_actions_marker();
    if (in.has_expiry_count()) load.expiryCount = in.expiry_count();
    load.tierState = knownState(in.tier_state());
    const bool cooling = load.tierState == 2 || (streakBoss && load.tierState == 4);
    if (cooling) {
        load.cooldownTimeLeft = in.cooldown_time_left();
        load.hidden = true;
    } else if (load.tierState == 1) {
        load.availableTimeLeft = in.available_time_left();
    } else if (load.tierState == 3) {
        load.tierState = 1;
        load.availableLength = 0;
        load.availableTimeLeft = 0;
        load.expiryCount = std::max(0, load.expiryCount.value_or(0) - 1);
    }
    return load;
}

void GoonSquatterRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::actorKind(entity, KestrinMessages::goon_squatter);
    if (despawnTimeLeft) out.set_despawn_time_left(*despawnTimeLeft);
    for (const auto& [attacker, count] : attackCounts) {
        auto& pair = *out.add_attack_counts();
        pair.set_attacker_id(attacker);
        pair.set_attack_count(count);
    }
}

GoonSquatterRecord GoonSquatterRecord::read(const KestrinMessages::Entity& entity, bool despawnConfigured)
{
    const auto& in = SaveChain::actorKind(std::as_const(entity), KestrinMessages::goon_squatter);
    GoonSquatterRecord record;
    if (despawnConfigured) record.despawnTimeLeft = in.has_despawn_time_left() ? in.despawn_time_left() : 0.0f;
    for (const auto& pair : in.attack_counts()) record.attackCounts[pair.attacker_id()] = pair.attack_count();
    return record;
}

void GarrisonDefenderRecord::write(KestrinMessages::Entity& entity) const
{
    auto& out = SaveChain::actorKind(entity, KestrinMessages::garrison_defender);
    if (pendingWave) {
        auto& pair = *out.add_pending_wave();
        pair.set_key(pendingWave->first);
        pair.set_value(pendingWave->second);
    }
}

GarrisonDefenderRecord GarrisonDefenderRecord::read(const KestrinMessages::Entity& entity)
{
    const auto& in = SaveChain::actorKind(std::as_const(entity), KestrinMessages::garrison_defender);
    GarrisonDefenderRecord record;
    if (in.pending_wave_size() > 0) record.pendingWave = std::make_pair(in.pending_wave(0).key(), in.pending_wave(0).value());
    return record;
}

namespace BossGoonSquatterRecord {

void write(const BossPosseRecord& posse, KestrinMessages::Entity& entity)
{
    auto& out = SaveChain::actorKind(entity, KestrinMessages::boss_goon_squatter);
    if (!posse.members.empty()) posse.write(*out.mutable_posse());
}

BossPosseRecord read(const KestrinMessages::Entity& entity,
                     const std::function<std::vector<std::string>(const std::string&)>& spawnIds)
{
    const auto& in = SaveChain::actorKind(std::as_const(entity), KestrinMessages::boss_goon_squatter);
    if (in.has_posse())
        return BossPosseRecord::read(in.posse(), [&](const std::string& id) { return spawnIds(id).size(); });
    return BossPosseRecord::readOlder(in, spawnIds);
}

}  // namespace BossGoonSquatterRecord

}  // namespace Vrn
