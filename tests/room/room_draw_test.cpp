// Room drawing: the order of one frame's drawing with the depth merge and its clamp, views
// following their targets, the application surface's place in the window and its pixels,
// the view border events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/background/background.h"
#include "engine/base/game_options.h"
#include "engine/base/run_state.h"
#include "engine/graphics/d3d/d3d_state.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/quad_cull.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/view_mapping.h"
#include "engine/object/draw_instance.h"
#include "engine/object/event_dispatch.h"
#include "engine/particle/particle.h"
#include "engine/room/application_surface.h"
#include "engine/room/event_lists.h"
#include "engine/room/room_data.h"
#include "engine/room/room_draw.h"
#include "engine/room/room_switch.h"
#include "engine/run/module_wiring.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_services.h"
#include "engine/sprite/sprite_table.h"
#include "engine/texture/texture_table.h"
#include "tests/object/object_fixture.h"
#include "tests/sprite/sprite_fixture.h"

namespace {

constexpr int kObject = 0;
constexpr int kDrawEndSubtype = 73;
constexpr int kGuiSubtype = 64;

// One walk of the room: culled, or whole (a recorded walk, which the cull leaves alone).
void WalkTheRoom(bool whole) {
    if (whole) RoomDraw_SetRecorder([](const SRoomDrawRecord&) {});
    DrawRoom();
    RoomDraw_SetRecorder(nullptr);
}

class RoomDraw : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        ASSERT_TRUE(GR_D3D_Init(nullptr, 640, 480, 0));
        previousServices_ = RoomDraw_Services();
        Runner_InstallDrawingHooks();  // the application surface and the GUI view
        SetCurrentRoom(&room_);
        Particle_Init();
        g_RunGlobals = SRunGlobals{};
        // The window colour as a fresh game has it, whatever an earlier test loaded.
        g_GameOptions = SGameOptionState{};
        AppSurface_State() = SApplicationSurface{};
        // One background whose page entry sits in a small image of our own.
        TexturePageEntry entry{};
        entry.sourceWidth = entry.targetWidth = entry.originalWidth = 32;
        entry.sourceHeight = entry.targetHeight = entry.originalHeight = 16;
        std::memcpy(image_ + 8, &entry, sizeof entry);
        RecordList<SBackgroundRecord> records(1);
        records[0].present = true;
        records[0].record.name = "bgWall";
        records[0].record.entryOffset = 8;
        Background_LoadRecords(records, image_, sizeof image_);
    }
    void TearDown() override {
        RoomDraw_SetRecorder(nullptr);
        RoomDraw_Services() = previousServices_;
        SetCurrentRoom(nullptr);
        Room_ClearInstances(&room_.lists);
        AppSurface_Free();
        Texture_Shutdown();
        GR_D3D_Shutdown();
        Background_Shutdown();
        Particle_Free();
        g_RunGlobals = SRunGlobals{};
        g_GameOptions = SGameOptionState{};
        ObjectTest::TearDown();
    }

    // Records each drawn element as a line: step, id and, for what is drawn, the depth.
    void StartRecording() {
        RoomDraw_SetRecorder([this](const SRoomDrawRecord& r) {
            std::ostringstream line;
            switch (r.step) {
                case ERoomDrawStep::kClear:
                    line << "clear " << std::hex << static_cast<uint32_t>(r.id) << std::dec
                         << " flags " << r.value;
                    break;
                case ERoomDrawStep::kEvent:
                    line << "event " << r.value;
                    break;
                case ERoomDrawStep::kBackground:
                    line << "background " << r.id << " @" << r.depth;
                    break;
                case ERoomDrawStep::kTile:
                    line << "tile " << r.id << " @" << r.depth;
                    break;
                case ERoomDrawStep::kInstance:
                    line << "instance " << r.id << " @" << r.depth;
                    break;
                case ERoomDrawStep::kParticles:
                    line << "particles @" << r.depth;
                    break;
                case ERoomDrawStep::kForeground:
                    line << "foreground " << r.id << " @" << r.depth;
                    break;
                case ERoomDrawStep::kCopy:
                    line << "copy";
                    break;
            }
            log_.push_back(line.str());
        });
    }

    static SRunningTile Tile(int id, float depth) {
        SRunningTile tile;
        tile.id = id;
        tile.background = 0;
        tile.width = 32;
        tile.height = 16;
        tile.depth = depth;
        return tile;
    }

    // A sprite of three 8 x 8 frames, red, the given colour and blue, with that origin; -1 if it
    // did not load.
    static int AddStripSprite(uint32_t middle, int xorigin, int yorigin) {
        std::vector<uint32_t> strip;
        for (int y = 0; y < 8; ++y)
            for (uint32_t c : {0xFFFF0000u, middle, 0xFF0000FFu})
                for (int x = 0; x < 8; ++x)
                    strip.push_back(c);
        const int sprite = Sprite_AddEmpty();
        return Sprite_Data(sprite)->LoadFromImage(strip.data(), 24, 8, 3, false, false, false,
                                                  xorigin, yorigin, true)
                   ? sprite
                   : -1;
    }

    // The view's 64 x 32 surface after one walk of the room.
    std::vector<uint32_t> WalkOntoTheSurface(SDeviceTexture* texture, bool whole) {
        WalkTheRoom(whole);
        GR_D3D_FlushBatch();
        int w = 64, h = 32;
        return Graphics_ReadTextureRegion(texture, 0, 0, w, h);
    }

    // View 0 drawn onto a 64 x 32 surface of its own, the view's size: the surface's id.
    int SetUpASurfaceView() {
        room_.layers.viewsEnabled = true;
        SRunningView& view = room_.layers.views[0];
        view.visible = true;
        view.wview = view.wport = 64;
        view.hview = view.hport = 32;
        view.surfaceId = Surface_Create(64, 32, -1);
        return view.surfaceId;
    }
    // One frame drawn through that view.
    void DrawThroughASurfaceView() {
        const int surface = SetUpASurfaceView();
        DrawRoom();
        Surface_Free(surface, true);
    }

    uint32_t PixelAt(int x, int y) {
        GR_D3D_FlushBatch();
        gfx::GfxDevice* d = GR_D3D_Device();
        uint32_t pixel = 0;
        d->GetRenderTargetData(d->GetRenderTarget(0), gfx::Rect{x, y, x + 1, y + 1}, &pixel, 1);
        return pixel;
    }

    // Each particle draw logged by its depth, in tenths, among the walk's other draws.
    static void LogParticleDraws(std::vector<std::string>& order) {
        SRoomDrawServices& services = RoomDraw_Services();
        services.drawParticles = [&order, draw = services.drawParticles](float depth) {
            order.push_back("particles @" + std::to_string(int(depth * 10)));
            draw(depth);
        };
    }

    CRoomData room_;
    SRoomDrawServices previousServices_;
    std::vector<std::string> log_;
    uint8_t image_[64] = {};
};

TEST_F(RoomDraw, FrameDrawsInOrderWithTilesAndInstancesMergedByDepth) {
    room_.colour = 0x112233;
    room_.layers.backgrounds[0].visible = true;
    room_.layers.backgrounds[0].index = 0;
    room_.layers.backgrounds[1].visible = room_.layers.backgrounds[1].foreground = true;
    room_.layers.backgrounds[1].index = 0;
    room_.layers.backgrounds[2].visible = true;  // no background: nothing drawn
    // Added out of order: the sort puts the deep tile first, equal depths keep their order.
    room_.layers.tiles = {Tile(10000001, 0), Tile(10000000, 1000000), Tile(10000002, 0)};
    CObjectType* object = MakeObject(kObject);
    for (int subtype : {0, 64, 72, 73, 74, 75, 76, 77})
        GiveHandler(object, kEventDraw, subtype, 0);
    CObjectInstance* instance = Room_AddInstance(&room_.lists, 0, 0, kObject);
    CObjectInstance* hidden = Room_AddInstance(&room_.lists, 0, 0, kObject);
    hidden->visible = false;
    // A particle system at the depth of the instance and of the tiles at 0.
    ParticleSystem_Create();
    StartRecording();

    DrawRoom();

    const std::string id = std::to_string(instance->id);
    const std::vector<std::string> expected = {
        "clear ffffffff flags 1",  // the window colour before the first Pre-Draw event
        "event 76",
        "clear ff112233 flags 7",  // the room colour, with depth and stencil
        "event 72",
        "background 0 @12000",
        "tile 10000000 @11000",  // a tile at 1,000,000 is drawn first, clamped to 11000
        "instance " + id + " @0",
        "particles @0",
        "tile 10000001 @0",
        "tile 10000002 @0",
        "foreground 1 @-12000",
        "event 73",
        "event 77",
        "copy",
        "event 74",
        "event 64",
        "event 75",
    };
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(room_.layers.tiles[0].id, 10000000);
}

