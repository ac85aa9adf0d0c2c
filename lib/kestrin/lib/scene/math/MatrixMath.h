#pragma once

namespace sg {

struct Vec3;
struct Vec4;

// Kernels on 16-float column-major matrices. Each reads all its input before writing, so the
// output may be one of the inputs.
struct MatrixMath {
    static void scaleMatrix(const float* m, float scalar, float* out);
    // out = a x b (column j of out is a applied to column j of b), with fused multiply-add.
    static void multiplyMatrices(const float* a, const float* b, float* out);
    static void transposeMatrix(const float* m, float* out);
    // x, y, z of m x (x, y, z, w); no division by w.
    static void transformComponents(const float* m, float x, float y, float z, float w, Vec3* out);
    static void transformVec4(const float* m, const Vec4& in, Vec4* out);
    static void crossVec3(const Vec3& a, const Vec3& b, Vec3* out);
};

} // namespace sg
