// Comparison, combination, copies and the byte and hexadecimal forms of container values.
#include "engine/support/ds_values.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/code/code_error.h"
#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/platform/memory_manager.h"
#include "engine/support/byte_stream.h"
#include "engine/support/ds_table.h"

namespace {

double g_precision = 0.00000001;

// Nested arrays deeper than this in a read text are refused: each level would cost a frame.
constexpr int kMaxReadDepth = 64;

// A double as a 32-bit float without undefined conversions: out of range gives infinity.
float ToFloat(double x) {
    if (std::isnan(x)) return NAN;
    if (x > FLT_MAX) return INFINITY;
    if (x < -FLT_MAX) return -INFINITY;
    return static_cast<float>(x);
}

int CompareBytes(const char* a, const char* b) {
    const int c = std::strcmp(a, b);  // strcmp compares as unsigned char
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool ValidKindWord(uint32_t kind) {
    // The reader calls this before it branches on the kind, so kinds above KIND_PTR never reach a
    // slot.
    if ((kind & KIND_MASK) > KIND_PTR) return false;
    // Marks belong on reals only; any other high bits mean the text is damaged.
    const uint32_t high = kind & ~KIND_MASK;
    if (high == 0) return true;
    return (kind & KIND_MASK) == KIND_REAL && (high & ~kDSMarkBits) == 0;
}

}  // namespace

void DS_ReportMissing() {
    Code_Error_Report(kDSMissingError, false);
}

void DS_SetPrecision(double precision) {
    // A negative precision could never exceed an absolute difference, so no two numbers would
    // compare equal. -0.5 therefore acts as 0.5.
    g_precision = std::fabs(precision);
}

double DS_Precision() {
    return g_precision;
}

int DS_CompareValues(const VMValue* a, const VMValue* b) {
    if (a->kind == KIND_REAL && b->kind == KIND_REAL) {
        // Narrowing to float merges close large numbers: 16777216 and 16777217 become the same
        // float and compare 0 under the start-up precision.
        const float difference = ToFloat(a->real) - ToFloat(b->real);
        if (g_precision > std::fabs(static_cast<double>(difference))) return 0;
        // A NaN difference fails the precision test and the < test, so it gives 1. So do two
        // infinities of the same sign.
        return difference < 0 ? -1 : 1;
    }
    if (a->kind == KIND_STRING && b->kind == KIND_STRING) {
        if (a->str == nullptr || b->str == nullptr) return 1;
        return CompareBytes(a->str, b->str);
    }
    return a->kind != KIND_REAL ? 1 : -1;
}

void DS_CopyValue(VMValue* slot, const VMValue* source) {
    // Freeing the slot first would destroy the source when the two are the same.
    if (slot == source) return;
    VMValue_Free(slot);
    VMValue_Copy(slot, source);
}

void DS_CopyValueUnmarked(VMValue* result, const VMValue* source) {
    DS_CopyValue(result, source);
    result->kind &= KIND_MASK;
}

void DS_CombineValues(int op, VMValue* cell, const VMValue* value) {
    // Whole kind words are compared, so a marked real does not count as a number here: adding to
    // one replaces it and multiplying leaves it alone.
    const bool bothReal = cell->kind == KIND_REAL && value->kind == KIND_REAL;
    const bool bothText = cell->kind == KIND_STRING && value->kind == KIND_STRING;
    switch (op) {
        case kDSCombineSet:
            DS_CopyValue(cell, value);
            return;
        case kDSCombineAdd:
            if (bothReal) {
                cell->real += value->real;
            } else if (bothText) {
                // The joined text is built apart from the cell because both operands are still
                // needed when the cell's old text is freed.
                std::string joined = cell->str ? cell->str : "";
                joined += value->str ? value->str : "";
                VMValue_Free(cell);
                VMValue_SetString(cell, joined.c_str());
            } else {
                // Adding across kinds acts as a set: a string cell plus the real 5 becomes 5.
                DS_CopyValue(cell, value);
            }
            return;
        case kDSCombineMultiply:
            if (bothReal) cell->real *= value->real;
            return;
        default:
            return;
    }
}

int32_t DS_ArgIndex(const VMValue* arg) {
    return Real_RoundToInt32(arg->real);
}

int32_t DS_ArgTruncated(const VMValue* arg) {
    return Real_ToInt32(arg->real);
}

void DS_WriteValue(CByteStream& stream, const VMValue* value) {
    // The kind word decides what follows it. A real takes 4 + 8 = 12 bytes and the string abc
    // takes 4 + 4 + 3 = 11; kinds other than real, string and array write the word alone.
    const uint32_t kind = (value->kind & KIND_MASK) == KIND_REAL ? KIND_REAL : value->kind;
    stream.WriteInt32(static_cast<int32_t>(kind));
    if (kind == KIND_REAL) {
        stream.WriteDouble(value->real);
    } else if (kind == KIND_STRING) {
        // A null text and an empty one are both written as length 0, and the reader turns either
        // into a null text.
        const int32_t length = value->str ? static_cast<int32_t>(std::strlen(value->str)) : 0;
        stream.WriteInt32(length);
        if (length > 0) stream.Write(value->str, length);
    } else if (kind == KIND_ARRAY) {
        const VMArray* array = value->arr;
        stream.WriteInt32(array ? array->rowCount : 0);
        for (int32_t r = 0; array && r < array->rowCount; ++r) {
            const VMArrayRow& row = array->rows[r];
            stream.WriteInt32(row.length);
            for (int32_t c = 0; c < row.length; ++c)
                DS_WriteValue(stream, &row.elements[c]);
        }
    }
}

bool CDSReader::Take(void* out, size_t length) {
    // Failure sticks: after one short read every later one fails too, and the output is zeroed.
    // ReadInt32 and ReadDouble can thus ignore the result, and callers may test Ok() after several
    // reads.
    if (!ok_ || Remaining() < length) {
        ok_ = false;
        std::memset(out, 0, length);
        return false;
    }
    std::memcpy(out, bytes_.data() + position_, length);
    position_ += length;
    return true;
}

int32_t CDSReader::ReadInt32() {
    uint8_t b[4];
    Take(b, 4);
    // The low byte comes first, whatever the host's byte order: bytes 01 02 00 00 give 513.
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 |
                                static_cast<uint32_t>(b[3]) << 24);
}

