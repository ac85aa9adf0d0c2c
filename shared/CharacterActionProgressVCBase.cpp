#include "CharacterActionProgressVCBase.h"

#include "2d/Node.h"

namespace Vrn {

CharacterActionProgressVCBase::CharacterActionProgressVCBase(const std::string& name) : ZOSoundVC(name) {}

CharacterActionProgressVCBase::~CharacterActionProgressVCBase() = default;

}  // namespace Vrn
