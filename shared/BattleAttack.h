#pragma once
// One attack of a battle skin: a record of the table "BattleAttack" (BattleAttackFactory). Five
// character animation sequences and four camera animations; the powered forms fall back to the
// plain ones. Immutable once read.

#include <string>

namespace Vrn {

class JsonMap;

struct BattleAttack {
    // Keys in field order; a fallback takes the field already read. "cameraLocId" is the older
    // key of the regular camera animation.
    void initFromJson(const JsonMap& record);

    // Sequences
    std::string failedAttackSequence;
    std::string successAttackSequence;
    std::string powRegularAttackSequence;
    std::string powSpecialAttackSequence;
    std::string chargingSequence;
    // Camera animations
    std::string regularAttackCameraAnim;
    std::string specialAttackCameraAnim;
    std::string powRegularAttackCameraAnim;
    std::string powSpecialAttackCameraAnim;
};

}  // namespace Vrn
