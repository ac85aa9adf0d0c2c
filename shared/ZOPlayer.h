#pragma once
// The game's player: the engine player extended with the player's campuses, what it can pay and
// what it owes (pending charges), the rewards and loot it receives, experience within a level
// and banked experience, in-app purchase booking, and the counters the game's predicates read.
// It is saved as the game's part of the player document (its records, and those of features that
// come later carried unchanged) and passes time to its campus and timers every frame. It is the
// local player of the loot, reward and price code (ZOPlayerServices). Always held by a shared
// pointer; main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameSummary.h"
#include "IntervalOccurrenceInfo.h"
#include "Price.h"
#include "RateGameState.h"
#include "TimedActivity.h"
#include "ZOEventManager.h"
#include "ZOPlayerServices.h"
#include "ZOPurchaseResult.h"
#include "common/JsonMap.h"
#include "common/Lifetime.h"
#include "model/Player.h"
#include "model/Wallet.h"
#include "save/VoteRecord.h"

namespace KestrinMessages {
class ZOPlayer;
}

namespace sg {
class Node;
}

namespace Vrn {

class BattlePerkManager;
class RecipeOfferManager;
class Campus;
class CombatLaunchParams;
namespace Combat {
class ArenaSpace;
class StatBoostGroup;
}  // namespace Combat
class CombatantCollection;
class DailyObjectiveManager;
class DooberManager;
class EventCurrencyBank;
namespace Migration {
class Manager;
}
namespace Hangouts {
class Manager;
}
class LootCache;
class LootDropper;
class LootItem;
class LuckTracker;
class TutorialProgressManager;
class ViewController;
struct ReceivedOfferwallCreditsNote;
struct ShowOfferwallCreditsNote;
struct ZOTrackingInfo;

class ZOPlayer : public Player, public ZOPlayerServices {
public:
    // A price reserved under a guid, with what it is for.
    struct PendingCharge {
        Price price;
        std::string tag;
    };

    // The payment of one purchase: what attemptBuy hands to completePurchase.
    struct PaymentRecord {
        Price price;
        ZOPlayer* player = nullptr;
        std::string tag;
        std::function<void(bool)> callback;
    };

    using PurchaseCallback = std::function<void(bool)>;

    ZOPlayer();
    ~ZOPlayer() override;

    // The local player
    // The engine's current player as the game player; fatal "null player in ZOPlayer::getLocal".
    static std::shared_ptr<ZOPlayer> getLocal();
    // Empty when there is none.
    static std::shared_ptr<ZOPlayer> tryGetLocal();
    static bool hasLocal();
    // Fatal "no local player" when there is none.
    static ZOPlayer* local();

    // Engine player slots
    void onLevelUp() override;  // the level-up hook (checkLevelUp)
    void addFractional(double dt) override { addActivePlayTime(dt); }
    bool isSaveAllowed() override { return canSave(); }
    void readJson(const JsonMap& json) override;
    JsonMap toJson() override;
    bool gameQueryFirst() override { return isGamePlayer(); }
    // Goal rewards come with the goal's own flow: the player grants nothing here.
    void grantGoalReward(const Goal& goal) override { onGoalRewardsGranted(goal); }
    void onStartupComplete() override;
    bool addXp(int64_t amount) override;
    void grantReward(const std::string& rewardId, const std::string& source, const std::string& context) override;
    void onGoalRewarded(const Goal& goal) override { onGoalRewardsGranted(goal); }
    void recordIapPurchase(const PurchasedProduct& product, const std::string& transactionId) override
    {
        bookIapPurchase(product, transactionId);
    }
    bool earnCurrency(const WalletPrice& price) override;
    int64_t addInventory(const std::string& type, const std::string& item, int64_t count, bool bought,
                         float price) override;
    RemoveInventoryResult removeInventory(const std::string& type, const std::string& item, int64_t count) override;
    bool gameQuerySecond() override { return hasFinishedListedTutorial(); }
    bool gameQueryThird() override { return isTutorialActive(); }
    Space* getCurrentSpace() override;
    bool isTouchAllowed(ViewController* controller) override;
    // Touches on UI nodes pass only where the running tutorial step allows them.
    bool isNodeTouchAllowed(sg::Node* node) override;
    // Refused for a kind the player disabled, else as the tutorial allows.
    bool isInteractionAllowed(int kind, const std::string& id) override;
    using Player::isInteractionAllowed;
    void applyTransactionSummary(const JsonMap& summary) override { convertCurrency(summary); }
    void passTime(double seconds) override;
    void onLoaded() override;
    JsonMap getGameSummary(const std::string& intent) override;

