#pragma once
// A loot drop pool: one record of the table "LootDropPool" (LootDropPoolFactory), a list of
// drop ids under a condition, one of whose eligible drops is picked by weight. Immutable once
// read.

#include <string>
#include <vector>

#include "Predicate.h"

namespace Vrn {

class JsonMap;

class LootDropPool {
public:
    void initFromJson(const JsonMap& record);

    // Its predicate holds and one of its drops is eligible.
    bool isActive() const;

    std::string objectId;
    std::vector<std::string> lootIds;
    Predicate predicate = Predicate::alwaysTrue;
};

}  // namespace Vrn
