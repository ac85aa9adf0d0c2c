#pragma once
// The two counters of the player's game summary, saved in ZOPlayer field 24.

#include <cstdint>

namespace KestrinMessages {
class GameSummary;
}

namespace Vrn {

struct GameSummaryRecord {
    int32_t storiesCompleted = 0;
    int32_t storiesExpired = 0;

    void write(KestrinMessages::GameSummary& out) const;
    static GameSummaryRecord read(const KestrinMessages::GameSummary& in);
};

}  // namespace Vrn
