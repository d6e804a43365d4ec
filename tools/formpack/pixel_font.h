// Our own pixel font designs, a tiny one (3 x 5 capitals, small letters of their own) and a
// small one (5 x 7 capitals, tails below), and the font images made from them.
#pragma once

#include <string>

#include "tools/formpack/pack_game.h"

enum class EPixelDesign { kTiny, kSmall };

struct SPixelFontStyle {
    int pixelWidth = 1, pixelHeight = 1;  // texels per design pixel
    int spacing = 1;                      // advance beyond the glyph's width
    int top = 0;                          // blank texel rows above the design
    int height = 6;                       // glyph rectangle height
    EPixelDesign design = EPixelDesign::kTiny;
};

// Fills the font's glyphs (characters first..last, up to 127) and its image.
void PixelFont_Make(SPackFont& font, const SPixelFontStyle& style);

// One frame of a sprite font or one cell of a font sheet: the character (a blank frame past
// 127) in the small design where it fits, else the tiny one, scaled by the largest whole
// number of texels that fits, centred, white on transparent so the drawing colour tints it.
SPackImage PixelFont_Glyph(int character, int width, int height);

// Text in the design at `scale` texels a design pixel, for labels on images formpack writes.
int PixelFont_TextHeight(int scale);
int PixelFont_TextWidth(const std::string& text, int scale);
void PixelFont_DrawText(SPackImage& image, int x, int y, const std::string& text, int scale,
                        uint32_t colour);
