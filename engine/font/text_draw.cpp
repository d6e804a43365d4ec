// Placing the lines of a text: vertical alignment of the block, horizontal alignment of each
// line, and the line step of scaled and rotated text.
#include <cmath>
#include <utility>

#include "engine/font/font.h"
#include "engine/font/text.h"
#include "engine/font/text_lines.h"
#include "engine/graphics/device/draw_state.h"

namespace {

// The lines of a text in the current font: the kept ones with their widths, or for a font
// that rasterises on lookup its own, measured only where an alignment asks.
struct SLines {
    CFontQV* font = nullptr;
    // Not owned; when null, Lines and Width work from own and font instead, so font must be set
    // before Width is called.
    const STextLines* kept = nullptr;
    std::vector<std::u16string> own;
    int separation = 0;

    const std::vector<std::u16string>& Lines() const { return kept ? kept->lines : own; }
    int Width(size_t k) const { return kept ? kept->widths[k] : font->TextWidth(own[k]); }
};

// Fills s for one draw. Without a font it leaves s empty, and each caller must test s.font before
// placing lines.
void Prepare(std::string_view text, int separation, int wrapWidth, SLines* s) {
    s->font = Text_CurrentFont();
    if (!s->font) return;
    s->kept = Text_KeptLines(text, wrapWidth, s->font);
    if (!s->kept) s->own = Text_SplitLines(text, wrapWidth, s->font);
    // A separation of 0 is kept as given, so the lines then fall on top of each other; only
    // negative values select the line height.
    s->separation = separation < 0 ? s->font->GetLineHeight() : separation;
}

// Draws each line at its aligned start; draw(font, x, y, line).
template <typename DrawLine>
void PlaceLines(float x, float y, const SLines& s, DrawLine draw) {
    const std::vector<std::u16string>& lines = s.Lines();
    const int count = static_cast<int>(lines.size());
    if (Text_GetVAlign() == 1) y -= static_cast<float>(s.separation * count / 2);
    if (Text_GetVAlign() == 2) y -= static_cast<float>(s.separation * count);
    for (size_t k = 0; k < lines.size(); ++k) {
        // An empty line draws nothing but still takes its step down, which keeps blank lines in
        // the text.
        if (!lines[k].empty()) {
            int dx = 0;
            if (Text_GetHAlign() == 1) dx = -(s.Width(k) / 2);
            if (Text_GetHAlign() == 2) dx = -s.Width(k);
            draw(x + static_cast<float>(dx), y, lines[k]);
        }
        y += static_cast<float>(s.separation);
    }
}

// Rotates the layout about (x, y): px, py is the step from one line to the next, turned by the
// angle and scaled by yScale. At 90 degrees with yScale 2 and separation 10 the step is about (20,
// 0), so successive lines go to the right.
template <typename DrawLine>
void PlaceTransformedLines(float x, float y, const SLines& s, float xScale, float yScale,
                           float angle, DrawLine draw) {
    const float a = angle * 3.1415927f / 180.0f;
    const float sn = std::sin(a), cs = std::cos(a);
    const float px = sn * yScale * static_cast<float>(s.separation);
    const float py = cs * yScale * static_cast<float>(s.separation);
    const std::vector<std::u16string>& lines = s.Lines();
    const float count = static_cast<float>(lines.size());
    // Halved as a float here, unlike in PlaceLines: a block of 45 moves by 22.5 along the step.
    if (Text_GetVAlign() == 1) {
        x -= count * px * 0.5f;
        y -= count * py * 0.5f;
    } else if (Text_GetVAlign() == 2) {
        x -= count * px;
        y -= count * py;
    }
    for (size_t k = 0; k < lines.size(); ++k) {
        if (!lines[k].empty()) {
            float d = 0;
            // Read for each non-empty line, even when left aligned, so a font without kept lines
            // is measured every time.
            const float width = static_cast<float>(s.Width(k));
            if (Text_GetHAlign() == 1) d = -(width * xScale * 0.5f);
            if (Text_GetHAlign() == 2) d = -(width * xScale);
            // The alignment shift runs along the rotated baseline: at 90 degrees a d of -20 adds
            // 20 to y and leaves x almost alone.
            draw(x + d * cs, y - d * sn, lines[k]);
        }
        x += px;
        y += py;
    }
}

STextTimingBars g_bars;

// The overlay's "Text" bar around a plain or transformed draw; the colour variants open none.
struct STextTimingBar {
    // The bar lasts as long as the object, so it must be a named local; an early return closes it
    // as well.
    STextTimingBar() {
        if (g_bars.begin) g_bars.begin(0x00FFFF00u, "Text");
    }
    ~STextTimingBar() {
        if (g_bars.end) g_bars.end();
    }
    STextTimingBar(const STextTimingBar&) = delete;
    STextTimingBar& operator=(const STextTimingBar&) = delete;
};

}  // namespace

STextTimingBars Text_SetTimingBars(STextTimingBars bars) {
    // After the swap the parameter holds the former pair, so the caller can put it back later.
    std::swap(g_bars, bars);
    return bars;
}

void Text_Draw(float x, float y, std::string_view text, int separation, int wrapWidth) {
    const STextTimingBar bar;
    SLines s;
    Prepare(text, separation, wrapWidth, &s);
    if (!s.font) return;
    // Bits above the 24 colour bits are dropped; opacity travels separately as alpha.
    const uint32_t colour = Draw_GetColour() & 0xFFFFFF;
    const float alpha = Draw_GetAlpha();
    PlaceLines(x, y, s, [&](float lx, float ly, const std::u16string& line) {
        s.font->Draw(lx, ly, line, colour, alpha);
    });
}

// Passes the four colours on unmasked with the caller's alpha, as Text_DrawTransformedColour does;
// Draw_GetColour and Draw_GetAlpha are not consulted here.
void Text_DrawColour(float x, float y, std::string_view text, int separation, int wrapWidth,
                     uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    SLines s;
    Prepare(text, separation, wrapWidth, &s);
    if (!s.font) return;
    PlaceLines(x, y, s, [&](float lx, float ly, const std::u16string& line) {
        s.font->DrawColour(lx, ly, line, c1, c2, c3, c4, alpha);
    });
}

void Text_DrawTransformed(float x, float y, std::string_view text, int separation, int wrapWidth,
                          float xScale, float yScale, float angle) {
    const STextTimingBar bar;
    SLines s;
    Prepare(text, separation, wrapWidth, &s);
    if (!s.font) return;
    const uint32_t colour = Draw_GetColour() & 0xFFFFFF;
    const float alpha = Draw_GetAlpha();
    PlaceTransformedLines(
        x, y, s, xScale, yScale, angle, [&](float lx, float ly, const std::u16string& line) {
            s.font->DrawTransformed(lx, ly, line, xScale, yScale, angle, colour, alpha);
        });
}

void Text_DrawTransformedColour(float x, float y, std::string_view text, int separation,
                                int wrapWidth, float xScale, float yScale, float angle, uint32_t c1,
                                uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    SLines s;
    Prepare(text, separation, wrapWidth, &s);
    if (!s.font) return;
    PlaceTransformedLines(x, y, s, xScale, yScale, angle,
                          [&](float lx, float ly, const std::u16string& line) {
                              s.font->DrawTransformedColour(lx, ly, line, xScale, yScale, angle, c1,
                                                            c2, c3, c4, alpha);
                          });
}
