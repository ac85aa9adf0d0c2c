#include "HUDDialogue.h"

#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "view/ScreenScale.h"

namespace Vrn {

void HUDDialogue::initFromJson(const JsonMap& record)
{
    LocalDataManager& texts = LocalDataManager::getInstance();
    m_id = record.getStringOr("id", m_id);
    m_textToken = record.getStringOr("local:text", m_textToken);
    m_title = texts.localizeOrEmpty(record.getStringOr("title", ""));
    m_imageText = texts.localizeOrEmpty(record.getStringOr("imageText", ""));
    m_imageName = record.getStringOr("imagename", m_imageName);
    m_closeFor = record.getStringOr("closeFor", m_closeFor);
    m_displayTime = record.getFloatOr("displayTime", m_displayTime);
    m_showOnce = record.getBoolOr("showOnce", m_showOnce);
    const std::string edge = record.getStringOr("edge", "top");
    m_edge = edge.empty() ? '\0' : edge[0];
    if (m_edge != kTop && m_edge != kBottom && m_edge != kLeft && m_edge != kRight)
        VRN_FAIL("Edge case broken for edge %c", m_edge);
    m_edgePct = record.getFloatOr("edgePct", m_edgePct);
    m_offsetFromEdge = record.getFloatOr("offsetFromEdge", m_offsetFromEdge);
    m_action = record.getStringOr("action", m_action);
    m_actionParam = record.getStringOr("actionParam", m_actionParam);
}

sg::Vec2 HUDDialogue::screenPosition() const
{
    const sg::Size size = ScreenScale::getVirtualSize();
    switch (m_edge) {
        case kBottom: return sg::Vec2(size.width * m_edgePct, m_offsetFromEdge);
        case kLeft: return sg::Vec2(m_offsetFromEdge, size.height * m_edgePct);
        case kRight: return sg::Vec2(size.width - m_offsetFromEdge, size.height * m_edgePct);
        default: return sg::Vec2(size.width * m_edgePct, size.height - m_offsetFromEdge);
    }
}

}  // namespace Vrn
