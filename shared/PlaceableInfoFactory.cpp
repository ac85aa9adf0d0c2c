#include "PlaceableInfoFactory.h"

#include <algorithm>
#include <set>

#include "PlaceableClassNames.h"
#include "common/DLog.h"

namespace Vrn {

namespace {

const PlaceableInfoFactory::Lineage& noLineage()
{
    static const PlaceableInfoFactory::Lineage empty;
    return empty;
}

}  // namespace

PlaceableInfoFactory& PlaceableInfoFactory::instance()
{
    static PlaceableInfoFactory factory;
    return factory;
}

PlaceableInfoFactory::PlaceableInfoFactory() : ConfigObjectFactory("Placeable", "id") {}

PlaceableInfoFactory::~PlaceableInfoFactory() = default;

void PlaceableInfoFactory::reload()
{
    ConfigObjectFactory::reload();
    buildLineages();
    indexLineages();
}

// Walks the ids from the last to the first. A record without "upgrade" starts a lineage of its
// own; a record whose upgrade heads a lineage joins its front; otherwise the chain follows the
// upgrades (marking each target visited) until one has none, and becomes a lineage.
void PlaceableInfoFactory::buildLineages()
{
    m_lineageById.clear();
    m_lineages.clear();
    std::set<std::string> visited;
    for (auto it = m_ids.rbegin(); it != m_ids.rend(); ++it) {
        const std::string& start = *it;
        if (visited.count(start)) continue;
        Lineage chain{start};
        std::string upgrade = m_configs.getMap(start).getString("upgrade");
        while (!upgrade.empty()) {
            auto found = m_lineages.end();
            for (auto lineage = m_lineages.begin(); lineage != m_lineages.end(); ++lineage) {
                if (lineage->empty()) VRN_FAIL("No upgrades in lineage");
                if (lineage->front() == upgrade) {
                    found = lineage;
                    break;
                }
            }
            if (found != m_lineages.end()) {
                found->insert(found->begin(), chain.begin(), chain.end());
                break;
            }
            // An upgrade that leads back into the chain would never end.
            if (std::find(chain.begin(), chain.end(), upgrade) != chain.end())
                VRN_FAIL("Upgrade lineage of '%s' loops back to '%s'", start.c_str(), upgrade.c_str());
            visited.insert(upgrade);
            chain.push_back(upgrade);
            upgrade = m_configs.getMap(upgrade).getString("upgrade");
        }
        if (upgrade.empty()) m_lineages.push_back(std::move(chain));
    }
}

void PlaceableInfoFactory::indexLineages()
{
    for (const Lineage& lineage : m_lineages) {
        for (const std::string& id : lineage) m_lineageById[id] = &lineage;
        if (lineage.empty()) VRN_FAIL("No values in lineage");
        const JsonMap first = m_configs.getMap(lineage.front());
        const std::string& baseId = first.getString("baseId");
        if (!baseId.empty() && first.getString("class") != PlaceableClass::kWeenie) m_lineageById[baseId] = &lineage;
    }
}

const PlaceableInfoFactory::Lineage& PlaceableInfoFactory::upgradeLineage(const std::string& id) const
{
    const auto found = m_lineageById.find(id);
    return found == m_lineageById.end() ? noLineage() : *found->second;
}

int PlaceableInfoFactory::levelInLineage(const std::string& id) const
{
    const auto found = m_lineageById.find(id);
    if (found == m_lineageById.end()) return 1;
    const Lineage& lineage = *found->second;
    const auto position = std::find(lineage.begin(), lineage.end(), id);
    return int(position - lineage.begin()) + 1;
}

}  // namespace Vrn
