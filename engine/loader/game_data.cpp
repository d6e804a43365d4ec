// The header pre-scan and the chunk walker: every chunk of the FORM container goes to its
// reader in file order, each read bounds-checked against the image.
#include "engine/loader/game_data.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/background/background.h"
#include "engine/code/code_compiled.h"
#include "engine/font/font_table.h"
#include "engine/form/form_layout.h"
#include "engine/loader/code_binding.h"
#include "engine/loader/game_loader.h"
#include "engine/loader/loader_services.h"
#include "engine/platform/console_log.h"
#include "engine/shader/shader.h"
#include "engine/sprite/sprite_table.h"

namespace L = form_layout;

SGameData& GameData() {
    static SGameData data;
    return data;
}

namespace {

// The records of the last walk go; the header and the pre-scan stay.
void ClearRecords() {
    SGameData& d = GameData();
    SGameData fresh;
    fresh.base = d.base;
    fresh.size = d.size;
    fresh.header = std::move(d.header);
    fresh.prescan = d.prescan;
    d = std::move(fresh);
}

// Every resource table and the options, in the order the walk empties them.
void ClearTables() {
    SLoaderServices& services = Loader_Services();
    services.clearTable(L::kSond);
    Sprite_Init();
    ClearRecords();
    Background_Init();
    services.clearTable(L::kPath);
    services.clearTable(L::kScpt);
    Font_Init();
    services.clearTable(L::kTmln);
    services.clearTable(L::kObjt);
    services.clearTable(L::kRoom);
    Option_Init();
}

struct SChunk {
    uint32_t tag;
    uint32_t at;  // offset of the data from the FORM start
    uint32_t size;
};

std::string TagText(uint32_t tag) {
    char text[5] = {};
    std::memcpy(text, &tag, 4);
    return text;
}

// True when the container's length word matches the data.
bool LengthMatches(const CFormReader& form) {
    uint32_t body = 0;
    // Offsets are 32-bit words, so every chunk must start below 4 GiB.
    return form.U32(4, body) && uint64_t(body) + L::kContainerHead == form.Size() &&
           form.Size() <= UINT32_MAX;
}

// Calls `visit` for each chunk; false when a chunk's size runs past the end of the data.
template <typename Visit>
bool ForEachChunk(const CFormReader& form, Visit visit) {
    uint64_t at = L::kContainerHead;
    while (at < form.Size()) {
        SChunk chunk{};
        if (!form.U32(at, chunk.tag) || !form.U32(at + 4, chunk.size) ||
            !form.Has(at + L::kChunkHead, chunk.size)) {
            RunnerConsole().Output("Chunk at %llu runs past the end of the data\n",
                                   static_cast<unsigned long long>(at));
            return false;
        }
        chunk.at = uint32_t(at + L::kChunkHead);
        visit(chunk);
        at = uint64_t(chunk.at) + chunk.size;
    }
    return true;
}

// The walk makes a code object for each room's creation code, writes over each placed
// instance's code index the position of a code object made from it, and clears the
// instance-list offset of a room without instances.
bool PatchRoomInstances(const CFormReader& form, uint8_t* data, uint32_t chunk) {
    SGameData& d = GameData();
    std::vector<uint32_t> offsets;
    if (!form.List(chunk, offsets) || offsets.size() != d.rooms.size()) return false;
    for (size_t k = 0; k < offsets.size(); ++k) {
        if (!d.rooms[k].present) continue;
        SRoomRecord& room = d.rooms[k].record;
        room.codeObject = Loader_Services().appendCodeObject(room.creationCode);
        if (room.instances.empty()) {
            const uint32_t zero = 0;
            std::memcpy(data + offsets[k] + L::room::kInstanceList, &zero, 4);
            continue;
        }
        for (auto& instance : room.instances) {
            if (instance.recordOffset == 0) continue;  // an empty slot
            instance.codeObject = Loader_Services().appendCodeObject(instance.creationCode);
            const int32_t position = instance.codeObject;
            std::memcpy(data + instance.recordOffset + L::room::kInstanceCreationCode, &position,
                        4);
        }
    }
    return true;
}

// One chunk of the walk; false when its reader met a reference outside the data.
bool ProcessChunk(const CFormReader& form, uint8_t* data, const SChunk& c, bool& unknown) {
    SGameData& d = GameData();
    const int version = d.header.formatVersion;
    const bool newAudio = g_GameOptions.NewAudio();
    switch (c.tag) {
        case L::kGen8:
        case L::kGen7:
        case L::kGenl:
            return ApplyGameHeader(form, c.at, c.size, d.header);
        case L::kOptn: {
            // A bad layout version leaves the defaults; only a record outside the data fails.
            bool outside = false;
            SOptionRecord record;
            if (Option_Load(form, c.at, c.size, record, &outside)) Option_Apply(record, version);
            return !outside;
        }
        case L::kExtn:
            return Records_ReadExtensions(form, c.at, d.extensions);
        case L::kSond:
            RunnerConsole().Output(newAudio ? "Audio_Load()\n" : "Sound_Init()\n");
            return Records_ReadSounds(form, c.at, d.sounds);
        case L::kAgrp:
            if (!newAudio) return true;
            RunnerConsole().Output("AudioGroup_Load()\n");
            return Records_ReadAudioGroups(form, c.at, d.audioGroups);
        case L::kAudo:
            RunnerConsole().Output(newAudio ? "Audio_WAVs()\n" : "Wave_Init()\n");
            return Records_ReadAudioData(form, c.at, d.audio);
        case L::kBgnd:
            return Background_LoadChunk(form, c.at, data, d.backgrounds);
        case L::kPath:
            return Records_ReadPaths(form, c.at, d.paths);
        case L::kScpt:
            return Records_ReadScripts(form, c.at, d.scripts);
        case L::kTmln:
            return Records_ReadTimelines(form, c.at, d.timelines);
        case L::kObjt:
            return Records_ReadObjects(form, c.at, version, d.objects, d.objectMarker);
        case L::kRoom:
            return Records_ReadRooms(form, c.at, version, d.backgrounds, d.rooms) &&
                   PatchRoomInstances(form, data, c.at);
        case L::kFunc:
            return FUNC_Load(data, form.Size(), c.at, c.size);
        case L::kTpag:
            d.tpagAt = c.at;
            return true;
        case L::kTxtr:
            d.txtrAt = c.at;
            return Loader_Services().textureLoadChunk(data, form.Size(), c.at, c.size, d.tpagAt);
        case L::kSprt:
            return Sprite_Load(form, c.at);
        case L::kFont:
            return Font_LoadChunk(data, form.Size(), c.at, c.size);
        case L::kShdr:
            return Shader_LoadChunk(data, form.Size(), c.at, c.size);
        // Bytecode needs nothing more.
        case L::kCode:
        case L::kVari:
        case L::kStrg:
        case L::kDafl:
        case L::kHelp:
        case L::kStat:
            return true;
        default:
            unknown = true;
            return true;
    }
}

}  // namespace

