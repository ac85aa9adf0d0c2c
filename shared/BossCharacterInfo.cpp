#include "BossCharacterInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void BossCharacterInfo::initFromJson(const JsonMap& record)
{
    CombatantInfo::initFromJson(record);
    m_bossTierId = record.getString("bossTierId");
    m_guardedHudDialogId = record.getString("guardedHudDialogId");
    m_combatTeamIds = record.getStringList("combatTeamIds");
    m_despawnPredicate = record.getString("despawnPredicate");
    m_resetsTierOnExpiration = record.getBoolOr("resetsTierOnExpiration", false);
    m_shouldSpillover = record.getBoolOr("shouldSpillover", false);
    m_defeatedActions = ActionPerformer::parseActionList(record.getArray("defeatedActions"));
    m_bossAttackJson = record.getString("bossAttackJson");
    m_bossAttackCellJson = record.getString("bossAttackCellJson");
    m_showBossVC = record.getBoolOr("showBossVC", true);
}

}  // namespace Vrn
