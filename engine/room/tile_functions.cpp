// The tile builtins: adding, finding, reading, changing and removing the current room's
// run-time tiles, one by id or a whole layer by depth.
#include "engine/room/tile_functions.h"

#include <cstdint>
#include <vector>

#include "engine/background/background.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"

namespace {

// Shared by TileById and tile_delete, so a missing tile reads the same from both.
constexpr const char* kNoTile = "Tile does not exist.";

double Real(VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0);
}
float Float(VMValue* args, int i) {
    return static_cast<float>(Real(args, i));
}
// A tile id, rounded from the whole real.
int Id(VMValue* args, int i) {
    return Real_RoundToInt32(Real(args, i));
}
// Through a 32-bit float first: the group's integers (indices, sizes, colours) and the id the
// position getters take.
int IntViaFloat(VMValue* args, int i) {
    // A float holds whole numbers exactly up to 16777216, which covers every 24-bit colour; beyond
    // that neighbours merge, and 16777217 arrives as 16777216.
    return Real_RoundToInt32(static_cast<double>(Float(args, i)));
}

// Null without a current room. The pointer leads to the room's own array, not a copy, so callers
// fetch it anew on each call.
std::vector<SRunningTile>* Tiles() {
    CRoomData* room = Room_Current();
    return room ? &room->layers.tiles : nullptr;
}

// The tile with that id in the current room, or a reported error and null.
SRunningTile* TileById(int id) {
    // FindTile tries the index it found last before searching, so a run of calls on one tile
    // searches the array only once. The pointer returned below goes stale as soon as a tile is
    // added or deleted.
    CRoomData* room = Room_Current();
    const int index = room ? room->FindTile(id) : -1;
    if (index >= 0) return &room->layers.tiles[static_cast<size_t>(index)];
    Code_Error_Report(kNoTile, false);
    return nullptr;
}

// Converts whatever the reader returns to a real. A missing tile reports the error and yields 0,
// which is also a valid coordinate or depth; scripts can tell the two apart with tile_exists.
template <class Read>
void Get(VMValue* result, int id, Read&& read) {
    const SRunningTile* tile = TileById(id);
    VMValue_SetReal(result, tile ? static_cast<double>(read(*tile)) : 0.0);
}

// The writer runs only once the tile is found, so the remaining arguments are not even converted
// for a missing one. No setter writes a result.
template <class Write>
void Set(VMValue* args, Write&& write) {
    if (SRunningTile* tile = TileById(Id(args, 0))) write(*tile);
}

CODE_BUILTIN(F_TileGetX) {
    Get(result, IntViaFloat(args, 0), [](const SRunningTile& t) { return t.x; });
}
CODE_BUILTIN(F_TileGetY) {
    Get(result, IntViaFloat(args, 0), [](const SRunningTile& t) { return t.y; });
}
CODE_BUILTIN(F_TileGetLeft) {
    Get(result, Id(args, 0), [](const SRunningTile& t) { return t.left; });
}
CODE_BUILTIN(F_TileGetTop) {
    Get(result, Id(args, 0), [](const SRunningTile& t) { return t.top; });
}
CODE_BUILTIN(F_TileGetWidth) {
    Get(result, Id(args, 0), [](const SRunningTile& t) { return t.width; });
}
CODE_BUILTIN(F_TileGetHeight) {
    Get(result, Id(args, 0), [](const SRunningTile& t) { return t.height; });
}
CODE_BUILTIN(F_TileGetDepth) {
    Get(result, Id(args, 0), [](const SRunningTile& t) { return t.depth; });
}
CODE_BUILTIN(F_TileGetVisible) {
    Get(result, Id(args, 0), [](const SRunningTile& t) { return t.visible ? 1 : 0; });
}
CODE_BUILTIN(F_TileGetXScale) {
    Get(result, Id(args, 0), [](const SRunningTile& t) { return t.xscale; });
}
CODE_BUILTIN(F_TileGetYScale) {
    Get(result, Id(args, 0), [](const SRunningTile& t) { return t.yscale; });
}
CODE_BUILTIN(F_TileGetBlend) {
    Get(result, Id(args, 0), [](const SRunningTile& t) { return t.blend; });
}
CODE_BUILTIN(F_TileGetAlpha) {
    Get(result, Id(args, 0), [](const SRunningTile& t) { return t.alpha; });
}
CODE_BUILTIN(F_TileGetBackground) {
    Get(result, Id(args, 0), [](const SRunningTile& t) { return t.background; });
}