    // Save and load (the engine's record, then the game's extension, field 100)
    // Loads a newly made player once; a remote player reads only its campuses and the config flag.
    void loadValues(const KestrinMessages::Player& message) override;
    // Writes into a cleared document; changes only the needs-all-config flags.
    void saveValues(KestrinMessages::Player* message) const override;
    // The local player's views reached the limit of the window: the idle timer counts down until
    // the earliest of them leaves it.
    void startVideoAdIdleTimer();

    // The game's answers to the engine
    void addActivePlayTime(double dt);
    bool canSave() const;
    bool isGamePlayer() const { return true; }
    bool hasFinishedListedTutorial() const;
    bool isTutorialActive() const;

    // Tutorial
    // The player's tutorial, made with it and kept for its life.
    TutorialProgressManager& tutorialProgress() const { return *m_tutorialProgress; }
    bool isTutorialRunning() const { return isTutorialActive(); }
    virtual bool isTutorialStepRunning() const { return isTutorialActive(); }
    // The tap check of entities: refused for a disabled kind, else as the tutorial lets the tap
    // through (a tap action of the step takes it over and refuses it).
    bool isActionAllowedByTutorial(int kind, const std::string& id);
    Campus* currentCampusOrNull() const;
    void grantRewardById(const std::string& rewardId);
    void onGoalRewardsGranted(const Goal&) {}

    // Campuses
    const std::vector<std::shared_ptr<Campus>>& campuses() const { return m_campuss; }
    // The campus at the current index, unchecked.
    Campus& currentCampus() const { return *m_campuss[m_currentCampusIndex]; }
    int32_t currentCampusIndex() const { return m_currentCampusIndex; }
    // (key, value) records of the current campus's play log; without a campus none is held and
    // adding does nothing.
    bool hasCampusRecord(const std::string& key, const std::string& value) const;
    void addCampusRecord(const std::string& key, const std::string& value);

    // Hangouts managers, by event id; made on first use.
    Hangouts::Manager& hangoutsManager(const std::string& eventId);
    // Calls the callback once per manager in event id order; an empty callback raises
    // std::bad_function_call.
    void forEachHangoutsManager(const std::function<void(Hangouts::Manager&)>& callback);

    // Records and counters
    const Wallet::spendResult& lastSpend() const { return m_lastSpend; }
    int64_t activePlayTimeSeconds() const { return m_activePlayTimeSeconds; }
    double activePlayTimeFraction() const { return m_activePlayTimeFraction; }
    bool needsAllConfig() const { return m_needsAllConfig; }
    int32_t daysPlayed() const { return m_daysPlayed; }
    int32_t lastCalendarDay() const { return m_lastCalendarDay; }
    int32_t loadCount() const { return m_loadCount; }
    const std::string& savedText() const { return m_savedText; }
    const JsonMap& metadata() const { return m_metadata; }
    int32_t pushPromptCount() const { return m_pushPromptCount; }
    int32_t classicBattlesLaunched() const { return m_classicBattlesLaunched; }
    IntervalOccurrenceInfo& runOccurrences() { return m_runOccurrences; }
    IntervalOccurrenceInfo& videoAdViewOccurrences() { return m_videoAdViewOccurrences; }
    IntervalOccurrenceInfo& videoModalIgnoredOccurrences() { return m_videoModalIgnoredOccurrences; }
    RateGameState& rateGameState() { return m_rateGameState; }
    GameSummary& gameSummary() { return *m_gameSummary; }
    EventCurrencyBank& eventCurrencyBank() { return *m_eventCurrencyBank; }
    const VoteRecord::Map& votingEvents() const { return m_votingEvents; }
    LootDropper& battleLootDropper() { return *m_battleLootDropper; }
    // Saved records of features that keep them here until they hold their own.
    const KestrinMessages::ZOPlayer& carriedRecords() const { return *m_carried; }
    bool hasCachedBattleResults() const;
    void clearCachedCombatLaunchParams();
    int32_t legacyValue() const { return m_legacyValue; }
    bool termsAccepted() const { return m_termsAccepted; }
    void setTermsAccepted(bool accepted) { m_termsAccepted = accepted; }
    bool isInBattle() const { return m_inBattle; }
    void setInBattle(bool inBattle) { m_inBattle = inBattle; }
    void addCombatDamage(const std::string& targetId, int64_t amount);
    int64_t combatDamageDealtTo(const std::string& targetId) const;
    void recordSquatterDefeat(const std::string& groupId);
    int32_t squattersDefeatedInGroup(const std::string& groupId) const;
    // Counts the cleared tier and reports "bossTierCleared" with the tier's id.
    void recordBossTierDefeat(const std::string& bossId, const std::string& tierId);
    int32_t bossTierDefeats(const std::string& bossId, const std::string& tierId) const;
    void recordCombatWon() { ++m_combatsWon; }
    int32_t combatsWon() const { return m_combatsWon; }
    // Interaction kinds blocked outright (the cut-scenes block all twelve).
    std::vector<int32_t>& blockedInteractions() { return m_blockedInteractions; }
    // Script actions for the next time step.
    void queueAction(const std::string& name, const std::string& argument);
    const std::deque<std::pair<std::string, std::string>>& queuedActions() const { return m_queuedActions; }
    LootDropper& lootDropper() { return *m_lootDropper; }
    // The roster of heroes and the battle perk levels.
    CombatantCollection& combatantCollection() const { return *m_combatantCollection; }
    BattlePerkManager& battlePerkManager() const { return *m_battlePerkManager; }
    RecipeOfferManager& recipeOfferManager() const { return *m_recipeOfferManager; }
    // Today's tallies (saved as field 139).
    DailyObjectiveManager& dailyObjectives() const { return *m_dailyObjectives; }

