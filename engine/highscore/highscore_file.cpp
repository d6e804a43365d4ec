// Reading and writing the table's file, bounds-checked against the stored length.
#include "engine/highscore/highscore_file.h"

#include <cstring>
#include <optional>

#include "engine/base/program_paths.h"
#include "engine/support/load_save_files.h"
#include "engine/support/load_save_paths.h"
#include "engine/support/save_files.h"

namespace {

// Converts the high-score table to and from a block of bytes and moves that block to and from
// disk. Loading finds the path, reads the whole file and decodes it into the shared table; saving
// checks the changed flag, then encodes and writes. An empty path, meaning no save area, skips the
// disk step but still clears the flag.
constexpr uint8_t kMagic[4] = {'H', 'I', 'S', 'C'};
constexpr uint8_t kPadding = 0xF0;

void PutU32(std::vector<uint8_t>* out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out->push_back(static_cast<uint8_t>(value >> shift));
}

// The caller must have checked that four bytes are there. The casts come before the shifts so that
// a top byte of 0x80 or more does not shift into an int's sign bit.
uint32_t GetU32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// At most the limit, never splitting a UTF-8 sequence.
size_t NameBytes(const std::string& name) {
    size_t length = name.size();
    if (length <= kHighScoreMaxNameBytes) return length;
    length = kHighScoreMaxNameBytes;
    // Looks at the first byte that would be cut off. If a two-byte character sits at 255 and 256,
    // byte 256 is a continuation, so the length drops to 255 and the whole character goes.
    while (length > 0 && (static_cast<uint8_t>(name[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

// Empty, without the refusal line, while there is no save area to keep the table in.
std::string TablePath() {
    const std::optional<std::string> area = GetSavePrePend();
    if (!area || area->empty()) return std::string();
    return LoadSave_MakeSavePath(kHighScoreFileName);
}

}  // namespace

std::vector<uint8_t> HighScore_Encode(const SHighScoreTable& table) {
    std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
    // Holds the place of the total length, which is filled in once all entries are written.
    PutU32(&out, 0);
    for (const SHighScoreEntry& entry : table.places) {
        const size_t length = NameBytes(entry.name);
        PutU32(&out, static_cast<uint32_t>(length));
        out.insert(out.end(), entry.name.begin(), entry.name.begin() + static_cast<long>(length));
        // The outer remainder turns 4 into 0 for aligned names: length 5 gets 3 bytes of padding,
        // length 8 none.
        out.insert(out.end(), (4 - length % 4) % 4, kPadding);
        PutU32(&out, static_cast<uint32_t>(entry.score));
    }
    const auto total = static_cast<uint32_t>(out.size());
    for (int i = 0; i < 4; ++i)
        out[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(total >> (8 * i));
    return out;
}

bool HighScore_Decode(const std::vector<uint8_t>& bytes, SHighScoreTable* table) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
    const uint32_t stored = GetU32(bytes.data() + 4);
    if (stored > bytes.size()) return false;
    const size_t end = stored;
    size_t at = 8;
    for (SHighScoreEntry& entry : table->places) {
        // The sizes are unsigned, so end < 4 has to be tested before the subtraction, which would
        // otherwise wrap.
        if (end < 4 || at > end - 4) break;
        const uint32_t length = GetU32(bytes.data() + at);
        if (length > kHighScoreMaxNameBytes) break;
        const size_t padded = (length + 3u) & ~size_t{3};
        // The check above keeps this subtraction from wrapping. With at 8, end 24 and length 5,
        // padded is 8 and 12 bytes are needed of the 12 left, so the entry fits and at moves to
        // 24.
        if (padded + 4 > end - at - 4) break;
        entry.name.assign(reinterpret_cast<const char*>(bytes.data() + at + 4), length);
        entry.score = static_cast<int32_t>(GetU32(bytes.data() + at + 4 + padded));
        at += 4 + padded + 4;
    }
    return true;
}

void HighScore_ReadFile(const std::string& path) {
    SHighScoreTable& table = HighScore_Table();
    if (!path.empty())
        if (const auto bytes = LoadSave_ReadWholeFile(path)) HighScore_Decode(*bytes, &table);
    table.changed = false;
}

void HighScore_WriteFile(const std::string& path) {
    SHighScoreTable& table = HighScore_Table();
    if (!path.empty()) SaveFile_WriteAtomically(path, HighScore_Encode(table));
    table.changed = false;
}

void HighScore_Load() {
    HighScore_ReadFile(TablePath());
}

void HighScore_Save() {
    if (!HighScore_Table().changed) return;
    const std::string path = TablePath();
    if (!path.empty()) File_CreateParentDirectory(path);
    HighScore_WriteFile(path);
}
