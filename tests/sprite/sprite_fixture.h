// Shared by the sprite tests: a clean sprite and texture table, the sprite builtins
// registered, sprites made from pixel pictures, and placements for collision tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_functions.h"
#include "engine/sprite/sprite_table.h"
#include "engine/texture/texture_table.h"

// Empty sprite and texture tables with only the sprite builtins registered, and back.
inline void SpriteTables_Start() {
    Texture_Init();
    Sprite_Init();
    Code_Function_FreeAll();
    Code_Error_Reset();
    Code_Error_SetDisplay(false);
    Sprite_RegisterFunctions();
    Sprite_RegisterTextureFunctions();
}
inline void SpriteTables_Stop() {
    Sprite_Shutdown();
    Texture_Shutdown();
    Code_Function_FreeAll();
    Code_Error_Reset();
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { SpriteTables_Start(); }
    void TearDown() override { SpriteTables_Stop(); }

    // True when the last run error's report carries the text.
    static bool Reported(const std::string& text) {
        return CodeErrorState.lastError.find(text) != std::string::npos;
    }
    // Frames drawn as rows of text side by side: '#' opaque white, anything else clear.
    static std::vector<uint32_t> Picture(const std::vector<std::string>& rows) {
        std::vector<uint32_t> pixels;
        for (const std::string& row : rows)
            for (char c : row)
                pixels.push_back(c == '#' ? 0xFFFFFFFFu : 0x00000000u);
        return pixels;
    }
    // A precise run-time sprite in the table whose masks follow the picture's alpha.
    static CSprite* AddPicture(const std::vector<std::string>& rows, int frames = 1,
                               int xorigin = 0, int yorigin = 0) {
        const std::vector<uint32_t> pixels = Picture(rows);
        const int index = Sprite_AddEmpty();
        CSprite* s = Sprite_Data(index);
        EXPECT_TRUE(s->LoadFromImage(pixels.data(), static_cast<int>(rows[0].size()),
                                     static_cast<int>(rows.size()), frames, true, false, false,
                                     xorigin, yorigin, true));
        s->transparent = true;  // the alpha is the mask; no background colour is removed
        s->ComputeBoundingBox();
        s->CreateMask();
        Sprite_Bind(index);
        return s;
    }
    static SSpritePlacement At(int x, int y, const SSpriteRect& box, float xscale = 1,
                               float yscale = 1, float angle = 0, int frame = 0) {
        return {frame, box, x, y, xscale, yscale, angle};
    }
};
