#include "CombatantInfo.h"

#include "BattlePerkLockStyleFactory.h"
#include "common/JsonMap.h"

namespace Vrn {

void CombatantInfo::initFromJson(const JsonMap& record)
{
    ZOActorInfo::initFromJson(record);
    m_battleStatsId = record.getStringOr("battleStatsId", "defaultBS");
    m_bossModalStyle = record.getString("bossModalStyle");
    m_attackPriority = record.getIntOr("attackPriority", 1);
    m_combatPortrait = record.getString("combatPortrait");
    m_battlePerkIds = record.getStringList("battlePerkId");
    m_battlePerkLockPredicate = record.getString("battlePerkLockPredicate");
    m_battlePerkLockStyles.clear();
    for (const std::string& id : record.getStringList("battlePerkLockStyles"))
        m_battlePerkLockStyles.push_back(*BattlePerkLockStyleFactory::instance().getConfig(id));
    // The combatant's own lock style, from its own keys, comes last.
    if (record.getType("battlePerkLockButton") != JsonValueType::Null) {
        BattlePerkLockStyle own;
        own.predicate = "true";
        own.message = readText(record, "battlePerkLockMessage");
        own.buttonIndex = record.getIntOr("battlePerkLockButton", 1);
        own.buttonText = readText(record, "battlePerkLockButtonText");
        own.buttonEnabled = true;
        own.buttonActions = ActionPerformer::parseActionList(record.getArray("battlePerkLockButtonActions"));
        m_battlePerkLockStyles.push_back(std::move(own));
    }
}

}  // namespace Vrn
