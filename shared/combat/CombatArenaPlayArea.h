#pragma once
// The play area that shows an arena battle through the combat camera (camera mask 2). It holds
// its arena space and is initialised once the battle's assets have loaded.

#include "deco/DecoPlayArea.h"

namespace Vrn::Combat {

class ArenaSpace;

class ArenaPlayArea : public DecoPlayArea {
public:
    explicit ArenaPlayArea(ArenaSpace* space);
    ~ArenaPlayArea() override;

    // Set-up once the battle's assets are in.
    void initialize();
    bool isInitialized() const { return m_initialized; }

    ArenaSpace* getArenaSpace() const { return m_arenaSpace; }

private:
    ArenaSpace* m_arenaSpace = nullptr;
    bool m_initialized = false;
};

}  // namespace Vrn::Combat