void ReadGameHeader(uint8_t* data, size_t size) {
    SGameData& d = GameData();
    d.base = data;
    d.size = size;
    // Nothing of the previous game's header or chunks carries over: a field this game's
    // version lacks keeps its built-in value.
    d.header = {};
    d.prescan = {};
    const CFormReader form(data, size);
    if (!LengthMatches(form)) return;
    ForEachChunk(form, [&](const SChunk& c) {
        if (c.size == 0) return;
        switch (c.tag) {
            case L::kGen7:
            case L::kGen8:
            case L::kGenl:
                RunnerConsole().Output("Get Header Information\n");
                d.prescan.headerScanned = Header_ReadPrescan(form, c.at, c.size, d.header);
                RunnerConsole().Output("InitQVSFunctions\n");
                Loader_Services().registerBuiltins();
                break;
            case L::kCode:
                RunnerConsole().Output("Code_Load()\n");
                d.prescan.codeFromEntries = true;
                form.U32(c.at, d.prescan.codeCount);
                d.prescan.codeAt = c.at + 4;
                d.prescan.codeSize = c.size >= 4 ? c.size - 4 : 0;
                // Bytecode games count their valid code indices from the CODE chunk.
                Loader_State().codeEntryCount = int(d.prescan.codeCount);
                break;
            case L::kStrg:
                RunnerConsole().Output("ID_STRG\n");
                form.U32(c.at, d.prescan.stringCount);
                d.prescan.stringsAt = c.at + 4;
                break;
            case L::kVari:
                RunnerConsole().Output("VARI_Load()\n");
                VARI_Load(data, size, c.at, c.size);
                d.prescan.variAt = c.at;
                d.prescan.variWords = c.size / 4;
                break;
            default:
                break;
        }
    });
}

