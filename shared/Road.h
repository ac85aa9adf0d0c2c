#pragma once
// A road tile the player lays on the campus. It keeps one flag per surrounding tile that holds a
// road and picks its model from the "TileMapping" entry of the mask those flags pack into, when
// its record asks for tile mapping. Roads placed by their far corner snap to a grid of their own
// footprint. The campus keeps the flags current; the road only stores and reads them. Main
// thread only.

#include <array>
#include <cstdint>
#include <string>

#include "ZOPlaceable.h"

namespace Vrn {

class Road : public ZOPlaceable {
public:
    // Neighbour flag indexes: the tile at the offset (dx, dy) from the road's own tile.
    enum Neighbour : int {
        Above = 0,       // (0, -1)
        Below = 1,       // (0, +1)
        Left = 2,        // (-1, 0)
        Right = 3,       // (+1, 0)
        AboveRight = 4,  // (+1, -1)
        AboveLeft = 5,   // (-1, -1)
        BelowRight = 6,  // (+1, +1)
        BelowLeft = 7,   // (-1, +1)
    };
    static constexpr int kNeighbourCount = 8;
    using Neighbours = std::array<bool, kNeighbourCount>;

    // Per flag index: the tile offset and the neighbour's flag that points back at this road.
    struct NeighbourOffset {
        int dx;
        int dy;
        int backIndex;
    };
    static const std::array<NeighbourOffset, kNeighbourCount> kNeighbourOffsets;

    // No neighbours; a floor decal until the record says otherwise.
    Road();
    ~Road() override;

    // Neighbours, by flag index. Each setter posts the updated note, even when nothing changed;
    // an index outside 0..7 changes and posts nothing.
    void setNeighbour(int index, bool value);
    void setNeighbours(const Neighbours& neighbours);
    const Neighbours& neighbours() const { return m_neighbours; }
    // The flags packed once round the tile from (x - 1, y - 1), carried as a signed byte.
    int8_t neighbourMask() const;

    // Model: the "TileMapping" model of the current mask when the record uses tile mapping,
    // else the record's "modelName". Fatal "Requesting road tile modelId with invalid neighbor
    // mask %d." when the mask has no entry.
    std::string getModelName() const override;

    // Placement.
    // A road holds at least its own tile each way, so the floor plan finds it on that tile (its
    // neighbours and the road tool look it up there) even when its record gives no footprint.
    sg::Size getFootprint() const override;
    // Snaps the far corner up to the next multiple of the footprint (truncating toward zero),
    // then places the far corner there.
    void placeFarCornerAt(float x, float y);
    // The tiled entity's far-corner placement (the decorate cursor's), snapped the same way.
    void setFarCorner(const sg::Vec2& corner) override;
    // Puts the play area into decorate mode with this road selected.
    virtual void enterDecorateMode();

private:
    Neighbours m_neighbours{};
};

// The road tool could not lay a road on the tile (tile units).
struct InvalidRoadPlaced {
    sg::Vec2 position;
};

}  // namespace Vrn
