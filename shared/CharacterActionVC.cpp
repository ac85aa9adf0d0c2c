#include "CharacterActionVC.h"

#include "2d/Node.h"

namespace Vrn {

CharacterActionVC::CharacterActionVC() : ZOSoundVC("CharacterActionVC") {}

CharacterActionVC::~CharacterActionVC() = default;

}  // namespace Vrn
