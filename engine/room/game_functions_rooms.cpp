// The game group's room and game control: room gotos, neighbours in the room order, game
// end and restart, and sleep.
#include <vector>

#include "engine/base/timer.h"
#include "engine/code/value_rules.h"
#include "engine/room/game_function_support.h"
#include "engine/room/instance_commands.h"
#include "engine/room/room_definitions.h"

namespace {
// The room step places away in the room order, -1 when the room does not exist or has no
// room there.
int32_t Neighbour(int32_t room, int step) {
    if (!Room_Definition(room)) return -1;
    const std::vector<int32_t>& order = Room_Order();
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] != room) continue;
        const auto at = static_cast<int64_t>(i) + step;
        if (at < 0 || at >= static_cast<int64_t>(order.size())) return -1;
        return order[static_cast<size_t>(at)];
    }
    return -1;
}
}  // namespace

void F_RoomGoto(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1) return;
    Command_RoomGoto(GameArg_Nearest(args, 0));
}

void F_RoomGotoPrevious(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {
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
    Command_RoomRestart();
}

void F_GameEnd(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    Command_GameEnd();
}

void F_GameRestart(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    Command_GameRestart();
}

void F_Sleep(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1) return;
    const int64_t microseconds = Real_RoundToInt64(GameArg_Real(args, 0) * 1000.0);
    if (microseconds > 0) Timer_Sleep(microseconds);
}
