// The in-memory file handle: open, positioned reads and writes, write-back at close.
#include "engine/support/load_save_handle.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/support/load_save_files.h"
#include "engine/support/load_save_paths.h"

namespace {

// A file changed in more separate places than this is written whole at its close.
constexpr size_t kMostPatches = 64;

// A number never holds white space; longer runs than this are not numbers either.
constexpr size_t kLongestNumber = 4096;

bool IsSpace(uint8_t c) {
    return std::isspace(c) != 0;
}

bool IsDigit(const std::vector<uint8_t>& b, size_t at) {
    return at < b.size() && b[at] >= '0' && b[at] <= '9';
}

// The end of the longest decimal number from `at`: a sign, digits with at most one point
// (at least one digit), then an exponent only when digits follow it. Hexadecimal, "inf" and
// "nan" are not decimal numbers; a run longer than any number is cut.
size_t DecimalNumberEnd(const std::vector<uint8_t>& b, size_t at) {
    const size_t limit = std::min(b.size(), at + kLongestNumber);
    size_t p = at;
    if (p < limit && (b[p] == '+' || b[p] == '-')) ++p;
    bool digits = false;
    while (p < limit && IsDigit(b, p)) {
        ++p;
        digits = true;
    }
    if (p < limit && b[p] == '.') {
        ++p;
        while (p < limit && IsDigit(b, p)) {
            ++p;
            digits = true;
        }
    }
    if (!digits) return at;
    if (p < limit && (b[p] == 'e' || b[p] == 'E')) {
        size_t q = p + 1;
        if (q < limit && (b[q] == '+' || b[q] == '-')) ++q;
        if (q < limit && IsDigit(b, q)) {
            while (q < limit && IsDigit(b, q))
                ++q;
            p = q;
        }
    }
    return p;
}

// The bytes of the last file a handle wrote back to the save area, kept for the next open
// of it: a recording closes and opens its file again after every frame, and reading the
// whole file back each time grows with it. They stand for the file only while nothing has
// been opened, written, deleted or renamed since and the file on disk is the one written.
struct SKeptFile {
    std::string path;
    SFileIdentity identity;
    std::vector<uint8_t> bytes;
    uint64_t changes = 0;
    bool held = false;
};
SKeptFile g_kept;

// A kept file larger than this is not worth the memory it holds between opens.
constexpr size_t kMostKeptBytes = size_t{8} << 20;

bool SameFile(const SFileIdentity& a, const SFileIdentity& b) {
    return a.known && b.known && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modifiedNs == b.modifiedNs;
}

std::optional<std::vector<uint8_t>> TakeKept(const std::string& path,
                                             const SFileIdentity& identity) {
    std::optional<std::vector<uint8_t>> bytes;
    if (g_kept.held && g_kept.changes == SaveFile_Changes() && g_kept.path == path &&
        SameFile(g_kept.identity, identity))
        bytes = std::move(g_kept.bytes);
    g_kept = SKeptFile{};
    return bytes;
}

// `unchangedSince` is the file as it was read when nothing was written to it since.
void Keep(const std::string& path, std::vector<uint8_t>&& bytes,
          const SFileIdentity* unchangedSince) {
    g_kept = SKeptFile{};
    if (bytes.size() > kMostKeptBytes) return;
    const SFileIdentity identity = SaveFile_Identity(path);
    if (!identity.known || identity.size != bytes.size()) return;
    if (unchangedSince && !SameFile(identity, *unchangedSince)) return;
    g_kept.path = path;
    g_kept.identity = identity;
    g_kept.bytes = std::move(bytes);
    g_kept.changes = SaveFile_Changes();
    g_kept.held = true;
}

struct SOpenMode {
    bool read = false, write = false, append = false, text = false;
};

SOpenMode ParseMode(const char* mode) {
    SOpenMode m;
    for (const char* c = mode; *c; ++c) {
        switch (*c) {
            case 't':
                m.text = true;
                break;
            case 'r':
                m.read = true;
                break;
            case 'w':
            case '+':
                m.write = true;
                break;
            case 'a':
                m.read = m.write = m.append = true;
                break;
            default:
                break;
        }
    }
    return m;
}

// A handle over bytes read whole; `identity` is the save-area file at `readFrom` they came
// from, when they did.
std::unique_ptr<SLoadSaveFile> OverReadBytes(std::vector<uint8_t>&& bytes, bool text,
                                             const std::string& readFrom,
                                             const SFileIdentity& identity) {
    auto file = std::make_unique<SLoadSaveFile>();
    file->bytes = std::move(bytes);
    file->text = text;
    // Read whole and still that size: later writes may patch it in place.
    if (identity.known && identity.size == file->bytes.size()) {
        file->readFrom = readFrom;
        file->readIdentity = identity;
    }
    if (text && file->bytes.size() > 2 && file->bytes[0] == 0xef && file->bytes[1] == 0xbb &&
        file->bytes[2] == 0xbf)
        file->position = 3;
    return file;
}

// The write half of an open, once the read half has found the bytes or not.
std::unique_ptr<SLoadSaveFile> FinishOpen(std::unique_ptr<SLoadSaveFile> file,
                                          const std::string& path, const SOpenMode& m) {
    if (m.write) {
        if (!file) {
            file = std::make_unique<SLoadSaveFile>();
            file->text = m.text;
        } else if (m.append) {
            file->position = file->bytes.size();
        }
        file->name = path;
        file->writeBack = true;
    }
    if (file) file->changesAtOpen = SaveFile_Changes();
    return file;
}

}  // namespace

