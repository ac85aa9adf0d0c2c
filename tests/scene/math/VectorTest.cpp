#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

using sg::Vec2;
using sg::Vec3;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

TEST(Vec2, NormalizeCases) {
    struct Case { Vec2 in; Vec2 out; } cases[] = {
        {{0, 0}, {0, 0}},
        {{3, 4}, {0.6f, 0.8f}},
        {{-5, 0}, {-1, 0}},
        {{1e-38f, 0}, {1e-38f, 0}},  // too short: left alone
    };
    for (const auto& c : cases) {
        Vec2 v = c.in;
        v.normalizeInPlace();
        EXPECT_FLOAT_EQ(v.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_FLOAT_EQ(v.y, c.out.y) << c.in.x << "," << c.in.y;
    }
    // A unit vector is returned bit for bit.
    Vec2 unit(1, 0);
    unit.normalizeInPlace();
    EXPECT_EQ(unit.x, 1.0f);
    EXPECT_EQ(unit.y, 0.0f);

    const Vec2 original(3, 4);
    const Vec2 u = original.unitCopy();
    EXPECT_FLOAT_EQ(u.x, 0.6f);
    EXPECT_EQ(original.x, 3.0f);
    EXPECT_FLOAT_EQ(original.magnitude(), 5.0f);
}

TEST(Vec2, ArithmeticAndNegate) {
    Vec2 v = Vec2::fromPoints({1, 2}, {4, 6});
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.y, 4.0f);
    v.add({1, 1});
    v.subtract({0, 2});
    v.scale(2);
    EXPECT_EQ(v.x, 8.0f);
    EXPECT_EQ(v.y, 6.0f);
    EXPECT_EQ(v.dotProduct({1, 2}), 20.0f);

    const float xy[2] = {7, 9};
    v.copyFromArray(xy);
    EXPECT_EQ(v.x, 7.0f);
    EXPECT_EQ(v.y, 9.0f);

    Vec2 z(0, 1);
    z.negateInPlace();
    EXPECT_TRUE(std::signbit(z.x));
    EXPECT_EQ(z.y, -1.0f);
}

TEST(Vec2, AngleIsUnsigned) {
    EXPECT_NEAR(Vec2(1, 0).angleTo({2, 0}), 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(Vec2(1, 0).angleTo({0, 1}), kPi / 2);
    EXPECT_FLOAT_EQ(Vec2(1, 0).angleTo({0, -1}), kPi / 2);
    EXPECT_FLOAT_EQ(Vec2(1, 0).angleTo({-1, 0}), kPi);
    EXPECT_FALSE(std::isnan(Vec2(0, 0).angleTo({0, 0})));
}

TEST(Vec2, NearlyEqualsThreshold) {
    EXPECT_TRUE(Vec2(0, 0).nearlyEquals({1e-7f, 0}));
    EXPECT_FALSE(Vec2(0, 0).nearlyEquals({2e-7f, 0}));
    EXPECT_FALSE(Vec2(0, 0).nearlyEquals({0, 2e-7f}));
    // The gap to the next float above 1 equals the threshold, which is not below it.
    EXPECT_FALSE(Vec2(1, 1).nearlyEquals({std::nextafter(1.0f, 2.0f), 1}));
    EXPECT_TRUE(Vec2(1, 1).equals({1, 1}));
}

TEST(Vec2, Rotation) {
    Vec2 v(1, 0);
    v.rotateAround(Vec2::ZERO, kPi / 2);
    EXPECT_NEAR(v.x, 0.0f, 1e-7f);
    EXPECT_NEAR(v.y, 1.0f, 1e-7f);

    Vec2 w(2, 1);
    w.rotateAround({1, 1}, kPi);
    EXPECT_NEAR(w.x, 0.0f, 1e-6f);
    EXPECT_NEAR(w.y, 1.0f, 1e-6f);

    const Vec2 p(2, 1);
    const Vec2 r = p.rotatedAbout({1, 1}, kPi / 2);
    EXPECT_NEAR(r.x, 1.0f, 1e-6f);
    EXPECT_NEAR(r.y, 2.0f, 1e-6f);
    EXPECT_EQ(p.x, 2.0f);  // unchanged
}

TEST(Vec2, SegmentsIntersect) {
    float S = -1, T = -1;
    EXPECT_TRUE(Vec2::segmentsIntersect({0, 0}, {2, 0}, {1, -1}, {1, 1}, &S, &T));
    EXPECT_FLOAT_EQ(S, 0.5f);
    EXPECT_FLOAT_EQ(T, 0.5f);

    // Crossing outside the segments still counts; parameters are not limited to 0..1.
    EXPECT_TRUE(Vec2::segmentsIntersect({0, 0}, {1, 0}, {3, -1}, {3, 1}, &S, nullptr));
    EXPECT_FLOAT_EQ(S, 3.0f);

    S = T = -1;
    EXPECT_FALSE(Vec2::segmentsIntersect({0, 0}, {2, 0}, {0, 1}, {2, 1}, &S, &T));  // parallel
    EXPECT_FALSE(Vec2::segmentsIntersect({1, 1}, {1, 1}, {0, 0}, {2, 2}, &S, &T));  // A == B
    EXPECT_FALSE(Vec2::segmentsIntersect({0, 0}, {2, 2}, {1, 0}, {1, 0}, &S, &T));  // C == D
    EXPECT_EQ(S, -1.0f);
    EXPECT_EQ(T, -1.0f);
}

TEST(Vec3, NormalizeAndNegate) {
    Vec3 zero;
    zero.normalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);

    Vec3 v(3, 0, 4);
    v.normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);

    Vec3 n(0, 1, -2);
    n.negate();
    EXPECT_TRUE(std::signbit(n.x));
    EXPECT_EQ(n.y, -1.0f);
    EXPECT_EQ(n.z, 2.0f);
}

