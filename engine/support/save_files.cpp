// Saved-game files: written through a temporary file and a rename, read whole.
#include "engine/support/save_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/console_log.h"

namespace {

// Shared by the functions below; a whole write is counted once its temporary file exists, so one
// that fails later is counted too.
SSaveFileCounts g_counts;
bool g_inPlaceAllowed = true;
// Both write functions raise this before any check, so a higher count does not prove that a file
// changed.
uint64_t g_changes = 0;

// Reads errno, so call it before anything else can overwrite that.
bool Fail(const std::string& what) {
    RunnerConsole().Output("_WriteFile: %s: %s\n", what.c_str(), std::strerror(errno));
    return false;
}

// One write may take fewer bytes than asked: if 6 of 10 go out, the loop goes on with the
// remaining 4. An interrupted call is repeated.
bool WriteAll(int fd, const uint8_t* data, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// The bytes written at `offset`, the file's position left alone.
bool WriteAllAt(int fd, const uint8_t* data, size_t length, off_t offset) {
    while (length > 0) {
        const ssize_t written = ::pwrite(fd, data, length, offset);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
        offset += written;
    }
    return true;
}

}  // namespace

bool SaveFile_WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    ++g_changes;
    // The temporary file lies beside the target because a rename cannot cross file systems.
    // mkstemp puts the real name into this string, which the later steps use.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return Fail(path);
    ++g_counts.wholeWrites, ++g_counts.fsyncs;
    g_counts.bytesWritten += bytes.size();
    // The data is synced before the rename, so the final name does not come to stand for bytes
    // still unwritten after a crash.
    const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        // After a failed write, close may have changed errno, so the saved value is reported;
        // otherwise the error is close's own.
        errno = written ? errno : savedErrno;
        Fail(path);
        ::unlink(temporary.c_str());
        return false;
    }
    // mkstemp makes the file private; a save is an ordinary file of the user's.
    ::chmod(temporary.c_str(), 0644);
    ++g_counts.renames;
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Fail(path);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

SFileIdentity SaveFile_Identity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    SFileIdentity id;
    id.device = uint64_t(st.st_dev);
    id.inode = uint64_t(st.st_ino);
    id.size = uint64_t(st.st_size);
    id.modifiedNs = int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    id.known = true;
    return id;
}

// Nothing here truncates, so a shorter buffer is refused: 80 bytes over 100 would leave the old
// last 20. False means either that nothing was tried or that a write failed.
bool SaveFile_WriteInPlace(const std::string& path, const SFileIdentity& since,
                           const std::vector<uint8_t>& bytes,
                           const std::vector<std::pair<size_t, size_t>>& changed) {
    ++g_changes;
    if (!g_inPlaceAllowed || !since.known || bytes.size() < since.size) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Checked on the open descriptor, so the file compared is the one written even if the path is
    // renamed meanwhile.
    const bool same =
        ::fstat(fd, &st) == 0 && uint64_t(st.st_dev) == since.device &&
        uint64_t(st.st_ino) == since.inode && uint64_t(st.st_size) == since.size &&
        int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec == since.modifiedNs;
    bool ok = same;
    for (size_t k = 0; ok && k < changed.size(); ++k) {
        const auto [from, to] = changed[k];
        // Ranges are half-open: {4, 4} is empty, and one reaching past the buffer is skipped
        // whole, not clipped.
        if (from >= to || to > bytes.size()) continue;
        ok = WriteAllAt(fd, bytes.data() + from, to - from, off_t(from));
        g_counts.bytesWritten += ok ? to - from : 0;
    }
    const bool closed = ::close(fd) == 0;
    if (same) ++g_counts.inPlaceWrites;
    // A mismatch is not logged, as no byte was written.
    if (same && !(ok && closed)) Fail(path);
    return same && ok && closed;
}

void SaveFile_AllowInPlace(bool allowed) {
    g_inPlaceAllowed = allowed;
}

uint64_t SaveFile_Changes() {
    return g_changes;
}

void SaveFile_NoteChange() {
    ++g_changes;
}

const SSaveFileCounts& SaveFile_Counts() {
    return g_counts;
}

// When the open fails, the caller's bytes stay as they were.
bool SaveFile_Read(const std::string& path, std::vector<uint8_t>* bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    ++g_counts.reads;
    bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}
