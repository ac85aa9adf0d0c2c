#pragma once
// The engine's player: level and experience, the wallet, the inventory ledger, purchase records,
// gifts and offer records, named random generators, and the three managers it owns (goal
// progress, timed promotions, achievement progress). The game derives its own player.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/RandomGenerator.h"
#include "model/Wallet.h"
#include "model/WalletPrice.h"

namespace sg {
class Node;
}

namespace KestrinMessages {
class Player;
class Inventory_Record;
class IAPRecord;
}  // namespace KestrinMessages

namespace Vrn {

class JsonMap;
class Goal;
class Level;
class Space;
class ViewController;
class GoalProgressManager;
class AchievementProgressManager;
namespace TimedPromo {
class Manager;
}

// Counts of one inventory item.
class InventoryRecord {
public:
    virtual void saveValues(KestrinMessages::Inventory_Record* msg) const;
    virtual void loadValues(const KestrinMessages::Inventory_Record& msg);

    // No items held or ever added (worth and gifts do not count).
    bool isEmpty() const;

    int64_t boughtCount = 0;
    int64_t earnedCount = 0;
    int64_t centsWorth = 0;
    int64_t boughtHistoryTotal = 0;
    int64_t earnedHistoryTotal = 0;
    int64_t giftCount = 0;
};

// The purchases of one product, newest first.
class IapRecord {
public:
    virtual void saveValues(KestrinMessages::IAPRecord* msg) const;
    virtual void loadValues(const KestrinMessages::IAPRecord& msg);

    std::string internalId;
    std::string type;
    int64_t centsWorth = 0;
    std::deque<int64_t> timestamps;
    std::string transactionId;
};

// What removeInventory took.
struct RemoveInventoryResult {
    bool tookBought = false;
    int64_t giftsRemoved = 0;
    float worthRemoved = 0.0f;
    bool ok = false;
};

// One item of a purchased product, as the in-app purchase manager resolved it.
struct PurchasedItem {
    std::string inventoryType;
    std::string itemId;
    int64_t count = 0;
    float worth = 0.0f;  // dollars
};

// A purchased product as the in-app purchase manager hands it over.
struct PurchasedProduct {
    std::string internalId;
    std::string type;
    double price = 0.0;  // dollars
    std::vector<PurchasedItem> items;
};

class Player {
public:
    using Inventory = std::map<std::string, std::map<std::string, InventoryRecord>>;

    Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The current players (written by engine start-up).
    static std::shared_ptr<Player> getCurrentPlayer();
    static std::shared_ptr<Player> getRemotePlayer();
    static std::shared_ptr<Player> getShownPlayer();
    static void setCurrentPlayer(std::shared_ptr<Player> player);
    static void setRemotePlayer(std::shared_ptr<Player> player);

    virtual void onLevelUp();
    virtual void addPurchasedItem(const PurchasedItem& item, WalletPrice& amounts, WalletPrice& worth);
    virtual void addPurchasedCurrency(const PurchasedItem& item, WalletPrice& amounts, WalletPrice& worth);
    virtual void addPurchasedInventory(const PurchasedItem& item);
    virtual void addFractional(double value);
    virtual ~Player();
    virtual bool isSaveAllowed();
    virtual void readJson(const JsonMap& json);
    virtual void loadValues(const KestrinMessages::Player& msg);
    virtual JsonMap toJson();
    virtual void saveValues(KestrinMessages::Player* msg) const;
    virtual bool gameQueryFirst() = 0;
    virtual void refreshGoals();
    virtual void grantGoalReward(const Goal& goal);
    virtual void onGoalAcknowledged(const Goal& goal);
    virtual void onStartupComplete();
    virtual void passTime(double seconds);
    virtual bool addXp(int64_t amount);
    virtual void grantReward(const std::string& rewardId, const std::string& source, const std::string& context) = 0;
    virtual void onGoalRewarded(const Goal& goal) = 0;
    virtual void onLoaded();
    virtual void refresh();
    virtual int64_t getLimitedOfferValue(const std::string& offerId);
    virtual void recordIapPurchase(const PurchasedProduct& product, const std::string& transactionId);
    virtual bool earnCurrency(const WalletPrice& price);
    virtual void addClientPurchase(const WalletPrice& amounts, const WalletPrice& worth);
    virtual void clearCurrency(const std::string& currencyType);
    virtual JsonMap getGameSummary(const std::string& eventType);
    virtual int64_t addInventory(const std::string& type, const std::string& item, int64_t count, bool bought,
                                 float price);
    virtual int64_t addGiftedInventory(const std::string& type, const std::string& item, int64_t count);
    virtual RemoveInventoryResult removeInventory(const std::string& type, const std::string& item, int64_t count);
    virtual void applyTransactionSummary(const JsonMap& summary);
    virtual void addClickedModal(const std::string& modalId);
    virtual bool hasClickedModal(const std::string& modalId);
    virtual bool gameQuerySecond() = 0;
    virtual bool gameQueryThird() = 0;
    virtual Space* getCurrentSpace() = 0;
    virtual GoalProgressManager* getGoalProgressManager() const;
    virtual TimedPromo::Manager* getTimedPromoManager() const;
    virtual AchievementProgressManager* getAchievementProgressManager() const;
    virtual bool claimGift(const std::string& giftId);
    virtual void showGiftLimitError(int32_t count, int32_t limit);
    virtual void markOfferWallViewed();
    virtual void markOfferAccepted(const std::string& offerId);
    virtual int64_t lastOfferAcceptedTime();
    virtual int64_t totalInventoryCount();
    virtual int64_t inventoryCount(const std::string& type, const std::string& item);
    virtual std::map<std::string, int64_t> inventoryOfType(const std::string& type);
    virtual bool isTouchAllowed(ViewController* controller);
    // Whether a touch may reach this node (a pressed button); true in the engine.
    virtual bool isNodeTouchAllowed(sg::Node* node);
    virtual bool isInteractionAllowed(int kind, const std::string& id);

