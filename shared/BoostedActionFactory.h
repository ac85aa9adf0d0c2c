#pragma once
// The boosted actions: section "BoostedAction", keyed by "boostedActionId". One per process; the
// configuration load reloads it before the skins, which keep only boosts of known actions.

#include <string>

#include "BoostedActionInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BoostedActionFactory : public ConfigObjectFactory<BoostedActionInfo, BoostedActionFactory> {
public:
    static BoostedActionFactory& instance();

    // The record; fatal "Config empty for id %s in %s" for an id the table does not have.
    BoostedActionInfo* get(const std::string& boostedActionId) { return getConfig(boostedActionId); }

private:
    BoostedActionFactory() : ConfigObjectFactory("BoostedAction", "boostedActionId") {}
};

}  // namespace Vrn
