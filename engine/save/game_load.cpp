// Loading a saved game: the whole stream is read into a staging copy and checked, and only
// a sound one replaces the run state; a damaged one is refused and changes nothing.
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/game_loop_state.h"
#include "engine/base/program_paths.h"
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/buffer_fields.h"
#include "engine/code/code_table.h"
#include "engine/form/chunk_records.h"
#include "engine/host/paths.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/platform/console_log.h"
#include "engine/room/room_data.h"
#include "engine/room/room_definitions.h"
#include "engine/room/room_draw.h"
#include "engine/room/room_layers.h"
#include "engine/room/room_switch.h"
#include "engine/save/game_save.h"
#include "engine/save/save_buffer.h"
#include "engine/save/save_services.h"
#include "engine/support/save_files.h"
#include "engine/timeline/timeline_table.h"
#include "engine/variable/variable_access.h"

namespace {

struct SSavedHeader {
    int32_t gameId = 0;
    int32_t room = 0;
    int32_t pendingRoom = kRoomNothingPending;
    int32_t transitionKind = 0;
    int32_t score = 0;
    bool showScore = false;
    bool captionShown = false;
    std::string captionScore;
    int32_t lives = 0;
    bool showLives = false;
    std::string captionLives;
    double health = 0;
    bool showHealth = false;
    std::string captionHealth;
    int32_t cursorSprite = -1;
    int32_t stepCounter = 0;
    bool drawEventsEnabled = true;
};

// Everything a save holds, read but not yet applied. Its rooms' instances are in no table
// or object list, so discarding it touches nothing of the running game.
struct SLoadStage {
    SSavedHeader header;
    SSavedGlobals globals;
    std::vector<std::unique_ptr<CRoomData>> rooms;
    int32_t lastInstanceId = 0;
    int32_t lastTileId = 0;
    std::vector<SVirtualButtonSlot> buttons;

