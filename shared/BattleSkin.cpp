#include "BattleSkin.h"

#include "common/JsonMap.h"

namespace Vrn {

void BattleSkin::initFromJson(const JsonMap& record)
{
    modelId = record.getStringOr("modelId", modelId);
    attackId = record.getStringList("attackId");
    introId = record.getStringOr("introId", introId);
    winId = record.getStringOr("winId", winId);
    loseId = record.getStringOr("loseId", loseId);
    combatIdle = record.getStringOr("combatIdle", combatIdle);
    winResultId = record.getStringOr("winResultId", winResultId);
    loseResultId = record.getStringOr("loseResultId", loseResultId);
    combatImage = record.getStringOr("combat_image", combatImage);
    health = record.getFloatOr("health", health);
}

}  // namespace Vrn
