#pragma once
// The "DebrisDrop" table: one loot item, its weight in a debris's roll and the predicate that
// must hold for it to take part. Each reload also indexes which debris and teaser records list
// each drop id. One table per process; main thread only.

#include <map>
#include <string>
#include <vector>

#include "core/ConfigObjectFactory.h"

namespace Vrn {

class Debris;
class JsonMap;
class LootItem;

class DebrisDropInfo {
public:
    void initFromJson(const JsonMap& json);

    std::string id;
    // "lootId": owned by the loot table's cache.
    const LootItem* loot = nullptr;
    std::string predicate;
    float dropRate = 0.0f;
};

class DebrisDropInfoFactory : public ConfigObjectFactory<DebrisDropInfo, DebrisDropInfoFactory> {
public:
    static DebrisDropInfoFactory& instance();

    DebrisDropInfoFactory();
    ~DebrisDropInfoFactory() override;

    // Reads the section again, then rebuilds m_dropSources from the placeable manager's section.
    void reload() override;

    // The current campus's debris (teasers included) that can drop any of the loot ids, each once,
    // in the campus's order. Empty ids answer empty without asking for the player.
    std::vector<Debris*> debrisDroppingLoot(const std::vector<std::string>& lootIds) const;

    // Drop id → the ids of the "Debris" and "Weenie" records listing it, in the order met.
    std::map<std::string, std::vector<std::string>> m_dropSources;
};

}  // namespace Vrn
