#pragma once
// A hint that points at a character action: the character's portrait framed as a portrait, the
// action and character names, and a go target chosen by the hint manager's action-target rules.
// Its row shows the live progress of the character's current action.

#include <string>

#include "CharacterHint.h"

namespace Vrn {

class Campus;
class CharacterActionInfo;
class ZOActorInfo;

class CharacterActionHint : public CharacterHint {
public:
    // Builds the hint for the character record and the action and resolves its go target on the
    // campus. Fatal "Empty actionPortrait for %s" when the record has no portrait.
    CharacterActionHint(Campus& campus, ZOActorInfo& character, const CharacterActionInfo& action, bool viaCharacter,
                        const std::string& partnerId, bool skipHidden);
    ~CharacterActionHint() override = default;

    bool go() override;

    // Progress: the character stands on the local player's current campus; the progress of its
    // current action when that is this action; the action's effective duration in whole seconds.
    bool hasProgress() const override { return true; }
    bool isAvailable() const override;
    float progress() const override;
    float duration() const override;

    const CharacterActionInfo* m_action = nullptr;  // not owned; lives with the configuration
    bool m_viaCharacter = false;
    std::string m_partnerId;
};

}  // namespace Vrn