TEST(Vec3, MeasuresAndProducts) {
    const Vec3 a(1, 2, 2);
    EXPECT_FLOAT_EQ(a.length(), 3.0f);
    EXPECT_FLOAT_EQ(a.lengthSquared(), 9.0f);
    EXPECT_FLOAT_EQ(a.distance({1, 2, 5}), 3.0f);
    EXPECT_FLOAT_EQ(a.distanceSquared({1, 2, 5}), 9.0f);
    EXPECT_FLOAT_EQ(Vec3::dot(a, {1, 1, 1}), 5.0f);

    const float raw[3] = {4, 5, 6};
    Vec3 c(raw);
    EXPECT_EQ(c.y, 5.0f);
    Vec3::cross(Vec3(1, 0, 0), Vec3(0, 1, 0), &c);
    EXPECT_EQ(c.z, 1.0f);
    EXPECT_EQ(c.x, 0.0f);
    // The output may alias an input.
    Vec3 x(0, 1, 0);
    Vec3::cross(x, Vec3(0, 0, 1), &x);
    EXPECT_EQ(x.x, 1.0f);
    EXPECT_EQ(x.y, 0.0f);
    EXPECT_EQ(x.z, 0.0f);

    Vec3 d;
    Vec3::subtract({5, 5, 5}, {1, 2, 3}, &d);
    EXPECT_EQ(d.x, 4.0f);
    EXPECT_EQ(d.z, 2.0f);
}

TEST(Vec3, Angle) {
    EXPECT_FLOAT_EQ(Vec3::angle({1, 0, 0}, {0, 1, 0}), kPi / 2);
    EXPECT_NEAR(Vec3::angle({1, 0, 0}, {1, 0, 0}), 0.0f, 1e-7f);
    EXPECT_FLOAT_EQ(Vec3::angle({1, 0, 0}, {-2, 0, 0}), kPi);
}

TEST(Vec4, SetAndConstruct) {
    sg::Vec4 v;
    EXPECT_EQ(v.w, 0.0f);
    v.set(1, 2, 3, 4);
    const sg::Vec4 c(v);
    EXPECT_EQ(c.x, 1.0f);
    EXPECT_EQ(c.w, 4.0f);
}
