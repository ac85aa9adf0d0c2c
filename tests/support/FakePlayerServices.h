#pragma once
// A stand-in for the local game player of the loot, price and crafting tests: its level, the
// loot it holds (crafted loot is added there, refused while it has no room), its event level and
// a live-event manager of its own. Luck and reward granting are not expected of it.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ZOEventManager.h"
#include "ZOPlayerServices.h"

namespace Vrn::TestSupport {

class FakePlayerServices : public ZOPlayerServices {
public:
    int flooredLevel() const override { return level; }
    LuckTracker& luckTracker() override { std::abort(); }
    double randomStream(const std::string&, double low, double) override { return low; }
    int64_t lootCount(const std::string& lootId) const override
    {
        const auto it = loot.find(lootId);
        return it == loot.end() ? 0 : it->second;
    }
    bool isLootNeeded(const std::string&) const override { return false; }
    std::unique_ptr<RewardInfo> grantReward(const Reward&, bool) override { std::abort(); }
    bool grantPriceContents(const Price&) override { return false; }
    bool addCraftedLoot(const std::string& lootId, int64_t count, bool ignoreCapacity) override
    {
        if (!ignoreCapacity && !roomForLoot) return false;
        loot[lootId] += count;
        return true;
    }
    const ZOEventManager& eventManager() const override { return events; }
    std::optional<double> getEventLevel() const override { return eventLevel; }

    int level = 1;
    bool roomForLoot = true;
    std::optional<double> eventLevel;
    std::map<std::string, int64_t> loot;
    ZOEventManager events{this};
};

}  // namespace Vrn::TestSupport
