// Texture-page drawing: vertex order, corner ids, rotation thresholds and alpha rounding of
// every form, trimmed part starts, tiled blocks and tile starts, a golden of the forms, and the
// quads dropped before they become vertices.
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/surface.h"
#include "engine/texture/texture_draw.h"
#include "engine/texture/texture_table.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

struct SXY {
    float x, y;
};

class TextureDrawTest : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(64, 48);
        Texture_Init();
        Draw_ResetColourState();
        page = Texture_CreateEmpty(16, 16, false);
        // An 8 x 8 block stored at (4, 4) of a 12 x 12 image trimmed by 2 on the top left.
        entry = {4, 4, 8, 8, 2, 2, 8, 8, 12, 12, static_cast<int16_t>(page)};
    }
    void TearDown() override {
        Draw_ResetColourState();
        Texture_Shutdown();
        GraphicsTest::TearDown();
    }

    // The vertices of the pending triangle-list batch.
    static std::vector<SVertexPCT> Pending() {
        int kind = -1;
        const int n = GR_D3D_PendingVertexCount(&kind);
        if (n == 0) return {};
        auto* end = static_cast<SVertexPCT*>(
            GR_D3D_ReserveVertices(kind, PendingTexture(), kVertexPosColourUV, 0));
        return {end - n, end};
    }
    static SDeviceTexture* PendingTexture() { return Texture_Entry(0)->deviceTexture; }

    int page = -1;
    TexturePageEntry entry{};
};

TEST_F(TextureDrawTest, EachFormWritesItsVertexOrderAndCornerIds) {
    Draw_SetCornerIds(true);
    struct SCase {
        const char* name;
        std::function<bool(TexturePageEntry*)> draw;
        std::vector<SXY> points;
        std::vector<int> corners;  // corner code per vertex, or empty: colours untouched
    };
    const std::vector<int> quad = {0, 1, 2, 2, 3, 0};
    const std::vector<SCase> cases = {
        {"page",
         [](TexturePageEntry* e) { return Texture_DrawPage(e, 10, 20); },
         {{12, 22}, {20, 22}, {20, 30}, {20, 30}, {12, 30}, {12, 22}},
         quad},
        {"page ext",
         [](TexturePageEntry* e) {
             return Texture_DrawPageExt(e, 6, 6, 10, 20, 2, 1, 0, 0xFFFFFF, 1);
         },
         {{2, 16}, {18, 16}, {18, 24}, {18, 24}, {2, 24}, {2, 16}},
         quad},
        {"page part",
         [](TexturePageEntry* e) {
             return Texture_DrawPagePart(e, 0, 0, 6, 6, 10, 20, 1, 1, 0, 0xFFFFFF, 1);
         },
         {{12, 22}, {16, 22}, {12, 26}, {16, 22}, {16, 26}, {12, 26}},
         {0, 1, 3, 1, 2, 3}},
        {"page general",
         [](TexturePageEntry* e) {
             return Texture_DrawPageGeneral(e, 0, 0, 6, 6, 10, 20, 1, 1, 0, 0xFFFFFF, 0xFFFFFF,
                                            0xFFFFFF, 0xFFFFFF, 1);
         },
         {{12, 22}, {16, 22}, {16, 26}, {16, 26}, {12, 26}, {12, 22}},
         quad},
        {"page pos",
         [](TexturePageEntry* e) {
             return Texture_DrawPagePos(e, 1, 2, 9, 3, 8, 11, 0, 10, 0xFFFFFF, 1);
         },
         {{1, 2}, {9, 3}, {8, 11}, {8, 11}, {0, 10}, {1, 2}},
         quad},
        {"page tiled once",
         [](TexturePageEntry* e) {
             return Texture_DrawPageTiled(e, 0, 0, 10, 20, 1, 1, false, false, 0, 0, 0, 0, 0xFFFFFF,
                                          1);
         },
         {{12, 22}, {20, 22}, {20, 30}, {20, 30}, {12, 30}, {12, 22}},
         quad},
        {"texture",
         [](TexturePageEntry*) { return Texture_Draw(0, 3, 4); },
         {{3, 4}, {19, 4}, {19, 20}, {19, 20}, {3, 20}, {3, 4}},
         quad},
        {"texture ext",
         [](TexturePageEntry*) {
             return Texture_DrawExt(0, 8, 0, 10, 20, 0.5f, 1, 0, 0xFFFFFF, 1);
         },
         {{6, 20}, {14, 20}, {14, 36}, {14, 36}, {6, 36}, {6, 20}},
         {}},
        {"texture part",
         [](TexturePageEntry*) {
             return Texture_DrawPart(0, 2, 2, 4, 6, 10, 20, 2, 1, 0, 0xFFFFFF, 1);
         },
         {{10, 20}, {18, 20}, {18, 26}, {18, 26}, {10, 26}, {10, 20}},
         {}},
        {"texture general",
         [](TexturePageEntry*) {
             return Texture_DrawGeneral(0, 2, 2, 4, 6, 10, 20, 2, 1, 0, 0xFFFFFF, 0xFFFFFF,
                                        0xFFFFFF, 0xFFFFFF, 1);
         },
         {{10, 20}, {18, 20}, {18, 26}, {18, 26}, {10, 26}, {10, 20}},
         {}},
    };
    static const uint32_t kCodes[4] = {0x000000, 0x000001, 0x010000, 0x010001};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        GR_D3D_FlushBatch();
        TexturePageEntry e = entry;
        ASSERT_TRUE(c.draw(&e));
        std::vector<SVertexPCT> v = Pending();
        ASSERT_EQ(v.size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_FLOAT_EQ(v[i].x, c.points[i].x) << i;
            EXPECT_FLOAT_EQ(v[i].y, c.points[i].y) << i;
            const uint32_t want =
                c.corners.empty() ? 0xFFFFFFFFu : (0xFFFEFFFEu | kCodes[c.corners[i]]);
            EXPECT_EQ(v[i].colour, want) << i;
        }
    }
}

