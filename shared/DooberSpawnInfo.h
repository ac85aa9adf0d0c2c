#pragma once
// The drop record of one doober waiting in the manager's queue, and the registration of a space
// that doobers are shown in. Plain values.

#include <cstdint>
#include <limits>
#include <string>

#include "DooberTypes.h"
#include "math/Vec3.h"

namespace sg {
class Camera;
class Node;
}  // namespace sg

namespace Vrn {

class TiledEntity;

struct DooberSpawnInfo {
    // The autocollect time that stands for the configured default.
    static constexpr float kDefaultAutocollect = std::numeric_limits<float>::max();

    // A scattering record: the landing point is drawn round the origin (or the entity's centre).
    DooberSpawnInfo(const TiledEntity* originEntity, DooberSpaceType spaceType, const sg::Vec3& origin, int64_t amount,
                    const std::string& image, FloaterType floaterType, const std::string& itemId,
                    float autocollectTime, const std::string& collectAction, const std::string& collectActionParam);
    // A record that lands on the given target.
    DooberSpawnInfo(const TiledEntity* originEntity, DooberSpaceType spaceType, const sg::Vec3& origin,
                    const sg::Vec3& target, int64_t amount, const std::string& image, FloaterType floaterType,
                    const std::string& itemId, float autocollectTime, const std::string& collectAction,
                    const std::string& collectActionParam);

    const TiledEntity* originEntity = nullptr;
    sg::Vec3 origin;
    sg::Vec3 target;
    bool scatter = true;
    int64_t amount = 0;
    std::string image;
    FloaterType floaterType = FloaterType::SoftCurrency;
    std::string itemId;
    float autocollectTime = kDefaultAutocollect;
    std::string collectAction;
    std::string collectActionParam;
    DooberSpaceType spaceType = DooberSpaceType::Campus;
};

// A space's registration: the node doober sprites are added to, its camera (may be null) and
// its scales.
struct DooberSpaceInfo {
    sg::Node* parent = nullptr;
    sg::Camera* camera = nullptr;
    float spriteScale = 1.0f;
    float distScale = 1.0f;
};

}  // namespace Vrn
