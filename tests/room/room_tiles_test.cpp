// The running room's tiles and layers: ids, lookups through the cache, the layer operations
// by depth, the sort the drawing relies on, the copy from a definition and the scrolling.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/form/chunk_records.h"
#include "engine/room/room_data.h"

namespace {

SRunningTile At(float x, float y, float depth, float scale = 1) {
    SRunningTile tile;
    tile.x = x;
    tile.y = y;
    tile.width = 16;
    tile.height = 16;
    tile.depth = depth;
    tile.xscale = tile.yscale = scale;
    return tile;
}

std::vector<int> Ids(const CRoomData& room) {
    std::vector<int> ids;
    for (const SRunningTile& tile : room.layers.tiles)
        ids.push_back(tile.id);
    return ids;
}

class RoomTiles : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Room_LastTileId();
        Room_SetLastTileID(10000009);
    }
    void TearDown() override { Room_SetLastTileID(saved_); }
    CRoomData room_;
    int32_t saved_ = 0;
};

TEST_F(RoomTiles, AddedTilesTakeTheNextIdsAndLookupsSurviveDeletion) {
    EXPECT_EQ(room_.AddTile(At(0, 0, 5)), 0);
    EXPECT_EQ(room_.AddTile(At(0, 0, 5)), 1);
    EXPECT_EQ(Ids(room_), (std::vector<int>{10000010, 10000011}));
    EXPECT_EQ(Room_LastTileId(), 10000011);
    EXPECT_EQ(room_.FindTile(10000011), 1);  // cached
    EXPECT_EQ(room_.FindTile(10000010), 0);  // searched
    room_.DeleteTile(0);
    room_.DeleteTile(5);  // outside: nothing
    EXPECT_EQ(room_.FindTile(10000010), -1) << "the cached slot now holds another tile";
    EXPECT_EQ(room_.FindTile(10000011), 0);
}

// The array grows ten tiles at a time and is freed when its last tile goes.
TEST_F(RoomTiles, TheArrayGrowsByTenAndIsFreedWhenEmptied) {
    room_.AddTile(At(0, 0, 5));
    EXPECT_EQ(room_.layers.tiles.capacity(), 10u);
    for (int i = 1; i < 10; ++i)
        room_.AddTile(At(0, 0, 5));
    EXPECT_EQ(room_.layers.tiles.capacity(), 10u);
    room_.AddTile(At(0, 0, 5));
    EXPECT_EQ(room_.layers.tiles.capacity(), 20u);
    for (int i = 0; i < 11; ++i)
        room_.DeleteTile(0);
    EXPECT_EQ(room_.layers.tiles.capacity(), 0u);
}

// A tile moves forward only past shallower tiles: one whose depth is not a number compares
// with nothing, so the tiles behind it stay behind it.
TEST_F(RoomTiles, SortMovesATileOnlyPastShallowerNeighbours) {
    for (float depth : {0.0f, std::numeric_limits<float>::quiet_NaN(), 2.0f, 3.0f})
        room_.AddTile(At(0, 0, depth));
    room_.SortTiles();
    EXPECT_EQ(Ids(room_), (std::vector<int>{10000010, 10000011, 10000013, 10000012}));
}

TEST_F(RoomTiles, SortPutsTheDeepestFirstAndKeepsEqualDepthsInOrder) {
    for (float depth : {0.0f, 1000000.0f, 0.0f, -5.0f, 1000000.0f})
        room_.AddTile(At(0, 0, depth));
    room_.SortTiles();
    const std::vector<int> sorted = {10000011, 10000014, 10000010, 10000012, 10000013};
    EXPECT_EQ(Ids(room_), sorted);
    room_.SortTiles();
    EXPECT_EQ(Ids(room_), sorted);
}

TEST_F(RoomTiles, LayerOperationsActOnTilesOfExactlyThatDepth) {
    room_.AddTile(At(0, 0, 1000000));  // 10000010
    room_.AddTile(At(0, 0, 1000001));  // 10000011
    room_.AddTile(At(8, 0, 1000000));  // 10000012
    room_.HideTileLayer(1000000);
    EXPECT_FALSE(room_.layers.tiles[0].visible);
    EXPECT_TRUE(room_.layers.tiles[1].visible);
    room_.ShowTileLayer(1000000);
    EXPECT_TRUE(room_.layers.tiles[2].visible);
    room_.ShiftTileLayer(1000000, 2, 3);
    EXPECT_FLOAT_EQ(room_.layers.tiles[2].x, 10);
    EXPECT_FLOAT_EQ(room_.layers.tiles[1].y, 0);
    room_.SetTileLayerDepth(1000001, 7);
    EXPECT_FLOAT_EQ(room_.layers.tiles[1].depth, 7);
    room_.DeleteTileLayer(1000000);
    EXPECT_EQ(Ids(room_), (std::vector<int>{10000011}));
    room_.DeleteTileLayer(7);
    EXPECT_TRUE(room_.layers.tiles.empty());
}

