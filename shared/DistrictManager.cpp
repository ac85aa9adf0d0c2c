#include "DistrictManager.h"

#include <utility>

#include "common/CLog.h"
#include "common/DLog.h"

namespace Vrn {

DistrictManager& DistrictManager::instance()
{
    static DistrictManager table;
    return table;
}

DistrictManager::~DistrictManager() { m_unlockOrder.clear(); }

void DistrictManager::reload()
{
    ConfigObjectFactory::reload();
    m_unlockOrder.clear();
    std::vector<std::pair<std::string, std::string>> pending;
    for (const std::string& id : m_ids) {
        std::string previous = m_configs.getMap(id).getString("previousDistrictId");
        if (previous.empty()) m_unlockOrder.push_back(id);
        else pending.emplace_back(id, std::move(previous));
    }
    bool followed = !m_unlockOrder.empty();
    while (followed) {
        followed = false;
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->second != m_unlockOrder.back()) continue;
            m_unlockOrder.push_back(it->first);
            pending.erase(it);
            followed = true;
            break;
        }
    }
    if (pending.empty()) return;
    VRN_CLOG("District with unknown predecessor.");
    for (const auto& entry : pending) m_unlockOrder.push_back(entry.first);
}

District* DistrictManager::createConfig(const std::string& id)
{
    if (id.empty())
        VRN_FAIL("Empty id in %s", "virtual Vrn::District *Vrn::DistrictManager::newObjectForId(const std::string &) const");
    if (m_configs.isEmpty()) VRN_FAIL("All configs empty for %s", m_sectionName.c_str());
    JsonMap entry = m_configs.getMap(id);
    if (entry.isEmpty()) {
        entry = JsonMap();
        entry.setString("id", id);
    }
    auto district = std::make_unique<District>();
    district->initFromJson(entry);
    return district.release();
}

}  // namespace Vrn
