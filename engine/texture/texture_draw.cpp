// The whole-image and page-entry quad forms; they keep no state of their own.
#include "engine/texture/texture_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/device_texture.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/vertex_batcher.h"

namespace {

constexpr float kRotateThreshold = 0.001f;

struct SCorner {
    float x, y;
};

// Corner codes in the low red and blue bits: top-left, top-right, bottom-right, bottom-left.
uint32_t WithCornerId(uint32_t colour, int corner) {
    static const uint32_t kCodes[4] = {0x000000, 0x000001, 0x010000, 0x010001};
    return (colour & ~0x010001u) | kCodes[corner];
}

// Writes one quad: corners top-left, top-right, bottom-right, bottom-left.
bool WriteQuad(SDeviceTexture* t, const SCorner c[4], float u0, float v0, float u1, float v1,
               const uint32_t colour[4], bool cornerIds) {
    auto* v = static_cast<SVertexPCT*>(
        GR_D3D_ReserveVertices(kPrimTriangleList, t, kVertexPosColourUV, 6));
    if (!v) return false;
    const float z = Draw_GetDepth();
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    const int order[6] = {0, 1, 2, 2, 3, 0};
    const bool ids = cornerIds && Draw_GetCornerIds();
    for (int i = 0; i < 6; ++i) {
        int k = order[i];
        v[i] = {c[k].x, c[k].y, z, ids ? WithCornerId(colour[k], k) : colour[k], us[k], vs[k]};
    }
    return true;
}

bool WriteQuadOneColour(SDeviceTexture* t, const SCorner c[4], float u0, float v0, float u1,
                        float v1, uint32_t colour, bool cornerIds) {
    const uint32_t cs[4] = {colour, colour, colour, colour};
    return WriteQuad(t, c, u0, v0, u1, v1, cs, cornerIds);
}

// Corner offsets (left, top, right, bottom) about (x, y), rotated when the angle matters.
void Corners(float x, float y, float l, float t, float r, float b, float angle, SCorner c[4]) {
    if (std::fabs(angle) < kRotateThreshold) {
        c[0] = {x + l, y + t}, c[1] = {x + r, y + t}, c[2] = {x + r, y + b}, c[3] = {x + l, y + b};
        return;
    }
    const float s = std::sin(angle), k = std::cos(angle);
    const float dx[4] = {l, r, r, l}, dy[4] = {t, t, b, b};
    for (int i = 0; i < 4; ++i)
        c[i] = {x + dx[i] * k + dy[i] * s, y - dx[i] * s + dy[i] * k};
}

uint32_t DrawAlphaWhite() {
    return static_cast<uint32_t>(Draw_GetAlphaByte()) << 24 | 0xFFFFFF;
}

STextureEntry* PageTexture(TexturePageEntry* e) {
    return e ? Texture_Entry(e->texture) : nullptr;
}

void PageUVs(const TexturePageEntry& e, const STextureEntry& t, float uv[4]) {
    uv[0] = static_cast<float>(e.sourceX) * t.texelWidth;
    uv[1] = static_cast<float>(e.sourceY) * t.texelHeight;
    uv[2] = static_cast<float>(e.sourceX + e.sourceWidth) * t.texelWidth;
    uv[3] = static_cast<float>(e.sourceY + e.sourceHeight) * t.texelHeight;
}

void MendZeroTarget(TexturePageEntry* e) {
    if (e->targetWidth == 0) e->targetWidth = 1;
    if (e->targetHeight == 0) e->targetHeight = 1;
}

}  // namespace

