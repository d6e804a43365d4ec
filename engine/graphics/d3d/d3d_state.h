// The 3D mode and the rest of the fixed 3D pipeline's script state: projections, the world
// transform and its stack, the matrix builder and the view-frustum test.
#pragma once

#include "engine/graphics/device/matrix.h"

// Switches 3D mode; entering or leaving turns perspective and hidden-surface removal on with
// it. Nothing happens when the mode is already the one asked for. Always true.
bool Draw_Set3DMode(bool on);
// Read by a bound shader's lighting uniform.
void D3D_SetShaderLighting(bool on);
bool D3D_ShaderLighting();

// Ry(yrot) x Rx(xrot) x Rz(zrot) x S(scale) x T(x, y, z), angles in degrees.
void Matrix_BuildTransform(SMatrix& out, float x, float y, float z, float xrot, float yrot,
                           float zrot, float xscale, float yscale, float zscale);

// Projections; each marks the view's culling rectangle for recomputation.
void D3D_SetProjection(const float from[3], const float to[3], const float up[3]);
void D3D_SetProjectionExt(const float from[3], const float to[3], const float up[3],
                          float angleDegrees, float aspect, float zNear, float zFar);
void D3D_SetProjectionOrtho(float x, float y, float w, float h, float angle);
void D3D_SetProjectionPerspective(float x, float y, float w, float h, float angle);

// The world matrix, set or post-multiplied.
void D3D_SetWorld(const SMatrix& world);
void D3D_AddWorld(const SMatrix& transform);

// The stack of saved world matrices (51 slots).
inline constexpr int kTransformStackSlots = 51;
void D3D_StackClear();
bool D3D_StackEmpty();
bool D3D_StackPush();
bool D3D_StackPop();
bool D3D_StackTop();
bool D3D_StackDiscard();

// Frustum planes from view x projection; a sphere is outside when it lies wholly behind one.
void Frustum_BuildPlanes(const SMatrix& m);
bool Frustum_TestSphere(float x, float y, float z, float radius);

// Everything back to its start (start-up, tests).
void D3D_ResetState();
