// CFontQV set-up: the empty font, game-data fonts from their FONT records, sprite fonts, the
// default font, glyph lookup and measuring.
#include "engine/font/font.h"

#include <algorithm>
#include <cstring>

#include "engine/code/utf8.h"
#include "engine/font/font_sprites.h"
#include "engine/form/form_layout.h"
#include "engine/texture/texture_table.h"

namespace {

uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

float ReadF32(const uint8_t* p) {
    float v;
    std::memcpy(&v, p, 4);
    return v;
}

bool Inside(size_t formSize, uint64_t at, uint64_t bytes) {
    return at + bytes <= formSize;
}

// A zero-terminated string reference; empty when it is 0 or runs past the data.
bool ReadString(const uint8_t* form, size_t formSize, uint32_t at, std::string& out) {
    if (at == 0 || at >= formSize) return false;
    const void* end = std::memchr(form + at, 0, formSize - at);
    if (!end) return false;
    out.assign(reinterpret_cast<const char*>(form + at));
    return true;
}

uint64_t g_layoutSerials = 0;

// Glyphs in ascending character order.
bool Glyph_Compare(const SGlyph* a, const SGlyph* b) {
    return a->character < b->character;
}

}  // namespace

CFontQV::CFontQV() {
    Reset();
}

CFontQV::~CFontQV() {
    Reset();
    cache_.FreeCells();
}

void CFontQV::Reset() {
    layoutSerial_ = ++g_layoutSerials;
    name_.clear();
    hasName_ = false;
    cache_.FreeCells();
    cache_.CloseFace();  // before the file data, which the face reads from
    fileData_.clear();
    FreeTexture();
    ownEntry_.reset();
    size_ = 12;
    bold_ = italic_ = false;
    first_ = 32;
    last_ = 128;
    xScale_ = yScale_ = 1;
    inflation_ = 0.5f;
    sprite_ = -1;
    entry_ = nullptr;
    lineHeight_ = 0;
    glyphs_.clear();
    ownGlyphs_.clear();
    indexed_.fill(nullptr);
}

void CFontQV::FreeTexture() {
    if (texture_ != -1) Texture_Free(texture_);
    texture_ = -1;
    cache_.DropTexture();
}

bool CFontQV::LoadFromChunk(uint8_t* form, size_t formSize, uint32_t at) {
    namespace F = form_layout::font;
    Reset();
    if (!Inside(formSize, at, F::kHead)) return false;
    const uint8_t* r = form + at;
    const uint32_t entryAt = ReadU32(r + 28);
    const uint32_t count = ReadU32(r + 40);
    if (entryAt != 0 && !Inside(formSize, entryAt, sizeof(TexturePageEntry))) return false;
    if (!Inside(formSize, uint64_t{at} + F::kHead, uint64_t{count} * 4)) return false;
    std::vector<SGlyph*> glyphs(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t g = ReadU32(r + F::kHead + i * 4);
        if (g == 0 || !Inside(formSize, g, F::kGlyphSize)) return false;
        glyphs[i] = reinterpret_cast<SGlyph*>(form + g);
    }
    entry_ = entryAt ? reinterpret_cast<TexturePageEntry*>(form + entryAt) : nullptr;
    int32_t size;
    std::memcpy(&size, r + 8, 4);
    size_ = size;
    bold_ = ReadU32(r + 12) != 0;
    italic_ = ReadU32(r + 16) != 0;
    uint16_t first;
    std::memcpy(&first, r + 20, 2);
    first_ = first;
    last_ = static_cast<int>(ReadU32(r + 24));
    xScale_ = ReadF32(r + 32);
    yScale_ = ReadF32(r + 36);
    hasName_ = ReadString(form, formSize, ReadU32(r + 4), name_);
    glyphs_ = std::move(glyphs);
    SortGlyphs();  // lookups need ascending characters; written data is already so
    IndexGlyphs();
    for (const SGlyph* g : glyphs_)
        lineHeight_ = std::max<int>(lineHeight_, g->height);
    return true;
}

