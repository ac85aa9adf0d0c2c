#pragma once
// The description of one overlay node drawn over an entity's sprite (an image, particles, a
// frame animation or an animated sprite), as the sprite factory turns it into a node. Plain data;
// entities hand them out through shared pointers.

#include <cstdint>
#include <string>
#include <vector>

#include "math/Vec2.h"

namespace Vrn {

struct OverlayInfo {
    enum Kind : uint32_t { Image = 0, Particles = 1, FrameAnimation = 2, AnimatedSprite = 3 };

    uint32_t kind = Image;
    uint8_t opacity = 255;
    sg::Vec2 anchor{0.5f, 0.5f};
    std::string name;           // image (Image) or animation sprite (FrameAnimation)
    std::string animationName;  // the frame animation to run
    std::string configName;     // the animated sprite's configuration
    std::string configVariant;
    std::string imageOptions;
    std::vector<std::string> files;  // particle plists (the first is used), or frame names
    float frameDelay = 0.1f;
    bool loop = false;
    int playCount = 1;
    float speed = 1.0f;
    float scale = 1.0f;
    std::string clipName;
    // Where the sprite places the node: x from its anchor, y from its base.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

}  // namespace Vrn
