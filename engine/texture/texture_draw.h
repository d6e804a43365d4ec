// Drawing a texture id or a texture-page entry as a quad in the vertex batcher.
#pragma once

#include <cstdint>

#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/texture/texture_table.h"

struct STexturePoint {
    float x, y;
};

// The vertex colour with its corner's code in the low red and blue bits; corners 0-3 are
// top-left, top-right, bottom-right, bottom-left.
uint32_t Texture_WithCornerId(uint32_t colour, int corner);
// Script colour 0xBBGGRR and alpha 0..1 to 0xAARRGGBB, the alpha truncated.
uint32_t Texture_PackColour(uint32_t colour, float alpha);
// The same with the alpha byte rounded to the nearest integer.
uint32_t Texture_PackColourRounded(uint32_t colour, float alpha);

// One quad with the current depth: corners and colours top-left, top-right, bottom-right,
// bottom-left; u and v run from (u0, v0) at the top left to (u1, v1) at the bottom right.
bool Texture_WriteQuad(SDeviceTexture* texture, const STexturePoint corners[4], float u0, float v0,
                       float u1, float v1, const uint32_t colours[4]);

bool Texture_Draw(int id, float x, float y);
bool Texture_DrawPage(TexturePageEntry* entry, float x, float y);

// What Texture_DrawPage reads of a page entry and its texture, read once where many draws of the
// entry come with nothing changing either in between (a room walk's plain sprites).
struct STexturePageQuad {
    SDeviceTexture* texture = nullptr;
    float left = 0, top = 0, right = 0, bottom = 0;  // the target's sides about the corner
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};
// False, as the draw fails, for an entry without its texture; mends a size of nothing as the
// draw does.
bool Texture_ReadPageQuad(TexturePageEntry* entry, STexturePageQuad* out);
// Texture_DrawPage(entry, x, y) for the entry the quad was read from.
bool Texture_DrawPageQuad(const STexturePageQuad& quad, float x, float y);
// The six vertices of an unturned quad of sides l, t, r, b: its corners 0 1 2, 2 3 0 (top-left,
// top-right, bottom-right, bottom-left), with their colours c.
inline void Texture_FillBox(SVertexPCT* v, float l, float t, float r, float b, float z,
                            const uint32_t c[4], float u0, float v0, float u1, float v1) {
    v[0] = {l, t, z, c[0], u0, v0};
    v[1] = {r, t, z, c[1], u1, v0};
    v[2] = {r, b, z, c[2], u1, v1};
    v[3] = v[2];
    v[4] = {l, b, z, c[3], u0, v1};
    v[5] = v[0];
}
// Texture_DrawPageQuadOn where the quad does not join the pending batch or takes corner ids.
bool Texture_DrawPageQuadOnAnew(const STexturePageQuad& quad, float x, float y);
// The same as Texture_DrawPageQuad where the caller found the quad on the surface by the device's
// test as it stands, which is then not asked again. Inline: a room walk draws most of the sprites
// it finds on a surface this way, and most of their quads join the pending batch.
inline bool Texture_DrawPageQuadOn(const STexturePageQuad& q, float x, float y) {
    if (Draw_GetCornerIds() ||
        !GR_D3D_JoinsBatch(kPrimTriangleList, q.texture, kVertexPosColourUV, 6))
        return Texture_DrawPageQuadOnAnew(q, x, y);
    const uint32_t colour = static_cast<uint32_t>(Draw_GetAlphaByte()) << 24 | 0xFFFFFF;
    const uint32_t colours[4] = {colour, colour, colour, colour};
    Texture_FillBox(static_cast<SVertexPCT*>(GR_D3D_TakeFromBatch(6)), x + q.left, y + q.top,
                    x + q.right, y + q.bottom, Draw_GetDepth(), colours, q.u0, q.v0, q.u1, q.v1);
    return true;
}
// Whether Texture_DrawPage(entry, x, y) would leave its quad out as off the surface being drawn
// on, having done nothing else (it mends the entry's size as the draw does); false when unsure.
bool Texture_PageOffTarget(TexturePageEntry* entry, float x, float y);
bool Texture_DrawExt(int id, float xOrigin, float yOrigin, float x, float y, float xScale,
                     float yScale, float angle, uint32_t colour, float alpha);
bool Texture_DrawPageExt(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colour, float alpha);
// Left, top, width and height are in texels of the texture.
bool Texture_DrawPart(int id, float left, float top, float width, float height, float x, float y,
                      float xScale, float yScale, float angle, uint32_t colour, float alpha);
// Left, top, width and height are in the untrimmed image's coordinates.
bool Texture_DrawPagePart(TexturePageEntry* entry, float left, float top, float width, float height,
                          float x, float y, float xScale, float yScale, float angle,
                          uint32_t colour, float alpha);
// As the part forms, with one colour per corner: top-left, top-right, bottom-right, bottom-left.
bool Texture_DrawGeneral(int id, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colour1,
                         uint32_t colour2, uint32_t colour3, uint32_t colour4, float alpha);
bool Texture_DrawPageGeneral(TexturePageEntry* entry, float left, float top, float width,
                             float height, float x, float y, float xScale, float yScale,
                             float angle, uint32_t colour1, uint32_t colour2, uint32_t colour3,
                             uint32_t colour4, float alpha);
bool Texture_DrawPagePos(TexturePageEntry* entry, float x1, float y1, float x2, float y2, float x3,
                         float y3, float x4, float y4, uint32_t colour, float alpha);
// Repeats the texture over the region (left, top, width, height) in the tiled directions.
bool Texture_DrawTiled(int id, float xOrigin, float yOrigin, float x, float y, float xScale,
                       float yScale, bool tileHorizontally, bool tileVertically, int regionLeft,
                       int regionTop, int regionWidth, int regionHeight, uint32_t colour,
                       float alpha);
// Repeats the entry over the culling rectangle in the tiled directions; the region arguments
// are taken for symmetry with the texture form and not used.
bool Texture_DrawPageTiled(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y,
                           float xScale, float yScale, bool tileHorizontally, bool tileVertically,
                           int regionLeft, int regionTop, int regionWidth, int regionHeight,
                           uint32_t colour, float alpha);
