// Drawing a texture id or a texture-page entry as a quad in the vertex batcher.
#pragma once

#include <cstdint>

#include "engine/texture/texture_table.h"

// Script colour 0xBBGGRR and alpha 0..1 to 0xAARRGGBB, the alpha truncated.
uint32_t Texture_PackColour(uint32_t colour, float alpha);

bool Texture_Draw(int id, float x, float y);
bool Texture_DrawPage(TexturePageEntry* entry, float x, float y);
bool Texture_DrawExt(int id, float xOrigin, float yOrigin, float x, float y, float xScale,
                     float yScale, float angle, uint32_t colour, float alpha);
bool Texture_DrawPageExt(TexturePageEntry* entry, float xOrigin, float yOrigin, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colour, float alpha);
// Left, top, width and height are in the untrimmed image's coordinates.
bool Texture_DrawPagePart(TexturePageEntry* entry, float left, float top, float width, float height,
                          float x, float y, float xScale, float yScale, float angle,
                          uint32_t colour, float alpha);
bool Texture_DrawPagePos(TexturePageEntry* entry, float x1, float y1, float x2, float y2, float x3,
                         float y3, float x4, float y4, uint32_t colour, float alpha);