uint32_t Texture_PackColour(uint32_t colour, float alpha) {
    float a = alpha * 255.0f;
    uint32_t byte = a >= 255 ? 255 : (a > 0 ? static_cast<uint32_t>(a) : 0);
    return byte << 24 | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

bool Texture_Draw(int id, float x, float y) {
    STextureEntry* t = Texture_Entry(id);
    if (!t) return false;
    SCorner c[4];
    Corners(x, y, 0, 0, t->width, t->height, 0, c);
    return WriteQuadOneColour(t->deviceTexture, c, 0, 0, t->width * t->texelWidth,
                              t->height * t->texelHeight, DrawAlphaWhite(), true);
}

bool Texture_DrawPage(TexturePageEntry* e, float x, float y) {
    STextureEntry* t = PageTexture(e);
    if (!t) return false;
    MendZeroTarget(e);
    SCorner c[4];
    Corners(x, y, e->targetX, e->targetY, e->targetX + e->targetWidth, e->targetY + e->targetHeight,
            0, c);
    float uv[4];
    PageUVs(*e, *t, uv);
    return WriteQuadOneColour(t->deviceTexture, c, uv[0], uv[1], uv[2], uv[3], DrawAlphaWhite(),
                              true);
}

bool Texture_DrawExt(int id, float xOrigin, float yOrigin, float x, float y, float xScale,
                     float yScale, float angle, uint32_t colour, float alpha) {
    STextureEntry* t = Texture_Entry(id);
    if (!t) return false;
    if (t->width == 0 || t->height == 0) {
        t->width = t->height = 8;
        t->texelWidth = t->texelHeight = 0.125f;
    }
    float l = -xScale * xOrigin, tp = -yScale * yOrigin;
    SCorner c[4];
    Corners(x, y, l, tp, l + xScale * t->width, tp + yScale * t->height, angle, c);
    return WriteQuadOneColour(t->deviceTexture, c, 0, 0, t->width * t->texelWidth,
                              t->height * t->texelHeight, Texture_PackColour(colour, alpha), false);
}

bool Texture_DrawPageExt(TexturePageEntry* e, float xOrigin, float yOrigin, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colour, float alpha) {
    STextureEntry* t = PageTexture(e);
    if (!t) return false;
    MendZeroTarget(e);
    float l = -xScale * (xOrigin - e->targetX), tp = -yScale * (yOrigin - e->targetY);
    SCorner c[4];
    Corners(x, y, l, tp, l + xScale * e->targetWidth, tp + yScale * e->targetHeight, angle, c);
    float uv[4];
    PageUVs(*e, *t, uv);
    return WriteQuadOneColour(t->deviceTexture, c, uv[0], uv[1], uv[2], uv[3],
                              Texture_PackColour(colour, alpha), true);
}

bool Texture_DrawPagePart(TexturePageEntry* e, float left, float top, float width, float height,
                          float x, float y, float xScale, float yScale, float angle,
                          uint32_t colour, float alpha) {
    STextureEntry* t = PageTexture(e);
    if (!t || e->targetWidth == 0 || e->targetHeight == 0) return false;
    const float s = std::sin(angle), k = std::cos(angle);
    float startX = left - e->targetX, startY = top - e->targetY;
    if (e->targetX > left) {
        float d = e->targetX - left;
        width -= d;
        startX = 0;
        x += std::trunc(d * k * xScale);
        y -= std::trunc(d * s * yScale);
    }
    if (e->targetY > top) {
        float d = e->targetY - top;
        height -= d;
        startY = 0;
        x += std::trunc(d * s * xScale);
        y += std::trunc(d * k * yScale);
    }
    width = std::min(width, static_cast<float>(e->targetWidth));
    height = std::min(height, static_cast<float>(e->targetHeight));
    SCorner c[4];
    Corners(x, y, 0, 0, width * xScale, height * yScale, angle, c);
    const float rx = static_cast<float>(e->sourceWidth) / e->targetWidth;
    const float ry = static_cast<float>(e->sourceHeight) / e->targetHeight;
    const float u0 = (e->sourceX + rx * startX) * t->texelWidth;
    const float v0 = (e->sourceY + ry * startY) * t->texelHeight;
    const float u1 = (e->sourceX + rx * startX + rx * width) * t->texelWidth;
    const float v1 = (e->sourceY + ry * startY + ry * height) * t->texelHeight;
    return WriteQuadOneColour(t->deviceTexture, c, u0, v0, u1, v1,
                              Texture_PackColour(colour, alpha), true);
}

bool Texture_DrawPagePos(TexturePageEntry* e, float x1, float y1, float x2, float y2, float x3,
                         float y3, float x4, float y4, uint32_t colour, float alpha) {
    STextureEntry* t = PageTexture(e);
    if (!t) return false;
    const SCorner c[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    float uv[4];
    PageUVs(*e, *t, uv);
    return WriteQuadOneColour(t->deviceTexture, c, uv[0], uv[1], uv[2], uv[3],
                              Texture_PackColour(colour, alpha), true);
}
