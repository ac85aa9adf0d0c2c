#pragma once
// Squatter groups, section "SquatterGroup" keyed by "groupId": how many squatters of the group
// may stand on a campus at once.

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "core/ConfigObjectFactory.h"

namespace Vrn {

class JsonMap;

struct SquatterGroup {
    std::string groupId;
    std::set<std::string> squatterIds;
    int32_t spawnCap = std::numeric_limits<int32_t>::max();  // no practical cap by default

    void initFromJson(const JsonMap& record);
};

class SquatterGroupFactory : public ConfigObjectFactory<SquatterGroup, SquatterGroupFactory> {
public:
    static SquatterGroupFactory& instance();

private:
    SquatterGroupFactory() : ConfigObjectFactory("SquatterGroup", "groupId") {}
};

}  // namespace Vrn
