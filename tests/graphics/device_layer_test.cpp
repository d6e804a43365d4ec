// The drawing layer headless: clears and read-back, batching, texture sizes, render targets.
#include <algorithm>
#include <cstring>
#include <vector>

#include "tests/graphics/graphics_fixture.h"

namespace {

// The clear value and the value read back use the same layout, so 0x123456 goes in as 0xFF123456
// and must return unchanged. Reading the first and the last pixel of the 320 x 240 target shows
// that the clear reaches both corners.
TEST_F(GraphicsTest, ClearThenGetPixelGivesTheColourOpaqueWithRedLow) {
    StartDevice(320, 240);
    // Script colours: red in the low byte; the clear takes the alpha from the top byte.
    for (uint32_t c : {0x000000u, 0x0000FFu, 0xFF0000u, 0x123456u, 0xFFFFFFu}) {
        // 0x0000FF and 0xFF0000 differ only in which end byte is set, so a path that swapped red
        // and blue on one side only would fail on both.
        GR_D3D_Clear(c | 0xFF000000u, 1.0f, 7);
        EXPECT_EQ(Screen_GetPixel(0, 0), c | 0xFF000000u) << std::hex << c;
        EXPECT_EQ(Screen_GetPixel(319, 239), c | 0xFF000000u) << std::hex << c;
    }
    // Valid columns are 0 to 319, so 320 is the first one outside. The answer is 0 with an alpha
    // of 0, which keeps it distinct from a black pixel, read as 0xFF000000.
    EXPECT_EQ(Screen_GetPixel(320, 0), 0u);  // outside the drawing size
    EXPECT_EQ(Screen_GetPixel(-1, 5), 0u);
}

// StartDevice is left out on purpose here, so each entry point has to answer with null, false or
// 0. The fixture's TearDown still calls GR_D3D_Shutdown, which therefore must also cope with no
// device.
TEST_F(GraphicsTest, NothingHappensWithoutADevice) {
    EXPECT_EQ(GR_D3D_Device(), nullptr);
    EXPECT_FALSE(GR_D3D_BeginFrame());
    EXPECT_FALSE(GR_D3D_EndFrame(true));
    EXPECT_EQ(GR_Texture_Create(16, 16, 1, 0, kTexFormatA8R8G8B8), nullptr);
    EXPECT_FALSE(GR_D3D_PushRenderTargets());
    EXPECT_EQ(Screen_GetPixel(0, 0), 0u);
    GR_D3D_Clear(0xFF0000FFu, 1.0f, 7);  // no crash
}

// The batch counter is not reset between the steps, so the expected numbers are running totals: 1,
// then 1 + 2 = 3, then 3 + 2 = 5, then 5 + 2 = 7.
TEST_F(GraphicsTest, CompatibleReservationsShareOneBatch) {
    StartDevice(320, 240);
    uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    SDeviceTexture* a = GR_Texture_CreateFromPixels(white, 2, 2, nullptr);
    SDeviceTexture* b = GR_Texture_CreateFromPixels(white, 2, 2, nullptr);
    ASSERT_TRUE(a && b);
    // Anything still pending is sent before the counter goes to zero; in the other order a
    // leftover batch would be counted with the quads below.
    GR_D3D_FlushBatch();
    GR_D3D_ResetBatchCount();

    Quad(a, 0, 0, 10, 10, 0xFFFFFFFFu);
    Quad(a, 20, 0, 30, 10, 0xFFFFFFFFu);
    GR_D3D_FlushBatch();
    EXPECT_EQ(GR_D3D_BatchesThisFrame(), 1) << "two quads on one texture";

    Quad(a, 0, 0, 10, 10, 0xFFFFFFFFu);
    // The two quads cover the same area with the same layout and colour, so the texture is the
    // only thing that can split them.
    Quad(b, 0, 0, 10, 10, 0xFFFFFFFFu);
    GR_D3D_FlushBatch();
    EXPECT_EQ(GR_D3D_BatchesThisFrame(), 3) << "another texture starts a batch";

    // A line strip never joins, even with the same texture and layout.
    Quad(a, 0, 0, 10, 10, 0xFFFFFFFFu);
    // The quad before this is still pending when the strip is reserved. A strip's vertices link to
    // their neighbours, so they cannot simply follow a triangle list; quad and strip make two
    // batches, 3 + 2 = 5.
    auto* s =
        static_cast<SVertexPCT*>(GR_D3D_ReserveVertices(kPrimLineStrip, a, kVertexPosColourUV, 2));
    s[0] = {0, 0, 0, 0xFFFFFFFFu, 0, 0};
    s[1] = {5, 5, 0, 0xFFFFFFFFu, 0, 0};
    GR_D3D_FlushBatch();
    EXPECT_EQ(GR_D3D_BatchesThisFrame(), 5);

    // A blend change between two quads flushes before the second.
    Quad(a, 0, 0, 10, 10, 0xFFFFFFFFu);
    // Vertices carry no blend mode, so the quad already reserved must be drawn under mode 0 before
    // mode 1 takes over. Without that flush both quads would join, and the total would be 6
    // instead of 7.
    Draw_SetBlendMode(1);
    Quad(a, 0, 0, 10, 10, 0xFFFFFFFFu);
    GR_D3D_FlushBatch();
    EXPECT_EQ(GR_D3D_BatchesThisFrame(), 7);
    Draw_SetBlendMode(0);
    GR_Texture_Free(a);
    GR_Texture_Free(b);
}

// Callers may reserve the most they could need and give back the unused tail. The returned part
// must be the start of the next reservation, or a gap of unwritten vertices would end up inside
// the batch.
TEST_F(GraphicsTest, ReturnedVerticesAreHandedOutAgain) {
    StartDevice(64, 64);
    auto* first = static_cast<uint8_t*>(
        GR_D3D_ReserveVertices(kPrimTriangleList, nullptr, kVertexPosColour, 6));
    // One position-and-colour vertex takes 16 bytes: three floats and a 32-bit colour.
    std::memset(first, 0, 6 * 16);
    GR_D3D_ReturnVertices(3);
    auto* next = static_cast<uint8_t*>(
        GR_D3D_ReserveVertices(kPrimTriangleList, nullptr, kVertexPosColour, 3));
    // Six were reserved and three returned, so three stay in use and the next reservation starts 3
    // * 16 = 48 bytes after the first pointer.
    EXPECT_EQ(next, first + 3 * 16);
    std::memset(next, 0, 3 * 16);
    GR_D3D_FlushBatch();
}

// A request too big for the usual pool buffers gets one of its own, sized to the request and not
// rounded up.
TEST_F(GraphicsTest, LargeReservationGetsABufferOfExactlyThatSize) {
    StartDevice(64, 64);
    // The tests compare buffer counts with a starting value, so they don't depend on how many
    // buffers exist once the device is up.
    int before = GR_D3D_VertexBufferCount();
    void* p = GR_D3D_ReserveVertices(kPrimPointList, nullptr, kVertexPosColour, 20000);
    std::memset(p, 0, 20000 * 16);
    EXPECT_EQ(GR_D3D_VertexBufferCount(), before + 1);
    // The current buffer is inspected while the batch is still pending, and the null check must
    // stop the test before the capacity is read through the pointer.
    ASSERT_NE(g_vertexBatch.current, nullptr);
    EXPECT_EQ(g_vertexBatch.current->capacity, 20000);
    GR_D3D_FlushBatch();
}

// A buffer used in a frame is not written again for four frames, so five buffers of one layout
// take turns; within a frame later batches append to the buffer already in use.
TEST_F(GraphicsTest, PoolBuffersRestFourFramesAfterTheirUse) {
    StartDevice(64, 64);
    const int before = GR_D3D_VertexBufferCount();
    std::vector<SDeviceVertexBuffer*> used;
    // Frame 0 uses the first buffer, which then rests through frames 1 to 4, each of which needs
    // another one. That makes five buffers, and frame 5 is the first that may take buffer 0 again.
    for (int frame = 0; frame < 7; ++frame) {
        for (int batch = 0; batch < 2; ++batch) {
            std::memset(GR_D3D_ReserveVertices(kPrimTriangleList, nullptr, kVertexPosColour, 3), 0,
                        3 * 16);
            // Only the first batch of a frame records its buffer; the second batch is then
            // compared with that entry and must have been appended to the same one.
            if (batch == 0) used.push_back(g_vertexBatch.current);
            EXPECT_EQ(g_vertexBatch.current, used.back()) << "frame " << frame;
            GR_D3D_FlushBatch();
        }
        // This ends the frame for the vertex pool alone, so the resting time advances without a
        // full GR_D3D_EndFrame.
        GR_D3D_EndFrameVertexBuffers();
    }
    EXPECT_EQ(GR_D3D_VertexBufferCount() - before, 5);
    // Reuse follows the order of first use: frame 5 gets the buffer of frame 0, and frame 6 the
    // buffer of frame 1.
    EXPECT_EQ(used[5], used[0]);
    EXPECT_EQ(used[6], used[1]);
    for (int k = 1; k < 5; ++k)
        EXPECT_NE(used[k], used[k - 1]);
}

// A frozen buffer's draw is one draw call even when it holds no whole primitive.
TEST_F(GraphicsTest, AFrozenBufferDrawIsOneBatchWhateverItHolds) {
    StartDevice(64, 64);
    SDeviceVertexBuffer record;
    // The buffer has room for three vertices, exactly the triangle uploaded below. The record
    // itself is a local variable, so the test releases what it holds before leaving.
    ASSERT_TRUE(GR_VertexBuffer_Create(&record, GR_D3D_FormatKeyOfType(kVertexPosColour), 3, 0));
    const SVertexPC triangle[3] = {
        {0, 0, 0, 0xFFFFFFFFu}, {8, 0, 0, 0xFFFFFFFFu}, {0, 8, 0, 0xFFFFFFFFu}};
    GR_VertexBuffer_Update(&record, triangle, sizeof triangle);
    // Creating and filling the buffer must not affect the totals below, so pending work is flushed
    // and the counter cleared first.
    GR_D3D_FlushBatch();
    GR_D3D_ResetBatchCount();
    GR_VertexBuffer_Draw(kPrimTriangleList, 3, nullptr, &record);
    EXPECT_EQ(GR_D3D_BatchesThisFrame(), 1);
    // Two vertices make no whole triangle, yet the call still counts, taking the total from 1 to
    // 2. Only a vertex count of zero is dropped before it becomes a draw call.
    GR_VertexBuffer_Draw(kPrimTriangleList, 2, nullptr, &record);
    EXPECT_EQ(GR_D3D_BatchesThisFrame(), 2);
    GR_VertexBuffer_Draw(kPrimTriangleList, 0, nullptr, &record);
    EXPECT_EQ(GR_D3D_BatchesThisFrame(), 2) << "no vertices: nothing";
    GR_VertexBuffer_Release(&record);
}

// Small batches (the -intel workaround): a flushed buffer takes nothing more this frame.
TEST_F(GraphicsTest, WithSmallBatchesEveryFlushRetiresItsBuffer) {
    for (bool small : {false, true}) {
        // The switches are set before the device starts, and the state is checked right after, so
        // a pass cannot go on in the wrong mode.
        GR_D3D_SetSwitches(small, false, false);
        StartDevice(64, 64);
        ASSERT_EQ(GR_D3D_State().smallBatches, small);
        const int before = GR_D3D_VertexBufferCount();
        for (int batch = 0; batch < 2; ++batch) {
            std::memset(GR_D3D_ReserveVertices(kPrimTriangleList, nullptr, kVertexPosColour, 3), 0,
                        3 * 16);
            GR_D3D_FlushBatch();
        }
        // Without small batches both flushes append to one buffer, giving 1. With them the first
        // flush retires its buffer, so the second batch needs another, giving 2.
        EXPECT_EQ(GR_D3D_VertexBufferCount() - before, small ? 2 : 1) << "small batches " << small;
        // The device is shut down inside the loop so that the next pass can start a fresh one;
        // TearDown then calls the shutdown once more.
        GR_D3D_Shutdown();
        GR_D3D_SetSwitches(false, false, false);
        // The state object can still be reached after the shutdown, so its flags are cleared along
        // with the switches to keep the workaround out of later tests.
        GR_D3D_State().drawnClears = GR_D3D_State().smallBatches = false;
    }
}

TEST_F(GraphicsTest, TextureSizesRoundToPowersOfTwoButRenderTargetsKeepTheirs) {
    StartDevice(320, 240);
    // Each row gives the requested size, the flags and the expected size. 100 x 30 grows to 128 x
    // 32; 5000 would round up to 8192 but stops at the limit of 4096; a width of 0 becomes 1. Flag
    // 1 marks a render target, which keeps its 100 x 30.
    struct Case {
        int w, h;
        uint32_t flags;
        int ew, eh;
    } cases[] = {{100, 30, 0, 128, 32}, {5000, 1, 0, 4096, 1}, {64, 64, 0, 64, 64},
                 {1, 3, 0, 1, 4},       {0, 30, 0, 1, 32},     {100, 30, 1, 100, 30}};
    for (const Case& c : cases) {
        SDeviceTexture* t = GR_Texture_Create(c.w, c.h, 1, c.flags, kTexFormatA8R8G8B8);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Width(), c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(t->Height(), c.eh) << c.w << "x" << c.h;
        // The system copy is counted in pixels, so the 128 x 32 texture needs at least 4096
        // entries. The cast makes the product a size_t before the comparison.
        EXPECT_EQ(t->systemCopy.size() >= static_cast<size_t>(c.ew) * c.eh, true);
        if (c.flags & 1) {
            EXPECT_NE(t->depthSurface, nullptr) << "a render target has its own depth-stencil";
            EXPECT_EQ(t->depthSurface->Width(), 100);
        }
        GR_Texture_Free(t);
    }
}

// Pixels wider than the largest texture are cut to it row by row; the second row still
// starts with the second row's pixels.
TEST_F(GraphicsTest, AnUploadWiderThanItsTextureKeepsEachRowsStart) {
    StartDevice(64, 64);
    const int wide = 5000;
    // The two source rows have different values, so a pixel taken from the wrong row shows at
    // once.
    std::vector<uint32_t> pixels(static_cast<size_t>(wide) * 2, 0xFF0000FFu);
    std::fill(pixels.begin() + wide, pixels.end(), 0xFF00FF00u);
    SDeviceTexture* t = GR_Texture_Create(wide, 2, 1, 0, kTexFormatA8R8G8B8);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->Width(), 4096);
    GR_Texture_Upload(t, 0, wide, 2, pixels.data());
    EXPECT_EQ(t->systemCopy[0], 0xFF0000FFu);
    // Row two starts at index 4096 in the texture but at 5000 in the source. Copying the pixels as
    // one continuous run would put source pixel 4096 here, which still belongs to the first row.
    EXPECT_EQ(t->systemCopy[4096], 0xFF00FF00u);
    GR_Texture_Free(t);
}

