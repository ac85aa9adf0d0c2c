#include "CharacterActionVC.h"

#include "2d/Node.h"

namespace Vrn {

CharacterActionVC::CharacterActionVC() : ZOSoundVC("CharacterActionVC") {}

CharacterActionVC::CharacterActionVC(Character& character, const std::string& text)
    : ZOSoundVC("CharacterActionModal"), m_character(&character), m_text(text)
{
}

CharacterActionVC::~CharacterActionVC() = default;

}  // namespace Vrn
