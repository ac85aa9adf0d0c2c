#pragma once
// An actor that fights: every hero, villain, boss, goon and squatter. On top of the game actor it
// reads its battle stats through its record, passes every stat through its list of battle buffs,
// keeps a health deficit that heals over time on the campus or at once with a potion and is saved
// with the actor, and chooses its heal rate by regeneration rules. It owns its buff list (the
// buffs may be shared with its party), and shares its records with their tables.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BattleChoice.h"
#include "ZOActor.h"
#include "common/Lifetime.h"

namespace Vrn {

class BattleBuff;
class BattlePerkManager;
class CombatantInfo;
class Player;
struct BattlePerk;
struct BattlePotion;
struct BattlePredicatedRegenInfo;
struct BattleStatsInfo;
struct PerkLevelUp;

// The names of combatant stats: a buff's "statAffected" is one of them.
namespace BattleStat {
inline constexpr const char* kHealth = "health";
inline constexpr const char* kAttackVal = "attackVal";
inline constexpr const char* kAttackModifier = "attackModifier";
inline constexpr const char* kDefenseVal = "defenseVal";
inline constexpr const char* kCritChance = "critChance";
inline constexpr const char* kCritModifier = "critModifier";
inline constexpr const char* kAttackPriority = "attackPriority";
}  // namespace BattleStat

class Combatant;

// Posted when healing brings a combatant back to full health.
struct CharacterHealedNote {
    Combatant* combatant = nullptr;
};

class Combatant : public ZOActor {
public:
    using BuffList = std::vector<std::shared_ptr<BattleBuff>>;
    using PerkList = std::vector<std::shared_ptr<const BattlePerk>>;
    using RuleList = std::vector<std::shared_ptr<const BattlePredicatedRegenInfo>>;

    // A combatant of its record (a CombatantInfo; fatal for another record), at full health and
    // listening for level-ups of its perks.
    explicit Combatant(std::shared_ptr<ZOActorInfo> info);
    ~Combatant() override;

    // Record and battle stats. Without a record (screens and tests) it has no battle stats.
    const CombatantInfo* combatantInfo() const { return m_combatantInfo; }
    // The override, else the record's "battleStatsId" when the table holds it; null otherwise.
    virtual const BattleStatsInfo* battleStats() const;
    // battleStats(); fatal when there is none.
    virtual const BattleStatsInfo& getBattleStats() const;
    void setBattleStatsOverride(std::shared_ptr<const BattleStatsInfo> stats);
    virtual const std::string& getBattleClass() const;
    // The actor's own skin, whatever override it wears.
    virtual const CharacterSkinInfo* currentSkin() const;
    // The choice that stands for the combatant in a battle.
    virtual BattleChoice battleInfo() const;
    // The player owning the space it stands in, else the local player.
    virtual Player* getSpaceMember();

    // Battle perks named by "battlePerkId", looked up anew.
    PerkList battlePerks() const;
    bool hasBattlePerk(const BattlePerk* perk) const;

    // Buffed stats against a battle class; the empty class lets every buff count.
    int64_t maxHealth(const std::string& battleClass) const;
    int64_t rollAttackDamage(bool critical, bool randomise, const std::string& battleClass, bool powered) const;
    int64_t rollAttackDamageRandomised(bool critical, const std::string& battleClass, bool powered) const;
    int64_t defenseValue(const std::string& battleClass) const;
    float critChance(const std::string& battleClass) const;
    int32_t attackPriority(const std::string& battleClass) const;

    // Health: the deficit in points below the maximum health M of the empty class. A maximum that
    // truncates to 0 or below gives fractions of 0.
    int64_t healthDeficit() const { return m_healthDeficit; }
    virtual void setHealthDeficit(int64_t points);
    void setHealthDeficitFraction(float fraction);
    float healthDeficitFraction() const;
    int64_t currentHealth() const;
    bool isAlive() const;
    bool hasHealthDeficit() const { return m_healthDeficit > 0; }
    double healTimer() const { return m_healTimer; }
    // The health fraction and the seconds left to full health at the rate last used.
    void healingStatus(float& healthFraction, int64_t& secondsToFull) const;
    // Drinks one potion of the local player's inventory; nothing without one. The opponent only
    // names the analytics event.
    void healCharacter(const BattlePotion& potion, const Combatant* opponent);
    // The part in a battle: 0 none, 1 chosen on the campus, 2 launched.
    int32_t battleEngagement() const { return m_battleEngagement; }
    void setBattleEngagement(int32_t state) { m_battleEngagement = state; }

