#pragma once
// The quad form in which sprites, batches, atlas nodes and particles hold their geometry (the
// renderer's quad), the blend pairs, and the texture and blend interfaces of textured nodes.

#include "math/Vec2.h"
#include "renderer/QuadTypes.h"

namespace sg {

class Texture2D;

// One corner: position, colour, texture coordinates (24 bytes).
using QuadCorner = V3F_C4B_T2F;
// Corners in the order top-left, bottom-left, top-right, bottom-right (96 bytes).
using TexturedQuad = V3F_C4B_T2F_Quad;

// A flat vertex: position, colour, texture coordinates (20 bytes).
struct FlatCorner {
    Vec2 position;
    Color4B color;
    Tex2F texCoords;
};

static_assert(sizeof(FlatCorner) == 20, "flat vertex layout");

inline constexpr BlendFunc kBlendAdditive{0x0302, 1};  // GL_SRC_ALPHA, GL_ONE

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
