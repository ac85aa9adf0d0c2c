#pragma once

#include "math/Rect.h"
#include "math/Vec2.h"

namespace sg {

class Mat4;

// 2D affine transform: (x, y) maps to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

// The affine part of a matrix: elements 0, 1, 4, 5, 12 and 13.
AffineTransform affineFromMat4(const Mat4& m);

// Computed in double precision, rounded to float.
Vec2 applyAffineToPoint(const Vec2& point, const AffineTransform& t);
// Bounding rectangle of the four transformed corners.
Rect applyAffineToRect(const Rect& rect, const AffineTransform& t);
// The rotation is applied before t.
AffineTransform rotateAffine(const AffineTransform& t, float angle);
// Applies t1, then t2.
AffineTransform concatAffine(const AffineTransform& t1, const AffineTransform& t2);
// No singularity check: a singular transform gives infinities or NaNs.
AffineTransform invertAffine(const AffineTransform& t);

} // namespace sg
