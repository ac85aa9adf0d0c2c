#pragma once
// The configuration record of a boss (class "BossCharacter"): the combatant keys, its tier and
// posse keys, then its combat teams, expiry, defeat actions and attack screens.

#include <string>
#include <vector>

#include "CombatantInfo.h"
#include "core/ActionPerformer.h"

namespace Vrn {

class BossCharacterInfo : public CombatantInfo {
public:
    void initFromJson(const JsonMap& record) override;

    // Tier and posse
    const std::string& bossTierId() const { return m_bossTierId; }
    const std::string& guardedHudDialogId() const { return m_guardedHudDialogId; }

    // Combat and expiry
    const std::vector<std::string>& combatTeamIds() const { return m_combatTeamIds; }
    const std::string& despawnPredicate() const { return m_despawnPredicate; }
    bool resetsTierOnExpiration() const { return m_resetsTierOnExpiration; }
    bool shouldSpillover() const { return m_shouldSpillover; }
    const ActionPerformer::ActionList& defeatedActions() const { return m_defeatedActions; }

    // Screens
    const std::string& bossAttackJson() const { return m_bossAttackJson; }
    const std::string& bossAttackCellJson() const { return m_bossAttackCellJson; }
    bool showBossVC() const { return m_showBossVC; }

private:
    std::string m_bossTierId;
    std::string m_guardedHudDialogId;
    std::vector<std::string> m_combatTeamIds;
    std::string m_despawnPredicate;
    bool m_resetsTierOnExpiration = false;
    bool m_shouldSpillover = true;
    ActionPerformer::ActionList m_defeatedActions;
    std::string m_bossAttackJson;
    std::string m_bossAttackCellJson;
    bool m_showBossVC = true;
};

}  // namespace Vrn
