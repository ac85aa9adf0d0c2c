#pragma once
// One player level: its XP threshold, its reward, the level-up presentation and its limits by
// class name and furniture id.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/ModelObject.h"
#include "model/WalletPrice.h"

namespace Vrn {

class Level : public ModelObject {
public:
    using Limits = std::map<std::string, int64_t>;

    Level(const Limits& classLimits, const Limits& furnitureLimits);

    // Reads one row of the "Level" section.
    virtual void readConfig(const JsonMap& row);

    const WalletPrice& getReward() const { return _reward; }
    // The largest 64-bit value when the level sets no limit for the name.
    int64_t getClassLimit(const std::string& name) const;
    Limits classLimits() const { return _classLimits; }
    Limits furnitureLimits() const { return _furnitureLimits; }

    int32_t level() const { return _level; }
    int64_t xp() const { return _xp; }
    const std::vector<std::string>& badgeNames() const { return _badgeNames; }
    const std::vector<std::string>& labels() const { return _labels; }
    const std::string& featuredModalID() const { return _featuredModalID; }
    const std::string& fbShareText() const { return _fbShareText; }
    const std::string& fbShareRewardId() const { return _fbShareRewardId; }
    const std::string& fbGiftId() const { return _fbGiftId; }
    const std::string& fbImageUrl() const { return _fbImageUrl; }

private:
    int32_t _level = 0;
    int64_t _xp = 0;
    WalletPrice _reward;
    Limits _classLimits;
    Limits _furnitureLimits;
    std::vector<std::string> _badgeNames;
    std::vector<std::string> _labels;
    std::string _featuredModalID;
    std::string _fbShareText;
    std::string _fbShareRewardId;
    std::string _fbGiftId;
    std::string _fbImageUrl;
};

}  // namespace Vrn
