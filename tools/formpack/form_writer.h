// Low-level writer of a FORM image: chunks, little-endian words, and references that are only
// known later (strings of the pool, texture-page entries), patched when those are laid out.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class CFormWriter {
public:
    CFormWriter();

    // Offsets count from the "F" of "FORM", as every reference in the file does.
    uint32_t Pos() const { return uint32_t(bytes_.size()); }

    void BeginChunk(uint32_t tag);
    void EndChunk();

    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v);
    void I16(int16_t v) { U16(uint16_t(v)); }
    void U32(uint32_t v);
    void I32(int32_t v) { U32(uint32_t(v)); }
    void F32(float v);
    void Bytes(const void* data, size_t size);
    void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    void AlignTo(uint32_t alignment);

    // A word to fill in later (a list offset, a count).
    uint32_t Reserve() {
        const uint32_t at = Pos();
        U32(0);
        return at;
    }
    void PatchU32(uint32_t at, uint32_t v);
    void PatchHere(uint32_t at) { PatchU32(at, Pos()); }

    // A string reference; the empty optional-less form writes 0 (a null string).
    void StringRef(const std::string& text);
    void NullRef() { U32(0); }
    // A reference to texture-page entry `entry` of the TPAG chunk written later.
    void EntryRef(int entry);

    // Writes the STRG chunk with every string referenced so far and patches the references.
    void WriteStringChunk();
    // Records where TPAG entry `entry` was written, for EntryRef patches.
    void PlaceEntry(int entry) { entry_at_[entry] = Pos(); }

    // Patches the entry references, sets the FORM length and hands back the image.
    std::vector<uint8_t> Finish();

private:
    std::vector<uint8_t> bytes_;
    uint32_t chunk_size_at_ = 0;
    bool in_chunk_ = false;
    std::vector<std::string> strings_;                      // pool order
    std::map<std::string, size_t> string_index_;            // text -> pool position
    std::vector<std::pair<uint32_t, size_t>> string_refs_;  // where, which string
    std::vector<std::pair<uint32_t, int>> entry_refs_;      // where, which entry
    std::map<int, uint32_t> entry_at_;
};
