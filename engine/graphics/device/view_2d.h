// The matrix set sent to the device, the half-pixel rule, the two-dimensional view of a
// region and the clip and culling rectangles that sprite drawing uses.
#pragma once

#include "engine/graphics/device/matrix.h"

enum EMatrixIndex : int {
    kMatrixView = 0,
    kMatrixProjection = 1,
    kMatrixWorld = 2,
    kMatrixWorldView = 3,
    kMatrixWorldViewProjection = 4
};

struct SIntRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

void GR_D3D_GetMatrix(int index, SMatrix& out);
void GR_D3D_SetMatrix(int index, const SMatrix& matrix);
void GR_D3D_SetView2D(float x, float y, float width, float height, float angle);
// The rectangle and angle last given to GR_D3D_SetView2D.
void GR_D3D_GetView2D(float& x, float& y, float& width, float& height, float& angle);
void GR_D3D_SetHalfPixelOffset(bool on);
bool GR_D3D_GetHalfPixelOffset();
void GR_D3D_GetLineOffsets(float& x, float& y);
bool GR_D3D_IsOrthographic();
void GR_D3D_GetNearFar(float& zNear, float& zFar);
// The projection kind and range that the fog range reads, as a 3D camera sets them.
void GR_D3D_SetProjectionKind(bool orthographic, float zNear, float zFar);
SIntRect GR_D3D_GetClipRect();
SIntRect GR_D3D_GetCullRect();
// Makes the rectangle the current view rectangle and marks the culling rectangle stale.
void GR_D3D_SetClipRect(const SIntRect& rect);
void Draw_InvalidateClipRect();
void Draw_UpdateClipRect();
// Matrices back to identity and the view state to its start (start-up, tests).
void GR_D3D_ResetMatrices();
