// Reading the header and options chunks, by format version and options layout.
#include "engine/loader/header_options.h"

#include <cstdlib>
#include <cstring>

#include "engine/loader/form_layout.h"
#include "engine/loader/record_read.h"

namespace H = form_layout::header;
namespace O = form_layout::options;
using record_read::StringAt;

namespace {

int64_t Wide(uint32_t low, uint32_t high) {
    return int64_t(int32_t(low)) | int64_t(uint64_t(high) << 32);
}

bool WideAt(const CFormReader& form, uint64_t at, int64_t& out) {
    uint32_t low = 0, high = 0;
    if (!form.U32(at, low) || !form.U32(at + 4, high)) return false;
    out = Wide(low, high);
    return true;
}

// Window width, height and info flags (version 8 and later).
bool ReadWindow(const CFormReader& form, uint32_t at, uint32_t size, SGameHeader& h) {
    int32_t flags = 0;
    if (size < H::kInfoFlags + 4 || !form.I32(at + H::kWindowWidth, h.windowWidth) ||
        !form.I32(at + H::kWindowHeight, h.windowHeight) || !form.I32(at + H::kInfoFlags, flags))
        return false;
    h.infoFlags = uint32_t(flags);
    return true;
}

// The fields of a header a record must hold for its version, so reads past the chunk fail.
bool FitsChunk(uint32_t chunkSize, uint32_t fieldEnd) {
    return fieldEnd <= chunkSize;
}

}  // namespace

bool Header_ReadPrescan(const CFormReader& form, uint32_t at, uint32_t size, SGameHeader& h) {
    if (!FitsChunk(size, H::kGameName + 4) || !form.U8(at + H::kDebugFlags, h.debugFlags) ||
        !form.U8(at + H::kFormatVersion, h.formatVersion) ||
        !StringAt(form, at + H::kFileName, h.fileName) ||
        !StringAt(form, at + H::kConfigName, h.configName) ||
        !StringAt(form, at + H::kGameName, h.gameName) || !form.I32(at + H::kGameId, h.gameId))
        return false;
    const int version = h.formatVersion;
    if (version >= 8) {
        if (!ReadWindow(form, at, size, h)) return false;
        h.steam = h.steam || (h.infoFlags & 0x1000) != 0;
    }
    // Fields from offset 100 on exist only where they end before the version's room order
    // (a version above 14 keeps its room order at 100).
    const uint32_t orderAt = H::RoomOrderOffset(version);
    const auto has = [&](int since, uint32_t field, uint32_t bytes) {
        return version >= since && field + bytes <= orderAt;
    };
    const auto fits = [&](uint32_t field, uint32_t bytes) {
        return FitsChunk(size, field + bytes);
    };
    if (has(10, H::kDisplayName, 4) &&
        (!fits(H::kDisplayName, 4) || !StringAt(form, at + H::kDisplayName, h.displayName)))
        return false;
    if (has(11, H::kTargetFlags, 8) &&
        (!fits(H::kTargetFlags, 8) || !WideAt(form, at + H::kTargetFlags, h.targetFlags)))
        return false;
    h.functionClasses = -1;
    if (has(12, H::kFunctionClasses, 8) &&
        (!fits(H::kFunctionClasses, 8) ||
         !WideAt(form, at + H::kFunctionClasses, h.functionClasses)))
        return false;
    if (has(13, H::kSteamAppId, 4) &&
        (!fits(H::kSteamAppId, 4) || !form.I32(at + H::kSteamAppId, h.steamAppId)))
        return false;
    if (has(14, H::kDebuggerPort, 4) &&
        (!fits(H::kDebuggerPort, 4) || !form.I32(at + H::kDebuggerPort, h.debuggerPort)))
        return false;
    return true;
}

bool ApplyGameHeader(const CFormReader& form, uint32_t at, uint32_t size, SGameHeader& h) {
    if (!FitsChunk(size, H::kGameName) || !form.U8(at + H::kFormatVersion, h.formatVersion) ||
        !form.I32(at + H::kGameId, h.gameId) ||
        !form.Has(at + H::kIdentifier, H::kIdentifierSize) ||
        !form.I32(at + H::kLastInstanceId, h.lastInstanceId) ||
        !form.I32(at + H::kLastTileId, h.lastTileId))
        return false;
    std::memcpy(h.identifier, form.Base() + at + H::kIdentifier, H::kIdentifierSize);
    const int version = h.formatVersion;
    if (version >= 8) {
        if (!ReadWindow(form, at, size, h)) return false;
    }
    // The room order: count, then indices, at the version's position inside the chunk.
    const uint32_t orderAt = H::RoomOrderOffset(version);
    uint32_t count = 0;
    if (!FitsChunk(size, orderAt + 4) || !form.U32(at + orderAt, count) ||
        uint64_t(orderAt) + 4 + uint64_t(count) * 4 > size)
        return false;
    h.roomOrder.resize(count);
    for (uint32_t k = 0; k < count; ++k)
        form.I32(at + orderAt + 4 + 4 * k, h.roomOrder[k]);
    return true;
}

void Option_Init(SGameOptions& options) {
    options = SGameOptions{};
    options.flags = O::kFlagShowCursor | O::kFlagAltEnter;
}

