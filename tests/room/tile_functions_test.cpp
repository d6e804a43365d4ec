// The tile builtins on a drawn room with tiles at three depths: adding, reading and changing
// tiles by id, the layer operations by depth, and what the room drawing then draws.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/background/background.h"
#include "engine/base/run_state.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/vm_array.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/room/application_surface.h"
#include "engine/room/room_data.h"
#include "engine/room/room_draw.h"
#include "engine/room/room_switch.h"
#include "engine/run/graphics_group.h"
#include "engine/run/module_wiring.h"
#include "engine/texture/texture_table.h"
#include "tests/graphics/builtin_call.h"
#include "tests/object/object_fixture.h"

namespace {

// Distinct whole depths that a 32-bit float holds exactly, so tests can compare them for equality.
// Floats near 1000000 are 0.0625 apart, so kDeep + 0.5 is also exact and names a different depth
// from kDeep.
constexpr double kDeep = 1000000, kMiddle = 0, kNear = -50;

// Runs the tile builtins by name against room_, which is made the current room. The function
// table, last error, run globals, tile id counter, device and background table are shared by the
// whole process, so SetUp brings each to a known state and TearDown clears it or puts it back.
class TileFunctions : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        ASSERT_TRUE(GR_D3D_Init(nullptr, 320, 240, 0));
        Code_Function_FreeAll();
        Code_Error_Reset();
        // The tests provoke errors on purpose and read them from CodeErrorState through Reported.
        Code_Error_SetDisplay(false);
        InitGraphicsFunctions(Runner_RoomRegistrars().tileFunctions);
        g_RunGlobals = SRunGlobals{};
        AppSurface_State() = SApplicationSurface{};
        lastTileId_ = Room_LastTileId();
        // Ids come from a process-wide counter. Starting it here makes the first added tile
        // 10000010, whatever ran before.
        Room_SetLastTileID(10000009);
        TexturePageEntry entry{};
        entry.sourceWidth = entry.targetWidth = entry.originalWidth = 64;
        entry.sourceHeight = entry.targetHeight = entry.originalHeight = 64;
        // The 64 by 64 page entry sits at byte 8 of image_, and entryOffset below must name the
        // same offset. It is copied bytewise because a byte array need not be aligned for the
        // struct.
        std::memcpy(image_ + 8, &entry, sizeof entry);
        // One record makes background 0 the only one loaded; the failing tile_add below relies on
        // 7 being absent.
        RecordList<SBackgroundRecord> records(1);
        records[0].present = true;
        records[0].record.name = "bgTiles";
        records[0].record.entryOffset = 8;
        Background_LoadRecords(records, image_, sizeof image_);
        room_.width = 320;
        room_.height = 240;
        SetCurrentRoom(&room_);
    }
    void TearDown() override {
        RoomDraw_SetRecorder(nullptr);
        // room_ dies with the fixture, so the global pointer to it has to be dropped here.
        SetCurrentRoom(nullptr);
        AppSurface_Free();
        Texture_Shutdown();
        GR_D3D_Shutdown();
        Background_Shutdown();
        Room_SetLastTileID(lastTileId_);
        g_RunGlobals = SRunGlobals{};
        Code_Function_FreeAll();
        Code_Error_Reset();
        ObjectTest::TearDown();
    }

    static double Call(const char* name, std::initializer_list<double> args = {}) {
        return CallBuiltinReal(name, args);
    }
    // A builtin that gives no result.
    static void Do(const char* name, std::initializer_list<double> args) {
        VMValue v = CallBuiltin(name, args);
        VMValue_Free(&v);
    }
    // Uses background 0 and a 16 by 16 region from its top left corner, so a tile at (x, y) covers
    // x to x + 16 and y to y + 16 at scale 1.
    static double Add(double x, double y, double depth) {
        return Call("tile_add", {0, 0, 0, 16, 16, x, y, depth});
    }
    // The ids of the tiles one frame draws, in drawing order.
    std::vector<int> Drawn() {
        std::vector<int> ids;
        // The recorder captures the local ids by reference, so it must be removed before this
        // method returns. It hears of other drawing steps too, which the test on step drops.
        RoomDraw_SetRecorder([&](const SRoomDrawRecord& r) {
            if (r.step == ERoomDrawStep::kTile) ids.push_back(r.id);
        });
        DrawRoom();
        RoomDraw_SetRecorder(nullptr);
        return ids;
    }
    // Takes over an array value and frees it after reading. Anything that is not an array gives an
    // empty list, so undefined and an empty array look alike here; tests that care check Kind()
    // themselves.
    static std::vector<double> Ids(VMValue value) {
        std::vector<double> ids;
        if (value.Kind() != KIND_ARRAY) return ids;
        VMValue item{};
        for (int i = 0; Code_ReadIndexed(&item, &value, i); ++i)
            ids.push_back(item.real);
        VMValue_Free(&value);
        return ids;
    }
    // Clears the error whether or not the text matched, so the next check cannot pass on an old
    // message.
    static bool Reported(const char* text) {
        const bool found = CodeErrorState.lastError.find(text) != std::string::npos;
        Code_Error_Reset();
        return found;
    }

    CRoomData room_;
    uint8_t image_[64] = {};
    int32_t lastTileId_ = 0;
};

