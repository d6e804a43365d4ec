// The room_ builtins over the room table: new, duplicated and assigned rooms, placed
// instances that only the definition gets, tiles and their colours, views and layers.
#include "engine/room/room_functions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/object/instance_list.h"
#include "engine/object/instance_table.h"
#include "engine/room/room_layers.h"
#include "engine/room/room_table.h"
#include "tests/path/builtin_test_support.h"

namespace {

// Calls the room_ builtins by name through CallReal, CallText and CallNone, then reads the stored
// records back with Room_Data to see what they changed. The room table, the two id counters and
// the background check outlive a single test, so SetUp gives them known values and TearDown resets
// them, apart from the tile counter, which the next SetUp sets again. The first room_add of a test
// therefore returns room 0, and the ids expected below follow from the seeds set here.
class RoomFunctions : public BuiltinTest {
protected:
    RoomFunctions() : BuiltinTest(Room_RegisterFunctions) {}
    void SetUp() override {
        InstanceTable();  // its buckets exist for the whole run
        Room_Init();
        // Background 1 is the only one that exists here, so a tile call naming 2 must fail.
        Room_SetBackgroundCheck([](int background) { return background == 1; });
        Instance_SetLastId(100010);
        Room_SetLastTileID(10000005);
        BuiltinTest::SetUp();
    }
    void TearDown() override {
        BuiltinTest::TearDown();
        Room_SetBackgroundCheck(nullptr);
        Room_Shutdown();
        Instance_SetLastId(100000);
    }
    // room_tile_add_ext's arguments after the room and background, with the alpha given.
    double AddTileExt(double room, double background, double alpha) {
        return CallReal("room_tile_add_ext",
                        {room, background, 0, 0, 16, 16, 8, 8, 100, 2, 3, alpha});
    }
};

TEST_F(RoomFunctions, RegistersTheGroupInOrder) {
    EXPECT_EQ(BuiltinFunctionCount, 21);
    EXPECT_STREQ(BuiltinFunctions[0].name, "room_exists");
    EXPECT_STREQ(BuiltinFunctions[20].name, "room_tile_clear");
    EXPECT_EQ(BuiltinFunctions[11].argCount, 16);
}

TEST_F(RoomFunctions, NewDuplicatedAndAssignedRoomsKeepTheirOwnDefinitions) {
    EXPECT_EQ(CallReal("room_add", {}), 0);
    EXPECT_EQ(CallText("room_get_name", {Real(0)}), "__newroom0");
    // Read only until the next room is added; after room_duplicate the checks fetch the record
    // again.
    const SRoomRecord* first = Room_Data(0);
    EXPECT_EQ(first->width, 640);
    EXPECT_EQ(first->speed, 30);
    EXPECT_EQ(first->colour, 0xc0c0c0u);
    EXPECT_EQ(first->views[0].hborder, 32);
    EXPECT_FALSE(first->viewsEnabled || first->clearWindowWithViews ||
                 first->clearWindowBeforePreDraw);
    CallNone("room_set_width", {0, 321.5});
    EXPECT_EQ(CallReal("room_duplicate", {0}), 1);
    EXPECT_EQ(CallText("room_name", {Real(1)}), "__newroom1");
    EXPECT_EQ(Room_Data(1)->width, 322);
    // Added after the duplication, so the tile shows whether the two rooms share a tile list.
    CallReal("room_tile_add", {0, 1, 0, 0, 16, 16, 0, 0, 100});
    EXPECT_EQ(Room_Data(0)->tiles.size(), 1u);
    EXPECT_TRUE(Room_Data(1)->tiles.empty());

    // The destination comes first: room 1 takes over room 0's content, including its tile, but
    // keeps its own name.
    CallNone("room_assign", {1, 0});
    EXPECT_EQ(Room_Data(1)->tiles.size(), 1u);
    EXPECT_EQ(CallText("room_name", {Real(1)}), "__newroom1");
    EXPECT_EQ(Room_Find("__newroom1"), 1);

    // The failure result 0 is also a valid room index, so the error text is what tells the two
    // apart.
    EXPECT_EQ(CallReal("room_duplicate", {7}), 0);
    EXPECT_TRUE(LastErrorHas("Trying to duplicate non-existing room."));
    CallNone("room_assign", {7, 0});
    EXPECT_TRUE(LastErrorHas("Error assigning a room."));
}

TEST_F(RoomFunctions, AnInstanceIsAddedToTheDefinitionOnly) {
    CallReal("room_add", {});
    SRoomInstanceLists running;
    // Stands in for a running room, so an instance created live would show up in its active list.
    SRoomInstanceLists* previous = Room_SetCurrentInstanceLists(&running);
    // Positions are cut toward zero, 2.7 to 2 and -2.7 to -2, where room_set_width rounds. The id
    // is the seeded 100010 plus one.
    EXPECT_EQ(CallReal("room_instance_add", {0, 2.7, -2.7, 4}), 100011);
    // Put back before any assertion can leave the test, because running is a local.
    Room_SetCurrentInstanceLists(previous);
    EXPECT_EQ(running.active.count, 0);
    EXPECT_EQ(Instance_Lookup(100011), nullptr);
    ASSERT_EQ(Room_Data(0)->instances.size(), 1u);
    const SRoomInstance& made = Room_Data(0)->instances[0];
    EXPECT_EQ(made.x, 2);
    EXPECT_EQ(made.y, -2);
    EXPECT_EQ(made.object, 4);
    EXPECT_EQ(made.colour, 0xffffffffu);
    EXPECT_EQ(made.codeObject, -1);
    EXPECT_EQ(CallReal("room_instance_add", {3, 0, 0, 4}), -1);
    CallNone("room_instance_clear", {0});
    EXPECT_EQ(Room_Data(0)->instances.size(), 1u);
    // The id counter of data that left no id after it wraps, as the tile counter does.
    Instance_SetLastId(INT32_MAX);
    EXPECT_EQ(CallReal("room_instance_add", {0, 0, 0, 4}), INT32_MIN);
}

TEST_F(RoomFunctions, TilesTakeTheNextIdAndTheirAlphaInTheTopByte) {
    CallReal("room_add", {});
    struct SCase {
        double alpha;
        uint32_t colour;
    };
    // Alpha is clamped to 0..1, scaled by 255 and cut: 0.5 gives 127.5, stored as 0x7f. The lower
    // three bytes stay white.
    for (const SCase& c : {SCase{1.5, 0xffffffffu}, SCase{0.5, 0x7fffffffu}, SCase{-1, 0x00ffffffu},
                           SCase{std::nan(""), 0x00ffffffu}}) {  // no alpha at all: transparent
        SCOPED_TRACE(c.alpha);
        const double id = AddTileExt(0, 1, c.alpha);
        const SRoomTile& tile = Room_Data(0)->tiles.back();
        EXPECT_EQ(tile.id, id);
        EXPECT_EQ(tile.colour, c.colour);
        EXPECT_EQ(tile.xscale, 2);
        EXPECT_EQ(tile.depth, 100);
    }
    EXPECT_EQ(Room_Data(0)->tiles.front().id, 10000006);
    EXPECT_EQ(AddTileExt(0, 2, 1), -1);
    EXPECT_TRUE(LastErrorHas("Background does not exist."));
    // Here the background is valid and the room is missing, the reverse of the call with
    // background 2.
    EXPECT_EQ(AddTileExt(5, 1, 1), -1);
    CallNone("room_tile_clear", {0});
    EXPECT_TRUE(Room_Data(0)->tiles.empty());
}

TEST_F(RoomFunctions, ViewsAndLayersOutsideTheEightChangeNothing) {
    CallReal("room_add", {});
    CallNone("room_set_view", {0, 9, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    // Index 8 is the first past the end, since the eight layers run from 0 to 7.
    CallNone("room_set_background", {0, 8, 1, 1, 1, 5, 5, 0, 0, 1, 1, 0.5});
    const SRoomRecord* room = Room_Data(0);
    for (const SRoomView& view : room->views)
        EXPECT_FALSE(view.visible);
    for (const SRoomBackgroundLayer& layer : room->layers)
        EXPECT_FALSE(layer.visible);

    // View values round to the nearest integer with halves going to the even one: 10.5 becomes 10,
    // 11.5 becomes 12 and 640.4 becomes 640.
    CallNone("room_set_view", {0, 1, 1, 10.5, 11.5, 320, 240, 0, 0, 640.4, 480, 16, 16, -1, -1, 4});
    EXPECT_TRUE(room->views[1].visible);
    EXPECT_EQ(room->views[1].viewX, 10);
    EXPECT_EQ(room->views[1].viewY, 12);
    EXPECT_EQ(room->views[1].portW, 640);
    EXPECT_EQ(room->views[1].follow, 4);
    // Layer positions and speeds keep their fractions, unlike view values. The fractions used are
    // exact in a float, so plain equality holds.
    CallNone("room_set_background", {0, 2, 1, 0, 1, 5.5, 6, 0, 1, 1.5, 0, 0.25});
    const SRoomBackgroundLayer& layer = room->layers[2];
    EXPECT_TRUE(layer.visible);
    EXPECT_FALSE(layer.htiled);
    EXPECT_EQ(layer.x, 5.5f);
    EXPECT_EQ(layer.hspeed, 1.5f);
    EXPECT_EQ(layer.alpha, 0.25f);
    CallNone("room_set_background_colour", {0, 255, 0});
    EXPECT_EQ(room->colour, 255u);
    EXPECT_FALSE(room->showColour);
}

}  // namespace
