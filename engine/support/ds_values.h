// How the ds_* containers treat values: the tunable comparison, the grid's combination of
// two values, copies into slots, the byte form of one value and its hexadecimal text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/vm_value.h"

class CByteStream;

inline constexpr uint32_t kDSMarkBits = KIND_MARK_LIST | KIND_MARK_MAP;

// The precision of DS_CompareValues: 1e-08 at start-up; ds_set_precision stores |x|.
void DS_SetPrecision(double precision);
double DS_Precision();

// -1, 0 or 1. Plain reals through 32-bit floats against the precision; strings by unsigned
// bytes (a string without text compares 1); otherwise 1 when a is not a plain real, else -1.
int DS_CompareValues(const VMValue* a, const VMValue* b);

inline constexpr int kDSCombineSet = 1;
inline constexpr int kDSCombineAdd = 2;
inline constexpr int kDSCombineMultiply = 3;
// Changes the cell in place by the operation (set, add, multiply); other ops do nothing.
void DS_CombineValues(int op, VMValue* cell, const VMValue* value);

// Releases the slot and stores a copy of the source, whole kind word included (marks kept):
// texts duplicated, arrays shared. A slot copied onto itself keeps its value.
void DS_CopyValue(VMValue* slot, const VMValue* source);
// A copy with the mark bits (the top eight bits of the kind word) dropped, for results.
void DS_CopyValueUnmarked(VMValue* result, const VMValue* source);

// The payload read as a real, whatever the kind, rounded half to even: the ds_* index rule.
int32_t DS_ArgIndex(const VMValue* arg);
// The payload read as a real, truncated toward zero.
int32_t DS_ArgTruncated(const VMValue* arg);

// Appends the byte form of one value. A marked real is written as the plain real it holds,
// so a text never makes its reader own a container it names.
void DS_WriteValue(CByteStream& stream, const VMValue* value);

// A bounds-checked reader over the bytes of a read text: every read past the end, and every
// count that the remaining bytes cannot hold, marks the reader failed.
class CDSReader {
public:
    explicit CDSReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }
    size_t Remaining() const { return bytes_.size() - position_; }
    int32_t ReadInt32();
    double ReadDouble();
    // A count of items at least minBytes long each; fails when negative or too large.
    int32_t ReadCount(size_t minBytes);
    // Reads one value into a fresh slot; false (the slot releasable) on damage.
    bool ReadValue(VMValue* value, bool legacy, int depth = 0);

private:
    bool Take(void* out, size_t length);
    std::vector<uint8_t> bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

// The bytes of a stream from its start to its position as upper-case hexadecimal text.
char* DS_StreamToHex(const CByteStream& stream);
// The bytes of a hexadecimal text: the pairs at even offsets whose two characters are both
// hexadecimal digits (either case) say how many leading pairs are decoded.
std::vector<uint8_t> DS_HexToBytes(const char* text);

// A vector of fresh slots for a reader to fill; releases whatever it holds when dropped.
class CDSValueBuffer {
public:
    explicit CDSValueBuffer(size_t count);
    ~CDSValueBuffer();
    CDSValueBuffer(const CDSValueBuffer&) = delete;
    CDSValueBuffer& operator=(const CDSValueBuffer&) = delete;
    VMValue* Data() { return values_.data(); }
    size_t Size() const { return values_.size(); }
    // Moves slot i out into dst (raw move: ownership goes with it).
    void MoveOut(size_t i, VMValue* dst);

private:
    std::vector<VMValue> values_;
};

// The text form of a run of values (lists and stacks): the marker, the count, then each value.
char* DS_WriteValueRun(int32_t marker, const VMValue* items, int32_t count);
// Reads that form whole into staging; null when the text is damaged, so the container it was
// meant for is left untouched.
std::unique_ptr<CDSValueBuffer> DS_ReadValueRun(const char* text, int32_t marker, bool legacy);
