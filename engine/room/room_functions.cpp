// The room_ builtins: they change room definitions, which take effect when a room is next
// entered; the running room is never touched.
#include "engine/room/room_functions.h"

#include <algorithm>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/room/room_table.h"

namespace {

// Script calls arrive as an argument count and an array of values. The handlers check the count
// before reading the array, convert each value through the small helpers here, then either write
// into the SRoomRecord they looked up or pass the values on to the room table's Room_ functions.
// RoomArg joins the count check to the lookup, so one null test covers both a short call and an
// unknown room, and the setters then change nothing. Room_RegisterFunctions binds the handlers to
// their script names, with argument counts that match the ones checked inside.
SRoomRecord* RoomArg(int argc, VMValue* args, int needed) {
    if (argc < needed) return nullptr;
    return Room_Data(Code_GetArgRoundedInt(args, 0));
}

// Indices, sizes and colours come in as script reals and are rounded here. The caller must already
// have checked that the argument exists.
int32_t IntArg(VMValue* args, int index) {
    return Code_GetArgRoundedInt(args, index);
}

// Narrows to float without rounding, so positions, speeds and scales keep their fractions.
float FloatArg(VMValue* args, int index) {
    return static_cast<float>(Code_GetArgReal(args, index));
}

// The threshold is one half, not nonzero: 0.5 and 1 are true, while 0.4 and -1 are false.
bool FlagArg(VMValue* args, int index) {
    return Code_GetArgReal(args, index) >= 0.5;
}

// A real rounded to a whole number, kept as a float.
float WholeArg(VMValue* args, int index) {
    // Rounds before narrowing to float, for fields that are stored as floats but must hold whole
    // values.
    return static_cast<float>(Real_RoundHalfEven(Code_GetArgReal(args, index)));
}

void F_RoomExists(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    VMValue_SetReal(result, RoomArg(argc, args, 1) ? 1.0 : 0.0);
}

// A call without arguments asks for the name of room -1, so Room_GetName decides what an invalid
// index answers.
void F_RoomGetName(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    VMValue_SetString(result, Room_GetName(argc >= 1 ? IntArg(args, 0) : -1));
}

// As in the other setters, the result parameter is unnamed and never written, and a short call or
// an unknown room is ignored without a report.
void F_RoomSetWidth(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (SRoomRecord* room = RoomArg(argc, args, 2)) room->width = IntArg(args, 1);
}

void F_RoomSetHeight(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (SRoomRecord* room = RoomArg(argc, args, 2)) room->height = IntArg(args, 1);
}

void F_RoomSetCaption(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (SRoomRecord* room = RoomArg(argc, args, 2)) room->SetCaption(Code_GetArgString(args, 1));
}

void F_RoomSetPersistent(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (SRoomRecord* room = RoomArg(argc, args, 2)) room->persistent = FlagArg(args, 1);
}

void F_RoomSetCode(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (SRoomRecord* room = RoomArg(argc, args, 2))
        room->SetCreationCodeText(Code_GetArgString(args, 1));
}

void F_RoomSetBackgroundColour(VMValue*, CObjectInstance*, CObjectInstance*, int argc,
                               VMValue* args) {
    // Three arguments are needed because args[2] is read below; with fewer, neither the colour nor
    // its switch changes.
    SRoomRecord* room = RoomArg(argc, args, 3);
    if (!room) return;
    // The cast keeps the bit pattern, so a script value of -1 is stored as 0xffffffff.
    room->colour = static_cast<uint32_t>(IntArg(args, 1));
    room->showColour = FlagArg(args, 2);
}

void F_RoomSetBackground(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    // The count is checked once for the whole call: args[11] is the last one read, so a layer is
    // never half updated by a short call.
    SRoomRecord* room = RoomArg(argc, args, 12);
    if (!room) return;
    const int32_t layer = IntArg(args, 1);
    // A negative layer must be refused before the cast to size_t below, where -1 would turn into a
    // huge index.
    if (layer < 0 || layer >= static_cast<int32_t>(room->layers.size())) return;
    SRoomBackgroundLayer& l = room->layers[static_cast<size_t>(layer)];
    l.visible = FlagArg(args, 2);
    l.foreground = FlagArg(args, 3);
    l.index = IntArg(args, 4);
    l.x = FloatArg(args, 5);
    l.y = FloatArg(args, 6);
    l.htiled = FlagArg(args, 7);
    l.vtiled = FlagArg(args, 8);
    l.hspeed = FloatArg(args, 9);
    l.vspeed = FloatArg(args, 10);
    l.alpha = FloatArg(args, 11);
    // The call has no scale arguments, so setting a layer puts its scale back to 1 and drops any
    // earlier scale.
    l.xscale = 1.0f;
    l.yscale = 1.0f;
}

void F_RoomSetView(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    // Sixteen arguments cover args[0] to args[15], the followed object being the last.
    SRoomRecord* room = RoomArg(argc, args, 16);
    if (!room) return;
    const int32_t view = IntArg(args, 1);
    if (view < 0 || view >= static_cast<int32_t>(room->views.size())) return;
    SRoomView& v = room->views[static_cast<size_t>(view)];
    v.visible = FlagArg(args, 2);
    // The view rectangle is rounded but kept in floats, while the port fields from args[7] on are
    // plain integers.
    v.viewX = WholeArg(args, 3);
    v.viewY = WholeArg(args, 4);
    v.viewW = WholeArg(args, 5);
    v.viewH = WholeArg(args, 6);
    v.portX = IntArg(args, 7);
    v.portY = IntArg(args, 8);
    v.portW = IntArg(args, 9);
    v.portH = IntArg(args, 10);
    v.hborder = IntArg(args, 11);
    v.vborder = IntArg(args, 12);
    v.hspeed = IntArg(args, 13);
    v.vspeed = IntArg(args, 14);
    v.follow = IntArg(args, 15);
}

void F_RoomSetViewEnabled(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (SRoomRecord* room = RoomArg(argc, args, 2)) room->viewsEnabled = FlagArg(args, 1);
}

void F_RoomAdd(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    VMValue_SetReal(result, Room_Add());
}

// The room is looked up first so that a missing one is reported and answered with 0; the add
// builtins answer -1 instead.
void F_RoomDuplicate(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (!RoomArg(argc, args, 1)) {
        Code_Error_Report("Trying to duplicate non-existing room.", false);
        VMValue_SetReal(result, 0.0);
        return;
    }
    VMValue_SetReal(result, Room_Duplicate(IntArg(args, 0)));
}

void F_RoomAssign(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    // The count test comes first, so a short call never reads missing arguments. It shares one
    // message with a failed assignment.
    if (argc < 2 || !Room_Assign(IntArg(args, 0), IntArg(args, 1)))
        Code_Error_Report("Error assigning a room.", false);
}

void F_RoomInstanceAdd(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                       VMValue* args) {
    // Room and object are rounded to indices, but the position is passed on as unrounded reals. A
    // short call answers -1 without a report.
    const int32_t id = argc < 4
                           ? -1
                           : Room_AddInstanceDefinition(IntArg(args, 0), Code_GetArgReal(args, 1),
                                                        Code_GetArgReal(args, 2), IntArg(args, 3));
    VMValue_SetReal(result, id);
}

void F_RoomInstanceClear(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    // The placed instances stay: only the room is checked.
    RoomArg(argc, args, 1);
}

// room_tile_add and room_tile_add_ext: the tile from the arguments after the room.
void AddTile(VMValue* result, VMValue* args, float xscale, float yscale, uint32_t colour) {
    // The failure answer is stored first, so both early returns below leave -1 in place. The
    // caller must have checked for at least nine arguments, as args[8] is read here.
    VMValue_SetReal(result, -1.0);
    const int room = IntArg(args, 0);
    if (!Room_Exists(room)) return;
    SRoomTile tile;
    tile.background = IntArg(args, 1);
    // A missing background is reported, whereas a missing room above returns silently.
    if (!Room_BackgroundExists(tile.background)) {
        Code_Error_Report("Background does not exist.", false);
        return;
    }
    tile.left = IntArg(args, 2);
    tile.top = IntArg(args, 3);
    tile.width = IntArg(args, 4);
    tile.height = IntArg(args, 5);
    tile.x = IntArg(args, 6);
    tile.y = IntArg(args, 7);
    tile.depth = IntArg(args, 8);
    tile.xscale = xscale;
    tile.yscale = yscale;
    tile.colour = colour;
    // Replaces the -1 with whatever Room_AddTileDefinition answers for the finished tile.
    VMValue_SetReal(result, Room_AddTileDefinition(room, tile));
}

void F_RoomTileAdd(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 9) {
        VMValue_SetReal(result, -1.0);
        return;
    }
    // The plain form is unscaled and uses opaque white, the same colour the extended form builds
    // for an alpha of 1.
    AddTile(result, args, 1.0f, 1.0f, 0xffffffffu);
}

