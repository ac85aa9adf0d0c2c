#include "LootCategory.h"

#include "common/JsonMap.h"

namespace Vrn {

void LootCategory::initFromJson(const JsonMap& record)
{
    categoryId = record.getString("categoryId");
    order = record.getInt64Or("order", 0);
    name.setToken(record.getString("name").c_str());
    isDefault = record.getBoolOr("default", false);
    start = record.getBoolOr("start", false);
}

}  // namespace Vrn
