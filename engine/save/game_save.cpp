// Writing a saved game: the run header, the named globals, the kept rooms and the virtual
// buttons, into a buffer, a script's buffer or a file of the save area.
#include "engine/save/game_save.h"

#include <memory>
#include <vector>

#include "engine/base/game_loop_state.h"
#include "engine/base/program_paths.h"
#include "engine/base/run_state.h"
#include "engine/code/buffer_fields.h"
#include "engine/host/paths.h"
#include "engine/object/instance_table.h"
#include "engine/platform/console_log.h"
#include "engine/room/room_data.h"
#include "engine/room/room_layers.h"
#include "engine/room/room_switch.h"
#include "engine/save/save_buffer.h"
#include "engine/save/save_services.h"
#include "engine/support/save_files.h"
#include "engine/variable/variable_access.h"

namespace {

// Serialises the running game into one stream: GameSave_Write puts down the header, the globals,
// the kept rooms and the virtual buttons, in that fixed order. The fields carry no names or tags,
// so a reader can only find them by taking them back in the same order and types. GameSave_ToFile
// collects the stream in memory and hands it to the file writer, while GameSave_ToBuffer writes
// straight into a script's buffer.
void GameSave_WriteHeader(IBuffer* buffer) {
    const SRunGlobals& run = g_RunGlobals;
    Field_WriteInt(buffer, kSaveMarker);
    Field_WriteInt(buffer, run.gameId);
    Field_WriteInt(buffer, g_GameLoop.currentRoomIndex);
    Field_WriteInt(buffer, g_GameLoop.pendingRoom);
    Field_WriteInt(buffer, run.transitionKind);
    Field_WriteInt(buffer, run.score);
    Field_WriteFlag(buffer, run.showScore);
    Field_WriteFlag(buffer, run.captionShown);
    Field_WriteText(buffer, run.captionScore);
    Field_WriteInt(buffer, run.lives);
    Field_WriteFlag(buffer, run.showLives);
    Field_WriteText(buffer, run.captionLives);
    // Health goes out as a 64-bit real, so its fraction survives.
    buffer->Write(eBuffer_F64, run.health);
    Field_WriteFlag(buffer, run.showHealth);
    Field_WriteText(buffer, run.captionHealth);
    Field_WriteInt(buffer, run.cursorSprite);
    // The step counter travels as 32 bits, wrapping like the original field.
    Field_WriteInt(buffer, static_cast<int32_t>(static_cast<uint32_t>(run.stepCounter)));
    Field_WriteFlag(buffer, run.drawEventsEnabled);
}

// Writes the room count and the two last-used ids ahead of the rooms themselves.
void GameSave_WriteRooms(IBuffer* buffer) {
    const std::vector<std::unique_ptr<CRoomData>>& rooms = Room_KeptCopies();
    Field_WriteInt(buffer, static_cast<int32_t>(rooms.size()));
    Field_WriteInt(buffer, Instance_LastId());
    Field_WriteInt(buffer, Room_LastTileId());
    for (const std::unique_ptr<CRoomData>& room : rooms) {
        // A flag precedes each room, so an empty slot still holds its place: three slots with the
        // middle one null give set, clear, set, with room data after the first and third.
        Field_WriteFlag(buffer, room != nullptr);
        if (room) room->WriteToBuffer(buffer);
    }
}

// The section has a marker of its own. With no provider installed the slot list is empty, and the
// section is just the marker and a zero count.
void IO_SaveVirtualButtons(IBuffer* buffer) {
    const SSaveServices& services = Save_Services();
    const std::vector<SVirtualButtonSlot> slots =
        services.virtualButtons ? services.virtualButtons() : std::vector<SVirtualButtonSlot>{};
    Field_WriteInt(buffer, kSaveMarker);
    Field_WriteInt(buffer, static_cast<int32_t>(slots.size()));
    for (const SVirtualButtonSlot& slot : slots) {
        for (int16_t word : slot.words)
            buffer->Write(eBuffer_S16, word);
        for (int32_t field : slot.fields)
            Field_WriteInt(buffer, field);
    }
}

}  // namespace

void GameSave_Write(IBuffer* buffer) {
    GameSave_WriteHeader(buffer);
    Variable_SaveGlobals(buffer);
    GameSave_WriteRooms(buffer);
    IO_SaveVirtualButtons(buffer);
}

// Both path checks come before any serialising, so a refused name costs nothing and touches no
// file.
bool GameSave_ToFile(const std::string& name) {
    const std::optional<std::string> area = GetSavePrePend();
    if (!area) {
        RunnerConsole().Output("WARNING: game_save: there is no save area for %s\n", name.c_str());
        return false;
    }
    const std::optional<std::string> path = host::ResolveInside(*area, name);
    if (!path) {
        RunnerConsole().Output("WARNING: game_save: %s is not a file of the save area\n",
                               name.c_str());
        return false;
    }
    // The whole stream is built in memory first; the disk sees it only once complete.
    CSaveBuffer buffer;
    GameSave_Write(&buffer);
    return SaveFile_WriteAtomically(*path, buffer.Bytes());
}

bool GameSave_ToBuffer(int32_t id) {
    const SSaveServices& services = Save_Services();
    // An empty std::function throws when called, hence the test before asking for the buffer.
    IBuffer* buffer = services.buffer ? services.buffer(id) : nullptr;
    if (!buffer) return false;
    GameSave_Write(buffer);
    return true;
}
