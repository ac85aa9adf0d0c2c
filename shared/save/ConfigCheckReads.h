#pragma once
// What the start-up configuration check reads of a stored game player, before any manager loads.

#include <string>
#include <vector>

namespace KestrinMessages {
class ZOPlayer;
}

namespace Vrn::ConfigCheckReads {

// Field 133 present and true.
bool needsAllConfig(const KestrinMessages::ZOPlayer& player);
// Some campaign node (field 131) completed at least once.
bool hasCompletedCampaignNode(const KestrinMessages::ZOPlayer& player);
// The finished live events of the event manager (field 67), in stored order.
std::vector<std::string> finishedEventIds(const KestrinMessages::ZOPlayer& player);

}  // namespace Vrn::ConfigCheckReads
