// Stand-in for the lists of characters, actions, skins and buildings: every list is empty.
#include "CharacterActionInfo.h"
#include "HintManager.h"

namespace Vrn {

HintList HintManager::hintsForActionOrOverride(const std::string&, bool, const Character*, const Character*,
                                               bool directToAction)
{
    m_directToAction = directToAction;
    return {};
}

HintList HintManager::hintsForCharacterOrOverride(const std::string&, bool directToAction, bool)
{
    m_directToAction = directToAction;
    return {};
}

HintList HintManager::hintsForCharacter(const std::string&, bool) { return {}; }
HintList HintManager::hintsForAction(const std::string&, bool, const Character*, const Character*) { return {}; }
HintList HintManager::hintsForActionGroup(const std::string&) { return {}; }
HintList HintManager::hintsForSkin(const std::string&) { return {}; }
void HintManager::appendGachaHints(HintList&, const std::string&, int32_t) {}
HintList HintManager::hintsForBuilding(const std::string&) { return {}; }
HintList HintManager::hintsForTeaserBuilding(const std::string&) { return {}; }
HintList HintManager::hintsForClearingDebris(const std::string&, const std::string&) { return {}; }
HintList HintManager::hintsForRelicBuildings(const std::vector<std::string>&) { return {}; }
HintList HintManager::hintsForBasicRelic(const std::string&) { return {}; }
HintList HintManager::hintsForGuardedRelic(const std::string&) { return {}; }
HintList HintManager::hintsForRelic(const std::string&) { return {}; }

std::shared_ptr<Hint> HintManager::makeHangoutHint(const CharacterActionInfo& hangout)
{
    return std::make_shared<Hint>(std::string(), std::string(), "goToHangoutAction", hangout.actionId());
}

}  // namespace Vrn
