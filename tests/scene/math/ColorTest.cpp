#include <gtest/gtest.h>

#include <cmath>

#include "math/Color.h"

using sg::Color3B;
using sg::Color4B;
using sg::Color4F;

TEST(Color, ByteAndFloatConversions) {
    const Color4F f(Color4B(255, 0, 51, 102));
    EXPECT_EQ(f.r, 1.0f);
    EXPECT_EQ(f.g, 0.0f);
    EXPECT_FLOAT_EQ(f.b, 0.2f);
    EXPECT_FLOAT_EQ(f.a, 0.4f);

    const Color4F opaque(Color3B(255, 255, 0));
    EXPECT_EQ(opaque.a, 1.0f);
    EXPECT_EQ(opaque.b, 0.0f);

    // Times 255, truncated; out-of-range floats clamp to the byte's range.
    const Color4B b(Color4F(0.5f, 0.999f, 1.5f, -0.2f));
    EXPECT_EQ(b.r, 127);
    EXPECT_EQ(b.g, 254);
    EXPECT_EQ(b.b, 255);
    EXPECT_EQ(b.a, 0);
    EXPECT_EQ(sg::colorByteFromFloat(NAN), 0);

    EXPECT_EQ(Color4B(Color3B(1, 2, 3)), Color4B(1, 2, 3, 255));
    EXPECT_EQ(Color3B(Color4B(1, 2, 3, 4)), Color3B(1, 2, 3));
}

TEST(Color, Equality) {
    EXPECT_EQ(Color3B::WHITE, Color3B(255, 255, 255));
    EXPECT_NE(Color3B::WHITE, Color3B::BLACK);
    // A three-byte colour and a four-byte colour compare on r, g and b.
    EXPECT_TRUE(Color3B(1, 2, 3) == Color4B(1, 2, 3, 0));
    EXPECT_FALSE(Color3B(1, 2, 3) == Color4B(1, 2, 4, 255));
    EXPECT_NE(Color4B(1, 2, 3, 4), Color4B(1, 2, 3, 5));
    EXPECT_EQ(Color4F::WHITE, Color4F(1, 1, 1, 1));
}
