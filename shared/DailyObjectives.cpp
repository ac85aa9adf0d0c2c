#include "DailyObjectives.h"

#include <algorithm>
#include <string>

#include "BuildingNotes.h"
#include "DialogNotes.h"
#include "LevelProgressOwner.h"
#include "ProgressionCombatant.h"
#include "Torvik.pb.h"
#include "ZOGoal.h"
#include "ZOPlayerNotes.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "model/GoalProgressManager.h"
#include "model/Wallet.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& centre()
{
    return Notif::NC<Notif::Generic>::instance();
}

// Damage types compared in this order, each with its offset from the first per-type slot
// (the slots run tech, physical, cosmic, mystic, science).
struct DamageTypeSlot {
    const char* type;
    uint32_t offset;
};
constexpr DamageTypeSlot kDamageTypes[] = {
    {"tech", 0}, {"physical", 1}, {"mystic", 3}, {"cosmic", 2}, {"science", 4}};

// Campaign nodes are not loaded yet, so no completed node can be told heroic.
bool isHeroicNode(const Campaign::NodeRef&)
{
    return false;
}

// Everything spent so far of the "regular" currency, from every pool.
int64_t regularSpent(const Wallet& wallet)
{
    return wallet.boughtSpent().getAmount("regular") + wallet.earnedSpent().getAmount("regular") +
           wallet.clientSpent().getAmount("regular");
}

}  // namespace

DailyObjectiveManager::DailyObjectiveManager()
{
    auto& nc = centre();
    using Self = DailyObjectiveManager;
    nc.subscribe<Campaign::NodeCompleted>(
        LifetimeCallback<void(const Campaign::NodeCompleted&)>(&Self::onNodeCompleted, *this));
    nc.subscribe<LootItemAdded>(LifetimeCallback<void(const LootItemAdded&)>(&Self::onLootItemAdded, *this));
    nc.subscribe<GoalComplete>(LifetimeCallback<void(const GoalComplete&)>(&Self::onGoalComplete, *this));
    nc.subscribe<BuildingUpgradeFinishedNote>(
        LifetimeCallback<void(const BuildingUpgradeFinishedNote&)>(&Self::onBuildingUpgradeFinished, *this));
    nc.subscribe<CombatantRankUpNote>(
        LifetimeCallback<void(const CombatantRankUpNote&)>(&Self::onCombatantRankUp, *this));
    nc.subscribe<CombatantLevelUpNote>(
        LifetimeCallback<void(const CombatantLevelUpNote&)>(&Self::onCombatantLevelUp, *this));
    nc.subscribe<CombatantPowerUpNote>(
        LifetimeCallback<void(const CombatantPowerUpNote&)>(&Self::onCombatantPowerUp, *this));
    nc.subscribe<WalletChangedNote>(LifetimeCallback<void(const WalletChangedNote&)>(&Self::onWalletChanged, *this));
}

DailyObjectiveManager::~DailyObjectiveManager()
{
    m_lifetime.release();
    centre().unsubscribe(this);
}

// --- Saving ------------------------------------------------------------------------------------

void DailyObjectiveManager::save(KestrinMessages::DailyObjectiveManager& message) const
{
    message.clear_daily_counters();
    for (const int64_t count : m_counts) message.add_daily_counters(count);
}

void DailyObjectiveManager::load(const KestrinMessages::DailyObjectiveManager& message)
{
    m_counts.fill(0);
    const std::size_t n = std::min<std::size_t>(kSlotCount, static_cast<std::size_t>(message.daily_counters_size()));
    for (std::size_t i = 0; i < n; ++i) m_counts[i] = message.daily_counters(static_cast<int>(i));
}

// --- Tallies -----------------------------------------------------------------------------------

int64_t DailyObjectiveManager::getCount(std::size_t slot) const
{
    if (slot >= kSlotCount) VRN_FAIL("Daily objective slot %zu out of range.", slot);
    return m_counts[slot];
}

void DailyObjectiveManager::reset()
{
    m_counts.fill(0);
}

void DailyObjectiveManager::watchWallet(const Wallet* wallet)
{
    m_wallet = wallet;
    m_walletRegularSpent = wallet ? regularSpent(*wallet) : 0;
}

void DailyObjectiveManager::raise(Slot slot, int64_t amount)
{
    // The tally is final before the note goes out: its subscribers may deliver further notes here.
    m_counts[slot] += amount;
    centre().post(DailyObjectivesUpdatedNote{this, slot});
}

void DailyObjectiveManager::raiseByDamageType(const LevelProgressOwner* combatant, Slot first)
{
    if (!combatant) return;
    const std::string type = combatant->getDamageType();
    for (const DamageTypeSlot& entry : kDamageTypes) {
        if (type == entry.type) {
            raise(static_cast<Slot>(first + entry.offset), 1);
            return;
        }
    }
}

// --- Notes -------------------------------------------------------------------------------------

void DailyObjectiveManager::onNodeCompleted(const Campaign::NodeCompleted& note)
{
    raise(PveBattles, 1);
    if (isHeroicNode(note.node)) raise(HeroicBattles, 1);
}

void DailyObjectiveManager::onLootItemAdded(const LootItemAdded& note)
{
    if (note.lootId == "staminaMat") raise(StaminaEarned, note.count);
}

void DailyObjectiveManager::onGoalComplete(const GoalComplete& note)
{
    const auto* goal = dynamic_cast<const ZOGoal*>(note.goal);
    if (!goal || !goal->eventId().empty() || goal->isDaily()) return;
    raise(StoryQuestCompleted, 1);
}

void DailyObjectiveManager::onBuildingUpgradeFinished(const BuildingUpgradeFinishedNote&)
{
    raise(BuildingUpgraded, 1);
}

void DailyObjectiveManager::onCombatantRankUp(const CombatantRankUpNote& note)
{
    raise(HeroRanked, 1);
    raiseByDamageType(note.combatant, TechRankUp);
}

void DailyObjectiveManager::onCombatantLevelUp(const CombatantLevelUpNote& note)
{
    raise(HeroLevelled, 1);
    raiseByDamageType(note.combatant, TechLevelUp);
}

void DailyObjectiveManager::onCombatantPowerUp(const CombatantPowerUpNote&)
{
    raise(AbilityUpgraded, 1);
}

void DailyObjectiveManager::onWalletChanged(const WalletChangedNote& note)
{
    // Coins spent today: the growth of the watched wallet's "regular" spent totals.
    int64_t spent = 0;
    if (note.wallet && note.wallet == m_wallet) {
        const int64_t total = regularSpent(*note.wallet);
        if (total > m_walletRegularSpent) spent = total - m_walletRegularSpent;
        m_walletRegularSpent = total;
    }
    raise(CoinSpent, spent);
}

}  // namespace Vrn
