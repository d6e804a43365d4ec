// Our own pixel font design (3 x 5 cells, a few glyphs narrower or wider) and the font images
// made from it at a chosen pixel size.
#pragma once

#include <string>

#include "tools/formpack/pack_game.h"

struct SPixelFontStyle {
    int pixelWidth = 1, pixelHeight = 1;  // texels per design pixel
    int spacing = 1;                      // advance beyond the glyph's width
    int top = 0;                          // blank texel rows above the design
    int height = 6;                       // glyph rectangle height
};

// Fills the font's glyphs (characters first..last, up to 127) and its image.
void PixelFont_Make(SPackFont& font, const SPixelFontStyle& style);

// One frame of a sprite font: the character's design (a blank frame past 127) scaled by the
// largest whole number of texels that fits, centred, white on transparent so the drawing
// colour tints it.
SPackImage PixelFont_Glyph(int character, int width, int height);

// Text in the design at `scale` texels a design pixel, for labels on images formpack writes.
int PixelFont_TextHeight(int scale);
int PixelFont_TextWidth(const std::string& text, int scale);
void PixelFont_DrawText(SPackImage& image, int x, int y, const std::string& text, int scale,
                        uint32_t colour);