// One long scenario: each block works on the tiles the previous one left, from an empty room to
// five tiles and back to none. Moving a block changes what the later ones see.
TEST_F(TileFunctions, EveryBuiltinOnTilesAtThreeDepths) {
    EXPECT_EQ(CallBuiltin("tile_get_ids", {}).Kind(), KIND_UNDEFINED) << "no tiles: undefined";
    // Declarators run left to right, so a to e get 10000010 to 10000014 in that order. Tiles a and
    // e overlap on purpose, for the point queries further down.
    const double a = Add(0, 0, kMiddle), b = Add(16, 0, kDeep), c = Add(32, 0, kNear);
    const double d = Add(0, 16, kMiddle), e = Add(4, 4, kMiddle);
    EXPECT_EQ(a, 10000010) << "the header's last tile id + 1";
    EXPECT_EQ(e, 10000014);
    // Background 7 is not loaded, so the add answers -1 and reports it. The count of 5 below shows
    // that no tile was made.
    EXPECT_EQ(Call("tile_add", {7, 0, 0, 16, 16, 0, 0, 0}), -1);
    EXPECT_TRUE(Reported("Background does not exist."));
    EXPECT_EQ(Call("tile_get_count"), 5);
    EXPECT_EQ(room_.layers.tiles.capacity(), 10u) << "room for ten at the first tile";

    // Getters and setters of one tile, as a table of (setter, arguments, getter, value).
    struct SField {
        // Null when the row only reads a second property written by the setter of an earlier row.
        const char* set;
        std::vector<double> args;
        const char* get;
        double want;
    } fields[] = {
        {"tile_set_position", {12.5, 7}, "tile_get_x", 12.5},
        {nullptr, {}, "tile_get_y", 7},
        {"tile_set_region", {1, 2, 3, 4}, "tile_get_left", 1},
        {nullptr, {}, "tile_get_top", 2},
        {nullptr, {}, "tile_get_width", 3},
        {nullptr, {}, "tile_get_height", 4},
        {"tile_set_depth", {-50}, "tile_get_depth", -50},
        {"tile_set_visible", {0.4}, "tile_get_visible", 0},
        // The group reads flags and integers through a 32-bit float: just below a half is a
        // half, so on; 1.49999999 is 1.5, which rounds to even; 2^24 + 1 is 2^24.
        {"tile_set_visible", {0.49999999}, "tile_get_visible", 1},
        {"tile_set_visible", {0.49999997}, "tile_get_visible", 0},
        {"tile_set_visible", {0.5}, "tile_get_visible", 1},
        {"tile_set_scale", {2, -1}, "tile_get_xscale", 2},
        {nullptr, {}, "tile_get_yscale", -1},
        {"tile_set_blend", {0x00ff00}, "tile_get_blend", 0x00ff00},
        {"tile_set_blend", {16777217}, "tile_get_blend", 16777216},
        {"tile_set_region", {1.49999999, 2, 3, 4}, "tile_get_left", 2},
        {"tile_set_alpha", {2}, "tile_get_alpha", 2},
        {"tile_set_background", {9}, "tile_get_background", 9},
    };
    for (const SField& f : fields) {
        if (f.set) {
            // Slot 0 is for the tile id, which comes before the setter's own arguments.
            std::vector<VMValue> values(f.args.size() + 1);
            std::vector<VMValue*> pointers;
            VMValue_SetReal(&values[0], e);
            for (size_t i = 0; i < f.args.size(); ++i)
                VMValue_SetReal(&values[i + 1], f.args[i]);
            // Pointers are taken once values has its final size; growing it afterwards would leave
            // them dangling.
            for (VMValue& v : values)
                pointers.push_back(&v);
            CallBuiltin(f.set, pointers);
        }
        EXPECT_EQ(Call(f.get, {e}), f.want) << f.get;
    }
    // Gives e back the background, scale, depth, place and region it was added with, because the
    // finds, the drawing order and the deletions below depend on them.
    Do("tile_set_background", {e, 0});
    Do("tile_set_scale", {e, 1, 1});
    Do("tile_set_depth", {e, kMiddle});
    Do("tile_set_position", {e, 4, 4});
    Do("tile_set_region", {e, 0, 0, 16, 16});

    // An unknown id makes a getter answer 0 besides reporting, so the 0 alone does not tell a
    // missing tile from one at x = 0.
    EXPECT_EQ(Call("tile_get_x", {12345}), 0);
    EXPECT_TRUE(Reported("Tile does not exist."));
    Do("tile_set_alpha", {12345, 1});
    EXPECT_TRUE(Reported("Tile does not exist."));
    EXPECT_EQ(Call("tile_exists", {b}), 1);
    EXPECT_EQ(Call("tile_exists", {12345}), 0);
    EXPECT_EQ(Call("tile_get_id", {1.9}), b) << "the position is truncated";
    EXPECT_EQ(Call("tile_get_id", {0.99999999}), b) << "after it became the float 1";
    // Five tiles take positions 0 to 4, so 5 is the first one past the end.
    EXPECT_EQ(Call("tile_get_id", {5}), -1);
    EXPECT_EQ(Ids(CallBuiltin("tile_get_ids", {})), (std::vector<double>{a, b, c, d, e}));
    EXPECT_EQ(Ids(CallBuiltin("tile_get_ids_at_depth", {kMiddle})), (std::vector<double>{a, d, e}));
    VMValue none = CallBuiltin("tile_get_ids_at_depth", {kMiddle + 1});
    ASSERT_EQ(none.Kind(), KIND_ARRAY) << "no tile at that depth: an empty array";
    EXPECT_EQ(none.arr->rowCount, 1);
    EXPECT_EQ(none.arr->rows[0].length, 0);
    VMValue_Free(&none);

    // Find: a's centre (8, 8) and e's (12, 12) are equally near (10, 10): the earlier wins.
    EXPECT_EQ(Call("tile_layer_find", {kMiddle, 10, 10}), a);
    // Tile a ends at 16, so (18, 18) lies only in e, which spans 4 to 20 both ways.
    EXPECT_EQ(Call("tile_layer_find", {kMiddle, 18, 18}), e);
    EXPECT_EQ(Call("tile_layer_find", {kDeep + 0.5, 20, 5}), -1) << "depths compare exactly";
    EXPECT_EQ(Call("tile_layer_find", {kDeep, 20, 5}), b);

    // Drawn deepest first; equal depths in the order they were added.
    EXPECT_EQ(Drawn(), (std::vector<int>{int(b), int(a), int(d), int(e), int(c)}));
    // Tile c was added at (32, 0), so the shift takes it to (132, 50).
    Do("tile_layer_shift", {kNear, 100, 50});
    EXPECT_EQ(Call("tile_get_x", {c}), 132);
    EXPECT_EQ(Call("tile_get_y", {c}), 50);
    Do("tile_layer_hide", {kDeep + 0.5});
    EXPECT_EQ(Call("tile_get_visible", {b}), 1);
    Do("tile_layer_hide", {kDeep});
    EXPECT_EQ(Drawn(), (std::vector<int>{int(a), int(d), int(e), int(c)}));
    Do("tile_layer_show", {kDeep});
    // Retags c from kNear to kDeep. From here it shares a layer with b, and the last layer
    // deletion removes both.
    Do("tile_layer_depth", {kNear, kDeep});
    EXPECT_EQ(Call("tile_get_depth", {c}), kDeep);
    EXPECT_EQ(Ids(CallBuiltin("tile_get_ids_at_depth", {kDeep})), (std::vector<double>{b, c}));

    // The point (5, 5) lies in both a and e, and unlike a find, the deletion takes every tile
    // covering it. Tile d starts at y = 16 and stays.
    Do("tile_layer_delete_at", {kMiddle, 5, 5});
    EXPECT_EQ(Call("tile_exists", {a}), 0);
    EXPECT_EQ(Call("tile_exists", {e}), 0);
    EXPECT_EQ(Call("tile_exists", {d}), 1);
    Do("tile_delete", {d});
    // The id is already gone, so this second deletion is the one that reports.
    Do("tile_delete", {d});
    EXPECT_TRUE(Reported("Tile does not exist."));
    Do("tile_layer_delete", {kDeep});
    EXPECT_EQ(Call("tile_get_count"), 0);
    EXPECT_EQ(room_.layers.tiles.capacity(), 0u) << "the emptied array is freed";
    EXPECT_TRUE(Drawn().empty()) << "no tile is drawn";
    EXPECT_EQ(CallBuiltin("tile_get_ids", {}).Kind(), KIND_UNDEFINED);
}

TEST_F(TileFunctions, TheEleventhTileGrowsTheArrayByTenAndArgumentsAreChecked) {
    for (int i = 0; i < 11; ++i)
        Add(i, 0, 0);
    EXPECT_EQ(room_.layers.tiles.capacity(), 20u);

    // A string is refused even when it spells a number, and the two builtins word their complaint
    // differently.
    VMValue text;
    VMValue_SetString(&text, "0");
    CallBuiltin("tile_get_id", {&text});
    EXPECT_TRUE(Reported("Incorrect argument type"));
    CallBuiltin("tile_get_ids_at_depth", {&text});
    EXPECT_TRUE(Reported("Incorrect arguments"));
    VMValue_Free(&text);
}

}  // namespace
