// Every font of the game reads: each printable glyph, drawn on the software device at the
// size the game draws it, differs from every other glyph of its font and is no filled box.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/surface.h"
#include "engine/texture/texture_table.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

constexpr int kSide = 40;  // the surface a glyph is drawn on, at (8, 8)

class Fonts : public GameHarness {
protected:
    // The ink of one character: where the surface holds a drawn pixel afterwards.
    std::vector<bool> Ink(CObjectInstance* self, int surface, double font, int character) {
        gm::Call(self, self, "surface_set_target", {surface});
        gm::Call(self, self, "draw_clear_alpha", {0, 0});
        gm::Call(self, self, "draw_set_colour", {0xffffff});
        gm::Call(self, self, "draw_set_alpha", {1});
        // A lone # breaks the line in both kinds of text; its escape draws it.
        const std::string text = character == '#' ? "\\#" : std::string(1, char(character));
        if (font < 0) {
            gm::Script(self, self, res::script::ftx_draw, {8, 8, text});
        } else {
            gm::Call(self, self, "draw_set_font", {font});
            gm::Call(self, self, "draw_text", {8, 8, text});
        }
        gm::Call(self, self, "surface_reset_target");
        int w = kSide, h = kSide;
        const std::vector<uint32_t> pixels = Graphics_ReadTextureRegion(
            Texture_GetDeviceTexture(Surface_Get(surface)->texture), 0, 0, w, h);
        std::vector<bool> ink(pixels.size());
        for (size_t k = 0; k < pixels.size(); ++k)
            ink[k] = (pixels[k] >> 24) >= 128 && (pixels[k] & 0xff) >= 128;
        return ink;
    }
};

TEST_F(Fonts, EveryGlyphReads) {
    StartRealData();
    Frames(12);
    CObjectInstance* self = First(res::object::oScreen);
    ASSERT_NE(self, nullptr);
    const int surface = int(gm::Call(self, self, "surface_create", {kSide, kSide}).Real());
    const std::pair<const char*, double> fonts[] = {
        {"myFont (sFont)", GetGlobalReal("myFont")},
        {"myFontSmall (sFontSmall)", GetGlobalReal("myFontSmall")},
        {"fnt_dp", res::font::fnt_dp},
        {"fnt_tiny", res::font::fnt_tiny},
        {"the chat's bgFont", -1},
    };
    for (const auto& [name, font] : fonts) {
        struct SGlyph {
            std::vector<uint64_t> bits;  // the ink, row by row
            int set = 0, w = 0, h = 0;   // its count and its ink box
        };
        std::vector<SGlyph> glyphs;
        for (int c = 33; c <= 126; ++c) {
            const std::vector<bool> ink = Ink(self, surface, font, c);
            SGlyph g;
            g.bits.assign((ink.size() + 63) / 64, 0);
            int left = kSide, right = -1, top = kSide, bottom = -1;
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    const size_t at = size_t(y * kSide + x);
                    if (!ink[at]) continue;
                    g.bits[at / 64] |= uint64_t(1) << (at % 64);
                    ++g.set;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
            ASSERT_GT(g.set, 0) << name << ": '" << char(c) << "' draws nothing";
            g.w = right - left + 1, g.h = bottom - top + 1;
            glyphs.push_back(std::move(g));
        }
        // A stroke or a dot fills its own box by nature: the 70% bound is for shapes wider
        // than the font's thinnest stroke, which its full stop shows.
        const SGlyph& dot = glyphs[size_t('.' - 33)];
        const int stroke = std::min(dot.w, dot.h);
        for (size_t a = 0; a < glyphs.size(); ++a) {
            const SGlyph& g = glyphs[a];
            if (g.w > stroke && g.h > stroke)
                EXPECT_LE(g.set * 10, g.w * g.h * 7)
                    << name << ": '" << char(33 + a) << "' sets " << g.set << " of its " << g.w
                    << "x" << g.h << " ink box";
            for (size_t b = a + 1; b < glyphs.size(); ++b) {
                int differ = 0;
                for (size_t k = 0; k < g.bits.size(); ++k)
                    differ += __builtin_popcountll(g.bits[k] ^ glyphs[b].bits[k]);
                EXPECT_GE(differ, 2)
                    << name << ": '" << char(33 + a) << "' and '" << char(33 + b) << "' look alike";
            }
        }
    }
    gm::Call(self, self, "surface_free", {double(surface)});
}

}  // namespace
}  // namespace game_test
