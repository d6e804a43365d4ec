// Sprites on the software device: the frame a drawing call picks, texture values and uvs of
// page entries, and copies of game-data sprites that take their pixels from the pages; masks whose
// size would wrap refused.

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/vm_array.h"
#include "engine/form/form_reader.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/quad_cull.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/surface.h"
#include "engine/object/draw_instance.h"
#include "engine/object/instance_resources.h"
#include "engine/object/object_instance.h"
#include "engine/sprite/sprite_functions.h"
#include "engine/sprite/sprite_services.h"
#include "engine/texture/texture_draw.h"
#include "engine/texture/texture_table.h"
#include "tests/graphics/builtin_call.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/sprite/sprite_draw_sections.h"
#include "tests/sprite/sprite_fixture.h"

namespace {

class SpriteDraw : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(64, 64);
        SpriteTables_Start();
        Draw_ResetColourState();
        Draw_SetAlpha(1);
    }
    void TearDown() override {
        SpriteTables_Stop();
        GraphicsTest::TearDown();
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
};

// Four 4 x 4 frames, each one opaque colour.
constexpr uint32_t kFrameColours[4] = {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u};

// A sprite of those four frames with its origin at (0, 0); -1 when it did not load.
int AddFourFrameSprite() {
    std::vector<uint32_t> strip;
    for (int y = 0; y < 4; ++y)
        for (int f = 0; f < 4; ++f)
            for (int x = 0; x < 4; ++x)
                strip.push_back(0xFF000000u | kFrameColours[f]);
    const int index = Sprite_AddEmpty();
    return Sprite_Data(index)->LoadFromImage(strip.data(), 16, 4, 4, false, false, false, 0, 0,
                                             true)
               ? index
               : -1;
}