namespace {
// The CODE records whose offsets lie inside the chunk and the data; 0 without a CODE chunk.
int BytecodeRecordCount(const SGameData& d, size_t size) {
    if (!d.prescan.codeFromEntries || d.prescan.codeAt > size ||
        d.prescan.codeAt % alignof(uint32_t) != 0)
        return 0;
    const size_t fit = std::min<size_t>(d.prescan.codeSize / 4, (size - d.prescan.codeAt) / 4);
    return int(std::min<size_t>({d.prescan.codeCount, fit, size_t(INT32_MAX)}));
}
}  // namespace

void GameData_Clear() {
    ClearRecords();
    Background_Init();
    Option_Init();
}

bool ReadGameChunks(uint8_t* data, size_t size) {
    RunnerConsole().Output("initialise everything!\n");
    ClearTables();
    SGameData& d = GameData();
    d.base = data;
    d.size = size;
    const CFormReader form(data, size);

    const CompiledGameDescriptor* descriptor = Loader_Descriptor();
    // Also 0, so a game without compiled slots after one with them gives named lists again.
    Loader_Services().setInstanceSlots(descriptor ? descriptor->instanceSlotCount : 0);
    const int bytecodeRecords = BytecodeRecordCount(d, size);
    Code_SetGameData(
        data, size,
        bytecodeRecords ? reinterpret_cast<const uint32_t*>(data + d.prescan.codeAt) : nullptr,
        bytecodeRecords);
    if (bytecodeRecords && d.prescan.stringsAt >= 4) Code_SetGameStrings(d.prescan.stringsAt - 4);
    if (descriptor) {
        if (descriptor->globalSlotCount > 0)
            Loader_Services().createGlobalSlots(descriptor->globalSlotCount);
        Code_AttachCompiledTable(*descriptor, d.prescan.codeFromEntries, bytecodeRecords);
    }

    bool result = true;
    if (!LengthMatches(form)) {
        // Data whose length disagrees with its head holds nothing we can trust.
        RunnerConsole().Output("Game data length %zu does not match its header\n", size);
        result = false;
    } else {
        const bool walked = ForEachChunk(form, [&](const SChunk& c) {
            const std::string tag = TagText(c.tag);
            RunnerConsole().Output("Process Chunk: %s   %u\n", tag.c_str(), c.size);
            if (c.size == 0) return;
            bool unknown = false;
            if (!ProcessChunk(form, data, c, unknown)) {
                RunnerConsole().Output("Chunk %s holds a reference outside the data\n",
                                       tag.c_str());
                result = false;
            } else if (!Loader_Services().loadTable(c.tag, c.at, c.size)) {
                RunnerConsole().Output("Chunk %s was refused by its table\n", tag.c_str());
                result = false;
            }
            if (unknown) {
                RunnerConsole().Output("unknown Chunk %s:%d\n", tag.c_str(), int32_t(c.tag));
                result = false;
            }
        });
        result = result && walked;
    }
    if (CompiledGameDescriptor* descriptor = Loader_Descriptor()) Code_BindReferences(*descriptor);
    return result;
}
