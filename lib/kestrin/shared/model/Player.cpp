#include "model/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <boost/format.hpp>

#include "Player.pb.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "core/GameInterface.h"
#include "core/ServerClock.h"
#include "model/AchievementProgressManager.h"
#include "model/Goal.h"
#include "model/GoalProgressManager.h"
#include "model/FeaturedModalManager.h"
#include "model/Level.h"
#include "model/ModelHooks.h"
#include "model/ModelServices.h"
#include "model/PlayerLevelManager.h"
#include "model/TimedPromo/TimedPromoManager.h"

namespace Vrn {

const char* const kObjectiveSentSMSInvite = "sentSMSInvite";
const char* const kObjectiveSentFBInvite = "sentFBInvite";
const char* const kObjectiveSentEmailInvite = "sentEmailInvite";

namespace {

std::shared_ptr<Player>& localPlayerSlot()
{
    static std::shared_ptr<Player> player;
    return player;
}

std::shared_ptr<Player>& remotePlayerSlot()
{
    static std::shared_ptr<Player> player;
    return player;
}

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

// Dollars to cents: the product in single precision, then + 0.5 in double, truncated.
int64_t centsOf(float dollars)
{
    const float product = dollars * 100.0f;
    return int64_t(double(product) + 0.5);
}

bool matchesTypes(const IapRecord& record, const std::set<std::string>& types)
{
    return types.empty() || types.count(record.type) > 0;
}

}  // namespace

// --- Records -------------------------------------------------------------------------------

void InventoryRecord::saveValues(KestrinMessages::Inventory_Record* msg) const
{
    msg->set_bought_count(boughtCount);
    msg->set_earned_count(earnedCount);
    msg->set_cents_worth(centsWorth);
    msg->set_bought_history_total(boughtHistoryTotal);
    msg->set_gift_count(giftCount);
    msg->set_earned_history_total(earnedHistoryTotal);
}

void InventoryRecord::loadValues(const KestrinMessages::Inventory_Record& msg)
{
    boughtCount = msg.bought_count();
    earnedCount = msg.earned_count();
    centsWorth = msg.cents_worth();
    boughtHistoryTotal = msg.bought_history_total();
    giftCount = msg.gift_count();
    earnedHistoryTotal = msg.earned_history_total();
}

bool InventoryRecord::isEmpty() const
{
    return boughtCount == 0 && earnedCount == 0 && boughtHistoryTotal == 0 && earnedHistoryTotal == 0;
}

void IapRecord::saveValues(KestrinMessages::IAPRecord* msg) const
{
    msg->set_internal_id(internalId);
    msg->set_type(type);
    msg->set_cents_worth(centsWorth);
    msg->set_transaction_id(transactionId);
    for (int64_t time : timestamps) msg->add_timestamps(time);
}

void IapRecord::loadValues(const KestrinMessages::IAPRecord& msg)
{
    internalId = msg.internal_id();
    type = msg.type();
    centsWorth = msg.cents_worth();
    transactionId = msg.transaction_id();
    for (int64_t time : msg.timestamps()) timestamps.push_back(time);
}

// --- Construction and the current players ------------------------------------------------

Player::Player()
{
    registerModelServices();
    GameInterface& game = GameInterface::getInstance();
    // The player owns its managers, so the goals get a pointer that does not own the player.
    _goalProgressManager = game.createGoalProgressManager(std::shared_ptr<Player>(std::shared_ptr<Player>(), this));
    _timedPromoManager = game.createTimedPromoManager();
    _achievementProgressManager = game.createAchievementProgressManager();
    if (_achievementProgressManager) _achievementProgressManager->setPlayer(this);
}

Player::~Player()
{
    delete _goalProgressManager;
    delete _timedPromoManager;
    delete _achievementProgressManager;
}

std::shared_ptr<Player> Player::getCurrentPlayer()
{
    return localPlayerSlot();
}

std::shared_ptr<Player> Player::getRemotePlayer()
{
    return remotePlayerSlot();
}

std::shared_ptr<Player> Player::getShownPlayer()
{
    return remotePlayerSlot() ? remotePlayerSlot() : localPlayerSlot();
}

void Player::setCurrentPlayer(std::shared_ptr<Player> player)
{
    localPlayerSlot() = std::move(player);
}

void Player::setRemotePlayer(std::shared_ptr<Player> player)
{
    remotePlayerSlot() = std::move(player);
}

// --- Experience and levels -----------------------------------------------------------------

int Player::levelBeingReported() const
{
    return _reportingLevel > 0 ? _reportingLevel : int(std::floor(_level));
}

bool Player::addXp(int64_t amount)
{
    PlayerLevelManager& levels = PlayerLevelManager::getInstance();
    _xp += amount;
    nc().post(XPChangedNote{this});

    if (_xpAboveCap > 0 && _level < levels.maxLevel()) {
        _xp += _xpAboveCap;
        _xpAboveCap = 0;
    }

    const double old = _level;
    const double level = levels.levelForXp(_xp);
    const double newWhole = std::floor(level);
    _level = level;

    // One call per level gained, each reporting the level it reached.
    for (int reached = int(std::floor(old)) + 1; reached <= int(newWhole); ++reached) {
        _reportingLevel = reached;
        try {
            onLevelUp();
        } catch (...) {
            _reportingLevel = 0;
            throw;
        }
    }
    _reportingLevel = 0;

    if (_level >= levels.maxLevel()) {
        const int64_t excess = _xp - levels.xpForLevel(_level);
        _xpAboveCap += excess;
        _xp -= excess;
    }

    const bool raised = newWhole > old;
    if (raised) {
        nc().post(PlayerLevelChangedNote{this});
        refreshGoals();
        if (_goalProgressManager) _goalProgressManager->onObjectiveEvent("levelChanged", 1, 0);
        if (!_isRemote) {
            const auto& hook = ModelHooks::registry().applyPlayerLevel;
            if (hook) hook(int(std::floor(_level)));
        }
    }
    return raised;
}

void Player::onLevelUp()
{
    const Level& record = PlayerLevelManager::getInstance().levelRecord(levelBeingReported());
    if (!record.featuredModalID().empty()) nc().post(ShowFeaturedModalNote{record.featuredModalID()});
    nc().post(QVEventTracking::BizIntQVEvent::LEVEL_UP{this, &record});
}

void Player::grantGoalReward(const Goal& goal)
{
    grantReward(goal.getRewardId(), "goalReward", "");
    addXp(goal.getRewardXp());
    onGoalRewarded(goal);
}

bool Player::earnCurrency(const WalletPrice& price)
{
    _wallet.earn(price);
    const std::vector<std::string>& names = Wallet::getCurrencyTypes().names();
    for (std::size_t i = 0; i < names.size() && i < price.size(); ++i) {
        const int64_t amount = price.at(i);
        if (amount < 1 || !_goalProgressManager) continue;
        _goalProgressManager->onObjectiveEvent("earnedCurrency", names[i], amount, 0);
        _goalProgressManager->onObjectiveEvent("gainedCurrency", names[i], amount, 0);
    }
    return true;
}

void Player::passTime(double seconds)
{
    FeaturedModalManager::getInstance().passTime(seconds);
    if (_timedPromoManager) _timedPromoManager->passTime(seconds);
}

void Player::refreshGoals()
{
    if (_goalProgressManager) _goalProgressManager->checkGoals();
}

// --- Simple operations -----------------------------------------------------------------------

void Player::addFractional(double) {}
bool Player::isSaveAllowed() { return true; }
void Player::readJson(const JsonMap&) {}
JsonMap Player::toJson() { return JsonMap(); }
void Player::onGoalAcknowledged(const Goal&) {}
void Player::onStartupComplete() {}
void Player::onLoaded() {}
void Player::refresh() {}
JsonMap Player::getGameSummary(const std::string&) { return JsonMap(); }
bool Player::isTouchAllowed(ViewController*) { return true; }
bool Player::isNodeTouchAllowed(sg::Node*) { return true; }
bool Player::isInteractionAllowed(int, const std::string&) { return true; }
bool Player::isInteractionAllowed(int kind) { return isInteractionAllowed(kind, std::string()); }
GoalProgressManager* Player::getGoalProgressManager() const { return _goalProgressManager; }
TimedPromo::Manager* Player::getTimedPromoManager() const { return _timedPromoManager; }
AchievementProgressManager* Player::getAchievementProgressManager() const { return _achievementProgressManager; }

void Player::addClientPurchase(const WalletPrice& amounts, const WalletPrice& worth)
{
    _wallet.addClientPurchase(amounts, worth);
}

void Player::clearCurrency(const std::string& currencyType)
{
    _wallet.clearCurrency(currencyType);
}

bool Player::isPayer() const
{
    for (int64_t amount : _wallet.bought().amounts())
        if (amount > 0) return true;
    return false;
}

// --- Inventory -------------------------------------------------------------------------------

int64_t Player::addInventory(const std::string& type, const std::string& item, int64_t count, bool bought, float price)
{
    VRN_ASSERT(count > 0, "Tried to add inventory %s <=0", item.c_str());
    InventoryRecord& record = _inventory[type][item];
    if (bought) {
        record.boughtCount += count;
        record.centsWorth += centsOf(price);
        record.boughtHistoryTotal += count;
        return record.boughtHistoryTotal;
    }
    record.earnedCount += count;
    record.earnedHistoryTotal += count;
    return record.earnedHistoryTotal;
}

int64_t Player::addGiftedInventory(const std::string& type, const std::string& item, int64_t count)
{
    VRN_ASSERT(count > 0, "Tried to add inventory %s <=0", item.c_str());
    InventoryRecord& record = _inventory[type][item];
    record.earnedHistoryTotal += count;
    record.earnedCount += count;
    record.giftCount += count;
    return record.giftCount;
}

RemoveInventoryResult Player::removeInventory(const std::string& type, const std::string& item, int64_t count)
{
    // A count of zero or less would add items back; it removes nothing.
    if (count <= 0) return {};
    auto typeIt = _inventory.find(type);
    if (typeIt == _inventory.end()) return {};
    auto itemIt = typeIt->second.find(item);
    if (itemIt == typeIt->second.end()) return {};
    InventoryRecord& record = itemIt->second;
    if (record.boughtCount + record.earnedCount < count) return {};

    const int64_t bought = std::min(record.boughtCount, count);
    const int64_t worth = bought > 0 ? (record.centsWorth / record.boughtCount) * bought : 0;
    record.boughtCount -= bought;
    record.earnedCount -= count - bought;
    record.centsWorth -= worth;
    int64_t gifts = 0;
    if (record.giftCount > record.earnedCount) {
        gifts = record.giftCount - record.earnedCount;
        record.giftCount = record.earnedCount;
    }
    return {bought > 0, gifts, float(worth) / 100.0f, true};
}

int64_t Player::inventoryCount(const std::string& type, const std::string& item)
{
    auto typeIt = _inventory.find(type);
    if (typeIt == _inventory.end()) return 0;
    auto itemIt = typeIt->second.find(item);
    if (itemIt == typeIt->second.end()) return 0;
    return itemIt->second.boughtCount + itemIt->second.earnedCount;
}

std::map<std::string, int64_t> Player::inventoryOfType(const std::string& type)
{
    std::map<std::string, int64_t> items;
    auto typeIt = _inventory.find(type);
    if (typeIt == _inventory.end()) return items;
    for (const auto& [item, record] : typeIt->second) {
        const int64_t held = record.boughtCount + record.earnedCount;
        if (held > 0) items[item] = held;
    }
    return items;
}

int64_t Player::totalInventoryCount()
{
    int64_t total = 0;
    for (const auto& [type, items] : _inventory) {
        if (type == "Currency") continue;
        for (const auto& [item, record] : items) total += record.boughtCount + record.earnedCount;
    }
    return total;
}

void Player::applyTransactionSummary(const JsonMap& summary)
{
    for (const std::string& type : summary.getKeys()) {
        if (type == "Currency" || type == "CurrencyWorth") continue;
        if (summary.getType(type) != JsonValueType::Object) continue;
        const JsonMap items = summary.getMap(type);
        for (const std::string& item : items.getKeys()) {
            int64_t total = 0;
            const JsonValueType kind = items.getType(item);
            if (kind == JsonValueType::Object) {
                const JsonMap value = items.getMap(item);
                total = value.isEmpty() ? 0 : value.getInt64Or("Q", 0);
            } else if (kind == JsonValueType::Array) {
                total = 0;  // an array has no "Q" member
            } else if (kind == JsonValueType::Integer || kind == JsonValueType::Float) {
                total = items.getInt64Or(item, 0);
            }
            InventoryRecord& record = _inventory[type][item];
            if (total - record.boughtHistoryTotal >= 1)
                addInventory(type, item, total - record.boughtHistoryTotal, true, 0.0f);
        }
    }
    _wallet.applyTransactionSummary(summary);
}

// --- Purchases -------------------------------------------------------------------------------

std::string Player::currencyTypeOfItem(const std::string& itemId)
{
    VRN_ASSERT(!itemId.empty(), "Empty item id.");
    std::istringstream in(itemId);
    int32_t id = 0;
    in >> id;
    VRN_ASSERT(!in.fail(), "Invalid conversion from '%s'", itemId.c_str());
    return Wallet::getCurrencyTypes().getTypeForMapping(id);
}

void Player::recordIapPurchase(const PurchasedProduct& product, const std::string& transactionId)
{
    pushIapRecord(product, transactionId);

    WalletPrice worth;
    for (const PurchasedItem& item : product.items) {
        if (item.inventoryType == "Currency") {
            const std::string currency = currencyTypeOfItem(item.itemId);
            if (!currency.empty()) worth.addAmount(currency, centsOf(item.worth));
        } else {
            addInventory(item.inventoryType, item.itemId, item.count, true, item.worth);
        }
    }
    _wallet.addBoughtWorth(worth);
    _iapPurchaseCounts[product.internalId] += 1;
}

void Player::pushIapRecord(const PurchasedProduct& product, const std::string& transactionId)
{
    IapRecord record;
    for (auto it = _iapHistory.begin(); it != _iapHistory.end(); ++it) {
        if (it->internalId == product.internalId) {
            record = *it;
            _iapHistory.erase(it);
            break;
        }
    }
    record.internalId = product.internalId;
    record.type = product.type;
    record.centsWorth = int64_t(double(record.centsWorth) + product.price * 100.0 + 0.5);
    record.timestamps.push_front(ServerClock::now());
    record.transactionId = transactionId;
    _iapHistory.push_front(record);
}

void Player::addPurchasedItem(const PurchasedItem& item, WalletPrice& amounts, WalletPrice& worth)
{
    if (item.inventoryType == "Currency")
        addPurchasedCurrency(item, amounts, worth);
    else
        addPurchasedInventory(item);
}

void Player::addPurchasedCurrency(const PurchasedItem& item, WalletPrice& amounts, WalletPrice& worth)
{
    const std::string currency = currencyTypeOfItem(item.itemId);
    if (currency.empty()) return;
    amounts.addAmount(currency, item.count);
    worth.addAmount(currency, centsOf(item.worth));
}

void Player::addPurchasedInventory(const PurchasedItem& item)
{
    addInventory(item.inventoryType, item.itemId, item.count, true, item.worth);
}

int64_t Player::numIapCompleted(const std::string& productId) const
{
    // Every purchase of the product counts, not only its record.
    int64_t count = 0;
    for (const IapRecord& record : _iapHistory)
        if (record.internalId == productId) count += int64_t(record.timestamps.size());
    return count;
}

int64_t Player::lastIapTime(const std::set<std::string>& types) const
{
    for (const IapRecord& record : _iapHistory)
        if (matchesTypes(record, types)) return record.timestamps.empty() ? 0 : record.timestamps.front();
    return 0;
}

double Player::lastPurchasePrice(const std::set<std::string>& types) const
{
    for (const IapRecord& record : _iapHistory) {
        if (!matchesTypes(record, types)) continue;
        if (record.timestamps.empty()) return 0.0;
        return double(uint64_t(record.centsWorth) / uint64_t(record.timestamps.size())) / 100.0;
    }
    return 0.0;
}

std::string Player::lastPurchaseType() const
{
    return _iapHistory.empty() ? std::string() : _iapHistory.front().type;
}

double Player::totalPurchasePrice(const std::set<std::string>& types) const
{
    int64_t cents = 0;
    for (const IapRecord& record : _iapHistory)
        if (matchesTypes(record, types)) cents += record.centsWorth;
    return double(cents) / 100.0;
}

int64_t Player::totalPurchaseCount(const std::set<std::string>& types) const
{
    int64_t count = 0;
    for (const IapRecord& record : _iapHistory)
        if (matchesTypes(record, types)) count += int64_t(record.timestamps.size());
    return count;
}

std::string Player::lastIapProductId() const
{
    return _iapHistory.empty() ? std::string() : _iapHistory.front().internalId;
}

std::string Player::lastIapTransactionId() const
{
    return _iapHistory.empty() ? std::string() : _iapHistory.front().transactionId;
}

bool Player::isTransactionConfirmed(const std::string& transactionId) const
{
    return _confirmedTransactions.count(transactionId) > 0;
}

// --- Gifts and offers -----------------------------------------------------------------------

bool Player::claimGift(const std::string& giftId)
{
    const JsonMap entry = ConfigurationSet::getInstance().getMap("Gifts", true).getMap(giftId);
    auto found = _gifts.find(giftId);
    const int32_t count = found == _gifts.end() ? 0 : found->second;
    const int32_t limit = entry.getIntOr("limit", 1);
    if (uint32_t(count) >= uint32_t(limit)) {
        if (!entry.getBoolOr("suppressError", false)) showGiftLimitError(count, limit);
        return false;
    }
    const std::string filter = entry.getStringOr("filter", "true");
    const LuaEvalResult result = LuaScriptManager::getInstance().evaluateBool(filter);
    if (!result.success) {
        VRN_CLOG("invalid predicate %s for giftId %s", filter.c_str(), giftId.c_str());
        return false;
    }
    if (!result.boolean) return false;
    _gifts[giftId] += 1;
    grantReward(entry.getString("rewardId"), "giftReward", "");
    const std::string& modalId = entry.getString("modalId");
    if (!modalId.empty()) nc().post(ShowFeaturedModalNote{modalId});
    return true;
}

void Player::showGiftLimitError(int32_t count, int32_t limit)
{
    const std::string format = LocalDataManager::getInstance().localize("ENGINE_OVER_GIFT_LIMIT");
    std::string text;
    try {
        boost::format message(format);
        message.exceptions(boost::io::no_error_bits);
        text = (message % limit % count).str();
    } catch (const std::exception&) {
        text = format;  // a malformed text is shown as it stands
    }
    nc().post(ShowGiftFailed{text});
}

void Player::markOfferWallViewed()
{
    _offerWallLastViewed = ServerClock::now();
}

void Player::markOfferAccepted(const std::string& offerId)
{
    _offersAccepted[offerId] = ServerClock::now();
}

int64_t Player::lastOfferAcceptedTime()
{
    int64_t latest = 0;
    for (const auto& [id, time] : _offersAccepted) latest = std::max(latest, time);
    return latest;
}

int64_t Player::getLimitedOfferValue(const std::string& offerId)
{
    auto found = _limitedOffers.find(offerId);
    return found == _limitedOffers.end() ? 0 : found->second;
}

void Player::addClickedModal(const std::string& modalId)
{
    _clickedModals.insert(modalId);
}

bool Player::hasClickedModal(const std::string& modalId)
{
    return _clickedModals.count(modalId) > 0;
}

bool Player::isBoosterPackExpired(const std::string& packId) const
{
    auto found = _boosterPackStartTimes.find(packId);
    if (found == _boosterPackStartTimes.end() || found->second == 0) return false;
    const int32_t minutes =
        ConfigurationSet::getInstance().getMap("BoosterPack", true).getMap(packId).getIntOr("minutesDuration", 0);
    if (minutes == 0) return false;
    return ServerClock::now() >= found->second + int32_t(uint32_t(minutes) * 60u);
}

// --- Save document -----------------------------------------------------------------------

void Player::saveValues(KestrinMessages::Player* msg) const
{
    msg->set_level(_level);
    msg->set_xp(_xp);
    msg->set_xp_above_cap(_xpAboveCap);
    _wallet.save(*msg->mutable_wallet());
    if (_goalProgressManager) _goalProgressManager->save(msg->mutable_goals());
    if (_timedPromoManager) _timedPromoManager->save(*msg->mutable_timed_promos());
    FeaturedModalManager::getInstance().save(*msg->mutable_featured_modal_progress());
    if (_achievementProgressManager) _achievementProgressManager->save(msg->mutable_achievements());

    for (const auto& [name, generator] : _randomGenerators.generators()) {
        auto* saved = msg->add_random_generators();
        saved->set_name(name);
        saved->set_seed(generator->seed());
        saved->set_draw_count(generator->drawCount());
    }
    for (const IapRecord& record : _iapHistory) record.saveValues(msg->add_iap_history());
    for (const auto& [id, count] : _gifts) {
        auto* pair = msg->add_gifts();
        pair->set_key(id);
        pair->set_value(count);
    }
    for (const auto& [id, time] : _boosterPackStartTimes) {
        auto* pair = msg->add_booster_pack_start_times();
        pair->set_key(id);
        pair->set_value(time);
    }
    msg->set_offer_wall_last_viewed(_offerWallLastViewed);
    for (const auto& [id, time] : _offersAccepted) {
        auto* pair = msg->add_offer_wall_accepted();
        pair->set_key(id);
        pair->set_value(time);
    }
    for (const auto& [type, items] : _inventory) {
        auto* typePair = msg->add_inventory();
        typePair->set_type(type);
        for (const auto& [item, record] : items) {
            if (record.isEmpty()) continue;
            auto* itemPair = typePair->add_items();
            itemPair->set_item(item);
            record.saveValues(itemPair->mutable_record());
        }
    }
    for (const std::string& id : _clickedModals) msg->add_clicked_modals(id);
    for (const auto& [id, value] : _limitedOffers) {
        auto* pair = msg->add_limited_offers();
        pair->set_key(id);
        pair->set_value(value);
    }
    for (const std::string& id : _confirmedTransactions) msg->add_confirmed_transactions(id);
    for (const std::string& id : _idSet) msg->add_id_set(id);
}

void Player::loadValues(const KestrinMessages::Player& msg)
{
    _level = msg.level();
    _xp = msg.xp();
    _xpAboveCap = msg.xp_above_cap();
    _wallet.load(msg.wallet());
    if (_goalProgressManager) _goalProgressManager->load(msg.goals());
    if (_timedPromoManager) _timedPromoManager->load(msg.timed_promos());
    if (!_isRemote) FeaturedModalManager::getInstance().load(msg.featured_modal_progress());
    if (_achievementProgressManager) _achievementProgressManager->load(msg.achievements());

    // Every generator continues where it was saved, however many draws it made: a reseed would
    // change the outcomes the game promised to repeat after a reload.
    for (const auto& saved : msg.random_generators())
        _randomGenerators.add(saved.name(), uint32_t(saved.seed()), std::max(saved.draw_count(), 0));
    for (const auto& pair : msg.gifts()) _gifts[pair.key()] = pair.value();
    for (const auto& saved : msg.iap_history()) {
        IapRecord record;
        record.loadValues(saved);
        _iapHistory.push_back(std::move(record));
    }
    for (const auto& pair : msg.booster_pack_start_times()) _boosterPackStartTimes[pair.key()] = pair.value();
    _offerWallLastViewed = msg.offer_wall_last_viewed();
    for (const auto& pair : msg.offer_wall_accepted()) _offersAccepted[pair.key()] = pair.value();
    for (const auto& typePair : msg.inventory()) {
        std::map<std::string, InventoryRecord> items;
        for (const auto& itemPair : typePair.items()) {
            InventoryRecord record;
            record.loadValues(itemPair.record());
            items[itemPair.item()] = record;
        }
        _inventory[typePair.type()] = std::move(items);
    }
    for (const std::string& id : msg.clicked_modals()) _clickedModals.insert(id);
    // Limited offers are written with the player, so they come back with it.
    for (const auto& pair : msg.limited_offers()) _limitedOffers[pair.key()] = pair.value();
    for (const std::string& id : msg.confirmed_transactions()) _confirmedTransactions.insert(id);
    for (const std::string& id : msg.id_set()) _idSet.insert(id);
}

}  // namespace Vrn
