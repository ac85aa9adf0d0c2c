// The game player's purchases: evaluating prices against what it holds and owes, paying them,
// the shortfall flow, and pending charges.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "DialogNotes.h"
#include "GameLogicParameters.h"
#include "Reward.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "ZOTracking.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Random.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

int64_t missingOf(const ZOPurchaseResult& result, const char* type)
{
    return result.walletResult.missing.getAmount(type);
}

}  // namespace

// --- Evaluating --------------------------------------------------------------------------------

ZOPurchaseResult ZOPlayer::evaluatePrice(const Price& price) const
{
    ZOPurchaseResult result;
    result.price = price;
    result.canBypassWithPremium = price.canBypassWithPremium();
    for (const Price::LootPrice& entry : price.getLootItems()) {
        const int64_t owned = heldCount(kInventoryTypeLoot, entry.lootId);
        const int64_t owed = owedLootCount(entry.lootId);
        if (owned < owed)
            VRN_FAIL("Loot '%s' count mismatch; owned = %lld, owed = %lld", entry.lootId.c_str(),
                     static_cast<long long>(owned), static_cast<long long>(owed));
        const int64_t available = owned - owed;
        if (available < entry.amount) result.missingLoot[entry.lootId] = entry.amount - available;
    }
    const WalletPrice required = price.getWalletPrice() + owedCurrencies();
    result.walletResult = getWallet().canSpend(required, std::string());
    result.success = result.missingLoot.empty() && result.walletResult.canSpend;
    return result;
}

int64_t ZOPlayer::affordableCount(const Price* price) const
{
    if (!price) return 0;
    std::optional<int64_t> lootTimes;
    for (const Price::LootPrice& entry : price->getLootItems()) {
        if (entry.amount <= 0) continue;
        const int64_t owned = heldCount(kInventoryTypeLoot, entry.lootId);
        const int64_t owed = owedLootCount(entry.lootId);
        if (owned < owed)
            VRN_FAIL("Loot '%s' amount mismatch; owned = %lld, owed = %lld", entry.lootId.c_str(),
                     static_cast<long long>(owned), static_cast<long long>(owed));
        const int64_t times = std::max<int64_t>(owned - owed, 0) / entry.amount;
        lootTimes = lootTimes ? std::min(*lootTimes, times) : times;
    }
    std::optional<int64_t> currencyTimes;
    for (const std::string& type : Wallet::currencyTypes()) {
        const int64_t amount = price->getWalletPrice().getAmount(type);
        if (amount <= 0) continue;
        const int64_t owned = getWallet().getAmount(type);
        const int64_t owed = owedCurrencyAmount(type);
        if (owned < owed)
            VRN_FAIL("Currency '%s' amount mismatch; owned = %lld, Owed = %lld", type.c_str(),
                     static_cast<long long>(owned), static_cast<long long>(owed));
        const int64_t times = std::max<int64_t>(owned - owed, 0) / amount;
        currencyTimes = currencyTimes ? std::min(*currencyTimes, times) : times;
    }
    if (lootTimes && currencyTimes) return std::min(*lootTimes, *currencyTimes);
    if (lootTimes) return *lootTimes;
    if (currencyTimes) return *currencyTimes;
    return 0;
}

// --- Paying ------------------------------------------------------------------------------------

void ZOPlayer::attemptBuy(const Price* price, const std::string& tag, const ZOTrackingInfo& tracking,
                          const PurchaseCallback& callback, const std::shared_ptr<ViewController>& controller)
{
    VRN_ASSERT(price != nullptr, "Null price in attemptBuy");
    PaymentRecord payment{*price, this, tag, callback};
    const ZOPurchaseResult result = evaluatePrice(*price);
    if (result.success) {
        completePurchase(payment);
        return;
    }
    if (!callback) return;
    PurchaseCallback deferred = [payment, callback](bool answer) {
        if (answer)
            payment.player->completePurchase(payment);
        else
            callback(false);
    };
    onPurchaseFailed(result, tracking, deferred, controller, true);
}