TEST_F(GraphicsTest, RawImagesOfAnUnknownKindAreRefused) {
    StartDevice(64, 64);
    // A 16-byte header holds the tag and three little-endian values, here width 1, height 1 and
    // kind 2; four pixel bytes follow. The size is right for one pixel, so only the kind can cause
    // the refusal.
    uint8_t raw[16 + 4] = {'R', 'A', 'W', ' ', 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(GR_Texture_Load(raw, sizeof raw, nullptr, 0), nullptr);
    raw[12] = 0;  // kind 0: one RGBA pixel
    raw[16] = 0x11, raw[17] = 0x22, raw[18] = 0x33, raw[19] = 0x44;
    STextureInfo info;
    SDeviceTexture* t = GR_Texture_Load(raw, sizeof raw, &info, 0);
    ASSERT_NE(t, nullptr);
    // The file order is red, green, blue, alpha: 11 22 33 44. The stored value puts alpha on top,
    // which gives 0x44112233.
    EXPECT_EQ(t->systemCopy[0], 0x44112233u);  // stored as 0xAARRGGBB
    EXPECT_EQ(info.bitsPerPixel, 32);
    GR_Texture_Free(t);
    // 18 bytes cover the 16-byte header and only two of the four bytes of the pixel, so the length
    // check must refuse the image before reading it.
    EXPECT_EQ(GR_Texture_Load(raw, 18, nullptr, 0), nullptr) << "truncated pixels";
}

TEST_F(GraphicsTest, RenderTargetStackRefusesAPushPastItsDepth) {
    StartDevice(320, 240);
    for (int i = 0; i < kRenderTargetStackDepth; ++i)
        EXPECT_TRUE(GR_D3D_PushRenderTargets()) << i;
    // One push too many has to fail without changing the depth, so that pushes and pops still
    // match afterwards.
    EXPECT_FALSE(GR_D3D_PushRenderTargets());
    EXPECT_EQ(GR_D3D_RenderTargetDepth(), kRenderTargetStackDepth);
    GR_D3D_PopAllRenderTargets();
    EXPECT_EQ(GR_D3D_RenderTargetDepth(), 0);
    // Popping an empty stack reports false and does not go below zero.
    EXPECT_FALSE(GR_D3D_PopRenderTarget());
}

TEST_F(GraphicsTest, DrawingIntoATargetAndBackCopiesItOnceWhenSampled) {
    StartDevice(64, 64);
    // The fourth argument, 1, makes this a render target. Drawing into it marks its contents as
    // newer than the copy used for sampling.
    SDeviceTexture* rt = GR_Texture_Create(16, 16, 1, 1, kTexFormatA8R8G8B8);
    ASSERT_NE(rt, nullptr);
    // The push saves the current targets, so it has to come before SetRenderTarget replaces target
    // 0; the pop then brings the screen back.
    ASSERT_TRUE(GR_D3D_PushRenderTargets());
    ASSERT_TRUE(GR_D3D_SetRenderTarget(0, rt));
    // Viewport and view are set to the 16 x 16 target here and back to 64 x 64 after the pop.
    GR_D3D_SetViewport(0, 0, 16, 16);
    GR_D3D_SetView2D(0, 0, 16, 16, 0);
    GR_D3D_Clear(0xFF00FF00u, 1.0f, 7);  // green
    // Screen_GetPixel reads whichever target is bound, so at this point it reads the texture and
    // not the screen.
    EXPECT_EQ(Screen_GetPixel(3, 3), 0xFF00FF00u);
    ASSERT_TRUE(GR_D3D_PopRenderTarget());
    GR_D3D_SetViewport(0, 0, 64, 64);
    GR_D3D_SetView2D(0, 0, 64, 64, 0);
    // Going back to the screen does not make the copy yet; the flag stays set until the texture is
    // used in a draw.
    EXPECT_TRUE(rt->flags & kTexFlagTargetDirty);
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    Quad(rt, 8, 8, 24, 24, 0xFFFFFFFFu);
    GR_D3D_FlushBatch();
    EXPECT_FALSE(rt->flags & kTexFlagTargetDirty);
    // (10, 10) lies inside the quad from 8 to 24 and shows the texture's green, while (30, 30)
    // keeps the black clear. Green reads the same in both channel orders, so no conversion is
    // needed.
    EXPECT_EQ(Screen_GetPixel(10, 10), 0xFF00FF00u);
    EXPECT_EQ(Screen_GetPixel(30, 30), 0xFF000000u);
    GR_Texture_Free(rt);
}

TEST_F(GraphicsTest, FrameBeginsOnceAndEndsBalanced) {
    StartDevice(64, 64);
    EXPECT_TRUE(GR_D3D_BeginFrame());
    // A second begin succeeds without opening another level, so the nesting stays at 1 and a
    // single end closes the frame.
    EXPECT_TRUE(GR_D3D_BeginFrame());
    EXPECT_EQ(GR_D3D_SceneNesting(), 1);
    int64_t frame = GR_D3D_FrameNumber();
    EXPECT_TRUE(GR_D3D_EndFrame(true));
    EXPECT_EQ(GR_D3D_SceneNesting(), 0);
    EXPECT_EQ(GR_D3D_FrameNumber(), frame + 1);
}

TEST_F(GraphicsTest, GrabbedBitmapsAreClippedToTheView) {
    StartDevice(64, 48);
    GR_D3D_Clear(0xFF0000FFu, 1.0f, 7);
    // The request starts ten pixels left of the view and is taller than it. The left edge moves to
    // 0 while the width stays 20, and the height is cut from 100 to 48.
    auto bmp = Screen_GrabBitmap(-10, 0, 20, 100);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->width, 20);
    EXPECT_EQ(bmp->height, 48);
    // The clear colour had red in the low byte, but the bitmap holds device order, so 0xFF0000FF
    // comes back as 0xFFFF0000.
    EXPECT_EQ(bmp->pixels[0], 0xFFFF0000u);  // device order: red in bits 16-23
    EXPECT_EQ(Screen_GrabBitmap(70, 0, 5, 5), nullptr);
    // A view wider and taller than the target: the part on the target is read, the rest is
    // left empty.
    GR_D3D_SetView2D(0, 0, 128, 96, 0);
    bmp = Screen_GrabBitmap(0, 0, 100, 80);
    ASSERT_NE(bmp, nullptr);
    ASSERT_EQ(bmp->width, 100);
    ASSERT_EQ(bmp->height, 80);
    EXPECT_EQ(bmp->pixels[0], 0xFFFF0000u);
    // The last pixel on the 64 x 48 target is row 47, column 63, at index 4763 with 100 pixels per
    // row. Index 64 is the first to the right of the target and 4800 the first below it.
    EXPECT_EQ(bmp->pixels[47 * 100 + 63], 0xFFFF0000u);
    EXPECT_EQ(bmp->pixels[64], 0u);
    EXPECT_EQ(bmp->pixels[48 * 100], 0u);
}

}  // namespace

