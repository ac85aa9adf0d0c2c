#pragma once
// The saved pending wave of a garrison defender (its GarrisonDefender kind).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace KestrinMessages {
class Entity;
}

namespace Vrn {

struct GarrisonDefenderRecord {
    std::optional<std::pair<std::string, int64_t>> pendingWave;  // wave id, total damage

    // The extension is written even without a wave.
    void write(KestrinMessages::Entity& entity) const;
    // The first entry only.
    static GarrisonDefenderRecord read(const KestrinMessages::Entity& entity);
};

}  // namespace Vrn
