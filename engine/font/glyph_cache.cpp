// The glyph cache of a TrueType font: equal cells on one texture, least recently used first
// to be reused, each glyph rasterised into its cell on first lookup.
#include "engine/font/glyph_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/font/font.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/texture/texture_table.h"

namespace {

// Shares one texture among a font's glyphs by cutting it into equal cells. Init takes over the
// face, makes the texture and lays out the cells; Allocate then takes the back cell for a glyph,
// draws into the device texture's system copy and uploads that rectangle. A glyph's x and y give
// its cell, and -1 means it has none. Only Allocate reorders the list, so the back is the cell
// filled longest ago. Cleared and drawn texels are both white, and only alpha carries the shape.
constexpr uint32_t kClearTexel = 0x00FFFFFFu;  // white, transparent

// ceil(v / 64) of a 26.6 value, as an arithmetic shift.
int Ceil26(long v) {
    return static_cast<int>((v + 63) >> 6);
}

// The coverage of bitmap pixel (row, column) as an alpha byte; -1 for an unknown mode.
int Coverage(const FT_Bitmap& b, int row, int column) {
    const unsigned char* line = b.buffer + static_cast<long>(row) * b.pitch;
    switch (b.pixel_mode) {
        case FT_PIXEL_MODE_MONO:
            // The leftmost pixel is the highest bit: column 10 is bit 5 of byte 1.
            return (line[column >> 3] >> (7 - (column & 7)) & 1) ? 255 : 0;
        case FT_PIXEL_MODE_GRAY2:
            return (line[column >> 2] >> (6 - 2 * (column & 3)) & 3) * 63;
        case FT_PIXEL_MODE_GRAY4:
            return (line[column >> 1] >> (4 - 4 * (column & 1)) & 15) * 7;
        case FT_PIXEL_MODE_GRAY:
        case FT_PIXEL_MODE_LCD:
        case FT_PIXEL_MODE_LCD_V:
            return line[column];
        default:
            return -1;
    }
}

}  // namespace

CGlyphCache::~CGlyphCache() {
    FreeCells();
    CloseFace();
}

void CGlyphCache::Init(int textureWidth, int textureHeight, FT_Face face) {
    face_ = face;
    textureWidth_ = textureWidth;
    textureHeight_ = textureHeight;
    textureId_ = Texture_CreateEmpty(textureWidth, textureHeight, false);
    device_ = Texture_GetDeviceTexture(textureId_);
    if (device_) {
        for (uint32_t& texel : device_->systemCopy)
            texel = kClearTexel;
    }
    padX_ = padY_ = 2;
    cellWidth_ = Ceil26(face->size->metrics.max_advance);
    cellHeight_ = Ceil26(face->size->metrics.height);
    FreeCells();
    // Without cells Allocate returns at once, and the divisions below never meet a zero divisor.
    if (cellWidth_ <= 0 || cellHeight_ <= 0) return;
    // With cells of 20 by 24 on a 512 by 512 texture this is 19 rows of 23, or 437 cells.
    const int count =
        ((textureHeight - 4) / (cellHeight_ + padY_)) * ((textureWidth - 4) / (cellWidth_ + padX_));
    int x = padX_, y = padY_;
    for (int i = 0; i < count; ++i) {
        cells_.push_back({nullptr, x, y});
        x += cellWidth_ + padX_;
        // The next cell would cross the right edge: after the 23rd cell at x 486, 508 exceeds 492
        // and a new row starts.
        if (x > textureWidth - cellWidth_) {
            x = padX_;
            y += cellHeight_ + padY_;
        }
    }
}

void CGlyphCache::ClearCell(const SCell& cell) {
    if (!device_) return;
    const int w = device_->Width(), h = device_->Height();
    for (int r = cell.y; r < cell.y + cellHeight_ && r < h; ++r)
        for (int c = cell.x; c < cell.x + cellWidth_ && c < w; ++c)
            device_->systemCopy[static_cast<size_t>(r) * w + c] = kClearTexel;
}

void CGlyphCache::Allocate(SGlyph* glyph) {
    if (cells_.empty()) return;
    cells_.splice(cells_.begin(), cells_, std::prev(cells_.end()));
    SCell& cell = cells_.front();
    if (cell.glyph) {
        // The evicted glyph loses its position, since the cell is about to show another character.
        cell.glyph->x = cell.glyph->y = -1;
        GR_D3D_FlushBatch();  // quads still waiting may show the glyph this cell held
    }
    cell.glyph = glyph;
    glyph->x = static_cast<int16_t>(cell.x);
    glyph->y = static_cast<int16_t>(cell.y);
    // A smaller glyph would otherwise leave parts of the old one around it.
    ClearCell(cell);
    if (!face_ || !device_) return;
    const FT_UInt index = FT_Get_Char_Index(face_, glyph->character);
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& b = face_->glyph->bitmap;
        // Rows are placed from the top of the line, so glyphs share a baseline: ascender 1024 less
        // bearing 704 puts the first row 5 pixels down.
        const int top =
            cell.y + Ceil26(face_->size->metrics.ascender - face_->glyph->metrics.horiBearingY);
        const int w = device_->Width(), h = device_->Height();
        for (int r = 0; r < static_cast<int>(b.rows); ++r) {
            const int ty = top + r;
            if (ty < 0 || ty >= h) continue;
            for (int c = 0; c < static_cast<int>(b.width); ++c) {
                const int tx = cell.x + c;
                const int alpha = Coverage(b, r, c);
                if (alpha < 0) break;
                if (tx < 0 || tx >= w) continue;
                device_->systemCopy[static_cast<size_t>(ty) * w + tx] =
                    static_cast<uint32_t>(alpha) << 24 | 0xFFFFFF;
            }
        }
    }
    GR_Texture_UpdateRect(device_, cell.x, cell.y, cellWidth_, cellHeight_);
}

void CGlyphCache::FreeCells() {
    cells_.clear();
}

// Setting null lets the destructor follow an earlier close without closing the face twice.
void CGlyphCache::CloseFace() {
    if (face_) FT_Done_Face(face_);
    face_ = nullptr;
}