namespace {

// Rectangles drawn as a triangle list take the device's rectangle path; as a strip they go
// through the triangle rasteriser. Both cover the same pixels with the same values; only where
// a texel boundary falls within rounding of a pixel centre may they pick different texels, so
// the clipped oddly-mapped case is checked untextured.
TEST_F(GraphicsTest, RectanglePathMatchesTheTrianglePath) {
    StartDevice(64, 48);
    std::vector<uint32_t> px(8 * 8);
    // The multiplier gives neighbouring texels different colours, and the OR varies the top two
    // alpha bits with i % 4, so a texel picked wrongly shows up in the result.
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = static_cast<uint32_t>(i * 0x05030201u) | 0x40000000u * (i % 4);
    SDeviceTexture* t = GR_Texture_CreateFromPixels(px.data(), 8, 8, nullptr);
    ASSERT_NE(t, nullptr);
    // The cases are a whole-pixel rectangle, one with fractional corners, one clipped on three
    // sides, a single pixel, and one with both texture axes mirrored.
    struct R {
        float x1, y1, x2, y2, u0, v0, u1, v1;
        bool textured;
    } cases[] = {{2, 2, 10, 10, 0, 0, 1, 1, true},
                 {3.25f, 1.5f, 40.75f, 30.5f, 0, 0, 1, 1, true},
                 {-5, -5, 20, 70, 0.1f, 0.2f, 0.9f, 0.7f, false},
                 {10, 10, 11, 11, 0, 0, 1, 1, true},
                 {30, 5, 62.5f, 44, 1, 1, 0, 0, true}};
    auto grab = [] {
        // The flush must come before the read, otherwise the pending rectangle would be missing
        // from the copied pixels.
        GR_D3D_FlushBatch();
        std::vector<uint32_t> out(64 * 48);
        gfx::GfxDevice* d = GR_D3D_Device();
        d->GetRenderTargetData(d->GetRenderTarget(0), gfx::Rect{0, 0, 64, 48}, out.data(), 64);
        return out;
    };
    for (bool linear : {false, true}) {
        Draw_SetInterpolation(linear);
        for (const R& r : cases) {
            GR_D3D_Clear(0xFF204060u, 1.0f, 7);
            SDeviceTexture* tex = r.textured ? t : nullptr;
            Quad(tex, r.x1, r.y1, r.x2, r.y2, 0xC0FFFFFFu, r.u0, r.v0, r.u1, r.v1);
            std::vector<uint32_t> list = grab();
            // The quads are translucent (alpha 0xC0), so the result depends on what lies below.
            // Both paths need the same fresh background.
            GR_D3D_Clear(0xFF204060u, 1.0f, 7);
            auto* v = static_cast<SVertexPCT*>(
                GR_D3D_ReserveVertices(kPrimTriangleStrip, tex, kVertexPosColourUV, 4));
            // Strip order is top left, top right, bottom left, bottom right. Its triangles share
            // the diagonal from top right to bottom left, whereas Quad splits along the other one,
            // so the seam must not show in either.
            v[0] = {r.x1, r.y1, 0, 0xC0FFFFFFu, r.u0, r.v0};
            v[1] = {r.x2, r.y1, 0, 0xC0FFFFFFu, r.u1, r.v0};
            v[2] = {r.x1, r.y2, 0, 0xC0FFFFFFu, r.u0, r.v1};
            v[3] = {r.x2, r.y2, 0, 0xC0FFFFFFu, r.u1, r.v1};
            std::vector<uint32_t> strip = grab();
            int differing = 0;
            for (size_t i = 0; i < list.size(); ++i)
                differing += list[i] != strip[i];
            EXPECT_EQ(differing, 0) << r.x1 << "," << r.y1 << " linear " << linear;
        }
    }
    GR_Texture_Free(t);
}

}  // namespace