void F_RoomTileAddExt(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                      VMValue* args) {
    if (argc < 12) {
        VMValue_SetReal(result, -1.0);
        return;
    }
    // An alpha that is no number at all (NaN) is none, as the truncation reads it.
    const double alpha = std::clamp(Code_GetArgReal(args, 11), 0.0, 1.0);
    // The clamp keeps the product within 0 to 255, so it fits the top byte. An alpha of 0.5 gives
    // 127.5, cut to 127 (0x7f).
    const auto top = static_cast<uint32_t>(Real_ToInt32(alpha * 255.0));
    // The alpha goes above a white colour, so 0x7f becomes 0x7fffffff.
    const uint32_t colour = (top << 24) | 0xffffffu;
    AddTile(result, args, FloatArg(args, 9), FloatArg(args, 10), colour);
}

void F_RoomTileClear(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc >= 1) Room_ClearTileDefinitions(IntArg(args, 0));
}

}  // namespace

// The last value of each entry must stay equal to the count its handler tests; a handler that
// reads further than its registered count would refuse every correct call.
void Room_RegisterFunctions() {
    Code_Function_Register("room_exists", F_RoomExists, 1);
    Code_Function_Register("room_get_name", F_RoomGetName, 1);
    // Two script names share one handler, as do the two spellings of the background colour setter
    // below.
    Code_Function_Register("room_name", F_RoomGetName, 1);
    Code_Function_Register("room_set_width", F_RoomSetWidth, 2);
    Code_Function_Register("room_set_height", F_RoomSetHeight, 2);
    Code_Function_Register("room_set_caption", F_RoomSetCaption, 2);
    Code_Function_Register("room_set_persistent", F_RoomSetPersistent, 2);
    Code_Function_Register("room_set_code", F_RoomSetCode, 2);
    Code_Function_Register("room_set_background_color", F_RoomSetBackgroundColour, 3);
    Code_Function_Register("room_set_background_colour", F_RoomSetBackgroundColour, 3);
    Code_Function_Register("room_set_background", F_RoomSetBackground, 12);
    Code_Function_Register("room_set_view", F_RoomSetView, 16);
    Code_Function_Register("room_set_view_enabled", F_RoomSetViewEnabled, 2);
    Code_Function_Register("room_add", F_RoomAdd, 0);
    Code_Function_Register("room_duplicate", F_RoomDuplicate, 1);
    Code_Function_Register("room_assign", F_RoomAssign, 2);
    Code_Function_Register("room_instance_add", F_RoomInstanceAdd, 4);
    Code_Function_Register("room_instance_clear", F_RoomInstanceClear, 1);
    Code_Function_Register("room_tile_add", F_RoomTileAdd, 9);
    Code_Function_Register("room_tile_add_ext", F_RoomTileAddExt, 12);
    Code_Function_Register("room_tile_clear", F_RoomTileClear, 1);
}
