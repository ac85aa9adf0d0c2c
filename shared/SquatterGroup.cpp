#include "SquatterGroup.h"

#include "common/JsonMap.h"

namespace Vrn {

void SquatterGroup::initFromJson(const JsonMap& record)
{
    groupId = record.getStringOr("groupId", "");
    for (std::string& id : record.getStringList("squatterIds")) squatterIds.insert(std::move(id));
    spawnCap = record.getIntOr("spawnCap", spawnCap);
}

SquatterGroupFactory& SquatterGroupFactory::instance()
{
    static SquatterGroupFactory factory;
    return factory;
}

}  // namespace Vrn
