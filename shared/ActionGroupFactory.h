#pragma once
// The action groups: section "ActionGroup", keyed by "id". One per process; the configuration
// load reloads it after the character actions.

#include <string>

#include "ActionGroup.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class ActionGroupFactory : public ConfigObjectFactory<ActionGroup, ActionGroupFactory> {
public:
    static ActionGroupFactory& instance();

    // The record; fatal "Config empty for id %s in %s" for an id the table does not have.
    ActionGroup* get(const std::string& id) { return getConfig(id); }

private:
    ActionGroupFactory() : ConfigObjectFactory("ActionGroup", "id") {}
};

}  // namespace Vrn
