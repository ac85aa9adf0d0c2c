#include "RewardInfo.h"

#include <algorithm>
#include <unordered_set>

#include "LootItem.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/StringUtils.h"
#include "model/Wallet.h"

namespace Vrn {

namespace {

// The localised text of the "local:" member when it holds a token, else the plain member.
std::string localizedOrPlain(const JsonMap& record, const std::string& key)
{
    const std::string& token = record.getString(std::string(LocalDataManager::kLocalPrefix) + key);
    if (!token.empty()) return LocalDataManager::getInstance().localize(token);
    return record.getString(key);
}

// Appends, then keeps each id once at its first place.
void appendUnique(std::vector<std::string>& list, const std::vector<std::string>& more)
{
    list.insert(list.end(), more.begin(), more.end());
    std::unordered_set<std::string> seen;
    std::vector<std::string> kept;
    for (std::string& id : list)
        if (seen.insert(id).second) kept.push_back(std::move(id));
    list = std::move(kept);
}

bool contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

std::string RewardCombatantKey::text() const
{
    return id + ":" + std::to_string(tier);
}

RewardCombatantKey RewardCombatantKey::fromText(const std::string& text)
{
    std::vector<std::string> components;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = text.find(':', start);
        components.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    RewardCombatantKey key;
    key.id = components[0];
    const std::string& tier = VRN_CHECKED_AT(components, 1);
    if (tier.empty()) return key;
    std::size_t used = 0;
    try {
        const long value = std::stol(tier, &used);
        if (used == tier.size() && value >= INT32_MIN && value <= INT32_MAX) {
            key.tier = int32_t(value);
            return key;
        }
    } catch (const std::exception&) {
    }
    VRN_FAIL("Invalid conversion from '%s'", tier.c_str());
}

RewardInfo::RewardInfo() : m_showFeaturedModalPredicate(Predicate::alwaysFalse) {}

void RewardInfo::initFromJson(const JsonMap& record)
{
    m_rewardId = record.getString("rewardId");
    m_rewardName = localizedOrPlain(record, "rewardName");
    m_rewardImage = record.getString("rewardImage");
    const char* id = m_rewardId.c_str();

    m_xp = record.getInt64Or("xp", 0);
    if (m_xp < 0) VRN_FAIL("Reward '%s' has negative XP", id);
    m_eventXp = record.getInt64Or("eventXp", 0);
    if (m_eventXp < 0) VRN_FAIL("Reward '%s' has negative event XP", id);
    m_energy = record.getInt64Or("energy", 0);

    const std::vector<std::string> currencyNames = record.getStringList("currencyName");
    const std::vector<int32_t> currencyAmounts = record.getIntList("currencyAmount");
    if (currencyNames.size() != currencyAmounts.size())
        VRN_FAIL("Reward '%s' has mismatching currency types and amounts", id);
    for (std::size_t i = 0; i < currencyNames.size(); ++i) currencies.addAmount(currencyNames[i], currencyAmounts[i], true);

    const std::vector<std::string> lootIds = record.getStringList("lootId");
    const std::vector<int32_t> lootAmounts = record.getIntList("lootAmount");
    if (lootIds.size() != lootAmounts.size()) VRN_FAIL("Reward '%s' has mismatching loot ids and amounts", id);
    for (std::size_t i = 0; i < lootIds.size(); ++i) loot[lootIds[i]] = lootAmounts[i];

    m_heroCrystalLootIds.clear();
    const JsonMap crystals = record.getMap("heroCrystals");
    for (const std::string& name : crystals.getKeys()) {
        const JsonValueType type = crystals.getType(name);
        if (type != JsonValueType::Integer && type != JsonValueType::Float) continue;
        loot[name] += crystals.getIntOr(name, 0);
        m_heroCrystalLootIds.insert(name);
    }

    m_isBought = record.getBoolOr("isBought", false);
    m_USCentsWorth = record.getInt64Or("USCentsWorth", 0);
    m_worthFrom = record.getString("worthFrom");
    m_featuredModalId = record.getString("featuredModalId");
    m_showFeaturedModalPredicate = jsonGetStringOr(record, "showFeaturedModalPredicate", Predicate::alwaysTrue);
    m_characters = record.getStringList("characters");
    m_characterSkins = record.getStringList("characterSkins");

    const std::vector<std::string> buildingIds = record.getStringList("buildingId");
    const std::vector<int32_t> buildingAmounts = record.getIntList("buildingAmount");
    if (buildingIds.size() != buildingAmounts.size())
        VRN_FAIL("Reward '%s' has mismatching building ids and amounts", id);
    for (std::size_t i = 0; i < buildingIds.size(); ++i) buildings.emplace(buildingIds[i], buildingAmounts[i]);

    const JsonArray combatants = record.getArray("combatants");
    for (std::size_t i = 0; i < combatants.getSize(); ++i) {
        if (combatants.getType(i) != JsonValueType::Array) continue;
        const JsonArray entry = combatants.getArray(i);
        const RewardCombatantKey key{entry.getType(0) == JsonValueType::String ? entry.getString(0) : std::string(),
                                     int32_t(entry.getType(1) == JsonValueType::Null ? 1 : entry.getNumberOr(1, 1))};
        m_combatants[key] += int32_t(entry.getType(2) == JsonValueType::Null ? 0 : entry.getNumberOr(2, 0));
    }
}

void RewardInfo::add(const RewardInfo& other)
{
    if (!m_rewardId.empty()) m_rewardId += ":";
    m_rewardId += other.m_rewardId;
    currencies += other.currencies;
    m_xp += other.m_xp;
    m_eventXp += other.m_eventXp;
    m_energy += other.m_energy;
    for (const auto& [lootId, count] : other.loot) loot[lootId] += count;
    m_heroCrystalLootIds.insert(other.m_heroCrystalLootIds.begin(), other.m_heroCrystalLootIds.end());
    appendUnique(m_characters, other.m_characters);
    appendUnique(m_characterSkins, other.m_characterSkins);
    for (const auto& [key, count] : other.m_combatants) m_combatants[key] += count;
    for (const auto& [buildingId, count] : other.buildings) buildings[buildingId] += count;
}

int64_t RewardInfo::countLootMatching(const std::string& text) const
{
    for (const auto& [lootId, count] : loot) {
        if (!getLootItem(lootId)->matchesLootId(text)) continue;
        if (count > 0) return count;
    }
    return 0;
}

bool RewardInfo::hasCurrency(const std::string& type) const
{
    return currencies.getAmount(type, false) > 0;
}

bool RewardInfo::hasCharacter(const std::string& id) const
{
    return contains(m_characters, id);
}

bool RewardInfo::hasCharacterSkin(const std::string& id) const
{
    return contains(m_characterSkins, id);
}

bool RewardInfo::hasRewardOfType(RewardType type, const std::string& id) const
{
    switch (type) {
    case RewardType::Loot: return countLootMatching(id) > 0;
    case RewardType::Currency: return hasCurrency(id);
    case RewardType::Character: return hasCharacter(id);
    case RewardType::Building: {
        const auto it = buildings.find(id);
        return it != buildings.end() && it->second > 0;
    }
    case RewardType::CharacterSkin: return hasCharacterSkin(id);
    case RewardType::Combatant: return m_combatants.count(RewardCombatantKey::fromText(id)) > 0;
    }
    VRN_FAIL("Unhandled RewardType = '%d' for id = '%s'", int(type), id.c_str());
}

}  // namespace Vrn