TEST_F(RoomDraw, ParticleSystemsInterleaveWithInstancesByDepth) {
    room_.showColour = false;
    MakeObject(kObject);
    CObjectInstance* instance = Room_AddInstance(&room_.lists, 0, 0, kObject);
    const int front = ParticleSystem_Create(), back = ParticleSystem_Create();
    ParticleSystem_Depth(front, -10);
    ParticleSystem_Depth(back, 10);
    const int hidden = ParticleSystem_Create();
    ParticleSystem_AutomaticDraw(hidden, false);
    StartRecording();

    DrawRoom();

    const std::vector<std::string> expected = {
        "particles @10",
        "instance " + std::to_string(instance->id) + " @0",
        "particles @-10",
        "clear ffffffff flags 1",  // the window colour, no Pre-Draw event having cleared it
        "copy",
    };
    EXPECT_EQ(log_, expected);
}

TEST_F(RoomDraw, EveryVisibleViewDrawsTheRoomOnce) {
    room_.layers.viewsEnabled = true;
    room_.showColour = false;
    for (int v : {1, 3}) {
        room_.layers.views[static_cast<size_t>(v)].visible = true;
        room_.layers.views[static_cast<size_t>(v)].wport = 320;
    }
    room_.layers.views[3].xport = 320;
    CObjectType* object = MakeObject(kObject);
    for (int subtype : {72, 73, 76})
        GiveHandler(object, kEventDraw, subtype, 0);
    Room_AddInstance(&room_.lists, 0, 0, kObject);
    std::vector<int> views;
    RoomDraw_SetRecorder([&](const SRoomDrawRecord& r) {
        if (r.step == ERoomDrawStep::kEvent) views.push_back(r.view * 100 + int(r.value));
    });

    DrawRoom();

    EXPECT_EQ(views, (std::vector<int>{76, 172, 173, 372, 373})) << "Pre-Draw once, per view";
    EXPECT_FLOAT_EQ(RoomDraw_ViewScaleX(), 1.0f) << "the ports span the surface's 640";
    EXPECT_EQ(g_RunGlobals.viewCurrent, 0);
    EXPECT_EQ(View_MappingCount(), 2);
}

// A view with a surface draws into that surface, the screen's views to the frame's target; a
// surface id naming no surface draws to the port as a plain view.
TEST_F(RoomDraw, AViewWithASurfaceDrawsIntoItAndNotOnTheScreen) {
    room_.layers.viewsEnabled = true;
    for (int v : {0, 1, 2}) {
        room_.layers.views[static_cast<size_t>(v)].visible = true;
        room_.layers.views[static_cast<size_t>(v)].wport = 320;
    }
    const int surface = Surface_Create(64, 32, -1);
    ASSERT_TRUE(Surface_Exists(surface));
    room_.layers.views[1].surfaceId = surface;
    room_.layers.views[2].surfaceId = surface + 100;
    CObjectType* object = MakeObject(kObject);
    GiveHandler(object, kEventDraw, 0, 0);
    Room_AddInstance(&room_.lists, 0, 0, kObject);
    std::vector<int> targets;
    std::vector<SDeviceTexture*> viewTextures;
    RoomDraw_SetRecorder([&](const SRoomDrawRecord& r) {
        if (r.step != ERoomDrawStep::kInstance) return;
        targets.push_back(Surface_CurrentTarget(0));
        viewTextures.push_back(RoomDraw_ViewTargetTexture());
    });

    DrawRoom();

    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(targets[1], surface);
    EXPECT_NE(targets[0], surface);
    EXPECT_EQ(targets[2], targets[0]) << "a surface that does not exist is the screen";
    EXPECT_EQ(Surface_StateStackDepth(), 0);
    EXPECT_EQ(viewTextures,
              (std::vector<SDeviceTexture*>{
                  nullptr, Texture_GetDeviceTexture(Surface_GetTexture(surface)), nullptr}))
        << "the view's surface texture is known while that view draws, and only then";
    EXPECT_NE(viewTextures[1], nullptr);
    EXPECT_EQ(RoomDraw_ViewTargetTexture(), nullptr);
}

struct SFollowCase {
    const char* name;
    int roomWidth;
    float viewX, viewW;
    int hborder, hspeed;
    float targetX;
    float wantX;
};

TEST_F(RoomDraw, ViewsFollowTheirTargets) {
    const SFollowCase cases[] = {
        {"view wider than the room ends left of it", 320, 0, 640, 32, -1, 100, -320},
        {"inside the borders the view stays", 1000, 0, 320, 32, -1, 287.9f, 0},
        {"past the right border", 1000, 0, 320, 32, -1, 300, 12},
        {"past the left border", 1000, 200, 320, 32, -1, 210, 178},
        {"borders of half the view centre the target", 1000, 0, 320, 160, -1, 500, 340},
        {"clamped to the room's left edge", 1000, 100, 320, 32, -1, 10, 0},
        {"the speed limits the move", 1000, 0, 320, 32, 5, 600, 5},
    };
    MakeObject(kObject);
    CObjectInstance* target = Room_AddInstance(&room_.lists, 0, 0, kObject);
    room_.layers.viewsEnabled = true;
    room_.height = 240;
    SRunningView& view = room_.layers.views[0];
    view.visible = true;
    for (const SFollowCase& c : cases) {
        room_.width = c.roomWidth;
        view.xview = c.viewX;
        view.yview = 0;
        view.wview = c.viewW;
        view.hview = 480;
        view.hborder = c.hborder;
        view.hspeed = c.hspeed;
        // Followed by instance id and by object.
        for (int follow : {target->id, kObject}) {
            view.xview = c.viewX;
            view.object = follow;
            target->SetPosition(c.targetX, 100);
            Room_UpdateViews(room_);
            EXPECT_FLOAT_EQ(view.xview, c.wantX) << c.name;
        }
    }
    EXPECT_FLOAT_EQ(view.yview, -240) << "a 480-high view in a 240-high room";

    target->markedDestroyed = true;  // no live target: the view stays
    view.xview = 7;
    Room_UpdateViews(room_);
    EXPECT_FLOAT_EQ(view.xview, 7);
}

struct SPlacementCase {
    float width, height;
    bool keepAspect;
    SFloatRect want;
};

