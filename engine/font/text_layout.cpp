// The text state, the default font, line splitting and measuring.
#include "engine/font/text.h"

#include <memory>

#include "engine/code/string_ops.h"
#include "engine/code/utf8.h"
#include "engine/font/font.h"
#include "engine/font/font_table.h"
#include "engine/font/text_lines.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/window_overlay.h"
#include "engine/texture/texture_table.h"

namespace {

constexpr int kDefaultFontWidth = 256, kDefaultFontHeight = 128;
constexpr int kDefaultFirst = 32, kDefaultGlyphs = 105;
constexpr int kNoWrap = 10000000;

struct STextState {
    int selected = -1;
    int hAlign = 0, vAlign = 0;
    std::unique_ptr<CFontQV> defaultFont;
    SDeviceTexture* defaultDevice = nullptr;  // the image the default font's texture wraps
    int defaultTexture = -1;
};

STextState g_text;

int Alignment(int value) {
    return value == 1 || value == 2 ? value : 0;
}

// The default font's texture is still the one it was made with.
bool DefaultFontValid() {
    return g_text.defaultFont && g_text.defaultDevice &&
           Texture_GetDeviceTexture(g_text.defaultTexture) == g_text.defaultDevice;
}

}  // namespace

void Text_SetFont(int index) {
    if (Font_Exists(index)) {
        g_text.selected = index;
        return;
    }
    Text_GetDefaultFont();
    g_text.selected = -1;
}

int Text_GetFont() {
    return g_text.selected;
}
void Text_SetHAlign(int value) {
    g_text.hAlign = Alignment(value);
}
void Text_SetVAlign(int value) {
    g_text.vAlign = Alignment(value);
}
int Text_GetHAlign() {
    return g_text.hAlign;
}
int Text_GetVAlign() {
    return g_text.vAlign;
}

CFontQV* Text_GetDefaultFont() {
    if (DefaultFontValid()) return g_text.defaultFont.get();
    // A device restart took the old image away: make the font again.
    g_text.defaultFont.reset();
    // The debug overlay's font image, loaded once for both.
    SDeviceTexture* device = WindowOverlay_LoadFont();
    if (!device) return nullptr;
    g_text.defaultDevice = device;
    g_text.defaultTexture = Texture_CreateFromDevice(device, kDefaultFontWidth, kDefaultFontHeight);
    g_text.defaultFont = std::make_unique<CFontQV>();
    g_text.defaultFont->LoadDefault(g_text.defaultTexture, kDefaultFontWidth, kDefaultFontHeight,
                                    GR_Texture_DebugFontGlyphs(), kDefaultGlyphs, kDefaultFirst);
    return g_text.defaultFont.get();
}

CFontQV* Text_CurrentFont() {
    if (CFontQV* font = Font_Data(g_text.selected)) return font;
    return Text_GetDefaultFont();
}

void Text_Shutdown() {
    if (DefaultFontValid()) {
        Texture_Free(g_text.defaultTexture);
        // The image freed with it was the overlay's too.
        if (WindowOverlay_Font() == g_text.defaultDevice) WindowOverlay_ForgetFont();
    }
    g_text.defaultFont.reset();
    g_text.defaultDevice = nullptr;
    g_text.defaultTexture = -1;
    g_text.hAlign = g_text.vAlign = 0;
    g_text.selected = -1;
    Text_ForgetKeptLines();
    Draw_SetColour(0);
    Draw_SetAlpha(1);
}

std::vector<std::u16string> Text_SplitLines(std::string_view utf8, int w, CFontQV* font) {
    std::vector<std::u16string> lines;
    // Below 0 is the default, which is the no-wrap width itself.
    if (w < 0) w = kNoWrap;
    const bool wrap = w != kNoWrap;
    std::string text(utf8);
    Common_HashToNewline(text);
    std::u16string chars;
    for (size_t pos = 0; pos < text.size();)
        chars.push_back(static_cast<char16_t>(UTF8_DecodeChar(text, pos)));
    const size_t n = chars.size();
    auto advance = [&](size_t i) { return font ? font->GetAdvance(chars[i]) : 0; };
    size_t start = 0, i = 0;
    while (start < n) {
        if (!wrap) {
            while (i < n && chars[i] != u'\r' && chars[i] != u'\n')
                ++i;
        } else {
            while (i < n && chars[i] == u' ')
                ++i;
            int sum = 0;
            while (i < n && sum < w && chars[i] != u'\r') {
                sum += advance(i);
                ++i;
            }
            if (sum > w) --i;  // the last character does not fit; exactly w does
            if (i < n && chars[i] == u'\r') {
                // the line ends at the break
            } else if (i == start) {
                break;  // not even the first character fits
            } else {
                if (i < n && chars[i] != u' ')
                    while (i > start && chars[i] != u' ')
                        --i;
                if (i == start) {
                    // No space to break at: the word goes whole onto its own line.
                    while (i < n && chars[i] != u' ')
                        ++i;
                    if (i == start) {
                        start = i = i + 1;
                        continue;
                    }
                } else {
                    while (i > start && chars[i - 1] == u' ')
                        --i;
                    if (i == start) {
                        start = i = i + 1;
                        continue;
                    }
                }
            }
        }
        lines.push_back(chars.substr(start, i - start));
        start = i = i + 1;
    }
    return lines;
}

int Text_Width(std::string_view text, int separation, int wrapWidth) {
    (void)separation;  // measuring a width needs no line spacing
    CFontQV* font = Text_CurrentFont();
    if (!font) return 0;
    if (const STextLines* kept = Text_KeptLines(text, wrapWidth, font)) return kept->widest;
    int widest = 0;
    for (const std::u16string& line : Text_SplitLines(text, wrapWidth, font))
        widest = std::max(widest, font->TextWidth(line));
    return widest;
}

int Text_Height(std::string_view text, int separation, int wrapWidth) {
    CFontQV* font = Text_CurrentFont();
    if (!font) return 0;
    const STextLines* kept = Text_KeptLines(text, wrapWidth, font);
    const size_t count = kept ? kept->lines.size() : Text_SplitLines(text, wrapWidth, font).size();
    if (count == 0) return 0;
    if (separation < 0) separation = font->GetLineHeight();
    return font->GetLineHeight() + separation * (static_cast<int>(count) - 1);
}
