#include "model/Level.h"

#include <limits>

#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn {

Level::Level(const Limits& classLimits, const Limits& furnitureLimits)
    : _classLimits(classLimits), _furnitureLimits(furnitureLimits) {}

void Level::readConfig(const JsonMap& row) {
    if (row.getType("level") != JsonValueType::Null) _level = row.getIntOr("level", _level);
    if (row.getType("xp") != JsonValueType::Null) _xp = row.getInt64Or("xp", _xp);

    _reward = WalletPrice();
    const JsonArray amounts = row.getArray("rewardAmount");
    if (!amounts.isEmpty()) {
        const JsonArray currencies = row.getArray("rewardCurrency");
        if (currencies.getSize() != amounts.getSize()) {
            VRN_FAIL("Player level contains inequal counts of prices and currency types.");
        }
        for (std::size_t i = 0; i < amounts.getSize(); ++i) {
            const int64_t amount = amounts.getNumberOr(i, 0);
            if (amount < 0) VRN_FAIL("Player level with negative bonus.");
            _reward.setAmount(currencies.getStringOr(i, std::string()), amount, true);
        }
    } else {
        const int64_t premium = row.getInt64Or("premiumCurrencyReward", 0);
        if (premium > 0) _reward.setAmount("premium", premium, true);
    }

    _featuredModalID = row.getStringOr("featuredModalID", _featuredModalID);
    _badgeNames = row.getStringList("badgeNames");
    _labels = row.getStringList("labels");
    _fbShareText = row.getString("fbShareText");
    _fbShareRewardId = row.getString("fbShareRewardId");
    _fbGiftId = row.getString("fbGiftId");
    _fbImageUrl = row.getString("fbImageUrl");
}

int64_t Level::getClassLimit(const std::string& name) const {
    auto it = _classLimits.find(name);
    return it == _classLimits.end() ? std::numeric_limits<int64_t>::max() : it->second;
}

}  // namespace Vrn
