// The game group's room and game control: room gotos, neighbours in the room order, game
// end and restart, and sleep.
#include "engine/base/timer.h"
#include "engine/code/value_rules.h"
#include "engine/room/game_function_support.h"
#include "engine/room/instance_commands.h"
#include "engine/room/room_definitions.h"

namespace {
// A neighbour in the room order, -1 when the room does not exist.
int32_t Neighbour(int32_t room, int step) {
    if (!Room_Definition(room)) return -1;
    // Only the sign of step matters: any value from zero up asks for the next room, and the
    // distance is always one place.
    return step < 0 ? Room_Previous(room) : Room_Next(room);
}
}  // namespace

void F_RoomGoto(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1) return;
    // The goto only records the pending room, so the script runs on after it. An unknown room
    // reports a fatal error and leaves the end of the run pending instead.
    Command_RoomGoto(GameArg_Nearest(args, 0));
}

void F_RoomGotoPrevious(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    // In the first room of the order this is a fatal error that ends the run, while F_RoomPrevious
    // only looks and changes no room.
    Command_RoomGotoPrevious();
}

void F_RoomGotoNext(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    Command_RoomGotoNext();
}

void F_RoomPrevious(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1) return;
    VMValue_SetReal(result, Neighbour(GameArg_Nearest(args, 0), -1));
}

void F_RoomNext(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1) return;
    VMValue_SetReal(result, Neighbour(GameArg_Nearest(args, 0), 1));
}

void F_RoomRestart(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    // A goto to the current room, so a pending room equal to the current one is a real request.
    Command_RoomRestart();
}

void F_GameEnd(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    // Shares the pending room with the gotos, so whichever request comes last in a step replaces
    // the earlier one.
    F_GameEnd_Direct();
}

void F_GameRestart(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    F_GameRestart_Direct();
}

void F_Sleep(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1) return;
    // Milliseconds become whole microseconds before the test below: 1.5 gives 1500, while 0.0001
    // rounds to 0 and does not sleep.
    const int64_t microseconds = Real_RoundToInt64(GameArg_Real(args, 0) * 1000.0);
    if (microseconds > 0) Common_Sleep(microseconds);
}
