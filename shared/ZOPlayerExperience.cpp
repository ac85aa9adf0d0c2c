// The game player's experience: XP within a level, level-ups, banked XP, worth and the economy
// factor, and the booking of in-app purchases.

#include <cmath>

#include "Campus.h"
#include "GameLogicParameters.h"
#include "Reward.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "ZOTracking.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/StringUtils.h"
#include "common/Notif/NC.h"
#include "model/GoalProgressManager.h"
#include "model/ModelHooks.h"
#include "model/PlayerLevelManager.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

int64_t centsOf(double dollars)
{
    return static_cast<int64_t>(dollars * 100.0 + 0.5);
}

}  // namespace

// --- Experience --------------------------------------------------------------------------------

bool ZOPlayer::addXp(int64_t amount)
{
    if (amount == 0) return false;
    PlayerLevelManager& levels = PlayerLevelManager::getInstance();
    if (m_levelSpanXp < m_levelProgressXp) m_levelProgressXp = 0;
    if (std::floor(_level) == levels.maxLevel()) return false;
    if (m_levelSpanXp < 1) m_levelSpanXp = levels.xpForLevel(_level + 1) - levels.xpForLevel(_level);
    m_levelProgressXp += amount;
    if (_level != std::floor(_level)) VRN_FAIL("Level should be whole number (%f)", _level);

    bool gained = false;
    while (m_levelProgressXp >= m_levelSpanXp && levels.maxLevel() > _level) {
        m_levelProgressXp -= m_levelSpanXp;
        _level += 1;
        m_levelSpanXp = levels.xpToNextLevel(static_cast<int>(_level));
        gained = true;
        onLevelUp();
    }
    _xp = m_levelProgressXp + levels.xpForLevel(_level);
    nc().post(XPChangedNote{this});
    if (!gained) return false;

    nc().post(PlayerLevelChangedNote{this});
    refreshGoals();
    if (GoalProgressManager* goals = getGoalProgressManager()) goals->onObjectiveEvent("levelChanged", 1, 0);
    if (!isRemote()) {
        const auto& hook = ModelHooks::registry().applyPlayerLevel;
        if (hook) hook(flooredLevel());
    }
    return true;
}

void ZOPlayer::onLevelUp()
{
    const int previous = flooredLevel() - 1;
    Player::onLevelUp();
    // Procedural missions learn the level once the player holds them.
    const int level = flooredLevel();
    nc().post(ZOOrvantaLevelChanged{this, static_cast<int32_t>(level)});

    ZOTrackingInfo info;
    info.m_name = "levelUpOrvanta";
    info.m_taxonomy[0] = "player";
    info.m_quantity = static_cast<int32_t>(getXp() + getXpAboveCap());
    info.m_taxonomy[1] = std::to_string(level);
    info.m_taxonomy[2] = std::to_string(previous);
    info.m_taxonomy[3] = std::to_string(netWorth());
    ZOTracking::instance().trackEvent(info);

    // Doobers of the level reward are granted at once until pickups exist.
    const std::string rewardId = PlayerLevelManager::getInstance().levelRewardId(level);
    if (!rewardId.empty()) grantReward(Reward::fromRewardId(rewardId), true);
}

int64_t ZOPlayer::xpToNextLevel() const
{
    return std::max<int64_t>(0, m_levelSpanXp - m_levelProgressXp);
}

float ZOPlayer::xpProgressRatio() const
{
    if (m_levelSpanXp == 0) return 0.0f;
    return static_cast<float>(m_levelProgressXp) / static_cast<float>(m_levelSpanXp);
}

int64_t ZOPlayer::bankXp(int64_t regularAmount)
{
    const float coinsPerXp = GameLogicParameters::instance().coinsPerXp;
    m_bankedXp += static_cast<int64_t>(static_cast<float>(regularAmount) / coinsPerXp);
    return m_bankedXp;
}

