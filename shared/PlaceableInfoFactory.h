#pragma once
// The table of placeable records: section "Placeable", keyed by "id". It makes one record per
// id on first request, of the record class its class name chooses, and caches it until the next
// reload. Each reload also derives the upgrade lineages (the chain of ids from a placeable's
// first level to its last, by the records' "upgrade" links) and an index from id to lineage.
// One per process; main thread only.

#include <map>
#include <string>
#include <vector>

#include "PlaceableInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class PlaceableInfoFactory : public ConfigObjectFactory<PlaceableInfo, PlaceableInfoFactory> {
public:
    using Lineage = std::vector<std::string>;

    static PlaceableInfoFactory& instance();

    // Loading.
    // A new record of the class the name chooses; fatal "Invalid className '%s'" for any other
    // name, the empty one included.
    PlaceableInfo* newObject(const std::string& className) override;
    PlaceableInfo* newObjectForClass(const std::string& className) { return newObject(className); }
    // Reads the section again, then rebuilds the lineages and their index.
    void reload() override;

    // The raw record of an id (empty when there is none).
    JsonMap configJson(const std::string& id) const { return m_configs.getMap(id); }
    // The whole section as read, keyed by id.
    const JsonMap& sectionJson() const { return m_configs; }

    // Upgrade lineages.
    // The lineage of the id (first level first); empty when it has none.
    const Lineage& upgradeLineage(const std::string& id) const;
    // The 1-based level of the id in its lineage; 1 without a lineage; the lineage's length + 1
    // for a base id that maps to a lineage it is not part of.
    int levelInLineage(const std::string& id) const;
    const std::vector<Lineage>& lineages() const { return m_lineages; }

private:
    PlaceableInfoFactory();
    ~PlaceableInfoFactory() override;

    void buildLineages();
    void indexLineages();

    std::vector<Lineage> m_lineages;
    std::map<std::string, const Lineage*> m_lineageById;
};

}  // namespace Vrn
