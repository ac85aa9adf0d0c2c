#pragma once
// The saved posse of a boss (BossPosse, in a BossCharacter or a BossGoonSquatter record): one member
// slot per entry with its guard's actor record and respawn countdown, and the older PosseProgress form.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Entity.pb.h"
#include "save/SaveValues.h"

namespace KestrinMessages {
class BossPosse;
class BossGoonSquatter;
}  // namespace KestrinMessages

namespace Vrn {

// A boss posse: one member slot per entry, in slot order.
struct BossPosseRecord {
    struct Member {
        std::string posseId;
        int64_t spawnIndex = 0;
        std::optional<KestrinMessages::Entity> guard;  // the guard's own actor record
        std::optional<SaveValues::Countdown> cooldown;
    };
    std::vector<Member> members;

    void write(KestrinMessages::BossPosse& out) const;
    // `spawnCount` gives the length of a posse record's "spawnId" list; the index is taken modulo.
    static BossPosseRecord read(const KestrinMessages::BossPosse& in,
                                const std::function<std::size_t(const std::string&)>& spawnCount);
    // The older form (PosseProgress), read only when the posse field is absent; `spawnIds` gives the
    // posse record's "spawnId" list.
    static BossPosseRecord readOlder(const KestrinMessages::BossGoonSquatter& in,
                                     const std::function<std::vector<std::string>(const std::string&)>& spawnIds);
};

// The BossGoonSquatter extension: its posse, written only when it has member slots.
namespace BossGoonSquatterRecord {
void write(const BossPosseRecord& posse, KestrinMessages::Entity& entity);
// Field 2 when present, else the older field 1.
BossPosseRecord read(const KestrinMessages::Entity& entity,
                     const std::function<std::vector<std::string>(const std::string&)>& spawnIds);
}  // namespace BossGoonSquatterRecord

}  // namespace Vrn