TEST_F(RoomDraw, ApplicationSurfaceIsPlacedByItsAspectRatio) {
    const SPlacementCase cases[] = {
        {1024, 600, true, {112, 0, 800, 600}}, {1000, 600, true, {100, 0, 800, 600}},
        {800, 800, true, {0, 100, 800, 600}},  {1280, 960, true, {0, 0, 1280, 960}},
        {1024, 600, false, {0, 0, 1024, 600}},
    };
    for (const SPlacementCase& c : cases) {
        const SFloatRect got =
            AppSurface_Placement(640, 480, 0, 0, c.width, c.height, c.keepAspect);
        EXPECT_FLOAT_EQ(got.x, c.want.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(got.y, c.want.y) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(got.width, c.want.width) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(got.height, c.want.height) << c.width << "x" << c.height;
        // The rectangle the mouse and the GUI layer use agrees.
        GR_D3D_State().screenWidth = static_cast<int>(c.width);
        GR_D3D_State().screenHeight = static_cast<int>(c.height);
        GR_D3D_State().keepAspect = c.keepAspect;
        g_RunGlobals.applicationSurfaceWidth = 640;
        g_RunGlobals.applicationSurfaceHeight = 480;
        int left, top, right, bottom;
        Display_GetAppSurfaceRect(&left, &top, &right, &bottom);
        EXPECT_EQ(left, static_cast<int>(c.want.x));
        EXPECT_EQ(top, static_cast<int>(c.want.y));
        EXPECT_EQ(right, static_cast<int>(c.want.x + c.want.width));
        EXPECT_EQ(bottom, static_cast<int>(c.want.y + c.want.height));
    }
}

TEST_F(RoomDraw, RoomColourFillsTheLetterboxedSurfaceInA1024By600Window) {
    Texture_Shutdown();
    GR_D3D_Shutdown();
    ASSERT_TRUE(GR_D3D_Init(nullptr, 1024, 600, kGfxFlagKeepAspect));
    AppSurface_State().defaultWidth = 640;
    AppSurface_State().defaultHeight = 480;
    const uint32_t windowColour = g_GameOptions.windowColour;
    g_GameOptions.windowColour = 0x0000ff;  // red around the surface
    room_.colour = 0x00ff00;                // green room
    DrawRoom();
    g_GameOptions.windowColour = windowColour;

    EXPECT_EQ(g_RunGlobals.applicationSurfaceWidth, 640);
    EXPECT_EQ(PixelAt(50, 300), 0xffff0000u) << "left of the surface";
    EXPECT_EQ(PixelAt(111, 300), 0xffff0000u);
    EXPECT_EQ(PixelAt(112, 300), 0xff00ff00u) << "the surface starts at 112";
    EXPECT_EQ(PixelAt(911, 599), 0xff00ff00u) << "and ends at 912";
    EXPECT_EQ(PixelAt(912, 0), 0xffff0000u);
}

TEST_F(RoomDraw, TheApplicationSurfaceIsASurfaceThatScriptsCannotFree) {
    DrawRoom();
    const int id = static_cast<int>(g_RunGlobals.applicationSurfaceId);
    ASSERT_TRUE(Surface_Exists(id));
    EXPECT_EQ(Surface_GetWidth(id), g_RunGlobals.applicationSurfaceWidth);
    Surface_Free(id, false);
    EXPECT_TRUE(Surface_Exists(id));
    EXPECT_EQ(Surface_StateStackDepth(), 0);
    DrawRoom();  // the same surface again
    EXPECT_EQ(static_cast<int>(g_RunGlobals.applicationSurfaceId), id);
}

TEST_F(RoomDraw, SwitchingTheSurfaceOffFreesItAtTheNextFrame) {
    DrawRoom();
    ASSERT_NE(g_RunGlobals.applicationSurfaceId, kNoApplicationSurface);
    AppSurface_State().enabled = false;
    DrawRoom();
    EXPECT_EQ(g_RunGlobals.applicationSurfaceId, 0xfeeedeadu);
    EXPECT_EQ(static_cast<int32_t>(g_RunGlobals.applicationSurfaceId), -17899859);
    AppSurface_State().enabled = true;
    DrawRoom();
    EXPECT_NE(g_RunGlobals.applicationSurfaceId, kNoApplicationSurface);
}

TEST_F(RoomDraw, OtherStageFiresOutsideViewAndViewBoundaryForVisibleViews) {
    CObjectType* object = MakeObject(kObject);
    GiveHandler(object, kEventOther, 40, 0);  // outside view 0
    GiveHandler(object, kEventOther, 51, 1);  // boundary of view 1
    GiveHandler(object, kEventOther, 42, 2);  // outside view 2, which is invisible
    ObjectLists_Build();
    Room_AddInstance(&room_.lists, 500, 100, kObject);  // no sprite: its position counts
    room_.layers.viewsEnabled = true;
    room_.layers.views[0].visible = true;
    room_.layers.views[0].wview = 320;  // 0..320: outside
    room_.layers.views[1].visible = true;
    room_.layers.views[1].xview = 499.6f;  // rounds to 500: on the edge, not beyond
    room_.layers.views[1].wview = 100;

    HandleOther();
    ASSERT_EQ(runs().size(), 1u);
    EXPECT_EQ(runs()[0].eventNumber, 40);

    runs().clear();
    room_.layers.views[1].xview = 500.6f;  // 501: the position is beyond the boundary
    HandleOther();
    ASSERT_EQ(runs().size(), 2u);
    EXPECT_EQ(runs()[1].eventNumber, 51);

    runs().clear();
    room_.layers.viewsEnabled = false;
    HandleOther();
    EXPECT_TRUE(runs().empty());
    ObjectLists_Free();
}

// Sprites that remember what they were asked to draw.
class DrawnSprites : public FakeSprites {
public:
    struct SDraw {
        int32_t sprite, frame;
        float x, y, xscale;
    };
    std::vector<SDraw> draws;
    bool Draw(int32_t sprite, int32_t frame, float x, float y, float xscale, float, float, uint32_t,
              float) override {
        draws.push_back({sprite, frame, x, y, xscale});
        return true;
    }
    // Off the surface from x = 400 on; every question is kept.
    std::vector<SDraw> asked;
    bool PlainDrawOffTarget(int32_t sprite, int32_t frame, float x, float y) override {
        asked.push_back({sprite, frame, x, y, 1});
        return x >= 400;
    }
};

// Only a plain draw (no scale, turn, blend or alpha) is asked first whether it lands off the
// surface, with the frame it would draw; one that does is passed over.
TEST_F(RoomDraw, InstancesWithoutADrawEventDrawTheirSpriteFrame) {
    DrawnSprites drawn;
    drawn.sprites[4] = SSpriteFacts{0, 0, 7, 7, 0, 0, 8, 8, 3, false};
    IInstanceSprites* previous = Instance_SetSprites(&drawn);
    MakeObject(kObject);
    CObjectType* withEvent = MakeObject(kObject + 1);
    GiveHandler(withEvent, kEventDraw, 0, 0);
    CObjectInstance* plain = Room_AddInstance(&room_.lists, 10, 20, kObject);
    CObjectInstance* scaled = Room_AddInstance(&room_.lists, 30, 40, kObject);
    CObjectInstance* handled = Room_AddInstance(&room_.lists, 0, 0, kObject + 1);
    CObjectInstance* off = Room_AddInstance(&room_.lists, 500, 20, kObject);
    for (CObjectInstance* instance : {plain, scaled, handled, off}) {
        instance->SetSpriteIndex(4);
        instance->imageIndex = -1.5f;
    }
    scaled->SetImageXScale(2);

    DrawRoom();
    Instance_SetSprites(previous);

    ASSERT_EQ(drawn.draws.size(), 2u) << "the Draw event replaces the sprite";
    // The list is walked from its end: the later of two equal depths draws first.
    EXPECT_EQ(drawn.draws[0].frame, -1) << "a transformed draw truncates the image index";
    EXPECT_FLOAT_EQ(drawn.draws[0].xscale, 2);
    EXPECT_EQ(drawn.draws[1].frame, -2) << "the plain draw takes its floor";
    EXPECT_FLOAT_EQ(drawn.draws[1].x, 10);
    EXPECT_EQ(runs().size(), 1u);
    ASSERT_EQ(drawn.asked.size(), 2u) << "the plain ones alone are asked";
    EXPECT_FLOAT_EQ(drawn.asked[0].x, 500);
    EXPECT_EQ(drawn.asked[0].frame, -2);
    EXPECT_FLOAT_EQ(drawn.asked[1].x, 10);
}

// Sprites whose frames all span 0..8 from the position, the box's asks counted.
// The instance a sprite drawn for it sees as the one being drawn (a skeletal sprite poses that
// instance's skeleton): set around the room's own sprite draw only, never around a Draw event.
TEST_F(RoomDraw, OnlyTheRoomsOwnSpriteDrawHasTheInstanceAsTheOneBeingDrawn) {
    struct SSeeingSprites : FakeSprites {
        std::vector<CObjectInstance*> seen;
        bool Draw(int32_t, int32_t, float, float, float, float, float, uint32_t, float) override {
            seen.push_back(Instance_DrawInstance());
            return true;
        }
    } seeing;
    seeing.sprites[4] = SSpriteFacts{0, 0, 7, 7, 0, 0, 8, 8, 1, false};
    IInstanceSprites* previous = Instance_SetSprites(&seeing);
    MakeObject(kObject);
    GiveHandler(MakeObject(kObject + 1), kEventDraw, 0, 0);
    CObjectInstance* handled = Room_AddInstance(&room_.lists, 0, 0, kObject + 1);
    CObjectInstance* plain = Room_AddInstance(&room_.lists, 10, 20, kObject);
    CObjectInstance* scaled = Room_AddInstance(&room_.lists, 30, 40, kObject);
    for (CObjectInstance* instance : {handled, plain, scaled})
        instance->SetSpriteIndex(4);
    scaled->SetImageXScale(2);
    std::vector<CObjectInstance*> inEvent;
    onRun() = [&](CObjectInstance*, CObjectInstance*) {
        inEvent.push_back(Instance_DrawInstance());
    };

    DrawRoom();
    Instance_SetSprites(previous);
    onRun() = nullptr;

    EXPECT_EQ(seeing.seen, (std::vector<CObjectInstance*>{scaled, plain}));
    EXPECT_EQ(inEvent, (std::vector<CObjectInstance*>{nullptr}));
    EXPECT_EQ(Instance_DrawInstance(), nullptr);
}

class BoxedSprites : public DrawnSprites {
public:
    int boxesAsked = 0;
    bool PlainFramesBox(int32_t, SPlainFramesBox* out) override {
        ++boxesAsked;
        *out = {0, 0, 0, 0, 8, 8};
        return true;
    }
};

// On a view's surface a plain instance whose frames' box lies off it is passed over before its
// frame is asked; one with a Draw event or a scale is not, and what the walk read of the sprites
// is read again after a Draw event's code.
TEST_F(RoomDraw, APlainInstanceWhoseFramesAllLieOffTheViewsSurfaceIsPassedOver) {
    BoxedSprites boxed;
    boxed.sprites[4] = SSpriteFacts{0, 0, 7, 7, 0, 0, 8, 8, 3, false};
    IInstanceSprites* previous = Instance_SetSprites(&boxed);
    MakeObject(kObject);
    GiveHandler(MakeObject(kObject + 1), kEventDraw, 0, 0);
    CObjectInstance* on = Room_AddInstance(&room_.lists, 10, 20, kObject);
    CObjectInstance* scaledOff = Room_AddInstance(&room_.lists, 200, 20, kObject);
    CObjectInstance* handledOff = Room_AddInstance(&room_.lists, 200, 20, kObject + 1);
    CObjectInstance* off = Room_AddInstance(&room_.lists, 200, 20, kObject);
    CObjectInstance* edge = Room_AddInstance(&room_.lists, 60, 20, kObject);  // over the side
    for (CObjectInstance* instance : {on, scaledOff, handledOff, off, edge})
        instance->SetSpriteIndex(4);
    scaledOff->SetImageXScale(2);
    DrawThroughASurfaceView();
    Instance_SetSprites(previous);

    ASSERT_EQ(boxed.draws.size(), 3u);
    EXPECT_FLOAT_EQ(boxed.draws[0].x, 60);
    EXPECT_FLOAT_EQ(boxed.draws[1].xscale, 2);
    EXPECT_FLOAT_EQ(boxed.draws[2].x, 10);
    EXPECT_EQ(runs().size(), 1u) << "the Draw event runs";
    // Neither the one off the surface nor the one whose frames' box lies wholly on it is asked
    // its frame: only the one whose box crosses a side.
    ASSERT_EQ(boxed.asked.size(), 1u);
    EXPECT_FLOAT_EQ(boxed.asked[0].x, 60);
    EXPECT_EQ(boxed.boxesAsked, 2) << "once, and once more after the Draw event";
}

// Each sprite draw logged by its x among the walk's other draws.
class OrderedSprites : public BoxedSprites {
public:
    std::vector<std::string>* order = nullptr;
    bool Draw(int32_t sprite, int32_t frame, float x, float y, float xscale, float yscale,
              float angle, uint32_t blend, float alpha) override {
        order->push_back("sprite x " + std::to_string(int(x)));
        return BoxedSprites::Draw(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
    }
};

// The instances the cull passes over come in runs that stop where particles or a tile take
// their turn: what is drawn keeps the merge's order.
TEST_F(RoomDraw, InstancesPassedOverLeaveParticlesAndTilesInTheirTurn) {
    std::vector<std::string> order;
    OrderedSprites boxed;
    boxed.order = &order;
    boxed.sprites[4] = SSpriteFacts{0, 0, 7, 7, 0, 0, 8, 8, 3, false};
    IInstanceSprites* previous = Instance_SetSprites(&boxed);
    MakeObject(kObject);
    // The walk goes from the list's end, the deepest first; the depths are set as the list
    // holds them. On the surface at depths 10, 3 and 0; off it at 5, 4, 2 and 1.
    for (const auto& [x, depth] : std::initializer_list<std::pair<float, float>>{
             {12, 0}, {200, 1}, {200, 2}, {11, 3}, {200, 4}, {200, 5}, {10, 10}}) {
        CObjectInstance* instance = Room_AddInstance(&room_.lists, x, 20, kObject);
        instance->SetSpriteIndex(4);
        instance->depth = depth;
    }
    room_.layers.tiles.push_back(Tile(1, 4.5f));
    ParticleSystem_Depth(ParticleSystem_Create(), 3.5f);
    ParticleSystem_Depth(ParticleSystem_Create(), 1.5f);
    LogParticleDraws(order);
    DrawThroughASurfaceView();
    Instance_SetSprites(previous);

    // Those off the surface are not asked a frame, nor those whose frames all lie on it.
    ASSERT_EQ(boxed.asked.size(), 0u);
    const std::vector<std::string> expected = {"sprite x 10", "particles @35", "sprite x 11",
                                               "particles @15", "sprite x 12"};
    EXPECT_EQ(order, expected);
}

// Tiles that come together are taken as a run, those off the surface passed over: the run stops
// where an instance or particles take their turn, ties going as ever (an instance before
// particles, both before a tile), and the cull draws just what the whole walk draws past them.
TEST_F(RoomDraw, ARunOfTilesStopsWhereAnInstanceOrParticlesTakeTheirTurn) {
    std::vector<std::string> order;
    struct : OrderedSprites {
        // The device's own test, as the cull's.
        bool PlainDrawOffTarget(int32_t sprite, int32_t frame, float x, float y) override {
            asked.push_back({sprite, frame, x, y, 1});
            return GR_D3D_BoxOffTarget(x, y, x + 8, y + 8, Draw_GetDepth());
        }
    } boxed;
    boxed.order = &order;
    boxed.sprites[4] = SSpriteFacts{0, 0, 7, 7, 0, 0, 8, 8, 3, false};
    IInstanceSprites* previous = Instance_SetSprites(&boxed);
    MakeObject(kObject);
    // Added from the front of the walk (the shallowest) on: x 200 lies off the 64 x 32 surface.
    std::vector<int> ids;
    for (const auto& [x, depth] :
         std::initializer_list<std::pair<float, float>>{{12, 0}, {200, 1}, {11, 3.5f}, {10, 4}}) {
        CObjectInstance* instance = Room_AddInstance(&room_.lists, x, 20, kObject);
        instance->SetSpriteIndex(4);
        instance->depth = depth;
        ids.push_back(instance->id);
    }
    const auto tile = [&](int id, float depth, float x, bool visible) {
        SRunningTile made = Tile(id, depth);
        made.x = x;
        made.visible = visible;
        return made;
    };
    room_.layers.tiles = {tile(1, 5, 0, true),   tile(2, 4, 200, true), tile(3, 4, 0, true),
                          tile(4, 3, 200, true), tile(5, 3, 0, false),  tile(6, 3, 0, true),
                          tile(7, 2, 0, true)};
    ParticleSystem_Depth(ParticleSystem_Create(), 4);
    ParticleSystem_Depth(ParticleSystem_Create(), 2.5f);
    LogParticleDraws(order);

    StartRecording();  // the whole walk: the cull is left out, the merge is the same
    DrawThroughASurfaceView();
    std::vector<std::string> merged;
    for (const std::string& line : log_)
        if (line.rfind("tile", 0) == 0 || line.rfind("instance", 0) == 0 ||
            line.rfind("particles", 0) == 0)
            merged.push_back(line);
    const auto instance = [&](size_t k, const char* depth) {
        return "instance " + std::to_string(ids[k]) + " @" + depth;
    };
    const std::vector<std::string> expected = {
        "tile 1 @5", instance(3, "4"), "particles @4", "tile 3 @4",      instance(2, "3.5"),
        "tile 6 @3", "particles @2.5", "tile 7 @2",    instance(1, "1"), instance(0, "0")};
    EXPECT_EQ(merged, expected);
    const std::vector<std::string> whole = order;

    RoomDraw_SetRecorder(nullptr);
    order.clear();
    boxed.asked.clear();
    DrawThroughASurfaceView();
    Instance_SetSprites(previous);
    EXPECT_EQ(order, whole);
    EXPECT_EQ(boxed.asked.size(), 0u);
}

// Sprites of two frames side by side (0..8 and 8..16 across, 0..8 down from the position),
// whose frame is asked as the device's own test answers it: the cull, which reads their box of
// both frames, must pass over and draw just what the frame by frame asks do.
class TwoFrameSprites : public DrawnSprites {
public:
    bool PlainFramesBox(int32_t, SPlainFramesBox* out) override {
        *out = {0, 0, 0, 0, 16, 8};
        return true;
    }
    bool PlainDrawOffTarget(int32_t sprite, int32_t frame, float x, float y) override {
        asked.push_back({sprite, frame, x, y, 1});
        const float left = x + static_cast<float>(((frame % 2) + 2) % 2 * 8);
        return GR_D3D_BoxOffTarget(left, y, left + 8, y + 8, Draw_GetDepth());
    }
};

// One frame's sprite draws, frame, place and scale, from the culled walk or the whole walk (a
// recorded one, which the cull leaves alone); the sprites' asks are those of this frame.
std::vector<std::string> WalkDraws(DrawnSprites& sprites, bool whole) {
    sprites.draws.clear();
    sprites.asked.clear();
    WalkTheRoom(whole);
    std::vector<std::string> lines;
    for (const auto& d : sprites.draws)
        lines.push_back(std::to_string(d.frame) + " " + std::to_string(d.x) + " " +
                        std::to_string(d.y) + " " + std::to_string(d.xscale));
    return lines;
}

// A view's surface moving over a room of plain instances, on it, off it and across its sides,
// with tied depths, frames of either half and a scaled one among them: each frame the walk with
// the cull draws what the whole walk (a recorded one, which the cull leaves alone) draws, in the
// same order, and asks fewer frames.
TEST_F(RoomDraw, TheCulledWalkDrawsWhatTheWholeWalkDrawsAsTheViewMoves) {
    TwoFrameSprites sprites;
    sprites.sprites[4] = SSpriteFacts{0, 0, 15, 7, 0, 0, 16, 8, 2, false};
    IInstanceSprites* previous = Instance_SetSprites(&sprites);
    MakeObject(kObject);
    uint32_t seed = 11;
    const auto pick = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int k = 0; k < 120; ++k) {
        CObjectInstance* instance =
            Room_AddInstance(&room_.lists, float(pick(240)) - 40, float(pick(120)) - 20, kObject);
        instance->SetSpriteIndex(4);
        instance->imageIndex = float(pick(4)) - 1.5f;
        instance->depth = float(pick(3));
        if (k % 17 == 0) instance->SetImageXScale(2);
    }
    const int surface = SetUpASurfaceView();
    SRunningView& view = room_.layers.views[0];
    size_t culledAsks = 0, wholeAsks = 0, drawn = 0;
    for (int step = 0; step < 24; ++step) {
        view.xview = float(step * 7) - 30.5f;
        view.yview = float(step * 3) - 12.25f;
        const auto walk = [&](bool whole) {
            std::vector<std::string> lines = WalkDraws(sprites, whole);
            (whole ? wholeAsks : culledAsks) += sprites.asked.size();
            return lines;
        };
        const std::vector<std::string> culled = walk(false);
        const std::vector<std::string> whole = walk(true);
        ASSERT_EQ(culled, whole) << "view at step " << step;
        drawn += whole.size();
    }
    Surface_Free(surface, true);
    Instance_SetSprites(previous);
    EXPECT_GT(drawn, 100u);
    EXPECT_LT(culledAsks * 4, wholeAsks);
}

// Plain instances far out, where the device's test gives no answer and a frame past its reach is
// drawn, on each side and astride the reach, and at positions that are not a number, among ones
// plainly on and off the view's surface: the culled walk draws just what the whole walk draws.
TEST_F(RoomDraw, TheCulledWalkDrawsWhatTheWholeWalkDrawsPastTheTestsReach) {
    TwoFrameSprites sprites;
    sprites.sprites[4] = SSpriteFacts{0, 0, 15, 7, 0, 0, 16, 8, 2, false};
    IInstanceSprites* previous = Instance_SetSprites(&sprites);
    MakeObject(kObject);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float x, y;
    } places[] = {{10, 10},     {200, 10},   {16370, 10}, {16390, 10},   {-16380, 10},
                  {-16400, 10}, {20000, 10}, {10, 16380}, {10, -16390},  {-20000, -20000},
                  {nan, 10},    {10, nan},   {nan, nan},  {16376, 16376}};
    for (const auto& place : places)
        for (float frame : {0.0f, 1.0f})
            Room_AddInstance(&room_.lists, place.x, place.y, kObject)->imageIndex = frame;
    for (CObjectInstance* at = room_.lists.active.first; at; at = at->next)
        at->SetSpriteIndex(4);
    const int surface = SetUpASurfaceView();
    const std::vector<std::string> culled = WalkDraws(sprites, false),
                                   whole = WalkDraws(sprites, true);
    Surface_Free(surface, true);
    Instance_SetSprites(previous);
    EXPECT_EQ(culled, whole);
    EXPECT_GT(whole.size(), 12u) << "the far ones are drawn";
}

