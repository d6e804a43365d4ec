// CFontQV: one font of the font table (game data, sprite, TrueType or the built-in default),
// its glyph records, lookup, measuring and the per-line glyph drawing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/font/glyph_cache.h"
#include "engine/texture/texture_table.h"

// One glyph, 16 bytes, the same layout in the game data and for glyphs made at run time.
#pragma pack(push, 1)
struct SGlyph {
    uint16_t character;
    int16_t x, y;           // rectangle in the font image or cache; -1 when not resident
    int16_t width, height;  // sprite fonts: frame index and sprite height
    int16_t advance;        // how far the pen moves after the character
    int16_t offset;         // where the rectangle starts relative to the pen
    uint16_t kerningCount;
};
#pragma pack(pop)
static_assert(sizeof(SGlyph) == 16);

class CFontQV {
public:
    CFontQV();  // empty
    // TrueType form: reads and parses the file at once; glyphs are rasterised on lookup.
    CFontQV(const std::string& fileName, int size, bool bold, bool italic, int first, int last);
    // Sprite form: one frame per character of the UTF-8 map.
    CFontQV(int sprite, std::string_view map, bool proportional, int separation);
    virtual ~CFontQV();
    CFontQV(const CFontQV&) = delete;
    CFontQV& operator=(const CFontQV&) = delete;

    // A game-data font from its record at recordAt of the FORM image; false (with the font
    // left empty) when the record, a glyph or the page entry lies outside the data.
    bool LoadFromChunk(uint8_t* form, size_t formSize, uint32_t recordAt);
    // The built-in default font: an entry covering the whole width x height image of the
    // texture id, and glyph boxes {x, y, width, height} for the characters from first on.
    void LoadDefault(int textureId, int width, int height, const uint8_t* boxes, int count,
                     int first);
    void Reset();

    SGlyph* FindGlyph(uint16_t character);
    int GetAdvance(uint16_t character);
    int TextWidth(std::u16string_view text);
    int GetLineHeight() const { return lineHeight_; }
    // A number of its own for each set of glyphs the font takes (a load, a reset): text laid
    // out in the font is kept by it.
    uint64_t LayoutSerial() const { return layoutSerial_; }
    // No glyph lookup rasterises: the font has no glyph cache to fill.
    bool MeasuresWithoutRasterising() const { return cache_.CellCount() == 0; }

    const char* GetName() const { return hasName_ ? name_.c_str() : nullptr; }
    int GetSize() const { return size_; }
    bool GetBold() const { return bold_; }
    bool GetItalic() const { return italic_; }
    int GetFirst() const { return first_; }
    int GetLast() const { return last_; }
    int GetSprite() const { return sprite_; }
    int GetTextureId() const { return texture_; }
    TexturePageEntry* GetEntry() const { return entry_; }
    // The texture value scripts get: the page entry's handle, else the texture id.
    int64_t GetTexture() const;
    int GetGlyphCount() const { return static_cast<int>(glyphs_.size()); }
    float GetXScale() const { return xScale_; }
    float GetYScale() const { return yScale_; }
    CGlyphCache& Cache() { return cache_; }

    // Lines start at the pen (x, y); colours are script colours, angles degrees.
    void Draw(float x, float y, std::u16string_view line, uint32_t colour, float alpha);
    void DrawTransformed(float x, float y, std::u16string_view line, float xScale, float yScale,
                         float angle, uint32_t colour, float alpha);
    void DrawColour(float x, float y, std::u16string_view line, uint32_t c1, uint32_t c2,
                    uint32_t c3, uint32_t c4, float alpha);
    void DrawTransformedColour(float x, float y, std::u16string_view line, float xScale,
                               float yScale, float angle, uint32_t c1, uint32_t c2, uint32_t c3,
                               uint32_t c4, float alpha);

    void FreeTexture();

private:
    void LoadFreeType();
    void SortGlyphs();
    // Notes the glyph the search finds for each of the first characters, once the glyphs are
    // all in place: text is drawn glyph by glyph, and most of it is in this range.
    void IndexGlyphs();
    SGlyph* SearchGlyph(uint16_t character) const;
    void DrawTextured(float x, float y, std::u16string_view line, float sx, float sy, float angle,
                      uint32_t colour, float alpha);
    void DrawSprite(float x, float y, std::u16string_view line, float sx, float sy, float angle,
                    uint32_t colour, float alpha);
    void DrawGlyphsColoured(float x, float y, std::u16string_view line, float sx, float sy,
                            float angleDegrees, bool transformed, const uint32_t colours[4],
                            float alpha);

    std::string name_;
    bool hasName_ = false;
    int size_ = 12;
    bool bold_ = false, italic_ = false;
    int first_ = 32, last_ = 128;
    int sprite_ = -1;
    int lineHeight_ = 0;
    int texture_ = -1;
    TexturePageEntry* entry_ = nullptr;
    std::unique_ptr<TexturePageEntry> ownEntry_;  // the default font's entry
    std::vector<SGlyph*> glyphs_;                 // ascending by character
    std::vector<SGlyph> ownGlyphs_;  // glyphs made at run time (the table points into it)
    static constexpr uint16_t kIndexedCharacters = 128;
    std::array<SGlyph*, kIndexedCharacters> indexed_{};  // what SearchGlyph finds for each
    float xScale_ = 1, yScale_ = 1;
    float inflation_ = 0.5f;
    uint64_t layoutSerial_ = 0;
    std::vector<uint8_t> fileData_;
    CGlyphCache cache_;
};
