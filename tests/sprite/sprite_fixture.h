// Shared by the sprite tests: a clean sprite and texture table, the sprite builtins
// registered, sprites made from pixel pictures or one page entry, and placements for collision
// tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_functions.h"
#include "engine/sprite/sprite_table.h"
#include "engine/texture/texture_table.h"

// A hand-made SPRT list: one 32 x 32 record with one frame at the page entry given.
inline std::vector<uint8_t> OneEntrySprite(const TexturePageEntry& entry) {
    std::vector<uint8_t> bytes(4 + 4 + 60 + 4 + 4 + sizeof entry, 0);
    const auto put = [&](size_t at, int32_t v) { std::memcpy(&bytes[at], &v, 4); };
    put(0, 1);
    put(4, 8);
    const int32_t record[15] = {0, 32, 32, 0, 31, 31, 0, 1, 0, 1, 0, 0, 0, 0, 1};
    for (int k = 0; k < 15; ++k)
        put(8 + 4 * size_t(k), record[k]);
    const size_t entryAt = 8 + 60 + 8;
    put(68, static_cast<int32_t>(entryAt));
    put(72, 0);  // no masks
    std::memcpy(&bytes[entryAt], &entry, sizeof entry);
    return bytes;
}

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
