// Game start, room start and end, and the persistent carry between rooms.
#include "engine/room/room_switch.h"

#include <memory>

#include "engine/base/game_loop_state.h"
#include "engine/base/game_options.h"
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/code_run.h"
#include "engine/graphics/window_state.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/platform/console_log.h"
#include "engine/platform/memory_manager.h"
#include "engine/room/event_lists.h"
#include "engine/room/room_data.h"
#include "engine/room/room_definitions.h"
#include "engine/room/room_draw.h"

namespace {

constexpr int kOtherGameStart = 2;
constexpr int kOtherGameEnd = 3;
constexpr int kOtherRoomStart = 4;
constexpr int kOtherRoomEnd = 5;
// The window cursor constants: the default arrow and none.
constexpr int kCursorArrow = 0;
constexpr int kCursorNoneConstant = -1;

SRoomSwitchServices g_services;
CRoomData* g_current = nullptr;
std::vector<std::unique_ptr<CRoomData>> g_kept;
std::vector<std::unique_ptr<CObjectInstance>> g_carried;

void RemoveDestroyed() {
    if (g_current) g_current->RemoveDestroyed();
}

// A copy that takes over the instance's whole state, in no list.
std::unique_ptr<CObjectInstance> CopyOf(const CObjectInstance& source, bool join) {
    auto copy =
        std::make_unique<CObjectInstance>(source.x, source.y, source.id, source.objectIndex, join);
    copy->CopyFrom(source, join);
    return copy;
}

// Carried instances enter the room: one with the same id already there takes over the
// carried state, else a new one is made. Neither gets the room-start Create.
void PlaceCarried(CRoomData* room) {
    for (std::unique_ptr<CObjectInstance>& carried : g_carried) {
        CObjectInstance* target = nullptr;
        for (CObjectInstance* at = room->lists.active.first; at && !target; at = at->next)
            if (at->id == carried->id) target = at;
        const bool made = target == nullptr;
        if (made)
            target = new CObjectInstance(carried->x, carried->y, carried->id, carried->objectIndex,
                                         true);
        target->CopyFrom(*carried, true);
        // Its body is made again in this room's world before a new one joins the room.
        target->RebuildPhysicsBody();
        if (made) {
            room->lists.active.InsertSorted(target);
            InstanceTable_Add(target);
        }
        target->skipRoomStartCreate = true;
    }
    g_carried.clear();
}

void RunCreateEvents(CRoomData* room) {
    for (int32_t id : room->createdIds) {
        CObjectInstance* instance = Instance_Lookup(id);
        if (!instance) continue;
        if (instance->skipRoomStartCreate) {
            instance->skipRoomStartCreate = false;
            continue;
        }
        if (instance->markedDestroyed) continue;
        PerformObjectEvent(instance, instance, instance->objectIndex, kEventCreate, 0);
        if (instance->creationCode) {
            // A failed run is reported (not fatal) and the next instance goes on.
            VMValue result{};
            Code_RunChecked(instance, instance, instance->creationCode, &result);
            VMValue_Free(&result);
        }
    }
    room->createdIds.clear();
    room->createdIds.shrink_to_fit();
}

void RunRoomCreationCode(CRoomData* room) {
    // The room's code runs with an instance of its own that no object or list knows.
    CObjectInstance holder(0.0f, 0.0f, 0, 0, false);
    VMValue result{};
    Code_RunChecked(&holder, &holder, room->creationCode, &result);
    VMValue_Free(&result);
}

}  // namespace

CRoomData* Room_Current() {
    return g_current;
}

SRoomSwitchServices& RoomSwitch_Services() {
    return g_services;
}

std::vector<std::unique_ptr<CRoomData>>& Room_KeptCopies() {
    return g_kept;
}

void SetCurrentRoom(CRoomData* room) {
    g_current = room;
    Room_SetCurrentInstanceLists(room ? &room->lists : nullptr);
}

