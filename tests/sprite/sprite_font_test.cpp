// Fonts made from sprites of the sprite table: glyphs draw their frames through the sprite
// drawing forms, and proportional glyphs measure a page frame by its target rectangle.
#include "engine/font/font_sprites.h"
#include "engine/form/form_reader.h"
#include "engine/sprite/sprite_services.h"
#include "tests/font/font_fixture.h"
#include "tests/sprite/sprite_fixture.h"

namespace {

class SpriteTableFont : public font_test::FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        Sprite_Init();
        previous_ = Font_SetSprites(&Sprite_FontSprites());
        GR_D3D_Clear(0xFF000000u, 1.0f, 7);
        Draw_SetColour(0xFFFFFF);
    }
    void TearDown() override {
        Font_SetSprites(previous_);
        Sprite_Shutdown();
        FontTest::TearDown();
    }
    uint32_t PixelAt(int x, int y) {
        GR_D3D_FlushBatch();
        uint32_t p = 0;
        gfx::GfxDevice* d = GR_D3D_Device();
        EXPECT_EQ(
            d->GetRenderTargetData(d->GetRenderTarget(0), gfx::Rect{x, y, x + 1, y + 1}, &p, 1),
            gfx::Result::kOk);
        return p & 0xFFFFFF;
    }
    IFontSprites* previous_ = nullptr;
};

TEST_F(SpriteTableFont, TextOfASpriteFontDrawsItsFrames) {
    // Frames A red, B green and C white, 4 x 6 each.
    const uint32_t colours[3] = {0xFF0000, 0x00FF00, 0xFFFFFF};
    std::vector<uint32_t> strip;
    for (int y = 0; y < 6; ++y)
        for (uint32_t c : colours)
            for (int x = 0; x < 4; ++x)
                strip.push_back(0xFF000000u | c);
    const int sprite = Sprite_AddEmpty();
    ASSERT_TRUE(Sprite_Data(sprite)->LoadFromImage(strip.data(), 12, 6, 3, false, false, false, 0,
                                                   0, true));
    const int font = static_cast<int>(Real("font_add_sprite", {double(sprite), 'A', 0, 1}));
    ASSERT_NE(Font_Data(font), nullptr);
    Text_SetFont(font);
    // Advances of 5; the added space takes the widest.
    DrawText("draw_text", 10, 10, "CA B");
    const std::pair<int, uint32_t> row[] = {{10, 0xFFFFFF}, {13, 0xFFFFFF}, {14, 0},
                                            {15, 0xFF0000}, {19, 0},        {24, 0},
                                            {25, 0x00FF00}, {28, 0x00FF00}, {29, 0}};
    for (const auto& [x, colour] : row)
        EXPECT_EQ(PixelAt(x, 15), colour) << x;
    EXPECT_EQ(PixelAt(10, 16), 0u) << "six rows high";
    // The coloured form tints each frame by its corners (script red, 0x0000FF, on all four).
    DrawText("draw_text_colour", 10, 30, "CB", {255, 255, 255, 255, 1});
    EXPECT_EQ(PixelAt(11, 32), 0xFF0000u);
    EXPECT_EQ(PixelAt(16, 32), 0u) << "green times red";
    EXPECT_EQ(PixelAt(14, 32), 0u);
}

TEST_F(SpriteTableFont, ProportionalGlyphsOfPageFramesSpanTheirTargetRectangle) {
    const int page = Texture_CreateEmpty(64, 64, false);
    // An 8-wide rectangle placed 4 pixels into a 32-wide frame.
    std::vector<uint8_t> data =
        OneEntrySprite({0, 0, 8, 8, 4, 2, 8, 8, 32, 32, static_cast<int16_t>(page)});
    ASSERT_TRUE(Sprite_Load(CFormReader(data.data(), data.size()), 0));
    int left = -1, right = -1;
    Sprite_FontSprites().FrameExtent(0, 0, &left, &right);
    EXPECT_EQ(left, 4);
    EXPECT_EQ(right, 12);
    VMValue args[4];
    VMValue_SetReal(&args[0], 0);
    VMValue_SetString(&args[1], "A");
    VMValue_SetReal(&args[2], 1);
    VMValue_SetReal(&args[3], 2);
    VMValue index = CallBuiltin("font_add_sprite_ext", {&args[0], &args[1], &args[2], &args[3]});
    VMValue_Free(&args[1]);
    const SGlyph* a = Font_Data(static_cast<int>(index.real))->FindGlyph(u'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->advance, 2 + 8);
    EXPECT_EQ(a->offset, -4);
    SFontSpriteFacts facts;
    EXPECT_FALSE(Sprite_FontSprites().Facts(1, &facts));
    ASSERT_TRUE(Sprite_FontSprites().Facts(0, &facts));
    EXPECT_EQ(facts.width, 32);
    EXPECT_EQ(facts.frameCount, 1);
}

}  // namespace
