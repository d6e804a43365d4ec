// Reading the header and options chunks, by format version and options layout.
#include "engine/loader/header_options.h"

#include <cstring>
#include <optional>

#include "engine/form/form_layout.h"
#include "engine/loader/record_read.h"

namespace H = form_layout::header;
namespace O = form_layout::options;
using record_read::StringAt;

namespace {

// The two halves travel as separate 32-bit words and are joined here into one signed 64-bit value.
int64_t Wide(uint32_t low, uint32_t high) {
    return int64_t(int32_t(low)) | int64_t(uint64_t(high) << 32);
}

// The low word comes first in the file and the high word four bytes later. `out` is written only
// when both reads succeed, so a failed read leaves the caller's value as it was.
bool WideAt(const CFormReader& form, uint64_t at, int64_t& out) {
    uint32_t low = 0, high = 0;
    if (!form.U32(at, low) || !form.U32(at + 4, high)) return false;
    out = Wide(low, high);
    return true;
}

// Window width, height and info flags (version 8 and later).
bool ReadWindow(const CFormReader& form, uint32_t at, uint32_t size, SGameHeader& h) {
    int32_t flags = 0;
    // The size test runs first, so a chunk that ends before the flags word is refused without
    // touching the window fields. Later failures can leave the width or height already replaced.
    if (size < H::kInfoFlags + 4 || !form.I32(at + H::kWindowWidth, h.windowWidth) ||
        !form.I32(at + H::kWindowHeight, h.windowHeight) || !form.I32(at + H::kInfoFlags, flags))
        return false;
    h.infoFlags = uint32_t(flags);
    return true;
}

// The fields of a header a record must hold for its version, so reads past the chunk fail.
bool FitsChunk(uint32_t chunkSize, uint32_t fieldEnd) {
    // `fieldEnd` is the offset just past the field, so a field that ends exactly at the chunk's
    // end still fits.
    return fieldEnd <= chunkSize;
}

}  // namespace

bool Room_LoadOrder(const CFormReader& form, uint32_t header, uint32_t headerSize, int version,
                    std::vector<int32_t>& order) {
    const uint32_t orderAt = form_layout::header::RoomOrderOffset(version);
    uint32_t count = 0;
    // The size is checked in two steps: first that the count word fits, then that all the indices
    // do. With the order at 100 and 3 rooms the chunk needs 100 + 4 + 12 = 116 bytes. The sum is
    // done in 64 bits because a count of 0x40000000 times 4 would wrap to 0 in 32 bits and pass.
    // `order` stays untouched on failure.
    if (orderAt + 4 > headerSize || !form.U32(header + orderAt, count) ||
        uint64_t(orderAt) + 4 + uint64_t(count) * 4 > headerSize)
        return false;
    order.resize(count);
    for (uint32_t k = 0; k < count; ++k)
        form.I32(header + orderAt + 4 + 4 * k, order[k]);
    return true;
}

// Fields go straight into `h` as they are read, so after a false return it can be half filled.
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
        // The flag is only ever switched on here: a value set before the call survives a header
        // without the bit.
        h.steam = h.steam || (h.infoFlags & 0x1000) != 0;
    }
    // Fields from offset 100 on exist only where they end before the version's room order
    // (a version above 14 keeps its room order at 100).
    const uint32_t orderAt = H::RoomOrderOffset(version);
    // Tells whether this version has the field at all. A 4-byte field at offset 100 ends at 104,
    // so with the room order at 100 it counts as absent, however new the version is.
    const auto has = [&](int since, uint32_t field, uint32_t bytes) {
        return version >= since && field + bytes <= orderAt;
    };
    // Kept apart from `has` because the outcomes differ: an absent field is skipped and `h` keeps
    // what it held, while a field that should exist but runs past the chunk fails the whole read.
    const auto fits = [&](uint32_t field, uint32_t bytes) {
        return FitsChunk(size, field + bytes);
    };
    if (has(10, H::kDisplayName, 4) &&
        (!fits(H::kDisplayName, 4) || !StringAt(form, at + H::kDisplayName, h.displayName)))
        return false;
    if (has(11, H::kTargetFlags, 8) &&
        (!fits(H::kTargetFlags, 8) || !WideAt(form, at + H::kTargetFlags, h.targetFlags)))
        return false;
    // Set again here, so a reused header without this field does not keep an older value. The
    // other optional fields are not reset.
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

// Reads the format version again instead of relying on the pre-scan, and leaves the names and the
// `steam` flag alone.
bool ApplyGameHeader(const CFormReader& form, uint32_t at, uint32_t size, SGameHeader& h) {
    if (!FitsChunk(size, H::kGameName) || !form.U8(at + H::kFormatVersion, h.formatVersion) ||
        !form.I32(at + H::kGameId, h.gameId) ||
        !form.Has(at + H::kIdentifier, H::kIdentifierSize) ||
        !form.I32(at + H::kLastInstanceId, h.lastInstanceId) ||
        !form.I32(at + H::kLastTileId, h.lastTileId))
        return false;
    // The copy has no bounds check of its own; it relies on the Has() test above, so the two must
    // stay in this order.
    std::memcpy(h.identifier, form.Base() + at + H::kIdentifier, H::kIdentifierSize);
    const int version = h.formatVersion;
    if (version >= 8) {
        if (!ReadWindow(form, at, size, h)) return false;
    }
    // The room order comes last, so when it is refused the other fields have already been
    // replaced.
    return Room_LoadOrder(form, at, size, version, h.roomOrder);
}