// Sprites whose frames' box is 8 wide and as tall as the sprite's index less 2 (none for 6),
// asked as the device's own test answers it.
class TallSprites : public DrawnSprites {
public:
    bool PlainFramesBox(int32_t sprite, SPlainFramesBox* out) override {
        *out = {0, 0, 0, 0, 8, sprite - 2};
        return sprite != 6;
    }
    bool PlainDrawOffTarget(int32_t sprite, int32_t frame, float x, float y) override {
        asked.push_back({sprite, frame, x, y, 1});
        return GR_D3D_BoxOffTarget(x, y, x + 8, y + float(sprite - 2), Draw_GetDepth());
    }
};

// Instances of two objects and three sprites mixed in the list, one sprite without a usable box
// and one object with a Draw event, as a view's surface moves over them: the culled walk draws
// and runs what the whole walk does, whichever object and sprite the instance before had.
TEST_F(RoomDraw, TheCulledWalkTellsMixedObjectsAndSpritesApart) {
    TallSprites sprites;
    for (int32_t sprite : {4, 5, 6})
        sprites.sprites[sprite] = SSpriteFacts{0, 0, 7, sprite - 3, 0, 0, 8, sprite - 2, 1, false};
    IInstanceSprites* previous = Instance_SetSprites(&sprites);
    MakeObject(kObject);
    MakeObject(kObject + 1);
    GiveHandler(MakeObject(kObject + 2), kEventDraw, 0, 0);
    uint32_t seed = 7;
    const auto pick = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int k = 0; k < 90; ++k) {
        CObjectInstance* instance = Room_AddInstance(&room_.lists, float(pick(160)) - 40,
                                                     float(pick(80)) - 20, kObject + int(pick(3)));
        instance->SetSpriteIndex(4 + int32_t(pick(3)));
    }
    const int surface = SetUpASurfaceView();
    SRunningView& view = room_.layers.views[0];
    size_t drawn = 0;
    for (int step = 0; step < 16; ++step) {
        view.xview = float(step * 5) - 30.5f;
        view.yview = float(step * 2) - 8.25f;
        const auto walk = [&](bool whole) {
            sprites.draws.clear();
            runs().clear();
            WalkTheRoom(whole);
            std::vector<std::string> lines;
            for (const auto& d : sprites.draws)
                lines.push_back(std::to_string(d.sprite) + " " + std::to_string(d.x) + " " +
                                std::to_string(d.y));
            for (const SHandlerRun& run : runs())
                lines.push_back("ran " + std::to_string(run.self->id));
            return lines;
        };
        const std::vector<std::string> culled = walk(false);
        const std::vector<std::string> whole = walk(true);
        ASSERT_EQ(culled, whole) << "view at step " << step;
        drawn += whole.size();
    }
    Surface_Free(surface, true);
    Instance_SetSprites(previous);
    EXPECT_GT(drawn, 100u);
}

