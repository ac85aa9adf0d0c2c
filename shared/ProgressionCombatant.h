#pragma once
// A hero of the player's roster: a combatant built from its progression record that climbs four
// ladders (level from experience, rank, rarity, and a tier per unlocked power set) and carries its
// own missing health in percent, which recovers over time. It owns its level and rank progress;
// the records stay with their tables. Saved as the actor extension "progression_combatant".

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Combatant.h"
#include "CombatantPowerSetFactory.h"
#include "CombatantRarityFactory.h"
#include "LevelProgressOwner.h"
#include "combat/CombatAbilityParam.h"
#include "core/LazyObject.h"

namespace Vrn {

class CharacterLevel;
class CharacterLevelProgress;
class CombatantRarityInfo;
class ProgressionCombatant;
class ProgressionCombatantInfo;
class ProgressionCombatantLevel;
class ProgressionCombatantLevelProgress;
class XPExchangeRateClass;
struct CombatantPower;
struct XPExchangeItem;

// One power set of a hero: 0 locked, 2 unlocked with a further tier, 3 at the last tier.
struct PowerState {
    std::string powerSetId;
    LazyObject<CombatantPowerSetFactory> powerSet;
    int32_t status = 0;
    CombatantPower* current = nullptr;
    CombatantPower* next = nullptr;
};

// Notes carrying the hero they are about.
struct CombatantRarityChanged {
    ProgressionCombatant* combatant = nullptr;
};
struct CombatantRecoveredNote {
    ProgressionCombatant* combatant = nullptr;
};
struct CombatantHeroManagementViewedNote {
    ProgressionCombatant* combatant = nullptr;
};
struct CombatantPowerUpNote {
    ProgressionCombatant* combatant = nullptr;
    std::string powerSetId;
};
struct CombatantRankUpNote {
    ProgressionCombatant* combatant = nullptr;
};

class ProgressionCombatant : public Combatant, public LevelProgressOwner {
public:
    // At level 1, rank 1, the first rarity (its power sets at tier 1) and full health, wearing
    // the record's default skin. Fatal for a record that is not a progression record.
    explicit ProgressionCombatant(std::shared_ptr<ZOActorInfo> info);
    ~ProgressionCombatant() override;

    // Records and progress; each of the first four is fatal when what it reads is missing.
    ProgressionCombatantInfo& getPCInfo() const;
    const ProgressionCombatantLevel& getLevelInfo() const;
    CombatantRarityInfo& getRarityInfo();
    XPExchangeRateClass& getXPClass();
    ProgressionCombatantLevelProgress& getLevelProgress() { return *m_levelProgress; }
    CharacterLevelProgress& getRankProgress() { return *m_rankProgress; }
    int32_t getRank() const;
    int32_t getMaxRank() const;
    int32_t getRarityTier() const;
    int32_t getRarityCount() const;
    // Moves to the rarity at the tier; unlocks the power sets of every rarity up to it at tier 1
    // (kept sets keep their tiers) and posts CombatantRarityChanged when the rarity changed.
    void setRarity(int32_t tier);
    std::string getDamageType() const override;
    std::string progressOwnerId() const override { return getId(); }
    // The attack of the hero's combat stats at its level, rank, rarity and abilities; 0 without a
    // combat stats record.
    int64_t getStrength() const;

    // Powers and abilities
    PowerState getPowerState(const std::string& powerSetId) const;
    // Every set of every rarity, rarities in ladder order.
    std::vector<PowerState> getPowerStates() const;
    std::set<Combat::AbilityParam> getAbilities() const;
    int32_t countUltimatePowers() const;
    const std::map<std::string, CombatantPower*>& powers() const { return m_powers; }
    const std::string& getUltimateAbilityId() const { return m_ultimateAbilityId; }
    void setUltimateAbilityId(const std::string& id) { m_ultimateAbilityId = id; }

    // Experience
    std::vector<XPExchangeItem> getXPItems();
    // True when a level was gained.
    bool addXP(int64_t amount);

    // Health in percent points missing (0 full, 100 empty); recovers one point per "regen" seconds.
    void setHealthPercent(int32_t health);
    int32_t missingHealth() const { return m_missingHealth; }
    double recoveryTimer() const { return m_recoveryTimer; }
    bool isFullyHealed() const { return m_missingHealth <= 0; }
    float getHealthFraction() const;
    int64_t getSecondsToFullHealth() const;
    void passTime(double seconds) override;
    // Drinks one potion of the local player's inventory, healing its share of full health;
    // nothing without one.
    void healCharacter(const BattlePotion& potion);

    // Presentation
    // Once the record's show predicate has held, it stays shown.
    bool isShown();
    bool heroManagementViewed() const { return m_heroManagementViewed; }
    void setHeroManagementViewed(bool viewed);
    const std::string& getCombatPortrait() const;
    std::string getPortrait() const;
    std::string skinCharacterId() const;
    std::string characterId() const;

    // Upgrades. The try operations pay through the player's purchase flow and change the hero only
    // when it succeeds; the callback gets the result once.
    using UpgradeCallback = std::function<void(bool)>;
    void tryPowerUp(const std::string& powerSetId, UpgradeCallback callback);
    void forcePowerUp(const std::string& powerSetId);
    void tryRankup(UpgradeCallback callback);
    // False, changing nothing, when the next rank is missing or its requirements fail.
    bool doRankUp();
    void tryRarityUp(UpgradeCallback callback);
    void doRarityUp();
    // Whether the next tier can be bought now, and how many further tiers could, each on its own.
    bool canUpgrade(const PowerState& state) const;
    uint32_t countAffordableUpgrades(const PowerState& state) const;
    uint32_t countAvailablePowerUps() const;
    bool hasAvailablePowerUps() const { return countAvailablePowerUps() > 0; }
    // The level all held experience items would reach.
    int32_t getReachableLevel();
    bool canLevelUp();
    // Ranks that could be bought one after the other, each affordable on its own.
    uint32_t countAvailableRankUps() const;
    bool canRarityUp();
    // Power-ups, level-up, rank-ups and rarity-up the player could buy now.
    int32_t countAvailableUpgrades();

    // Saving
    void saveValues(KestrinMessages::Entity* msg) const override;
    void loadValues(const KestrinMessages::Entity& msg) override;
    void refreshBattleModifiers() override;

private:
    // The rank record after the current one when its requirements hold, else null.
    const CharacterLevel* reachableNextRank() const;

    ProgressionCombatantInfo* m_pcInfo = nullptr;
    std::optional<LazyObject<CombatantRarityFactory>> m_rarity;
    std::unique_ptr<ProgressionCombatantLevelProgress> m_levelProgress;
    std::unique_ptr<CharacterLevelProgress> m_rankProgress;
    std::map<std::string, CombatantPower*> m_powers;
    int32_t m_missingHealth = 0;
    double m_recoveryTimer = 0;
    bool m_heroManagementViewed = false;
    std::string m_ultimateAbilityId;
    bool m_shown = false;
};

}  // namespace Vrn
