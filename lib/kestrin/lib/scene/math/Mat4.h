#pragma once

#include "math/Quaternion.h"
#include "math/Vec3.h"
#include "math/Vec4.h"

namespace sg {

// 4x4 float matrix, column-major as GL expects: m[0..3] is the first column and m[12..14] the
// translation. Vectors are columns multiplied on the right (M x v), so A x B applies B first.
class Mat4 {
public:
    float m[16];

    // The identity.
    constexpr Mat4() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
    // Sixteen elements given row by row.
    Mat4(float m11, float m12, float m13, float m14,
         float m21, float m22, float m23, float m24,
         float m31, float m32, float m33, float m34,
         float m41, float m42, float m43, float m44);
    // Sixteen floats in column-major order.
    explicit Mat4(const float* columnMajor);
    Mat4(const Mat4&) = default;
    Mat4& operator=(const Mat4&) = default;

    void set(const Mat4& other) { *this = other; }
    void set(const float* columnMajor);
    void makeIdentity();

    static const Mat4 IDENTITY;

    // Builders writing into dst.
    static void lookAtMatrix(const Vec3& eye, const Vec3& target, const Vec3& up, Mat4* dst);
    // dst is left unchanged when half the field of view is a multiple of 90 degrees.
    static void perspectiveMatrix(float fieldOfView, float aspectRatio, float zNear, float zFar,
                                  Mat4* dst);
    static void orthographicMatrix(float left, float right, float bottom, float top,
                                   float zNear, float zFar, Mat4* dst);
    static void rotationMatrix(const Quaternion& q, Mat4* dst);
    static void translationMatrix(const Vec3& t, Mat4* dst);
    static void translationMatrix(float x, float y, float z, Mat4* dst);

    static void makeLookAt(const Vec3& eye, const Vec3& target, const Vec3& up, Mat4* dst) {
        lookAtMatrix(eye, target, up, dst);
    }
    static void makePerspective(float fieldOfView, float aspectRatio, float zNear, float zFar,
                                Mat4* dst) {
        perspectiveMatrix(fieldOfView, aspectRatio, zNear, zFar, dst);
    }
    static void makeOrthographic(float left, float right, float bottom, float top, float zNear,
                                 float zFar, Mat4* dst) {
        orthographicMatrix(left, right, bottom, top, zNear, zFar, dst);
    }
    static void fromQuaternion(const Quaternion& q, Mat4* dst) { rotationMatrix(q, dst); }

    // Any output may be null. False when a scale component is too small for the rotation;
    // the translation and scale are then written and the rotation is not.
    bool decompose(Vec3* scale, Quaternion* rotation, Vec3* translation) const;
    bool extractRotation(Quaternion* rotation) const { return decompose(nullptr, rotation, nullptr); }
    bool getRotation(Quaternion* rotation) const { return extractRotation(rotation); }
    void extractTranslation(Vec3* translation) const;
    // Nothing when out is null.
    void translationPart(Vec3* out) const;

    float determinant() const;
    // In place; false and unchanged when singular.
    bool inverse();
    // An inverted copy (an unchanged copy when singular).
    Mat4 inverted() const;
    Mat4 getInversed() const { return inverted(); }
    void transpose();

    // this = this x other.
    void multiply(const Mat4& other);
    // dst = a x b; dst may be a or b.
    static void multiply(const Mat4& a, const Mat4& b, Mat4* dst);
    static void product(const Mat4& a, const Mat4& b, Mat4* out) { multiply(a, b, out); }

    // this = this x rotation(q).
    void rotateBy(const Quaternion& q);
    void rotateBy(const Quaternion& q, Mat4* dst) const;
    // Scales the first three elements of columns 0, 1 and 2.
    void scaleBy(float sx, float sy, float sz);
    void scaleBy(const Vec3& s) { scaleBy(s.x, s.y, s.z); }
    // this = this x translation.
    void translateBy(float x, float y, float z);
    void translateBy(const Vec3& t) { translateBy(t.x, t.y, t.z); }
    void appendTranslation(float x, float y, float z) { translateBy(x, y, z); }

    // M x (x, y, z, w), first three components; no division by w.
    void transformVector(float x, float y, float z, float w, Vec3* dst) const;
    // M x (v, 0), in place or into dst.
    void transformVector(Vec3* v) const;
    void transformVector(const Vec3& v, Vec3* dst) const;
    // M x v, all four components.
    void transformVector(Vec4* v) const;
    void transformVector(const Vec4& v, Vec4* dst) const;
    void transformVectorInPlace(Vec4* v) const { transformVector(v); }
    void transformVec4(const Vec4& in, Vec4* out) const { transformVector(in, out); }

};

inline constexpr Mat4 Mat4::IDENTITY{};

inline Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    Mat4::multiply(a, b, &r);
    return r;
}
inline Mat4& operator*=(Mat4& a, const Mat4& b) {
    a.multiply(b);
    return a;
}

} // namespace sg
