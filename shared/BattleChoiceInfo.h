#pragma once
// A configured battle choice: one record of the table "BattleChoice" (BattleChoiceInfoFactory),
// which battle groups name. Immutable once read.

#include <string>

namespace Vrn {

class JsonMap;

struct BattleChoiceInfo {
    void initFromJson(const JsonMap& record);

    std::string combatantId;
    std::string battleStats;
    std::string uiAnimation;
    std::string skin;
    std::string battleSkin;
};

}  // namespace Vrn