    // Prices and purchases
    ZOPurchaseResult evaluatePrice(const Price& price) const;
    void attemptBuy(const Price* price, const std::string& tag, const ZOTrackingInfo& tracking,
                    const PurchaseCallback& callback, const std::shared_ptr<ViewController>& controller);
    void attemptPrepareToBuy(const Price* price, const ZOTrackingInfo& tracking, const PurchaseCallback& callback,
                             const std::shared_ptr<ViewController>& controller);
    void onPurchaseFailed(const ZOPurchaseResult& result, const ZOTrackingInfo& tracking,
                          const PurchaseCallback& callback, const std::shared_ptr<ViewController>& controller,
                          bool flag);
    void onPurchaseFailed(const ZOPurchaseResult& result, const ZOTrackingInfo& tracking, PurchaseCallback callback,
                          std::shared_ptr<ViewController> controller);
    void completePurchase(const PaymentRecord& payment);
    // How many times the price could be paid now; 0 for null.
    int64_t affordableCount(const Price* price) const;

    // Pending charges
    std::string addPendingCharge(const Price& price, const std::string& tag);
    bool removePendingCharge(const std::string& guid);
    const PendingCharge& findPendingCharge(const std::string& guid) const;
    void commitPendingCharge(const std::string& guid, ZOTrackingInfo tracking);
    int64_t owedCurrencyAmount(const std::string& currencyType) const;
    int64_t owedLootCount(const std::string& lootId) const;
    WalletPrice owedCurrencies() const;
    const std::map<std::string, PendingCharge>& pendingCharges() const { return m_pendingCharges; }

    // Rewards and loot
    std::unique_ptr<RewardInfo> grantReward(const Reward& bundle, bool notify) override;
    void addLoot(const std::string& lootId, int64_t count, bool bought, float worth);
    void addLootDefault(const std::string& lootId, int64_t count) { addLoot(lootId, count, false, 0.0f); }
    void addCurrencies(const WalletPrice& amounts);
    void grantPrice(const Price& price);
    bool tryGrantPrice(const Price& price);
    // Whether the batch fits the loot cache; a refused batch posts LootCacheFullNote. Fits
    // everything while the campus has no loot cache.
    bool tryAddLootToCache(const std::map<std::string, int64_t>& counts);
    bool addCraftedLoot(const std::string& lootId, int64_t count, bool ignoreCapacity) override;
    // As grantReward, requiring the loot cache (fatal "Failed to get LootCache." without one).
    std::unique_ptr<RewardInfo> grantThroughLootCache(const Reward& bundle, bool notify) override;
    // The current campus's loot cache; fatal "Failed to get LootCache." without one.
    LootCache& lootCache() const;
    // The current campus's loot cache; null without one.
    LootCache* lootCacheOrNull() const;
    void sellLoot(const LootItem& item, int64_t count);
    int64_t numMaterials(const std::string& lootId) const;
    int64_t totalLootCount(const std::string& lootId) const;
    int64_t lootDemand(const std::string& lootId, int64_t available, bool stopEarly) const;
    // Never below 0.
    int64_t neededLoot(const std::string& lootId) const;
    int64_t inventoryCountWithId(const std::string& itemId) const;
    int64_t countInventoryWithId(const std::string& itemId) const;
    std::string inventoryTypeOf(const std::string& itemId) const;
    bool hasAnyCurrency(const WalletPrice& amounts) const;

