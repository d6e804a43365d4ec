// The game data once walked: the header, the options and the records of every chunk read so
// far, plus the header pre-scan and the chunk walker that fill them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/form/chunk_records.h"
#include "engine/loader/header_options.h"

struct SGameData {
    uint8_t* base = nullptr;  // the FORM image in use (writable; patched by the readers)
    size_t size = 0;

    SGameHeader header;  // the options read with it are g_GameOptions (game_options.h)

    // What the pre-scan found; the walk keeps it.
    struct SPrescan {
        bool headerScanned = false;
        uint32_t stringsAt = 0, stringCount = 0;  // STRG offsets list
        uint32_t codeAt = 0, codeCount = 0;       // CODE entry offsets, bytecode games only
        uint32_t codeSize = 0;                    // bytes of those offsets the chunk holds
        bool codeFromEntries = false;
        uint32_t variAt = 0, variWords = 0;
    } prescan;

    uint32_t tpagAt = 0;  // TPAG list, for the texture step
    uint32_t txtrAt = 0;

    RecordList<SExtensionPackageRecord> extensions;
    RecordList<SSoundRecord> sounds;
    std::vector<std::string> audioGroups;
    std::vector<SAudioEntry> audio;
    RecordList<SBackgroundRecord> backgrounds;
    RecordList<SPathRecord> paths;
    RecordList<SScriptChunkRecord> scripts;
    RecordList<STimelineRecord> timelines;
    RecordList<SObjectRecord> objects;
    RecordList<SRoomRecord> rooms;
    uint32_t objectMarker = 0;  // set by a marked sprite word in an object record

    // Code objects made from code indices by the room reader (when no code subsystem is
    // installed): position -> code index, -1 for none.
    std::vector<int32_t> codeObjects;
};

SGameData& GameData();
// Empties the walked records and the backgrounds and resets the game options.
void GameData_Clear();

// The pre-scan: header fields needed before the window exists, strings, bytecode positions.
void ReadGameHeader(uint8_t* data, size_t size);
// The walk: every chunk to its reader. False when the data's length does not match its head,
// a chunk runs past the end, a reader met a reference outside the data, or a tag is unknown.
bool ReadGameChunks(uint8_t* data, size_t size);
