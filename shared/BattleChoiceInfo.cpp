#include "BattleChoiceInfo.h"

#include "common/JsonMap.h"

namespace Vrn {

void BattleChoiceInfo::initFromJson(const JsonMap& record)
{
    combatantId = record.getStringOr("combatantId", combatantId);
    battleStats = record.getStringOr("battleStats", battleStats);
    uiAnimation = record.getStringOr("uiAnimation", uiAnimation);
    skin = record.getStringOr("skin", skin);
    battleSkin = record.getStringOr("battleSkin", battleSkin);
}

}  // namespace Vrn
