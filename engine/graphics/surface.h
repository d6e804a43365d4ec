// Surfaces: script-made render-target textures in a table of ids, the render-target stack
// that setting and resetting a target keeps, their drawing, pixel reads and copies.
#pragma once

#include <cstdint>
#include <vector>

struct SDeviceTexture;

struct SSurface {
    int32_t id = 0;
    int32_t texture = -1;  // texture-table id, -1 while it has none
    int32_t width = 0, height = 0;
    uint64_t writes = 0;  // Surface_WriteStamp's
};

// With id < 0 a new id is chosen; else the existing entry is remade. -1 when no texture could
// be made (the entry is then gone).
int Surface_Create(int width, int height, int id);
SSurface* Surface_Get(int id);
bool Surface_Exists(int id);
// A stamp that moves whenever the surface may come to hold other pixels: made or remade,
// released, set as a target or copied into. 0 for none, and while it is a target, when any
// draw may change it: a surface whose stamp stays the same has been left as it was.
uint64_t Surface_WriteStamp(int id);
// The ids of the surface table in its iteration order (the debugger's view).
std::vector<int> Surface_Ids();
int Surface_GetWidth(int id);
int Surface_GetHeight(int id);
int Surface_GetTexture(int id);
// Frees the texture (resetting the target first when the surface is one); the entry stays.
SSurface* Surface_Release(int id);
// The application surface is left alone unless force is set.
void Surface_Free(int id, bool force);
bool Surface_Resize(int id, int width, int height);
void Surface_FreeAll();

inline constexpr int kSurfaceStateStackDepth = 36;
bool Surface_SetTarget(int index, int id);
bool Surface_SetMainTarget(int id);
bool Surface_ResetTarget();
int Surface_CurrentTarget(int index);  // -1: the back buffer
int Surface_StateStackDepth();

bool Surface_Draw(int id, float x, float y);
bool Surface_DrawExt(int id, float x, float y, float xScale, float yScale, float rotation,
                     uint32_t colour, float alpha);
bool Surface_DrawStretched(int id, float x, float y, float w, float h, uint32_t colour,
                           float alpha);
bool Surface_DrawPart(int id, float left, float top, float w, float h, float x, float y,
                      float xScale, float yScale, uint32_t colour, float alpha);
bool Surface_DrawGeneral(int id, float left, float top, float w, float h, float x, float y,
                         float xScale, float yScale, float rotation, uint32_t c1, uint32_t c2,
                         uint32_t c3, uint32_t c4, float alpha);
bool Surface_DrawTiled(int id, float x, float y, float xScale, float yScale, uint32_t colour,
                       float alpha);

// The longest side of a texture the device makes, and so of a surface.
inline constexpr int kSurfaceLargestSide = 8192;

// w x h pixels 0xAARRGGBB from (x, y) of the texture, zero beyond its edges; empty on failure.
// The rectangle is clipped to the texture before anything is allocated; a side longer than
// any texture can be is cut to the part on the texture, and w and h give the size read.
std::vector<uint32_t> Graphics_ReadTextureRegion(SDeviceTexture* texture, int x, int y, int& w,
                                                 int& h);
inline std::vector<uint32_t> Graphics_GetTextureRegion(SDeviceTexture* texture, int x, int y,
                                                       int& w, int& h) {
    return Graphics_ReadTextureRegion(texture, x, y, w, h);
}
void Graphics_CopyTextureRegion(SDeviceTexture* destination, int x, int y, SDeviceTexture* source,
                                int sx, int sy, int w, int h);

// The surface builtins, registered from the graphics group.
void Surface_RegisterFunctions();