// A room of real sprites (three frames, each on a texture of its own, half see-through) on a
// view's surface as the view moves: plain instances on it, off it and across its sides, frames
// wrapped either way, tied and mixed depths, a scaled one, and a Draw event mid-walk that changes
// the drawing alpha and moves a plain instance. The culled walk, which draws the plain frames it
// finds on the surface from their pages as read, leaves the surface's pixels as the whole walk
// (a recorded one, which the cull leaves alone) leaves them.
TEST_F(RoomDraw, RealSpritesLeaveTheSamePixelsWhetherTheWalkCullsOrNot) {
    SpriteTables_Start();
    const int sprite = AddStripSprite(0x8000FF00u, 3, 2);
    ASSERT_GE(sprite, 0);
    IInstanceSprites* previous = Instance_SetSprites(&Sprite_InstanceSprites());
    MakeObject(kObject);
    GiveHandler(MakeObject(kObject + 1), kEventDraw, 0, 0);
    uint32_t seed = 5;
    const auto pick = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    std::vector<CObjectInstance*> plain;
    for (int k = 0; k < 90; ++k) {
        const int object = k % 23 == 11 ? kObject + 1 : kObject;
        CObjectInstance* instance =
            Room_AddInstance(&room_.lists, float(pick(200)) - 60, float(pick(100)) - 30, object);
        room_.lists.active.Remove(instance);  // as a depth change moves it
        instance->depth = float(pick(3));
        room_.lists.active.InsertSorted(instance);
        instance->SetSpriteIndex(sprite);
        instance->imageIndex = float(pick(9)) - 4.5f;
        if (k % 19 == 0) instance->SetImageXScale(2);
        if (object == kObject) plain.push_back(instance);
    }
    int moves = 0;
    onRun() = [&](CObjectInstance*, CObjectInstance*) {
        Draw_SetAlpha(moves % 2 ? 1.0f : 0.75f);
        plain[static_cast<size_t>(moves++) % plain.size()]->x += 3;
    };
    room_.showColour = true;  // each walk starts from a cleared surface
    room_.colour = 0x203040;
    const int surface = SetUpASurfaceView();
    SRunningView& view = room_.layers.views[0];
    SDeviceTexture* texture = Texture_Entry(Surface_GetTexture(surface))->deviceTexture;
    for (int step = 0; step < 12; ++step) {
        view.xview = float(step * 9) - 40.5f;
        view.yview = float(step * 2) - 10.25f;
        const auto walk = [&](bool whole) {
            const int before = moves;
            Draw_SetAlpha(1);
            std::vector<uint32_t> pixels = WalkOntoTheSurface(texture, whole);
            // The handlers' moves undone, so both walks start from the same room.
            for (int m = before; m < moves; ++m)
                plain[static_cast<size_t>(m) % plain.size()]->x -= 3;
            moves = before;
            return pixels;
        };
        const std::vector<uint32_t> culled = walk(false);
        ASSERT_EQ(culled, walk(true)) << "view at step " << step;
        moves += 1;
    }
    onRun() = nullptr;
    Draw_SetAlpha(1);
    Surface_Free(surface, true);
    Instance_SetSprites(previous);
    EXPECT_GT(runs().size(), 12u);
    SpriteTables_Stop();
}

