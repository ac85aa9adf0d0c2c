#pragma once
// A hint that points at a character: its portrait and name from the character's configuration
// record; where its go button leads is decided by the hint manager's character-target rules.

#include <string>

#include "Hint.h"

namespace Vrn {

class CharacterHint : public Hint {
public:
    // Image and text from the character's record ("actionPortrait", localised name); both stay
    // empty for an id the character configuration does not hold.
    explicit CharacterHint(const std::string& characterId);
    ~CharacterHint() override = default;

    std::string m_characterId;
    // The unavailable-character dialogue shows as a modal.
    bool m_asModal = false;
};

}  // namespace Vrn