    // Notes and offerwall credits
    // The engine's step with the server's transaction summary, then its new offerwall events.
    void convertCurrency(const JsonMap& summary);
    void onReceivedOfferwallCredits(const ReceivedOfferwallCreditsNote& note);
    void onShowOfferwallCredits(const ShowOfferwallCreditsNote& note);
    void showOfferwallCredits(int32_t credits, bool spawnDoobers);
    void releaseHeldOfferwallCredits();
    int32_t pendingOfferwallCredits() const { return m_pendingOfferwallCredits; }
    const std::set<std::string>& bookedOfferwallEvents() const { return m_bookedOfferwallEvents; }
    void setSupportBadgeCount(int32_t count);
    int32_t supportBadgeCount() const { return m_supportBadgeCount; }
    // Runs the video-ad idle timer for the given seconds.
    void runVideoAdIdleTimer(double seconds);
    bool isVideoAdIdleTimerRunning() const { return m_videoAdIdleTimerRunning; }

    // Experience and levels
    int64_t xpToNextLevel() const;
    float xpProgressRatio() const;
    int64_t levelSpanXp() const { return m_levelSpanXp; }
    int64_t levelProgressXp() const { return m_levelProgressXp; }
    int64_t bankedXp() const { return m_bankedXp; }
    int64_t bankXp(int64_t regularAmount);
    void unbankXp(int64_t most);
    int64_t netWorth() const;
    int64_t inventoryWorth() const;
    // The economy factor and its upper bound.
    std::pair<float, float> gbotFactor() const;
    void bookIapPurchase(const PurchasedProduct& product, const std::string& transactionId);

    // Loot, chance and granting for the loot and price code
    int flooredLevel() const override;
    LuckTracker& luckTracker() override { return *m_luckTracker; }
    DooberManager* dooberManager() override { return m_dooberManager.get(); }
    double randomStream(const std::string& name, double low, double high) override;
    int64_t lootCount(const std::string& lootId) const override { return numMaterials(lootId); }
    bool isLootNeeded(const std::string& lootId) const override;
    int64_t numPlaceablesWithId(const std::string& id) const override;
    const ZOEventManager& eventManager() const override { return *m_eventManager; }
    ZOEventManager& eventManager() { return *m_eventManager; }
    TimedPromo::IManager* timedPromos() const override;
    bool isVisitedPlayer() const override { return isRemote(); }
    bool isTutorialComplete() const override { return hasFinishedListedTutorial(); }
    void onEventStarted(const ZOEvent& event) override;
    void onEventEnded(const ZOEvent& event) override;
    bool grantPriceContents(const Price& price) override { return tryGrantPrice(price); }
    int64_t walletAmount(const std::string& currencyType) const override;
    int64_t inventoryCount(const std::string& category, const std::string& id) const override;
    using Player::inventoryCount;
    bool canAfford(const Price& price) override { return evaluatePrice(price).success; }
    // attemptBuy without a callback, tagged and tracked under the name.
    void payPrice(const Price& price, const std::string& trackingName) override;
    void grantRewardInfo(const RewardInfo& reward, bool notify) override;
    Migration::Manager* migrationManager() override { return m_migrationManager.get(); }

    // Arena battles
    // The game's launch of a battle (the arena, its parameters, the boosts that apply); it
    // creates the play area and calls initCombat. Unset, initCombat alone is called.
    using ArenaLauncher =
        std::function<void(Combat::ArenaSpace&, const CombatLaunchParams&, const Combat::StatBoostGroup&)>;
    static void setArenaLauncher(ArenaLauncher launcher);
    // Kept (and saved) as a whole; the next time step launches the battle.
    void setCombatLaunchParams(std::unique_ptr<CombatLaunchParams> params);
    // The saved parameters of the last battle handed over; empty when none.
    std::unique_ptr<CombatLaunchParams> cachedCombatLaunchParams() const;
    bool hasArenaSpace() const { return m_arenaSpace != nullptr; }
    // Fatal "Combat ArenaSpace does not exist." without one.
    Combat::ArenaSpace& arenaSpace() const;
    // Copies the results, releases the arena and applies the arena's damage flags; fatal
    // "Combat ArenaSpace does not exist." or "Results are invalid.".
    void finishArenaBattle();

