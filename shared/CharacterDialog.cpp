#include "CharacterDialog.h"

#include "common/Localization/LocalDataManager.h"

namespace Vrn {

namespace {

// The text of the "local:" token when it has one, else the plain string of the key.
std::string localizedText(const Bson::View& view, const std::string& key)
{
    const std::string token = view.getStringCopy("local:" + key, "");
    if (!token.empty()) return LocalDataManager::getInstance().localize(token);
    return view.getStringCopy(key, "");
}

}  // namespace

void CharacterDialog::initFromBson(const Bson::View& view)
{
    m_dialogId = view.getStringCopy("dialogID", "");
    m_nextDialogId = view.getStringCopy("nextDialogID", "");
    if (m_nextDialogId == m_dialogId) VRN_FAIL("CharacterDialog %s has nextDialogID to itself", m_dialogId.c_str());
    m_leftCharacterName = localizedText(view, "leftCharacterName");
    m_rightCharacterName = localizedText(view, "rightCharacterName");
    m_leftText = localizedText(view, "leftText");
    m_fallbackLeftText = view.getStringCopy("fallbackLeftText", "");
    m_rightText = localizedText(view, "rightText");
    m_fallbackRightText = view.getStringCopy("fallbackRightText", "");
}

CharacterDialogManager& CharacterDialogManager::instance()
{
    static CharacterDialogManager manager;
    return manager;
}

}  // namespace Vrn
