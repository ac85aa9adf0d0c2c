#pragma once
// The battle perk manager: the player's levels of battle perks. It owns the perk level sets read
// from configuration and the current level of every perk that was levelled or loaded, answers
// state questions, runs the level-up purchase, levels a perk by itself when its last material
// arrives, watches locked perks until they unlock, and hands perk buffs to the combatants. The
// game player owns one; the perk records stay with their table.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BattlePerkLevelSets.h"
#include "common/Lifetime.h"

namespace KestrinMessages {
class BattlePerkManager;
}

namespace Vrn {

class BattleBuff;
class BattlePerkLevel;
class Combatant;
class Player;
struct BattlePerk;
struct CharacterUnlockedNote;
struct LootItemAdded;

// A perk's level-up state.
enum class BattlePerkState : int32_t {
    Locked = 0,
    LevelLocked = 1,
    ReadyToLevel = 2,
    MaxLevel = 3,
    ComingSoon = 4,
    NeedsMaterials = 5,
};

// The state with the next level's lock texts (only for ComingSoon and LevelLocked).
struct BattlePerkStatus {
    BattlePerkState state = BattlePerkState::Locked;
    std::optional<std::string> lockTitle;
    std::optional<std::string> lockText;
};

// Owned material against the next level's need; at the top, required equals owned.
struct MaterialProgress {
    int64_t owned = 0;
    int64_t required = 0;
    bool atMaxLevel = false;
};

enum class PerkModifierKind : int32_t { Additive = 0, Multiplicative = 1 };

// Posted when a perk's last material arrived and its level still costs a price.
struct PerkReadyToLevelUp {
    const BattlePerk* perk = nullptr;
};
// Asks for the perk info modal of the hero's perk.
struct ShowPerkInfoModalNote {
    Combatant* combatant = nullptr;
    const BattlePerk* perk = nullptr;
};

class BattlePerkManager {
public:
    using PerkList = std::vector<std::shared_ptr<const BattlePerk>>;
    using Levels = BattlePerkLevelSets::Levels;

    // Listens for arriving loot and unlocked heroes for its whole life.
    BattlePerkManager();
    ~BattlePerkManager();
    BattlePerkManager(const BattlePerkManager&) = delete;
    BattlePerkManager& operator=(const BattlePerkManager&) = delete;

    // The manager of the game player (the local one for another player); a manager without
    // levels when there is no game player.
    static BattlePerkManager& of(Player* player);

    // Configuration and saving
    // Reads the "BattlePerkLevel" sets; fatal for a set that does not run 1, 2, 3, ...
    void loadLevelSets();
    // A saved level its set lacks is ignored; a later pair for one perk wins.
    void load(const KestrinMessages::BattlePerkManager& message);
    void save(KestrinMessages::BattlePerkManager& message) const;
    // Watches the locked perks of the loaded levels again.
    void refreshUnlockWatch();

    // Levels. A perk never levelled is at its set's first level. Fatal for a missing set.
    const Levels& getLevelSet(const BattlePerk& perk) const;
    const BattlePerkLevel* getFirstLevel(const BattlePerk& perk) const;
    const BattlePerkLevel* findLevelAfter(const std::string& levelSetId, int32_t level) const;
    const BattlePerkLevel* getCurrentLevel(const BattlePerk& perk) const;
    const BattlePerkLevel* getNextLevel(const BattlePerk& perk) const;
    bool isMaxLevel(const BattlePerk& perk) const { return getNextLevel(perk) == nullptr; }

    // States
    BattlePerkStatus getPerkState(const BattlePerk& perk) const;
    MaterialProgress getMaterialProgress(const BattlePerk& perk) const;
    // Ready and not premium-only.
    bool isReadyToLevel(const BattlePerk& perk) const;
    int32_t numPerksReadyToLevel(const Combatant& hero) const;

    // Levelling: through the local player's purchase flow; levelUp only after a paid purchase.
    void tryLevelUp(const BattlePerk& perk);
    void levelUp(const BattlePerk& perk);

    // Notes
    void onLootItemAdded(const LootItemAdded& note);
    void onCharacterUnlocked(const CharacterUnlockedNote& note);
    void onPredicateEvalMessage(const std::string& noteType);

    // Heroes: the player's battle heroes in id order and their perks.
    std::vector<Combatant*> battleHeroes() const;
    PerkList getAllPerks() const;
    std::string findCharacterIdForPerk(const BattlePerk& perk) const;

    // Analytics, each sent at most once per campus.
    void trackLevelUp(const BattlePerk& perk, int32_t level, int64_t premiumMaterialCount);
    void trackPerkUnlock(const BattlePerk& perk, const std::string& heroId);
    static std::string perkLevelKey(const BattlePerk& perk, const std::string& separator, int32_t level);

    // Buffs: a new buff of the perk's record with the level's modifiers (the record's own for a
    // locked perk, or for the next level at the top); none without a buff id.
    std::shared_ptr<BattleBuff> getPerkBuff(const BattlePerk& perk, bool nextLevel) const;
    std::vector<std::shared_ptr<BattleBuff>> getPerkBuffs(const PerkList& perks) const;
    std::vector<std::shared_ptr<BattleBuff>> buffsForPerks(const PerkList& perks) const { return getPerkBuffs(perks); }
    // The level's own modifier: (Additive, 0) when it sets none or the perk is locked.
    std::pair<PerkModifierKind, float> getPerkBuffValue(const BattlePerk& perk, bool nextLevel) const;
    float getStatWithPerk(const Combatant& hero, const BattlePerk& perk, bool nextLevel) const;
    static std::string formatModifier(PerkModifierKind kind, float value);
    static float modifierDelta(PerkModifierKind kind, float a, float b);

    // Costs of the next level; empty maps and 0 at the top.
    std::map<std::string, int64_t> getMissingLoot(const BattlePerk& perk) const;
    std::map<std::string, int64_t> getMissingCurrencies(const BattlePerk& perk) const;
    bool canAffordLevelUp(const BattlePerk& perk) const;
    int64_t getBuyoutPremiumCost(const BattlePerk& perk, bool includeLevelPrice) const;
    // The material the levels above the current one still need, for the perk's material or
    // "genericPerkLoot"; 0 for other loot.
    int64_t getRemainingMaterialNeed(const BattlePerk& perk, const std::string& lootId) const;
    std::vector<std::shared_ptr<Combatant>> getCombatantsWithPerk(const BattlePerk& perk) const;

    const Lifetime& lifetime() const { return m_lifetime; }

private:
    bool isLocalManager() const;
    // Runs a frame after the material arrived.
    void onMaterialArrived(const std::string& perkId);
    void watchNames(const std::set<std::string>& names);
    bool hasCampusRecord(const std::string& group, const std::string& key) const;
    void addCampusRecord(const std::string& group, const std::string& key);

    Lifetime m_lifetime;
    BattlePerkLevelSets m_levelSets;
    std::map<std::string, const BattlePerkLevel*> m_perkLevels;
    std::map<std::string, bool> m_perkUnlocked;
    // Analytics records per campus index: group and key.
    std::map<int32_t, std::set<std::pair<std::string, std::string>>> m_campusRecords;
};

}  // namespace Vrn