namespace {

TEST_F(GraphicsTest, BuiltinImagesLoadAtTheirSizes) {
    StartDevice(64, 64);
    // The table has to be installed before the first LoadBuiltin call, which looks its images up
    // there.
    GR_Texture_SetBuiltinImages(GR_Texture_RunnerBuiltinTable());
    for (int i = 0; i <= 16; ++i) {
        SDeviceTexture* t = GR_Texture_LoadBuiltin(i);
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->Width(), i == 15 ? 256 : 64) << i;
        EXPECT_EQ(t->Height(), i == 15 ? 128 : 64) << i;
        // The centre pixel is at 32 * 64 + 32 = 2080. The mask drops the alpha, so only the colour
        // has to be white.
        if (i >= 1 && i <= 14) {
            EXPECT_EQ(t->systemCopy[32 * 64 + 32] & 0xFFFFFFu, 0xFFFFFFu) << "white";
        }
        GR_Texture_Free(t);
    }
    // Valid numbers are 0 to 16, so both neighbours of the range must give null.
    EXPECT_EQ(GR_Texture_LoadBuiltin(17), nullptr);
    EXPECT_EQ(GR_Texture_LoadBuiltin(-1), nullptr);
    const uint8_t* glyphs = GR_Texture_DebugFontGlyphs();
    // Each glyph has four bytes and the table starts at character 32, so 'A' (65) is entry 33, at
    // byte 132. The bounds below keep its rectangle inside a 256 x 128 image.
    const uint8_t* a = glyphs + ('A' - 32) * 4;
    EXPECT_GE(a[2], 4);
    EXPECT_LE(a[2], 18);
    EXPECT_LE(a[0] + a[2], 256);
    EXPECT_LE(a[1] + a[3], 128);
}

}  // namespace
