// The room table: definitions copied from the records, run-time rooms and their additions.
#include "engine/room/room_table.h"

#include <memory>
#include <string>

#include "engine/base/run_state.h"
#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_object.h"
#include "engine/code/code_table.h"
#include "engine/code/value_rules.h"
#include "engine/loader/game_data.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/platform/named_slots.h"
#include "engine/room/room_data.h"
#include "engine/room/room_draw.h"
#include "engine/room/room_layers.h"

namespace {

CNamedSlots<SRoomRecord> g_rooms;
TBackgroundExists g_backgroundCheck = nullptr;

void Defined(const SRoomRecord* definition) {
    if (definition && Room_PhysicsHooks().defined) Room_PhysicsHooks().defined(definition);
}

void Copied(const SRoomRecord* target, const SRoomRecord* source) {
    if (Room_PhysicsHooks().copied) Room_PhysicsHooks().copied(target, source);
}

// Every definition goes: what the physics module keeps for them first.
void ClearTable() {
    if (Room_PhysicsHooks().undefined)
        for (int i = 0; i < g_rooms.Count(); ++i)
            if (const SRoomRecord* definition = g_rooms.Data(i))
                Room_PhysicsHooks().undefined(definition);
    g_rooms.Clear();
}

// Compiles creation code carried as text under the name; false after reporting a failure.
// Code without text, or compiled already, has nothing to do.
bool CompileCreationCode(int32_t codeObject, const std::string& name) {
    CCode* code = Code_GetByIndex(codeObject);
    if (!code || !code->madeFromText || code->compiled || !code->GetText() || !*code->GetText())
        return true;
    if (code->Compile(name.c_str())) return true;
    Code_Error_Report("COMPILATION ERROR in room script\n" + CodeErrorState.errorText, false);
    return false;
}

}  // namespace

// A new game's walk starts with no rooms and no room order; its header gives the order anew.
void Room_Init() {
    ClearTable();
    GameData().header.roomOrder.clear();
    GUI_Reset();
}

void Room_Load(const RecordList<SRoomRecord>& records) {
    ClearTable();
    g_rooms.Reserve(static_cast<int>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i].present) continue;
        auto room = std::make_unique<SRoomRecord>(records[i].record);
        // Code carried as text is also the room's creation code text; code carried by index
        // leaves that text empty.
        const CCode* code = Code_GetByIndex(room->codeObject);
        if (Code_Source() == ECodeSource::kText && code && code->GetText())
            room->creationCodeText = code->GetText();
        g_rooms.Set(static_cast<int>(i), std::move(room), records[i].record.name);
        Defined(g_rooms.Data(static_cast<int>(i)));
    }
}

void Room_SetLastInstanceID(int32_t id) {
    Instance_SetLastId(id);
}

// A room's own code that fails stops at once; a placed instance's failure skips the rest of
// its room, the next rooms are still prepared, and the answer is false.
bool Room_Prepare() {
    if (Code_Source() != ECodeSource::kText) return true;
    bool prepared = true;
    for (int i = 0; i < Room_Count(); ++i) {
        const SRoomRecord* room = Room_Data(i);
        if (!room) continue;
        if (!CompileCreationCode(room->codeObject, "Room." + room->name)) return false;
        for (size_t k = 0; k < room->instances.size(); ++k) {
            const std::string name = "Instance." + room->name + "." + std::to_string(k);
            if (!CompileCreationCode(room->instances[k].codeObject, name)) {
                prepared = false;
                break;
            }
        }
    }
    return prepared;
}

// The unload leaves nothing of the game's rooms: no definitions, no room order, no steps.
void Room_Shutdown() {
    ClearTable();
    GameData().header.roomOrder.clear();
    GameData().header.roomOrder.shrink_to_fit();
    g_RunGlobals.stepCounter = 0;
}

int Room_Count() {
    return g_rooms.Count();
}

bool Room_Exists(int room) {
    return g_rooms.Exists(room);
}

SRoomRecord* Room_Data(int room) {
    return g_rooms.Data(room);
}

const char* Room_GetName(int room) {
    return g_rooms.Name(room);
}

int Room_Find(const char* name) {
    return g_rooms.Find(name);
}

int Room_Add() {
    auto room = std::make_unique<SRoomRecord>();
    // A new room starts from the reset values, where all three view flags are off; only a
    // room read from the game data clears the display unless told not to.
    room->clearWindowBeforePreDraw = false;
    const int index = g_rooms.Append(std::move(room), "__newroom");
    g_rooms.Data(index)->name = g_rooms.Name(index);
    Defined(g_rooms.Data(index));
    return index;
}

int Room_Duplicate(int room) {
    const SRoomRecord* source = Room_Data(room);
    if (!source) return -1;
    const int index = g_rooms.Append(std::make_unique<SRoomRecord>(*source), "__newroom");
    g_rooms.Data(index)->name = g_rooms.Name(index);
    Copied(g_rooms.Data(index), source);
    return index;
}

bool Room_Assign(int target, int source) {
    SRoomRecord* to = Room_Data(target);
    const SRoomRecord* from = Room_Data(source);
    if (!to || !from) return false;
    if (to == from) return true;
    const std::string name = to->name;
    *to = *from;
    to->name = name;
    Copied(to, from);
    return true;
}

int32_t Room_AddInstanceDefinition(int room, double x, double y, int32_t object) {
    SRoomRecord* definition = Room_Data(room);
    if (!definition) return -1;
    SRoomInstance instance;
    instance.x = Real_ToInt32(x);
    instance.y = Real_ToInt32(y);
    instance.object = object;
    instance.id = Instance_NextId();
    definition->instances.push_back(instance);
    return instance.id;
}

int32_t Room_AddTileDefinition(int room, SRoomTile tile) {
    SRoomRecord* definition = Room_Data(room);
    if (!definition) return -1;
    tile.id = Room_NextTileId();
    definition->tiles.push_back(tile);
    return tile.id;
}

void Room_ClearTileDefinitions(int room) {
    if (SRoomRecord* definition = Room_Data(room)) definition->tiles.clear();
}

void Room_SetBackgroundCheck(TBackgroundExists check) {
    g_backgroundCheck = check;
}

bool Room_BackgroundExists(int background) {
    if (g_backgroundCheck) return g_backgroundCheck(background);
    const auto& records = GameData().backgrounds;
    return background >= 0 && background < static_cast<int>(records.size()) &&
           records[static_cast<size_t>(background)].present;
}

int Room_MarkSpriteBBoxesDirty(int sprite) {
    SRoomInstanceLists* room = Room_CurrentInstanceLists();
    if (!room) return 0;
    for (SInstanceList* list : {&room->active, &room->deactivated})
        for (CObjectInstance* at = list->first; at; at = at->next)
            if (at->spriteIndex == sprite) at->bboxDirty = true;
    return 0;
}