    SLoadStage() = default;
    SLoadStage(const SLoadStage&) = delete;
    SLoadStage& operator=(const SLoadStage&) = delete;
    ~SLoadStage() {
        for (std::unique_ptr<CRoomData>& room : rooms)
            if (room) room->DiscardDetachedInstances();
        Variable_DiscardGlobals(&globals);
    }
};

// The marker is read first, on its own: a stream without it is no save at all.
bool ReadMarker(IBuffer* buffer) {
    int32_t marker = 0;
    return Field_ReadInt(buffer, &marker) && marker == kSaveMarker;
}

// The header's fields, after the marker read on its own.
bool GameSave_ReadHeader(IBuffer* buffer, SSavedHeader* h) {
    return Field_ReadInt(buffer, &h->gameId) && Field_ReadInt(buffer, &h->room) &&
           Field_ReadInt(buffer, &h->pendingRoom) && Field_ReadInt(buffer, &h->transitionKind) &&
           Field_ReadInt(buffer, &h->score) && Field_ReadFlag(buffer, &h->showScore) &&
           Field_ReadFlag(buffer, &h->captionShown) && Field_ReadText(buffer, &h->captionScore) &&
           Field_ReadInt(buffer, &h->lives) && Field_ReadFlag(buffer, &h->showLives) &&
           Field_ReadText(buffer, &h->captionLives) && Field_ReadDouble(buffer, &h->health) &&
           Field_ReadFlag(buffer, &h->showHealth) && Field_ReadText(buffer, &h->captionHealth) &&
           Field_ReadInt(buffer, &h->cursorSprite) && Field_ReadInt(buffer, &h->stepCounter) &&
           Field_ReadFlag(buffer, &h->drawEventsEnabled);
}

bool GameSave_ReadRooms(IBuffer* buffer, SLoadStage* stage) {
    int32_t count = 0;
    if (!Field_ReadInt(buffer, &count) || count < 0 ||
        !Field_ReadInt(buffer, &stage->lastInstanceId) ||
        !Field_ReadInt(buffer, &stage->lastTileId))
        return false;
    // Slots are added as they are read: a damaged count runs into the end of the buffer
    // instead of asking for memory up front.
    for (int32_t i = 0; i < count; ++i) {
        bool present = false;
        if (!Field_ReadFlag(buffer, &present)) return false;
        stage->rooms.emplace_back(present ? std::make_unique<CRoomData>() : nullptr);
        if (present && !stage->rooms.back()->ReadFromBuffer(buffer)) return false;
    }
    return true;
}

// The slots are staged with the rest of the save; the button table takes them (and their
// count) only when the whole load is applied.
bool IO_RestoreVirtualButtons(IBuffer* buffer, std::vector<SVirtualButtonSlot>* slots) {
    int32_t marker = 0, count = 0;
    if (!Field_ReadInt(buffer, &marker) || marker != kSaveMarker ||
        !Field_ReadInt(buffer, &count) || count < 0 || count > kVirtualButtonSlots)
        return false;
    slots->resize(static_cast<size_t>(count));
    for (SVirtualButtonSlot& slot : *slots) {
        for (int16_t& word : slot.words) {
            double read;
            if (!buffer->Read(eBuffer_S16, &read)) return false;
            word = static_cast<int16_t>(Real_ToInt32(read));
        }
        for (int32_t& field : slot.fields)
            if (!Field_ReadInt(buffer, &field)) return false;
    }
    return true;
}

bool IsRunCode(int32_t code) {
    return code == kRoomNothingPending || code == kRoomEndGame || code == kRoomRestartGame ||
           code == kRoomLoadGame || code == kRoomEndRun;
}

// The facts that the parts cannot check one by one: the current room is one of the saved
// rooms, a pending goto names a room of this game, instance ids are unique and leave room
// for the next id, and every timeline an instance runs is one of this game's (below 0: none).
// The last id is raised to the largest saved id when it lags.
bool CheckConsistency(SLoadStage* stage) {
    const SSavedHeader& h = stage->header;
    if (h.room < 0 || h.room >= static_cast<int32_t>(stage->rooms.size()) ||
        !stage->rooms[static_cast<size_t>(h.room)])
        return false;
    if (h.pendingRoom < 0 ? !IsRunCode(h.pendingRoom) : !Room_Definition(h.pendingRoom))
        return false;
    std::unordered_set<int32_t> ids;
    int32_t largest = stage->lastInstanceId;
    for (const std::unique_ptr<CRoomData>& room : stage->rooms) {
        if (!room) continue;
        for (const SInstanceList* list : {&room->lists.active, &room->lists.deactivated}) {
            for (const CObjectInstance* at = list->first; at; at = at->next) {
                if (at->id < 0 || !ids.insert(at->id).second) return false;
                if (at->timelineIndex >= 0 && !TimeLine_Exists(at->timelineIndex)) return false;
                if (at->id > largest) largest = at->id;
            }
        }
    }
    if (largest == std::numeric_limits<int32_t>::max()) return false;
    stage->lastInstanceId = largest;
    return true;
}

// Called after the marker was read.
bool ReadStage(IBuffer* buffer, bool wholeStream, SLoadStage* stage) {
    if (!GameSave_ReadHeader(buffer, &stage->header) ||
        !Variable_ReadGlobals(buffer, &stage->globals) || !GameSave_ReadRooms(buffer, stage) ||
        !IO_RestoreVirtualButtons(buffer, &stage->buttons))
        return false;
    if (wholeStream) {
        // A file holds one save and nothing after it.
        const auto* bytes = dynamic_cast<const CSaveBuffer*>(buffer);
        if (bytes && !bytes->AtEnd()) return false;
    }
    return CheckConsistency(stage);
}

void ApplyHeader(const SSavedHeader& h) {
    SRunGlobals& run = g_RunGlobals;
    run.gameId = h.gameId;
    g_GameLoop.currentRoomIndex = h.room;
    g_GameLoop.pendingRoom = h.pendingRoom;
    run.transitionKind = h.transitionKind;
    run.score = h.score;
    run.showScore = h.showScore;
    run.captionShown = h.captionShown;
    run.captionScore = h.captionScore;
    run.lives = h.lives;
    run.showLives = h.showLives;
    run.captionLives = h.captionLives;
    run.health = h.health;
    run.showHealth = h.showHealth;
    run.captionHealth = h.captionHealth;
    run.cursorSprite = h.cursorSprite;
    run.stepCounter = h.stepCounter;
    run.drawEventsEnabled = h.drawEventsEnabled;
}

// Every room and instance of the running game goes; the staged ones take their places.
void ApplyRooms(SLoadStage* stage) {
    if (CRoomData* current = Room_Current()) {
        current->ClearActiveList();
        current->ClearDeactivatedList();
    }
    InstanceTable_FreeAll();
    SetCurrentRoom(nullptr);
    std::vector<std::unique_ptr<CRoomData>>& kept = Room_KeptCopies();
    kept.clear();
    kept = std::move(stage->rooms);
    Instance_SetLastId(stage->lastInstanceId);
    Room_SetLastTileID(stage->lastTileId);
    // What a save does not hold comes from the room's definition again.
    for (size_t i = 0; i < kept.size(); ++i) {
        const SRoomRecord* definition = Room_Definition(static_cast<int>(i));
        if (!kept[i] || !definition) continue;
        kept[i]->creationCode =
            definition->creationCode >= 0 ? Code_GetByIndex(definition->creationCode) : nullptr;
        kept[i]->physicsWorld = definition->physicsWorld;
    }
    CRoomData* room = kept[static_cast<size_t>(stage->header.room)].get();
    SetCurrentRoom(room);
    // The window takes the loaded room's size, as it does when a room starts.
    Room_FitWindow(*room);
    for (CObjectInstance* at = room->lists.active.first; at; at = at->next) {
        if (!at->deactivated) at->JoinObjectLists(at->object);
        InstanceTable_Add(at);
    }
    for (CObjectInstance* at = room->lists.deactivated.first; at; at = at->next)
        InstanceTable_Add(at);
}

void Apply(SLoadStage* stage) {
    ApplyHeader(stage->header);
    Variable_ApplyGlobals(&stage->globals);
    ApplyRooms(stage);
    const SSaveServices& services = Save_Services();
    if (services.setVirtualButtons) services.setVirtualButtons(stage->buttons);
}

// The load queue: a file's bytes owned here, or the id of a script's buffer, looked up
// again when the load runs so that a buffer deleted meanwhile is never read.
struct SLoadQueue {
    std::unique_ptr<CSaveBuffer> file;
    std::optional<int32_t> bufferId;
    std::string keptName;
};
SLoadQueue g_queue;

void WarnAlreadyQueued() {
    RunnerConsole().Output("WARNING: Load game being ignored due to load game already queued\n");
}

std::optional<std::string> ExistingFileInside(const std::optional<std::string>& folder,
                                              const std::string& name) {
    if (!folder) return std::nullopt;
    std::optional<std::string> path = host::ResolveInside(*folder, name);
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    return file ? path : std::nullopt;
}

}  // namespace

