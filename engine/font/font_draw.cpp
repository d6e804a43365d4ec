// Drawing one line of a font: texture fonts as one reservation of glyph quads, sprite fonts
// frame by frame, and the four-colour forms glyph by glyph through the general draws.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/font/font.h"
#include "engine/font/font_sprites.h"
#include "engine/graphics/device/colour.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/texture/texture_draw.h"

namespace {

// Draws one line of glyphs by walking a pen from (x, y) and moving it by the scaled advance of
// each glyph found. The single-colour forms branch on sprite_: DrawTextured looks up its glyphs,
// reserves six vertices for each visible one and fills them, while DrawSprite hands frames to the
// installed sprite access, in rows when the line is unturned. The four-colour forms share
// DrawGlyphsColoured, which gives every glyph its own corner colours. Screen y grows downwards, so
// a positive angle carries the pen upwards.
constexpr float kDegreesToRadians = 0.017453292f;

// Position t as a part of the line's width, for the colour blend: 30 of 120 gives 0.25. A zero
// width gives 0 instead of a division by zero.
float Fraction(int t, int width) {
    return width != 0 ? static_cast<float>(t) / static_cast<float>(width) : 0.0f;
}

}  // namespace

void CFontQV::Draw(float x, float y, std::u16string_view line, uint32_t colour, float alpha) {
    if (sprite_ >= 0)
        DrawSprite(x, y, line, xScale_, yScale_, 0, colour, alpha);
    else
        DrawTextured(x, y, line, xScale_, yScale_, 0, colour, alpha);
}

void CFontQV::DrawTransformed(float x, float y, std::u16string_view line, float xScale,
                              float yScale, float angle, uint32_t colour, float alpha) {
    if (sprite_ >= 0)
        DrawSprite(x, y, line, xScale, yScale, angle, colour, alpha);
    else
        DrawTextured(x, y, line, xScale, yScale, angle, colour, alpha);
}

