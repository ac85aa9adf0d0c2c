#pragma once
// The factory of campus placeables: given a placeable id it makes an object of the class its
// "Placeable" record names and configures it from that record. A configuration table over the
// section "Buildings" (key "id") whose records are placeables: it also keeps one shared
// prototype per id (getConfig) for questions about ids that are not placed, valid until the
// next reload. When "Buildings" is empty it reads the "Placeable" records in its place and the
// road tile models of "TileMapping". One per process; main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "ZOPlaceable.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class ZOPlaceableManager : public ConfigObjectFactory<ZOPlaceable, ZOPlaceableManager> {
public:
    static ZOPlaceableManager& instance();

    // Making placeables.
    // A new, configured placeable of the id's class, owned by the caller. Fatal "Empty id in %s",
    // "Config empty for id %s in %s" (no "Placeable" record) and "Invalid className '%s'".
    virtual ZOPlaceable* newObjectForId(const std::string& id);
    ZOPlaceable* createConfig(const std::string& id) override { return newObjectForId(id); }
    // A new, unconfigured placeable of the class; fatal "Invalid className '%s'" for a name
    // outside the class table ("Relic" and the empty name included).
    ZOPlaceable* newObject(const std::string& className) override;
    ZOPlaceable* newObjectForClass(const std::string& className) { return newObject(className); }
    // Whether the shop may offer placeables of the class.
    static bool isKnownClass(const std::string& className);

    // Loading.
    // "Buildings"; when that holds nothing, the "Placeable" records (read in place) and the
    // road tile models of "TileMapping". Fatal "empty config after BuildingManager::configReady"
    // when nothing was found.
    void reload() override;
    // The loaded section, keyed by id.
    const JsonMap& sectionJson() const { return m_configs; }
    // The files the records name under the table's reference keys.
    void collectAllKeyValues(std::set<std::string>& needed, std::set<std::string>& wanted)
    {
        addNeededAndWantedFiles(needed, wanted);
    }

    // Road tile models by their index among the "TileMapping" objects.
    const std::map<int8_t, std::string>& tileModelIds() const { return m_tileModelIds; }
    // Fatal "Requesting road tile modelId with invalid neighbor mask %d." for a key without one.
    const std::string& roadTileModelId(int8_t key) const;

private:
    ZOPlaceableManager();
    ~ZOPlaceableManager() override;

    std::map<int8_t, std::string> m_tileModelIds;
};

}  // namespace Vrn