    bool isInteractionAllowed(int kind);

    // Purchase records.
    int64_t numIapCompleted(const std::string& productId) const;
    int64_t lastIapTime(const std::set<std::string>& types) const;
    double lastPurchasePrice(const std::set<std::string>& types) const;
    std::string lastPurchaseType() const;
    double totalPurchasePrice(const std::set<std::string>& types) const;
    int64_t totalPurchaseCount(const std::set<std::string>& types) const;
    std::string lastIapProductId() const;
    std::string lastIapTransactionId() const;
    bool isTransactionConfirmed(const std::string& transactionId) const;
    bool isBoosterPackExpired(const std::string& packId) const;
    bool isPayer() const;

    double getLevel() const { return _level; }
    int64_t getXp() const { return _xp; }
    int64_t getXpAboveCap() const { return _xpAboveCap; }
    bool isRemote() const { return _isRemote; }
    void setRemote(bool remote) { _isRemote = remote; }
    Wallet& getWallet() { return _wallet; }
    const Wallet& getWallet() const { return _wallet; }
    RandomGeneratorSet& getRandomGenerators() { return _randomGenerators; }
    const Inventory& getInventory() const { return _inventory; }
    const std::deque<IapRecord>& getIapHistory() const { return _iapHistory; }
    const std::map<std::string, int32_t>& getIapPurchaseCounts() const { return _iapPurchaseCounts; }
    const std::map<std::string, int32_t>& getGifts() const { return _gifts; }
    int64_t getOfferWallLastViewed() const { return _offerWallLastViewed; }

    // The level whose level-up is being reported (by onLevelUp), else the current whole level.
    int levelBeingReported() const;

protected:
    // Books the purchase on the product's record (taken out and put back at the front, or new):
    // its worth in cents, the current time at the front of its times, the transaction.
    void pushIapRecord(const PurchasedProduct& product, const std::string& transactionId);

    std::map<std::string, int32_t> _gifts;
    std::map<std::string, int64_t> _boosterPackStartTimes;
    std::set<std::string> _clickedModals;
    std::map<std::string, int64_t> _limitedOffers;
    std::set<std::string> _confirmedTransactions;
    std::map<std::string, int64_t> _offersAccepted;
    std::set<std::string> _idSet;
    Wallet _wallet;
    double _level = 0.0;
    int64_t _xp = 0;
    int64_t _xpAboveCap = 0;
    std::map<std::string, int32_t> _iapPurchaseCounts;
    std::deque<IapRecord> _iapHistory;
    int64_t _offerWallLastViewed = 0;
    RandomGeneratorSet _randomGenerators;
    Inventory _inventory;
    bool _isRemote = false;
    GoalProgressManager* _goalProgressManager = nullptr;
    TimedPromo::Manager* _timedPromoManager = nullptr;
    AchievementProgressManager* _achievementProgressManager = nullptr;

private:
    // The currency type a purchased "Currency" item names; fatal for a bad id.
    static std::string currencyTypeOfItem(const std::string& itemId);

    int _reportingLevel = 0;
};

// Posted on every addXp.
struct XPChangedNote {
    Player* player = nullptr;
};

// Posted when addXp raises the whole level.
struct PlayerLevelChangedNote {
    Player* player = nullptr;
};

// Asks the dialog manager to show a featured modal.
struct ShowFeaturedModalNote {
    std::string modalId;
};

// A gift over its limit; the text tells why.
struct ShowGiftFailed {
    std::string text;
};

// A purchase lacks funds; player is the sender. The callback takes the screen's answer (true
// when the player obtained currency); both pointers are valid during delivery, so a screen that
// answers later copies the callback.
struct NotEnoughMoneyNote {
    Player* player = nullptr;
    const Wallet::canSpendResult* walletResult = nullptr;
    const std::function<void(bool)>* callback = nullptr;
};

namespace QVEventTracking::BizIntQVEvent {
// A level reached: the player and that level's record.
struct LEVEL_UP {
    Player* player = nullptr;
    const Level* level = nullptr;
};
}  // namespace QVEventTracking::BizIntQVEvent

// Objective events of invitations (sent by the game).
extern const char* const kObjectiveSentSMSInvite;
extern const char* const kObjectiveSentFBInvite;
extern const char* const kObjectiveSentEmailInvite;

}  // namespace Vrn
