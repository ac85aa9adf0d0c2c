#pragma once
// The quad form in which sprites, batches, atlas nodes and particles hold their geometry, the
// blend pair, and the texture and blend interfaces of the textured nodes.

#include <cstdint>

#include "math/Color.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace sg {

class Texture2D;

// Source and destination blend factors (GL enums).
struct BlendFunc {
    uint32_t src;
    uint32_t dst;

    bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    bool operator!=(const BlendFunc& other) const { return !(*this == other); }

    static const BlendFunc PREMULTIPLIED;  // (GL_ONE, GL_ONE_MINUS_SRC_ALPHA)
    static const BlendFunc STRAIGHT;       // (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)
    static const BlendFunc ADDITIVE;       // (GL_SRC_ALPHA, GL_ONE)
};

inline constexpr BlendFunc BlendFunc::PREMULTIPLIED{1, 0x303};
inline constexpr BlendFunc BlendFunc::STRAIGHT{0x302, 0x303};
inline constexpr BlendFunc BlendFunc::ADDITIVE{0x302, 1};

// One corner: position, colour, texture coordinates (24 bytes).
struct QuadCorner {
    Vec3 position;
    Color4B color;
    float u;
    float v;
};

// Corners in the order top-left, bottom-left, top-right, bottom-right (96 bytes).
struct TexturedQuad {
    QuadCorner tl;
    QuadCorner bl;
    QuadCorner tr;
    QuadCorner br;
};

static_assert(sizeof(QuadCorner) == 24, "a quad corner is 24 bytes");
static_assert(sizeof(TexturedQuad) == 96, "a textured quad is 96 bytes");

class BlendProtocol {
public:
    virtual ~BlendProtocol() = default;
    virtual void setBlend(const BlendFunc& blend) = 0;
    virtual const BlendFunc& getBlend() const = 0;
};

class TextureProtocol : public BlendProtocol {
public:
    virtual Texture2D* getTexture() const = 0;
    virtual void setTexture(Texture2D* texture) = 0;
};

}  // namespace sg
