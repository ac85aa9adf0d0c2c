#pragma once
// The small value records many game records embed: a loot roll, a countdown and the claimed
// prizes of a prize ladder.

#include <set>
#include <string>

namespace KestrinMessages {
class MaterialDropper;
class TimedProgress;
class PrizeLadder;
}  // namespace KestrinMessages

namespace Vrn::SaveValues {

// Loot roll: written always; on load a present roll is taken as stored (no range check), an absent
// one leaves the roll the owner drew.
void writeRoll(float roll, KestrinMessages::MaterialDropper& out);
float readRoll(const KestrinMessages::MaterialDropper& in, float drawnRoll);
// A fresh roll in [0, 100) from the shared generator.
float drawRoll();

// Countdown: total first, then remaining; absent fields read 0.
struct Countdown {
    double total = 0;
    double remaining = 0;
};
void writeCountdown(const Countdown& countdown, KestrinMessages::TimedProgress& out);
Countdown readCountdown(const KestrinMessages::TimedProgress& in);

// Claimed prize ids: unique and ascending on write; duplicates collapse on load.
void writePrizeLadder(const std::set<std::string>& claimed, KestrinMessages::PrizeLadder& out);
std::set<std::string> readPrizeLadder(const KestrinMessages::PrizeLadder& in);

}  // namespace Vrn::SaveValues
