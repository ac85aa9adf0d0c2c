#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "math/AABB.h"
#include "math/AffineTransform.h"
#include "math/Mat4.h"
#include "math/Rect.h"

using sg::AABB;
using sg::AffineTransform;
using sg::Rect;
using sg::Size;
using sg::Vec2;
using sg::Vec3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void expectRect(const Rect& r, float x, float y, float w, float h, float tol = 0) {
    EXPECT_NEAR(r.origin.x, x, tol);
    EXPECT_NEAR(r.origin.y, y, tol);
    EXPECT_NEAR(r.size.width, w, tol);
    EXPECT_NEAR(r.size.height, h, tol);
}

} // namespace

TEST(Size, ValuesAndTolerance) {
    Size s(Vec2(3, 4));
    EXPECT_EQ(s.width, 3.0f);
    EXPECT_EQ(s.height, 4.0f);
    s = Vec2(5, 6);
    EXPECT_EQ(s.height, 6.0f);
    s.setSize(1, 2);
    const Size sum = s + Size(1, 1);
    const Size diff = s - Size(1, 1);
    const Size twice = s * 2;
    EXPECT_EQ(sum.height, 3.0f);
    EXPECT_EQ(diff.width, 0.0f);
    EXPECT_EQ(twice.height, 4.0f);
    EXPECT_EQ(s.scaled(0.5f).width, 0.5f);

    EXPECT_TRUE(Size(0, 5).equalsWithin({1e-7f, 5}));
    EXPECT_FALSE(Size(0, 5).equalsWithin({2e-7f, 5}));
    EXPECT_FALSE(Size(0, 5).equalsWithin({0, 5.001f}));
    EXPECT_TRUE(Size::ZERO.equalsWithin({}));
}

TEST(Rect, Edges) {
    const Rect r(0, 4, 10, -2);
    EXPECT_EQ(r.getMinX(), 0.0f);
    EXPECT_EQ(r.getMidX(), 5.0f);
    EXPECT_EQ(r.getMaxX(), 10.0f);
    EXPECT_EQ(r.getMinY(), 4.0f);
    EXPECT_EQ(r.getMidY(), 3.0f);
    EXPECT_EQ(r.getMaxY(), 2.0f);

    Rect s;
    expectRect(s, 0, 0, 0, 0);
    s.setRect(1, 2, 3, 4);
    expectRect(s, 1, 2, 3, 4);
    EXPECT_TRUE(s.equals(Rect(1 + 5e-8f, 2, 3, 4)));
    EXPECT_FALSE(s.equals(Rect(1, 2, 3, 4.001f)));
    EXPECT_FALSE(s.equals(Rect::ZERO));
}

TEST(Rect, ContainsAndIntersects) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_TRUE(r.containsPoint({0, 0}));
    EXPECT_FALSE(r.containsPoint({10.001f, 5}));
    EXPECT_FALSE(r.containsPoint({5, -0.001f}));

    EXPECT_TRUE(r.intersectsRect({10, 0, 5, 5}));  // touching
    EXPECT_FALSE(r.intersectsRect({10.5f, 0, 5, 5}));
    EXPECT_TRUE(r.intersectsRect({-5, -5, 6, 6}));
    EXPECT_FALSE(r.intersectsRect({0, 11, 5, 5}));
    EXPECT_TRUE(r.intersectsRect({2, 2, 1, 1}));  // inside
}

TEST(Rect, UnionNormalisesNegativeSizes) {
    expectRect(Rect(0, 0, 10, 10).unionWithRect({20, 20, -5, -5}), 0, 0, 20, 20);
    expectRect(Rect(5, 5, -10, -10).unionWithRect({0, 0, 1, 1}), -5, -5, 10, 10);
    expectRect(Rect(0, 0, 1, 1).unionWithRect({3, -2, 1, 1}), 0, -2, 4, 3);
}