bool GameLoad_FromStream(IBuffer* buffer, bool wholeStream) {
    // Without the marker the load stops quietly; a save damaged further on is reported.
    if (!ReadMarker(buffer)) return false;
    SLoadStage stage;
    if (!ReadStage(buffer, wholeStream, &stage)) {
        RunnerConsole().Output("WARNING: Game load failed, the saved game is damaged\n");
        return false;
    }
    Apply(&stage);
    return true;
}

bool GameLoad_QueueBuffer(int32_t id) {
    if (g_queue.file) {
        WarnAlreadyQueued();
        return false;
    }
    const SSaveServices& services = Save_Services();
    if (!services.buffer || !services.buffer(id)) {
        RunnerConsole().Output("WARNING: No buffer available for %d\n", id);
        return false;
    }
    g_queue.bufferId = id;
    return true;
}

void GameLoad_FromFile(const std::string& name) {
    std::optional<std::string> path = ExistingFileInside(GetSavePrePend(), name);
    if (!path) path = ExistingFileInside(std::optional<std::string>(GetGameDirectory()), name);
    std::vector<uint8_t> bytes;
    if (!path || !SaveFile_Read(*path, &bytes)) {
        // A name found in neither area has no path to name: the warning names none.
        RunnerConsole().Output("WARNING: Game load failed, %s not found\n",
                               path ? path->c_str() : "");
        return;
    }
    if (g_queue.file) {
        WarnAlreadyQueued();
        return;
    }
    g_queue.file = std::make_unique<CSaveBuffer>(std::move(bytes));
    g_queue.bufferId.reset();
}

bool GameLoad_RunQueued() {
    std::unique_ptr<CSaveBuffer> file = std::move(g_queue.file);
    const std::optional<int32_t> id = std::exchange(g_queue.bufferId, std::nullopt);
    if (file) return GameLoad_FromStream(file.get(), true);
    if (!id) return false;
    const SSaveServices& services = Save_Services();
    IBuffer* buffer = services.buffer ? services.buffer(*id) : nullptr;
    if (!buffer) {
        RunnerConsole().Output("WARNING: No buffer available for %d\n", *id);
        return false;
    }
    return GameLoad_FromStream(buffer, false);
}

void GameLoad_ClearQueue() {
    g_queue.file.reset();
    g_queue.bufferId.reset();
}

void GameLoad_KeepName(const std::string& name) {
    g_queue.keptName = name;
}

void Save_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.runQueuedGameLoad = [] { GameLoad_RunQueued(); };
    hooks.loadGameFromFile = [] {
        if (!g_queue.keptName.empty()) GameLoad_FromFile(g_queue.keptName);
    };
    hooks.forgetLoadName = [] { g_queue.keptName.clear(); };
}