CODE_BUILTIN(F_TileSetVisible) {
    // Half is the threshold, not zero: 0.5 shows the tile, while 0.4 and every negative number
    // hide it.
    Set(args, [&](SRunningTile& t) { t.visible = Float(args, 1) >= 0.5f; });
}
CODE_BUILTIN(F_TileSetBackground) {
    Set(args, [&](SRunningTile& t) { t.background = IntViaFloat(args, 1); });
}
CODE_BUILTIN(F_TileSetRegion) {
    Set(args, [&](SRunningTile& t) {
        t.left = IntViaFloat(args, 1);
        t.top = IntViaFloat(args, 2);
        t.width = IntViaFloat(args, 3);
        t.height = IntViaFloat(args, 4);
    });
}
CODE_BUILTIN(F_TileSetPosition) {
    Set(args, [&](SRunningTile& t) {
        t.x = Float(args, 1);
        t.y = Float(args, 2);
    });
}
CODE_BUILTIN(F_TileSetDepth) {
    // Changes the depth only; the tile keeps its place in the array until CRoomData::SortTiles
    // moves it.
    Set(args, [&](SRunningTile& t) { t.depth = Float(args, 1); });
}
CODE_BUILTIN(F_TileSetScale) {
    // A negative scale leaves the tile without area for the point tests: at x 100 with width 32
    // and scale -1 the right edge is 68, so tile_layer_find and tile_layer_delete_at pass it by.
    Set(args, [&](SRunningTile& t) {
        t.xscale = Float(args, 1);
        t.yscale = Float(args, 2);
    });
}
CODE_BUILTIN(F_TileSetBlend) {
    Set(args, [&](SRunningTile& t) { t.blend = IntViaFloat(args, 1); });
}
CODE_BUILTIN(F_TileSetAlpha) {
    Set(args, [&](SRunningTile& t) { t.alpha = Float(args, 1); });
}

CODE_BUILTIN(F_TileGetCount) {
    const std::vector<SRunningTile>* tiles = Tiles();
    VMValue_SetReal(result, tiles ? static_cast<double>(tiles->size()) : 0.0);
}

CODE_BUILTIN(F_TileGetId) {
    // Another kind of value is refused rather than converted, and the result is then left unset.
    if (argc != 1 || args[0].Kind() != KIND_REAL) {
        Code_Error_Report("Incorrect argument type", false);
        return;
    }
    const std::vector<SRunningTile>* tiles = Tiles();
    // The argument is a position in the array, not an id, and its fraction is dropped: 2.9 reads
    // position 2. Positions shift when tiles are deleted or sorted, while ids stay.
    const int position = Real_ToInt32(static_cast<double>(Float(args, 0)));
    const bool inside = tiles && position >= 0 && position < static_cast<int>(tiles->size());
    VMValue_SetReal(result, inside ? tiles->at(static_cast<size_t>(position)).id : -1);
}

// The ids in array order of the tiles that pass; undefined when the room has no tiles.
template <class Pass>
void ReturnIds(VMValue* result, Pass&& pass) {
    const std::vector<SRunningTile>* tiles = Tiles();
    if (!tiles || tiles->empty()) return;
    // Doubles hold every 32-bit id exactly. When the room has tiles but none pass, the list goes
    // out with a count of 0, unlike the early return above, which leaves the result alone.
    std::vector<double> ids;
    for (const SRunningTile& tile : *tiles)
        if (pass(tile)) ids.push_back(tile.id);
    Graphics_ReturnRealArray(result, static_cast<int>(ids.size()), ids.data());
}

CODE_BUILTIN(F_TileGetIds) {
    ReturnIds(result, [](const SRunningTile&) { return true; });
}
CODE_BUILTIN(F_TileGetIdsAtDepth) {
    if (argc != 1 || args[0].Kind() != KIND_REAL) {
        Code_Error_Report("Incorrect arguments", false);
        return;
    }
    // Narrowed to a float like the stored depth, so the exact comparison works: 0.1 given to
    // tile_add and 0.1 given here become the same float.
    const float depth = Float(args, 0);
    ReturnIds(result, [depth](const SRunningTile& t) { return t.depth == depth; });
}

CODE_BUILTIN(F_TileAdd) {
    const int background = IntViaFloat(args, 0);
    // The background is checked before the room, so a bad index is reported even when no room is
    // running; a missing room answers -1 without an error.
    if (!Background_Exists(background)) {
        Code_Error_Report("Background does not exist.", false);
        VMValue_SetReal(result, -1);
        return;
    }
    CRoomData* room = Room_Current();
    if (!room) {
        VMValue_SetReal(result, -1);
        return;
    }
    // Scale, blend, alpha and visibility are not arguments and keep the defaults of SRunningTile.
    // AddTile assigns the id.
    SRunningTile tile;
    tile.background = background;
    tile.left = IntViaFloat(args, 1);
    tile.top = IntViaFloat(args, 2);
    tile.width = IntViaFloat(args, 3);
    tile.height = IntViaFloat(args, 4);
    tile.x = Float(args, 5);
    tile.y = Float(args, 6);
    tile.depth = Float(args, 7);
    // AddTile answers an array index, while scripts work with ids, so the id is read back from the
    // stored tile.
    const int index = room->AddTile(tile);
    VMValue_SetReal(result, room->layers.tiles[static_cast<size_t>(index)].id);
}

CODE_BUILTIN(F_TileExists) {
    CRoomData* room = Room_Current();
    // The one lookup by id that reports no error for a missing tile.
    VMValue_SetReal(result, room && room->FindTile(Id(args, 0)) >= 0 ? 1 : 0);
}

