#pragma once
// The player's luck per loot drop, saved as the LuckTracker of ZOPlayer field 118.

#include <map>
#include <string>

namespace KestrinMessages {
class LuckTracker;
}

namespace Vrn {

// Luck by drop id.
namespace LuckRecord {
using Map = std::map<std::string, float>;
// One pair per drop id in ascending byte order, both fields set; an empty map still writes the tracker.
void write(const Map& luck, KestrinMessages::LuckTracker& out);
// Sets entries without clearing; a later duplicate wins; missing fields read as "" and 0.
void read(const KestrinMessages::LuckTracker& in, Map& luck);
}  // namespace LuckRecord

}  // namespace Vrn
