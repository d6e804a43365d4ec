// Saving a buffer range as a file and loading a file's bytes into a buffer.
#include <vector>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_files.h"

bool CBuffer::Save(const std::string& name, int32_t offset, int32_t size) const {
    return BufferFile_Write(name, GetRange(offset, size));
}

bool CBuffer::Load(const std::string& name, int32_t sourceOffset, int32_t sourceSize,
                   int32_t destinationOffset) {
    // Web addresses are never fetched by a load.
    if (name.rfind("http://", 0) == 0 || name.rfind("https://", 0) == 0) return false;
    std::vector<uint8_t> bytes;
    if (!BufferFile_Read(name, &bytes)) return false;
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    Buffer_CopyFromMemory(this, bytes.data(), static_cast<int32_t>(bytes.size()), sourceOffset,
                          sourceSize, destinationOffset, Grows() || Size() == 0, Wraps(), false);
    return true;
}
