// The program's graphics start-up makes the white default texture, then reads the texture pages
// of a packed game during the walk: the pages become textures, every page entry names its page's
// id and draws from it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/base/runner_hooks.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/texture/texture_draw.h"
#include "engine/texture/texture_table.h"
#include "tests/loader/loader_fixture.h"

using namespace loader_test;

namespace {

uint32_t U32At(const std::vector<uint8_t>& image, uint32_t at) {
    uint32_t v;
    std::memcpy(&v, image.data() + at, 4);
    return v;
}

int16_t PageFieldAt(const std::vector<uint8_t>& image, uint32_t entryAt) {
    int16_t v;
    std::memcpy(&v, image.data() + entryAt + 20, 2);
    return v;
}

TEST(TexturePagesStartup, PagesOfThePackedGameLoadWithTheWalk) {
    Loader_ResetServices();
    InstallThrowingExit();
    CLogCapture log;
    SPackGame game = FixtureGame();
    game.sprites[0].frames = {Solid(9, 4, 0xFF20C040u), Solid(9, 4, 0xFF20C040u)};
    std::vector<uint8_t> image = FormPack_Write(game);
    const std::vector<uint8_t> asWritten = image;
    ReadGameHeader(image.data(), image.size());
    SWindowConfig config;
    config.gameWidth = 64, config.gameHeight = 48;
    ASSERT_TRUE(Window_Create(64, 48, config));
    ASSERT_TRUE(Runner_InitMainGraphics());
    // The device's white default texture is the table's first entry; the pages follow it.
    const STextureEntry* white = Texture_Entry(0);
    ASSERT_NE(white, nullptr);
    EXPECT_NE(white->deviceTexture, nullptr);
    EXPECT_EQ(white->deviceTexture, GR_D3D_DefaultTexture());
    EXPECT_EQ(white->width, 1);
    EXPECT_EQ(white->height, 1);
    ASSERT_TRUE(ReadGameChunks(image.data(), image.size()));

    ASSERT_GE(Texture_PageCount(), 1);
    EXPECT_EQ(Texture_PageId(0), 1);
    for (int i = 0; i < Texture_PageCount(); ++i) {
        const STextureEntry* page = Texture_Entry(Texture_PageId(i));
        ASSERT_NE(page, nullptr) << i;
        EXPECT_NE(page->deviceTexture, nullptr);
        EXPECT_EQ(page->width & (page->width - 1), 0) << "pages are powers of two";
    }
    const uint32_t tpag = GameData().tpagAt;
    ASSERT_NE(tpag, 0u);
    const uint32_t entries = U32At(image, tpag);
    EXPECT_EQ(entries, 3u) << "two sprite frames and the background";
    for (uint32_t i = 0; i < entries; ++i) {
        const uint32_t at = U32At(image, tpag + 4 + i * 4);
        EXPECT_EQ(PageFieldAt(image, at), Texture_PageId(PageFieldAt(asWritten, at))) << i;
    }

    // The first sprite frame draws from its page.
    auto* frame = reinterpret_cast<TexturePageEntry*>(image.data() + U32At(image, tpag + 4));
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    ASSERT_TRUE(Texture_DrawPage(frame, 10, 10));
    GR_D3D_FlushBatch();
    EXPECT_EQ(Screen_GetPixel(12, 11) & 0xFFFFFF, 0x40C020u);  // read back as 0xBBGGRR
    EXPECT_EQ(Screen_GetPixel(20, 11) & 0xFFFFFF, 0u);

    Texture_Shutdown();
    EXPECT_EQ(Texture_Count(), 0);
    GR_D3D_Shutdown();
    Window_Destroy();
    Loader_ResetServices();
}

// The device's shut-down gives the white texture back to the table that holds it.
TEST(TexturePagesStartup, TheDevicesShutDownFreesTheWhiteTexture) {
    Loader_ResetServices();
    InstallThrowingExit();
    CLogCapture log;
    std::vector<uint8_t> image = FormPack_Write(FixtureGame());
    ReadGameHeader(image.data(), image.size());
    SWindowConfig config;
    config.gameWidth = 64, config.gameHeight = 48;
    ASSERT_TRUE(Window_Create(64, 48, config));
    ASSERT_TRUE(Runner_InitMainGraphics());
    ASSERT_NE(Texture_Entry(0), nullptr);
    GR_D3D_Shutdown();
    EXPECT_EQ(Texture_Entry(0), nullptr);
    EXPECT_EQ(GR_D3D_DefaultTexture(), nullptr);
    Texture_Shutdown();
    Window_Destroy();
    Loader_ResetServices();
}

}  // namespace