TEST_F(SpriteDraw, NegativeSubimageDrawsTheInstancesFrameRoundedDown) {
    const int index = AddFourFrameSprite();
    ASSERT_GE(index, 0);
    CObjectInstance self(0, 0, 100001, 0, false);
    self.imageIndex = 2.7f;
    struct SCase {
        double subimage, x;
        uint32_t colour;
    };
    const SCase cases[] = {{-1, 4, kFrameColours[2]},
                           {1.9, 12, kFrameColours[1]},
                           {9, 20, kFrameColours[1]},  // wraps modulo the frame count
                           {-1.5, 28, kFrameColours[2]}};
    for (const SCase& c : cases) {
        VMValue r = CallBuiltin("draw_sprite", {double(index), c.subimage, c.x, 4}, &self);
        VMValue_Free(&r);
        EXPECT_EQ(PixelAt(static_cast<int>(c.x) + 1, 5), c.colour) << c.subimage;
    }
    VMValue r = CallBuiltin("draw_sprite", {double(index + 1), 0, 40, 4}, &self);
    EXPECT_NE(CodeErrorState.lastError.find("Trying to draw non-existing sprite."),
              std::string::npos);
    VMValue_Free(&r);
    // Instances draw through the sprite table; a frame whose circle misses the view is culled.
    IInstanceSprites& sprites = Sprite_InstanceSprites();
    EXPECT_TRUE(sprites.Draw(index, 3, 40, 40, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_EQ(PixelAt(41, 41), kFrameColours[3]);
    EXPECT_TRUE(sprites.Draw(index, 0, 40, 50, 2, 1, 0, 0xFFFFFF, 1));
    EXPECT_EQ(PixelAt(47, 51), kFrameColours[0]);  // twice as wide
    EXPECT_FALSE(sprites.Draw(index, 0, -20, 10, 1, 1, 0, 0xFFFFFF, 1));
    EXPECT_FALSE(sprites.Draw(index, 0, -20, 10, 1, 1, 45, 0xFFFFFF, 1));
    EXPECT_TRUE(sprites.Draw(index, 0, -20, 10, 4, 1, 0, 0xFFFFFF, 1));  // the scale widens it
    // The texture value of a run-time frame is its texture id; its uvs cover the texture.
    VMValue t = CallBuiltin("sprite_get_texture", {double(index), -1}, &self);
    ASSERT_EQ(t.Kind(), KIND_PTR);
    EXPECT_EQ(reinterpret_cast<intptr_t>(t.ptr), Sprite_Data(index)->TextureId(2));
    // The texture's subimage is rounded (halves to even), the uvs' floored.
    VMValue half = CallBuiltin("sprite_get_texture", {double(index), 2.5});
    EXPECT_EQ(reinterpret_cast<intptr_t>(half.ptr), Sprite_Data(index)->TextureId(2));
    // The subimage passes through a 32-bit float first, where 2.5000001 is 2.5.
    VMValue nearHalf = CallBuiltin("sprite_get_texture", {double(index), 2.5000001});
    EXPECT_EQ(reinterpret_cast<intptr_t>(nearHalf.ptr), Sprite_Data(index)->TextureId(2));
    VMValue uvs = CallBuiltin("sprite_get_uvs", {double(index), 2.5});
    EXPECT_EQ(uvs.arr->rows[0].elements[2].real, 1);  // a texture id covers its texture
    VMValue_Free(&uvs);
}

// Pending vertices after a flush: what the last drawing call queued.
int QueuedVertices() {
    int kind = -1;
    return GR_D3D_PendingVertexCount(&kind);
}

// An 8 x 8 strip of frames, each one opaque colour given as 0xRRGGBB.
int AddSolidFrames(std::initializer_list<uint32_t> colours) {
    const int frames = static_cast<int>(colours.size());
    std::vector<uint32_t> strip;
    for (int y = 0; y < 8; ++y)
        for (uint32_t c : colours)
            for (int x = 0; x < 8; ++x)
                strip.push_back(0xFF000000u | c);
    const int index = Sprite_AddEmpty();
    EXPECT_TRUE(Sprite_Data(index)->LoadFromImage(strip.data(), 8 * frames, 8, frames, false, false,
                                                  false, 0, 0, true));
    Sprite_Bind(index);
    return index;
}

// An instance's plain frame asked for before its draw: off the surface exactly where the plain
// draw leaves its quad out, for frames wrapped either way and an origin off the frame's corner;
// never for a missing sprite, nor when the draw is not onto a surface.
TEST_F(SpriteDraw, APlainFrameIsOffTheSurfaceExactlyWhereItsDrawLeavesItsQuadOut) {
    const int index = AddSolidFrames({0xFF0000, 0x00FF00, 0x0000FF});
    Sprite_Data(index)->xorigin = 5;
    Sprite_Data(index)->yorigin = -3;
    const int surface = Surface_Create(40, 30, -1);
    ASSERT_TRUE(Surface_SetTarget(0, surface));
    GR_D3D_SetViewport(0, 0, 40, 30);
    GR_D3D_SetView2D(0, 0, 40, 30, 0);
    IInstanceSprites& sprites = Sprite_InstanceSprites();
    int off = 0, kept = 0;
    for (int frame : {-4, 0, 2, 7})
        for (float x = -16; x <= 56; x += 0.5f)
            for (float y : {-13.5f, -2.5f, 10.0f, 33.0f, 42.0f}) {
                GR_D3D_FlushBatch();
                const bool said = sprites.PlainDrawOffTarget(index, frame, x, y);
                EXPECT_TRUE(sprites.Draw(index, frame, x, y, 1, 1, 0, 0xFFFFFF, 1));
                ASSERT_EQ(said, QueuedVertices() == 0)
                    << "frame " << frame << " at " << x << ", " << y;
                off += said;
                kept += !said;
            }
    EXPECT_GT(off, 0);
    EXPECT_GT(kept, 0);
    EXPECT_FALSE(sprites.PlainDrawOffTarget(index + 1, 0, -100, -100));
    GR_D3D_FlushBatch();
    Surface_ResetTarget();
    Surface_Free(surface, true);
    EXPECT_FALSE(sprites.PlainDrawOffTarget(index, 0, -100, -100));
}

// The box of all frames, with each side set by another frame's trim: wherever the device finds
// that box off the surface, the ask of every frame finds its own off. Refused for a sprite with
// a page short of its texture or of a size the ask would mend, and for a missing one.
TEST_F(SpriteDraw, WhereTheBoxOfAllFramesIsOffEveryFramesAskIsOff) {
    const int index = AddSolidFrames({0xFF0000, 0x00FF00, 0x0000FF});
    CSprite* s = Sprite_Data(index);
    s->xorigin = 5;
    s->yorigin = -3;
    s->Entry(0)->targetX = -3;  // the left side
    s->Entry(1)->targetX = 3;   // the right, at 11
    s->Entry(2)->targetY = -2;  // the top, and the bottom at 10
    s->Entry(2)->targetHeight = 12;
    IInstanceSprites& sprites = Sprite_InstanceSprites();
    SPlainFramesBox box;
    ASSERT_TRUE(sprites.PlainFramesBox(index, &box));
    EXPECT_EQ((std::vector<int32_t>{box.left, box.top, box.right, box.bottom}),
              (std::vector<int32_t>{-3, -2, 11, 10}));
    EXPECT_EQ(box.xorigin, 5);
    EXPECT_EQ(box.yorigin, -3);

    const int surface = Surface_Create(40, 30, -1);
    ASSERT_TRUE(Surface_SetTarget(0, surface));
    GR_D3D_SetViewport(0, 0, 40, 30);
    GR_D3D_SetView2D(0, 0, 40, 30, 0);
    int boxOff = 0, frameOnly = 0;
    for (float x = -20; x <= 60; x += 0.5f)
        for (float y = -16; y <= 46; y += 0.5f) {
            const float left = x - box.xorigin, top = y - box.yorigin;
            const bool off = GR_D3D_BoxOffTarget(left + float(box.left), top + float(box.top),
                                                 left + float(box.right), top + float(box.bottom),
                                                 Draw_GetDepth());
            bool every = true, some = false;
            for (int frame = 0; frame < 3; ++frame) {
                const bool frameOff = sprites.PlainDrawOffTarget(index, frame, x, y);
                every = every && frameOff;
                some = some || frameOff;
            }
            ASSERT_TRUE(!off || every) << x << ", " << y;
            boxOff += off;
            frameOnly += some && !off;
        }
    EXPECT_GT(boxOff, 0);
    EXPECT_GT(frameOnly, 0) << "the frames' own boxes lie off sooner";
    GR_D3D_FlushBatch();
    Surface_ResetTarget();
    Surface_Free(surface, true);

    const int16_t texture = s->Entry(1)->texture;
    s->Entry(1)->texture = 32000;
    EXPECT_FALSE(sprites.PlainFramesBox(index, &box)) << "a page without its texture";
    s->Entry(1)->texture = texture;
    s->Entry(2)->targetWidth = 0;
    EXPECT_FALSE(sprites.PlainFramesBox(index, &box)) << "a page of no width";
    EXPECT_FALSE(sprites.PlainFramesBox(index + 1, &box));
}

// The box test's sides held as floats: a float lies past each just where it lies past the side
// itself, for views placed at fractions of a unit, scaled and far out.
TEST_F(SpriteDraw, TheBoxTestsSidesAsFloatsArePassedWhereTheSidesAre) {
    const int surface = Surface_Create(40, 30, -1);
    ASSERT_TRUE(Surface_SetTarget(0, surface));
    GR_D3D_SetViewport(0, 0, 40, 30);
    struct SView {
        float x, y, width, height;
    };
    int rounded = 0;
    for (const SView& v :
         {SView{0, 0, 40, 30}, SView{-12.25f, 7.5f, 40, 30}, SView{1000.1f, -3000.3f, 17.5f, 33},
          SView{16000, -16000, 40, 30}, SView{0.3f, 0.7f, 4000, 3}}) {
        GR_D3D_SetView2D(v.x, v.y, v.width, v.height, 0);
        GR_D3D_FlushBatch();
        GR_D3D_BoxOffTarget(0, 0, 1, 1, Draw_GetDepth());  // which reads the sides
        const SQuadCullSides& s = g_quadCullSides;
        ASSERT_TRUE(s.ready);
        const struct {
            double side;
            float held;
            bool low;
        } sides[4] = {
            {s.lowX, s.lowXf, true},
            {s.highX, s.highXf, false},
            {s.lowY, s.lowYf, true},
            {s.highY, s.highYf, false},
        };
        for (const auto& [side, held, low] : sides) {
            rounded += double(static_cast<float>(side)) != side;
            float f = static_cast<float>(side);
            for (int k = 0; k < 4; ++k)
                f = std::nextafter(f, -INFINITY);
            for (int k = 0; k < 9; ++k, f = std::nextafter(f, INFINITY))
                ASSERT_EQ(low ? f < held : f > held, low ? double(f) < side : double(f) > side)
                    << f << " against " << side << " of the view at " << v.x << ", " << v.y;
        }
    }
    EXPECT_GT(rounded, 10) << "most sides lie between floats";
    Surface_ResetTarget();
    Surface_Free(surface, true);
}

// The vertices of the last quad queued, taken back out of the batch.
std::vector<SVertexPCT> TakeLastQuad(SDeviceTexture* texture) {
    auto* end = static_cast<SVertexPCT*>(
        GR_D3D_ReserveVertices(kPrimTriangleList, texture, kVertexPosColourUV, 0));
    std::vector<SVertexPCT> quad(end - 6, end);
    GR_D3D_ReturnVertices(6);
    return quad;
}

// The frames' pages read once for a walk draw, frame for frame, the very vertices the plain draw
// writes: frames wrapped either way, each on a page of its own, trimmed and about an origin off
// the corner, with corner ids on and off and another alpha, whether the quad joins the batch or
// begins one, asked to test its place or not. Refused where the draw would fail.
TEST_F(SpriteDraw, APlainFrameDrawnFromItsReadPagesWritesTheVerticesThePlainDrawWrites) {
    const int index = AddSolidFrames({0xFF0000, 0x00FF00, 0x0000FF});
    CSprite* s = Sprite_Data(index);
    s->xorigin = 5;
    s->yorigin = -3;
    s->Entry(1)->targetX = 3;
    s->Entry(2)->targetY = -2;
    s->Entry(2)->targetHeight = 12;
    const int surface = Surface_Create(40, 30, -1);
    ASSERT_TRUE(Surface_SetTarget(0, surface));
    GR_D3D_SetViewport(0, 0, 40, 30);
    GR_D3D_SetView2D(0, 0, 40, 30, 0);
    IInstanceSprites& sprites = Sprite_InstanceSprites();
    std::vector<STexturePageQuad> pages;
    ASSERT_TRUE(sprites.PlainPageQuads(index, &pages));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[0].texture, pages[1].texture);
    for (const bool ids : {false, true})
        for (const float alpha : {1.0f, 0.5f})
            for (int frame : {-4, -1, 0, 2, 7})
                for (const float x : {4.0f, 10.25f, 37.5f}) {
                    Draw_SetCornerIds(ids);
                    Draw_SetAlpha(alpha);
                    const float y = 6.5f;
                    const size_t f = static_cast<size_t>((frame % 3 + 3) % 3);
                    GR_D3D_FlushBatch();
                    ASSERT_TRUE(sprites.Draw(index, frame, x, y, 1, 1, 0, 0xFFFFFF, 1));
                    const std::vector<SVertexPCT> drawn = TakeLastQuad(pages[f].texture);
                    // Joining the batch the draw began, then the found-on form joining it and
                    // beginning one of its own.
                    for (int form = 0; form < 3; ++form) {
                        if (form == 2) GR_D3D_FlushBatch();
                        ASSERT_TRUE(form == 0 ? Texture_DrawPageQuad(pages[f], x - 5, y + 3)
                                              : Texture_DrawPageQuadOn(pages[f], x - 5, y + 3));
                        const std::vector<SVertexPCT> fromPages = TakeLastQuad(pages[f].texture);
                        ASSERT_EQ(
                            std::memcmp(drawn.data(), fromPages.data(), 6 * sizeof(SVertexPCT)), 0)
                            << "frame " << frame << " at " << x << (ids ? " with ids" : "")
                            << " form " << form;
                    }
                }
    Draw_SetCornerIds(false);
    GR_D3D_FlushBatch();
    Surface_ResetTarget();
    Surface_Free(surface, true);

    const int16_t texture = s->Entry(1)->texture;
    s->Entry(1)->texture = 32000;
    EXPECT_FALSE(sprites.PlainPageQuads(index, &pages)) << "a page without its texture";
    s->Entry(1)->texture = texture;
    EXPECT_FALSE(sprites.PlainPageQuads(index + 1, &pages));
}

// draw_self draws the instance's frame rounded down at its place, and leaves no instance being
// drawn, even when one was (set by hand here, as an enclosing room draw would set it).
TEST_F(SpriteDraw, DrawSelfDrawsTheFrameRoundedDownAndThenNoInstanceIsBeingDrawn) {
    const int index = AddFourFrameSprite();
    ASSERT_GE(index, 0);
    CObjectInstance self(8, 8, 100001, 0, false), enclosing(0, 0, 100002, 0, false);
    self.SetSpriteIndex(index);
    self.imageIndex = 2.7f;
    Instance_SetDrawInstance(&enclosing);
    VMValue r = CallBuiltin("draw_self", {}, &self);
    VMValue_Free(&r);
    EXPECT_EQ(PixelAt(9, 9), kFrameColours[2]);
    EXPECT_EQ(PixelAt(7, 7), 0u);
    EXPECT_EQ(Instance_DrawInstance(), nullptr);
    Instance_SetDrawInstance(nullptr);
}

// draw_sprite_ext reports a missing sprite; the form compiled code calls draws nothing without a
// report, and takes a negative subimage as the instance's image index truncated.
TEST_F(SpriteDraw, TheDirectFullDrawIsSilentForAMissingSpriteAndTruncatesTheImageIndex) {
    const int index = AddFourFrameSprite();
    ASSERT_GE(index, 0);
    CObjectInstance self(0, 0, 100001, 0, false);
    self.imageIndex = -0.5f;  // truncated: frame 0; rounded down: frame -1, the last
    Sprite_SetViewCullingSwitch(true);
    Draw_Clear(0);
    F_DrawSpriteExt_Direct(&self, index, -1, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(PixelAt(1, 1), kFrameColours[0]);
    CodeErrorState.lastError.clear();
    F_DrawSpriteExt_Direct(&self, 999, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(CodeErrorState.lastError, "");
    Sprite_SetViewCullingSwitch(false);
}

// The full draw culls against the view's rectangle only in 2D: in 3D mode that rectangle says
// nothing of what the projection shows. (The mode's flag is set by hand: the rule alone.)
TEST_F(SpriteDraw, TheFullDrawCullsOnlyOutside3DMode) {
    std::vector<uint32_t> pixels(16, 0xFF00FF00u);
    const int index = Sprite_AddEmpty();
    ASSERT_TRUE(
        Sprite_Data(index)->LoadFromImage(pixels.data(), 4, 4, 1, false, false, false, 0, 0, true));
    CSprite* sprite = Sprite_Data(index);
    for (const bool mode3d : {false, true}) {
        SCOPED_TRACE(mode3d);
        Draw_Clear(0);
        GR_D3D_SetClipRect(SIntRect{0, 0, 8, 8});
        Draw_Set3DModeFlag(mode3d);
        sprite->Draw(0, 30, 30, 1, 1, 0, 0xFFFFFF, 1);
        Draw_Set3DModeFlag(false);
        EXPECT_EQ(PixelAt(31, 31), mode3d ? 0x00FF00u : 0u);
    }
}

// Every drawing operation wraps its frame either way; stretching puts the frame's corner on the
// position whatever the origin.
TEST_F(SpriteDraw, EveryOperationWrapsItsFrameAndStretchingIgnoresTheOrigin) {
    const int index = AddFourFrameSprite();
    ASSERT_GE(index, 0);
    CSprite& s = *Sprite_Data(index);
    s.xorigin = s.yorigin = 2;  // the plain and full draws take it; the others place by corner
    using FDraw = void (*)(CSprite&, int frame);
    struct SCase {
        const char* name;
        FDraw draw;
        int x, y;  // a pixel the frame covers
    } cases[] = {
        {"simple", [](CSprite& c, int f) { c.DrawSimple(f, 12, 12); }, 10, 10},
        {"full", [](CSprite& c, int f) { c.Draw(f, 12, 12, 1, 1, 0, 0xFFFFFF, 1); }, 10, 10},
        {"stretched", [](CSprite& c, int f) { c.DrawStretched(f, 10, 10, 8, 8, 0xFFFFFF, 1); }, 10,
         10},
        {"part", [](CSprite& c, int f) { c.DrawPart(f, 0, 0, 4, 4, 10, 10, 1, 1, 0xFFFFFF, 1); },
         10, 10},
        {"general",
         [](CSprite& c, int f) {
             c.DrawGeneral(f, 0, 0, 4, 4, 10, 10, 1, 1, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                           1);
         },
         10, 10},
        {"pos",
         [](CSprite& c, int f) { c.DrawPos(f, 10, 10, 14, 10, 14, 14, 10, 14, 0xFFFFFF, 1); }, 11,
         11},
        {"tiled",
         [](CSprite& c, int f) {
             c.DrawTiled(f, 0, 0, 1, 1, true, true, 0, 0, 64, 64, 0xFFFFFF, 1);
         },
         33, 33},
    };
    for (const SCase& c : cases)
        for (const auto& [frame, colour] :
             {std::pair{-1, kFrameColours[3]}, {9, kFrameColours[1]}}) {
            Draw_Clear(0);
            c.draw(s, frame);
            EXPECT_EQ(PixelAt(c.x, c.y), colour) << c.name << " frame " << frame;
        }
    Draw_Clear(0);
    s.DrawStretched(0, 10, 10, 8, 8, 0xFFFFFF, 1);
    EXPECT_EQ(PixelAt(17, 17), kFrameColours[0]);
    EXPECT_EQ(PixelAt(9, 9), 0u);
    EXPECT_EQ(PixelAt(18, 18), 0u);
}

// A sprite whose circle misses the culling rectangle: the full draw culls it on any target, the
// plain and general draws only on the back buffer.
TEST_F(SpriteDraw, OnASurfaceOnlyTheFullDrawCulls) {
    const int index = AddFourFrameSprite();
    ASSERT_GE(index, 0);
    CSprite& s = *Sprite_Data(index);
    const int surface = Surface_Create(40, 30, -1);
    ASSERT_GE(surface, 0);
    struct SCase {
        const char* name;
        void (*draw)(CSprite&);
        bool onSurface, onBackBuffer;
    } cases[] = {
        {"full", [](CSprite& c) { c.Draw(0, 20, 20, 1, 1, 0, 0xFFFFFF, 1); }, false, false},
        {"simple", [](CSprite& c) { c.DrawSimple(0, 20, 20); }, true, false},
        {"general",
         [](CSprite& c) {
             c.DrawGeneral(0, 0, 0, 4, 4, 20, 20, 1, 1, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                           1);
         },
         true, false},
    };
    for (const SCase& c : cases) {
        ASSERT_TRUE(Surface_SetTarget(0, surface));
        Draw_Clear(0);
        GR_D3D_SetClipRect(SIntRect{0, 0, 8, 8});
        c.draw(s);
        EXPECT_TRUE(Surface_ResetTarget());
        int w = 1, h = 1;
        const std::vector<uint32_t> pixel = Graphics_ReadTextureRegion(
            Texture_GetDeviceTexture(Surface_GetTexture(surface)), 21, 21, w, h);
        ASSERT_EQ(pixel.size(), 1u);
        EXPECT_EQ((pixel[0] & 0xFFFFFF) != 0, c.onSurface) << c.name << " on the surface";
        Draw_Clear(0);
        GR_D3D_SetClipRect(SIntRect{0, 0, 8, 8});
        c.draw(s);
        EXPECT_EQ(PixelAt(21, 21) != 0, c.onBackBuffer) << c.name << " on the back buffer";
    }
    Surface_Free(surface, true);
}

// The full draw is timed after its frame check, the plain draw before its own.
TEST_F(SpriteDraw, TheFullDrawTimesOnlyASpriteWithFrames) {
    const int index = AddFourFrameSprite();
    ASSERT_GE(index, 0);
    CSpriteDrawSections sections;
    CSprite empty;
    empty.Draw(0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
    empty.DrawSimple(0, 10, 10);
    Sprite_Data(index)->Draw(0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(sections.Opened(), (std::vector<int>{kSectionSpriteDrawSimple, kSectionSpriteDraw}));
}

TEST_F(SpriteDraw, GeneralDrawsAScaledRotatedPartInCornerColours) {
    const int index = AddSolidFrames({0xFFFFFF, 0x00FF00});
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    // Subimage 3 wraps to frame 1; a 4 x 4 part twice as wide lands on 10..17 by 10..13, the
    // colours rounded (16777215.4 is white).
    VMValue r = CallBuiltin("draw_sprite_general", {double(index), 3, 2, 2, 4, 4, 10, 10, 2, 1, 0,
                                                    16777215.4, 16777215, 16777215, 16777215, 1});
    VMValue_Free(&r);
    EXPECT_EQ(PixelAt(10, 10), 0x00FF00u);
    EXPECT_EQ(PixelAt(17, 13), 0x00FF00u);
    EXPECT_EQ(PixelAt(18, 10), 0u);
    EXPECT_EQ(PixelAt(10, 14), 0u);
    // One script colour (red, 0x0000FF) on every corner tints frame 0; 90 degrees turns the
    // part's width upwards from the position.
    r = CallBuiltin("draw_sprite_general",
                    {double(index), 0, 0, 0, 4, 2, 40, 40, 1, 1, 90, 255, 255, 255, 255, 1});
    VMValue_Free(&r);
    EXPECT_EQ(PixelAt(40, 36), 0xFF0000u);
    EXPECT_EQ(PixelAt(41, 39), 0xFF0000u);
    EXPECT_EQ(PixelAt(40, 40), 0u);
    EXPECT_EQ(PixelAt(42, 38), 0u);

    // Culling by the bounding circle, each axis by its own scale, negative scales as their size.
    CSprite* s = Sprite_Data(index);
    const double r0 = s->boundingRadius;
    struct SCull {
        float x, y, xscale, yscale;
        bool drawn;
    };
    const float off = -static_cast<float>(r0) - 2;
    const SCull cases[] = {{off, 20, 1, 1, false}, {off, 20, 2, 1, true}, {off, 20, -2, 1, true},
                           {off, 20, 1, 4, false}, {20, off, 1, 4, true}, {20, off, 4, 1, false}};
    for (const SCull& c : cases) {
        GR_D3D_FlushBatch();
        s->DrawGeneral(0, 0, 0, 8, 8, c.x, c.y, c.xscale, c.yscale, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                       0xFFFFFF, 1);
        EXPECT_EQ(QueuedVertices() > 0, c.drawn) << c.x << " " << c.y << " " << c.xscale;
    }
    Sprite_SetViewCullingSwitch(true);
    GR_D3D_FlushBatch();
    s->DrawGeneral(0, 0, 0, 8, 8, off, 20, 1, 1, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1);
    EXPECT_GT(QueuedVertices(), 0) << "the switch turns culling off";
    Sprite_SetViewCullingSwitch(false);
}

TEST_F(SpriteDraw, TiledFillsTheViewFromThePositionInSteps) {
    // Frame 0 white with a red top-left pixel, frame 1 black.
    std::vector<uint32_t> strip(8 * 4, 0xFF000000u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            strip[size_t(y) * 8 + size_t(x)] = x == 0 && y == 0 ? 0xFFFF0000u : 0xFFFFFFFFu;
    const int index = Sprite_AddEmpty();
    ASSERT_TRUE(
        Sprite_Data(index)->LoadFromImage(strip.data(), 8, 4, 2, false, false, false, 2, 2, true));
    CObjectInstance self(0, 0, 100001, 0, false);
    self.imageIndex = 2.2f;  // frame 0 of two
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    VMValue r = CallBuiltin("draw_sprite_tiled", {double(index), -1, 1, 1}, &self);
    VMValue_Free(&r);
    for (const auto& [x, y] : {std::pair{1, 1}, {5, 1}, {61, 1}, {1, 61}, {61, 61}})
        EXPECT_EQ(PixelAt(x, y), 0xFF0000u) << x << "," << y;
    EXPECT_EQ(PixelAt(0, 0), 0xFFFFFFu) << "the tile before the position reaches the edge";
    EXPECT_EQ(PixelAt(2, 1), 0xFFFFFFu);
    // Twice the size in yellow (script 0x00FFFF): red stays red, white turns yellow.
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    r = CallBuiltin("draw_sprite_tiled_ext", {double(index), 0, 3, 3, 2, 2, 0x00FFFF, 1});
    VMValue_Free(&r);
    EXPECT_EQ(PixelAt(3, 3), 0xFF0000u);
    EXPECT_EQ(PixelAt(12, 12), 0xFF0000u);
    EXPECT_EQ(PixelAt(5, 3), 0xFFFF00u);
    EXPECT_EQ(PixelAt(2, 2), 0xFFFF00u);
}

TEST_F(SpriteDraw, GeneralAndTiledBuiltinsRefuseMissingAndOtherKindsOfSprite) {
    const int index = AddSolidFrames({0xFFFFFF});
    struct SCase {
        int kind;
        const char* builtin;
        const char* message;
    };
    const SCase cases[] = {
        {kSpriteVector, "draw_sprite_general",
         "draw_sprite_general: not supported for vector "
         "sprites"},
        {kSpriteSkeleton, "draw_sprite_general",
         "draw_sprite_general: not supported for skeleton based sprites"},
        {-1, "draw_sprite_general", "Trying to draw non-existing sprite."},
        {-1, "draw_sprite_tiled", "Trying to draw non-existing sprite."},
        {-1, "draw_sprite_tiled_ext", "Trying to draw non-existing sprite."},
        {-1, "draw_self", "Trying to draw non-existing sprite."},  // no instance, no sprite
    };
    for (const SCase& c : cases) {
        Code_Error_Reset();
        Sprite_Data(index)->kind = c.kind < 0 ? kSpriteBitmap : c.kind;
        const double sprite = c.kind < 0 ? index + 1 : index;
        GR_D3D_FlushBatch();
        VMValue r = CallBuiltin(c.builtin, {sprite, 0, 0, 0, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1});
        VMValue_Free(&r);
        EXPECT_NE(CodeErrorState.lastError.find(c.message), std::string::npos)
            << c.builtin << ": " << CodeErrorState.lastError;
        EXPECT_EQ(QueuedVertices(), 0) << c.builtin;
    }
    Sprite_Data(index)->kind = kSpriteBitmap;
}

TEST_F(SpriteDraw, UvsOfAPageEntryAreItsRectangleOnThePage) {
    const int page = Texture_CreateEmpty(1024, 2048, false);
    std::vector<uint8_t> data =
        OneEntrySprite({108, 1668, 32, 32, 0, 0, 32, 32, 32, 32, static_cast<int16_t>(page)});
    ASSERT_TRUE(Sprite_Load(CFormReader(data.data(), data.size()), 0));
    VMValue uvs = CallBuiltin("sprite_get_uvs", {0, 0});
    ASSERT_EQ(uvs.Kind(), KIND_ARRAY);
    const double want[4] = {0.10546875, 0.814453125, 0.13671875, 0.830078125};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(uvs.arr->rows[0].elements[i].real, want[i]) << i;
    VMValue_Free(&uvs);
    VMValue texture = CallBuiltin("sprite_get_texture", {0, 0});
    ASSERT_EQ(texture.Kind(), KIND_PTR);
    EXPECT_EQ(TexturePage_FromHandle(reinterpret_cast<intptr_t>(texture.ptr)),
              Sprite_Data(0)->Entry(0));
}

TEST_F(SpriteDraw, MasksWhoseBytesWouldWrapPastTheDataAreRefused) {
    std::vector<uint8_t> data = OneEntrySprite({0, 0, 32, 32, 0, 0, 32, 32, 32, 32, 0});
    const auto put = [&](size_t at, int32_t v) { std::memcpy(&data[at], &v, 4); };
    // 2^30 x 2^30 pixels take 2^57 bytes of mask each; 128 of them wrap a 64-bit size to 0.
    put(12, 1 << 30);
    put(16, 1 << 30);
    put(72, 128);
    EXPECT_FALSE(Sprite_Load(CFormReader(data.data(), data.size()), 0));
}

TEST_F(SpriteDraw, ACopyOfAPageSpriteTakesItsPixelsFromThePage) {
    std::vector<uint32_t> pixels(64 * 64, 0xFF102030u);
    pixels[static_cast<size_t>(40) * 64 + 21] = 0xFFABCDEFu;  // source (20, 40) + (1, 0)
    const int page =
        Texture_Create(64, 64, reinterpret_cast<const uint8_t*>(pixels.data()), 64 * 64 * 4);
    // A trimmed entry: an 8 x 8 rectangle at (20, 40) placed at (4, 2) in a 32 x 32 frame.
    std::vector<uint8_t> data =
        OneEntrySprite({20, 40, 8, 8, 4, 2, 8, 8, 32, 32, static_cast<int16_t>(page)});
    ASSERT_TRUE(Sprite_Load(CFormReader(data.data(), data.size()), 0));
    const int copy = Sprite_Duplicate(0);
    ASSERT_GE(copy, 0);
    const CSprite* c = Sprite_Data(copy);
    ASSERT_EQ(c->BitmapCount(), 1);
    EXPECT_FALSE(c->HasDataEntries());
    EXPECT_EQ(c->Bitmap(0)->At(5, 2), 0xFFABCDEFu);
    EXPECT_EQ(c->Bitmap(0)->At(0, 0), 0u);  // outside the trimmed rectangle: clear
    Sprite_Delete(0);
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    Sprite_Data(copy)->DrawSimple(0, 10, 10);
    EXPECT_EQ(PixelAt(15, 12), 0xABCDEFu);
}

}  // namespace
