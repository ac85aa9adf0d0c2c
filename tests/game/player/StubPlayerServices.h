#pragma once
// The local player of these tests: the loot, reward and price answers stubbed out, so a test
// overrides only what its subject asks.

#include <memory>
#include <stdexcept>
#include <string>

#include "RewardInfo.h"
#include "ZOPlayerServices.h"

namespace playertest {

class StubPlayerServices : public Vrn::ZOPlayerServices {
public:
    int flooredLevel() const override { return 1; }
    Vrn::LuckTracker& luckTracker() override { throw std::logic_error("no luck tracker"); }
    double randomStream(const std::string&, double low, double) override { return low; }
    int64_t lootCount(const std::string&) const override { return 0; }
    bool isLootNeeded(const std::string&) const override { return false; }
    std::unique_ptr<Vrn::RewardInfo> grantReward(const Vrn::Reward&, bool) override { return nullptr; }
    bool grantPriceContents(const Vrn::Price&) override { return false; }
};

}  // namespace playertest
