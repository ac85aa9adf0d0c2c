#pragma once
// Combat skins ("CombatSkin"): the look of one combatant in battle: its 3D model, the animation
// sequences of each moment of a fight, its victory and defeat dialogs, its portrait, the
// animations of the campaign screens and the height of its tooltip. Nothing is checked.

#include <string>

#include "core/ConfigObjectFactory.h"

namespace Vrn {
class JsonMap;
}

namespace Vrn::Combat {

class SkinInfo {
public:
    // Every string is empty unless the member is a string; the tooltip height is 225 unless a number.
    void initFromJson(const JsonMap& json);

    std::string m_id;
    std::string m_model;
    // Sequences of the battle
    std::string m_idle;
    std::string m_intro;
    std::string m_win;
    std::string m_lose;
    std::string m_failedTurns;
    // Dialogs of the endings
    std::string m_dialogWin;
    std::string m_dialogLose;
    std::string m_portrait;
    // Reactions to hits
    std::string m_flinch;
    std::string m_damaged;
    std::string m_recovery;
    // Animations of the campaign screens
    std::string m_pveIdle;
    std::string m_pveDefeated;
    std::string m_pveSelectedOneShot;
    float m_tooltipHeight = 0.0f;
};

// The "CombatSkin" table.
class SkinInfoFactory : public ConfigObjectFactory<SkinInfo, SkinInfoFactory> {
public:
    static SkinInfoFactory& instance();

private:
    SkinInfoFactory() : ConfigObjectFactory("CombatSkin", "id") {}
};

}  // namespace Vrn::Combat
