// The buffer object: construction, alignment, typed writes and reads, seek, peek and poke,
// resize, raw bytes and the narrow interface of saved forms.
#include "engine/buffer/buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/buffer/buffer_types.h"
#include "engine/platform/memory_manager.h"

namespace {

// The limit as a 64-bit value, so that it compares directly with positions and ends computed in 64
// bits.
constexpr int64_t kMaxSize = kBufferMaxSize;

// The remainder in 0..divisor-1, also for a negative value, where % alone would answer a negative
// one: Modulo(-1, 512) is 511. The divisor must be positive, so callers rule out a zero size
// first.
int64_t Modulo(int64_t value, int64_t divisor) {
    const int64_t r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// The mask works only for a power of two, which Buffer_EffectiveAlignment ensures. With alignment
// 4, an address ending in 5 moves up 3 bytes to end in 8.
uint8_t* AlignUp(uint8_t* block, int32_t alignment) {
    const auto address = reinterpret_cast<uintptr_t>(block);
    const uintptr_t mask = static_cast<uintptr_t>(alignment) - 1;
    return block + (((address + mask) & ~mask) - address);
}

}  // namespace

// Reduces the request modulo 512, then rounds up to a power of two, so the result lies in 1..512.
// A request of 5 gives 8; 0 and 512 both give 1; -1 becomes 511 and gives 512. It is never 0, so
// the divisions by alignment_ are defined.
int32_t Buffer_EffectiveAlignment(int32_t alignment) {
    int32_t wanted = static_cast<int32_t>(Modulo(alignment, 512));
    int32_t power = 1;
    while (power < wanted)
        power <<= 1;
    return power;
}

CBuffer::CBuffer() {
    scratch_.kind = KIND_UNDEFINED;
}

CBuffer::CBuffer(int32_t size, int32_t kind, int32_t alignment)
    : alignment_(Buffer_EffectiveAlignment(alignment)), kind_(kind) {
    scratch_.kind = KIND_UNDEFINED;
    AllocateBlock(std::max(size, 0));
    // A new buffer counts as used over its whole size, zero bytes included.
    usedSize_ = size_;
}

// Works directly on the given memory: nothing is copied and data_ is not moved to an alignment
// boundary. With owns set, the block goes to MemoryManager_Release in the end, so it must come
// from that manager.
CBuffer::CBuffer(uint8_t* data, int32_t size, int32_t kind, int32_t alignment, bool owns)
    : block_(data),
      blockSize_(std::max(size, 0)),
      data_(data),
      alignment_(Buffer_EffectiveAlignment(alignment)),
      kind_(kind),
      owns_(owns) {
    scratch_.kind = KIND_UNDEFINED;
    size_ = std::max(size, 0);
    usedSize_ = size_;
}

CBuffer::~CBuffer() {
    VMValue_Free(&scratch_);
    ReleaseBlock();
}

// Overwrites the block pointers without releasing the old block; a caller that has one must save
// it first, as Resize does. The extra alignment_ bytes leave room for AlignUp to move data_
// forward by up to alignment_ - 1.
void CBuffer::AllocateBlock(int32_t size) {
    size = std::min(size, kBufferMaxSize);
    blockSize_ = size + alignment_;
    block_ = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(blockSize_)));
    data_ = AlignUp(block_, alignment_);
    size_ = size;
    owns_ = true;
}

void CBuffer::ReleaseBlock() {
    // The release takes block_, the address the allocator gave, since data_ may lie some bytes
    // after it.
    if (owns_ && block_) MemoryManager_Release(block_);
    block_ = data_ = nullptr;
}

// The used size only rises here, and never above size_: with size 10 and 6 used, an end of 4
// leaves 6 and an end of 12 gives 10.
void CBuffer::MarkUsed(int64_t end) {
    usedSize_ = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(usedSize_, end), size_));
}

// Sets the position and, in a wrapping buffer, folds it into 0..size-1. phase_ remembers the lost
// distance modulo the alignment: with size 10 and alignment 4, position 13 becomes 3 with phase 2,
// and 3 + 2 has the same remainder by 4 as 13.
void CBuffer::SetStreamPosition(int64_t position) {
    if (Wraps() && size_ > 0 && position >= size_) {
        // Each whole size passed shifts the stream against the alignment grid by size.
        const int64_t a = alignment_;
        const int64_t wraps = position / size_;
        phase_ = static_cast<int32_t>(Modulo(phase_ + Modulo(wraps, a) * (size_ % a), a));
        position -= wraps * size_;
    }
    // In a buffer that does not wrap, the position may stand at or beyond size_; the reads and
    // writes test for that themselves.
    position_ = static_cast<int32_t>(std::min(position, kMaxSize));
}

