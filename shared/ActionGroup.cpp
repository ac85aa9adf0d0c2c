#include "ActionGroup.h"

#include "common/JsonMap.h"

namespace Vrn {

void ActionGroup::initFromJson(const JsonMap& record)
{
    m_name = record.getString("name");
    m_icon = record.getString("icon");
}

}  // namespace Vrn
