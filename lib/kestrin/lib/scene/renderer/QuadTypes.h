#pragma once
// The 24-byte vertex and 96-byte quad that sprites, atlases and the renderer share.

#include <cstdint>

#include "math/Color.h"
#include "math/Vec3.h"

namespace sg {

struct Tex2F {
    float u = 0.0f;
    float v = 0.0f;
};

// Position, colour (normalised bytes) and texture coordinate.
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// Four vertices in index order: triangles (tl, bl, tr) and (br, tr, bl).
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

static_assert(sizeof(V3F_C4B_T2F) == 24, "quad vertex layout");
static_assert(sizeof(V3F_C4B_T2F_Quad) == 96, "quad layout");

// Source and destination blend factors (GL enums).
struct BlendFunc {
    uint32_t src = 1;  // GL_ONE
    uint32_t dst = 0;  // GL_ZERO
    bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    bool operator!=(const BlendFunc& other) const { return !(*this == other); }
};

inline constexpr BlendFunc kBlendDisable{1, 0};
inline constexpr BlendFunc kBlendAlphaPremultiplied{1, 0x0303};      // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
inline constexpr BlendFunc kBlendAlphaNonPremultiplied{0x0302, 0x0303};  // GL_SRC_ALPHA, ...

}  // namespace sg