namespace {

// A text reference of the chunk; a null reference is an absent text.
bool OptionalStringAt(const CFormReader& form, uint64_t at, std::optional<std::string>& out) {
    std::string text;
    bool isNull = false;
    if (!StringAt(form, at, text, &isNull)) return false;
    // Absent and empty texts stay distinct: a null reference gives nullopt, a reference to an
    // empty text gives an empty string.
    out = isNull ? std::nullopt : std::optional<std::string>(std::move(text));
    return true;
}

// Constants: {name, value} reference pairs.
bool ReadConstants(const CFormReader& form, uint64_t countAt, uint32_t chunkEnd,
                   SOptionRecord& record) {
    uint32_t count = 0;
    if (!form.U32(countAt, count)) return false;
    const uint64_t pairsAt = countAt + 4;
    // `chunkEnd` is a position in the image, not a length. Testing it before the list is sized
    // keeps a damaged count from causing a huge allocation.
    if (pairsAt + uint64_t(count) * O::kConstantSize > chunkEnd) return false;
    record.constants.assign(count, {});
    for (uint32_t k = 0; k < count; ++k) {
        SOptionConstant& constant = record.constants[k];
        if (!OptionalStringAt(form, pairsAt + k * O::kConstantSize, constant.name) ||
            !OptionalStringAt(form, pairsAt + k * O::kConstantSize + 4, constant.value))
            return false;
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
    {136, option_flag::kFromFormat5},
};

bool LoadOldLayout(const CFormReader& form, uint32_t at, uint32_t end, SOptionRecord& r) {
    // This one length test stands in for checks on the fixed words, which is why the reads below
    // ignore their results.
    if (at + uint64_t(O::kOldConstants) > end) return false;
    r.oldForm = true;
    for (const auto& s : kOldSwitches) {
        int32_t word = 0;
        form.I32(at + s.offset, word);
        // Any nonzero word counts as on: a 5 at offset 52 sets just bit 0x100. The bits add up
        // from the cleared record that Option_Load passes in.
        if (word != 0) r.flags |= s.bit;
    }
    form.I32(at + 20, r.value16);
    form.U32(at + O::kOldWindowColour, r.windowColour);
    form.I32(at + O::kOldColourDepth, r.colourDepth);
    form.I32(at + O::kOldDisplaySize, r.resolution);
    form.I32(at + O::kOldRefreshRate, r.frequency);
    form.I32(at + 56, r.value36);
    form.I32(at + 84, r.value40);
    form.U32(at + 104, r.dataOffset);
    form.I32(at + 112, r.value56);
    return ReadConstants(form, at + O::kOldConstantCount, end, r);
}

bool LoadNewLayout(const CFormReader& form, uint32_t at, uint32_t end, SOptionRecord& r) {
    if (at + uint64_t(O::kConstants) > end) return false;
    // Here the switches already share one word, taken whole, and `oldForm` stays false. The
    // remaining values land in the same fields as in the old layout.
    form.U32(at + O::kFlags, r.flags);
    form.I32(at + O::kStoredA, r.value16);
    form.U32(at + O::kWindowColour, r.windowColour);
    form.I32(at + O::kColourDepth, r.colourDepth);
    form.I32(at + O::kDisplaySize, r.resolution);
    form.I32(at + O::kRefreshRate, r.frequency);
    form.I32(at + O::kStoredB, r.value36);
    form.I32(at + O::kStoredC, r.value40);
    form.U32(at + O::kStringRef, r.dataOffset);
    form.I32(at + O::kStoredSwitch, r.value56);
    return ReadConstants(form, at + O::kConstantCount, end, r);
}

}  // namespace

bool Option_Load(const CFormReader& form, uint32_t at, uint32_t size, SOptionRecord& record,
                 bool* outside) {
    bool localOutside = false;
    bool& out = outside ? *outside : localOutside;
    out = false;
    // Starting from a fresh record matters because the old layout only adds flag bits and would
    // otherwise keep those of an earlier load.
    record = SOptionRecord{};
    const uint32_t end = at + size;
    int32_t marker = 0, layout = 0;
    if (!form.I32(at + O::kMarker, marker) || !form.I32(at + O::kLayoutVersion, layout)) {
        out = true;
        return false;
    }
    // The sign of the marker picks the layout: zero or above is the old one, negative the new one,
    // and only the new one has its layout version checked.
    if (marker >= 0) {
        out = !LoadOldLayout(form, at, end, record);
        return !out;
    }
    // `outside` stays false here, which lets the caller tell an unknown layout version from a
    // record that does not fit.
    if (layout != 2) return false;
    out = !LoadNewLayout(form, at, end, record);
    return !out;
}
