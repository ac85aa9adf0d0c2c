#include "math/MatrixMath.h"

#include <cmath>
#include <cstring>

#include "math/Vec3.h"
#include "math/Vec4.h"

namespace sg {

void MatrixMath::scaleMatrix(const float* m, float scalar, float* out) {
    for (int i = 0; i < 16; ++i) out[i] = m[i] * scalar;
}

void MatrixMath::multiplyMatrices(const float* a, const float* b, float* out) {
    float r[16];
    for (int col = 0; col < 4; ++col) {
        const float* bc = b + col * 4;
        for (int row = 0; row < 4; ++row) {
            float acc = a[row] * bc[0];
            acc = std::fma(a[4 + row], bc[1], acc);
            acc = std::fma(a[8 + row], bc[2], acc);
            acc = std::fma(a[12 + row], bc[3], acc);
            r[col * 4 + row] = acc;
        }
    }
    std::memcpy(out, r, sizeof(r));
}

void MatrixMath::transposeMatrix(const float* m, float* out) {
    float r[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) r[row * 4 + col] = m[col * 4 + row];
    std::memcpy(out, r, sizeof(r));
}

void MatrixMath::transformComponents(const float* m, float x, float y, float z, float w, Vec3* out) {
    const float rx = m[0] * x + m[4] * y + m[8] * z + m[12] * w;
    const float ry = m[1] * x + m[5] * y + m[9] * z + m[13] * w;
    const float rz = m[2] * x + m[6] * y + m[10] * z + m[14] * w;
    out->set(rx, ry, rz);
}

void MatrixMath::transformVec4(const float* m, const Vec4& in, Vec4* out) {
    const float x = in.x, y = in.y, z = in.z, w = in.w;
    const float rx = m[0] * x + m[4] * y + m[8] * z + m[12] * w;
    const float ry = m[1] * x + m[5] * y + m[9] * z + m[13] * w;
    const float rz = m[2] * x + m[6] * y + m[10] * z + m[14] * w;
    const float rw = m[3] * x + m[7] * y + m[11] * z + m[15] * w;
    out->set(rx, ry, rz, rw);
}

void MatrixMath::crossVec3(const Vec3& a, const Vec3& b, Vec3* out) {
    Vec3::cross(a, b, out);
}

} // namespace sg
