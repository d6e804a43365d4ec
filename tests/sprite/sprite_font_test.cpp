// Fonts made from sprites of the sprite table: glyphs draw their frames through the sprite
// drawing forms, and proportional glyphs measure a page frame by its target rectangle.
#include <cstring>
#include <vector>

#include "engine/font/font_sprites.h"
#include "engine/form/form_reader.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/graphics/surface.h"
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

// The sprite table's font access with the row draw left to the interface's own form, which
// draws frame by frame: the plain path the rows are checked against.
class CFrameByFrame : public IFontSprites {
public:
    explicit CFrameByFrame(IFontSprites& to) : to_(to) {}
    bool Facts(int sprite, SFontSpriteFacts* out) override { return to_.Facts(sprite, out); }
    void FrameExtent(int sprite, int frame, int* left, int* right) override {
        to_.FrameExtent(sprite, frame, left, right);
    }
    void Draw(int sprite, int frame, float x, float y, float xScale, float yScale, float angle,
              uint32_t colour, float alpha) override {
        to_.Draw(sprite, frame, x, y, xScale, yScale, angle, colour, alpha);
    }
    void DrawGeneral(int sprite, int frame, float left, float top, float width, float height,
                     float x, float y, float xScale, float yScale, float angle, uint32_t c1,
                     uint32_t c2, uint32_t c3, uint32_t c4, float alpha) override {
        to_.DrawGeneral(sprite, frame, left, top, width, height, x, y, xScale, yScale, angle, c1,
                        c2, c3, c4, alpha);
    }

private:
    IFontSprites& to_;
};

// The vertices of the pending batch.
std::vector<SVertexPCT> PendingVertices() {
    int kind = -1;
    const int n = GR_D3D_PendingVertexCount(&kind);
    if (n == 0) return {};
    auto* end = static_cast<SVertexPCT*>(
        GR_D3D_ReserveVertices(kind, g_vertexBatch.texture, kVertexPosColourUV, 0));
    return {end - n, end};
}

// A line's glyphs drawn as a row write the bytes its frames drawn one by one write, glyphs
// culled by the view and left out off a surface alike: scales plain, doubled and flipped, a
// turn too small to turn, corner ids, a frame origin, on the screen and on a surface.
TEST_F(SpriteTableFont, ALineDrawnAsARowWritesWhatItsFramesDrawnOneByOneWrite) {
    std::vector<uint32_t> strip;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x)
            strip.push_back(0xFF000000u | uint32_t(x * 20 + y));
    const int sprite = Sprite_AddEmpty();
    ASSERT_TRUE(Sprite_Data(sprite)->LoadFromImage(strip.data(), 12, 6, 3, false, false, false, 1,
                                                   2, true));
    const int font = static_cast<int>(Real("font_add_sprite", {double(sprite), 'A', 1, 1}));
    CFontQV* f = Font_Data(font);
    ASSERT_NE(f, nullptr);
    struct SForm {
        float xScale, yScale, angle;
    };
    const SForm forms[] = {{1, 1, 0}, {2, 1.5f, 0}, {-1, 1, 0.0005f}, {0.5f, -2, 0}};
    const int surface = Surface_Create(48, 32, -1);
    CFrameByFrame plain(Sprite_FontSprites());
    int drawn = 0, culled = 0;
    for (const bool onSurface : {false, true})
        for (const bool ids : {false, true})
            for (const SForm& form : forms)
                for (float x = -40; x <= 60; x += 7.5f) {
                    if (onSurface) ASSERT_TRUE(Surface_SetTarget(0, surface));
                    Draw_SetCornerIds(ids);
                    std::vector<SVertexPCT> got, want;
                    for (IFontSprites* sprites : {&Sprite_FontSprites(), (IFontSprites*)&plain}) {
                        Font_SetSprites(sprites);
                        GR_D3D_FlushBatch();
                        f->DrawTransformed(x, 12, u"CAB BAC CCA", form.xScale, form.yScale,
                                           form.angle, 0x30A0F0, 0.75f);
                        (sprites == &plain ? want : got) = PendingVertices();
                    }
                    Font_SetSprites(&Sprite_FontSprites());
                    GR_D3D_FlushBatch();
                    if (onSurface) Surface_ResetTarget();
                    ASSERT_EQ(got.size(), want.size()) << x;
                    if (!got.empty())
                        EXPECT_EQ(0,
                                  std::memcmp(got.data(), want.data(), got.size() * sizeof got[0]))
                            << x << " scale " << form.xScale;
                    drawn += !got.empty();
                    culled += got.size() < 9 * 6;
                }
    Draw_SetCornerIds(false);
    Surface_Free(surface, true);
    EXPECT_GT(drawn, 0);
    EXPECT_GT(culled, drawn / 4) << "the sweep reaches glyphs culled and left out";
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