TEST_F(TextureDrawTest, CoordinatesFollowTheStoredRectangle) {
    struct SCase {
        const char* name;
        std::function<bool(TexturePageEntry*)> draw;
        float u0, v0, u1, v1;  // at the top-left and bottom-right vertices
    };
    TexturePageEntry squeezed = entry;  // 8 x 8 stored pixels drawn into 4 x 4
    squeezed.targetWidth = squeezed.targetHeight = 4;
    const std::vector<SCase> cases = {
        {"page", [](TexturePageEntry* e) { return Texture_DrawPage(e, 0, 0); }, 0.25f, 0.25f, 0.75f,
         0.75f},
        // Starting 3 into the image is 1 into the stored pixels; the ratio is 1 here.
        {"page part",
         [](TexturePageEntry* e) {
             return Texture_DrawPagePart(e, 3, 3, 4, 4, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
         },
         5 / 16.0f, 5 / 16.0f, 9 / 16.0f, 9 / 16.0f},
        {"page general",
         [](TexturePageEntry* e) {
             return Texture_DrawPageGeneral(e, 3, 3, 4, 4, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1);
         },
         5 / 16.0f, 5 / 16.0f, 9 / 16.0f, 9 / 16.0f},
        {"texture part",
         [](TexturePageEntry*) {
             return Texture_DrawPart(0, 2, 4, 4, 8, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
         },
         0.125f, 0.25f, 0.375f, 0.75f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        GR_D3D_FlushBatch();
        TexturePageEntry e = entry;
        ASSERT_TRUE(c.draw(&e));
        std::vector<SVertexPCT> v = Pending();
        ASSERT_EQ(v.size(), 6u);
        EXPECT_FLOAT_EQ(v[0].u, c.u0);
        EXPECT_FLOAT_EQ(v[0].v, c.v0);
        const SVertexPCT& br = v[std::string(c.name) == "page part" ? 4 : 2];
        EXPECT_FLOAT_EQ(br.u, c.u1);
        EXPECT_FLOAT_EQ(br.v, c.v1);
    }
    // A squeezed entry's part covers twice as many stored pixels as target pixels.
    GR_D3D_FlushBatch();
    ASSERT_TRUE(Texture_DrawPagePart(&squeezed, 3, 3, 2, 2, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    std::vector<SVertexPCT> v = Pending();
    EXPECT_FLOAT_EQ(v[0].u, 6 / 16.0f);
    EXPECT_FLOAT_EQ(v[4].u, 10 / 16.0f);
}

TEST_F(TextureDrawTest, RotationThresholdsAndAlphaRounding) {
    struct SCase {
        const char* name;
        std::function<bool(TexturePageEntry*, float angle, float alpha)> draw;
        bool rotatesAt0005;
        uint32_t alphaByteAtHalf;
    };
    const std::vector<SCase> cases = {
        {"texture ext",
         [](TexturePageEntry*, float a, float al) {
             return Texture_DrawExt(0, 0, 0, 10, 10, 1, 1, a, 0xFFFFFF, al);
         },
         true, 127},
        {"page ext",
         [](TexturePageEntry* e, float a, float al) {
             return Texture_DrawPageExt(e, 0, 0, 10, 10, 1, 1, a, 0xFFFFFF, al);
         },
         true, 127},
        {"texture part",
         [](TexturePageEntry*, float a, float al) {
             return Texture_DrawPart(0, 0, 0, 8, 8, 10, 10, 1, 1, a, 0xFFFFFF, al);
         },
         true, 127},
        {"page part",
         [](TexturePageEntry* e, float a, float al) {
             return Texture_DrawPagePart(e, 2, 2, 8, 8, 10, 10, 1, 1, a, 0xFFFFFF, al);
         },
         true, 127},
        {"texture general",
         [](TexturePageEntry*, float a, float al) {
             return Texture_DrawGeneral(0, 0, 0, 8, 8, 10, 10, 1, 1, a, 0xFFFFFF, 0xFFFFFF,
                                        0xFFFFFF, 0xFFFFFF, al);
         },
         false, 127},
        {"page general",
         [](TexturePageEntry* e, float a, float al) {
             return Texture_DrawPageGeneral(e, 2, 2, 8, 8, 10, 10, 1, 1, a, 0xFFFFFF, 0xFFFFFF,
                                            0xFFFFFF, 0xFFFFFF, al);
         },
         false, 128},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        GR_D3D_FlushBatch();
        TexturePageEntry e = entry;
        ASSERT_TRUE(c.draw(&e, 0.005f, 0.5f));
        std::vector<SVertexPCT> v = Pending();
        ASSERT_EQ(v.size(), 6u);
        // The top-right corner leaves the top edge only when the quad rotates.
        EXPECT_EQ(v[1].y != v[0].y, c.rotatesAt0005);
        EXPECT_EQ(v[0].colour >> 24, c.alphaByteAtHalf);
    }
}

TEST_F(TextureDrawTest, PartOfATrimmedImageStartsAtTheStoredPixels) {
    TexturePageEntry e = entry;
    e.targetX = 3;
    e.targetY = 0;
    // Left 0, width 6: 3 pixels of the part lie in the trimmed border.
    ASSERT_TRUE(Texture_DrawPagePart(&e, 0, 0, 6, 4, 10, 20, 1.5f, 1, 0, 0xFFFFFF, 1));
    std::vector<SVertexPCT> v = Pending();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(v[0].x, 14);  // 10 + trunc(3 x 1.5)
    EXPECT_FLOAT_EQ(v[1].x - v[0].x, 3 * 1.5f);
    EXPECT_FLOAT_EQ(v[0].y, 20);
    GR_D3D_FlushBatch();
    // Wider than the stored pixels: limited to the target width.
    ASSERT_TRUE(Texture_DrawPagePart(&e, 0, 0, 40, 4, 10, 20, 1, 1, 0, 0xFFFFFF, 1));
    v = Pending();
    EXPECT_FLOAT_EQ(v[1].x - v[0].x, 8);
}

TEST_F(TextureDrawTest, ZeroTargetSizesAndBadHandles) {
    TexturePageEntry e = entry;
    e.targetWidth = 0;
    ASSERT_TRUE(Texture_DrawPageExt(&e, 0, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_EQ(e.targetWidth, 1);
    std::vector<SVertexPCT> v = Pending();
    EXPECT_FLOAT_EQ(v[1].x - v[0].x, 1);
    // The part form mends nothing: a zero target width gives a quad of no width whose texture
    // coordinates stay numbers.
    GR_D3D_FlushBatch();
    TexturePageEntry none = entry;
    none.targetWidth = 0;
    ASSERT_TRUE(Texture_DrawPagePart(&none, 0, 0, 6, 6, 10, 20, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_EQ(none.targetWidth, 0);
    v = Pending();
    ASSERT_EQ(v.size(), 6u);
    for (const SVertexPCT& vertex : v) {
        EXPECT_FLOAT_EQ(vertex.x, 12);
        EXPECT_TRUE(std::isfinite(vertex.u) && std::isfinite(vertex.v));
    }

    TexturePageEntry stale = entry;
    stale.texture = 9;  // no such texture id
    const std::vector<std::function<bool()>> failing = {
        [] { return Texture_Draw(5, 0, 0); },
        [&] { return Texture_DrawPage(&stale, 0, 0); },
        [] { return Texture_DrawExt(-1, 0, 0, 0, 0, 1, 1, 0, 0, 1); },
        [] { return Texture_DrawPageExt(nullptr, 0, 0, 0, 0, 1, 1, 0, 0, 1); },
        [] { return Texture_DrawPart(7, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1); },
        [&] { return Texture_DrawPagePart(&stale, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1); },
        [] { return Texture_DrawGeneral(7, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1); },
        [&] { return Texture_DrawPageGeneral(&stale, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1); },
        [&] { return Texture_DrawPagePos(&stale, 0, 0, 1, 0, 1, 1, 0, 1, 0, 1); },
        [] { return Texture_DrawTiled(7, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 8, 8, 0, 1); },
        [&] {
            return Texture_DrawPageTiled(&stale, 0, 0, 0, 0, 1, 1, true, true, 0, 0, 0, 0, 0, 1);
        },
        // A scale too small to tile by, and a tile narrower than one pixel.
        [&] {
            return Texture_DrawPageTiled(&e, 0, 0, 0, 0, 0.00005f, 1, true, true, 0, 0, 0, 0, 0, 1);
        },
        [] { return Texture_DrawTiled(0, 0, 0, 0, 0, 0.05f, 1, true, true, 0, 0, 8, 8, 0, 1); },
    };
    GR_D3D_FlushBatch();
    for (size_t i = 0; i < failing.size(); ++i)
        EXPECT_FALSE(failing[i]()) << i;
    EXPECT_EQ(GR_D3D_PendingVertexCount(nullptr), 0);
}

TEST_F(TextureDrawTest, TiledPageIsReservedInBlocksOfWholeRows) {
    TexturePageEntry one = {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, static_cast<int16_t>(page)};
    // A culling rectangle 62 wide and 198 high gives 64 columns and 200 rows of 1-pixel steps.
    GR_D3D_SetView2D(0, 0, 62, 198, 0);
    GR_D3D_FlushBatch();
    GR_D3D_ResetBatchCount();
    ASSERT_TRUE(
        Texture_DrawPageTiled(&one, 0, 0, 0.5f, 0.5f, 1, 1, true, true, 0, 0, 0, 0, 0xFFFFFF, 1));
    EXPECT_EQ(GR_D3D_BatchesThisFrame(), 1) << "the first block of 170 rows is drawn";
    EXPECT_EQ(GR_D3D_PendingVertexCount(nullptr), 30 * 64 * 6);
    std::vector<SVertexPCT> v = Pending();
    // The last block starts at row 170; tiles start one step before the region.
    EXPECT_FLOAT_EQ(v[1].x, 0.5f - 1);
    EXPECT_FLOAT_EQ(v[1].y, 0.5f - 1 + 170);
    EXPECT_FLOAT_EQ(v[0].y, v[1].y + 1);  // bottom-left first
    GR_D3D_FlushBatch();
    GR_D3D_ResetBatchCount();
    ASSERT_TRUE(
        Texture_DrawPageTiled(&one, 0, 0, 0.5f, 0.5f, 1, 1, true, false, 0, 0, 0, 0, 0xFFFFFF, 1));
    EXPECT_EQ(GR_D3D_PendingVertexCount(nullptr), 64 * 6) << "one row";
    EXPECT_EQ(GR_D3D_BatchesThisFrame(), 0);
    // A row of 11,000 tiles does not fit one block: 10,922 tiles, then 78.
    GR_D3D_SetView2D(0, 0, 10998, 10, 0);
    GR_D3D_FlushBatch();
    GR_D3D_ResetBatchCount();
    ASSERT_TRUE(
        Texture_DrawPageTiled(&one, 0, 0, 0.5f, 0.5f, 1, 1, true, false, 0, 0, 0, 0, 0xFFFFFF, 1));
    EXPECT_EQ(GR_D3D_BatchesThisFrame(), 1);
    EXPECT_EQ(GR_D3D_PendingVertexCount(nullptr), 78 * 6);
    GR_D3D_ResetMatrices();
}

TEST_F(TextureDrawTest, TiledTextureStartsBeforeTheRegionAndDrawsOneFanPerTile) {
    struct SCase {
        float x, y;
        bool tileH, tileV;
        int tiles;
    };
    // A 16 x 16 texture over the region (0, 0, 40, 20).
    const SCase cases[] = {
        {5, 5, true, true, 4 * 2},    // columns -11, 5, 21, 37; rows -11, 5
        {-40, 5, true, false, 3},     // -40 mod 16 = -8: columns -8, 8, 24
        {5, 5, false, true, 2},       // one column at 5
        {100, 5, false, false, 0},    // one tile, right of the region: nothing
        {2.5f, 30, false, false, 0},  // below the region
        {2.5f, 3, false, false, 1},
    };
    for (const SCase& c : cases) {
        GR_D3D_FlushBatch();
        GR_D3D_ResetBatchCount();
        const bool drew =
            Texture_DrawTiled(0, 0, 0, c.x, c.y, 1, 1, c.tileH, c.tileV, 0, 0, 40, 20, 0xFFFFFF, 1);
        GR_D3D_FlushBatch();
        EXPECT_EQ(drew, c.tiles > 0) << c.x;
        EXPECT_EQ(GR_D3D_BatchesThisFrame(), c.tiles) << c.x << ", " << c.y;
    }
}

TEST_F(TextureDrawTest, GoldenOfTheTiledGeneralAndPartForms) {
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    std::vector<uint32_t> px(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            px[static_cast<size_t>(y) * 16 + x] = 0xFF000000u |
                                                  static_cast<uint32_t>(x * 16) << 16 |
                                                  static_cast<uint32_t>(y * 16) << 8 | 0x80;
    int image =
        Texture_CreateFromDevice(GR_Texture_CreateFromPixels(px.data(), 16, 16, nullptr), 16, 16);
    TexturePageEntry e{4, 4, 8, 8, 2, 2, 8, 8, 12, 12, static_cast<int16_t>(image)};
    ASSERT_TRUE(
        Texture_DrawTiled(image, 4, 4, 5, 5, 0.5f, 0.5f, true, false, 0, 0, 30, 12, 0xFFFFFF, 1));
    ASSERT_TRUE(Texture_DrawGeneral(image, 0, 0, 16, 16, 34, 2, 1, 1, 0, 0x0000FF, 0x00FF00,
                                    0xFF0000, 0xFFFFFF, 1));
    ASSERT_TRUE(Texture_DrawPageGeneral(&e, 0, 0, 12, 12, 2, 20, 1.5f, 1.5f, 0, 0xFFFFFF, 0xFFFFFF,
                                        0x0000FF, 0x0000FF, 0.5f));
    ASSERT_TRUE(Texture_DrawPart(image, 8, 0, 8, 16, 30, 24, 1, 1, 0.5f, 0xFFFFFF, 1));
    ASSERT_TRUE(Texture_DrawPagePart(&e, 4, 4, 8, 8, 44, 24, 2, 2, 0, 0x00FFFF, 1));
    CheckGolden("texture_forms", 64, 48);
    Texture_Free(image);
}

// A quad drawn onto a surface that lies wholly beyond a side of it is dropped before it becomes
// vertices; what it leaves on the surface is what its six vertices leave when they reach the
// device.
TEST_F(TextureDrawTest, AQuadDroppedOffASurfaceWouldHaveSetNoPixel) {
    struct SSetup {
        const char* name;
        gfx::Viewport viewport;  // of the 64 x 48 surface
        float viewX, viewY, viewW, viewH, angle;
    };
    const SSetup setups[] = {
        {"the whole surface", {0, 0, 64, 48, 0, 1}, 0, 0, 64, 48, 0},
        {"a viewport inside it", {9, 5, 40, 30, 0, 1}, 0, 0, 40, 30, 0},
        {"a view scaled and moved", {0, 0, 64, 48, 0, 1}, -20, 14, 32, 24, 0},
        {"a view turned a quarter", {8, 0, 48, 48, 0, 1}, 3, 3, 48, 48, 90},
        {"a viewport past the surface", {40, 30, 64, 48, 0, 1}, 0, 0, 64, 48, 0},
        {"a view far out in the room", {0, 0, 64, 48, 0, 1}, 20000, -30000, 64, 48, 0},
    };
    const int surface = Surface_Create(64, 48, -1);
    ASSERT_TRUE(Surface_SetTarget(0, surface));
    const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    const auto pixels = [] {
        GR_D3D_FlushBatch();
        std::vector<uint32_t> out(64 * 48);
        gfx::GfxDevice* d = GR_D3D_Device();
        d->GetRenderTargetData(d->GetRenderTarget(0), gfx::Rect{0, 0, 64, 48}, out.data(), 64);
        return out;
    };
    int dropped = 0, drawn = 0, cases = 0;
    for (const SSetup& setup : setups) {
        GR_D3D_SetViewport(setup.viewport.x, setup.viewport.y, setup.viewport.width,
                           setup.viewport.height);
        GR_D3D_SetView2D(setup.viewX, setup.viewY, setup.viewW, setup.viewH, setup.angle);
        // Pixels per room unit, and the view's centre: a turned view is square, so a quad
        // turned with it about the centre keeps its distance from the sides.
        const float scale = float(setup.viewport.width) / setup.viewW;
        const float cx = setup.viewX + setup.viewW / 2, cy = setup.viewY + setup.viewH / 2;
        const float turn = setup.angle * 3.14159265f / 180, s = std::sin(turn), k = std::cos(turn);
        const float halfW = setup.viewW / 2, halfH = setup.viewH / 2;
        for (int side = 0; side < 4; ++side)
            for (float pixels_past = -1.0f; pixels_past <= 4.0f; pixels_past += 0.125f) {
                // Beyond the side by `pixels_past`, 4 pixels deep and 6 along, about the centre.
                const float d = pixels_past / scale, deep = 4 / scale, along = 6 / scale;
                float x0, x1, y0 = -along / 2, y1 = along / 2;
                if (side == 0) x1 = -halfW - d, x0 = x1 - deep;
                if (side == 1) x0 = halfW + d, x1 = x0 + deep;
                if (side >= 2) {
                    x0 = -along / 2, x1 = along / 2;
                    if (side == 2) y1 = -halfH - d, y0 = y1 - deep;
                    if (side == 3) y0 = halfH + d, y1 = y0 + deep;
                }
                const float ox[4] = {x0, x1, x1, x0}, oy[4] = {y0, y0, y1, y1};
                STexturePoint corner[4];
                for (int i = 0; i < 4; ++i)
                    corner[i] = {cx + ox[i] * k + oy[i] * s, cy - ox[i] * s + oy[i] * k};
                GR_D3D_Clear(0xFF000000u, 1.0f, 1);
                ASSERT_TRUE(Texture_WriteQuad(nullptr, corner, 0, 0, 1, 1, white));
                const bool wasDropped = GR_D3D_PendingVertexCount(nullptr) == 0;
                const std::vector<uint32_t> got = pixels();
                GR_D3D_Clear(0xFF000000u, 1.0f, 1);
                auto* v = static_cast<SVertexPCT*>(
                    GR_D3D_ReserveVertices(kPrimTriangleList, nullptr, kVertexPosColourUV, 6));
                const int order[6] = {0, 1, 2, 2, 3, 0};
                const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
                for (int i = 0; i < 6; ++i)
                    v[i] = {corner[order[i]].x, corner[order[i]].y, 0,
                            white[0],           us[order[i]],       vs[order[i]]};
                const std::vector<uint32_t> want = pixels();
                EXPECT_EQ(got, want) << setup.name << ", side " << side << ", " << pixels_past
                                     << " pixels past it" << (wasDropped ? ", dropped" : "");
                dropped += wasDropped;
                drawn += want != std::vector<uint32_t>(64 * 48, 0xFF000000u);
                ++cases;
            }
    }
    EXPECT_GT(dropped, 0) << "the table reaches quads that are dropped";
    EXPECT_GT(drawn, 0) << "and quads that set pixels";
    EXPECT_LT(dropped + drawn, cases) << "and quads between, set nothing but kept";
    Surface_ResetTarget();
    Surface_Free(surface, true);
}

// The plain page form's cull, asked before the draw: off exactly where the draw leaves its quad
// out, and where the general quad form leaves out a quad of the same corners, for the trimmed
// entry swept across every side of views plain, scaled, moved and turned, on a surface; never
// off when not drawing onto a surface.
TEST_F(TextureDrawTest, APageIsOffTheSurfaceExactlyWhereItsDrawLeavesItsQuadOut) {
    struct SView {
        float x, y, w, h, angle;
    };
    const SView views[] = {{0, 0, 64, 48, 0}, {-20, 14, 32, 24, 0}, {3, 3, 48, 48, 90}};
    const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    const int surface = Surface_Create(64, 48, -1);
    ASSERT_TRUE(Surface_SetTarget(0, surface));
    int off = 0, kept = 0;
    for (const SView& view : views) {
        GR_D3D_SetViewport(0, 0, 64, 48);
        GR_D3D_SetView2D(view.x, view.y, view.w, view.h, view.angle);
        for (float x = view.x - 14; x <= view.x + view.w + 4; x += 0.25f)
            for (float y : {view.y - 13.5f, view.y - 10.25f, view.y + 8, view.y + view.h + 0.75f}) {
                GR_D3D_FlushBatch();
                const bool said = Texture_PageOffTarget(&entry, x, y);
                ASSERT_TRUE(Texture_DrawPage(&entry, x, y));
                const bool dropped = GR_D3D_PendingVertexCount(nullptr) == 0;
                ASSERT_EQ(said, dropped)
                    << "view " << view.x << ", " << view.y << " at " << x << ", " << y;
                // The entry's stored 8 x 8 block starts 2 in from the image's corner.
                GR_D3D_FlushBatch();
                const STexturePoint corners[4] = {
                    {x + 2, y + 2}, {x + 10, y + 2}, {x + 10, y + 10}, {x + 2, y + 10}};
                ASSERT_TRUE(Texture_WriteQuad(nullptr, corners, 0, 0, 1, 1, white));
                ASSERT_EQ(GR_D3D_PendingVertexCount(nullptr) == 0, dropped)
                    << "the quad form, view " << view.x << ", " << view.y << " at " << x << ", "
                    << y;
                off += said;
                kept += !said;
            }
    }
    EXPECT_GT(off, 0);
    EXPECT_GT(kept, 0);
    GR_D3D_FlushBatch();
    Surface_ResetTarget();
    Surface_Free(surface, true);
    GR_D3D_SetView2D(0, 0, 64, 48, 0);
    EXPECT_FALSE(Texture_PageOffTarget(&entry, -500, -500)) << "the window is not culled here";
}

// The page's scaled form below the turn threshold writes, or leaves out off the surface, just
// what the general quad form does with the corners of the unturned quad: the same bytes for
// origins inside and outside the stored block, scales below one, fractional and flipped, corner
// ids on and off, swept across the sides of a plain and a turned view.
TEST_F(TextureDrawTest, AnUnturnedScaledPageIsTheGeneralQuadOfItsCorners) {
    struct SForm {
        float xOrigin, yOrigin, xScale, yScale, angle;
    };
    const SForm forms[] = {{6, 6, 2, 1, 0},
                           {0, 0, 1, 1, -0.0f},
                           {3.5f, 9, -1, 1, 0.0009f},
                           {1, 2, 0.5f, -2, 0},
                           {-4, 5, -1.5f, -0.75f, -0.0009f}};
    const SXY views[] = {{0, 0}, {-20, 14}};
    const int surface = Surface_Create(64, 48, -1);
    ASSERT_TRUE(Surface_SetTarget(0, surface));
    STexturePageQuad page{};
    ASSERT_TRUE(Texture_ReadPageQuad(&entry, &page));
    int drawn = 0, left = 0;
    for (const bool ids : {false, true})
        for (const SXY& view : views)
            for (const SForm& f : forms)
                for (float x = view.x - 30; x <= view.x + 80; x += 1.75f) {
                    const float y = view.y + x * 0.5f - 12;
                    Draw_SetCornerIds(ids);
                    GR_D3D_SetViewport(0, 0, 64, 48);
                    GR_D3D_SetView2D(view.x, view.y, 64, 48, view.x == 0 ? 0 : 30);
                    GR_D3D_FlushBatch();
                    ASSERT_TRUE(Texture_DrawPageExt(&entry, f.xOrigin, f.yOrigin, x, y, f.xScale,
                                                    f.yScale, f.angle, 0x4080C0, 0.5f));
                    const std::vector<SVertexPCT> got = Pending();
                    GR_D3D_FlushBatch();
                    const float l = -f.xScale * (f.xOrigin - entry.targetX);
                    const float t = -f.yScale * (f.yOrigin - entry.targetY);
                    const float r = l + f.xScale * entry.targetWidth;
                    const float b = t + f.yScale * entry.targetHeight;
                    const STexturePoint corners[4] = {
                        {x + l, y + t}, {x + r, y + t}, {x + r, y + b}, {x + l, y + b}};
                    uint32_t colours[4];
                    for (int k = 0; k < 4; ++k) {
                        const uint32_t packed = Texture_PackColour(0x4080C0, 0.5f);
                        colours[k] = ids ? Texture_WithCornerId(packed, k) : packed;
                    }
                    ASSERT_TRUE(Texture_WriteQuad(page.texture, corners, page.u0, page.v0, page.u1,
                                                  page.v1, colours));
                    const std::vector<SVertexPCT> want = Pending();
                    ASSERT_EQ(got.size(), want.size()) << x << ", " << y;
                    if (!got.empty())
                        EXPECT_EQ(0,
                                  std::memcmp(got.data(), want.data(), got.size() * sizeof got[0]))
                            << x << ", " << y;
                    drawn += !got.empty();
                    left += got.empty();
                }
    EXPECT_GT(drawn, 0);
    EXPECT_GT(left, 0);
    Draw_SetCornerIds(false);
    GR_D3D_FlushBatch();
    Surface_ResetTarget();
    Surface_Free(surface, true);
    GR_D3D_SetView2D(0, 0, 64, 48, 0);
}

// The page cull keeps the view's sides between asks, so the asks below come with no flush of
// their own: a pending render state refuses them, and after a new view the asks are off exactly
// where the draw then leaves its quad out.
TEST_F(TextureDrawTest, ThePageCullsKeptSidesGoWithAPendingStateOrANewView) {
    const auto saidAndDropped = [&](float x, float y) {
        const bool said = Texture_PageOffTarget(&entry, x, y);
        EXPECT_TRUE(Texture_DrawPage(&entry, x, y));
        const bool dropped = GR_D3D_PendingVertexCount(nullptr) == 0;
        EXPECT_EQ(said, dropped) << x << ", " << y;
        GR_D3D_FlushBatch();
        return said;
    };
    const int surface = Surface_Create(64, 48, -1);
    ASSERT_TRUE(Surface_SetTarget(0, surface));
    GR_D3D_SetViewport(0, 0, 64, 48);
    GR_D3D_SetView2D(0, 0, 64, 48, 0);
    EXPECT_TRUE(saidAndDropped(-100, 0));
    EXPECT_TRUE(Texture_PageOffTarget(&entry, -100, 0)) << "the sides kept";
    Draw_SetBlendMode(1);  // sent at the next flush
    EXPECT_FALSE(Texture_PageOffTarget(&entry, -100, 0)) << "a render state pending";
    GR_D3D_FlushBatch();
    Draw_SetBlendMode(0);
    GR_D3D_FlushBatch();
    EXPECT_TRUE(Texture_PageOffTarget(&entry, -100, 0));
    GR_D3D_SetView2D(-120, 0, 64, 48, 0);
    EXPECT_FALSE(saidAndDropped(-100, 0)) << "in the new view";
    EXPECT_TRUE(saidAndDropped(0, 0));
    Surface_ResetTarget();
    Surface_Free(surface, true);
}

}  // namespace