void CFontQV::LoadDefault(int textureId, int width, int height, const uint8_t* boxes, int count,
                          int first) {
    Reset();
    const auto w = static_cast<int16_t>(width), h = static_cast<int16_t>(height);
    ownEntry_ = std::make_unique<TexturePageEntry>(
        TexturePageEntry{0, 0, w, h, 0, 0, w, h, w, h, static_cast<int16_t>(textureId)});
    entry_ = ownEntry_.get();
    name_ = "debug";
    hasName_ = true;
    size_ = 10;
    first_ = first;
    last_ = first + count - 1;
    ownGlyphs_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const uint8_t* b = boxes + i * 4;
        ownGlyphs_[static_cast<size_t>(i)] = {
            static_cast<uint16_t>(first + i), b[0], b[1], b[2], b[3], b[2], 0, 0};
        lineHeight_ = std::max<int>(lineHeight_, b[3]);
    }
    for (SGlyph& g : ownGlyphs_)
        glyphs_.push_back(&g);
    IndexGlyphs();
}

CFontQV::CFontQV(int sprite, std::string_view map, bool proportional, int separation) {
    Reset();
    SFontSpriteFacts facts;
    if (!Font_SpriteFacts(sprite, &facts)) return;
    std::vector<uint16_t> chars;
    bool sawSpace = false;
    for (size_t pos = 0, n = UTF8_Length(map); chars.size() < n;) {
        chars.push_back(UTF8_DecodeChar(map, pos));
        sawSpace = sawSpace || chars.back() == ' ';
    }
    if (facts.frameCount < static_cast<int>(chars.size()))
        chars.resize(static_cast<size_t>(std::max(facts.frameCount, 0)));
    const bool addSpace = !sawSpace;
    if (addSpace) chars.push_back(' ');
    ownGlyphs_.resize(chars.size());
    for (size_t j = 0; j < chars.size(); ++j) {
        SGlyph& g = ownGlyphs_[j];
        g = {chars[j], 0, 0, static_cast<int16_t>(j), static_cast<int16_t>(facts.height), 0, 0, 0};
        if (proportional && static_cast<int>(j) < facts.frameCount) {
            int left = 0, right = 0;
            Font_Sprites()->FrameExtent(sprite, static_cast<int>(j), &left, &right);
            g.advance = static_cast<int16_t>(separation + right - left);
            g.offset = static_cast<int16_t>(-left);
        } else {
            g.advance = static_cast<int16_t>(separation + facts.width);
        }
    }
    if (addSpace) {
        int widest = -999;
        for (size_t j = 0; j + 1 < ownGlyphs_.size(); ++j)
            if (ownGlyphs_[j].character != ' ')
                widest = std::max<int>(widest, ownGlyphs_[j].advance);
        ownGlyphs_.back().advance = static_cast<int16_t>(widest);
    }
    lineHeight_ = facts.height;
    for (SGlyph& g : ownGlyphs_)
        glyphs_.push_back(&g);
    SortGlyphs();
    IndexGlyphs();
    first_ = glyphs_.empty() ? 0 : glyphs_.front()->character;
    last_ = first_ + static_cast<int>(glyphs_.size());
    sprite_ = sprite;
}

void CFontQV::SortGlyphs() {
    std::stable_sort(glyphs_.begin(), glyphs_.end(), Glyph_Compare);
}

void CFontQV::IndexGlyphs() {
    for (uint16_t c = 0; c < kIndexedCharacters; ++c)
        indexed_[c] = SearchGlyph(c);
}

SGlyph* CFontQV::SearchGlyph(uint16_t character) const {
    int lo = 0, hi = static_cast<int>(glyphs_.size()) - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        SGlyph* g = glyphs_[static_cast<size_t>(mid)];
        if (g->character == character) return g;
        if (g->character < character)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return nullptr;
}

SGlyph* CFontQV::FindGlyph(uint16_t character) {
    SGlyph* g = character < kIndexedCharacters ? indexed_[character] : SearchGlyph(character);
    if (g && g->x == -1 && g->y == -1) cache_.Allocate(g);
    return g;
}

int CFontQV::GetAdvance(uint16_t character) {
    const SGlyph* g = FindGlyph(character);
    return g ? g->advance : 0;
}

int64_t CFontQV::GetTexture() const {
    return entry_ ? TexturePage_Handle(entry_) : texture_;
}

int CFontQV::TextWidth(std::u16string_view text) {
    int width = 0;
    for (char16_t c : text)
        width += GetAdvance(static_cast<uint16_t>(c));
    return width;
}
