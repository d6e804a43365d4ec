// The header chunk (GEN8) and the options chunk (OPTN): what they hold once read, and their
// readers. The header is read twice: the pre-scan takes what the window needs, the walk
// applies the rest (room order, id counters).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/game_options.h"
#include "engine/form/form_reader.h"

struct SGameHeader {
    uint8_t debugFlags = 0;
    uint8_t formatVersion = 0;
    std::string fileName, configName, gameName;
    std::string displayName = "Made with Quarvel: Vantor";
    int32_t lastInstanceId = 0, lastTileId = 0, gameId = 0;
    uint8_t identifier[16] = {};
    int32_t windowWidth = 0, windowHeight = 0;
    uint32_t infoFlags = 0;
    int64_t targetFlags = 0;
    int64_t functionClasses = -1;  // before version 12 every bit counts as set
    int32_t steamAppId = 0;
    int32_t debuggerPort = 6502;
    std::vector<int32_t> roomOrder;
    bool steam = false;
};

// Reads the room order out of a header chunk of the format version: the count at the
// version's position, then the indices. False when the order runs past the chunk.
bool Room_LoadOrder(const CFormReader& form, uint32_t header, uint32_t headerSize, int version,
                    std::vector<int32_t>& order);

// The pre-scan's part: debug flags, version, names, ids, flags, window size.
bool Header_ReadPrescan(const CFormReader& form, uint32_t chunk, uint32_t chunkSize,
                        SGameHeader& header);
// The walk's part: ids, counters, window size again and the room order.
bool ApplyGameHeader(const CFormReader& form, uint32_t chunk, uint32_t chunkSize,
                     SGameHeader& header);

// Reads an options record of either layout into the one options model's record (the masking
// of bits by format and form is Option_Apply's); false for a bad layout version, or with
// `outside` set, for a record that runs outside its chunk or the image.
bool Option_Load(const CFormReader& form, uint32_t chunk, uint32_t chunkSize, SOptionRecord& record,
                 bool* outside = nullptr);