CODE_BUILTIN(F_TileDelete) {
    CRoomData* room = Room_Current();
    const int index = room ? room->FindTile(Id(args, 0)) : -1;
    if (index < 0) {
        Code_Error_Report(kNoTile, false);
        return;
    }
    // Later tiles move down one place: after position 2 goes, the former 3 is the new 2. A script
    // deleting while it walks tile_get_id should go from the last position to the first.
    room->DeleteTile(index);
}

CODE_BUILTIN(F_TileLayerHide) {
    if (CRoomData* room = Room_Current()) room->HideTileLayer(Float(args, 0));
}
CODE_BUILTIN(F_TileLayerShow) {
    if (CRoomData* room = Room_Current()) room->ShowTileLayer(Float(args, 0));
}
CODE_BUILTIN(F_TileLayerDelete) {
    if (CRoomData* room = Room_Current()) room->DeleteTileLayer(Float(args, 0));
}
CODE_BUILTIN(F_TileLayerShift) {
    // Adds the offsets to every tile at exactly this depth, whereas tile_set_position replaces one
    // tile's coordinates.
    if (CRoomData* room = Room_Current())
        room->ShiftTileLayer(Float(args, 0), Float(args, 1), Float(args, 2));
}
CODE_BUILTIN(F_TileLayerFind) {
    CRoomData* room = Room_Current();
    // Among the tiles covering the point, the one with the nearest centre wins. With 32 by 32
    // tiles at (0,0) and (16,0), the point (20,8) gives squared distances 80 and 208, so the first
    // is found.
    const int index =
        room ? room->FindTileInLayer(Float(args, 0), Float(args, 1), Float(args, 2)) : -1;
    // Without a room the index is -1, so the room pointer is not followed.
    VMValue_SetReal(result, index < 0 ? -1 : room->layers.tiles[static_cast<size_t>(index)].id);
}
CODE_BUILTIN(F_TileLayerDeleteAt) {
    // Removes every tile of that depth covering the point, not just the nearest one that
    // tile_layer_find would pick.
    if (CRoomData* room = Room_Current())
        room->DeleteTileLayerAt(Float(args, 0), Float(args, 1), Float(args, 2));
}
CODE_BUILTIN(F_TileLayerDepth) {
    // Moving a layer to a depth already in use merges the two: after 100 goes to 50, the depth no
    // longer tells their tiles apart.
    if (CRoomData* room = Room_Current()) room->SetTileLayerDepth(Float(args, 0), Float(args, 1));
}

struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

// Each count is one more than the highest argument the function reads, which most of them index
// without checking argc: tile_set_region reads up to args[4] and so has 5.
constexpr SEntry kTileFunctions[] = {
    {"tile_get_x", F_TileGetX, 1},
    {"tile_get_y", F_TileGetY, 1},
    {"tile_get_left", F_TileGetLeft, 1},
    {"tile_get_top", F_TileGetTop, 1},
    {"tile_get_width", F_TileGetWidth, 1},
    {"tile_get_height", F_TileGetHeight, 1},
    {"tile_get_depth", F_TileGetDepth, 1},
    {"tile_get_visible", F_TileGetVisible, 1},
    {"tile_get_xscale", F_TileGetXScale, 1},
    {"tile_get_yscale", F_TileGetYScale, 1},
    {"tile_get_blend", F_TileGetBlend, 1},
    {"tile_get_alpha", F_TileGetAlpha, 1},
    {"tile_get_background", F_TileGetBackground, 1},
    {"tile_set_visible", F_TileSetVisible, 2},
    {"tile_set_background", F_TileSetBackground, 2},
    {"tile_set_region", F_TileSetRegion, 5},
    {"tile_set_position", F_TileSetPosition, 3},
    {"tile_set_depth", F_TileSetDepth, 2},
    {"tile_set_scale", F_TileSetScale, 3},
    {"tile_set_blend", F_TileSetBlend, 2},
    {"tile_set_alpha", F_TileSetAlpha, 2},
    {"tile_get_count", F_TileGetCount, 0},
    {"tile_get_id", F_TileGetId, 1},
    {"tile_get_ids", F_TileGetIds, 0},
    {"tile_get_ids_at_depth", F_TileGetIdsAtDepth, 1},
    {"tile_add", F_TileAdd, 8},
    {"tile_exists", F_TileExists, 1},
    {"tile_delete", F_TileDelete, 1},
    {"tile_layer_hide", F_TileLayerHide, 1},
    {"tile_layer_show", F_TileLayerShow, 1},
    {"tile_layer_delete", F_TileLayerDelete, 1},
    {"tile_layer_shift", F_TileLayerShift, 3},
    {"tile_layer_find", F_TileLayerFind, 3},
    {"tile_layer_delete_at", F_TileLayerDeleteAt, 3},
    {"tile_layer_depth", F_TileLayerDepth, 2},
};

}  // namespace

// Registers only what the table lists, so a new builtin needs its row there as well as its
// function.
void Tile_RegisterFunctions() {
    for (const SEntry& e : kTileFunctions)
        Code_Function_Register(e.name, e.function, e.argc);
}