    // Lifetime of the callbacks bound to this player.
    const Lifetime& lifetime() const { return m_lifetime; }

private:
    // The load's steps that only the local player runs.
    void loadLocalValues(const KestrinMessages::ZOPlayer& in);
    // The needs-all-config value of a save (field 133), posting the reload prompt once.
    bool decideNeedsAllConfig() const;
    // What the game summary reads of the player.
    GameSummary::Figures summaryFigures() const;
    // The engine's inventory count, which the engine does not mark const.
    int64_t heldCount(const std::string& type, const std::string& item) const;
    bool isEventRunning() const;
    void subscribeOfferwallNotes();
    // Reports an objective event through the door when this is the local player.
    void reportObjective(const std::string& name, const std::string& parameter, int64_t amount);
    // Creates the arena space for the pending launch parameters and launches the battle.
    void launchArenaBattle();
    void runResourcesResolution(bool answer, const ZOPurchaseResult& result, ZOTrackingInfo& tracking,
                                const PurchaseCallback& callback);

    Lifetime m_lifetime;
    std::shared_ptr<Combat::ArenaSpace> m_arenaSpace;
    std::unique_ptr<CombatLaunchParams> m_pendingLaunch;
    std::set<std::string> m_bookedOfferwallEvents;
    VoteRecord::Map m_votingEvents;
    Wallet::spendResult m_lastSpend;
    bool m_termsAcceptedLegacy = false;
    bool m_termsAccepted = false;
    int32_t m_legacyValue = -1;
    std::deque<std::pair<std::string, std::string>> m_queuedActions;
    bool m_inBattle = false;
    std::map<std::string, int32_t> m_squatterDefeatsByGroup;
    std::map<std::string, std::map<std::string, int32_t>> m_bossTierDefeats;
    int32_t m_combatsWon = 0;
    int32_t m_classicBattlesLaunched = 0;
    std::unique_ptr<LootDropper> m_battleLootDropper;
    std::unique_ptr<LootDropper> m_lootDropper;
    std::unique_ptr<CombatantCollection> m_combatantCollection;
    std::unique_ptr<BattlePerkManager> m_battlePerkManager;
    std::unique_ptr<RecipeOfferManager> m_recipeOfferManager;
    std::unique_ptr<DailyObjectiveManager> m_dailyObjectives;
    // Saving decides them (the configuration-reload rule).
    mutable bool m_needsAllConfig = true;
    mutable bool m_setNeedsAllConfig = false;
    int32_t m_pendingOfferwallCredits = 0;
    std::map<std::string, PendingCharge> m_pendingCharges;
    RateGameState m_rateGameState;
    std::unique_ptr<ZOEventManager> m_eventManager;
    std::string m_savedText;
    int32_t m_currentCampusIndex = 0;
    std::vector<std::shared_ptr<Campus>> m_campuss;
    JsonMap m_metadata;
    int32_t m_daysPlayed = 0;
    int32_t m_lastCalendarDay = 0;
    int32_t m_loadCount = 0;
    std::unique_ptr<GameSummary> m_gameSummary;
    double m_activePlayTimeFraction = 0.0;
    int64_t m_activePlayTimeSeconds = 0;
    IntervalOccurrenceInfo m_runOccurrences{IntervalOccurrenceInfo::kFourteenDays};
    IntervalOccurrenceInfo m_videoAdViewOccurrences;
    IntervalOccurrenceInfo m_videoModalIgnoredOccurrences;
    std::unique_ptr<LuckTracker> m_luckTracker;
    std::unique_ptr<DooberManager> m_dooberManager;
    std::unique_ptr<EventCurrencyBank> m_eventCurrencyBank;
    std::vector<int32_t> m_blockedInteractions;
    std::unique_ptr<Migration::Manager> m_migrationManager;
    std::map<std::string, int64_t> m_combatDamageDealt;
    int32_t m_supportBadgeCount = 0;
    int64_t m_levelSpanXp = 0;
    int64_t m_levelProgressXp = 0;
    int64_t m_bankedXp = 0;
    mutable std::map<std::string, std::map<std::string, int64_t>> m_inventoryWorthCache;
    bool m_videoAdIdleTimerRunning = false;
    TimedActivity m_videoAdIdleTimer;
    int32_t m_pushPromptCount = 0;
    // The sub-messages of the managers that come with later features, kept as loaded and written
    // back unchanged; the cached battle results (117) and launch parameters (137) live here too.
    std::unique_ptr<KestrinMessages::ZOPlayer> m_carried;
    std::map<std::string, std::unique_ptr<Hangouts::Manager>> m_hangoutsManagers;
    std::unique_ptr<TutorialProgressManager> m_tutorialProgress;
};

// The item kinds, drawer categories, campus record keys and random stream the whole game shares.
extern const char* const kInventoryTypeLoot;
extern const char* const kInventoryTypeMaterial;
extern const char* const kDrawerCategories[3];
extern const char* const kCampusKeyCharacter3dTouched;
extern const char* const kCampusKeyMysteryBox;
extern const char* const kVideoRollStream;

}  // namespace Vrn
