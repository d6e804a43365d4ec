// A drawing device with the texture table, the two pixel fonts of our data packed into a FORM
// image and read by the font table, the runner's built-in images for the default font, and
// the font and text builtins registered.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/font/font.h"
#include "engine/font/font_functions.h"
#include "engine/font/font_table.h"
#include "engine/font/text.h"
#include "engine/font/text_functions.h"
#include "engine/form/form_layout.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/platform/console_log.h"
#include "engine/texture/texture_table.h"
#include "tests/graphics/builtin_call.h"
#include "tests/graphics/graphics_fixture.h"
#include "tools/formpack/pack_game.h"
#include "tools/formpack/pixel_font.h"

namespace font_test {

// Console lines written while it lives.
class CConsoleCapture {
public:
    CConsoleCapture() {
        RunnerConsole().SetEchoToStdout(false);
        previous_ = RunnerConsole().SetSink([this](std::string_view line) { text_.append(line); });
    }
    ~CConsoleCapture() {
        RunnerConsole().SetSink(std::move(previous_));
        RunnerConsole().SetEchoToStdout(true);
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    TConsole::Sink previous_;
};

struct SChunkAt {
    uint32_t at = 0, size = 0;
};

// The body of the first chunk with this tag.
inline SChunkAt FindChunk(const std::vector<uint8_t>& image, uint32_t tag) {
    for (size_t at = form_layout::kContainerHead; at + 8 <= image.size();) {
        uint32_t t, size;
        std::memcpy(&t, image.data() + at, 4);
        std::memcpy(&size, image.data() + at + 4, 4);
        if (t == tag) return {uint32_t(at + 8), size};
        at += 8 + size;
    }
    return {};
}

// The two fonts of data/fonts.txt: 0 "fnt_dp" (double-height pixels, 13 high) and
// 1 "fnt_tiny" (6 high).
inline SPackGame PixelFontGame() {
    SPackGame game;
    SPackFont dp;
    dp.index = 0;
    dp.name = "fnt_dp";
    dp.face = "Ogipix";
    PixelFont_Make(dp, {1, 2, 2, 1, 13});
    SPackFont tiny;
    tiny.index = 1;
    tiny.name = "fnt_tiny";
    tiny.face = "bit3x5p";
    tiny.size = 6;
    PixelFont_Make(tiny, {1, 1, 1, 0, 6});
    game.fonts = {dp, tiny};
    return game;
}

class FontTest : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(kWidth, kHeight);
        Texture_Init();
        GR_Texture_SetBuiltinImages(GR_Texture_RunnerBuiltinTable());
        Draw_ResetColourState();
        Code_Function_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        Font_RegisterFunctions();
        Code_Function_Register("font_set_cache_size", F_FontSetCacheSize, 2);
        Font_RegisterTextureFunctions();
        Text_RegisterFunctions();
        Font_Init();
    }
    void TearDown() override {
        Text_Shutdown();
        Font_Shutdown();
        Code_Function_FreeAll();
        Texture_Shutdown();
        GraphicsTest::TearDown();
    }

    // Packs the game and reads its pages and fonts as the loader would.
    void LoadFonts(const SPackGame& game = PixelFontGame()) {
        image_ = FormPack_Write(game);
        const SChunkAt tpag = FindChunk(image_, form_layout::kTpag);
        const SChunkAt txtr = FindChunk(image_, form_layout::kTxtr);
        const SChunkAt font = FindChunk(image_, form_layout::kFont);
        ASSERT_TRUE(Texture_LoadChunk(image_.data(), image_.size(), txtr.at, txtr.size, tpag.at));
        ASSERT_TRUE(Font_LoadChunk(image_.data(), image_.size(), font.at, font.size));
    }

    // A builtin's string result for one index argument.
    static std::string TextResult(const char* name, double index) {
        VMValue v = CallBuiltin(name, {index});
        std::string text = v.Kind() == KIND_STRING && v.str ? v.str : "<not a string>";
        VMValue_Free(&v);
        return text;
    }
    static double Real(const char* name, std::initializer_list<double> args) {
        return CallBuiltinReal(name, args);
    }
    // Calls a builtin whose third argument (or first, for the string_ names) is a string.
    static VMValue CallWithText(const char* name, const char* text, std::vector<double> reals,
                                size_t textAt) {
        std::vector<VMValue> values(reals.size() + 1);
        for (size_t i = 0, r = 0; i < values.size(); ++i) {
            if (i == textAt)
                VMValue_SetString(&values[i], text);
            else
                VMValue_SetReal(&values[i], reals[r++]);
        }
        std::vector<VMValue*> pointers;
        for (VMValue& v : values)
            pointers.push_back(&v);
        VMValue result = CallBuiltin(name, pointers);
        for (VMValue& v : values)
            VMValue_Free(&v);
        return result;
    }
    static double Measure(const char* name, const char* text, std::vector<double> reals = {}) {
        VMValue v = CallWithText(name, text, std::move(reals), 0);
        const double r = v.real;
        VMValue_Free(&v);
        return r;
    }
    // As DrawText with a real in place of the text.
    static void DrawText(const char* name, float x, float y, double value) {
        VMValue v = CallBuiltin(name, {x, y, value});
        VMValue_Free(&v);
    }
    static void DrawText(const char* name, float x, float y, const char* text,
                         std::vector<double> rest = {}) {
        std::vector<double> reals = {x, y};
        reals.insert(reals.end(), rest.begin(), rest.end());
        VMValue v = CallWithText(name, text, reals, 2);
        VMValue_Free(&v);
    }

    static constexpr int kWidth = 96, kHeight = 64;
    std::vector<uint8_t> image_;
};

}  // namespace font_test
