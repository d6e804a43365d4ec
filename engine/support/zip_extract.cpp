// Command_Unzip over libzip and the zip_unzip builtin.
#include "engine/support/zip_extract.h"

#include <zip.h>

#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/platform/console_log.h"
#include "engine/support/load_save_files.h"
#include "engine/support/load_save_paths.h"

namespace {

// Unpacks an archive entry by entry into the save area and offers this to scripts as zip_unzip.
// Command_Unzip passes each name through SafeEntryName and holds each claimed size against
// Zip_Limits; ReadEntry then takes the bytes into memory and LoadSave_WriteSaveFile stores them.
// An entry that fails on the way is reported and passed over, and the rest go on. The limits are
// one shared object, so a change to them holds for every later extraction.
constexpr size_t kJoinedPathLimit = 1023;

// The entry's name below the folder, or empty when it would climb out of it.
std::string SafeEntryName(std::string name) {
    // Done first, so that the search for ".." below also sees the parts of a name written with
    // backslashes.
    for (char& c : name)
        if (c == '\\') c = '/';
    size_t start = name.find_first_not_of('/');
    if (start == std::string::npos) return std::string();
    name = name.substr(start);
    for (size_t at = 0; at <= name.size();) {
        size_t end = name.find('/', at);
        if (end == std::string::npos) end = name.size();
        // Whole parts are compared: a/../b is refused, while a..b/c passes.
        if (name.compare(at, end - at, "..") == 0) return std::string();
        at = end + 1;
    }
    return name;
}

bool ReadEntry(zip_t* archive, zip_uint64_t index, uint64_t size, std::vector<uint8_t>* out) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) return false;
    out->resize(size);
    uint64_t done = 0;
    // zip_fread may give fewer bytes than asked for, so the rest is asked for until it is
    // complete, ended or failed.
    while (done < size) {
        const zip_int64_t n = zip_fread(file, out->data() + done, size - done);
        if (n <= 0) break;
        if (static_cast<uint64_t>(n) < size - done)
            RunnerConsole().Output("read underflow detected");
        done += static_cast<uint64_t>(n);
    }
    zip_fclose(file);
    // Cut to the bytes that came; an entry that ends early still answers true with those.
    out->resize(done);
    return true;
}

}  // namespace

SZipLimits& Zip_Limits() {
    static SZipLimits limits;
    return limits;
}

int Command_Unzip(const std::string& archivePath, const std::string& folder) {
    int error = 0;
    zip_t* archive = zip_open(archivePath.c_str(), 0, &error);
    if (!archive) {
        RunnerConsole().Output("Unable to open %s for decompression", archivePath.c_str());
        return 0;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* stored = zip_get_name(archive, index, ZIP_FL_UNCHANGED);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (!stored || zip_stat_index(archive, index, 0, &stat) != 0) continue;
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size == 0) continue;  // folders, empty files
        const std::string name = SafeEntryName(stored);
        // The sizes come from the archive: nothing larger than the limits is read.
        const bool fits = stat.size <= Zip_Limits().maxEntryBytes &&
                          total + stat.size <= Zip_Limits().maxTotalBytes;
        std::vector<uint8_t> bytes;
        std::string target = folder.empty() ? name : folder + "/" + name;
        // A longer path is cut at its end, not refused.
        if (target.size() > kJoinedPathLimit) target.resize(kJoinedPathLimit);
        // The limits are tested before ReadEntry, which makes room for the whole claimed size
        // before it reads a byte.
        if (name.empty() || !fits || !ReadEntry(archive, index, stat.size, &bytes) ||
            !LoadSave_WriteSaveFile(target.c_str(), bytes.data(), bytes.size())) {
            RunnerConsole().Output("UNZIP: Failed to write compressed file entry :o");
            continue;
        }
        // Only written entries use up the total; a failed one leaves its share to those after it.
        total += bytes.size();
    }
    zip_close(archive);
    // Counts folders, empty files and failed entries too: an archive of one folder and two files
    // answers 3.
    return count > 0 ? static_cast<int>(count) : 0;
}

namespace {

CODE_BUILTIN(F_ZipUnzip) {
    // Set first, so that the early returns below leave the script with 0.
    VMValue_SetReal(result, 0);
    if (argc != 2) {
        Code_Error_Show("Wrong number of arguments to function or script.", false);
        return;
    }
    if (args[0].Kind() != KIND_STRING || args[1].Kind() != KIND_STRING) {
        Code_Error_Show("Wrong type of arguments to zip_unzip()", false);
        return;
    }
    const char* archive = args[0].str ? args[0].str : "";
    std::string path = LoadSave_ExistingPath(archive);
    // The save-area path is tried when no existing file is found, and the message for a failed
    // open then names that path.
    if (path.empty()) path = LoadSave_MakeSavePath(archive);
    VMValue_SetReal(result, Command_Unzip(path, args[1].str ? args[1].str : ""));
}

}  // namespace

void Zip_RegisterFunctions() {
    Code_Function_Register("zip_unzip", F_ZipUnzip, 2);
}
