#pragma once
// One participant of a battle as a plain value: which combatant, in which skin and battle skin,
// with which battle stats, perks, attack priority and share of its health. Combatants and the
// battle chooser make them; the battle screens, the simulation and the cached results read,
// copy and save them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace KestrinMessages {
class BattleChoice;
}

namespace Vrn {

struct BattleChoice {
    // Empty: no combatant id and no skin id; the other fields do not matter.
    bool isEmpty() const { return combatantId.empty() && skinId.empty(); }
    // The shared choice of a place that holds no participant.
    static const BattleChoice& emptyChoice();

    // The non-empty choices in order, each with the battle skin of its character skin
    // ("battleAnimSet"); a skin the skin table lacks is fatal there.
    static std::vector<BattleChoice> validChoices(const std::vector<BattleChoice>& choices);

    // Saved form: the seven saved fields; the campus skin id and the texts are not saved.
    void save(KestrinMessages::BattleChoice& message) const;
    static BattleChoice load(const KestrinMessages::BattleChoice& message);

    // Back on the campus: the hero of this choice on the local player's current campus drops its
    // override skin and wears the campus skin. False, changing nothing, when the skin table lacks
    // the campus skin or the campus has no such hero.
    bool restoreCampusSkin() const;

    std::string combatantId;
    std::string skinId;
    std::string battleSkinId;
    // The skin the hero's campus character gets back when the battle screens close.
    std::string campusSkinId;
    std::string battleStatsId;
    std::vector<std::string> perkIds;
    int32_t attackPriority = 1;
    // Share of full health the combatant enters with.
    float healthFraction = 1.0f;
    // Texts carried with the choice.
    std::array<std::string, 3> texts;
};

}  // namespace Vrn
