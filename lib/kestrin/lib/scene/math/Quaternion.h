#pragma once

namespace sg {

class Mat4;

// Rotation as a quaternion; w is the scalar part.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // The identity rotation.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Quaternion(const Quaternion&) = default;
    constexpr Quaternion& operator=(const Quaternion&) = default;

    void set(float x_, float y_, float z_, float w_) { x = x_; y = y_; z = z_; w = w_; }

    // The shared identity (0, 0, 0, 1).
    static const Quaternion& identity();
    void setIdentity() { set(0.0f, 0.0f, 0.0f, 1.0f); }
    bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 0.0f; }

    // Rotation part of a matrix; dst is left alone when the matrix has a vanishing axis.
    static void fromMatrix(const Mat4& m, Quaternion* dst);
    static void fromRotationMatrix(const Mat4& m, Quaternion* dst) { fromMatrix(m, dst); }

    // False, unchanged, when the squared norm is below 1e-6.
    bool invert();
    void normalize();

    // dst = q1 q2 (Hamilton product); dst may be q1 or q2.
    static void multiply(const Quaternion& q1, const Quaternion& q2, Quaternion* dst);
    // this = this q.
    void multiply(const Quaternion& q) { multiply(*this, q, this); }

    // Fast approximate spherical interpolation along the short arc.
    static void slerp(const Quaternion& q1, const Quaternion& q2, float t, Quaternion* dst);
};

} // namespace sg