void ZOPlayer::unbankXp(int64_t most)
{
    const int64_t limit = PlayerLevelManager::getInstance().getLimit(flooredLevel(), "unbankXpLimit");
    const int64_t release = std::min({m_bankedXp, limit, most});
    if (release <= 0) return;
    m_bankedXp -= release;
    addXp(release);
}

// --- Worth -------------------------------------------------------------------------------------

int64_t ZOPlayer::netWorth() const
{
    int64_t worth = getWallet().getAmount("regular");
    for (const auto& campus : m_campuss) worth += campus->worthInRegularCurrency();
    return worth + inventoryWorth();
}

int64_t ZOPlayer::inventoryWorth() const
{
    // An item's worth is the regular price of its upgrade lineage, which the placeable
    // configuration gives; items without a known worth count 0.
    int64_t total = 0;
    for (const char* type : kDrawerCategories) {
        const auto typeIt = getInventory().find(type);
        if (typeIt == getInventory().end()) continue;
        for (const auto& [itemId, record] : typeIt->second) {
            const auto cached = m_inventoryWorthCache.find(type);
            int64_t worth = 0;
            if (cached != m_inventoryWorthCache.end()) {
                const auto item = cached->second.find(itemId);
                if (item != cached->second.end()) worth = item->second;
            }
            total += worth * (record.boughtCount + record.earnedCount);
        }
    }
    return total;
}

std::pair<float, float> ZOPlayer::gbotFactor() const
{
    const GameLogicParameters& parameters = GameLogicParameters::instance();
    const PlayerLevelManager& levels = PlayerLevelManager::getInstance();
    const float progress = xpProgressRatio();
    const double whole = std::floor(_level);
    const double target = whole + 1.0 + progress;
    const float xp = static_cast<float>(getXp() + getXpAboveCap() + m_bankedXp);
    const float coins = static_cast<float>(netWorth());
    // The campus's order board adds its open orders once it exists.

    float goal;
    float lower;
    float upper;
    const int top = levels.maxLevel();
    if (target > top) {
        goal = static_cast<float>(levels.xpForLevel(_level + progress) + (levels.xpForLevel(top) - levels.xpForLevel(top - 1)));
        lower = parameters.gbotMLMin;
        upper = parameters.gbotMLMax;
    } else {
        goal = static_cast<float>(levels.xpForLevel(target));
        lower = parameters.gbotMin;
        upper = parameters.gbotMax;
    }
    const float coinsPerXp = parameters.coinsPerXp;
    float factor = ((std::trunc(goal * coinsPerXp) - coins) / (goal - xp)) / coinsPerXp;
    if (factor < lower) factor = lower;
    return {std::min(factor, upper), upper};
}

// --- In-app purchases --------------------------------------------------------------------------

void ZOPlayer::bookIapPurchase(const PurchasedProduct& product, const std::string& transactionId)
{
    pushIapRecord(product, transactionId);

    WalletPrice worth;
    for (const PurchasedItem& item : product.items) {
        if (item.inventoryType == "Currency") {
            if (item.itemId.empty()) VRN_FAIL("Empty item id.");
            const std::optional<int32_t> code = parseIntWithDefault(item.itemId, 0);
            if (!code) VRN_FAIL("Invalid conversion from '%s'", item.itemId.c_str());
            const std::string type = Wallet::getCurrencyTypes().getTypeForMapping(*code);
            if (type.empty()) continue;
            worth.addAmount(type, centsOf(item.worth));
            if (type == "regular") bankXp(item.count);
        } else if (item.inventoryType == "Reward") {
            grantRewardById(item.itemId);
        } else {
            addInventory(item.inventoryType, item.itemId, item.count, true, item.worth);
            VRN_CLOG("Adding deprecated IAP item; use 'Reward' type instead. [id=%s]", item.itemId.c_str());
        }
    }
    getWallet().addBoughtWorth(worth);
    _iapPurchaseCounts[product.internalId] += 1;
}

}  // namespace Vrn
