#pragma once
// A loot drop pool collection: one record of the table "LootDropPoolCollection", an ordered list
// of pools of which only the first active one is used. Shared by the dispensers naming it; the
// rolls live in their states. Immutable once read.

#include <memory>
#include <string>
#include <vector>

namespace Vrn {

class JsonMap;
class LootDropPool;

class LootDropPoolCollection {
public:
    void initFromJson(const JsonMap& record);

    // The first active pool; null when none is.
    const LootDropPool* firstActivePool() const;

    std::string id;
    std::vector<std::shared_ptr<LootDropPool>> pools;
};

}  // namespace Vrn
