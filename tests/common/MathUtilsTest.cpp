#include <gtest/gtest.h>

#include <cmath>

#include "common/Scene/MathUtils.h"

using namespace Vrn;

namespace {

void expectRect(const sg::Rect& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.origin.x, x);
    EXPECT_FLOAT_EQ(r.origin.y, y);
    EXPECT_FLOAT_EQ(r.size.width, w);
    EXPECT_FLOAT_EQ(r.size.height, h);
}

void expectQuaternion(const sg::Quaternion& q, float x, float y, float z, float w)
{
    const float sign = (q.w * w + q.x * x + q.y * y + q.z * z) < 0 ? -1.0f : 1.0f;  // q and -q agree
    EXPECT_NEAR(q.x * sign, x, 1e-5f);
    EXPECT_NEAR(q.y * sign, y, 1e-5f);
    EXPECT_NEAR(q.z * sign, z, 1e-5f);
    EXPECT_NEAR(q.w * sign, w, 1e-5f);
}

}  // namespace

TEST(MathUtilsTest, LerpClampsItsParameter)
{
    EXPECT_FLOAT_EQ(lerpClamped(-1, 3, 9), 3);
    EXPECT_FLOAT_EQ(lerpClamped(2, 3, 9), 9);
    EXPECT_FLOAT_EQ(lerpClamped(0.25f, 0, 8), 2);
    EXPECT_FLOAT_EQ(lerpClamped(0.5f, 8, 0), 4);
}

TEST(MathUtilsTest, InverseLerpClampsItsResult)
{
    EXPECT_FLOAT_EQ(inverseLerpClamped(5, 0, 10), 0.5f);
    EXPECT_FLOAT_EQ(inverseLerpClamped(-5, 0, 10), 0);
    EXPECT_FLOAT_EQ(inverseLerpClamped(15, 0, 10), 1);
    EXPECT_FLOAT_EQ(inverseLerpClamped(10, 10, 0), 0);  // lo above hi: lo maps to 0
    EXPECT_FLOAT_EQ(inverseLerpClamped(0, 10, 0), 1);
    EXPECT_FLOAT_EQ(inverseLerpClamped(3, 2, 2), 1);
    EXPECT_FLOAT_EQ(inverseLerpClamped(1, 2, 2), 0);
    EXPECT_TRUE(std::isnan(inverseLerpClamped(2, 2, 2)));
}

TEST(MathUtilsTest, SubtractRectKeepsTheLargestWholeUnitPiece)
{
    const sg::Rect a(0, 0, 100, 200);
    expectRect(subtractRect(a, {0, 165, 100, 35}), 0, 0, 100, 165);    // bar along the top
    expectRect(subtractRect(a, {0, 0, 100, 35}), 0, 35, 100, 165);     // bar along the bottom
    expectRect(subtractRect(a, {101, 0, 20, 200}), 0, 0, 100, 200);    // beside, not touching
    expectRect(subtractRect(a, {0, -50, 100, 49}), 0, 0, 100, 200);    // below, not touching
    expectRect(subtractRect(a, {-10, -10, 200, 300}), 0, 0, 0, 200);   // covered: width 0 at the left
    expectRect(subtractRect(a, {30.7f, 0, 10, 200}), 40, 0, 60, 200);  // right part, cut 40.7 -> 40
    expectRect(subtractRect(a, {80, 0, 50, 200}), 0, 0, 80, 200);      // bar on the right
    expectRect(subtractRect(a, {100, 0, 10, 200}), 0, 0, 100, 200);    // touching: a cut of 0 wins
}

TEST(MathUtilsTest, UnionRectHoldsBoth)
{
    expectRect(unionRect({0, 0, 10, 10}, {20, 5, 10, 10}), 0, 0, 30, 15);
    expectRect(unionRect({-5, 2, 1, 1}, {0, 0, 1, 1}), -5, 0, 6, 3);
}

TEST(MathUtilsTest, RotationFromDirectionTurnsZTowardsIt)
{
    expectQuaternion(rotationFromDirection({0, 0, 1}), 0, 0, 0, 1);
    expectQuaternion(rotationFromDirection({0, 0, 5}), 0, 0, 0, 1);
    expectQuaternion(rotationFromDirection({0, 1, 0}), 0, 0, 0, 1);  // degenerate basis
    expectQuaternion(rotationFromDirection({0, 0, 0}), 0, 0, 0, 1);
    const float h = std::sqrt(0.5f);
    expectQuaternion(rotationFromDirection({1, 0, 0}), 0, h, 0, h);   // quarter turn about Y
    expectQuaternion(rotationFromDirection({-3, 0, 0}), 0, -h, 0, h);
    expectQuaternion(rotationFromDirection({0, 0, -1}), 0, 1, 0, 0);  // half turn about Y
}
