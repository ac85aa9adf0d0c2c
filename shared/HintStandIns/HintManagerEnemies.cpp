// Stand-in for the enemy, investigation and hero lists: every list is empty.
#include "HintManager.h"

namespace Vrn {

HintList HintManager::hintsForSquatter(const std::string&) { return {}; }
HintList HintManager::hintsForSquatterGroup(const std::string&) { return {}; }
HintList HintManager::hintsForLatcher(const std::string&) { return {}; }
HintList HintManager::hintsForBoss(const std::string&) { return {}; }
HintList HintManager::hintsForBossGoonSquatter(const std::string&) { return {}; }
HintList HintManager::hintsForInvestigation(const std::string&) { return {}; }
std::vector<ZOPlaceable*> HintManager::investigationBuildings(Campus&) { return {}; }
HintList HintManager::hintsForProgressionCombatant(const std::string&, int32_t) { return {}; }
HintList HintManager::hintsForProgressionCombatantLevels(const std::string&, int32_t, int32_t) { return {}; }

std::string HintManager::progressionLootKey(const std::string& heroId, char separator, int32_t tier)
{
    return heroId + separator + std::to_string(tier);
}

}  // namespace Vrn