// Rounds position plus phase up to the alignment, then takes the phase off again. With alignment
// 4, position 3 and phase 2 the sum 5 rounds to 8, giving position 6.
void CBuffer::AlignPosition() {
    const int64_t a = alignment_;
    SetStreamPosition((static_cast<int64_t>(position_) + phase_ + a - 1) / a * a - phase_);
}

// Copies in pieces that end at the buffer's end and go on at its start: 4 bytes at offset 8 of a
// 10-byte buffer fill 8 and 9, then 0 and 1. size_ must not be 0.
void CBuffer::PutWrapped(int64_t offset, const uint8_t* bytes, int64_t length) {
    int64_t at = Modulo(offset, size_);
    while (length > 0) {
        const int64_t chunk = std::min(length, size_ - at);
        std::memcpy(data_ + at, bytes, static_cast<size_t>(chunk));
        bytes += chunk;
        length -= chunk;
        at = (at + chunk) % size_;
    }
}

void CBuffer::GetWrapped(int64_t offset, uint8_t* bytes, int64_t length) const {
    int64_t at = Modulo(offset, size_);
    while (length > 0) {
        const int64_t chunk = std::min(length, size_ - at);
        std::memcpy(bytes, data_ + at, static_cast<size_t>(chunk));
        bytes += chunk;
        length -= chunk;
        at = (at + chunk) % size_;
    }
}

// Aligns, encodes, makes room, then copies. The alignment step comes first and is not undone, so a
// refused write can still have moved the position.
int CBuffer::WriteValue(int type, const VMValue* value) {
    AlignPosition();
    if (position_ >= size_ && !Grows()) return kBufferNoRoom;
    SBufferEncoded encoded;
    if (!Buffer_EncodeValue(type, value, &encoded)) return kBufferUnsupported;
    const int64_t n = encoded.length;
    int64_t end = static_cast<int64_t>(position_) + n;
    if (end > size_) {
        if (Grows()) {
            if (end > kMaxSize) return kBufferNoRoom;
            // An empty grow buffer starts its doubling at one byte.
            int64_t grown = std::max<int64_t>(size_, 1);
            // Doubling keeps repeated small writes from resizing each time: size 4 with an end of
            // 9 grows to 16. The cap at kMaxSize still leaves room, since end was checked against
            // it above.
            while (grown < end)
                grown *= 2;
            Resize(static_cast<int32_t>(std::min(grown, kMaxSize)));
        } else if (!Wraps()) {
            return kBufferNoRoom;
        }
    }
    // An end exactly at size_ also goes this way, so that the position returns to 0 and the phase
    // is updated. The bytes up to the end are then written, so the whole buffer counts as used.
    if (Wraps() && end >= size_) {
        PutWrapped(position_, encoded.data, n);
        SetStreamPosition(end);
        MarkUsed(size_);
        return kBufferOk;
    }
    if (n > 0) std::memcpy(data_ + position_, encoded.data, static_cast<size_t>(n));
    position_ = static_cast<int32_t>(end);
    MarkUsed(position_);
    return kBufferOk;
}

int CBuffer::ReadValue(int type, VMValue* result) {
    bool pastEnd = false;
    return ReadImpl(type, result, &pastEnd);
}

// Reading past the end is reported as kBufferOk with the number kBufferPastEnd as the result;
// pastEnd lets Read and ReadString tell that from a stored value.
int CBuffer::ReadImpl(int type, VMValue* result, bool* pastEnd) {
    VMValue_SetReal(result, 0.0);
    AlignPosition();
    if (position_ >= size_) {
        VMValue_SetReal(result, kBufferPastEnd);
        *pastEnd = true;
        return kBufferOk;
    }
    if (type == eBuffer_String || type == eBuffer_Text) {
        // The text ends at its terminator or at the end of what was written, never beyond.
        const int32_t limit = std::max(usedSize_, position_);
        const uint8_t* start = data_ + position_;
        const void* zero = std::memchr(start, 0, static_cast<size_t>(limit - position_));
        const int32_t length = zero
                                   ? static_cast<int32_t>(static_cast<const uint8_t*>(zero) - start)
                                   : limit - position_;
        char* text = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(length) + 1));
        std::memcpy(text, start, static_cast<size_t>(length));
        text[length] = '\0';
        VMValue_TakeString(result, text);
        // Steps over the terminator too: "abc" read at 8 leaves the position at 12.
        SetStreamPosition(int64_t{position_} + length + 1);
        return kBufferOk;
    }
    const int32_t n = Buffer_SizeOf(type);
    if (type == eBuffer_F16) {
        // The two bytes are skipped although no value is decoded, so the next read starts behind
        // them; result stays 0.
        SetStreamPosition(int64_t{position_} + 2);
        return kBufferUnsupported;
    }
    if (n == 0) return kBufferUnsupported;
    const int64_t end = int64_t{position_} + n;
    uint8_t bytes[8];
    if (end > size_) {
        // A value that does not fit whole is not read in part, and the position stays at its
        // aligned place.
        if (!Wraps()) {
            VMValue_SetReal(result, kBufferPastEnd);
            *pastEnd = true;
            return kBufferOk;
        }
        GetWrapped(position_, bytes, n);
    } else {
        std::memcpy(bytes, data_ + position_, static_cast<size_t>(n));
    }
    SetStreamPosition(end);
    Buffer_DecodeValue(type, bytes, result);
    return kBufferOk;
}

