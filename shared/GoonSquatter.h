#pragma once
// A squatter of the goon kind: it names the goon ids it accepts and what loot it still needs.
// Its recipes and attack counts come with the goons' features.

#include <cstdint>
#include <set>
#include <string>

#include "Squatter.h"

namespace Vrn {

class GoonSquatter : public Squatter {
public:
    explicit GoonSquatter(std::shared_ptr<ZOActorInfo> info) : Squatter(std::move(info)) {}

    // Whether it takes the goon id.
    bool acceptsId(const std::string& id) const { return m_acceptedIds.count(id) > 0; }
    void setAcceptedIds(std::set<std::string> ids) { m_acceptedIds = std::move(ids); }
    // How many of the loot it still needs.
    int64_t lootNeed(const std::string& lootId) const { return 0; }

private:
    std::set<std::string> m_acceptedIds;
};

}  // namespace Vrn
