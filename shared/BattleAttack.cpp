#include "BattleAttack.h"

#include "common/JsonMap.h"

namespace Vrn {

void BattleAttack::initFromJson(const JsonMap& record)
{
    failedAttackSequence = record.getStringOr("failedAttackSequence", std::string());
    successAttackSequence = record.getStringOr("successAttackSequence", std::string());
    powRegularAttackSequence = record.getStringOr("powRegularAttackSequence", failedAttackSequence);
    powSpecialAttackSequence = record.getStringOr("powSpecialAttackSequence", successAttackSequence);
    chargingSequence = record.getStringOr("chargingSequence", std::string());
    regularAttackCameraAnim =
        record.getStringOr("regularAttackCameraAnim", record.getStringOr("cameraLocId", std::string()));
    specialAttackCameraAnim = record.getStringOr("specialAttackCameraAnim", std::string());
    powRegularAttackCameraAnim = record.getStringOr("powRegularAttackCameraAnim", regularAttackCameraAnim);
    powSpecialAttackCameraAnim = record.getStringOr("powSpecialAttackCameraAnim", specialAttackCameraAnim);
}

}  // namespace Vrn
