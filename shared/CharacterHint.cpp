#include "CharacterHint.h"

#include "CharacterInfoFactory.h"
#include "ZOActorInfo.h"

namespace Vrn {

CharacterHint::CharacterHint(const std::string& characterId) : m_characterId(characterId)
{
    CharacterInfoFactory& factory = CharacterInfoFactory::instance();
    if (characterId.empty() || !factory.hasConfig(characterId)) return;
    ZOActorInfo* record = factory.getConfig(characterId);
    m_imageName = record->actionPortrait();
    m_text = record->fullName().get();
}

}  // namespace Vrn
