#include "FingerInfo.h"

#include "math/JsonTraitsMath.h"

namespace Vrn {

void FingerInfo::initFromJson(const JsonMap& record)
{
    m_id = record.getStringOr("id", m_id);
    m_startId = record.getStringOr("startId", m_startId);
    m_endId = record.getStringOr("endId", m_endId);
    m_delay = record.getFloatOr("delay", m_delay);
    m_duration = record.getFloatOr("duration", m_duration);
    m_frequency = record.getFloatOr("frequency", m_frequency);
    m_isConstant = record.getBoolOr("isConstant", m_isConstant);
    m_isHintContext = record.getBoolOr("isHintContext", m_isHintContext);
    const sg::Vec2 zero(0.0f, 0.0f);
    m_startOffset = record.getOr<sg::Vec2>("startOffset", zero);
    m_endOffset = record.getOr<sg::Vec2>("endOffset", zero);
    const bool playspace = record.getBoolOr("isPlayspace", false);
    m_kind = playspace ? kPlayspace : kModal;
    if (!playspace) return;

    const JsonArray offset = record.getArrayOr("startOffset3D", JsonArray());
    if (offset.getSize() != 3) {
        m_startOffset3D = sg::Vec3(m_startOffset.x, 0.0f, m_startOffset.y);
        return;
    }
    m_startOffset3D = sg::Vec3(offset.getOr<float>(0, 0.0f), offset.getOr<float>(1, 0.0f), offset.getOr<float>(2, 0.0f));
}

}  // namespace Vrn
