// The pixel font designs: one row string per glyph, design rows separated by '/', '#' set.
// Each font is drawn from the design that fits its size, so every glyph keeps its own shape.
#include "tools/formpack/pixel_font.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// 5 x 8: capitals and tall letters on rows 0-6, tails of g j p q y and the comma on row 7.
const char* const kSmall[96] = {
    "..../..../..../..../..../..../....",               // space
    "#/#/#/#/#/./#",                                    // !
    "#.#/#.#",                                          // "
    ".#.#./.#.#./#####/.#.#./#####/.#.#./.#.#.",        // #
    "..#../.####/#.#../.###./..#.#/####./..#..",        // $
    "##.../##..#/...#./..#../.#.../#..##/...##",        // %
    ".##../#..#./#.#../.#.../#.#.#/#..#./.##.#",        // &
    "#/#",                                              // '
    "..#/.#./#../#../#../.#./..#",                      // (
    "#../.#./..#/..#/..#/.#./#..",                      // )
    "...../..#../#.#.#/.###./#.#.#/..#..",              // *
    "...../..#../..#../#####/..#../..#..",              // +
    "../../../../../../.#/#.",                          // ,
    "..../..../..../####",                              // -
    "././././././#",                                    // .
    "....#/....#/...#./..#../.#.../#..../#....",        // /
    ".###./#...#/#..##/#.#.#/##..#/#...#/.###.",        // 0
    "..#../.##../..#../..#../..#../..#../.###.",        // 1
    ".###./#...#/....#/...#./..#../.#.../#####",        // 2
    "#####/...#./..#../...#./....#/#...#/.###.",        // 3
    "...#./..##./.#.#./#..#./#####/...#./...#.",        // 4
    "#####/#..../####./....#/....#/#...#/.###.",        // 5
    "..##./.#.../#..../####./#...#/#...#/.###.",        // 6
    "#####/....#/...#./..#../.#.../.#.../.#...",        // 7
    ".###./#...#/#...#/.###./#...#/#...#/.###.",        // 8
    ".###./#...#/#...#/.####/....#/...#./.##..",        // 9
    "././#/././#",                                      // :
    "../../.#/../../.#/.#/#.",                          // ;
    "...#/..#./.#../#.../.#../..#./...#",               // <
    "...../...../#####/...../#####",                    // =
    "#.../.#../..#./...#/..#./.#../#...",               // >
    ".###./#...#/....#/...#./..#../...../..#..",        // ?
    ".###./#...#/#.###/#.#.#/#.###/#..../.####",        // @
    ".###./#...#/#...#/#####/#...#/#...#/#...#",        // A
    "####./#...#/#...#/####./#...#/#...#/####.",        // B
    ".###./#...#/#..../#..../#..../#...#/.###.",        // C
    "###../#..#./#...#/#...#/#...#/#..#./###..",        // D
    "#####/#..../#..../####./#..../#..../#####",        // E
    "#####/#..../#..../####./#..../#..../#....",        // F
    ".###./#...#/#..../#.###/#...#/#...#/.####",        // G
    "#...#/#...#/#...#/#####/#...#/#...#/#...#",        // H
    "###/.#./.#./.#./.#./.#./###",                      // I
    "..###/...#./...#./...#./...#./#..#./.##..",        // J
    "#...#/#..#./#.#../##.../#.#../#..#./#...#",        // K
    "#..../#..../#..../#..../#..../#..../#####",        // L
    "#...#/##.##/#.#.#/#.#.#/#...#/#...#/#...#",        // M
    "#...#/#...#/##..#/#.#.#/#..##/#...#/#...#",        // N
    ".###./#...#/#...#/#...#/#...#/#...#/.###.",        // O
    "####./#...#/#...#/####./#..../#..../#....",        // P
    ".###./#...#/#...#/#...#/#.#.#/#..#./.##.#",        // Q
    "####./#...#/#...#/####./#.#../#..#./#...#",        // R
    ".####/#..../#..../.###./....#/....#/####.",        // S
    "#####/..#../..#../..#../..#../..#../..#..",        // T
    "#...#/#...#/#...#/#...#/#...#/#...#/.###.",        // U
    "#...#/#...#/#...#/#...#/#...#/.#.#./..#..",        // V
    "#...#/#...#/#...#/#.#.#/#.#.#/#.#.#/.#.#.",        // W
    "#...#/#...#/.#.#./..#../.#.#./#...#/#...#",        // X
    "#...#/#...#/#...#/.#.#./..#../..#../..#..",        // Y
    "#####/....#/...#./..#../.#.../#..../#####",        // Z
    "###/#../#../#../#../#../###",                      // [
    "#..../#..../.#.../..#../...#./....#/....#",        // backslash
    "###/..#/..#/..#/..#/..#/###",                      // ]
    "..#../.#.#./#...#",                                // ^
    "...../...../...../...../...../...../...../#####",  // _
    "#../.#.",                                          // `
    "...../...../.###./....#/.####/#...#/.####",        // a
    "#..../#..../#.##./##..#/#...#/#...#/####.",        // b
    "...../...../.###./#..../#..../#...#/.###.",        // c
    "....#/....#/.##.#/#..##/#...#/#...#/.####",        // d
    "...../...../.###./#...#/#####/#..../.###.",        // e
    "..##/.#../.#../###./.#../.#../.#..",               // f
    "...../...../.####/#...#/#...#/.####/....#/.###.",  // g
    "#..../#..../#.##./##..#/#...#/#...#/#...#",        // h
    ".#./.../##./.#./.#./.#./###",                      // i
    "...#/..../..##/...#/...#/...#/#..#/.##.",          // j
    "#.../#.../#..#/#.#./##../#.#./#..#",               // k
    "##./.#./.#./.#./.#./.#./.##",                      // l
    "...../...../##.#./#.#.#/#.#.#/#...#/#...#",        // m
    "...../...../#.##./##..#/#...#/#...#/#...#",        // n
    "...../...../.###./#...#/#...#/#...#/.###.",        // o
    "...../...../####./#...#/#...#/####./#..../#....",  // p
    "...../...../.####/#...#/#...#/.####/....#/....#",  // q
    "...../...../#.##./##..#/#..../#..../#....",        // r
    "...../...../.####/#..../.###./....#/####.",        // s
    ".#../.#../###./.#../.#../.#.#/..#.",               // t
    "...../...../#...#/#...#/#...#/#..##/.##.#",        // u
    "...../...../#...#/#...#/#...#/.#.#./..#..",        // v
    "...../...../#...#/#...#/#.#.#/#.#.#/.#.#.",        // w
    "...../...../#...#/.#.#./..#../.#.#./#...#",        // x
    "...../...../#...#/#...#/#...#/.####/....#/.###.",  // y
    "...../...../#####/...#./..#../.#.../#####",        // z
    "..#/.#./.#./#../.#./.#./..#",                      // {
    "#/#/#/#/#/#/#/#",                                  // |
    "#../.#./.#./..#/.#./.#./#..",                      // }
    "...../...../.#.../#.#.#/...#.",                    // ~
    nullptr,                                            // 127: a block
};

