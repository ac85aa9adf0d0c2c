#pragma once

namespace sg {

// Plane point and vector, in points.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2(const Vec2&) = default;
    constexpr Vec2& operator=(const Vec2&) = default;

    // The vector from p1 to p2.
    static Vec2 fromPoints(const Vec2& p1, const Vec2& p2);

    void copyFromArray(const float* xy);
    void setXY(float x_, float y_) { x = x_; y = y_; }

    void add(const Vec2& v) { x += v.x; y += v.y; }
    void subtract(const Vec2& v) { x -= v.x; y -= v.y; }
    void scale(float factor) { x *= factor; y *= factor; }
    // Flips the sign bits, so 0 becomes -0.
    void negateInPlace() { x = -x; y = -y; }

    float dotProduct(const Vec2& v) const { return x * v.x + y * v.y; }
    float magnitude() const;
    float length() const { return magnitude(); }

    // Unit length; a vector of length 1 or shorter than 2e-37 is left as it is.
    void normalizeInPlace();
    Vec2 unitCopy() const;

    // Unsigned angle between the two vectors, 0 to pi.
    float angleTo(const Vec2& v) const;

    // Both components differ by less than the float epsilon.
    bool nearlyEquals(const Vec2& v) const;
    bool equals(const Vec2& v) const { return nearlyEquals(v); }

    // Counter-clockwise rotation about a centre, in radians, computed in double precision.
    void rotateAround(const Vec2& centre, float angle);
    // The same rotation in single precision, as a new value.
    Vec2 rotatedAbout(const Vec2& pivot, float angle) const;

    // Whether the lines A-B and C-D cross; S and T (each optional) receive the parameters of
    // the crossing on A-B and C-D. Nothing is written when the answer is false.
    static bool segmentsIntersect(const Vec2& A, const Vec2& B, const Vec2& C, const Vec2& D,
                                  float* S, float* T);

    static const Vec2 ZERO;
};

inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};

inline Vec2 operator+(const Vec2& a, const Vec2& b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(const Vec2& a, const Vec2& b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator-(const Vec2& a) { return {-a.x, -a.y}; }
inline Vec2 operator*(const Vec2& a, float s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(float s, const Vec2& a) { return {a.x * s, a.y * s}; }
inline Vec2& operator+=(Vec2& a, const Vec2& b) { a.add(b); return a; }
inline Vec2& operator-=(Vec2& a, const Vec2& b) { a.subtract(b); return a; }
inline Vec2& operator*=(Vec2& a, float s) { a.scale(s); return a; }

} // namespace sg
