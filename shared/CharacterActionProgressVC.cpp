#include "CharacterActionProgressVC.h"

#include "2d/Node.h"

namespace Vrn {

CharacterActionProgressVC::CharacterActionProgressVC(Character& character, bool showProgress)
    : CharacterActionProgressVCBase("CharacterActionProgressVC"), m_character(&character), m_showProgress(showProgress)
{
}

CharacterActionProgressVC::~CharacterActionProgressVC() = default;

}  // namespace Vrn