namespace {

// Constants: {name, value} reference pairs; VersionMajor/Minor also set the game's version.
bool ReadConstants(const CFormReader& form, uint64_t countAt, uint32_t chunkEnd,
                   SGameOptions& options) {
    uint32_t count = 0;
    if (!form.U32(countAt, count)) return false;
    const uint64_t pairsAt = countAt + 4;
    if (pairsAt + uint64_t(count) * O::kConstantSize > chunkEnd) return false;
    options.constants.clear();
    for (uint32_t k = 0; k < count; ++k) {
        std::string name, value;
        if (!StringAt(form, pairsAt + k * O::kConstantSize, name) ||
            !StringAt(form, pairsAt + k * O::kConstantSize + 4, value))
            return false;
        if (name == "VersionMajor") options.versionMajor = std::atoi(value.c_str());
        if (name == "VersionMinor") options.versionMinor = std::atoi(value.c_str());
        options.constants.emplace_back(std::move(name), std::move(value));
    }
    return true;
}

// Old layout: one word per switch; the offsets of the words that are plain switches.
struct SOldSwitch {
    uint32_t offset, bit;
};
constexpr SOldSwitch kOldSwitches[] = {
    {0, 0x1},
    {4, 0x2},
    {O::kOldNewAudio, O::kFlagNewAudio},
    {12, 0x8},
    {O::kOldShowCursor, O::kFlagShowCursor},
    {24, 0x20},
    {28, 0x40},
    {O::kOldSetDisplayMode, O::kFlagSetDisplayMode},
    {52, 0x100},
    {O::kOldAltEnter, O::kFlagAltEnter},
    {64, 0x400},
    {68, 0x800},
    {72, 0x1000},
    {76, 0x2000},
    {80, 0x4000},
    {O::kOldFreezeInactive, O::kFlagFreezeInactive},
    {92, 0x10000},
    {108, 0x20000},
    {116, 0x40000},
    {124, 0x100000},
    {O::kOldAbortOnError, O::kFlagAbortOnError},
    {O::kOldUninitialisedError, O::kFlagUninitialisedError},
};

bool LoadOldLayout(const CFormReader& form, uint32_t at, uint32_t end, int version,
                   SGameOptions& o) {
    if (at + uint64_t(O::kOldConstants) > end) return false;
    int32_t word = 0;
    o.flags = 0;
    for (const auto& s : kOldSwitches) {
        form.I32(at + s.offset, word);
        if (word != 0) o.flags |= s.bit;
    }
    if (version >= 5) {
        form.I32(at + 136, word);
        if (word != 0) o.flags |= 0x800000;
    }
    uint32_t colour = 0;
    form.I32(at + 20, o.storedA);
    form.U32(at + O::kOldWindowColour, colour);
    o.windowColour = colour | 0xff000000u;
    form.I32(at + O::kOldColourDepth, o.colourDepth);
    form.I32(at + O::kOldDisplaySize, o.displaySize);
    form.I32(at + O::kOldRefreshRate, o.refreshRate);
    form.I32(at + 56, o.storedB);
    form.I32(at + 84, o.storedC);
    if (!StringAt(form, at + 104, o.storedString)) return false;
    form.I32(at + 112, word);
    o.storedSwitch = word != 0;
    return ReadConstants(form, at + O::kOldConstantCount, end, o);
}

}  // namespace

namespace {

bool LoadNewLayout(const CFormReader& form, uint32_t at, uint32_t end, int version,
                   SGameOptions& o) {
    if (at + uint64_t(O::kConstants) > end) return false;

    // The switches that are read; 0x80000 is not, 0x800000 only from version 5.
    uint32_t readable = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400 |
                        0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000 | 0x10000 | 0x20000 | 0x40000 |
                        0x100000 | 0x200000 | 0x400000 | 0x1000000 | 0x2000000;
    if (version >= 5) readable |= 0x800000;
    uint32_t flags = 0, colour = 0, storedSwitch = 0;
    form.U32(at + O::kFlags, flags);
    o.flags = flags & readable;
    form.I32(at + O::kStoredA, o.storedA);
    form.U32(at + O::kWindowColour, colour);
    o.windowColour = colour | 0xff000000u;
    form.I32(at + O::kColourDepth, o.colourDepth);
    form.I32(at + O::kDisplaySize, o.displaySize);
    form.I32(at + O::kRefreshRate, o.refreshRate);
    form.I32(at + O::kStoredB, o.storedB);
    form.I32(at + O::kStoredC, o.storedC);
    if (!StringAt(form, at + O::kStringRef, o.storedString)) return false;
    form.U32(at + O::kStoredSwitch, storedSwitch);
    o.storedSwitch = int32_t(storedSwitch);
    return ReadConstants(form, at + O::kConstantCount, end, o);
}

}  // namespace

bool Option_Load(const CFormReader& form, uint32_t at, uint32_t size, int version, SGameOptions& o,
                 bool* outside) {
    bool localOutside = false;
    bool& out = outside ? *outside : localOutside;
    out = false;
    const uint32_t end = at + size;
    int32_t marker = 0, layout = 0;
    if (!form.I32(at + O::kMarker, marker) || !form.I32(at + O::kLayoutVersion, layout)) {
        out = true;
        return false;
    }
    if (marker >= 0) {
        out = !LoadOldLayout(form, at, end, version, o);
        return !out;
    }
    if (layout != 2) return false;
    out = !LoadNewLayout(form, at, end, version, o);
    return !out;
}