// Plain instances of a real sprite of three frames, all on a view's surface, whose image indices
// are fractions either side of 0, whole and fractional floats past 2^24, 2^30 and 2^31, infinities
// and not a number: the frames the culled walk draws from the pages leave the pixels the whole
// walk's (a recorded one, which the cull leaves alone) leave.
TEST_F(RoomDraw, RealSpritesDrawTheFrameOfAnyImageIndexWhetherTheWalkCullsOrNot) {
    SpriteTables_Start();
    const int sprite = AddStripSprite(0xFF00FF00u, 0, 0);
    ASSERT_GE(sprite, 0);
    IInstanceSprites* previous = Instance_SetSprites(&Sprite_InstanceSprites());
    MakeObject(kObject);
    const float inf = std::numeric_limits<float>::infinity();
    const float indices[] = {-4.5f,          -1,
                             -0.0f,          -0.25f,
                             0.999f,         2.5f,
                             4.75f,          1.5e7f,
                             16777217.0f,    3e9f,
                             -3e9f,          1e20f,
                             -1e20f,         2147483648.0f,
                             -2147483904.0f, 1073741760.0f,
                             -1073741760.0f, 1073741824.0f,
                             -1073741824.0f, 1073741888.0f,
                             -1073741888.0f, inf,
                             -inf,           std::nanf("")};
    int slot = 0;
    for (float index : indices) {
        CObjectInstance* instance =
            Room_AddInstance(&room_.lists, float(slot % 8 * 8), float(slot / 8 * 8), kObject);
        instance->SetSpriteIndex(sprite);
        instance->imageIndex = index;
        ++slot;
    }
    room_.showColour = true;  // each walk starts from a cleared surface
    room_.colour = 0x203040;
    const int surface = SetUpASurfaceView();
    SDeviceTexture* texture = Texture_Entry(Surface_GetTexture(surface))->deviceTexture;
    const std::vector<uint32_t> culled = WalkOntoTheSurface(texture, false),
                                whole = WalkOntoTheSurface(texture, true);
    Surface_Free(surface, true);
    Instance_SetSprites(previous);
    SpriteTables_Stop();
    EXPECT_EQ(culled, whole);
}

// What the walk read of an object is read again after a Draw event: a plain object given a Draw
// event by one has it performed for its instances met after it, which the cull passed over before.
TEST_F(RoomDraw, AnObjectGivenADrawEventDuringTheWalkHasItRunForTheRestOfTheWalk) {
    BoxedSprites boxed;
    boxed.sprites[4] = SSpriteFacts{0, 0, 7, 7, 0, 0, 8, 8, 3, false};
    IInstanceSprites* previous = Instance_SetSprites(&boxed);
    CObjectType* plain = MakeObject(kObject);
    GiveHandler(MakeObject(kObject + 1), kEventDraw, 0, 0);
    // The walk meets them from the list's end: off the surface, the handler, off again.
    CObjectInstance* later = Room_AddInstance(&room_.lists, 200, 20, kObject);
    CObjectInstance* handling = Room_AddInstance(&room_.lists, 0, 0, kObject + 1);
    CObjectInstance* first = Room_AddInstance(&room_.lists, 200, 20, kObject);
    for (CObjectInstance* instance : {later, handling, first})
        instance->SetSpriteIndex(4);
    onRun() = [&](CObjectInstance* self, CObjectInstance*) {
        if (self == handling) GiveHandler(plain, kEventDraw, 0, 1);
    };

    DrawThroughASurfaceView();
    Instance_SetSprites(previous);
    onRun() = nullptr;

    std::vector<CObjectInstance*> ran;
    for (const SHandlerRun& run : runs())
        ran.push_back(run.self);
    EXPECT_EQ(ran, (std::vector<CObjectInstance*>{handling, later}));
    EXPECT_TRUE(boxed.draws.empty());
}

