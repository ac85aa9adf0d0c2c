#pragma once
// The hero records: section "ProgressionCombatant", keyed by "id"; records are built on first
// request and cached until the next reload. It also maps each default skin id to the character
// id of the hero record naming it. One per process.

#include <map>
#include <string>

#include "ProgressionCombatantInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class ProgressionCombatantInfoFactory
    : public ConfigObjectFactory<ProgressionCombatantInfo, ProgressionCombatantInfoFactory> {
public:
    static ProgressionCombatantInfoFactory& instance();

    // Reads the section again, then records each hero's default skin (a later hero naming the
    // same skin wins; entries of earlier loads stay).
    void reload() override;

    // The character id of the hero whose default skin this is; empty when none names it.
    std::string combatantForSkin(const std::string& skinId) const;

private:
    ProgressionCombatantInfoFactory() : ConfigObjectFactory("ProgressionCombatant", "id") {}

    std::map<std::string, std::string> m_combatantBySkin;
};

}  // namespace Vrn
