#pragma once
// One gain flying from where it happened to its counter on the screen (a collected doober, a
// placeable's or block's own float), and the note that carries it to the HUD. A plain value,
// copied whole into every note and floater.

#include <cstdint>
#include <memory>
#include <string>

#include "math/Vec2.h"
#include "math/Vec3.h"
#include "model/WalletPrice.h"

namespace sg {
class Camera;
class Node;
}  // namespace sg

namespace Vrn {

class Space;

struct FloatEventInfo {
    // The floater type (FloaterType) of what floats.
    uint32_t type = 0;
    // The source's position on the tile grid.
    sg::Vec2 tilePosition;
    // The source point, in the space of sourceNode (or of the play area for play-area floaters).
    sg::Vec3 position;
    // Text beside the icon; empty for none.
    std::string text;
    std::string icon;
    // Seconds before the floater shows and starts; 0 or less starts at once.
    float delay = 0.0f;
    // The icon's scale at the start.
    float scale = 1.0f;
    // Carried unchanged for the poster.
    uint64_t userValue = 0;
    bool userFlag = false;
    int64_t amount = 0;
    WalletPrice currencies;
    std::string lootId;
    // What projects position to the screen when the play area is not used.
    sg::Camera* camera = nullptr;
    sg::Node* sourceNode = nullptr;
};

// Posted by the code that collects: the source's space (held by the note) and the float event.
struct ZOFloatEventNote {
    std::shared_ptr<Space> space;
    FloatEventInfo info;
};

}  // namespace Vrn
