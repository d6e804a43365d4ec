// Matrix builders and the 4 x 4 inverse.
#include "engine/graphics/device/matrix.h"

#include <cmath>
#include <cstring>

namespace {
// Element (row, column), both from 1, as the builders name them.
inline float& E(SMatrix& m, int r, int c) {
    // Row-major layout: E(m, 4, 3) is m.m[3 * 4 + 2] = m.m[14]. Indices are not checked, so they
    // must stay within 1 to 4.
    return m.m[(r - 1) * 4 + (c - 1)];
}
// The builders write only their non-zero elements and rely on this for the rest.
void Zero(SMatrix& m) {
    std::memset(m.m, 0, sizeof m.m);
}
}  // namespace

void Matrix_Identity(SMatrix& out) {
    out = SMatrix::Identity();
}

void Matrix_Multiply(SMatrix& out, const SMatrix& a, const SMatrix& b) {
    gfx::MultiplyMatrix(out, a, b);
}

bool Matrix_Invert(SMatrix& mat) {
    const float* m = mat.m;
    // Every cofactor reads the original elements through m, so results gather here and reach mat
    // only once all sixteen are done.
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Expansion along the first row, reusing its cofactors, which the transposed layout puts at
    // inv[0], inv[4], inv[8] and inv[12]. For a diagonal of 2, 2, 2, 1, inv[0] is 4 and det is 8,
    // so element 0 becomes 4 / 8 = 0.5.
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // An exact test: a tiny determinant still inverts, with large results, but one that underflows
    // counts as 0. A diagonal of 1e-16, 1e-16, 1e-16, 1 would give 1e-48, below the smallest
    // float, and so fails.
    if (det == 0.0f) return false;
    float r = 1.0f / det;
    for (int i = 0; i < 16; ++i)
        mat.m[i] = inv[i] * r;
    return true;
}

// With row vectors, row 2 is where +Y goes: at 90 degrees (0, 1, 0) becomes (0, 0, -1).
void Matrix_BuildRotationX(SMatrix& out, float degrees) {
    float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    Zero(out);
    E(out, 1, 1) = 1, E(out, 2, 2) = c, E(out, 2, 3) = -s, E(out, 3, 2) = s, E(out, 3, 3) = c;
    E(out, 4, 4) = 1;
}

// At 90 degrees (1, 0, 0) becomes (0, 0, 1).
void Matrix_BuildRotationY(SMatrix& out, float degrees) {
    float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    Zero(out);
    E(out, 1, 1) = c, E(out, 1, 3) = s, E(out, 3, 1) = -s, E(out, 3, 3) = c, E(out, 2, 2) = 1;
    E(out, 4, 4) = 1;
}

// At 90 degrees (1, 0, 0) becomes (0, -1, 0).
void Matrix_BuildRotationZ(SMatrix& out, float degrees) {
    float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    Zero(out);
    E(out, 1, 1) = c, E(out, 1, 2) = -s, E(out, 2, 1) = s, E(out, 2, 2) = c, E(out, 3, 3) = 1;
    E(out, 4, 4) = 1;
}

// The sine terms have the opposite sign to those of the single-axis builders: axis (0, 0, 1) at 90
// degrees takes (1, 0, 0) to (0, 1, 0). A zero axis stays zero, which leaves a uniform scale by
// the cosine instead of a rotation.
void Matrix_BuildRotationAxis(SMatrix& out, float axis[3], float degrees) {
    Vec3_Normalise(axis);
    float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a), t = 1 - c;
    float x = axis[0], y = axis[1], z = axis[2];
    Zero(out);
    E(out, 1, 1) = c + x * x * t, E(out, 1, 2) = x * y * t + s * z,
              E(out, 1, 3) = x * z * t - s * y;
    E(out, 2, 1) = x * y * t - s * z, E(out, 2, 2) = c + y * y * t,
              E(out, 2, 3) = y * z * t + s * x;
    E(out, 3, 1) = x * z * t + s * y, E(out, 3, 2) = y * z * t - s * x,
              E(out, 3, 3) = c + z * z * t;
    E(out, 4, 4) = 1;
}