void CFontQV::DrawTextured(float x, float y, std::u16string_view line, float sx, float sy,
                           float angle, uint32_t colour, float alpha) {
    const int id = entry_ ? entry_->texture : texture_;
    // entry_ takes precedence, so a negative texture_ ends the draw only when there is no entry.
    if ((!entry_ && texture_ < 0) || line.empty()) return;
    STextureEntry* tex = Texture_Entry(id);
    if (!tex) return;
    const uint32_t packed = Texture_PackColour(colour, alpha);
    const bool cornerIds = Draw_GetCornerIds();
    const float z = Draw_GetDepth();
    const float e = inflation_;
    // Glyphs are looked up before the reservation: a lookup may rasterise into the cache.
    std::vector<SGlyph> found;
    // The glyphs are kept as copies, so the loop that fills the vertices needs no further lookup.
    found.reserve(line.size());
    for (char16_t c : line)
        if (const SGlyph* g = FindGlyph(static_cast<uint16_t>(c))) found.push_back(*g);
    // A glyph without a cell (a cache too small for the size) only moves the pen.
    const auto resident = [](const SGlyph& g) { return g.x >= 0 && g.y >= 0; };
    // This count must match what the loop below writes. With five glyphs found and one of them not
    // resident, 24 vertices are reserved.
    const int drawn = static_cast<int>(std::count_if(found.begin(), found.end(), resident));
    if (drawn == 0) return;
    auto* v = static_cast<SVertexPCT*>(GR_D3D_ReserveVertices(kPrimTriangleList, tex->deviceTexture,
                                                              kVertexPosColourUV, 6 * drawn));
    if (!v) return;
    const bool rotated = std::fabs(angle) >= 0.001f;
    const float a = angle * kDegreesToRadians;
    const float cs = std::cos(a), sn = std::sin(a);
    // F and G are the pen's step per unit of advance, x scale included. At sx = 2 and 90 degrees F
    // is about 0 and G is 2, so an advance of 10 moves the pen 20 upwards.
    const float F = sx * cs, G = sx * sn;
    float penX = x, penY = y;
    for (const SGlyph& glyph : found) {
        const SGlyph* g = &glyph;
        float u0, v0, u1, v1;
        if (entry_) {
            // Cells are relative to the entry's place on its texture, so its source origin is
            // added before scaling by the texel size. With sourceX 100, a cell at 20 that is 8
            // wide and e = 0, u covers texels 120 to 128.
            u0 = (static_cast<float>(entry_->sourceX + g->x) - e) * tex->texelWidth;
            u1 = (static_cast<float>(entry_->sourceX + g->x + g->width) + e) * tex->texelWidth;
            v0 = (static_cast<float>(entry_->sourceY + g->y) - e) * tex->texelHeight;
            v1 = (static_cast<float>(entry_->sourceY + g->y + g->height) + e) * tex->texelHeight;
        } else {
            u0 = static_cast<float>(g->x) * tex->texelWidth;
            u1 = static_cast<float>(g->x + g->width) * tex->texelWidth;
            v0 = static_cast<float>(g->y) * tex->texelHeight;
            v1 = static_cast<float>(g->y + g->height) * tex->texelHeight;
        }
        STexturePoint p[4];  // top-left, top-right, bottom-right, bottom-left
        const float W = static_cast<float>(g->width) * sx, H = static_cast<float>(g->height) * sy;
        if (!rotated) {
            // The offset shifts only this quad; the pen itself moves by the advance alone.
            const float X = penX + static_cast<float>(g->offset) * sx;
            p[0] = {X - e, penY - e};
            p[1] = {X + W + e, penY - e};
            p[2] = {X + W + e, penY + H + e};
            p[3] = {X - e, penY + H + e};
            penX += static_cast<float>(g->advance) * sx;
        } else {
            // (I, J) is the turned top-left corner. The others add the width vector (W * cs, -W *
            // sn) and the height vector (H * sn, H * cs): at 90 degrees with W = 8 and H = 10,
            // top-right lies 8 above it and bottom-left 10 to its right.
            const float I = penX + F * static_cast<float>(g->offset);
            const float J = penY - G * static_cast<float>(g->offset);
            p[0] = {I - e, J - e};
            p[1] = {I + W * cs - e, J - W * sn - e};
            p[2] = {I + W * cs + H * sn + e, J - W * sn + H * cs + e};
            p[3] = {I + H * sn + e, J + H * cs + e};
            penX += F * static_cast<float>(g->advance);
            penY -= G * static_cast<float>(g->advance);
        }
        // Skipped only after the pen has moved, so later glyphs keep their places. It must be the
        // same test that sized the reservation.
        if (!resident(glyph)) continue;
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        // Two triangles, 0-1-2 and 2-3-0, share the diagonal from top-left to bottom-right. The
        // index also serves as the corner id, so a repeated corner gets the same id both times.
        static const int kOrder[6] = {0, 1, 2, 2, 3, 0};
        for (int i = 0; i < 6; ++i) {
            const int k = kOrder[i];
            *v++ = {p[k].x, p[k].y, z, cornerIds ? Texture_WithCornerId(packed, k) : packed,
                    us[k],  vs[k]};
        }
    }
}

void CFontQV::DrawSprite(float x, float y, std::u16string_view line, float sx, float sy,
                         float angle, uint32_t colour, float alpha) {
    SFontSpriteFacts facts;
    // This also covers the Font_Sprites() calls below: the facts are refused when no
    // implementation is installed.
    if (!Font_SpriteFacts(sprite_, &facts)) return;
    const bool rotated = std::fabs(angle) >= 0.001f;
    const float a = angle * kDegreesToRadians;
    const float F = sx * std::cos(a), G = sx * std::sin(a);
    float penX = x, penY = y;
    // An unturned line's frames go in rows: the sprite is found and checked once a row.
    constexpr int kRow = 64;
    int frames[kRow];
    float xs[kRow];
    int pending = 0;
    // One y serves the whole row because penY never changes on an unturned line. On a turned line
    // nothing is ever pending, so the final call does nothing.
    const auto drawRow = [&] {
        if (pending > 0)
            Font_Sprites()->DrawRow(sprite_, frames, xs, pending, penY, sx, sy, angle, colour,
                                    alpha);
        pending = 0;
    };
    for (char16_t c : line) {
        const SGlyph* g = FindGlyph(static_cast<uint16_t>(c));
        if (!g) continue;
        // A space draws no frame but still moves the pen below.
        if (c != u' ') {
            if (!rotated) {
                // In a sprite font the glyph's width field holds the frame number, not a size.
                frames[pending] = g->width;
                xs[pending] = penX + static_cast<float>(g->offset) * sx;
                // Emptying the row at 64 keeps the next write inside the arrays: 150 visible
                // glyphs go out as 64, 64 and 22.
                if (++pending == kRow) drawRow();
            } else {
                Font_Sprites()->Draw(sprite_, g->width, penX + F * static_cast<float>(g->offset),
                                     penY - G * static_cast<float>(g->offset), sx, sy, angle,
                                     colour, alpha);
            }
        }
        if (!rotated) {
            penX += static_cast<float>(g->advance) * sx;
        } else {
            penX += F * static_cast<float>(g->advance);
            penY -= G * static_cast<float>(g->advance);
        }
    }
    // Sends the last, partly filled row, which the loop leaves pending.
    drawRow();
}

