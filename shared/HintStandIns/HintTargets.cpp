// Stand-in for the character and action target rules: action hints keep their record's portrait
// and names and get no go target.
#include "CharacterActionHint.h"
#include "CharacterActionInfo.h"
#include "HintManager.h"
#include "ZOActorInfo.h"

namespace Vrn {

CharacterActionHint::CharacterActionHint(Campus&, ZOActorInfo& character, const CharacterActionInfo& action,
                                         bool viaCharacter, const std::string& partnerId, bool)
    : CharacterHint(character.characterId()),
      m_action(&action),
      m_viaCharacter(viaCharacter),
      m_partnerId(partnerId)
{
    m_characterPortrait = true;
}

void HintManager::resolveCharacterTarget(CharacterHint&, Campus&, const std::string&, int32_t, const std::string&) {}

void HintManager::resolveActionTarget(CharacterActionHint&, Campus&, const CharacterActionInfo&, bool) {}

bool HintManager::checkCharacterLevel(CharacterActionHint&, const Character*, const CharacterActionInfo&)
{
    return false;
}

}  // namespace Vrn