std::unique_ptr<SLoadSaveFile> LoadSave_FileOpen(const std::string& path, const char* mode) {
    const SOpenMode m = ParseMode(mode);
    std::unique_ptr<SLoadSaveFile> file;
    if (m.read) {
        std::optional<std::vector<uint8_t>> bytes = LoadSave_ReadProgramFile(path.c_str());
        std::string readFrom;
        SFileIdentity identity;
        if (!bytes) {
            readFrom = LoadSave_MakeSavePath(path.c_str());
            identity = SaveFile_Identity(readFrom);
            bytes = TakeKept(readFrom, identity);
            if (!bytes) bytes = LoadSave_ReadSaveFile(path.c_str());
            // Another handle open on the same file makes what either keeps at its close stale.
            SaveFile_NoteChange();
        }
        if (bytes) file = OverReadBytes(std::move(*bytes), m.text, readFrom, identity);
    }
    return FinishOpen(std::move(file), path, m);
}

std::unique_ptr<SLoadSaveFile> LoadSave_FileReopen(std::unique_ptr<SLoadSaveFile> handle,
                                                   const char* mode) {
    if (!handle) return nullptr;
    const std::string path = handle->name;
    const std::string readFrom = handle->readFrom;
    const bool patchable = handle->writeBack && !path.empty() && !readFrom.empty();
    LoadSave_FileClose(std::move(handle));
    const SOpenMode m = ParseMode(mode);
    // The handle's open found no program file there and resolved its name to `readFrom`, and
    // the close has just checked that resolution again and kept what it wrote there: an open
    // of the path now would find the same, without resolving it once more.
    if (!patchable || !m.read || !g_kept.held || g_kept.path != readFrom ||
        g_kept.changes != SaveFile_Changes())
        return nullptr;
    const SFileIdentity identity = g_kept.identity;
    std::vector<uint8_t> bytes = std::move(g_kept.bytes);
    g_kept = SKeptFile{};
    SaveFile_NoteChange();
    return FinishOpen(OverReadBytes(std::move(bytes), m.text, readFrom, identity), path, m);
}

std::unique_ptr<SLoadSaveFile> LoadSave_FileOpenForWriting(const std::string& path,
                                                           const char* mode) {
    if (path.empty()) return nullptr;
    // The close writes the bytes into the save area, also for a file read from the program
    // folder: that is where a file must be able to land.
    const std::string target = LoadSave_MakeSavePath(path.c_str());
    File_CreateParentDirectory(target);
    if (!File_CanBeWritten(target)) return nullptr;
    return LoadSave_FileOpen(path, mode);
}

std::unique_ptr<SLoadSaveFile> LoadSave_FileOverBytes(std::vector<uint8_t> bytes) {
    auto file = std::make_unique<SLoadSaveFile>();
    file->bytes = std::move(bytes);
    file->text = true;
    return file;
}

