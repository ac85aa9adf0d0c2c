#pragma once
// The footprints of move mode: for each placeable shown, a Footprint grid lying under it (or
// under the working copy that stands for it). The manager owns its footprints, shown and idle,
// and reuses idle ones last in, first out; a memory warning frees the idle ones and the tile
// pool. The decorate cursor owns one. Main thread only.

#include <map>
#include <memory>
#include <vector>

#include "common/Lifetime.h"

namespace Vrn {

class DecoPlayArea;
class Footprint;
class Placeable;
class TiledEntity;

class ZOFootprintManager {
public:
    // The play area is used for its map from placeable to sprite; it must outlive the manager.
    explicit ZOFootprintManager(DecoPlayArea* playArea);
    ~ZOFootprintManager();
    ZOFootprintManager(const ZOFootprintManager&) = delete;
    ZOFootprintManager& operator=(const ZOFootprintManager&) = delete;

    // Single footprints.
    // Shows the placeable's footprint sized and placed after the source (null: the placeable);
    // one already shown only moves.
    void showFootprint(Placeable* placeable, const TiledEntity* source = nullptr);
    // Hides the placeable's footprint into the idle pool; nothing without one.
    void removeFootprint(Placeable* placeable);

    // Every movable placeable in view of the local player's campus, roads excepted; fatal for a
    // campus placeable without a sprite.
    void showAllFootprints();
    void hideAllFootprints();

    // The memory warning: frees the idle footprints, then the tile pool.
    void onMemoryWarning();

    // State.
    std::shared_ptr<Footprint> footprintOf(const Placeable* placeable) const;
    const std::vector<std::shared_ptr<Footprint>>& idleFootprints() const { return m_idle; }
    const std::vector<std::shared_ptr<Footprint>>& footprintsInUse() const { return m_inUse; }

    const Lifetime& lifetime() const { return m_lifetime; }

private:
    std::shared_ptr<Footprint> acquireFootprint();
    void releaseFootprint(const std::shared_ptr<Footprint>& footprint);

    std::vector<std::shared_ptr<Footprint>> m_idle;
    std::vector<std::shared_ptr<Footprint>> m_inUse;
    Lifetime m_lifetime;
    DecoPlayArea* m_playArea;
    std::map<const Placeable*, std::shared_ptr<Footprint>> m_shown;
    int m_tileSize;
};

}  // namespace Vrn
