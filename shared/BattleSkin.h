#pragma once
// The look of a combatant in classic battles: a record of the table "BattleSkin"
// (BattleSkinFactory), found through a character skin's "battleAnimSet". It names the skin's
// attacks and its intro, result and idle sequences. Immutable once read.

#include <string>
#include <vector>

namespace Vrn {

class JsonMap;

struct BattleSkin {
    void initFromJson(const JsonMap& record);

    std::string modelId;
    // "BattleAttack" ids; a battle character picks one of them per attack.
    std::vector<std::string> attackId;
    // Sequences
    std::string introId;
    std::string winId;
    std::string loseId;
    std::string combatIdle;
    // The model's animations on the result screens, and the battle screens' image.
    std::string winResultId;
    std::string loseResultId;
    std::string combatImage;  // key "combat_image"
    float health = 0;
};

}  // namespace Vrn
