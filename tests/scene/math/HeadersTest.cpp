#include <gtest/gtest.h>

#include "math/AABB.h"
#include "math/AffineTransform.h"
#include "math/Color.h"
#include "math/Mat4.h"
#include "math/Rect.h"

TEST(MathHeaders, Compile) {
    sg::Mat4 m;
    EXPECT_EQ(m.m[15], 1.0f);
}
