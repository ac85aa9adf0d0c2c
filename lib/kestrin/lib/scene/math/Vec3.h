#pragma once

namespace sg {

// Space point, direction, scale or colour as three floats.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // From three consecutive floats.
    explicit Vec3(const float* xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}
    constexpr Vec3(const Vec3&) = default;
    constexpr Vec3& operator=(const Vec3&) = default;

    void set(float x_, float y_, float z_) { x = x_; y = y_; z = z_; }

    void add(const Vec3& v) { x += v.x; y += v.y; z += v.z; }
    void subtract(const Vec3& v) { x -= v.x; y -= v.y; z -= v.z; }
    void scale(float factor) { x *= factor; y *= factor; z *= factor; }
    // Flips the sign bits, so 0 becomes -0.
    void negate() { x = -x; y = -y; z = -z; }
    // Unit length; a vector of length 1 or shorter than 2e-37 is left as it is.
    void normalize();

    float length() const;
    float lengthSquared() const { return x * x + y * y + z * z; }
    float distance(const Vec3& v) const;
    float distanceSquared(const Vec3& v) const;
    float dot(const Vec3& v) const { return x * v.x + y * v.y + z * v.z; }
    static float dot(const Vec3& a, const Vec3& b) { return a.dot(b); }

    // Angle between two vectors in radians, 0 to pi.
    static float angle(const Vec3& a, const Vec3& b);

    // out = a x b; out may be a or b.
    static void cross(const Vec3& a, const Vec3& b, Vec3* out);
    static void crossProduct(const Vec3& a, const Vec3& b, Vec3* out) { cross(a, b, out); }
    // out = a - b.
    static void subtract(const Vec3& a, const Vec3& b, Vec3* out);
    static void difference(const Vec3& a, const Vec3& b, Vec3* out) { subtract(a, b, out); }

    static const Vec3 ZERO;
};

inline constexpr Vec3 Vec3::ZERO{0.0f, 0.0f, 0.0f};

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(float s, const Vec3& a) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3& operator+=(Vec3& a, const Vec3& b) { a.add(b); return a; }
inline Vec3& operator-=(Vec3& a, const Vec3& b) { a.subtract(b); return a; }
inline Vec3& operator*=(Vec3& a, float s) { a.scale(s); return a; }

} // namespace sg
