#pragma once
// The base of the screens that show a character action under way. Their panels come with the
// character-action screens; the HUD only tells them apart from other screens.

#include <string>

#include "ZOSoundVC.h"

namespace Vrn {

class CharacterActionProgressVCBase : public ZOSoundVC {
public:
    explicit CharacterActionProgressVCBase(const std::string& name);
    ~CharacterActionProgressVCBase() override;
};

}  // namespace Vrn
