#pragma once
// Clamped interpolation, rectangle pieces and the rotation that faces a direction.

#include "math/Quaternion.h"
#include "math/Rect.h"
#include "math/Vec3.h"

namespace Vrn {

// from + (to - from) * t, with t clamped to [0, 1].
float lerpClamped(float t, float from, float to);

// (x - lo) / (hi - lo) clamped to [0, 1]; not a number when lo, hi and x are equal.
float inverseLerpClamped(float x, float lo, float hi);

// The largest axis-aligned piece of a left outside b (cuts in whole units); a itself when the
// two do not overlap (touching counts as overlapping).
sg::Rect subtractRect(const sg::Rect& a, const sg::Rect& b);

// The smallest rectangle that holds both.
sg::Rect unionRect(const sg::Rect& a, const sg::Rect& b);

// The rotation whose Z axis points along the direction (need not be of unit length); the
// identity for a zero direction or one parallel to the Y axis.
sg::Quaternion rotationFromDirection(const sg::Vec3& direction);

}  // namespace Vrn