TEST(AABB, EmptyMergeAndGrow) {
    AABB box;
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(box.min.x, 99999.0f);
    EXPECT_EQ(box.max.z, -99999.0f);

    box.merge(AABB({0, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(box.isEmpty());
    EXPECT_EQ(box.min.y, 0.0f);
    EXPECT_EQ(box.max.y, 1.0f);

    AABB unchanged({0, 0, 0}, {1, 1, 1});
    unchanged.merge(AABB());
    EXPECT_EQ(unchanged.min.x, 0.0f);
    EXPECT_EQ(unchanged.max.x, 1.0f);

    const Vec3 pts[] = {{-1, 5, 0}, {2, 0, -3}};
    box.growToPoints(pts, 2);
    EXPECT_EQ(box.min.x, -1.0f);
    EXPECT_EQ(box.max.y, 5.0f);
    EXPECT_EQ(box.min.z, -3.0f);
    box.growToPoints(pts, -1);
    const Vec3 c = box.center();
    EXPECT_EQ(c.x, 0.5f);
    EXPECT_EQ(c.y, 2.5f);

    AABB reversed({1, 0, 0}, {0, 1, 1});  // stored as given
    EXPECT_TRUE(reversed.isEmpty());
    reversed.makeEmpty();
    EXPECT_EQ(reversed.min.z, 99999.0f);
}

TEST(AABB, CornerOrder) {
    const AABB box({0, 0, 0}, {1, 2, 3});
    Vec3 k[8];
    box.cornerPoints(k);
    const Vec3 expected[8] = {{0, 2, 3}, {0, 0, 3}, {1, 0, 3}, {1, 2, 3},
                              {1, 2, 0}, {1, 0, 0}, {0, 0, 0}, {0, 2, 0}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(k[i].x, expected[i].x) << i;
        EXPECT_EQ(k[i].y, expected[i].y) << i;
        EXPECT_EQ(k[i].z, expected[i].z) << i;
    }
}

TEST(AABB, TransformByRotation) {
    AABB box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    sg::Mat4 m;
    sg::Mat4::translationMatrix(3, 0, 0, &m);
    const float s = std::sin(kPi / 8), c = std::cos(kPi / 8);
    m.rotateBy(sg::Quaternion(0, 0, s, c));
    box.transform(m);
    EXPECT_NEAR(box.min.x, 3 - 0.70710678f, 1e-5f);
    EXPECT_NEAR(box.max.x, 3 + 0.70710678f, 1e-5f);
    EXPECT_NEAR(box.min.y, -0.70710678f, 1e-5f);
    EXPECT_NEAR(box.max.y, 0.70710678f, 1e-5f);
    EXPECT_NEAR(box.min.z, -0.5f, 1e-6f);
    EXPECT_NEAR(box.max.z, 0.5f, 1e-6f);
}

TEST(AffineTransform, PointsAndRects) {
    const AffineTransform t{1, 2, 3, 4, 5, 6};
    const Vec2 p = sg::applyAffineToPoint({1, 1}, t);
    EXPECT_EQ(p.x, 9.0f);
    EXPECT_EQ(p.y, 12.0f);

    const AffineTransform quarter = sg::rotateAffine(AffineTransform::IDENTITY, kPi / 2);
    const Rect r = sg::applyAffineToRect({0, 0, 2, 1}, quarter);
    expectRect(r, -1, 0, 1, 2, 1e-6f);
}

TEST(AffineTransform, ConcatAndInvert) {
    const AffineTransform scale{2, 0, 0, 2, 0, 0};
    const AffineTransform move{1, 0, 0, 1, 10, 0};
    // Scale first, then move.
    const Vec2 p = sg::applyAffineToPoint({1, 1}, sg::concatAffine(scale, move));
    EXPECT_EQ(p.x, 12.0f);
    EXPECT_EQ(p.y, 2.0f);

    const AffineTransform t = sg::rotateAffine({1.5f, 0.2f, -0.3f, 0.8f, 4, -7}, 0.7f);
    const AffineTransform id = sg::concatAffine(t, sg::invertAffine(t));
    EXPECT_NEAR(id.a, 1.0f, 1e-5f);
    EXPECT_NEAR(id.b, 0.0f, 1e-5f);
    EXPECT_NEAR(id.c, 0.0f, 1e-5f);
    EXPECT_NEAR(id.d, 1.0f, 1e-5f);
    EXPECT_NEAR(id.tx, 0.0f, 1e-5f);
    EXPECT_NEAR(id.ty, 0.0f, 1e-5f);

    sg::Mat4 m;
    sg::Mat4::translationMatrix(7, 8, 9, &m);
    m.scaleBy(2, 3, 4);
    const AffineTransform fromMat = sg::affineFromMat4(m);
    EXPECT_EQ(fromMat.a, 2.0f);
    EXPECT_EQ(fromMat.d, 3.0f);
    EXPECT_EQ(fromMat.tx, 7.0f);
    EXPECT_EQ(fromMat.ty, 8.0f);
}