TEST_F(RoomTiles, PointQueriesUseTheScaledRectangle) {
    room_.AddTile(At(0, 0, 3));        // centre (8, 8)
    room_.AddTile(At(4, 4, 3));        // centre (12, 12)
    room_.AddTile(At(4, 4, 3));        // as near: the earlier stays
    room_.AddTile(At(20, 20, 3, -1));  // negative scale: covers nothing
    EXPECT_EQ(room_.FindTileInLayer(3, 11, 11), 1);
    EXPECT_EQ(room_.FindTileInLayer(3, 2, 2), 0);
    EXPECT_EQ(room_.FindTileInLayer(3, 16, 16), 1) << "right and bottom edges are outside tile 0";
    EXPECT_EQ(room_.FindTileInLayer(4, 2, 2), -1);
    EXPECT_EQ(room_.FindTileInLayer(3, 15, 15), 1);
    room_.DeleteTileLayerAt(3, 19.5f, 19.5f);  // only the second and third cover it
    EXPECT_EQ(Ids(room_), (std::vector<int>{10000010, 10000013}));
    room_.DeleteTileLayerAt(3, 20, 20);
    EXPECT_EQ(Ids(room_), (std::vector<int>{10000010, 10000013}));
}

// The rectangle is reckoned in doubles from the stored floats: 0.1f + 24 x 0.1f is a little
// more than 2.5 there (exactly 2.5 in floats), so the point 2.5 lies inside, by its right edge.
TEST_F(RoomTiles, PointQueriesReckonTheRectangleInDoubles) {
    SRunningTile tile = At(0.1f, 0, 3, 0.1f);
    tile.width = 24;
    room_.AddTile(tile);
    EXPECT_EQ(room_.FindTileInLayer(3, 2.5f, 0.5f), 0);
    EXPECT_EQ(room_.FindTileInLayer(3, 2.6f, 0.5f), -1);
    // A centre so far off that the squared distance overflows the floats is never nearest.
    SRunningTile wide = At(0, 0, 4);
    wide.xscale = 1e30f;
    room_.AddTile(wide);
    EXPECT_EQ(room_.FindTileInLayer(4, 1, 0.5f), -1);
    room_.DeleteTileLayerAt(4, 1, 0.5f);
    room_.DeleteTileLayerAt(3, 2.5f, 0.5f);
    EXPECT_TRUE(Ids(room_).empty()) << "both contain their points";
}

TEST_F(RoomTiles, CopyFromTakesLayersViewsAndTileDefinitionsAndScrolls) {
    SRoomRecord definition;
    definition.viewsEnabled = true;
    definition.clearWindowWithViews = true;
    definition.clearWindowBeforePreDraw = false;
    definition.layers[3].visible = true;
    definition.layers[3].hspeed = 2;
    definition.layers[3].vspeed = -1;
    definition.views[2].visible = true;
    definition.views[2].viewW = 320;
    definition.views[2].follow = 7;
    SRoomTile tile;
    tile.x = 16;
    tile.y = 32;
    tile.depth = 1000000;
    tile.id = 10000000;
    tile.colour = 0x80ff0000u;
    definition.tiles = {tile};
    room_.layers.views[2].surfaceId = 5;

    room_.CopyFrom(definition, true);

    EXPECT_TRUE(room_.layers.viewsEnabled && room_.clearViewBackground && !room_.clearDisplay);
    EXPECT_TRUE(room_.layers.backgrounds[3].visible);
    EXPECT_FLOAT_EQ(room_.layers.views[2].wview, 320);
    EXPECT_EQ(room_.layers.views[2].object, 7);
    EXPECT_EQ(room_.layers.views[2].surfaceId, 5) << "the surface is the room's own";
    ASSERT_EQ(room_.layers.tiles.size(), 1u);
    const SRunningTile& made = room_.layers.tiles[0];
    EXPECT_EQ(made.id, 10000000);
    EXPECT_EQ(Room_LastTileId(), 10000009) << "definition tiles do not move the counter";
    EXPECT_FLOAT_EQ(made.depth, 1000000.0f);
    EXPECT_EQ(made.blend, 0xff0000);
    EXPECT_NEAR(made.alpha, 128.0f / 255.0f, 1e-6);
    EXPECT_TRUE(made.visible);

    room_.ScrollBackgrounds();
    room_.ScrollBackgrounds();
    EXPECT_FLOAT_EQ(room_.layers.backgrounds[3].x, 4);
    EXPECT_FLOAT_EQ(room_.layers.backgrounds[3].y, -2);
}

}  // namespace
