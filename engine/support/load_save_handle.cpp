// The in-memory file handle: open, positioned reads and writes, write-back at close.
#include "engine/support/load_save_handle.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/support/load_save_files.h"

namespace {

// A number never holds white space; longer runs than this are not numbers either.
constexpr size_t kLongestNumber = 4096;

bool IsSpace(uint8_t c) {
    return std::isspace(c) != 0;
}

}  // namespace

std::unique_ptr<SLoadSaveFile> LoadSave_FileOpen(const std::string& path, const char* mode) {
    bool read = false, write = false, append = false, text = false;
    for (const char* m = mode; *m; ++m) {
        switch (*m) {
            case 't':
                text = true;
                break;
            case 'r':
                read = true;
                break;
            case 'w':
            case '+':
                write = true;
                break;
            case 'a':
                read = write = append = true;
                break;
            default:
                break;
        }
    }
    std::unique_ptr<SLoadSaveFile> file;
    if (read) {
        std::optional<std::vector<uint8_t>> bytes = LoadSave_ReadProgramFile(path.c_str());
        if (!bytes) bytes = LoadSave_ReadSaveFile(path.c_str());
        if (bytes) {
            file = std::make_unique<SLoadSaveFile>();
            file->bytes = std::move(*bytes);
            file->text = text;
            if (text && file->bytes.size() > 2 && file->bytes[0] == 0xef &&
                file->bytes[1] == 0xbb && file->bytes[2] == 0xbf)
                file->position = 3;
        }
    }
    if (write) {
        if (!file) {
            file = std::make_unique<SLoadSaveFile>();
            file->text = text;
        } else if (append) {
            file->position = file->bytes.size();
        }
        file->name = path;
        file->writeBack = true;
    }
    return file;
}

std::unique_ptr<SLoadSaveFile> LoadSave_FileOverBytes(std::vector<uint8_t> bytes) {
    auto file = std::make_unique<SLoadSaveFile>();
    file->bytes = std::move(bytes);
    file->text = true;
    return file;
}

bool LoadSave_FileClose(std::unique_ptr<SLoadSaveFile> handle) {
    if (!handle || !handle->writeBack || handle->name.empty()) return true;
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
    const size_t start = file.position;
    size_t at = start;
    while (at < file.bytes.size() && IsSpace(file.bytes[at]))
        ++at;
    size_t end = at;
    while (end < file.bytes.size() && end - at < kLongestNumber && !IsSpace(file.bytes[end]))
        ++end;
    const std::string word(file.bytes.begin() + long(at), file.bytes.begin() + long(end));
    char* stop = nullptr;
    *out = std::strtod(word.c_str(), &stop);
    const size_t used = size_t(stop - word.c_str());
    if (used == 0) {
        // No number: nothing is consumed, white space included, as the C conversion does.
        *out = 0.0;
        return 0;
    }
    file.position = at + used;
    return file.position - start;
}

void LoadSave_FileWrite(SLoadSaveFile& file, const void* data, size_t size) {
    if (size == 0) return;
    if (file.position + size > file.bytes.size()) file.bytes.resize(file.position + size);
    std::memcpy(file.bytes.data() + file.position, data, size);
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
