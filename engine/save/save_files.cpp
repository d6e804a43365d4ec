// Saved-game files: written through a temporary file and a rename, read whole.
#include "engine/save/save_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/debug/console.h"

namespace {

// Replaces a file by writing a temporary one and renaming it into place, and reads files back in
// one go. Each failing step reports through Fail, which takes its reason from errno and so must
// run before any other call can change it.
bool Fail(const std::string& what) {
    RunnerConsole().Output("_WriteFile: %s: %s\n", what.c_str(), std::strerror(errno));
    return false;
}

// write may accept fewer bytes than asked, so the loop advances by what was taken and retries
// after an interrupting signal.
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

}  // namespace

bool SaveFile_WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return Fail(path);
    const bool written = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // close can overwrite errno, so the reason for a failed write or fsync is kept first.
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        errno = written ? errno : savedErrno;
        Fail(path);
        ::unlink(temporary.c_str());
        return false;
    }
    // mkstemp makes the file private; a save is an ordinary file of the user's.
    ::chmod(temporary.c_str(), 0644);
    // The temporary shares the target's directory, so the rename stays within one file system.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        Fail(path);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool SaveFile_Read(const std::string& path, std::vector<uint8_t>* bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}
