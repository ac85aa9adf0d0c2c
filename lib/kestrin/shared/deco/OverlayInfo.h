#pragma once
// What an entity shows over its flat sprite: one description per overlay node, collected from
// the entity (Entity::collectInfo), turned into a node by the overlay maker (OverlayMaker) and
// placed by the sprite at its offsets.

#include <cstdint>
#include <string>
#include <vector>

#include "math/Vec2.h"

namespace Vrn {

struct OverlayInfo {
    // Kinds of overlay node.
    enum Kind : uint32_t { Image = 0, ParticleEffect = 1, FrameAnimation = 2, AnimatedSprite = 3 };

    // What the node is made from.
    uint32_t kind = Image;
    uint8_t opacity = 255;
    sg::Vec2 anchor{0.5f, 0.5f};
    std::string name;
    std::string animationName;
    std::string configName;
    std::string configVariant;
    std::string imageOptions;
    std::vector<std::string> files;
    float frameDelay = 0.0f;
    bool loop = false;
    int playCount = 0;
    float speed = 1.0f;
    float scale = 1.0f;
    std::string clipName;

    // Where the sprite places the node: from the horizontal anchor point of its content, in
    // the sprite's own coordinates.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

}  // namespace Vrn
