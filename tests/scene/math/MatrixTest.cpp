#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "math/Mat4.h"
#include "math/MatrixMath.h"

using sg::Mat4;
using sg::Quaternion;
using sg::Vec3;
using sg::Vec4;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Quaternion axisAngle(float ax, float ay, float az, float radians) {
    const float s = std::sin(radians / 2);
    return {ax * s, ay * s, az * s, std::cos(radians / 2)};
}

void expectMatNear(const Mat4& a, const Mat4& b, float tol) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
}

// Equal as rotations: q or -q.
void expectSameRotation(const Quaternion& a, const Quaternion& b, float tol) {
    const float s = (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(a.x, s * b.x, tol);
    EXPECT_NEAR(a.y, s * b.y, tol);
    EXPECT_NEAR(a.z, s * b.z, tol);
    EXPECT_NEAR(a.w, s * b.w, tol);
}

Mat4 sample() {
    return Mat4(2, 0, 1, 3,
                1, 3, 0, -1,
                0, 1, 4, 2,
                0, 0, 0, 1);
}

} // namespace

TEST(Mat4, LayoutIsColumnMajor) {
    const Mat4 m(1, 2, 3, 4,
                 5, 6, 7, 8,
                 9, 10, 11, 12,
                 13, 14, 15, 16);
    const float expected[16] = {1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m.m[i], expected[i]) << i;

    Mat4 t(m);
    t.transpose();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(t.m[i], float(i + 1)) << i;

    Mat4 id(m);
    id.makeIdentity();
    expectMatNear(id, Mat4::IDENTITY, 0);
    expectMatNear(Mat4(), Mat4::IDENTITY, 0);
}

TEST(Mat4, Perspective) {
    Mat4 p;
    Mat4::perspectiveMatrix(60, 1.5f, 10, 100, &p);
    EXPECT_NEAR(p.m[5], 1.7320508f, 1e-6f);
    EXPECT_NEAR(p.m[0], p.m[5] / 1.5f, 1e-6f);
    EXPECT_EQ(p.m[11], -1.0f);
    EXPECT_NEAR(p.m[14], -2000.0f / 90.0f, 1e-4f);
    EXPECT_NEAR(p.m[10], -110.0f / 90.0f, 1e-6f);
    EXPECT_EQ(p.m[15], 0.0f);
    EXPECT_EQ(p.m[12], 0.0f);

    // Half-angles that are multiples of 90 degrees write nothing.
    for (float fov : {0.0f, 180.0f, 360.0f}) {
        Mat4 keep(sample());
        Mat4::perspectiveMatrix(fov, 1.5f, 10, 100, &keep);
        expectMatNear(keep, sample(), 0);
    }
}

TEST(Mat4, Orthographic) {
    Mat4 o;
    Mat4::orthographicMatrix(0, 480, 0, 320, -1024, 1024, &o);
    EXPECT_FLOAT_EQ(o.m[0], 2.0f / 480);
    EXPECT_FLOAT_EQ(o.m[5], 2.0f / 320);
    EXPECT_FLOAT_EQ(o.m[10], -2.0f / 2048);
    EXPECT_EQ(o.m[12], -1.0f);
    EXPECT_EQ(o.m[13], -1.0f);
    EXPECT_EQ(o.m[14], 0.0f);
    EXPECT_EQ(o.m[15], 1.0f);
    Vec3 corner;
    o.transformVector(480, 320, 0, 1, &corner);
    EXPECT_FLOAT_EQ(corner.x, 1.0f);
    EXPECT_FLOAT_EQ(corner.y, 1.0f);
}

TEST(Mat4, LookAt) {
    Mat4 v;
    Mat4::lookAtMatrix({0, 0, 10}, {0, 0, 0}, {0, 2, 0}, &v);
    Mat4 expected;
    expected.m[14] = -10;
    expectMatNear(v, expected, 1e-6f);

    // The eye maps to the origin and the target lies straight ahead (negative z).
    const Vec3 eye(3, 4, 5), target(-1, 2, 0);
    Mat4::lookAtMatrix(eye, target, {0, 1, 0}, &v);
    Vec3 e, t;
    v.transformVector(eye.x, eye.y, eye.z, 1, &e);
    v.transformVector(target.x, target.y, target.z, 1, &t);
    EXPECT_NEAR(e.length(), 0.0f, 1e-5f);
    EXPECT_NEAR(t.x, 0.0f, 1e-5f);
    EXPECT_NEAR(t.y, 0.0f, 1e-5f);
    EXPECT_NEAR(t.z, -eye.distance(target), 1e-5f);
}