// 3 x 6: capitals on rows 0-4, small letters mostly on rows 2-4, tails on row 5; M, W, H, U, m, u
// and w are wider, c, r and t narrower, so that six-letter key names ("Insert", "Screen") fit
// the wide keys of the keyboard picture with a pixel to spare.
const char* const kTiny[96] = {
    "../../../../..",                 // space
    "#/#/#/./#",                      // !
    "#.#/#.#",                        // "
    "#.#/###/.../###/#.#",            // #
    ".##/##./.#./.##/##.",            // $
    "#.#/..#/.#./#../#.#",            // %
    ".#./#.#/.#./#.#/.##",            // &
    "#/#",                            // '
    ".#/#./#./#./.#",                 // (
    "#./.#/.#/.#/#.",                 // )
    ".../#.#/.#./#.#",                // *
    ".../.#./###/.#.",                // +
    "../../../../.#/#.",              // ,
    ".../.../###",                    // -
    "././././#",                      // .
    "..#/..#/.#./#../#..",            // /
    ".##/#.#/#.#/#.#/##.",            // 0
    ".#./##./.#./.#./###",            // 1
    ".#./#.#/..#/.#./###",            // 2
    "###/..#/.##/..#/###",            // 3
    "#.#/#.#/###/..#/..#",            // 4
    "###/#../##./..#/##.",            // 5
    ".##/#../###/#.#/.#.",            // 6
    "###/..#/..#/.#./.#.",            // 7
    ".##/#.#/.#./#.#/##.",            // 8
    ".#./#.#/.##/..#/##.",            // 9
    "./#/./#",                        // :
    "../.#/../.#/#.",                 // ;
    "..#/.#./#../.#./..#",            // <
    ".../###/.../###",                // =
    "#../.#./..#/.#./#..",            // >
    "###/..#/.##/.../.#.",            // ?
    ".#./#.#/###/#../.##",            // @
    ".#./#.#/###/#.#/#.#",            // A
    "##./#.#/##./#.#/##.",            // B
    ".##/#../#../#../.##",            // C
    "##./#.#/#.#/#.#/##.",            // D
    "###/#../##./#../###",            // E
    "###/#../##./#../#..",            // F
    ".##/#../#.#/#.#/.##",            // G
    "#..#/#..#/####/#..#/#..#",       // H
    "###/.#./.#./.#./###",            // I
    "..#/..#/..#/#.#/.#.",            // J
    "#.#/##./#../##./#.#",            // K
    "#../#../#../#../###",            // L
    "#..#/####/####/#..#/#..#",       // M
    "##./#.#/#.#/#.#/#.#",            // N
    ".#./#.#/#.#/#.#/.#.",            // O
    "##./#.#/##./#../#..",            // P
    ".#./#.#/#.#/##./.##",            // Q
    "##./#.#/##./#.#/#.#",            // R
    ".##/#../.#./..#/##.",            // S
    "###/.#./.#./.#./.#.",            // T
    "#..#/#..#/#..#/#..#/.##.",       // U
    "#.#/#.#/#.#/#.#/.#.",            // V
    "#..#/#..#/####/####/#..#",       // W
    "#.#/#.#/.#./#.#/#.#",            // X
    "#.#/#.#/.#./.#./.#.",            // Y
    "###/..#/.#./#../###",            // Z
    "##/#./#./#./##",                 // [
    "#../#../.#./..#/..#",            // backslash
    "##/.#/.#/.#/##",                 // ]
    ".#./#.#",                        // ^
    ".../.../.../.../###",            // _
    "#../.#.",                        // `
    ".../##./..#/#.#/.##",            // a
    "#../#../##./#.#/##.",            // b
    "../../.#/#./##",                 // c
    "..#/..#/.##/#.#/.##",            // d
    ".../.#./#.#/##./.##",            // e
    "..#/.#./###/.#./.#.",            // f
    ".../.../.##/#.#/.##/##.",        // g
    "#../#../##./#.#/#.#",            // h
    "#/./#/#/#",                      // i
    ".#/../.#/.#/.#/#.",              // j
    "#../#../#.#/##./#.#",            // k
    "#./#./#./#./.#",                 // l
    "...../...../####./#.#.#/#.#.#",  // m
    ".../.../##./#.#/#.#",            // n
    ".../.../.#./#.#/.#.",            // o
    ".../.../##./#.#/##./#..",        // p
    ".../.../.##/#.#/.##/..#",        // q
    "../../##/#./#.",                 // r
    ".../.../.##/.#./##.",            // s
    "../#./##/#./.#",                 // t
    "..../..../#..#/#..#/.###",       // u
    ".../.../#.#/#.#/.#.",            // v
    "...../...../#.#.#/#.#.#/.#.#.",  // w
    ".../.../#.#/.#./#.#",            // x
    ".../.../#.#/#.#/.##/##.",        // y
    ".../.../##./.#./.##",            // z
    ".##/.#./#../.#./.##",            // {
    "#/#/#/#/#/#",                    // |
    "##./.#./..#/.#./##.",            // }
    ".../.##/##.",                    // ~
    nullptr,                          // 127: a block
};

