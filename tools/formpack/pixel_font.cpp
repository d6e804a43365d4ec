// The pixel font design: one row string per glyph, design rows separated by '/', '1' set.
#include "tools/formpack/pixel_font.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Characters 32 to 127; lower-case letters share the capitals' design.
const char* const kDesign[96] = {
    "00/00/00/00/00",            // space
    "1/1/1/0/1",                 // !
    "101/101/000/000/000",       // "
    "101/111/101/111/101",       // #
    "011/110/010/011/110",       // $
    "101/001/010/100/101",       // %
    "010/101/010/101/011",       // &
    "1/1/0/0/0",                 // '
    "01/10/10/10/01",            // (
    "10/01/01/01/10",            // )
    "000/101/010/101/000",       // *
    "000/010/111/010/000",       // +
    "00/00/00/01/10",            // ,
    "000/000/111/000/000",       // -
    "0/0/0/0/1",                 // .
    "001/001/010/100/100",       // /
    "111/101/101/101/111",       // 0
    "010/110/010/010/111",       // 1
    "111/001/111/100/111",       // 2
    "111/001/011/001/111",       // 3
    "101/101/111/001/001",       // 4
    "111/100/111/001/111",       // 5
    "111/100/111/101/111",       // 6
    "111/001/001/010/010",       // 7
    "111/101/111/101/111",       // 8
    "111/101/111/001/111",       // 9
    "0/1/0/1/0",                 // :
    "00/01/00/01/10",            // ;
    "001/010/100/010/001",       // <
    "000/111/000/111/000",       // =
    "100/010/001/010/100",       // >
    "111/001/011/000/010",       // ?
    "010/101/111/100/011",       // @
    "010/101/111/101/101",       // A
    "110/101/110/101/110",       // B
    "011/100/100/100/011",       // C
    "110/101/101/101/110",       // D
    "111/100/110/100/111",       // E
    "111/100/110/100/100",       // F
    "011/100/101/101/011",       // G
    "101/101/111/101/101",       // H
    "111/010/010/010/111",       // I
    "001/001/001/101/010",       // J
    "101/101/110/101/101",       // K
    "100/100/100/100/111",       // L
    "1001/1111/1111/1001/1001",  // M
    "110/101/101/101/101",       // N
    "010/101/101/101/010",       // O
    "110/101/110/100/100",       // P
    "010/101/101/110/011",       // Q
    "110/101/110/101/101",       // R
    "011/100/010/001/110",       // S
    "111/010/010/010/010",       // T
    "101/101/101/101/111",       // U
    "101/101/101/101/010",       // V
    "1001/1001/1111/1111/1001",  // W
    "101/101/010/101/101",       // X
    "101/101/010/010/010",       // Y
    "111/001/010/100/111",       // Z
    "11/10/10/10/11",            // [
    "100/100/010/001/001",       // backslash
    "11/01/01/01/11",            // ]
    "010/101/000/000/000",       // ^
    "000/000/000/000/111",       // _
    "10/01/00/00/00",            // `
    nullptr,                     // a-z: the capitals
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "011/010/110/010/011",  // {
    "1/1/1/1/1",            // |
    "110/010/011/010/110",  // }
    "000/011/110/000/000",  // ~
    "111/111/111/111/111",  // 127: a block
};

std::vector<std::string> Rows(int character) {
    const char* design = kDesign[character - 32];
    if (!design) design = kDesign[character - 32 - 32];
    std::vector<std::string> rows(1);
    for (const char* p = design; *p; ++p) {
        if (*p == '/')
            rows.emplace_back();
        else
            rows.back().push_back(*p);
    }
    return rows;
}

constexpr int kImageWidth = 128;

}  // namespace