void ZOPlayer::attemptPrepareToBuy(const Price* price, const ZOTrackingInfo& tracking, const PurchaseCallback& callback,
                                   const std::shared_ptr<ViewController>& controller)
{
    VRN_ASSERT(price != nullptr, "Null price in attemptPrepareToBuy");
    const ZOPurchaseResult result = evaluatePrice(*price);
    if (result.success) {
        if (callback) callback(true);
        return;
    }
    if (!callback) return;
    onPurchaseFailed(result, tracking, [callback](bool answer) { callback(answer); }, controller, true);
}

void ZOPlayer::completePurchase(const PaymentRecord& payment)
{
    for (const Price::LootPrice& entry : payment.price.getLootItems()) {
        if (!removeInventory(kInventoryTypeLoot, entry.lootId, entry.amount).ok)
            VRN_FAIL("attempted removeLoot failed %s, %lld", entry.lootId.c_str(),
                     static_cast<long long>(entry.amount));
    }
    m_lastSpend = getWallet().spend(payment.price.getWalletPrice(), payment.tag);
    nc().post(ZOWalletDecreased{this, payment.price.getWalletPrice()});
    if (payment.callback) payment.callback(true);
}

void ZOPlayer::payPrice(const Price& price, const std::string& trackingName)
{
    ZOTrackingInfo tracking;
    tracking.m_object = trackingName;
    attemptBuy(&price, trackingName, tracking, nullptr, nullptr);
}

// --- The shortfall flow ------------------------------------------------------------------------

void ZOPlayer::onPurchaseFailed(const ZOPurchaseResult& result, const ZOTrackingInfo& tracking,
                                PurchaseCallback callback, std::shared_ptr<ViewController> controller)
{
    onPurchaseFailed(result, tracking, callback, controller, true);
}

void ZOPlayer::onPurchaseFailed(const ZOPurchaseResult& result, const ZOTrackingInfo& tracking,
                                const PurchaseCallback& callback, const std::shared_ptr<ViewController>& controller,
                                bool flag)
{
    const bool covered = result.walletResult.canSpend;
    ZOTrackingInfo info = tracking;
    if (info.m_name.empty()) info.m_name = covered ? "notEnoughMaterials" : "notEnoughCurrency";
    info.m_taxonomy[0] = "notEnough";

    const int64_t premium = missingOf(result, "premium");
    const int64_t regular = missingOf(result, "regular");
    const int64_t event = missingOf(result, "event");
    const bool lootMissing = !result.missingLoot.empty();
    bool moneyPath;
    if (covered)
        moneyPath = false;
    else if (premium > 0)
        moneyPath = true;
    else if (event > 0 && !result.canBypassWithPremium)
        moneyPath = true;
    else if (lootMissing)
        moneyPath = false;
    else
        moneyPath = regular > 0;

    if (!moneyPath) {
        auto held = std::make_shared<ZOTrackingInfo>(info);
        PurchaseCallback resolution = [this, held, callback, result](bool answer) {
            runResourcesResolution(answer, result, *held, callback);
        };
        NotEnoughResourcesNote note;
        note.player = this;
        note.result = std::make_shared<const ZOPurchaseResult>(result);
        note.tracking = &info;
        note.controller = controller;
        note.callback = resolution;
        note.flag = flag;
        nc().post(note);
        return;
    }

    ZOTracking::instance().trackEvent(info);
    if (regular >= 1 && flooredLevel() < GameLogicParameters::instance().notEnoughCoinsOBMaxLevel) {
        if (callback) callback(false);
        ZOTrackingInfo again = info;
        ZOTracking::instance().trackEvent(again);
        nc().post(NotEnoughCoinsOBNote{static_cast<int32_t>(regular)});
        return;
    }
    PurchaseCallback resolution = [this, info, callback, result](bool answer) mutable {
        if (answer) {
            const bool affordable = evaluatePrice(result.price).success;
            if (callback) callback(affordable);
        } else if (callback) {
            callback(false);
        }
        ZOTracking::instance().trackEvent(info);
    };
    NotEnoughMoneyNote note;
    note.player = this;
    note.walletResult = &result.walletResult;
    note.callback = &resolution;
    nc().post(note);
}