// The depth each plain instance on a view's surface draws at: 0 outside 3D mode, which the
// walk finds and keeps, and its own depth once a Draw event on the way turns 3D mode on.
TEST_F(RoomDraw, ADrawEventTurningOn3DModeMidWalkGivesTheRestTheirDepths) {
    struct : BoxedSprites {
        std::vector<float> depths;
        bool Draw(int32_t sprite, int32_t frame, float x, float y, float xscale, float yscale,
                  float angle, uint32_t blend, float alpha) override {
            depths.push_back(Draw_GetDepth());
            return BoxedSprites::Draw(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
        }
    } boxed;
    boxed.sprites[4] = SSpriteFacts{0, 0, 7, 7, 0, 0, 8, 8, 3, false};
    IInstanceSprites* previous = Instance_SetSprites(&boxed);
    MakeObject(kObject);
    GiveHandler(MakeObject(kObject + 1), kEventDraw, 0, 0);
    for (const auto& [object, depth] : std::initializer_list<std::pair<int, float>>{
             {kObject, 6}, {kObject + 1, 8}, {kObject, 10}, {kObject, 12}}) {
        CObjectInstance* instance = Room_AddInstance(&room_.lists, 10, 10, object);
        room_.lists.active.Remove(instance);  // as a depth change moves it
        instance->depth = depth;
        room_.lists.active.InsertSorted(instance);
        instance->SetSpriteIndex(4);
    }
    onRun() = [](CObjectInstance*, CObjectInstance*) { Draw_Set3DModeFlag(true); };
    DrawThroughASurfaceView();
    onRun() = nullptr;
    Draw_Set3DModeFlag(false);
    Instance_SetSprites(previous);
    EXPECT_EQ(boxed.depths, (std::vector<float>{0, 0, 6}));
}

// What the walk read of an object holds from frame to frame only while the objects' handlers
// stay as they were: a plain object the cull passed over in one frame, given a Draw event or a
// parent with one before the next, has it performed there.
TEST_F(RoomDraw, AnObjectGivenADrawEventBetweenFramesHasItRunInTheNext) {
    BoxedSprites boxed;
    boxed.sprites[4] = SSpriteFacts{0, 0, 7, 7, 0, 0, 8, 8, 3, false};
    IInstanceSprites* previous = Instance_SetSprites(&boxed);
    CObjectType* plain = MakeObject(kObject);
    CObjectType* child = MakeObject(kObject + 1);
    CObjectType* handling = MakeObject(kObject + 2);
    CObjectInstance* off = Room_AddInstance(&room_.lists, 200, 20, kObject);
    CObjectInstance* childOff = Room_AddInstance(&room_.lists, 200, 20, kObject + 1);
    for (CObjectInstance* instance : {off, childOff})
        instance->SetSpriteIndex(4);
    const int surface = SetUpASurfaceView();
    const auto ran = [&] {
        runs().clear();
        boxed.draws.clear();
        DrawRoom();
        std::vector<CObjectInstance*> selves;
        for (const SHandlerRun& run : runs())
            selves.push_back(run.self);
        return selves;
    };
    EXPECT_EQ(ran(), std::vector<CObjectInstance*>{});
    GiveHandler(plain, kEventDraw, 0, 0);
    EXPECT_EQ(ran(), std::vector<CObjectInstance*>{off});
    GiveHandler(handling, kEventDraw, 0, 1);
    child->parentIndex = kObject + 2;
    Object_LinkParents();
    EXPECT_EQ(ran(), (std::vector<CObjectInstance*>{childOff, off}));
    EXPECT_TRUE(boxed.draws.empty());
    Surface_Free(surface, true);
    Instance_SetSprites(previous);
}

// Whether an object has a Draw event holds from walk to walk no longer than the handlers do:
// one whose parent with the event is let go, by a Draw event on the way or between frames, has
// its instances met from then on drawn as plain ones.
TEST_F(RoomDraw, AnObjectThatLosesItsDrawEventIsDrawnPlainFromThenOn) {
    BoxedSprites boxed;
    boxed.sprites[4] = SSpriteFacts{0, 0, 7, 7, 0, 0, 8, 8, 3, false};
    IInstanceSprites* previous = Instance_SetSprites(&boxed);
    CObjectType* child = MakeObject(kObject);
    MakeObject(kObject + 1);
    GiveHandler(MakeObject(kObject + 2), kEventDraw, 0, 0);
    GiveHandler(MakeObject(kObject + 3), kEventDraw, 0, 1);
    child->parentIndex = kObject + 2;
    Object_LinkParents();
    // The walk meets them from the list's end, all on the surface.
    CObjectInstance* later = Room_AddInstance(&room_.lists, 30, 10, kObject);
    CObjectInstance* letting = Room_AddInstance(&room_.lists, 20, 10, kObject + 3);
    CObjectInstance* first = Room_AddInstance(&room_.lists, 10, 10, kObject);
    for (CObjectInstance* instance : {later, letting, first})
        instance->SetSpriteIndex(4);
    bool letGo = false;
    onRun() = [&](CObjectInstance* self, CObjectInstance*) {
        if (self == letting && letGo) {
            child->parentIndex = kObject + 1;
            Object_LinkParents();
        }
    };
    const int surface = SetUpASurfaceView();
    const auto frame = [&] {
        runs().clear();
        boxed.draws.clear();
        DrawRoom();
        std::vector<float> ran, drawn;
        for (const SHandlerRun& run : runs())
            ran.push_back(run.self->x);
        for (const auto& d : boxed.draws)
            drawn.push_back(d.x);
        return std::pair{ran, drawn};
    };
    EXPECT_EQ(frame(), std::pair(std::vector<float>{10, 20, 30}, std::vector<float>{}));
    letGo = true;
    EXPECT_EQ(frame(), std::pair(std::vector<float>{10, 20}, std::vector<float>{30}));
    EXPECT_EQ(frame(), std::pair(std::vector<float>{20}, std::vector<float>{10, 30}));
    onRun() = nullptr;
    Surface_Free(surface, true);
    Instance_SetSprites(previous);
}

// A sprite's draw may run code (a skeletal sprite's pose runs the instance's animation update):
// what it changes of the merge is taken for the rest of the walk, as a Draw event's is. Here the
// draw of the first instance brings the tile that would come last ahead of the second.
TEST_F(RoomDraw, WhatASpritesDrawChangesOfTheMergeIsTakenForTheRestOfTheWalk) {
    struct : DrawnSprites {
        std::function<void()> during;
        bool Draw(int32_t sprite, int32_t frame, float x, float y, float xscale, float yscale,
                  float angle, uint32_t blend, float alpha) override {
            if (during) during();
            return DrawnSprites::Draw(sprite, frame, x, y, xscale, yscale, angle, blend, alpha);
        }
    } drawn;
    drawn.sprites[4] = SSpriteFacts{0, 0, 7, 7, 0, 0, 8, 8, 3, false};
    IInstanceSprites* previous = Instance_SetSprites(&drawn);
    MakeObject(kObject);
    for (const float depth : {0.0f, 10.0f}) {
        CObjectInstance* instance = Room_AddInstance(&room_.lists, 10, 10, kObject);
        room_.lists.active.Remove(instance);  // as a depth change moves it
        instance->depth = depth;
        room_.lists.active.InsertSorted(instance);
        instance->SetSpriteIndex(4);
    }
    room_.layers.tiles = {Tile(1, -5)};
    drawn.during = [&] { room_.layers.tiles[0].depth = 5; };
    StartRecording();
    DrawRoom();
    Instance_SetSprites(previous);
    std::vector<std::string> merged;
    for (const std::string& line : log_)
        if (line.rfind("instance", 0) == 0 || line.rfind("tile", 0) == 0)
            merged.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(merged, (std::vector<std::string>{"instance", "tile", "instance"}));
    EXPECT_EQ(drawn.draws.size(), 2u);
}

// A draw subtype no object handles is not walked for; a handler given later, or a new object
// with one, is performed from the next frame on.
TEST_F(RoomDraw, ADrawHandlerAddedAfterAFrameWithoutOneRunsInTheNextFrame) {
    room_.showColour = false;
    CObjectType* object = MakeObject(kObject);
    Room_AddInstance(&room_.lists, 0, 0, kObject);
    StartRecording();
    const auto events = [&] {
        log_.clear();
        DrawRoom();
        std::vector<std::string> seen;
        for (const std::string& line : log_)
            if (line.rfind("event", 0) == 0) seen.push_back(line);
        return seen;
    };
    EXPECT_EQ(events(), std::vector<std::string>{});
    GiveHandler(object, kEventDraw, kDrawEndSubtype, 0);
    EXPECT_EQ(events(), std::vector<std::string>{"event 73"});
    CObjectType* later = MakeObject(kObject + 1);
    GiveHandler(later, kEventDraw, kGuiSubtype, 1);
    Room_AddInstance(&room_.lists, 0, 0, kObject + 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"event 73", "event 64"}));
    EXPECT_EQ(runs().size(), 3u);
}

// A draw event reaches the drawable instances whose objects handle it in the order of the
// walk from the greatest list depth down, among many that do not handle it and at equal depths,
// whatever a handler does on the way: instances made, hidden, destroyed or changed into another
// object, a handler given to another object, and more handlers than a few.
TEST_F(RoomDraw, DrawEventHandlersRunInTheWalksOrderWhateverTheyChangeOnTheWay) {
    enum EAction { kNothing, kCreate, kHide, kDestroy, kChangeAway, kChangeInto, kGive, kMany };
    const auto play = [&](EAction action, bool everyInstance) {
        CObjectType* handling = MakeObject(0);
        MakeObject(1, 0);  // takes its parent's handler
        CObjectType* plain = MakeObject(2);
        GiveHandler(handling, kEventDraw, kGuiSubtype, 0);
        std::vector<CObjectInstance*> made;
        for (int i = 0; i < 40; ++i) {
            const int object = i % 7 == 0 ? 0 : i % 11 == 0 ? 1 : action == kMany && i % 2 ? 0 : 2;
            CObjectInstance* instance = Room_AddInstance(&room_.lists, 0, 0, object);
            room_.lists.active.Remove(instance);  // as a depth change moves it
            instance->depth = float(i % 3);
            room_.lists.active.InsertSorted(instance);
            made.push_back(instance);
        }
        onRun() = [&, action](CObjectInstance* self, CObjectInstance*) {
            if (self != made[14]) return;
            switch (action) {
                case kCreate:  // at depth 0, met later in the walk
                    Room_AddInstance(&room_.lists, 0, 0, 1);
                    break;
                case kHide:
                    made[0]->visible = false;
                    break;
                case kDestroy:
                    made[7]->markedDestroyed = true;
                    break;
                case kChangeAway:
                    made[21]->ChangeObject(2);
                    break;
                case kChangeInto:
                    made[5]->ChangeObject(0);
                    break;
                case kGive:
                    GiveHandler(plain, kEventDraw, kGuiSubtype, 1);
                    break;
                default:
                    break;
            }
        };
        runs().clear();
        if (everyInstance) {
            for (CObjectInstance* at = room_.lists.active.last; at;) {
                CObjectInstance* previous = at->previous;
                int defining = -1;
                if (!at->markedDestroyed && !at->deactivated && at->visible &&
                    Object_LookupEvent(at->objectIndex, kEventDraw, kGuiSubtype, &defining))
                    PerformInstanceEvent(at, at, kEventDraw, kGuiSubtype);
                at = previous;
            }
        } else {
            Draw_PerformEventAll(SIntRect{0, 0, 640, 480}, kEventDraw, kGuiSubtype);
        }
        std::vector<int32_t> seen;
        for (const SHandlerRun& run : runs())
            seen.push_back(run.self->id);
        onRun() = nullptr;
        Room_ClearInstances(&room_.lists);
        ResetObjectState();
        return seen;
    };
    for (EAction action :
         {kNothing, kCreate, kHide, kDestroy, kChangeAway, kChangeInto, kGive, kMany}) {
        const std::vector<int32_t> expected = play(action, true);
        EXPECT_EQ(play(action, false), expected) << "action " << action;
        EXPECT_GE(expected.size(), 5u) << "action " << action;
    }
}

TEST_F(RoomDraw, AnUnbalancedSurfaceStackEndsTheFrameBeforePostDraw) {
    CObjectType* object = MakeObject(kObject);
    for (int subtype : {72, 77, 64})
        GiveHandler(object, kEventDraw, subtype, 0);
    Room_AddInstance(&room_.lists, 0, 0, kObject);
    onRun() = [](CObjectInstance*, CObjectInstance*) {
        if (Event_CurrentNumber == 72) GR_D3D_PushRenderTargets();  // never reset
    };
    StartRecording();
    DrawRoom();
    EXPECT_EQ(log_.back(), "instance 100001 @0") << "nothing after the views";
    for (const char* after : {"event 77", "copy", "event 64"})
        EXPECT_EQ(std::count(log_.begin(), log_.end(), after), 0) << after;
    GR_D3D_PopAllRenderTargets();

    log_.clear();
    onRun() = nullptr;
    DrawRoom();
    EXPECT_EQ(log_.back(), "event 64") << "the next frame is whole again";
}

