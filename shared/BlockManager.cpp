#include "BlockManager.h"

#include <memory>

#include "common/DLog.h"

namespace Vrn {

BlockManager& BlockManager::instance()
{
    static BlockManager table;
    return table;
}

Block* BlockManager::createConfig(const std::string& id)
{
    if (id.empty()) VRN_FAIL("Empty id in %s", "virtual Vrn::Block *Vrn::BlockManager::newObjectForId(const std::string &) const");
    if (m_configs.isEmpty()) VRN_FAIL("All configs empty for %s", m_sectionName.c_str());
    JsonMap entry = m_configs.getMap(id);
    if (entry.isEmpty()) {
        entry = JsonMap();
        entry.setString("id", id);
    }
    auto block = std::make_unique<Block>();
    block->initFromJson(entry);
    return block.release();
}

}  // namespace Vrn
