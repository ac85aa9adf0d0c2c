#include "XPExchangeRateClass.h"

#include "common/JsonMap.h"

namespace Vrn {

void XPExchangeRateClass::initFromJson(const JsonMap& record)
{
    m_classId = record.getStringOr("classId", m_classId);
    if (record.getType("itemList") == JsonValueType::Array) {
        const std::vector<std::string> items = record.getStringList("itemList");
        m_itemList = std::set<std::string>(items.begin(), items.end());
    }
    m_bonusAmount = record.getFloatOr("bonusAmount", m_bonusAmount);
    m_canUseAllItems = record.getBoolOr("canUseAllItems", m_canUseAllItems);
}

}  // namespace Vrn
