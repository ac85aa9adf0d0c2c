#include "save/BossPosseRecord.h"

#include <algorithm>
#include <utility>

#include "save/SaveChain.h"

namespace Vrn {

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
