#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "math/Quaternion.h"

using sg::Quaternion;

namespace {

Quaternion aboutZ(float radians) {
    return {0, 0, std::sin(radians / 2), std::cos(radians / 2)};
}

float norm2(const Quaternion& q) {
    return q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
}

} // namespace

TEST(Quaternion, IdentityAndZero) {
    const Quaternion& id = Quaternion::identity();
    EXPECT_EQ(&id, &Quaternion::identity());
    EXPECT_EQ(id.w, 1.0f);
    EXPECT_EQ(id.x, 0.0f);
    Quaternion q(1, 2, 3, 4);
    EXPECT_FALSE(q.isZero());
    q.setIdentity();
    EXPECT_EQ(q.w, 1.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_TRUE(Quaternion(0, 0, 0, 0).isZero());
}

TEST(Quaternion, Invert) {
    Quaternion unit(0, 0.6f, 0, 0.8f);
    ASSERT_TRUE(unit.invert());
    EXPECT_FLOAT_EQ(unit.y, -0.6f);
    EXPECT_FLOAT_EQ(unit.w, 0.8f);

    Quaternion twice(0, 0, 2, 0);  // n = 4
    ASSERT_TRUE(twice.invert());
    EXPECT_FLOAT_EQ(twice.z, -0.5f);

    Quaternion tiny(1e-4f, 0, 0, 1e-4f);
    EXPECT_FALSE(tiny.invert());
    EXPECT_EQ(tiny.x, 1e-4f);
    EXPECT_EQ(tiny.w, 1e-4f);
}

TEST(Quaternion, Normalize) {
    Quaternion q(0, 0, 3, 4);
    q.normalize();
    EXPECT_FLOAT_EQ(q.z, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);

    Quaternion tiny(1e-7f, 0, 0, 0);
    tiny.normalize();
    EXPECT_EQ(tiny.x, 1e-7f);
}

TEST(Quaternion, HamiltonProduct) {
    Quaternion k;
    Quaternion::multiply({1, 0, 0, 0}, {0, 1, 0, 0}, &k);  // i j = k
    EXPECT_EQ(k.z, 1.0f);
    EXPECT_EQ(k.x, 0.0f);
    EXPECT_EQ(k.w, 0.0f);
    Quaternion::multiply({0, 1, 0, 0}, {1, 0, 0, 0}, &k);  // j i = -k
    EXPECT_EQ(k.z, -1.0f);

    // Two quarter turns about z make a half turn; the destination may be an operand.
    Quaternion q = aboutZ(std::numbers::pi_v<float> / 2);
    q.multiply(q);
    EXPECT_NEAR(q.z, 1.0f, 1e-6f);
    EXPECT_NEAR(q.w, 0.0f, 1e-6f);
}

TEST(Quaternion, SlerpEndsAndEqualInputs) {
    const Quaternion a = aboutZ(0.3f), b(0.5f, 0.5f, 0.5f, 0.5f);
    Quaternion out;
    Quaternion::slerp(a, b, 0, &out);
    EXPECT_EQ(out.z, a.z);
    EXPECT_EQ(out.w, a.w);
    Quaternion::slerp(a, b, 1, &out);
    EXPECT_EQ(out.x, b.x);
    EXPECT_EQ(out.w, b.w);
    Quaternion::slerp(a, a, 0.4f, &out);
    EXPECT_EQ(out.z, a.z);
    EXPECT_EQ(out.w, a.w);
}

TEST(Quaternion, SlerpFollowsTheArc) {
    const float quarter = std::numbers::pi_v<float> / 2;
    for (float t : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) {
        Quaternion out;
        Quaternion::slerp(Quaternion::identity(), aboutZ(quarter), t, &out);
        const Quaternion expected = aboutZ(quarter * t);
        EXPECT_NEAR(out.z, expected.z, 1e-4f) << t;
        EXPECT_NEAR(out.w, expected.w, 1e-4f) << t;
        EXPECT_EQ(out.x, 0.0f);
        EXPECT_NEAR(norm2(out), 1.0f, 1e-4f) << t;
    }
}

TEST(Quaternion, SlerpTakesTheShortArc) {
    const Quaternion q(0.5f, -0.5f, 0.5f, 0.5f);
    const Quaternion minusQ(-q.x, -q.y, -q.z, -q.w);
    for (float t : {0.3f, 0.5f, 0.8f}) {
        Quaternion out;
        Quaternion::slerp(q, minusQ, t, &out);
        // The same rotation throughout, never through zero.
        EXPECT_NEAR(norm2(out), 1.0f, 1e-4f) << t;
        const float s = out.w * q.w < 0 ? -1.0f : 1.0f;
        EXPECT_NEAR(out.x, s * q.x, 1e-4f) << t;
        EXPECT_NEAR(out.y, s * q.y, 1e-4f) << t;
        EXPECT_NEAR(out.z, s * q.z, 1e-4f) << t;
    }

    // Quaternions in opposite hemispheres interpolate along the short arc.
    const Quaternion a = aboutZ(0.2f);
    const Quaternion bNeg = aboutZ(0.6f);
    Quaternion out;
    Quaternion::slerp(a, Quaternion(-bNeg.x, -bNeg.y, -bNeg.z, -bNeg.w), 0.5f, &out);
    const float s = out.w < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(s * out.z, std::sin(0.2f), 1e-4f);
}