// Reads at an offset without alignment and without moving the position. An offset out of range or
// a type it does not take leaves the result 0.
void CBuffer::Peek(int32_t offset, int type, VMValue* result) const {
    VMValue_SetReal(result, 0.0);
    const int32_t n = Buffer_SizeOf(type);
    if (offset < 0 || n == 0 || size_ == 0 || type == eBuffer_F16 || type == eBuffer_String ||
        type == eBuffer_U64 || type == eBuffer_Text)
        return;
    uint8_t bytes[8];
    if (Wraps()) {
        GetWrapped(offset, bytes, n);
    } else {
        // Written as a subtraction because offset + n could overflow for an offset near the 32-bit
        // limit.
        if (offset > size_ - n) return;
        std::memcpy(bytes, data_ + offset, static_cast<size_t>(n));
    }
    Buffer_DecodeValue(type, bytes, result);
}

// Stores at an offset without moving the position. It does not enlarge a growing buffer: a value
// that would cross the end is dropped whole, except in a wrapping buffer.
void CBuffer::Poke(int32_t offset, int type, const VMValue* value) {
    if (offset < 0 || size_ == 0 || type == eBuffer_F16 || type == eBuffer_U64) return;
    SBufferEncoded encoded;
    if (!Buffer_EncodeValue(type, value, &encoded)) return;
    const int64_t n = encoded.length;
    if (Wraps()) {
        PutWrapped(offset, encoded.data, n);
        // A poke across the end marks everything used: offset 8 plus 4 bytes makes 12, which
        // MarkUsed cuts to the size 10.
        MarkUsed(int64_t{offset % size_} + n);
        return;
    }
    if (int64_t{offset} + n > size_) return;
    if (n > 0) std::memcpy(data_ + offset, encoded.data, static_cast<size_t>(n));
    MarkUsed(int64_t{offset} + n);
}

int32_t CBuffer::Seek(int base, int32_t offset) {
    switch (base) {
        case kBufferSeekStart:
            // No upper limit is applied here; a later AlignPosition folds the position in a
            // wrapping buffer.
            position_ = std::max(offset, 0);
            phase_ = 0;
            break;
        case kBufferSeekEnd:
            // The offset counts back from the end: 10 in a buffer of 100 gives 90, and anything
            // above 100 gives 0.
            position_ = size_ - std::min(size_, std::max(offset, 0));
            phase_ = 0;
            break;
        case kBufferSeekRelative: {
            int64_t position = int64_t{position_} + offset;
            if (Wraps() && size_ > 0) {
                // Each whole size moved forward shifts the phase by size, backward by -size.
                const int64_t wraps =
                    position >= 0 ? position / size_ : -((-position + size_ - 1) / size_);
                phase_ = static_cast<int32_t>(
                    Modulo(phase_ + Modulo(wraps, alignment_) * (size_ % alignment_), alignment_));
                position -= wraps * size_;
            } else {
                position = std::clamp<int64_t>(position, 0, kMaxSize);
            }
            position_ = static_cast<int32_t>(position);
            break;
        }
        default:
            break;
    }
    return position_;
}

// Moves the contents to a new zeroed block. The old block is released only after the copy, and
// only when owned; the buffer owns the new one in either case.
void CBuffer::Resize(int32_t newSize) {
    if (newSize < 0) return;
    uint8_t* oldBlock = block_;
    uint8_t* oldData = data_;
    const int32_t oldSize = size_;
    const bool ownedOld = owns_;
    AllocateBlock(newSize);
    if (oldData && oldSize > 0)
        std::memcpy(data_, oldData, static_cast<size_t>(std::min(oldSize, newSize)));
    if (ownedOld && oldBlock) MemoryManager_Release(oldBlock);
    // A position at or beyond the new end goes back to the start, not to the end: position 12
    // after a resize to 8 becomes 0.
    if (position_ >= newSize) {
        position_ = 0;
        phase_ = 0;
    }
    usedSize_ = std::min(std::max(usedSize_, position_), newSize);
}

