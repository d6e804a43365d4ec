// CGlyphCache: one texture of equal cells holding the rasterised glyphs of a TrueType font,
// reused in least-recently-used order.
#pragma once

#include <cstdint>
#include <list>

struct SGlyph;
struct SDeviceTexture;
typedef struct FT_FaceRec_* FT_Face;

class CGlyphCache {
public:
    CGlyphCache() = default;
    ~CGlyphCache();
    CGlyphCache(const CGlyphCache&) = delete;
    CGlyphCache& operator=(const CGlyphCache&) = delete;

    // Makes the texture and the cells for the face (which the cache then owns).
    void Init(int textureWidth, int textureHeight, FT_Face face);
    // Places the glyph in the least recently used cell and rasterises it there.
    void Allocate(SGlyph* glyph);
    void FreeCells();
    // Closes the face; the texture id belongs to the font, which releases it.
    void CloseFace();
    // The texture id was released: nothing is written to it any more.
    void DropTexture() {
        device_ = nullptr;
        textureId_ = -1;
    }

    int TextureId() const { return textureId_; }
    FT_Face Face() const { return face_; }
    void SetFace(FT_Face face) { face_ = face; }
    int CellCount() const { return static_cast<int>(cells_.size()); }
    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }

private:
    struct SCell {
        SGlyph* glyph = nullptr;
        int x = 0, y = 0;
    };
    void ClearCell(const SCell& cell);

    std::list<SCell> cells_;  // front: most recently used
    SDeviceTexture* device_ = nullptr;
    int textureId_ = -1;
    FT_Face face_ = nullptr;
    int cellWidth_ = 0, cellHeight_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
    int padX_ = 2, padY_ = 2;
};
