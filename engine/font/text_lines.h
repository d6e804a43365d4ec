// Laid-out text kept from call to call: a game measures and draws the same texts in the same
// fonts every frame, and splitting them into lines and measuring each again is most of a
// text draw's cost.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CFontQV;

struct STextLines {
    std::vector<std::u16string> lines;  // as Text_SplitLines gives them
    std::vector<int> widths;            // each line's width by the font's advances
    int widest = 0;
};

// The text's lines for the font and wrap width, kept for the next call with the same three;
// null for a font whose glyph lookups rasterise into a glyph cache, which must lay out its
// text afresh each time so that its cache fills as it always did. Valid until the next call.
const STextLines* Text_KeptLines(std::string_view text, int wrapWidth, CFontQV* font);
// Frees every kept text.
void Text_ForgetKeptLines();
// How many texts are kept (for tests).
int Text_KeptLineCount();