// Rows of the glyph, padded to the design's height; 127 is a solid block.
std::vector<std::string> Rows(EPixelDesign design, int character) {
    // The callers keep character within 32 to 127, either by clamping a range or by skipping
    // anything else, because it is used below as an index into a table of 96 entries with no test
    // of its own.
    const bool small = design == EPixelDesign::kSmall;
    // This width shapes only the solid block. A drawn glyph takes its width from its own strings,
    // so '!' is one column wide in the small design and 'm' is five in the tiny one.
    const int height = small ? 8 : 6, width = small ? 5 : 3;
    const char* text = (small ? kSmall : kTiny)[character - 32];
    std::vector<std::string> rows(1);
    // A null entry stands for the block. It fills every row but the last, 5 x 7 in the small
    // design and 3 x 5 in the tiny one, and the padding below leaves the bottom row clear, where
    // letters have their tails.
    if (!text) {
        rows.assign(size_t(height - 1), std::string(size_t(width), '#'));
    } else {
        // A '/' opens a new row and any other character joins the current one, so "#.#/#.#"
        // becomes two rows of three columns. The list starts with one empty row, ready for the
        // characters before the first '/'.
        for (const char* p = text; *p; ++p) {
            if (*p == '/')
                rows.emplace_back();
            else
                rows.back().push_back(*p);
        }
    }
    // Strings may leave out blank rows at the bottom. The quote mark has two rows and gains six of
    // "..." in the small design. Padding copies the width of row 0, so callers can take
    // rows[0].size() as the width of the whole glyph, provided the rows of a table string are
    // equally long.
    rows.resize(size_t(height), std::string(rows[0].size(), '.'));
    return rows;
}