void ZOPlayer::runResourcesResolution(bool answer, const ZOPurchaseResult& result, ZOTrackingInfo& tracking,
                                      const PurchaseCallback& callback)
{
    if (answer) {
        tracking.m_taxonomy[5] = "payToSkip";
        for (const auto& [lootId, count] : result.missingLoot) addLootDefault(lootId, count);
        addCurrencies(result.walletResult.missing);
        const int64_t event = missingOf(result, "event");
        if (event >= 1) {
            // The live event's "eventXpPerEventCurrency" comes with the event levels; without a
            // current event the factor yields 1 event XP.
            RewardInfo eventXp;
            eventXp.m_eventXp = 1;
            Reward bundle;
            bundle.addReward(eventXp);
            grantReward(bundle, true);
        }
        if (!evaluatePrice(result.price).success)
            VRN_FAIL("NotEnough resolution mismatch during %s %s", tracking.m_object.c_str(), tracking.m_taxonomy[2].c_str());
    }
    ZOTracking::instance().trackEvent(tracking);
    if (callback) callback(answer);
}

// --- Pending charges ---------------------------------------------------------------------------

std::string ZOPlayer::addPendingCharge(const Price& price, const std::string& tag)
{
    Price reserved;
    reserved.setPriceId(price.getPriceId());
    reserved.getWalletPrice() = price.getWalletPrice();
    for (const Price::LootPrice& entry : price.getLootItems()) reserved.addLoot(entry.lootId, entry.amount);
    reserved.setLootInstantBuyCost(price.getLootInstantBuyCost());
    reserved.setCanBypassWithPremium(price.canBypassWithPremium());
    std::string guid = StringUtils::makeUuid();
    m_pendingCharges[guid] = PendingCharge{std::move(reserved), tag};
    return guid;
}

bool ZOPlayer::removePendingCharge(const std::string& guid)
{
    if (m_pendingCharges.erase(guid) > 0) return true;
    VRN_CLOG("guid = '%s' not found in summary.", guid.c_str());
    return false;
}

const ZOPlayer::PendingCharge& ZOPlayer::findPendingCharge(const std::string& guid) const
{
    const auto it = m_pendingCharges.find(guid);
    if (it != m_pendingCharges.end()) return it->second;
    VRN_CLOG("Failed to find pending for guid = '%s'", guid.c_str());
    static const PendingCharge empty{Price(), "empty"};
    return empty;
}

void ZOPlayer::commitPendingCharge(const std::string& guid, ZOTrackingInfo tracking)
{
    const PendingCharge& charge = findPendingCharge(guid);
    const Price price = charge.price;
    const std::string tag = charge.tag;
    removePendingCharge(guid);
    attemptBuy(
        &price, tag, tracking,
        [guid, tag](bool paid) {
            if (!paid)
                VRN_FAIL("Failed to afford pending charge with guid = '%s' and tag '%s'", guid.c_str(), tag.c_str());
        },
        nullptr);
}

int64_t ZOPlayer::owedCurrencyAmount(const std::string& currencyType) const
{
    int64_t owed = 0;
    for (const auto& [guid, charge] : m_pendingCharges) owed += charge.price.getWalletPrice().getAmount(currencyType);
    return owed;
}

int64_t ZOPlayer::owedLootCount(const std::string& lootId) const
{
    int64_t owed = 0;
    for (const auto& [guid, charge] : m_pendingCharges) {
        for (const Price::LootPrice& entry : charge.price.getLootItems()) {
            if (entry.lootId == lootId) {
                owed += entry.amount;
                break;
            }
        }
    }
    return owed;
}

WalletPrice ZOPlayer::owedCurrencies() const
{
    WalletPrice owed;
    for (const auto& [guid, charge] : m_pendingCharges) owed += charge.price.getWalletPrice();
    return owed;
}

}  // namespace Vrn
