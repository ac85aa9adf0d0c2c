#pragma once
// The character-action screen: what a hero can do at a building. Its panels come with the
// character-action screens; the HUD only tells it apart from other screens.

#include "ZOSoundVC.h"

namespace Vrn {

class CharacterActionVC : public ZOSoundVC {
public:
    CharacterActionVC();
    ~CharacterActionVC() override;
};

}  // namespace Vrn
