// Installs the rooms and the event stages into the runner's hook table.
#include "engine/room/room_hooks.h"

#include "engine/base/runner_hooks.h"
#include "engine/room/application_surface.h"
#include "engine/room/event_lists.h"
#include "engine/room/room_data.h"
#include "engine/room/room_draw.h"
#include "engine/room/room_switch.h"
#include "engine/room/room_table.h"
#include "engine/room/room_variable_hooks.h"
#include "engine/room/stage_input.h"

// Fills the hook table so the main loop can drive the rooms without knowing them. Stages with a
// matching signature are stored directly, while lambdas wrap those that act on the current room,
// which is looked up at each call because it changes and may be null. Variable hooks are installed
// by their own function.
void Room_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.startGame = StartGame;
    hooks.changeRoom = ChangeRoom;
    hooks.gameEnd = Game_End;
    // Without a current room the answer is false and the output is left untouched.
    hooks.roomSpeed = [](int* speed) {
        const CRoomData* room = Room_Current();
        if (!room) return false;
        *speed = room->GetSpeed();
        return true;
    };
    hooks.setRoomSpeed = [](int speed) {
        // With no current room the new speed is dropped, not kept for the next one.
        if (CRoomData* room = Room_Current()) room->speed = speed;
    };
    hooks.handleStep = HandleStep;
    hooks.handleAlarm = HandleAlarm;
    hooks.handleKeyboard = HandleKeyboard;
    hooks.handleMouse = HandleMouse;
    hooks.handleOther = HandleOther;
    hooks.handleCollision = HandleCollision;
    hooks.removeDestroyed = [] {
        if (CRoomData* room = Room_Current()) room->RemoveDestroyed();
    };
    hooks.drawRoom = DrawRoom;
    hooks.scrollBackgrounds = [] {
        if (CRoomData* room = Room_Current()) room->ScrollBackgrounds();
    };
    // The running room and the definitions go together, before the instances and objects.
    hooks.freeRooms = [] {
        Room_FreeAll();
        Room_Shutdown();
        AppSurface_Free();
        GUI_Reset();
    };
    Room_InstallVariableHooks();
    // Separate from freeRooms because Room_FreeAll clears the kept rooms but leaves the carried
    // instances alive.
    hooks.freeCarriedInstances = FreeCarriedInstances;
    hooks.freeObjectLists = ObjectLists_Free;
}
