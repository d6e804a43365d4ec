// The buffer table and the creation of buffers by kind.
#include "engine/buffer/buffer_table.h"

#include <vector>

#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_async.h"
#include "engine/code/code_error.h"

namespace {

// Owns the buffers and gives them their ids: an id is an index into one vector of unique_ptr, and
// an empty pointer marks a free slot. The vector is built on first use. Growing it moves only the
// pointers, so a CBuffer from Buffer_Get stays valid until its id is deleted or the table is
// freed. Freed ids are handed out again, lowest first.
std::vector<std::unique_ptr<CBuffer>>& Table() {
    static std::vector<std::unique_ptr<CBuffer>> table;
    return table;
}

// The lowest empty slot; a full table doubles (32 slots at first) and gives its first new one.
int32_t FreeSlot() {
    std::vector<std::unique_ptr<CBuffer>>& table = Table();
    for (size_t i = 0; i < table.size(); ++i) {
        if (!table[i]) return static_cast<int32_t>(i);
    }
    const size_t first = table.size();
    // With 32 slots taken, the table grows to 64 and id 32 is given.
    table.resize(first == 0 ? 32 : first * 2);
    return static_cast<int32_t>(first);
}

}  // namespace

CBuffer* Buffer_Get(int32_t id) {
    const std::vector<std::unique_ptr<CBuffer>>& table = Table();
    if (id < 0 || static_cast<size_t>(id) >= table.size()) return nullptr;
    return table[static_cast<size_t>(id)].get();
}

int32_t Buffer_Add(std::unique_ptr<CBuffer> buffer) {
    const int32_t id = FreeSlot();
    Table()[static_cast<size_t>(id)] = std::move(buffer);
    return id;
}

int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment) {
    if (kind < eBufferKind_Fixed || kind > eBufferKind_Vertex) {
        VM_RuntimeError(
            "Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, "
            "buffer_fast, buffer_vbuffer");
        return -1;
    }
    // The fast kind is built from the size alone; the alignment is dropped.
    if (kind == eBufferKind_Fast) return Buffer_Add(std::make_unique<CBufferFast>(size));
    return Buffer_Add(std::make_unique<CBuffer>(size, kind, alignment));
}

int32_t Buffer_CreateFromMemory(uint8_t* data, int32_t size, bool owns) {
    return Buffer_Add(std::make_unique<CBuffer>(data, size, eBufferKind_Fixed, 1, owns));
}

void Buffer_Delete(int32_t id) {
    // The slot is emptied, not erased, so the other ids keep their meaning.
    if (Buffer_Get(id)) Table()[static_cast<size_t>(id)].reset();
}

void Buffer_FreeAll() {
    // Pending loads hold their buffers in use; they go first.
    BufferAsync_Reset();
    Table().clear();
    Table().shrink_to_fit();
}

int32_t Buffer_TableLength() {
    return static_cast<int32_t>(Table().size());
}
