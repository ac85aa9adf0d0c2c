#include "HUDDialogue.h"

#include "common/Localization/LocalDataManager.h"

namespace Vrn {

void HUDDialogue::initFromJson(const JsonMap& record)
{
    LocalDataManager& texts = LocalDataManager::getInstance();
    m_id = record.getStringOr("id", m_id);
    m_textToken = record.getStringOr("local:text", m_textToken);
    m_title = texts.localizeOrEmpty(record.getStringOr("title", ""));
    m_imageText = texts.localizeOrEmpty(record.getStringOr("imageText", ""));
    m_imageName = record.getStringOr("imagename", m_imageName);
    m_displayTime = record.getFloatOr("displayTime", m_displayTime);
}

}  // namespace Vrn
