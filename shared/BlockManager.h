#pragma once
// The table of blocks: section "Block", keyed by "id". Every record is a Block; an id without an
// entry is built from an entry holding only its id. One per process.

#include "Block.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class BlockManager : public ConfigObjectFactory<Block, BlockManager> {
public:
    static BlockManager& instance();

    // A new block owned by the caller: "Empty id in %s" and "All configs empty for %s" are fatal.
    Block* createConfig(const std::string& id) override;

private:
    BlockManager() : ConfigObjectFactory("Block", "id") {}
};

}  // namespace Vrn