void CFontQV::DrawColour(float x, float y, std::u16string_view line, uint32_t c1, uint32_t c2,
                         uint32_t c3, uint32_t c4, float alpha) {
    // The colours belong to the corners of the whole line, not of each glyph: top-left, top-right,
    // bottom-right, bottom-left.
    const uint32_t colours[4] = {c1, c2, c3, c4};
    DrawGlyphsColoured(x, y, line, xScale_, yScale_, 0, false, colours, alpha);
}

void CFontQV::DrawTransformedColour(float x, float y, std::u16string_view line, float xScale,
                                    float yScale, float angle, uint32_t c1, uint32_t c2,
                                    uint32_t c3, uint32_t c4, float alpha) {
    const uint32_t colours[4] = {c1, c2, c3, c4};
    // The transformed flag is set even for an angle of 0, so text from a glyph cache is scaled
    // here, unlike in DrawColour.
    DrawGlyphsColoured(x, y, line, xScale, yScale, angle, true, colours, alpha);
}

void CFontQV::DrawGlyphsColoured(float x, float y, std::u16string_view line, float sx, float sy,
                                 float angleDegrees, bool transformed, const uint32_t c[4],
                                 float alpha) {
    SFontSpriteFacts facts;
    if (sprite_ >= 0 && !Font_SpriteFacts(sprite_, &facts)) return;
    const int width = TextWidth(line);
    // The texture draws take this angle in radians, while the sprite draw below is given degrees.
    const float a = transformed ? angleDegrees * kDegreesToRadians : 0.0f;
    const float cs = std::cos(a), sn = std::sin(a);
    // Textures drawn from a glyph cache keep their pixel size in the untransformed form.
    const bool cached = sprite_ < 0 && !entry_;
    // Only the glyph's size is held back; the pen still steps by sx. At sx = 2 a cached glyph
    // keeps its size but the next one starts twice as far away.
    const float gx = transformed || !cached ? sx : 1.0f, gy = transformed || !cached ? sy : 1.0f;
    float penX = x, penY = y;
    // Sums unscaled advances apart from the pen, so scale and angle do not affect the blend.
    int t = 0;
    for (char16_t ch : line) {
        const SGlyph* g = FindGlyph(static_cast<uint16_t>(ch));
        if (!g) continue;
        // Both edges come from the running sum, so one glyph's right colours are the next one's
        // left colours. At t = 40 with an advance of 20 in a width of 100, the blend runs from 0.4
        // to 0.6.
        const float at0 = Fraction(t, width), at1 = Fraction(t + g->advance, width);
        const uint32_t tl = Colour_Merge(c[0], c[1], at0), tr = Colour_Merge(c[0], c[1], at1);
        const uint32_t br = Colour_Merge(c[3], c[2], at1), bl = Colour_Merge(c[3], c[2], at0);
        const float off = static_cast<float>(g->offset), adv = static_cast<float>(g->advance);
        const float px = transformed ? penX + cs * off * sx : penX + off * sx;
        const float py = transformed ? penY - sn * off * sx : penY;
        const float left = g->x, top = g->y, w = g->width, h = g->height;
        // The cell test applies to texture fonts only, and the empty branch still reaches the pen
        // step below.
        if (sprite_ < 0 && (g->x < 0 || g->y < 0)) {
            // not resident: nothing to draw
        } else if (sprite_ >= 0) {
            if (ch != u' ')
                Font_Sprites()->DrawGeneral(
                    sprite_, g->width, 0, 0, static_cast<float>(facts.width),
                    static_cast<float>(facts.height), px, py, sx, sy,
                    transformed ? angleDegrees : 0.0f, tl, tr, br, bl, alpha);
        } else if (entry_) {
            Texture_DrawPageGeneral(entry_, left, top, w, h, px, py, gx, gy, a, tl, tr, br, bl,
                                    alpha);
        } else {
            Texture_DrawGeneral(texture_, left, top, w, h, px, py, gx, gy, a, tl, tr, br, bl,
                                alpha);
        }
        if (transformed) {
            penX += cs * adv * sx;
            penY -= sn * adv * sx;
        } else {
            penX += adv * sx;
        }
        t += g->advance;
    }
}