// These must stay the same heights that Rows pads to, since PixelFont_Glyph uses this value to
// index the rows it gets back.
int DesignHeight(EPixelDesign design) {
    return design == EPixelDesign::kSmall ? 8 : 6;
}

// A scaled glyph has to fit in this width, as drawing does not test the right edge of the image.
// At five columns for the widest glyphs, that allows a pixelWidth of up to 25.
constexpr int kImageWidth = 128;

}  // namespace

// Works in two passes: the first gives each glyph its rectangle, the second draws into the image.
// The image cannot be allocated sooner, because its height depends on how many lines the glyphs
// wrap onto. Glyphs and pixels already in the font are replaced.
void PixelFont_Make(SPackFont& font, const SPixelFontStyle& style) {
    // Narrows the range to the characters that have designs, while font.first and font.last keep
    // their own values. A range of 0 to 200 yields the 96 glyphs from 32 to 127. If nothing is
    // left, the font gets no glyphs and an image one line high with no pixel set.
    const int first = std::max<int>(font.first, 32);
    const int last = std::min<int>(static_cast<int>(font.last), 127);
    font.glyphs.clear();
    int x = 0, y = 0;
    std::vector<std::vector<std::string>> designs;
    for (int c = first; c <= last; ++c) {
        // Kept in step with font.glyphs, one entry for each, so that the drawing pass can pair
        // designs[k] with glyphs[k]. Skipping a character in one list but not the other would draw
        // the wrong shapes.
        designs.push_back(Rows(style.design, c));
        const int w = static_cast<int>(designs.back()[0].size()) * style.pixelWidth;
        // A glyph may end exactly at the right edge; one that would pass it starts a new line.
        // With the small design at pixelWidth 1, starting from the space, x reaches 127 after '8',
        // so '9' would end at 132 and goes to x 0 on the second line.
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
        // The advance adds the spacing to the glyph's own width, which makes the font
        // proportional. The spacing is not part of the rectangle, and the offset keeps its default
        // of 0.
        g.advance = static_cast<int16_t>(w + style.spacing);
        font.glyphs.push_back(g);
        // One clear column separates neighbours, as the extra 1 in y does for lines, so a
        // rectangle never touches the pixels of the next glyph.
        x += w + 1;
    }
    font.image.width = kImageWidth;
    // y is the top of the last line, so adding one cell height covers it, with no gap row
    // underneath.
    font.image.height = y + style.height;
    // Clear pixels are white with zero alpha, not black, so set and clear pixels differ in alpha
    // alone and mixing neighbours brings in no dark colour.
    font.image.pixels.assign(size_t(font.image.width) * size_t(font.image.height), 0x00FFFFFFu);
    for (size_t k = 0; k < font.glyphs.size(); ++k) {
        const SPackGlyph& g = font.glyphs[k];
        const auto& rows = designs[k];
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] != '#') continue;
                for (int py = 0; py < style.pixelHeight; ++py)
                    for (int px = 0; px < style.pixelWidth; ++px) {
                        // No test is needed across: the glyph's width is its column count times
                        // pixelWidth, so tx ends at g.x + g.width - 1 at most.
                        const int tx = g.x + int(c) * style.pixelWidth + px;
                        const int ty = g.y + style.top + int(r) * style.pixelHeight + py;
                        // Cuts off what falls below the cell, which would otherwise land in the
                        // line beneath or past the end of the image. With height 8, top 1 and
                        // pixelHeight 1, row 7 of the small design falls on cell row 8 and is
                        // dropped. Only the bottom is tested, so style.top must not be negative.
                        if (ty < g.y + g.height)
                            font.image.pixels[size_t(ty) * size_t(font.image.width) + size_t(tx)] =
                                0xFFFFFFFFu;
                    }
            }
    }
}

