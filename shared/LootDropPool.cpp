#include "LootDropPool.h"

#include "LootDropFactory.h"
#include "common/JsonMap.h"

namespace Vrn {

void LootDropPool::initFromJson(const JsonMap& record)
{
    objectId = record.getStringOr("objectId", "");
    lootIds = record.getStringList("lootIds");
    predicate = jsonGetStringOr(record, "predicate", Predicate::alwaysTrue);
}

bool LootDropPool::isActive() const
{
    if (!predicate.evaluate()) return false;
    for (const std::string& id : lootIds)
        if (LootDropFactory::instance().getConfig(id)->isEligible()) return true;
    return false;
}

}  // namespace Vrn
