#include <gtest/gtest.h>

#include <stdexcept>

#include "math/JsonTraitsMath.h"

TEST(JsonTraitsMathTest, VectorsAndColoursFromArrays)
{
    const Vrn::JsonMap m(R"({"p":[1,2.5,3,4],"c":[300,-1,7],"one":[1]})");
    const sg::Vec2 v2 = m.getOr<sg::Vec2>("p", {});
    EXPECT_FLOAT_EQ(v2.y, 2.5f);
    EXPECT_FLOAT_EQ(m.getOr<sg::Vec3>("p", {}).z, 3.f);
    EXPECT_FLOAT_EQ(m.getOr<sg::Vec4>("p", {}).w, 4.f);
    const sg::Color3B c = m.getOr<sg::Color3B>("c", {});
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 7);
    EXPECT_THROW(m.getOr<sg::Color4B>("c", {}), std::runtime_error);
    EXPECT_THROW(m.getOr<sg::Vec2>("one", {}), std::runtime_error);
    EXPECT_FLOAT_EQ(m.getOr<sg::Vec2>("missing", sg::Vec2(5, 6)).x, 5.f);
}