TEST_F(RoomDraw, AViewScalesTheTiledLayerAndTilesIntoItsPort) {
    Texture_Shutdown();
    GR_D3D_Shutdown();
    ASSERT_TRUE(GR_D3D_Init(nullptr, 64, 64, 0));
    // Two 8 x 8 pages: red for the layer, green for the tile.
    uint8_t image[64] = {};
    RecordList<SBackgroundRecord> records(2);
    for (int i = 0; i < 2; ++i) {
        const std::vector<uint32_t> pixels(64, i == 0 ? 0xffff0000u : 0xff00ff00u);
        const int id = Texture_Create(8, 8, reinterpret_cast<const uint8_t*>(pixels.data()), 256);
        TexturePageEntry entry{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, static_cast<int16_t>(id)};
        std::memcpy(image + 8 + 24 * i, &entry, sizeof entry);
        records[size_t(i)].present = true;
        records[size_t(i)].record.entryOffset = uint32_t(8 + 24 * i);
    }
    Background_LoadRecords(records, image, sizeof image);
    room_.width = room_.height = 64;
    room_.colour = 0;
    room_.layers.backgrounds[0].visible = true;
    room_.layers.backgrounds[0].index = 0;
    room_.layers.backgrounds[0].x = 3;  // tiled both ways: covers the view wherever it starts
    SRunningTile tile = Tile(10000000, 0);
    tile.background = 1;
    tile.width = tile.height = 4;
    tile.x = tile.y = 20;
    room_.layers.tiles = {tile};
    room_.layers.viewsEnabled = true;
    SRunningView& view = room_.layers.views[0];
    view.visible = true;
    view.wview = view.hview = 32;  // twice the size in a 64 x 64 port
    view.wport = view.hport = 64;

    DrawRoom();

    EXPECT_EQ(PixelAt(1, 1), 0xffff0000u);
    EXPECT_EQ(PixelAt(39, 39), 0xffff0000u);
    EXPECT_EQ(PixelAt(40, 40), 0xff00ff00u) << "the tile at (20, 20) lands at (40, 40)";
    EXPECT_EQ(PixelAt(47, 47), 0xff00ff00u);
    EXPECT_EQ(PixelAt(48, 48), 0xffff0000u);
}

// A surface target set and reset inside the GUI layer hands back the GUI projection, not the
// room view that was current before the GUI layer began.
TEST_F(RoomDraw, ResettingASurfaceTargetInTheGuiLayerRestoresTheGuiProjection) {
    CObjectType* object = MakeObject(kObject);
    GiveHandler(object, kEventDraw, 64, 0);
    Room_AddInstance(&room_.lists, 0, 0, kObject);
    GUI_SetSize(320, 240);
    const int surface = Surface_Create(16, 16, -1);
    ASSERT_GE(surface, 0);
    SMatrix viewBefore, projectionBefore, viewAfter, projectionAfter;
    bool reset = false;
    onRun() = [&](CObjectInstance*, CObjectInstance*) {
        GR_D3D_GetMatrix(kMatrixView, viewBefore);
        GR_D3D_GetMatrix(kMatrixProjection, projectionBefore);
        ASSERT_TRUE(Surface_SetMainTarget(surface));
        reset = Surface_ResetTarget();
        GR_D3D_GetMatrix(kMatrixView, viewAfter);
        GR_D3D_GetMatrix(kMatrixProjection, projectionAfter);
    };
    DrawRoom();
    onRun() = nullptr;
    GUI_Reset();
    Surface_Free(surface, true);
    EXPECT_TRUE(reset);
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(viewAfter.m[i], viewBefore.m[i]) << i;
        EXPECT_FLOAT_EQ(projectionAfter.m[i], projectionBefore.m[i]) << i;
    }
}

// The cursor sprite is drawn at the mouse wherever it is in the window, though the GUI layer's
// area (which the culling knows then) is a small corner of it.
TEST_F(RoomDraw, TheCursorSpriteIsDrawnAtTheMouseOutsideTheGuiArea) {
    SpriteTables_Start();
    const int sprite = AddStripSprite(0xFF00FF00u, 0, 0);
    ASSERT_GE(sprite, 0);
    IInstanceSprites* previous = Instance_SetSprites(&Sprite_InstanceSprites());
    GUI_SetSize(64, 48);
    g_RunGlobals.cursorSprite = sprite;
    RoomDraw_Services().windowMouse = [](int* x, int* y) {
        *x = 600;
        *y = 400;
        return true;
    };
    DrawRoom();
    EXPECT_EQ(PixelAt(603, 403), 0xFFFF0000u) << "the first frame, red";
    EXPECT_FALSE(Sprite_ViewCullingSwitch());
    GUI_Reset();
    Instance_SetSprites(previous);
    SpriteTables_Stop();
}

// A game in 3D mode has its GUI layer drawn flat, without the depth test, and finds its 3D mode,
// depth test and perspective as it left them after the frame.
TEST_F(RoomDraw, TheGuiLayerLeaves3DModeAndTheFrameEndsInItAgain) {
    CObjectType* object = MakeObject(kObject);
    GiveHandler(object, kEventDraw, 64, 0);
    Room_AddInstance(&room_.lists, 0, 0, kObject);
    Draw_Set3DMode(true);  // as d3d_start does
    bool mode3d = true;
    int depthTest = -1;
    onRun() = [&](CObjectInstance*, CObjectInstance*) {
        mode3d = Draw_Get3DMode();
        depthTest = RenderStateCache().GetRender(1);
    };
    DrawRoom();
    onRun() = nullptr;
    EXPECT_FALSE(mode3d);
    EXPECT_EQ(depthTest, 0);
    EXPECT_TRUE(Draw_Get3DMode());
    EXPECT_EQ(RenderStateCache().GetRender(1), 1);
    EXPECT_TRUE(Draw_GetPerspective());
    Draw_Set3DMode(false);
}

struct SGuiCase {
    const char* name;
    void (*set)();
    SIntRect visible;
};

TEST_F(RoomDraw, GuiLayerShowsTheAreaOfItsSizeOrItsMaximiseScale) {
    Texture_Shutdown();
    GR_D3D_Shutdown();
    ASSERT_TRUE(GR_D3D_Init(nullptr, 1024, 600, kGfxFlagKeepAspect));
    g_RunGlobals.applicationSurfaceWidth = 640;  // shown over (112, 0, 800, 600)
    g_RunGlobals.applicationSurfaceHeight = 480;
    const SGuiCase cases[] = {
        {"no size: window pixels from the surface's corner",
         [] { GUI_Reset(); },
         {-112, 0, 912, 600}},
        {"320 x 240 scaled by 2.5 onto the surface",
         [] { GUI_SetSize(320, 240); },
         {-45, 0, 365, 240}},
        {"maximised at scale 2 from the window's corner",
         [] { GUI_SetMaximise(2, 2, 2147483648.0f, 2147483648.0f); },
         {0, 0, 512, 300}},
        {"maximised with offsets", [] { GUI_SetMaximise(1, 1, 10, 20); }, {-10, -20, 1014, 580}},
    };
    for (const SGuiCase& c : cases) {
        c.set();
        GUI_BeginDraw();
        const SIntRect got = GR_D3D_GetClipRect();
        EXPECT_EQ(got.left, c.visible.left) << c.name;
        EXPECT_EQ(got.top, c.visible.top) << c.name;
        EXPECT_EQ(got.right, c.visible.right) << c.name;
        EXPECT_EQ(got.bottom, c.visible.bottom) << c.name;
    }
    GUI_Reset();
}

// What the GUI events draw reaches the window, at its place under the GUI scale.
TEST_F(RoomDraw, ARectangleDrawnInTheGuiLayerShowsScaledOnTheWindow) {
    CObjectType* object = MakeObject(kObject);
    GiveHandler(object, kEventDraw, 64, 0);
    Room_AddInstance(&room_.lists, 0, 0, kObject);
    room_.colour = 0x000000;
    GUI_SetMaximise(2, 2, 2147483648.0f, 2147483648.0f);
    onRun() = [](CObjectInstance*, CObjectInstance*) {
        Draw_SetColour(0x0000ff);
        Draw_Rectangle(10, 20, 29, 39, false);
    };
    DrawRoom();
    onRun() = nullptr;
    GUI_Reset();
    EXPECT_EQ(PixelAt(19, 39), 0xff000000u);
    EXPECT_EQ(PixelAt(20, 40), 0xffff0000u) << "GUI (10, 20) at twice the scale";
    EXPECT_EQ(PixelAt(59, 79), 0xffff0000u);
    EXPECT_EQ(PixelAt(60, 80), 0xff000000u);
}

}  // namespace