double CDSReader::ReadDouble() {
    uint8_t b[8];
    Take(b, 8);
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | b[i];
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

int32_t CDSReader::ReadCount(size_t minBytes) {
    const int32_t count = ReadInt32();
    // Dividing the remaining bytes avoids an overflowing product. With 20 bytes left and at least
    // 4 per item, 5 passes and 6 fails.
    if (count < 0 || static_cast<size_t>(count) > Remaining() / (minBytes ? minBytes : 1)) {
        ok_ = false;
        return 0;
    }
    return count;
}

// Frees the slot first, so it must hold a valid value on entry. On failure it may keep a partly
// read array, which the slot's owner then releases.
bool CDSReader::ReadValue(VMValue* value, bool legacy, int depth) {
    VMValue_Free(value);
    const uint32_t kind = static_cast<uint32_t>(ReadInt32());
    if (!ok_) return false;
    if (legacy) {
        // Every legacy record carries a real and a text; the kind says which one counts.
        const double real = ReadDouble();
        const int32_t length = ReadCount(1);
        std::string text(length, '\0');
        if (length > 0) Take(text.data(), static_cast<size_t>(length));
        if (!ok_) return false;
        // Legacy records skip the kind check: whatever is not a string becomes the real that was
        // read.
        if (kind == KIND_STRING)
            VMValue_TakeString(value, length > 0 ? VM_DuplicateString(text.c_str()) : nullptr);
        else
            VMValue_SetReal(value, real);
        return true;
    }
    if (!ValidKindWord(kind)) {
        ok_ = false;
        return false;
    }
    if (kind == KIND_REAL) {
        VMValue_SetReal(value, ReadDouble());
    } else if (kind == KIND_STRING) {
        const int32_t length = ReadCount(1);
        std::string text(length, '\0');
        if (length > 0) Take(text.data(), static_cast<size_t>(length));
        if (!ok_) return false;
        // The text is duplicated as a C string, so it ends at the first zero byte even if the
        // stored length is greater.
        VMValue_TakeString(value, length > 0 ? VM_DuplicateString(text.c_str()) : nullptr);
    } else if (kind == KIND_ARRAY) {
        // The outermost value has depth 0, so 64 nested arrays are accepted and the 65th is
        // refused.
        if (depth >= kMaxReadDepth) {
            ok_ = false;
            return false;
        }
        // The slot becomes an array before its rows are read, so rows already filled remain
        // reachable for release if a later read fails.
        value->kind = KIND_ARRAY;
        value->v64 = 0;
        value->arr = Code_NewArrayBlock(value);
        // Each row needs at least its own four-byte length and each element at least a kind word,
        // hence the minimum of 4 in both counts.
        const int32_t rows = ReadCount(4);
        if (!ok_) return false;
        VMArray* array = value->arr;
        if (rows > 0) {
            // Cleared memory gives rows not yet reached length 0 and no elements, which keeps a
            // half-read array releasable.
            array->rows = static_cast<VMArrayRow*>(MEM_ALLOC_CLEAR(sizeof(VMArrayRow) * rows));
            array->rowCount = rows;
        }
        for (int32_t r = 0; r < rows; ++r) {
            const int32_t length = ReadCount(4);
            if (!ok_) return false;
            VMArrayRow& row = array->rows[r];
            if (length > 0) {
                row.elements = static_cast<VMValue*>(MEM_ALLOC_CLEAR(sizeof(VMValue) * length));
                // Zero bytes would mean the real 0, so every element is set to undefined before
                // the row's length exposes it.
                for (int32_t c = 0; c < length; ++c)
                    VMValue_SetUndefined(&row.elements[c]);
                row.length = length;
            }
            for (int32_t c = 0; c < length; ++c) {
                if (!ReadValue(&row.elements[c], false, depth + 1)) return false;
            }
        }
    } else {
        // Marked reals and the payload-free kinds: no payload follows. A mark read from a
        // text is dropped, so the reading container never owns what the number names.
        value->kind = (kind & kDSMarkBits) ? KIND_REAL : kind;
        // A pointer kind comes back with an empty payload, since an address means nothing once it
        // has been through a text.
        value->v64 = 0;
    }
    return ok_;
}

char* DS_StreamToHex(const CByteStream& stream) {
    char* text = nullptr;
    stream.ToHex(&text);
    return text ? text : VM_DuplicateString("");
}

std::vector<uint8_t> DS_HexToBytes(const char* text) {
    std::vector<uint8_t> bytes;
    if (text == nullptr) return bytes;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    const size_t length = std::strlen(text);
    size_t pairs = 0;
    // Counts the valid pairs at even offsets; a lone last character is ignored. The count then
    // applies from the start of the text: 0102zz04 has three valid pairs, so 01, 02 and zz are
    // decoded, not 04.
    for (size_t i = 0; i + 1 < length; i += 2) {
        if (digit(text[i]) >= 0 && digit(text[i + 1]) >= 0) ++pairs;
    }
    bytes.resize(pairs);
    for (size_t i = 0; i < pairs; ++i) {
        // A non-digit among the leading pairs decodes by its low bits, as a digit would.
        auto nibble = [](char c) { return (c & 0x0f) + ((c & 0x40) ? 9 : 0); };
        // Letters have bit 0x40 set: A is 0x41, giving 1 + 9 = 10. The z above is 0x7a, giving 10
        // + 9 = 19, cut to 3, so zz decodes to 0x33.
        bytes[i] = static_cast<uint8_t>((nibble(text[2 * i]) & 0x0f) << 4 |
                                        (nibble(text[2 * i + 1]) & 0x0f));
    }
    return bytes;
}

// Every slot starts out releasable, so the destructor can free the whole buffer even when reading
// stopped halfway.
CDSValueBuffer::CDSValueBuffer(size_t count) : values_(count) {
    for (VMValue& v : values_)
        VMValue_SetUndefined(&v);
}

CDSValueBuffer::~CDSValueBuffer() {
    for (VMValue& v : values_)
        VMValue_Free(&v);
}

// The destination is overwritten without being freed, so it must hold nothing that needs
// releasing, like the fresh cells in CDS_ValueGrid::ReadString.
void CDSValueBuffer::MoveOut(size_t i, VMValue* dst) {
    *dst = values_[i];
    // An array owned by the staging slot is handed to its new slot; otherwise its owner would
    // point into a buffer about to be destroyed. An array with another owner keeps it.
    if (dst->Kind() == KIND_ARRAY && dst->arr && dst->arr->owner == &values_[i])
        dst->arr->owner = dst;
    // Without this the destructor would free a value that dst now holds.
    VMValue_SetUndefined(&values_[i]);
}

char* DS_WriteValueRun(int32_t marker, const VMValue* items, int32_t count) {
    CByteStream stream;
    stream.WriteInt32(marker);
    stream.WriteInt32(count);
    for (int32_t i = 0; i < count; ++i)
        DS_WriteValue(stream, &items[i]);
    return DS_StreamToHex(stream);
}

std::unique_ptr<CDSValueBuffer> DS_ReadValueRun(const char* text, int32_t marker, bool legacy) {
    CDSReader reader(DS_HexToBytes(text));
    if (reader.ReadInt32() != marker || !reader.Ok()) return nullptr;
    const int32_t count = reader.ReadCount(4);
    if (!reader.Ok()) return nullptr;
    auto read = std::make_unique<CDSValueBuffer>(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Returning early drops the buffer, which releases the values read so far.
        if (!reader.ReadValue(&read->Data()[i], legacy)) return nullptr;
    }
    return read;
}