    // Battle buffs: own perk buffs, then class buffs. The rebuild returns the party-wide perk
    // buffs for the caller to hand out.
    const BuffList& battleBuffs() const { return m_battleBuffs; }
    void addBattleBuff(std::shared_ptr<BattleBuff> buff);
    BuffList rebuildBattleBuffs();
    virtual void refreshPerkBuffs();
    // Buffs, then regeneration, then a saved deficit fraction waiting for them.
    virtual void refreshBattleModifiers();
    // Class buffs against a class: whether one raises the stat; 2 when the first deciding one
    // raises it, 0 when it lowers it, 1 without one.
    bool hasClassAdvantage(const std::string& stat, const std::string& battleClass) const;
    int32_t classMatchup(const std::string& stat, const std::string& battleClass) const;

    // Regeneration: the combatant's rules then the global ones; the first that holds sets the rate,
    // tried again when a note type a rule lists is posted.
    void refreshRegenRules();
    void rebuildRegenRules();
    void selectRegenRule(const RuleList& rules);
    void watchRegenNotes();
    void onRegenNote(const std::string& noteType);
    const RuleList& regenRules() const { return m_regenRules; }
    std::optional<float> regenOverride() const { return m_regenOverride; }

    // Frame step: the actor's, then passive healing.
    void passTime(double dt) override;

    // Saving: the actor's values, then the deficit as a fraction of the maximum and the heal timer.
    void saveValues(KestrinMessages::Entity* msg) const override;
    // An NPC's saved fraction applies at once; a hero's waits for refreshBattleModifiers.
    void loadValues(const KestrinMessages::Entity& msg) override;

    const Lifetime& lifetime() const { return m_lifetime; }

protected:
    // A combatant without a record (screens and tests).
    Combatant(const std::string& kindName, const sg::Vec2& position);

private:
    void subscribeNotes();
    void onPerkLevelUp(const PerkLevelUp& note);
    bool isNPC() const;
    float buffed(const char* stat, float base, const std::string& battleClass) const;
    // The class buffs of the list, in order.
    std::vector<const BattleBuff*> classBuffs() const;

    const CombatantInfo* m_combatantInfo = nullptr;
    int64_t m_healthDeficit = 0;
    int32_t m_battleEngagement = 0;
    BuffList m_battleBuffs;
    double m_healTimer = 0;
    float m_healSecsPerPercent = 3.4028235e38f;
    PerkList m_battlePerks;
    std::optional<float> m_pendingDeficitFraction;
    RuleList m_regenRules;
    std::optional<float> m_regenOverride;
    std::shared_ptr<const BattleStatsInfo> m_battleStatsOverride;
    Lifetime m_lifetime;
};

// A value passed through the buffs of a stat that count against the class, in list order:
// (value + additive) x factor. Party-wide buffs count only when asked.
float applyBattleBuffs(const std::string& stat, const Combatant::BuffList& buffs, bool includePartyBuffs,
                       const std::string& battleClass, float value);
// The same on an integer, truncated after each step.
int32_t applyBattleBuffsToInteger(const std::string& stat, int32_t value, const Combatant::BuffList& buffs,
                                  bool includePartyBuffs, const std::string& battleClass);
// applyBattleBuffs over the perk manager's buffs for the perks, for every class.
float applyPerkBuffs(const BattlePerkManager& perkManager, const std::string& stat, const Combatant::PerkList& perks,
                     bool includePartyBuffs, float value);
// The text a default output stream writes for the float (six significant digits).
std::string floatToString(float value);
bool containsString(const std::vector<std::string>& list, const std::string& text);

}  // namespace Vrn
