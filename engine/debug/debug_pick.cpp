// The instance the user picks with the mouse while the debugger holds the game.
#include "engine/debug/debug_link.h"
#include "engine/debug/debug_state.h"
#include "engine/io/io_state.h"
#include "engine/object/instance_list.h"
#include "engine/object/object_instance.h"
#include "engine/room/collision.h"
#include "engine/room/view_mouse.h"

// Acts once per press: the button's last state is kept in the debugger link, so a held button or a
// release picks nothing. A press first resets the picked id to -1, then turns the mouse position
// into room coordinates and takes the first active instance, neither marked destroyed nor
// deactivated, whose collision covers the point. With no room or no hit the -1 stays.
void Debug_PickInstance() {
    SDebugLinkState& link = DebugLink();
    const bool down = IO_ButtonDown(1, 0) != 0;
    if (down == link.pickButtonDown) return;
    link.pickButtonDown = down;
    if (!down) return;
    link.pickedInstance = -1;
    const SIOStepState& mouse = IO_State().step;
    double roomX = 0, roomY = 0;
    Window_MouseToRoom(mouse.deviceX[0], mouse.deviceY[0], &roomX, &roomY);
    const SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return;
    for (CObjectInstance* in = room->active.first; in; in = in->next) {
        if (in->markedDestroyed || in->deactivated) continue;
        if (in->CollisionPoint(roomX, roomY, true)) {
            link.pickedInstance = in->id;
            return;
        }
    }
}