bool LoadSave_FileClose(std::unique_ptr<SLoadSaveFile> handle) {
    if (!handle || !handle->writeBack || handle->name.empty()) return true;
    // A file read from the save area and changed in a few places is patched where it changed;
    // anything else (a new file, one replaced since it was read) is written whole.
    if (!handle->readFrom.empty() &&
        handle->readFrom == LoadSave_MakeSavePath(handle->name.c_str())) {
        // Nothing else touched the save area while this handle was open: its bytes are the
        // file's once they are written.
        const bool alone = handle->changesAtOpen == SaveFile_Changes();
        const bool unchanged = handle->changed.empty();
        if (unchanged || SaveFile_WriteInPlace(handle->readFrom, handle->readIdentity,
                                               handle->bytes, handle->changed)) {
            if (alone)
                Keep(handle->readFrom, std::move(handle->bytes),
                     unchanged ? &handle->readIdentity : nullptr);
            return true;
        }
    }
    return LoadSave_WriteSaveFile(handle->name.c_str(), handle->bytes.data(), handle->bytes.size());
}

size_t LoadSave_FileTell(const SLoadSaveFile& file) {
    return file.position;
}

size_t LoadSave_FileSeek(SLoadSaveFile& file, int64_t offset, int base) {
    int64_t from;
    switch (base) {
        case 0:
            from = 0;
            break;
        case 1:
            from = int64_t(file.position);
            break;
        case 2:
            from = int64_t(file.bytes.size());
            break;
        default:
            return file.position;
    }
    const int64_t size = int64_t(file.bytes.size());
    // Offsets come from scripts: the sum is kept inside the bytes without overflowing.
    int64_t target = offset > size - from ? size : from + offset;
    if (target < 0) target = 0;
    file.position = size_t(target);
    return file.position;
}

bool LoadSave_FileEof(const SLoadSaveFile& file) {
    return file.position >= file.bytes.size();
}

bool LoadSave_FileEoln(const SLoadSaveFile& file) {
    if (LoadSave_FileEof(file)) return true;
    const uint8_t c = file.bytes[file.position];
    return c == '\r' || c == '\n';
}

int LoadSave_FileGetChar(SLoadSaveFile& file) {
    if (LoadSave_FileEof(file)) {
        if (file.position == file.bytes.size()) ++file.position;
        return 255;
    }
    return file.bytes[file.position++];
}

size_t LoadSave_FileReadReal(SLoadSaveFile& file, double* out) {
    const std::vector<uint8_t>& b = file.bytes;
    const size_t start = file.position;
    size_t at = start;
    while (at < b.size() && IsSpace(b[at]))
        ++at;
    const size_t end = DecimalNumberEnd(b, at);
    if (end == at) {
        // No number: nothing is consumed, white space included, as the C conversion does.
        *out = 0.0;
        return 0;
    }
    const std::string word(b.begin() + long(at), b.begin() + long(end));
    *out = std::strtod(word.c_str(), nullptr);
    file.position = end;
    return file.position - start;
}

void LoadSave_FileWrite(SLoadSaveFile& file, const void* data, size_t size) {
    if (size == 0) return;
    if (file.position + size > file.bytes.size()) file.bytes.resize(file.position + size);
    std::memcpy(file.bytes.data() + file.position, data, size);
    // Kept only for a file that may be patched in place; a write that continues the last
    // range (the usual run of small writes) widens it.
    if (!file.readFrom.empty()) {
        if (!file.changed.empty() && file.changed.back().first <= file.position &&
            file.position <= file.changed.back().second)
            file.changed.back().second = std::max(file.changed.back().second, file.position + size);
        else if (file.changed.size() < kMostPatches)
            file.changed.emplace_back(file.position, file.position + size);
        else
            file.readFrom.clear();  // changed all over: written whole
    }
    file.position += size;
}

void LoadSave_FileWriteText(SLoadSaveFile& file, const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n' && (k == 0 || text[k - 1] != '\r')) out += '\r';
        out += text[k];
    }
    LoadSave_FileWrite(file, out.data(), out.size());
}