TEST(Mat4, RotationAndTranslation) {
    Mat4 r;
    Mat4::rotationMatrix(axisAngle(0, 0, 1, kPi / 2), &r);
    Vec3 x(1, 0, 0);
    r.transformVector(&x);
    EXPECT_NEAR(x.x, 0.0f, 1e-6f);
    EXPECT_NEAR(x.y, 1.0f, 1e-6f);
    EXPECT_EQ(r.m[15], 1.0f);
    EXPECT_EQ(r.m[3], 0.0f);

    Mat4 byRotate;
    byRotate.rotateBy(axisAngle(0, 0, 1, kPi / 2));
    expectMatNear(byRotate, r, 0);

    Mat4 t;
    Mat4::translationMatrix(Vec3(1, 2, 3), &t);
    Vec3 tr;
    t.extractTranslation(&tr);
    EXPECT_EQ(tr.x, 1.0f);
    EXPECT_EQ(tr.z, 3.0f);
    t.translationPart(nullptr);  // no output, no effect

    // this x translation: the translation is taken through the scale.
    Mat4 s;
    s.scaleBy(2, 3, 4);
    s.translateBy(1, 1, 1);
    EXPECT_EQ(s.m[12], 2.0f);
    EXPECT_EQ(s.m[13], 3.0f);
    EXPECT_EQ(s.m[14], 4.0f);
}

TEST(Mat4, MultiplyAppliesRightOperandFirst) {
    Mat4 t, s;
    Mat4::translationMatrix(10, 0, 0, &t);
    s.scaleBy(2, 2, 2);
    const Mat4 ts = t * s;
    Vec3 p;
    ts.transformVector(1, 1, 1, 1, &p);
    EXPECT_EQ(p.x, 12.0f);
    EXPECT_EQ(p.y, 2.0f);

    // The destination may be an operand.
    Mat4 a(t);
    Mat4::multiply(a, s, &a);
    expectMatNear(a, ts, 0);
    Mat4 b(s);
    Mat4::multiply(t, b, &b);
    expectMatNear(b, ts, 0);
    Mat4 c(t);
    c.multiply(s);
    expectMatNear(c, ts, 0);
}

TEST(Mat4, TransformVectorForms) {
    Mat4 m = sample();
    m.m[3] = 0.5f;  // a projective row, to see the w component
    Vec3 asDirection(1, 1, 1);
    m.transformVector(&asDirection);  // w = 0: no translation
    EXPECT_EQ(asDirection.x, 3.0f);
    EXPECT_EQ(asDirection.y, 4.0f);
    EXPECT_EQ(asDirection.z, 5.0f);

    Vec3 asPoint;
    m.transformVector(1, 1, 1, 1, &asPoint);
    EXPECT_EQ(asPoint.x, 6.0f);
    EXPECT_EQ(asPoint.y, 3.0f);
    EXPECT_EQ(asPoint.z, 7.0f);

    Vec4 v(1, 1, 1, 1);
    m.transformVector(&v);
    EXPECT_EQ(v.x, 6.0f);
    EXPECT_EQ(v.w, 1.5f);
    Vec4 out;
    m.transformVector(Vec4(1, 0, 0, 0), &out);
    EXPECT_EQ(out.x, 2.0f);
    EXPECT_EQ(out.y, 1.0f);
    EXPECT_EQ(out.w, 0.5f);
}

TEST(Mat4, ScaleByLeavesLastRowAndTranslation) {
    Mat4 m = sample();
    m.m[3] = 7;
    const Mat4 before(m);
    m.scaleBy(2, 2, 2);
    for (int i : {3, 7, 11, 12, 13, 14, 15}) EXPECT_EQ(m.m[i], before.m[i]) << i;
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_EQ(m.m[i], 2 * before.m[i]) << i;
}

TEST(Mat4, DeterminantAndInverse) {
    Mat4 diag;
    diag.scaleBy(2, 3, 4);
    EXPECT_FLOAT_EQ(diag.determinant(), 24.0f);
    const Mat4 swapXY(0, 1, 0, 0,
                      1, 0, 0, 0,
                      0, 0, 1, 0,
                      0, 0, 0, 1);
    EXPECT_FLOAT_EQ(swapXY.determinant(), -1.0f);
    EXPECT_FLOAT_EQ(sample().determinant(), 25.0f);

    Mat4 inv = sample();
    ASSERT_TRUE(inv.inverse());
    expectMatNear(sample() * inv, Mat4::IDENTITY, 1e-6f);
    expectMatNear(inv * sample(), Mat4::IDENTITY, 1e-6f);
    expectMatNear(sample().inverted(), inv, 0);

    // A general (non-affine) matrix as well.
    const Mat4 g(1, 2, 0, 1,
                 0, 1, 3, 0,
                 2, 0, 1, 1,
                 1, 1, 0, 2);
    expectMatNear(g * g.getInversed(), Mat4::IDENTITY, 1e-5f);
}

