#include "SkinHint.h"

#include "CharacterSkinFactory.h"
#include "CharacterSkinInfo.h"

namespace Vrn {

SkinHint::SkinHint(const std::string& skinId)
{
    CharacterSkinFactory& factory = CharacterSkinFactory::instance();
    if (skinId.empty() || !factory.hasConfig(skinId)) return;
    CharacterSkinInfo* skin = factory.getConfig(skinId);
    m_imageName = skin->actionPortrait();
    m_text = skin->name().get();
    m_goAction = "showSkinUnlock";
    m_goArguments = skinId;
}

}  // namespace Vrn
