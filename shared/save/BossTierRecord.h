#pragma once
// The saved tier state of a tiered boss (its BossCharacter kind).

#include <cstdint>
#include <optional>
#include <string>

#include "save/BossPosseRecord.h"

namespace Vrn {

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

}  // namespace Vrn
