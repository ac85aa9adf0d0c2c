#include "BattleArena.h"

#include "common/JsonMap.h"

namespace Vrn {

void BattleArena::initFromJson(const JsonMap& record)
{
    id = record.getStringOr("id", id);
    envId = record.getStringOr("envId", envId);
    heroCamLoc = record.getStringOr("heroCamLoc", heroCamLoc);
    villainCamLoc = record.getStringOr("villainCamLoc", villainCamLoc);
    heroIntroCam = record.getStringOr("heroIntroCam", heroIntroCam);
    villainIntroCam = record.getStringOr("villainIntroCam", villainIntroCam);
    winCam = record.getStringOr("winCam", winCam);
    lossCam = record.getStringOr("lossCam", lossCam);
    heroSlots = record.getStringList("heroSlots");
    heroIntroSlots = record.getStringList("heroIntroSlots");
    villainSlots = record.getStringList("villainSlots");
    villianIntroSlots = record.getStringList("villianIntroSlots");
}

}  // namespace Vrn
