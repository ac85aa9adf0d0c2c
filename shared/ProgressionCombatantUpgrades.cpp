// The upgrades of a hero: power tiers and rarity steps bought through the player's purchase flow
// or applied without charging, and the checks of what the player could buy right now.

#include <functional>
#include <memory>
#include <string>

#include "CharacterLevel.h"
#include "CharacterLevelProgress.h"
#include "CombatantPower.h"
#include "CombatantPowerTable.h"
#include "CombatantRarityInfo.h"
#include "Price.h"
#include "ProgressionCombatant.h"
#include "ProgressionCombatantInfo.h"
#include "ProgressionCombatantLevel.h"
#include "ProgressionCombatantLevelProgress.h"
#include "XPExchangeItem.h"
#include "ZOPlayer.h"
#include "UpdateProgressHelper.h"
#include "ZOTracking.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"

namespace Vrn {

namespace {

ZOPlayer& localPlayer()
{
    ZOPlayer* player = ZOPlayer::local();
    if (!player) VRN_FAIL("Hero upgrade without a local player");
    return *player;
}

// The "levelUpCharacter" event of a rank or rarity reaching the quantity.
ZOTrackingInfo upgradeEvent(const std::string& heroId, int32_t quantity)
{
    ZOTrackingInfo event;
    event.m_name = "levelUpCharacter";
    event.m_object = heroId;
    event.m_quantity = quantity;
    event.m_taxonomy[0] = "characters";
    return event;
}

// The price's loot ids (order), counts (family) and holdings (genus), each joined by ":".
void addPriceFields(ZOTrackingInfo& event, const Price& price, ZOPlayer& player)
{
    std::string ids, counts, held;
    for (const Price::LootPrice& loot : price.getLootItems()) {
        const std::string sep = counts.empty() ? "" : ":";
        ids += sep + loot.lootId;
        counts += sep + std::to_string(loot.amount);
        held += sep + std::to_string(static_cast<int32_t>(player.inventoryCount("Loot", loot.lootId)));
    }
    event.m_taxonomy[3] = ids;
    event.m_taxonomy[4] = counts;
    event.m_taxonomy[5] = held;
}

// The tracking record handed to the purchase of a rank or rarity.
ZOTrackingInfo purchaseTracking(const ZOTrackingInfo& event)
{
    ZOTrackingInfo tracking;
    tracking.m_object = "levelUpCharacter";
    tracking.m_taxonomy[1] = "characters";
    tracking.m_taxonomy[2] = event.m_object;
    tracking.m_taxonomy[5] = std::to_string(event.m_quantity);
    return tracking;
}

// Buys a rank or rarity step: on success the event is tracked with the spending, then the step is
// applied; the callback gets the result either way.
void buyStep(const Price* price, const std::string& context, const ZOTrackingInfo& event,
             std::function<void()> apply, std::function<void(bool)> callback)
{
    localPlayer().attemptBuy(
        price, context, purchaseTracking(event),
        [tracked = ZOTrackingInfo(event), apply = std::move(apply), callback = std::move(callback)](bool success) mutable {
            if (success) {
                ZOPlayer* payer = ZOPlayer::local();
                if (payer) tracked.m_spend = &payer->lastSpend();
                ZOTracking::instance().trackEvent(tracked);
                apply();
            }
            if (callback) callback(success);
        },
        nullptr);
}

}  // namespace

// Powers

void ProgressionCombatant::tryPowerUp(const std::string& powerSetId, UpgradeCallback callback)
{
    PowerState state = getPowerState(powerSetId);
    if (state.status == 0 || state.status == 3)
        VRN_FAIL("ProgressionCombatant::tryPowerUp on combatant '%s' and power set '%s' which isn't unlocked.",
                 getId().c_str(), powerSetId.c_str());
    const Price* price = state.next->price.get();
    localPlayer().attemptBuy(
        price, "CombatantPowerUp", ZOTrackingInfo{},
        [this, powerSetId, callback = std::move(callback)](bool success) {
            if (success) forcePowerUp(powerSetId);
            if (callback) callback(success);
        },
        nullptr);
}

void ProgressionCombatant::forcePowerUp(const std::string& powerSetId)
{
    const PowerState state = getPowerState(powerSetId);
    if (!state.next)
        VRN_FAIL("ProgressionCombatant::forcePowerUp when no next level exists. %s: %d", powerSetId.c_str(),
                 state.current ? state.current->tier : 0);
    const auto it = m_powers.find(powerSetId);
    if (it == m_powers.end())
        VRN_FAIL("ProgressionCombatant::forcePowerUp but this powerSet does not exist. %s", powerSetId.c_str());
    it->second = state.next;
    Notif::NC<Notif::Generic>::instance().post(CombatantPowerUpNote{this, powerSetId});
}

bool ProgressionCombatant::canUpgrade(const PowerState& state) const
{
    if (state.status == 0 || !state.next) return false;
    return state.next->predicate.evaluate() && state.next->canAfford();
}

uint32_t ProgressionCombatant::countAffordableUpgrades(const PowerState& state) const
{
    if (state.status == 0 || !state.next) return 0;
    uint32_t count = 0;
    auto& table = CombatantPowerTable::instance();
    // Each tier's price is tested alone against what the player holds now.
    for (CombatantPower* tier = state.next; tier && tier->predicate.evaluate() && tier->canAfford();
         tier = table.nextTier(state.powerSetId, tier))
        ++count;
    return count;
}

uint32_t ProgressionCombatant::countAvailablePowerUps() const
{
    if (!getPCInfo().showPowerTabPredicate.evaluate()) return 0;
    uint32_t count = 0;
    for (const PowerState& state : getPowerStates())
        if (canUpgrade(state)) count += countAffordableUpgrades(state);
    return count;
}

// Experience

int32_t ProgressionCombatant::getReachableLevel()
{
    ProgressionCombatantLevelProgress& progress = getLevelProgress();
    if (progress.isMaxLevel()) return progress.level();
    int64_t total = XPExchangeItem::totalXp(getXPItems());
    if (total < 1) return progress.level();
    const ProgressionCombatantLevel* level = &getLevelInfo();
    // A level whose requirement the items meet exactly is not reached.
    while (const ProgressionCombatantLevel* next = ProgressionCombatantLevel::nextLevel(*level)) {
        total -= next->xpRequired();
        if (total <= 0) break;
        level = next;
    }
    return level->level();
}

bool ProgressionCombatant::canLevelUp()
{
    if (!getPCInfo().showLevelTabPredicate.evaluate()) return false;
    ProgressionCombatantLevelProgress& progress = getLevelProgress();
    if (progress.isMaxLevel()) return false;
    const ProgressionCombatantLevel* next = ProgressionCombatantLevel::nextLevel(getLevelInfo());
    if (!next || !next->isUnlockedFor(getDamageType())) return false;
    return getReachableLevel() > progress.level();
}

// Rank

const CharacterLevel* ProgressionCombatant::reachableNextRank() const
{
    if (!m_rankProgress->hasNextLevel()) return nullptr;
    const CharacterLevel* next = CharacterLevel::levelInSet(m_rankProgress->levelSetId(), getRank() + 1);
    return next && next->isUnlocked() ? next : nullptr;
}

void ProgressionCombatant::tryRankup(UpgradeCallback callback)
{
    const CharacterLevel* next = reachableNextRank();
    if (!next) {
        if (callback) callback(false);
        return;
    }
    ZOTrackingInfo event = upgradeEvent(getId(), next->level());
    if (next->levelupCostId().empty()) {
        doRankUp();
        ZOTracking::instance().trackEvent(event);
        if (callback) callback(true);
        return;
    }
    ZOPlayer& player = localPlayer();
    const Price* price = PriceFactory::instance().getConfig(next->levelupCostId());
    addPriceFields(event, *price, player);
    buyStep(price, "CombatantRankUp", event, [this] { doRankUp(); }, std::move(callback));
}

bool ProgressionCombatant::doRankUp()
{
    if (!reachableNextRank()) return false;
    m_rankProgress->setLevel(getRank() + 1);
    Notif::NC<Notif::Generic>::instance().post(CombatantRankUpNote{this});
    updateObjectiveProgress("upgradeCharacter", getId(), 1, 0);
    return true;
}

uint32_t ProgressionCombatant::countAvailableRankUps() const
{
    if (!getPCInfo().showRankTabPredicate.evaluate() || !m_rankProgress->hasNextLevel()) return 0;
    ZOPlayer* player = ZOPlayer::local();
    if (!player) return 0;
    const std::string& setId = m_rankProgress->levelSetId();
    const int32_t last = m_rankProgress->maxLevel();
    uint32_t count = 0;
    for (int32_t rank = getRank() + 1; rank <= last; ++rank) {
        const CharacterLevel* record = CharacterLevel::levelInSet(setId, rank);
        if (!record || !record->isUnlocked()) break;
        // A rank without a price is free.
        if (!record->levelupCostId().empty() &&
            !player->evaluatePrice(*PriceFactory::instance().getConfig(record->levelupCostId())).success)
            break;
        ++count;
    }
    return count;
}

int32_t ProgressionCombatant::countAvailableUpgrades()
{
    return static_cast<int32_t>(countAvailablePowerUps()) + (canLevelUp() ? 1 : 0) +
           static_cast<int32_t>(countAvailableRankUps()) + (canRarityUp() ? 1 : 0);
}

// Rarity

void ProgressionCombatant::tryRarityUp(UpgradeCallback callback)
{
    const int32_t tier = getRarityTier();
    if (tier >= getRarityCount()) {
        if (callback) callback(false);
        return;
    }
    ZOTrackingInfo event = upgradeEvent(getId(), tier + 1);
    ProgressionCombatantInfo::RarityRef next = getPCInfo().rarityForTier(tier + 1);
    auto& priceRef = next.get()->price;
    if (priceRef.id().empty()) {
        doRarityUp();
        if (callback) callback(true);
        return;
    }
    ZOPlayer& player = localPlayer();
    const Price* price = priceRef.get();
    addPriceFields(event, *price, player);
    buyStep(price, "CombatantRarityUp", event, [this] { doRarityUp(); }, std::move(callback));
}

void ProgressionCombatant::doRarityUp()
{
    const int32_t tier = getRarityTier();
    if (tier >= getRarityCount()) return;
    setRarity(tier + 1);
    Notif::NC<Notif::Generic>::instance().post(CombatantRarityChanged{this});
}

bool ProgressionCombatant::canRarityUp()
{
    if (!getPCInfo().showRarityTabPredicate.evaluate()) return false;
    const int32_t tier = getRarityTier();
    if (tier >= getRarityCount()) return false;
    ProgressionCombatantInfo::RarityRef next = getPCInfo().rarityForTier(tier + 1);
    auto& priceRef = next.get()->price;
    // A step without a price is free.
    if (priceRef.id().empty()) return true;
    return localPlayer().evaluatePrice(*priceRef.get()).success;
}

}  // namespace Vrn
