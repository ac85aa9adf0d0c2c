#pragma once

#include "math/Vec3.h"

namespace sg {

class Mat4;

// Axis-aligned 3D box. The empty box has min 99999 and max -99999 on every axis.
struct AABB {
    Vec3 min;
    Vec3 max;

    // The empty box.
    AABB() { makeEmpty(); }
    // The corners as given, not reordered.
    AABB(const Vec3& min_, const Vec3& max_) : min(min_), max(max_) {}
    AABB(const AABB&) = default;
    AABB& operator=(const AABB&) = default;

    void setBounds(const Vec3& min_, const Vec3& max_) { min = min_; max = max_; }
    void set(const Vec3& min_, const Vec3& max_) { setBounds(min_, max_); }
    void assign(const AABB& other) { *this = other; }

    void makeEmpty();
    void reset() { makeEmpty(); }
    bool isEmpty() const;
    Vec3 center() const;

    // Eight corners: left-top-front, left-bottom-front, right-bottom-front, right-top-front,
    // right-top-back, right-bottom-back, left-bottom-back, left-top-back (front at max z).
    void cornerPoints(Vec3* out) const;
    void getCorners(Vec3* out) const { cornerPoints(out); }

    // Grows to hold the other box (no empty-box test).
    void merge(const AABB& other);
    // Grows to hold every point; nothing for count 0 or less.
    void growToPoints(const Vec3* points, int count);
    void updateMinMax(const Vec3* points, int count) { growToPoints(points, count); }

    // Becomes the axis-aligned box around this box transformed by m.
    void transform(const Mat4& m);
};

} // namespace sg
