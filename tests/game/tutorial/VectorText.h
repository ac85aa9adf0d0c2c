#pragma once
// Exact comparisons of scene vectors and sizes for the tutorial tests, printing both sides.

#include <gtest/gtest.h>

#include "math/Size.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

namespace tutorialtest {

inline ::testing::AssertionResult same(const sg::Vec3& actual, const sg::Vec3& wanted)
{
    if (actual.x == wanted.x && actual.y == wanted.y && actual.z == wanted.z) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << wanted.x << ", " << wanted.y << ", " << wanted.z << ")";
}

inline ::testing::AssertionResult same(const sg::Vec2& actual, const sg::Vec2& wanted)
{
    if (actual.x == wanted.x && actual.y == wanted.y) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << wanted.x << ", "
                                         << wanted.y << ")";
}

inline ::testing::AssertionResult same(const sg::Size& actual, const sg::Size& wanted)
{
    if (actual.width == wanted.width && actual.height == wanted.height) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.width << " x " << actual.height << " is not " << wanted.width
                                         << " x " << wanted.height;
}

}  // namespace tutorialtest
