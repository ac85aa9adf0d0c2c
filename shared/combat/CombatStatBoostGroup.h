#pragma once
// Stat boosts granted by the player's buildings: a group of fractions per damage type and stat,
// the configuration record of one building upgrade lineage ("CombatStatBoostGroupCollection"),
// and the factory that owns those records and caches the boosts active on the current campus.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/CombatTypes.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class JsonMap;

// Posted when the power values a screen shows may have changed.
struct PowerDisplayNote {};

}  // namespace Vrn

namespace Vrn::Combat {

// Fractions by which stats rise, per group key (a damage type).
class StatBoostGroup {
public:
    using StatMap = std::map<StatType, float>;

    StatBoostGroup() = default;
    // One object of a record's "boost" list; a value not above 0 or an unknown stat key fails.
    explicit StatBoostGroup(const JsonMap& json);

    // The stats of a group key; an empty map when the key is absent.
    const StatMap& boostsFor(const std::string& groupKey) const;
    // Merges another group: a stat both name is multiplied, others are taken over.
    void combine(const StatBoostGroup& other);

    const std::map<std::string, StatMap>& groups() const { return m_groups; }
    bool operator==(const StatBoostGroup& other) const = default;

private:
    std::map<std::string, StatMap> m_groups;
};

// The boosts of one building upgrade lineage, one group per building level (level 1 first).
class StatBoostGroupCollection {
public:
    void initFromJson(const JsonMap& json);

    std::string m_id;
    std::vector<StatBoostGroup> m_boosts;
};

// The "CombatStatBoostGroupCollection" table and the cache of the active boosts.
class StatBoostGroupFactory : public ConfigObjectFactory<StatBoostGroupCollection, StatBoostGroupFactory> {
public:
    // The 1-based level of the highest built building of an upgrade lineage on the local player's
    // current campus, 0 when it has none. The game registers it at start-up.
    using LineageLevelSource = std::function<int64_t(const std::string& lineageId)>;

    static StatBoostGroupFactory& instance();

    // Campus access
    static void setLineageLevelSource(LineageLevelSource source);

    // The active boosts, computed when the cache is empty or when forced. The reference is the
    // cache itself: copy it to keep it past the next computation or clearing.
    const StatBoostGroup& activeBoosts(bool force = false);
    void clearActiveBoosts();
    void reload() override;

    // A building of the base id opened or finished an upgrade: when a record names that lineage,
    // drops the cache and posts PowerDisplayNote.
    void buildingChanged(const std::string& baseId);

private:
    StatBoostGroupFactory();

    std::optional<StatBoostGroup> m_activeBoosts;
};

}  // namespace Vrn::Combat
