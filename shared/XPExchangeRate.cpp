#include "XPExchangeRate.h"

#include "common/JsonMap.h"

namespace Vrn {

void XPExchangeRate::initFromJson(const JsonMap& record)
{
    m_lootId = record.getStringOr("lootId", m_lootId);
    m_baseXp = record.getInt64Or("baseXp", m_baseXp);
}

}  // namespace Vrn