void Vec3_Normalise(float v[3]) {
    float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero vector stays as it is, which avoids dividing by zero; callers can't count on a unit
    // result.
    if (len == 0.0f) return;
    v[0] /= len, v[1] /= len, v[2] /= len;
}

void Vec3_Normalised(const float v[3], float out[3]) {
    out[0] = v[0], out[1] = v[1], out[2] = v[2];
    Vec3_Normalise(out);
}

// out must be a different array from a and b, since out[0] is written before a[0] and b[0] are
// read.
static void Cross(const float a[3], const float b[3], float out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// Builds a left-handed view whose columns are the right, up and forward axes. If eye equals at, or
// up is parallel to the view direction, the cross product is zero and the matrix can't be
// inverted.
void Matrix_BuildLookAt(SMatrix& out, const float eye[3], const float at[3], const float up[3]) {
    float f[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]}, u0[3], r[3], u[3];
    Vec3_Normalise(f);
    Vec3_Normalised(up, u0);
    Cross(u0, f, r);
    // up need not be perpendicular to f, so this product can be shorter than 1.
    Vec3_Normalise(r);
    Cross(f, r, u);
    Vec3_Normalise(u);
    Zero(out);
    for (int i = 0; i < 3; ++i) {
        E(out, i + 1, 1) = r[i];
        E(out, i + 1, 2) = u[i];
        E(out, i + 1, 3) = f[i];
    }
    // Row 4 moves the eye to the origin, measured along the new axes. For an eye at (0, 0, -10)
    // looking at the origin, element (4, 3) is 10, so the origin lies 10 ahead.
    E(out, 4, 1) = -(eye[0] * r[0] + eye[1] * r[1] + eye[2] * r[2]);
    E(out, 4, 2) = -(eye[0] * u[0] + eye[1] * u[1] + eye[2] * u[2]);
    E(out, 4, 3) = -(eye[0] * f[0] + eye[1] * f[1] + eye[2] * f[2]);
    E(out, 4, 4) = 1;
}

// fov is the vertical angle, as aspect (width over height) divides only the x scale. aspect must
// not be 0, and zNear must differ from zFar.
void Matrix_BuildPerspectiveFov(SMatrix& out, float fov, float aspect, float zNear, float zFar) {
    float a = 1.0f / std::tan(fov / 2);
    Zero(out);
    E(out, 1, 1) = a / aspect, E(out, 2, 2) = a, E(out, 3, 3) = zFar / (zFar - zNear);
    // Element (3, 4) copies view z into w, and the divide by w then maps depth to 0 to 1. With
    // zNear 1 and zFar 5, z = 5 gives 5 * 1.25 - 1.25 = 5, over w = 5 is 1; z = 1 gives 0.
    E(out, 3, 4) = 1, E(out, 4, 3) = -zNear * zFar / (zFar - zNear);
}

// width and height measure the view volume at the near plane: x = width / 2 at z = zNear gives
// zNear, over w = zNear is 1.
void Matrix_BuildPerspective(SMatrix& out, float width, float height, float zNear, float zFar) {
    Zero(out);
    E(out, 1, 1) = 2 * zNear / width, E(out, 2, 2) = 2 * zNear / height;
    E(out, 3, 3) = zFar / (zFar - zNear), E(out, 3, 4) = 1;
    E(out, 4, 3) = -zNear * zFar / (zFar - zNear);
}

// Depth is linear, (z - zNear) / (zFar - zNear): with 1 and 5, z = 3 gives 0.5. The fourth column
// stays 0, 0, 0, 1, the form ReadMapping in quad_cull.cpp requires of the combined matrix before
// it culls.
void Matrix_BuildOrtho(SMatrix& out, float width, float height, float zNear, float zFar) {
    Zero(out);
    E(out, 1, 1) = 2 / width, E(out, 2, 2) = 2 / height, E(out, 3, 3) = 1 / (zFar - zNear);
    E(out, 4, 3) = zNear / (zNear - zFar), E(out, 4, 4) = 1;
}
