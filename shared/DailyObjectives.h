#pragma once
// The player's daily tallies: twenty counts of what the player did today (campaign nodes won,
// stamina gained, story quests completed, buildings upgraded, heroes levelled and ranked up in
// total and per damage type, powers upgraded, coins spent). Raised by notes on the notification
// centre; every raise posts a DailyObjectivesUpdatedNote. Saved with the player; zeroed at the
// daily rollover. Main thread only.

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/Lifetime.h"

namespace KestrinMessages {
class DailyObjectiveManager;
}

namespace Vrn {

class Wallet;
class LevelProgressOwner;
struct BuildingUpgradeFinishedNote;
struct CombatantLevelUpNote;
struct CombatantPowerUpNote;
struct CombatantRankUpNote;
struct GoalComplete;
struct LootItemAdded;
struct WalletChangedNote;
namespace Campaign {
struct NodeCompleted;
}

class DailyObjectiveManager {
public:
    static constexpr std::size_t kSlotCount = 20;

    // The slots; 7 is never raised.
    enum Slot : uint32_t {
        PveBattles = 0,
        StaminaEarned = 1,
        StoryQuestCompleted = 2,
        BuildingUpgraded = 3,
        HeroicBattles = 4,
        HeroLevelled = 5,
        HeroRanked = 6,
        Unused = 7,
        AbilityUpgraded = 8,
        CoinSpent = 9,
        TechLevelUp = 10,
        PhysicalLevelUp = 11,
        CosmicLevelUp = 12,
        MysticLevelUp = 13,
        ScienceLevelUp = 14,
        TechRankUp = 15,
        PhysicalRankUp = 16,
        CosmicRankUp = 17,
        MysticRankUp = 18,
        ScienceRankUp = 19,
    };

    // Zeroed, subscribed to its eight note types.
    DailyObjectiveManager();
    ~DailyObjectiveManager();
    DailyObjectiveManager(const DailyObjectiveManager&) = delete;
    DailyObjectiveManager& operator=(const DailyObjectiveManager&) = delete;

    // Save form: exactly twenty values in slot order; a load takes at most twenty, the rest zeroed.
    void save(KestrinMessages::DailyObjectiveManager& message) const;
    void load(const KestrinMessages::DailyObjectiveManager& message);

    // The tally of slot 0..19.
    int64_t getCount(std::size_t slot) const;
    // Zeroes every tally without posting.
    void reset();

    // The wallet whose "regular" spending counts as coins spent, from its present spent totals on.
    void watchWallet(const Wallet* wallet);

    const Lifetime& lifetime() const { return m_lifetime; }

private:
    void raise(Slot slot, int64_t amount);
    void raiseByDamageType(const LevelProgressOwner* combatant, Slot first);

    void onNodeCompleted(const Campaign::NodeCompleted& note);
    void onLootItemAdded(const LootItemAdded& note);
    void onGoalComplete(const GoalComplete& note);
    void onBuildingUpgradeFinished(const BuildingUpgradeFinishedNote& note);
    void onCombatantRankUp(const CombatantRankUpNote& note);
    void onCombatantLevelUp(const CombatantLevelUpNote& note);
    void onCombatantPowerUp(const CombatantPowerUpNote& note);
    void onWalletChanged(const WalletChangedNote& note);

    Lifetime m_lifetime;
    std::array<int64_t, kSlotCount> m_counts{};
    const Wallet* m_wallet = nullptr;
    int64_t m_walletRegularSpent = 0;
};

// A tally changed.
struct DailyObjectivesUpdatedNote {
    const DailyObjectiveManager* manager = nullptr;
    uint32_t slot = 0;
};

}  // namespace Vrn