// Copies raw bytes at the position without alignment and returns the number of bytes, not
// elements. A fixed buffer takes what fits: 4 bytes at position 8 of 10 store 2 and return 2.
int32_t CBuffer::WriteBytes(const void* source, int32_t elementSize, int32_t count) {
    const int64_t n = int64_t{elementSize} * count;
    if (count <= 0 || elementSize <= 0) return 0;
    const auto* bytes = static_cast<const uint8_t*>(source);
    if (Grows()) {
        if (position_ < 0) position_ = 0;
        if (int64_t{position_} + n > kMaxSize) return 0;
        // Grows to exactly the needed size, unlike the doubling in WriteValue.
        if (int64_t{position_} + n > size_) Resize(static_cast<int32_t>(position_ + n));
    } else if (Wraps()) {
        if (size_ == 0) return 0;
        PutWrapped(position_, bytes, n);
        position_ = static_cast<int32_t>((Modulo(position_, size_) + n) % size_);
        MarkUsed(size_);
        return static_cast<int32_t>(n);
    }
    if (size_ == 0 || position_ < 0 || position_ >= size_) return 0;
    const int64_t moved = std::min<int64_t>(n, size_ - position_);
    std::memcpy(data_ + position_, bytes, static_cast<size_t>(moved));
    position_ += static_cast<int32_t>(moved);
    MarkUsed(position_);
    return static_cast<int32_t>(moved);
}

// The limit is size_, not the used size, so bytes never written can be read too. A wrapping buffer
// delivers the full count, going round as often as needed.
int32_t CBuffer::ReadBytes(void* destination, int32_t elementSize, int32_t count) {
    const int64_t n = int64_t{elementSize} * count;
    if (count <= 0 || elementSize <= 0 || size_ == 0) return 0;
    auto* bytes = static_cast<uint8_t*>(destination);
    if (Wraps()) {
        GetWrapped(position_, bytes, n);
        position_ = static_cast<int32_t>((Modulo(position_, size_) + n) % size_);
        return static_cast<int32_t>(n);
    }
    if (position_ < 0 || position_ >= size_) return 0;
    const int64_t moved = std::min<int64_t>(n, size_ - position_);
    std::memcpy(bytes, data_ + position_, static_cast<size_t>(moved));
    position_ += static_cast<int32_t>(moved);
    return static_cast<int32_t>(moved);
}

bool CBuffer::Write(int type, double value) {
    VMValue v;
    VMValue_SetReal(&v, value);
    return WriteValue(type, &v) == kBufferOk;
}

bool CBuffer::Read(int type, double* value) {
    VMValue v;
    bool pastEnd = false;
    // Anything but a number read whole is refused; the value is freed because it may hold another
    // kind.
    if (ReadImpl(type, &v, &pastEnd) != kBufferOk || pastEnd || v.Kind() != KIND_REAL) {
        VMValue_Free(&v);
        return false;
    }
    *value = v.real;
    return true;
}

bool CBuffer::WriteString(const char* text) {
    VMValue_Free(&scratch_);
    // A null text is stored as the one character "\x04", which ReadString turns back into null; an
    // empty text thus stays distinct from null.
    VMValue_SetString(&scratch_, text ? text : "\x04");
    return WriteValue(eBuffer_String, &scratch_) == kBufferOk;
}

bool CBuffer::ReadString(char** text) {
    // A saved form's text must end with its terminator inside what was written.
    AlignPosition();
    // The position was aligned above, so this looks at the same bytes as ReadImpl, whose own
    // alignment then moves nothing. On failure *text is left untouched.
    if (position_ >= std::min(usedSize_, size_) ||
        !std::memchr(data_ + position_, 0,
                     static_cast<size_t>(std::min(usedSize_, size_) - position_)))
        return false;
    VMValue_Free(&scratch_);
    bool pastEnd = false;
    if (ReadImpl(eBuffer_String, &scratch_, &pastEnd) != kBufferOk ||
        scratch_.Kind() != KIND_STRING)
        return false;
    const char* read = scratch_.str ? scratch_.str : "";
    *text = std::strcmp(read, "\x04") == 0 ? nullptr : VM_DuplicateString(read);
    return true;
}