bool StartGame() {
    RunnerConsole().Output("StartGame()\n");
    ObjectLists_Build();
    g_RunGlobals.score = 0;
    g_RunGlobals.lives = -1;
    g_RunGlobals.cursorSprite = -1;
    g_RunGlobals.stepCounter = 0;
    g_RunGlobals.transitionKind = 0;
    // No chunk of this data format carries library initialisation code, so the extensions'
    // own initialisation functions run next; what they set stands.
    if (!Hook_Check(g_services.startExtensions)) return false;
    Window_SetCursor(g_GameOptions.ShowCursor() ? kCursorArrow : kCursorNoneConstant);
    g_kept.clear();
    g_kept.resize(static_cast<size_t>(Room_DefinitionCount()));
    g_carried.clear();
    StartRoom(Room_First(), true);
    RunnerConsole().Output("StartGame() - DONE\n");
    MemoryManager_LogTotal();
    // Only the extensions' start-up fails the start; a missing room ends the first frame.
    return true;
}

void StartRoom(int room, bool gameStart) {
    g_GameLoop.pendingRoom = kRoomNothingPending;
    if (gameStart) Hook_Call(Runner_Hooks().clearInput);
    Hook_Call(g_services.clearEffects);
    const SRoomRecord* definition = Room_Definition(room);
    if (!definition) {
        RunnerConsole().Output("Room %d does not exist\n", room);
        SetCurrentRoom(nullptr);
        g_GameLoop.roomStartFailed = true;
        return;
    }
    g_GameLoop.roomStartFailed = false;
    if (room >= static_cast<int>(g_kept.size())) g_kept.resize(static_cast<size_t>(room) + 1);
    std::unique_ptr<CRoomData>& slot = g_kept[static_cast<size_t>(room)];
    const bool revisited = slot != nullptr;
    if (!revisited) {
        slot = std::make_unique<CRoomData>();
        slot->CopyFrom(*definition, true);
    }
    SetCurrentRoom(slot.get());
    g_GameLoop.currentRoomIndex = room;
    CRoomData* current = slot.get();
    if (revisited) {
        for (CObjectInstance* at = current->lists.active.first; at; at = at->next) {
            at->JoinObjectLists(at->object);
            InstanceTable_Add(at);
        }
    }
    Room_FitWindow(*current);
    PlaceCarried(current);
    if (!revisited) RunCreateEvents(current);
    RemoveDestroyed();
    if (gameStart) {
        PerformEventAll(kEventOther, kOtherGameStart);
        RemoveDestroyed();
    }
    if (!revisited && current->creationCode) RunRoomCreationCode(current);
    PerformEventAll(kEventOther, kOtherRoomStart);
    RemoveDestroyed();
}

void EndRoom(bool gameEnd) {
    CRoomData* room = g_current;
    if (!room) return;
    RemoveDestroyed();
    // Room End runs even with a goto pending.
    const int pending = g_GameLoop.pendingRoom;
    g_GameLoop.pendingRoom = kRoomNothingPending;
    PerformEventAll(kEventOther, kOtherRoomEnd);
    RemoveDestroyed();
    if (gameEnd) {
        PerformEventAll(kEventOther, kOtherGameEnd);
        RemoveDestroyed();
    }
    g_GameLoop.pendingRoom = pending;
    Hook_Call(g_services.clearVirtualButtons);

    g_carried.clear();
    for (CObjectInstance* at = room->lists.active.first; at; at = at->next) {
        if (at->markedDestroyed || at->deactivated || !at->persistent) continue;
        g_carried.push_back(CopyOf(*at, false));
        at->markedDestroyed = true;
    }
    RemoveDestroyed();

    const int index = g_GameLoop.currentRoomIndex;
    if (room->persistent) {
        // The room keeps its instances for the next visit, out of the id table and the
        // object lists meanwhile.
        for (CObjectInstance* at = room->lists.active.first; at; at = at->next) {
            if (at->markedDestroyed || at->deactivated || at->persistent) continue;
            at->LeaveObjectLists();
            InstanceTable_Remove(at->id, false);
        }
        SetCurrentRoom(nullptr);
    } else {
        SetCurrentRoom(nullptr);
        if (index >= 0 && index < static_cast<int>(g_kept.size()))
            g_kept[static_cast<size_t>(index)].reset();
    }
}

void ChangeRoom(int room) {
    EndRoom(false);
    StartRoom(room, false);
}

void Game_End() {
    EndRoom(true);
    Room_FreeAll();
    if (Hook_Check(g_services.endExtensions)) Window_SetCursor(kCursorArrow);
}

void Room_FreeAll() {
    SetCurrentRoom(nullptr);
    g_kept.clear();
}

void FreeCarriedInstances() {
    g_carried.clear();
    g_carried.shrink_to_fit();
}
