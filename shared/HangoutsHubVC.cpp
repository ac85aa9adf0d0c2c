#include "HangoutsHubVC.h"

#include "Character.h"
#include "CharacterActionInfo.h"
#include "ZODialogManagerModals.h"

namespace Vrn {

namespace Hangouts {

std::vector<std::shared_ptr<Character>> heroesOnAction(const std::string&, const CharacterActionInfo&)
{
    return {};
}

}  // namespace Hangouts

HangoutsHubVC::Builder& HangoutsHubVC::Builder::restoreLastPair()
{
    m_restoreLastPair = true;
    return *this;
}

HangoutsHubVC::Builder& HangoutsHubVC::Builder::setActionPicker(const CharacterActionInfo& action)
{
    m_actionId = action.actionId();
    m_actionPicker = true;
    return *this;
}

HangoutsHubVC::Builder& HangoutsHubVC::Builder::setAction(const CharacterActionInfo& action)
{
    m_actionId = action.actionId();
    return *this;
}

HangoutsHubVC::Builder& HangoutsHubVC::Builder::setHero(int slot, const std::shared_ptr<Character>& hero)
{
    if (slot == 0 || slot == 1) m_heroIds[slot] = hero ? hero->getId() : std::string();
    return *this;
}

std::shared_ptr<ViewController> HangoutsHubVC::Builder::build() const
{
    return detail::pendingScreen("Vrn::HangoutsHubVC", m_relationshipId, m_actionId, m_heroIds[0], m_heroIds[1],
                                 std::string(m_restoreLastPair ? "restoreLastPair" : ""),
                                 std::string(m_actionPicker ? "actionPicker" : ""));
}

}  // namespace Vrn