void PixelFont_Make(SPackFont& font, const SPixelFontStyle& style) {
    const int first = std::max<int>(font.first, 32);
    const int last = std::min<int>(static_cast<int>(font.last), 127);
    font.glyphs.clear();
    int x = 0, y = 0;
    std::vector<std::vector<std::string>> designs;
    for (int c = first; c <= last; ++c) {
        designs.push_back(Rows(c));
        const int w = static_cast<int>(designs.back()[0].size()) * style.pixelWidth;
        if (x + w > kImageWidth) {
            x = 0;
            y += style.height + 1;
        }
        SPackGlyph g;
        g.character = static_cast<uint16_t>(c);
        g.x = static_cast<int16_t>(x);
        g.y = static_cast<int16_t>(y);
        g.width = static_cast<int16_t>(w);
        g.height = static_cast<int16_t>(style.height);
        g.advance = static_cast<int16_t>(w + style.spacing);
        font.glyphs.push_back(g);
        x += w + 1;
    }
    font.image.width = kImageWidth;
    font.image.height = y + style.height;
    font.image.pixels.assign(size_t(font.image.width) * size_t(font.image.height), 0x00FFFFFFu);
    for (size_t k = 0; k < font.glyphs.size(); ++k) {
        const SPackGlyph& g = font.glyphs[k];
        const auto& rows = designs[k];
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] != '1') continue;
                for (int py = 0; py < style.pixelHeight; ++py)
                    for (int px = 0; px < style.pixelWidth; ++px) {
                        const int tx = g.x + int(c) * style.pixelWidth + px;
                        const int ty = g.y + style.top + int(r) * style.pixelHeight + py;
                        if (ty < g.y + g.height)
                            font.image.pixels[size_t(ty) * size_t(font.image.width) + size_t(tx)] =
                                0xFFFFFFFFu;
                    }
            }
    }
}

SPackImage PixelFont_Glyph(int character, int width, int height) {
    SPackImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(size_t(width) * size_t(height), 0x00FFFFFFu);
    if (character < 32 || character > 127) return image;
    const std::vector<std::string> rows = Rows(character);
    const int designW = static_cast<int>(rows[0].size());
    const int designH = static_cast<int>(rows.size());
    const int scale = std::max(1, std::min(width / designW, height / designH));
    const int left = std::max(0, (width - designW * scale) / 2);
    const int top = std::max(0, (height - designH * scale) / 2);
    for (int r = 0; r < designH; ++r)
        for (int c = 0; c < int(rows[size_t(r)].size()); ++c) {
            if (rows[size_t(r)][size_t(c)] != '1') continue;
            for (int py = 0; py < scale; ++py)
                for (int px = 0; px < scale; ++px) {
                    const int x = left + c * scale + px, y = top + r * scale + py;
                    if (x < width && y < height)
                        image.pixels[size_t(y) * size_t(width) + size_t(x)] = 0xFFFFFFFFu;
                }
        }
    return image;
}

int PixelFont_TextHeight(int scale) {
    return int(Rows('A').size()) * scale;
}

int PixelFont_TextWidth(const std::string& text, int scale) {
    int width = 0;
    for (unsigned char c : text)
        if (c >= 32 && c <= 127) width += (int(Rows(c)[0].size()) + 1) * scale;
    return width;
}

void PixelFont_DrawText(SPackImage& image, int x, int y, const std::string& text, int scale,
                        uint32_t colour) {
    for (unsigned char c : text) {
        if (c < 32 || c > 127) continue;
        const std::vector<std::string> rows = Rows(c);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t k = 0; k < rows[r].size(); ++k) {
                if (rows[r][k] != '1') continue;
                for (int py = 0; py < scale; ++py)
                    for (int px = 0; px < scale; ++px) {
                        const int tx = x + int(k) * scale + px, ty = y + int(r) * scale + py;
                        if (tx >= 0 && ty >= 0 && tx < image.width && ty < image.height)
                            image.pixels[size_t(ty) * size_t(image.width) + size_t(tx)] = colour;
                    }
            }
        x += (int(rows[0].size()) + 1) * scale;
    }
}
