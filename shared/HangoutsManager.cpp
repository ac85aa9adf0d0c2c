#include "HangoutsManager.h"

#include "Character.h"
#include "Predicate.h"
#include "core/ConfigurationSet.h"

namespace Vrn::Hangouts {

bool Manager::isEnabled()
{
    const std::string expression = ConfigurationSet::getInstance()
                                       .getMap("HangoutsParameters", true)
                                       .getStringOr("hangoutsEnabledPredicate", std::string());
    return Predicate{expression, false}.evaluate();
}

void Manager::addEntry(const std::string& characterId)
{
    m_entries.emplace(characterId, nullptr);
}

std::shared_ptr<Character> Manager::character(const std::string& characterId) const
{
    const auto it = m_entries.find(characterId);
    return it == m_entries.end() ? nullptr : it->second;
}

void Manager::attachCharacter(const std::shared_ptr<Character>& character)
{
    if (!character) return;
    const auto it = m_entries.find(character->getId());
    if (it != m_entries.end()) it->second = character;
}

}  // namespace Vrn::Hangouts
