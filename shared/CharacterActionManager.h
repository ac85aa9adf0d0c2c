#pragma once
// The character actions: section "CharacterAction", keyed by "actionId". First form: the table
// and its lookups, which the skins' action lists are checked against; the candidate and
// availability lists come with the character actions. One per process; the configuration load
// reloads it before the skins.

#include <string>

#include "CharacterActionInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class CharacterActionManager : public ConfigObjectFactory<CharacterActionInfo, CharacterActionManager> {
public:
    static CharacterActionManager& instance();

    // The action's record; fatal for an id the table does not have.
    CharacterActionInfo* get(const std::string& actionId) { return getConfig(actionId); }

private:
    CharacterActionManager() : ConfigObjectFactory("CharacterAction", "actionId") {}
};

}  // namespace Vrn