// Draws one character as large as whole-number scaling allows, centred in an image of exactly the
// size asked for. A character without a design gives that image with every pixel clear.
SPackImage PixelFont_Glyph(int character, int width, int height) {
    SPackImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(size_t(width) * size_t(height), 0x00FFFFFFu);
    if (character < 32 || character > 127) return image;
    // The larger design wherever it fits; a cell too small for it takes the tiny one.
    const EPixelDesign design =
        width >= 5 && height >= 8 ? EPixelDesign::kSmall : EPixelDesign::kTiny;
    const std::vector<std::string> rows = Rows(design, character);
    const int designW = design == EPixelDesign::kSmall ? 5 : 3;
    const int designH = DesignHeight(design);
    const int glyphW = static_cast<int>(rows[0].size());
    // Narrow glyphs are measured as if they had the full design width, so '!' gets the same scale
    // as 'A'. A 16 x 16 cell gives min(16 / 5, 16 / 8) = 2. The tiny design is chosen only for
    // cells under 5 wide or under 8 high, so its scale is 1. A cell smaller than the design would
    // give 0, which is raised to 1 and the glyph is clipped.
    const int scale = std::max(1, std::min(width / std::max(designW, glyphW), height / designH));
    // Centred across by the glyph's own width, down by the design's, so baselines line up.
    const int left = std::max(0, (width - glyphW * scale) / 2);
    // The division rounds down, so an odd spare row goes below: a height of 11 at scale 1 leaves 1
    // row above and 2 beneath.
    const int top = std::max(0, (height - designH * scale) / 2);
    for (int r = 0; r < designH; ++r)
        for (int c = 0; c < glyphW; ++c) {
            if (rows[size_t(r)][size_t(c)] != '#') continue;
            for (int py = 0; py < scale; ++py)
                for (int px = 0; px < scale; ++px) {
                    const int x = left + c * scale + px, y = top + r * scale + py;
                    // left and top are held at 0 or more, so only the right and bottom edges can
                    // be passed. A five-column tiny 'm' in a cell 3 wide starts at column 0 and
                    // loses its last two columns.
                    if (x < width && y < height)
                        image.pixels[size_t(y) * size_t(width) + size_t(x)] = 0xFFFFFFFFu;
                }
        }
    return image;
}

// Covers all 8 design rows, including the one for tails, whatever the text contains: 16 pixels at
// scale 2.
int PixelFont_TextHeight(int scale) {
    return DesignHeight(EPixelDesign::kSmall) * scale;
}

// Adds up the same steps that PixelFont_DrawText moves by, so the two must change together. Each
// glyph counts one blank column after it, the last included: "Hi" at scale 2 is (5 + 1 + 3 + 1) *
// 2 = 20. Bytes outside 32 to 127, line breaks among them, add nothing.
int PixelFont_TextWidth(const std::string& text, int scale) {
    int width = 0;
    for (unsigned char c : text)
        if (c >= 32 && c <= 127)
            width += (int(Rows(EPixelDesign::kSmall, c)[0].size()) + 1) * scale;
    return width;
}

// Draws a single line in the small design with its top left corner at x, y. Set pixels take colour
// as it is, alpha included and without blending, and clear ones leave the picture behind them as
// it was. image.pixels must already hold width x height entries.
void PixelFont_DrawText(SPackImage& image, int x, int y, const std::string& text, int scale,
                        uint32_t colour) {
    for (unsigned char c : text) {
        if (c < 32 || c > 127) continue;
        const std::vector<std::string> rows = Rows(EPixelDesign::kSmall, c);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t k = 0; k < rows[r].size(); ++k) {
                if (rows[r][k] != '#') continue;
                for (int py = 0; py < scale; ++py)
                    for (int px = 0; px < scale; ++px) {
                        const int tx = x + int(k) * scale + px, ty = y + int(r) * scale + py;
                        // Each pixel is tested against all four edges, so text may start at a
                        // negative position or run off any side and only the part inside is drawn.
                        if (tx >= 0 && ty >= 0 && tx < image.width && ty < image.height)
                            image.pixels[size_t(ty) * size_t(image.width) + size_t(tx)] = colour;
                    }
            }
        // x is the function's own copy and serves as the pen. For "Hi" at x 10 and scale 2, 'H'
        // starts at 10, 'i' at 22, and the pen ends at 30, which is 10 plus PixelFont_TextWidth.
        x += (int(rows[0].size()) + 1) * scale;
    }
}
