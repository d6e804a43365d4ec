// Matrix builders for the transform stack: 4 x 4 single-precision, row-major, row vectors
// (a product a x b applies a first). Angles in degrees unless a builder says radians.
#pragma once

#include "engine/graphics/device/gfx_device.h"

using SMatrix = gfx::Matrix;

constexpr float kDegToRad = 0.017453292f;

void Matrix_Identity(SMatrix& out);
// out := a x b; out may not alias a or b.
void Matrix_Multiply(SMatrix& out, const SMatrix& a, const SMatrix& b);
// In-place inverse by cofactors; false (matrix unchanged) for a determinant of exactly 0.
bool Matrix_Invert(SMatrix& m);
void Matrix_BuildRotationX(SMatrix& out, float degrees);
void Matrix_BuildRotationY(SMatrix& out, float degrees);
void Matrix_BuildRotationZ(SMatrix& out, float degrees);
// The axis is normalised in place first.
void Matrix_BuildRotationAxis(SMatrix& out, float axis[3], float degrees);
void Matrix_BuildLookAt(SMatrix& out, const float eye[3], const float at[3], const float up[3]);
void Matrix_BuildPerspectiveFov(SMatrix& out, float fovRadians, float aspect, float zNear,
                                float zFar);
void Matrix_BuildPerspective(SMatrix& out, float width, float height, float zNear, float zFar);
void Matrix_BuildOrtho(SMatrix& out, float width, float height, float zNear, float zFar);
void Vec3_Normalise(float v[3]);
void Vec3_Normalised(const float v[3], float out[3]);
