#include "combat/CombatArenaPlayArea.h"

#include "combat/CombatArenaSpace.h"

namespace Vrn::Combat {

ArenaPlayArea::ArenaPlayArea(ArenaSpace* space) : DecoPlayArea(space), m_arenaSpace(space) { setCameraMask(2, true); }

ArenaPlayArea::~ArenaPlayArea() = default;

void ArenaPlayArea::initialize() { m_initialized = true; }

}  // namespace Vrn::Combat
