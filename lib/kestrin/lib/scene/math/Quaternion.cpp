#include "math/Quaternion.h"

#include <cmath>

#include "math/Mat4.h"

namespace sg {

const Quaternion& Quaternion::identity() {
    static const Quaternion kIdentity(0.0f, 0.0f, 0.0f, 1.0f);
    return kIdentity;
}

void Quaternion::fromMatrix(const Mat4& m, Quaternion* dst) {
    m.decompose(nullptr, dst, nullptr);
}

bool Quaternion::invert() {
    const float n = x * x + y * y + z * z + w * w;
    if (n == 1.0f) {
        x = -x;
        y = -y;
        z = -z;
        return true;
    }
    if (n < 1e-6f) return false;
    x = -x / n;
    y = -y / n;
    z = -z / n;
    w = w / n;
    return true;
}

void Quaternion::normalize() {
    float n = x * x + y * y + z * z + w * w;
    if (n == 1.0f) return;
    n = std::sqrt(n);
    if (n < 1e-6f) return;
    x /= n;
    y /= n;
    z /= n;
    w /= n;
}

void Quaternion::multiply(const Quaternion& q1, const Quaternion& q2, Quaternion* dst) {
    const float x = q1.w * q2.x + q1.x * q2.w + q1.y * q2.z - q1.z * q2.y;
    const float y = q1.w * q2.y - q1.x * q2.z + q1.y * q2.w + q1.z * q2.x;
    const float z = q1.w * q2.z + q1.x * q2.y - q1.y * q2.x + q1.z * q2.w;
    const float w = q1.w * q2.w - q1.x * q2.x - q1.y * q2.y - q1.z * q2.z;
    dst->set(x, y, z, w);
}

namespace {

// Polynomial of the fast interpolation, constants as tuned.
float slerpPoly(float d, float B) {
    return d * ((B - 1.0f) *
                    (d * ((B - 4.0f) *
                              (d * ((B - 9.0f) * (d * 4.409171e-5f * (B - 16.0f) - 0.0015873016f)) +
                               0.033333335f)) -
                     0.33333334f)) +
           1.0f;
}

} // namespace

void Quaternion::slerp(const Quaternion& q1, const Quaternion& q2, float t, Quaternion* dst) {
    if (t == 0.0f) {
        *dst = q1;
        return;
    }
    if (t == 1.0f) {
        *dst = q2;
        return;
    }
    if (q1.x == q2.x && q1.y == q2.y && q1.z == q2.z && q1.w == q2.w) {
        *dst = q1;
        return;
    }

    const float c = q1.x * q2.x + q1.y * q2.y + q1.z * q2.z + q1.w * q2.w;
    const float s = c >= 0.0f ? 1.0f : -1.0f;
    const float a = c * s + 1.0f;

    const float tau = t - 0.5f;
    const float u = std::fabs(tau);

    // Approximate 1 / sqrt(2a), refined by one Newton step.
    float r = 1.09f - a * (a * -0.0903321f + 0.476537f);
    r = r * (1.5f - a * r * r);
    const float d = 1.0f - a * r;

    const float oneMinus2u = 1.0f - 2.0f * u;
    const float B1 = oneMinus2u * oneMinus2u;
    const float B2 = (2.0f * u) * (2.0f * u);
    const float k1 = slerpPoly(d, B1);
    const float k2 = slerpPoly(d, B2);

    const float F = oneMinus2u * r * k1;
    const float w1 = s * ((u - tau) * k2 + F);
    const float w2 = (tau + u) * k2 + F;

    Quaternion q(w1 * q1.x + w2 * q2.x, w1 * q1.y + w2 * q2.y, w1 * q1.z + w2 * q2.z,
                 w1 * q1.w + w2 * q2.w);

    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const float f = 1.5f - 0.5f * n;
    dst->set(q.x * f, q.y * f, q.z * f, q.w * f);
}

} // namespace sg