TEST(Mat4, SingularInverseLeavesMatrix) {
    const Mat4 singular(1, 2, 3, 4,
                        2, 4, 6, 8,
                        0, 1, 0, 1,
                        5, 5, 5, 5);
    Mat4 m(singular);
    EXPECT_FALSE(m.inverse());
    expectMatNear(m, singular, 0);
    expectMatNear(singular.inverted(), singular, 0);

    Mat4 zero;
    zero.scaleBy(0, 1, 1);
    EXPECT_FALSE(zero.inverse());
}

TEST(Mat4, DecomposeScaleRotationTranslation) {
    const Quaternion q = axisAngle(0.6f, 0.0f, 0.8f, 1.1f);
    Mat4 m;
    Mat4::translationMatrix(1, 2, 3, &m);
    m.rotateBy(q);
    m.scaleBy(2, 3, -4);

    Vec3 scale, translation;
    Quaternion rotation;
    ASSERT_TRUE(m.decompose(&scale, &rotation, &translation));
    EXPECT_NEAR(scale.x, 2.0f, 1e-5f);
    EXPECT_NEAR(scale.y, 3.0f, 1e-5f);
    EXPECT_NEAR(scale.z, -4.0f, 1e-5f);
    expectSameRotation(rotation, q, 1e-5f);
    EXPECT_EQ(translation.x, 1.0f);
    EXPECT_EQ(translation.z, 3.0f);

    Quaternion only;
    ASSERT_TRUE(m.extractRotation(&only));
    expectSameRotation(only, q, 1e-5f);
    Quaternion viaQuaternion;
    Quaternion::fromMatrix(m, &viaQuaternion);
    expectSameRotation(viaQuaternion, q, 1e-5f);
}

TEST(Mat4, DecomposeEveryRotationBranch) {
    // Half turns have a trace of zero and take the diagonal branches.
    const Quaternion cases[] = {
        {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0},
        axisAngle(0, 1, 0, 3.0f), axisAngle(1, 0, 0, -2.9f), {0.5f, 0.5f, 0.5f, 0.5f},
    };
    for (const Quaternion& q : cases) {
        Mat4 m;
        Mat4::rotationMatrix(q, &m);
        Quaternion out(9, 9, 9, 9);
        ASSERT_TRUE(m.getRotation(&out));
        expectSameRotation(out, q, 1e-5f);
    }
}

TEST(Mat4, DecomposeZeroColumnFailsRotationOnly) {
    Mat4 m;
    Mat4::translationMatrix(4, 5, 6, &m);
    m.scaleBy(2, 0, 1);
    Vec3 scale(-1, -1, -1), translation;
    Quaternion rotation(9, 9, 9, 9);
    EXPECT_FALSE(m.decompose(&scale, &rotation, &translation));
    EXPECT_EQ(scale.x, 2.0f);
    EXPECT_EQ(scale.y, 0.0f);
    EXPECT_EQ(translation.y, 5.0f);
    EXPECT_EQ(rotation.x, 9.0f);
    EXPECT_EQ(rotation.w, 9.0f);
    // Scale alone still succeeds.
    EXPECT_TRUE(m.decompose(&scale, nullptr, nullptr));
}

TEST(MatrixMath, KernelsAllowAliasing) {
    float a[16], b[16];
    for (int i = 0; i < 16; ++i) {
        a[i] = float(i + 1);
        b[i] = float(16 - i);
    }
    float expected[16];
    sg::MatrixMath::multiplyMatrices(a, b, expected);
    float inPlace[16];
    std::copy(a, a + 16, inPlace);
    sg::MatrixMath::multiplyMatrices(inPlace, b, inPlace);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(inPlace[i], expected[i]);
    // Column j of the product is a applied to column j of b.
    EXPECT_EQ(expected[0], 1 * 16 + 5 * 15 + 9 * 14 + 13 * 13);

    sg::MatrixMath::scaleMatrix(a, 2, a);
    EXPECT_EQ(a[15], 32.0f);
    sg::MatrixMath::transposeMatrix(a, a);
    EXPECT_EQ(a[1], 10.0f);
}
