#pragma once
// The saved state of a goon squatter (its GoonSquatter kind): despawn countdown and queued attacks.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

struct GoonSquatterRecord {
    std::optional<float> despawnTimeLeft;      // set when "despawnTime" is configured
    std::map<std::string, int64_t> attackCounts;  // attacker id -> queued attacks

    void write(KestrinMessages::Entity& entity) const;
    // With "despawnTime" configured, an absent field 1 gives a finished countdown (0).
    static GoonSquatterRecord read(const KestrinMessages::Entity& entity, bool despawnConfigured);
};

}  // namespace Vrn
