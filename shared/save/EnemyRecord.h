#pragma once
// The saved state of the campus's enemies, written after the actor's own values by each class and
// its bases: a tiered boss (BossCharacter), a goon squatter (GoonSquatter), a boss goon squatter's
// posse (BossGoonSquatter), a garrison defender (GarrisonDefender) and the posse format they share.

#include <cstdint>
#include <functional>
#include <map>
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

struct BossTierRecord {
    // Tier states: 0 none, 1 available, 2 defeated, 3 expired, 4 streak ended.
    int32_t tierIndex = 0;
    int32_t tierState = 0;
    float availableTimeLeft = 0;
    float cooldownTimeLeft = 0;
    int32_t expiryCount = 0;
    // Written by a plain boss only (a streak boss keeps its posse in BossGoonSquatter).
    std::optional<BossPosseRecord> posse;
    std::optional<std::string> defeatActionsMarker;

    // States outside 1 to 4 are written as 0; times as -1 outside their states.
    void write(KestrinMessages::Entity& entity) const;

    struct Load {
        int32_t tierIndex = 0;
        int32_t tierState = 0;
        std::optional<float> availableTimeLeft;  // for the availability countdown
        std::optional<float> availableLength;    // 0 for a reloaded expired tier
        std::optional<float> cooldownTimeLeft;
        std::optional<int32_t> expiryCount;
        std::optional<std::string> defeatActionsMarker;
        bool hidden = false;
    };
    // A tier index outside [0, tierCount) falls back to 0 with a content error; an expired tier
    // reloads as available with nothing left and one expiry fewer. `streakBoss` reads no marker,
    // and takes the cooldown and hides in state 4 as well.
    static Load read(const KestrinMessages::Entity& entity, const std::string& bossId, int32_t tierCount,
                     bool streakBoss);
};

struct GoonSquatterRecord {
    std::optional<float> despawnTimeLeft;      // set when "despawnTime" is configured
    std::map<std::string, int64_t> attackCounts;  // attacker id -> queued attacks

    void write(KestrinMessages::Entity& entity) const;
    // With "despawnTime" configured, an absent field 1 gives a finished countdown (0).
    static GoonSquatterRecord read(const KestrinMessages::Entity& entity, bool despawnConfigured);
};

struct GarrisonDefenderRecord {
    std::optional<std::pair<std::string, int64_t>> pendingWave;  // wave id, total damage

    // The extension is written even without a wave.
    void write(KestrinMessages::Entity& entity) const;
    // The first entry only.
    static GarrisonDefenderRecord read(const KestrinMessages::Entity& entity);
};

// The BossGoonSquatter extension: its posse, written only when it has member slots.
namespace BossGoonSquatterRecord {
void write(const BossPosseRecord& posse, KestrinMessages::Entity& entity);
// Field 2 when present, else the older field 1.
BossPosseRecord read(const KestrinMessages::Entity& entity,
                     const std::function<std::vector<std::string>(const std::string&)>& spawnIds);
}  // namespace BossGoonSquatterRecord

}  // namespace Vrn
