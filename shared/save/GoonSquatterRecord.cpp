#include "save/GoonSquatterRecord.h"

#include <utility>

#include "save/SaveChain.h"

namespace Vrn {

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

}  // namespace Vrn
