#include "FingerInfo.h"

#include "common/DLog.h"

namespace Vrn {

namespace {

// The first count numbers of the array at the key into out; false when the key holds no array.
bool readNumbers(const JsonMap& record, const char* key, float* out, std::size_t count)
{
    if (record.getType(key) != JsonValueType::Array) return false;
    const JsonArray numbers = record.getArray(key);
    if (numbers.getSize() < count) VRN_FAIL("Point '%s' needs %zu elements, has %zu", key, count, numbers.getSize());
    for (std::size_t i = 0; i < count; ++i) out[i] = numbers.getFloatOr(i, 0.0f);
    return true;
}

}  // namespace

void FingerInfo::initFromJson(const JsonMap& record)
{
    m_id = record.getString("id");
    m_startId = record.getString("startId");
    m_endId = record.getString("endId");
    float two[2];
    if (readNumbers(record, "startOffset", two, 2)) m_startOffset = sg::Vec2(two[0], two[1]);
    if (readNumbers(record, "endOffset", two, 2)) m_endOffset = sg::Vec2(two[0], two[1]);
    float three[3];
    if (readNumbers(record, "startOffset3D", three, 3)) m_startOffset3D = sg::Vec3(three[0], three[1], three[2]);
    m_duration = record.getFloatOr("duration", m_duration);
    m_isConstant = record.getBoolOr("isConstant", m_isConstant);
}

}  // namespace Vrn
