#include "math/Mat4.h"

#include <cmath>
#include <cstring>

#include "math/MatrixMath.h"

namespace sg {

namespace {
constexpr float kTiny = 2e-37f;
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
} // namespace

Mat4::Mat4(float m11, float m12, float m13, float m14,
           float m21, float m22, float m23, float m24,
           float m31, float m32, float m33, float m34,
           float m41, float m42, float m43, float m44) {
    m[0] = m11; m[4] = m12; m[8] = m13;  m[12] = m14;
    m[1] = m21; m[5] = m22; m[9] = m23;  m[13] = m24;
    m[2] = m31; m[6] = m32; m[10] = m33; m[14] = m34;
    m[3] = m41; m[7] = m42; m[11] = m43; m[15] = m44;
}

Mat4::Mat4(const float* columnMajor) {
    set(columnMajor);
}

void Mat4::set(const float* columnMajor) {
    std::memcpy(m, columnMajor, sizeof(m));
}

void Mat4::makeIdentity() {
    std::memcpy(m, kIdentity, sizeof(m));
}

void Mat4::lookAtMatrix(const Vec3& eye, const Vec3& target, const Vec3& up, Mat4* dst) {
    Vec3 u(up);
    u.normalize();
    Vec3 z;
    Vec3::subtract(eye, target, &z);
    z.normalize();
    Vec3 x;
    Vec3::cross(u, z, &x);
    x.normalize();
    Vec3 y;
    Vec3::cross(z, x, &y);
    y.normalize();

    float* d = dst->m;
    d[0] = x.x; d[1] = y.x; d[2] = z.x;  d[3] = 0.0f;
    d[4] = x.y; d[5] = y.y; d[6] = z.y;  d[7] = 0.0f;
    d[8] = x.z; d[9] = y.z; d[10] = z.z; d[11] = 0.0f;
    d[12] = -x.dot(eye);
    d[13] = -y.dot(eye);
    d[14] = -z.dot(eye);
    d[15] = 1.0f;
}

void Mat4::perspectiveMatrix(float fieldOfView, float aspectRatio, float zNear, float zFar, Mat4* dst) {
    const float theta = fieldOfView * 0.017453292f * 0.5f;
    if (std::fabs(std::fmod(theta, 1.5707964f)) < 1e-6f) return;
    const float d = std::tan(theta);
    const float f = 1.0f / (zFar - zNear);
    std::memset(dst->m, 0, sizeof(dst->m));
    dst->m[0] = (1.0f / aspectRatio) * (1.0f / d);
    dst->m[5] = 1.0f / d;
    dst->m[10] = -(zNear + zFar) * f;
    dst->m[11] = -1.0f;
    dst->m[14] = -2.0f * zFar * zNear * f;
}

void Mat4::orthographicMatrix(float left, float right, float bottom, float top, float zNear, float zFar,
                              Mat4* dst) {
    std::memset(dst->m, 0, sizeof(dst->m));
    dst->m[0] = 2.0f / (right - left);
    dst->m[5] = 2.0f / (top - bottom);
    dst->m[10] = 2.0f / (zNear - zFar);
    dst->m[12] = (left + right) / (left - right);
    dst->m[13] = (bottom + top) / (bottom - top);
    dst->m[14] = (zNear + zFar) / (zNear - zFar);
    dst->m[15] = 1.0f;
}

void Mat4::rotationMatrix(const Quaternion& q, Mat4* dst) {
    const float x2 = q.x + q.x, y2 = q.y + q.y, z2 = q.z + q.z;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    float* d = dst->m;
    d[0] = 1.0f - yy - zz; d[1] = xy + wz;        d[2] = xz - wy;         d[3] = 0.0f;
    d[4] = xy - wz;        d[5] = 1.0f - xx - zz; d[6] = yz + wx;         d[7] = 0.0f;
    d[8] = xz + wy;        d[9] = yz - wx;        d[10] = 1.0f - xx - yy; d[11] = 0.0f;
    d[12] = 0.0f;          d[13] = 0.0f;          d[14] = 0.0f;           d[15] = 1.0f;
}

void Mat4::translationMatrix(const Vec3& t, Mat4* dst) {
    translationMatrix(t.x, t.y, t.z, dst);
}

void Mat4::translationMatrix(float x, float y, float z, Mat4* dst) {
    dst->makeIdentity();
    dst->m[12] = x;
    dst->m[13] = y;
    dst->m[14] = z;
}

bool Mat4::decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const {
    if (translation) translation->set(m[12], m[13], m[14]);
    if (!scale && !rotation) return true;

    Vec3 c0(m[0], m[1], m[2]);
    Vec3 c1(m[4], m[5], m[6]);
    Vec3 c2(m[8], m[9], m[10]);
    const float sx = c0.length();
    const float sy = c1.length();
    float sz = c2.length();
    if (determinant() < 0.0f) sz = -sz;
    if (scale) scale->set(sx, sy, sz);

    if (!rotation) return true;
    if (sx < kTiny || sy < kTiny || std::fabs(sz) < kTiny) return false;

    c0.scale(1.0f / sx);
    c1.scale(1.0f / sy);
    c2.scale(1.0f / sz);
    const float m0 = c0.x, m1 = c0.y, m2 = c0.z;
    const float m4 = c1.x, m5 = c1.y, m6 = c1.z;
    const float m8 = c2.x, m9 = c2.y, m10 = c2.z;

    const float trace = m0 + m5 + m10 + 1.0f;
    if (trace > 1e-6f) {
        const float k = 0.5f / std::sqrt(trace);
        rotation->w = 0.25f / k;
        rotation->x = (m6 - m9) * k;
        rotation->y = (m8 - m2) * k;
        rotation->z = (m1 - m4) * k;
    } else if (m0 > m5 && m0 > m10) {
        const float k = 0.5f / std::sqrt(1.0f + m0 - m5 - m10);
        rotation->x = 0.25f / k;
        rotation->y = (m4 + m1) * k;
        rotation->z = (m8 + m2) * k;
        rotation->w = (m6 - m9) * k;
    } else if (m5 > m10) {
        const float k = 0.5f / std::sqrt(1.0f + m5 - m0 - m10);
        rotation->x = (m4 + m1) * k;
        rotation->y = 0.25f / k;
        rotation->z = (m9 + m6) * k;
        rotation->w = (m8 - m2) * k;
    } else {
        const float k = 0.5f / std::sqrt(1.0f + m10 - m0 - m5);
        rotation->x = (m8 + m2) * k;
        rotation->y = (m9 + m6) * k;
        rotation->z = 0.25f / k;
        rotation->w = (m1 - m4) * k;
    }
    return true;
}

void Mat4::extractTranslation(Vec3* translation) const {
    translation->set(m[12], m[13], m[14]);
}

void Mat4::translationPart(Vec3* out) const {
    if (out) extractTranslation(out);
}

namespace {

struct Minors {
    float a0, a1, a2, a3, a4, a5;  // upper half
    float b0, b1, b2, b3, b4, b5;  // lower half
    explicit Minors(const float* m)
        : a0(m[0] * m[5] - m[1] * m[4]), a1(m[0] * m[6] - m[2] * m[4]), a2(m[0] * m[7] - m[3] * m[4]),
          a3(m[1] * m[6] - m[2] * m[5]), a4(m[1] * m[7] - m[3] * m[5]), a5(m[2] * m[7] - m[3] * m[6]),
          b0(m[8] * m[13] - m[9] * m[12]), b1(m[8] * m[14] - m[10] * m[12]),
          b2(m[8] * m[15] - m[11] * m[12]), b3(m[9] * m[14] - m[10] * m[13]),
          b4(m[9] * m[15] - m[11] * m[13]), b5(m[10] * m[15] - m[11] * m[14]) {}
    float determinant() const { return a0 * b5 - a1 * b4 + a2 * b3 + a3 * b2 - a4 * b1 + a5 * b0; }
};

} // namespace

float Mat4::determinant() const {
    return Minors(m).determinant();
}

bool Mat4::inverse() {
    const Minors k(m);
    const float det = k.determinant();
    if (std::fabs(det) <= kTiny) return false;

    float adj[16];
    adj[0] = m[5] * k.b5 - m[6] * k.b4 + m[7] * k.b3;
    adj[1] = -m[1] * k.b5 + m[2] * k.b4 - m[3] * k.b3;
    adj[2] = m[13] * k.a5 - m[14] * k.a4 + m[15] * k.a3;
    adj[3] = -m[9] * k.a5 + m[10] * k.a4 - m[11] * k.a3;
    adj[4] = -m[4] * k.b5 + m[6] * k.b2 - m[7] * k.b1;
    adj[5] = m[0] * k.b5 - m[2] * k.b2 + m[3] * k.b1;
    adj[6] = -m[12] * k.a5 + m[14] * k.a2 - m[15] * k.a1;
    adj[7] = m[8] * k.a5 - m[10] * k.a2 + m[11] * k.a1;
    adj[8] = m[4] * k.b4 - m[5] * k.b2 + m[7] * k.b0;
    adj[9] = -m[0] * k.b4 + m[1] * k.b2 - m[3] * k.b0;
    adj[10] = m[12] * k.a4 - m[13] * k.a2 + m[15] * k.a0;
    adj[11] = -m[8] * k.a4 + m[9] * k.a2 - m[11] * k.a0;
    adj[12] = -m[4] * k.b3 + m[5] * k.b1 - m[6] * k.b0;
    adj[13] = m[0] * k.b3 - m[1] * k.b1 + m[2] * k.b0;
    adj[14] = -m[12] * k.a3 + m[13] * k.a1 - m[14] * k.a0;
    adj[15] = m[8] * k.a3 - m[9] * k.a1 + m[10] * k.a0;

    MatrixMath::scaleMatrix(adj, 1.0f / det, m);
    return true;
}

Mat4 Mat4::inverted() const {
    Mat4 r(*this);
    r.inverse();
    return r;
}

void Mat4::transpose() {
    MatrixMath::transposeMatrix(m, m);
}

void Mat4::multiply(const Mat4& other) {
    MatrixMath::multiplyMatrices(m, other.m, m);
}

void Mat4::multiply(const Mat4& a, const Mat4& b, Mat4* dst) {
    MatrixMath::multiplyMatrices(a.m, b.m, dst->m);
}

void Mat4::rotateBy(const Quaternion& q) {
    rotateBy(q, this);
}

void Mat4::rotateBy(const Quaternion& q, Mat4* dst) const {
    Mat4 r;
    rotationMatrix(q, &r);
    multiply(*this, r, dst);
}

void Mat4::scaleBy(float sx, float sy, float sz) {
    m[0] *= sx; m[1] *= sx; m[2] *= sx;
    m[4] *= sy; m[5] *= sy; m[6] *= sy;
    m[8] *= sz; m[9] *= sz; m[10] *= sz;
}

void Mat4::translateBy(float x, float y, float z) {
    Mat4 t;
    translationMatrix(x, y, z, &t);
    multiply(t);
}

void Mat4::transformVector(float x, float y, float z, float w, Vec3* dst) const {
    MatrixMath::transformComponents(m, x, y, z, w, dst);
}

void Mat4::transformVector(Vec3* v) const {
    MatrixMath::transformComponents(m, v->x, v->y, v->z, 0.0f, v);
}

void Mat4::transformVector(const Vec3& v, Vec3* dst) const {
    MatrixMath::transformComponents(m, v.x, v.y, v.z, 0.0f, dst);
}

void Mat4::transformVector(Vec4* v) const {
    MatrixMath::transformVec4(m, *v, v);
}

void Mat4::transformVector(const Vec4& v, Vec4* dst) const {
    MatrixMath::transformVec4(m, v, dst);
}

} // namespace sg
