// The text state (selected font, alignment), the built-in default font, line splitting with
// '#' breaks and word wrap, measuring, and placing lines with alignment, scale and rotation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CFontQV;

void Text_SetFont(int index);
int Text_GetFont();  // the selected index, -1 for none
void Text_SetHAlign(int value);
void Text_SetVAlign(int value);
int Text_GetHAlign();
int Text_GetVAlign();

// The built-in default font, made on first use; null while it cannot be made (no device).
CFontQV* Text_GetDefaultFont();
// The selected font when it exists, else the default font.
CFontQV* Text_CurrentFont();
// Deletes the default font and returns the state, drawing colour and alpha to their start.
void Text_Shutdown();

// Lines of a UTF-8 text: '#' breaks a line ("\#" is a literal '#'), CR and, without
// wrapping, LF too; a wrap width of 0 or more wraps at spaces by the font's advances.
std::vector<std::u16string> Text_SplitLines(std::string_view text, int wrapWidth, CFontQV* font);

// Separation and wrap width below 0 select the line height and no wrapping.
int Text_Width(std::string_view text, int separation, int wrapWidth);
int Text_Height(std::string_view text, int separation, int wrapWidth);

// Positions, scales and alphas as floats, colours script colours, angles degrees.
void Text_Draw(float x, float y, std::string_view text, int separation, int wrapWidth);
void Text_DrawTransformed(float x, float y, std::string_view text, int separation, int wrapWidth,
                          float xScale, float yScale, float angle);
void Text_DrawColour(float x, float y, std::string_view text, int separation, int wrapWidth,
                     uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
void Text_DrawTransformedColour(float x, float y, std::string_view text, int separation,
                                int wrapWidth, float xScale, float yScale, float angle, uint32_t c1,
                                uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
// The frame's timing bars the plain and transformed draws open and close, a "Text" bar each;
// none until they are installed. Returns the previous pair.
struct STextTimingBars {
    void (*begin)(uint32_t colour, const char* name) = nullptr;
    void (*end)() = nullptr;
};
STextTimingBars Text_SetTimingBars(STextTimingBars bars);
