#pragma once
// The player's roster of heroes: the progression combatants the player owns (saved), combatants
// made on demand for heroes not owned (never saved), the recruit price of every hero not owned,
// and the recruitments that became due after a grant until they are paid. It owns its combatants
// and their views for the combat library; the game player owns the collection. It also rewrites
// rewards so that they grant every hero at most once, turning surplus copies into loot.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PriceFactory.h"
#include "common/JsonMap.h"
#include "core/LazyObject.h"

namespace KestrinMessages {
class CombatantCollection;
class Entity;
}  // namespace KestrinMessages

namespace Vrn {

namespace Combat {
class RosterHero;
}

class Character;
class CharacterSkinInfo;
class Price;
class ProgressionCombatant;
class RewardInfo;
class ZOPlayer;

// Heroes that became due for recruitment after a grant, in id order.
struct UnlockableProgressionCombatants {
    std::vector<std::string> combatantIds;
};

class CombatantCollection {
public:
    using CombatantMap = std::map<std::string, std::shared_ptr<ProgressionCombatant>>;

    CombatantCollection();
    ~CombatantCollection();
    CombatantCollection(const CombatantCollection&) = delete;
    CombatantCollection& operator=(const CombatantCollection&) = delete;

    // Saving and loading. Owned heroes as entities in id order (field 1), pending recruitments as
    // id and price JSON pairs (field 2). A saved hero whose record left the configuration is
    // skipped with a content error and written back unchanged.
    void saveValues(KestrinMessages::CombatantCollection& message) const;
    void loadValues(const KestrinMessages::CombatantCollection& message);
    // Pays the recruitments left pending; what cannot be paid stays pending, reported as a
    // content error, and is tried again after the next grant or load.
    void onPlayerLoaded();
    // Heals the owned heroes in id order.
    void passTime(float seconds);

    // Lookups
    const CombatantMap& getCombatants() const { return m_combatants; }
    // The owned hero, else one made for the hero not owned (the same on every call); fatal for an
    // id the hero table lacks.
    ProgressionCombatant* getCombatant(const std::string& combatantId);
    ProgressionCombatant* getOwnedCombatant(const std::string& combatantId) const;
    bool ownsCombatant(const std::string& combatantId) const { return m_combatants.count(combatantId) > 0; }
    int32_t rarityTierOf(const std::string& combatantId);
    // The hero whose default skin this is (through its character id); null when none.
    ProgressionCombatant* getCombatantForSkin(const std::string& skinId);
    ProgressionCombatant* getCombatantForCharacter(const std::string& characterId);
    // The hero as the combat rules read it.
    Combat::RosterHero& rosterHero(const std::string& combatantId);

    // Ownership. A newly owned hero gets its character on the current campus (or the character
    // gets the hero's default skin) when notifyCampus is set.
    ProgressionCombatant* addCombatant(const std::string& combatantId, bool notifyCampus);
    ProgressionCombatant* unlockCombatant(const std::string& combatantId, int32_t minimumRarityTier, bool notifyCampus);
    ProgressionCombatant* unlockCombatantForSkin(const CharacterSkinInfo& skin);
    // Owns the heroes of the character's skins and raises the rank of its default-skin hero to
    // the old rank a campus character stored.
    void migrateCharacterRank(Character& character, int64_t oldRank);

    // Recruitment
    // The price of recruiting a hero not owned; null when owned or without a recruit price.
    const Price* getRecruitPrice(const std::string& combatantId);
    // The price id of the hero's first rarity, read from the raw configuration.
    static std::optional<std::string> recruitPriceIdFor(const std::string& combatantId);
    // Heroes whose recruit price holds a granted crystal and that the player can pay alone now;
    // each becomes pending.
    std::vector<std::string> collectAffordableRecruits(ZOPlayer& player, const std::set<std::string>& grantedIds);
    // collectAffordableRecruits, then UnlockableProgressionCombatants when any became due.
    void checkUnlockableCombatants(ZOPlayer& player, const std::set<std::string>& grantedIds);
    // Pays the recruitments a load left unpaid, then checkUnlockableCombatants.
    void onRewardGranted(ZOPlayer& player, const std::set<std::string>& grantedIds);
    const std::map<std::string, JsonMap>& pendingRecruitments() const { return m_pendingRecruitments; }

    // Health and strength
    void applyHealthPercents(const std::map<std::string, int32_t>& remaining);
    // The strongest owned heroes, strongest first; a negative count gives all of them.
    std::vector<ProgressionCombatant*> getStrongestCombatants(int32_t count) const;
    static int64_t teamStrength(const std::vector<ProgressionCombatant*>& combatants);

    // Rewards: every hero granted at most once, each surplus copy one roll of its rarity's
    // duplicate loot dispenser, whose loot joins the reward. The roster is not changed.
    void convertDuplicateCombatants(RewardInfo& reward) const;

private:
    class HeroView;

    ProgressionCombatant* makeCombatant(const std::string& combatantId, CombatantMap& into);
    void giveCampusCharacter(ProgressionCombatant& combatant);
    // Pays the pending ids through the local player's purchase flow when it can pay them now.
    void payPending(const std::vector<std::string>& ids);

    CombatantMap m_combatants;
    CombatantMap m_unownedCombatants;
    std::map<std::string, JsonMap> m_pendingRecruitments;
    std::map<std::string, LazyObject<PriceFactory>> m_recruitPrices;
    // Saved heroes whose records are missing, kept to be written back.
    std::map<std::string, std::unique_ptr<KestrinMessages::Entity>> m_keptEntities;
    // Pending recruitments a load could not pay, tried again after the next grant.
    std::set<std::string> m_unpaidAfterLoad;
    std::map<const ProgressionCombatant*, std::unique_ptr<HeroView>> m_heroViews;
};

}  // namespace Vrn
