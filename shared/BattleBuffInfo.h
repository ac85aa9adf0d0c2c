#pragma once
// A battle buff: one record of the table "BattleBuff" (BattleBuffFactory). The stat it changes,
// the battle classes it counts against, its additive and multiplicative modifiers, and whether
// it is shared with the whole party. Immutable once read.

#include <string>
#include <vector>

namespace Vrn {

class JsonMap;

struct BattleBuffInfo {
    void initFromJson(const JsonMap& record);

    std::string id;
    std::string statAffected;  // a stat name
    std::vector<std::string> classesAppliedTo;
    float additiveModifier = 0;
    float multiplicativeModifier = 1;
    bool applyToParty = false;
};

}  // namespace Vrn
