#pragma once
// Questions asked of a stored player document before the game has loaded it, to decide which
// configuration sections start-up needs.

#include <string>
#include <vector>

namespace KestrinMessages {
class Player;
}

namespace Vrn {

// The game player's flag that every section is needed is set, or some campaign node has been
// completed at least once.
bool hasSavedCampaignProgress(const KestrinMessages::Player& saved);

// The finished event ids of the saved event manager, in order.
std::vector<std::string> savedEventManagerStrings(const KestrinMessages::Player& saved);

}  // namespace Vrn
