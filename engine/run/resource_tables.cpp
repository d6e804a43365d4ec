// The hand-off from the walked game data to the object, script, path, timeline and room
// tables, and the preparation steps and asset finders those tables provide.
#include "engine/run/resource_tables.h"

#include "engine/base/runner_hooks.h"
#include "engine/code/code_table.h"
#include "engine/code/constants.h"
#include "engine/extension/extension_package.h"
#include "engine/form/form_layout.h"
#include "engine/loader/game_data.h"
#include "engine/loader/loader_services.h"
#include "engine/object/object_table.h"
#include "engine/path/path_table.h"
#include "engine/room/room_layers.h"
#include "engine/room/room_table.h"
#include "engine/script/script_table.h"
#include "engine/timeline/timeline_table.h"

namespace L = form_layout;

// Routes the chunks of the game data to their resource tables by tag and wires those tables into
// the loader, the constant lookup and the runner's hook table. Runner_InstallResourceTables stores
// the load, clear and free functions as loader services, so the loader reaches them through
// pointers. Loading reads the shared GameData(), so its base, size, header and walked records must
// be filled before a chunk is handed over. Clearing works per tag as loading does, while freeing
// here covers only paths and timelines.
bool Runner_LoadResourceTable(uint32_t tag, uint32_t at, uint32_t size) {
    SGameData& d = GameData();
    // The offset counts from the start of the whole game data: at 0x100 the chunk begins at base +
    // 0x100.
    const uint8_t* chunk = d.base + at;
    switch (tag) {
        case L::kObjt:
            // The same reset as clearing this tag, so the load does not rely on a clear having
            // come first.
            Object_InitTable();
            return Object_Load(chunk, size, d.base, d.size, d.header.formatVersion);
        case L::kScpt:
            return Script_LoadChunk(chunk, size, d.base, d.size);
        case L::kPath:
            return Path_Load(chunk, size, d.base, d.size);
        case L::kTmln:
            // Timelines and rooms come from records already walked, not from the chunk's bytes,
            // and the answer is true whatever the call does.
            TimeLine_Load(d.timelines, d.base, d.size);
            return true;
        // The id counters come with the header, wherever the rooms sit and whether or not
        // the game has any.
        case L::kGen8:
        case L::kGen7:
        case L::kGenl:
            Room_SetLastInstanceID(d.header.lastInstanceId);
            Room_SetLastTileID(d.header.lastTileId);
            return true;
        case L::kRoom:
            Room_Load(d.rooms);
            return true;
        default:
            // A tag without a table here is no failure.
            return true;
    }
}

void Runner_ClearResourceTable(uint32_t tag) {
    switch (tag) {
        case L::kPath:
            Path_Init();
            break;
        case L::kScpt:
            // Also installed as the freeScripts hook, so it can meet a script table that is
            // already empty.
            Script_Free();
            break;
        case L::kTmln:
            TimeLine_Init();
            break;
        case L::kObjt:
            Object_InitTable();
            break;
        case L::kRoom:
            Room_Init();
            break;
        default:
            break;
    }
}

// The loader's unload frees paths and timelines; the rooms went at their own shut-down step.
void Runner_FreeResourceTables() {
    Path_FreeAll();
    TimeLine_Shutdown();
}

void Runner_InstallResourceTables() {
    SLoaderServices& services = Loader_Services();
    services.loadTable = Runner_LoadResourceTable;
    services.clearTable = Runner_ClearResourceTable;
    services.freeTables = Runner_FreeResourceTables;
    services.appendCodeObject = [](int codeIndex) { return Code_AddByIndex(codeIndex, false); };
    services.extensionPrepare = [] {
        // GameData() is read when the service runs, not when it is installed. The extensions must
        // be loaded before they are prepared, and only the preparation's result is answered.
        Extension_Load(GameData().extensions);
        return Extension_Prepare();
    };
    services.constantPrepare = Code_Constant_Prepare;
    services.scriptPrepare = Script_Prepare;
    services.timelinePrepare = TimeLine_Prepare;
    services.objectPrepare = Object_Prepare;
    services.roomPrepare = Room_Prepare;

    using K = EConstantAssetKind;
    // Each finder must match its kind: a swapped pair would answer a name with an index into the
    // wrong table.
    Code_Constant_SetAssetFinder(K::kObject, Object_Find);
    Code_Constant_SetAssetFinder(K::kPath, Path_Find);
    Code_Constant_SetAssetFinder(K::kTimeline, TimeLine_Find);
    Code_Constant_SetAssetFinder(K::kScript, Script_IndexOf);
    Code_Constant_SetAssetFinder(K::kRoom, Room_Find);
}

// Writes to the table passed in, so it can be used while that table is still being built.
void Runner_InstallTableHooks(SRunnerHooks& hooks) {
    TimeLine_InstallRunnerHooks(hooks);
    hooks.freeScripts = Script_Free;
}
