#pragma once
// One footprint grid: a root node lying flat on the campus floor and a batch of "footbox.png"
// tiles, one per tile a placeable covers, drawn dark and translucent under it. The footprint
// retains its root; its tiles come from and go back to one process-wide pool (last in, first
// out) so that showing footprints again makes no new nodes. Main thread only.

#include <vector>

#include "math/Vec2.h"

namespace sg {
class Node;
}

namespace Vrn {

class ScaledBatchNode;
class Sprite;
class TiledEntity;

class Footprint {
public:
    static constexpr int kBatchCapacity = 100;
    static constexpr int kTileScale = 4;
    static constexpr int kTileOpacity = 51;
    static constexpr float kHeightAboveFloor = 10.0f;

    // tileSize: the play space's tile size in world units.
    explicit Footprint(int tileSize);
    // Hides the footprint, then releases the root.
    ~Footprint();
    Footprint(const Footprint&) = delete;
    Footprint& operator=(const Footprint&) = delete;

    // Showing and hiding.
    // Joins the play area's bottom and lays out one tile per footprint tile of the source.
    void layOut(const TiledEntity& source);
    // Puts the root 10 units above the play-space point (the source's far corner).
    void setPosition(const sg::Vec2& point);
    // Pools every tile and detaches the root.
    void hide();

    // Nodes.
    sg::Node* root() const { return m_root; }
    ScaledBatchNode* batch() const { return m_batch; }
    const std::vector<Sprite*>& tiles() const { return m_tiles; }

    // Geometry: where the tile of the column and row lies in the root's plane.
    static sg::Vec2 tilePosition(int column, int row, int tileSize);

    // The process-wide tile pool.
    static const std::vector<Sprite*>& tilePool();
    // Detaches and releases every pooled tile.
    static void drainTilePool();

private:
    Sprite* takeTile();
    static float tileScale();

    int m_tileSize;
    sg::Node* m_root = nullptr;
    ScaledBatchNode* m_batch = nullptr;
    std::vector<Sprite*> m_tiles;
};

}  // namespace Vrn
