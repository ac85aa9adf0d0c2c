#pragma once
// A reward record: what the player receives for anything (currencies, experience, energy, loot,
// characters, skins, buildings, combatants). Configured records come from the table "Reward"
// (RewardInfoFactory); merged and flattened records are built at run time. A plain value.

#include <compare>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Predicate.h"
#include "model/WalletPrice.h"

namespace Vrn {

class JsonMap;

// A combatant of a reward by id and rarity tier; ordered by id, then tier.
struct RewardCombatantKey {
    std::string id;
    int32_t tier = 1;

    auto operator<=>(const RewardCombatantKey&) const = default;
    // "id:tier".
    std::string text() const;
    // "id:tier"; an empty tier is 1. Fatal without a colon or for a tier that is no integer.
    static RewardCombatantKey fromText(const std::string& text);
};

// What hasRewardOfType looks for.
enum class RewardType : int32_t { Loot = 0, Currency = 1, Character = 2, Building = 3, CharacterSkin = 4, Combatant = 5 };

class RewardInfo {
public:
    // Everything empty or 0; the featured-modal predicate is the empty one that is false.
    RewardInfo();

    // Reading and merging
    // Fatal, naming the record, for negative experience and mismatched list lengths.
    void initFromJson(const JsonMap& record);
    // Adds the other record's contents; ids joined with ':'; display fields stay this record's.
    void add(const RewardInfo& other);

    // Queries
    // The count of the first loot entry above 0 whose item matches the text (itself or as a
    // stack of it); 0 when none does. Unknown loot ids are fatal lookups.
    int64_t countLootMatching(const std::string& text) const;
    bool hasLootMatching(const std::string& text) const { return countLootMatching(text) > 0; }
    // False for a name that is not a currency type.
    bool hasCurrency(const std::string& type) const;
    bool hasCharacter(const std::string& id) const;
    bool hasCharacterSkin(const std::string& id) const;
    // Fatal for a type outside the enumeration.
    bool hasRewardOfType(RewardType type, const std::string& id) const;

    std::string m_rewardId;
    std::string m_rewardName;
    std::string m_rewardImage;
    WalletPrice currencies;
    int64_t m_xp = 0;
    int64_t m_eventXp = 0;
    int64_t m_energy = 0;
    bool m_isBought = false;
    int64_t m_USCentsWorth = 0;
    std::string m_worthFrom;
    std::string m_featuredModalId;
    Predicate m_showFeaturedModalPredicate;
    std::map<std::string, int64_t> loot;
    std::set<std::string> m_heroCrystalLootIds;
    std::vector<std::string> m_characters;
    std::vector<std::string> m_characterSkins;
    std::map<std::string, int32_t> buildings;
    std::map<RewardCombatantKey, int32_t> m_combatants;
};

}  // namespace Vrn
