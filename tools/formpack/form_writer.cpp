// FORM image writing with deferred string and texture-page references.
#include "tools/formpack/form_writer.h"

#include <cstring>

#include "engine/form/form_layout.h"

// Builds a FORM image in one growing buffer, writing words lowest byte first and patching in place
// those whose values are known only later. Chunks are opened and closed one at a time. StringRef
// and EntryRef write a zero word and note its position. WriteStringChunk must follow the last
// StringRef, and Finish comes last, when every referenced entry has been placed.
CFormWriter::CFormWriter() {
    U32(form_layout::kForm);
    U32(0);  // body length, set by Finish
}

void CFormWriter::U16(uint16_t v) {
    U8(uint8_t(v));
    U8(uint8_t(v >> 8));
}

void CFormWriter::U32(uint32_t v) {
    for (int k = 0; k < 4; ++k)
        U8(uint8_t(v >> (8 * k)));
}

void CFormWriter::F32(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    U32(bits);
}

void CFormWriter::Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
}

void CFormWriter::AlignTo(uint32_t alignment) {
    while (Pos() % alignment)
        U8(0);
}

void CFormWriter::PatchU32(uint32_t at, uint32_t v) {
    // at() throws if the position lies past the end instead of writing outside the buffer.
    for (int k = 0; k < 4; ++k)
        bytes_.at(at + k) = uint8_t(v >> (8 * k));
}

void CFormWriter::BeginChunk(uint32_t tag) {
    if (in_chunk_) throw std::logic_error("chunk already open");
    in_chunk_ = true;
    U32(tag);
    chunk_size_at_ = Reserve();
}

void CFormWriter::EndChunk() {
    if (!in_chunk_) throw std::logic_error("no chunk open");
    in_chunk_ = false;
    // The size leaves out the tag and the size word itself: with that word at 12 and the end at
    // 24, it is 8.
    PatchU32(chunk_size_at_, Pos() - chunk_size_at_ - 4);
}

void CFormWriter::StringRef(const std::string& text) {
    auto [it, added] = string_index_.emplace(text, strings_.size());
    if (added) strings_.push_back(text);
    string_refs_.emplace_back(Pos(), it->second);
    U32(0);
}

void CFormWriter::EntryRef(int entry) {
    entry_refs_.emplace_back(Pos(), entry);
    U32(0);
}

void CFormWriter::WriteStringChunk() {
    BeginChunk(form_layout::kStrg);
    U32(uint32_t(strings_.size()));
    const uint32_t offsetsAt = Pos();
    Zeros(strings_.size() * 4);
    std::vector<uint32_t> characters(strings_.size());
    for (size_t k = 0; k < strings_.size(); ++k) {
        // The table points at each string's length word, whereas references are patched to its
        // first character, four bytes further on.
        PatchU32(offsetsAt + uint32_t(4 * k), Pos());
        U32(uint32_t(strings_[k].size()));
        characters[k] = Pos();
        Bytes(strings_[k].data(), strings_[k].size());
        U8(0);
    }
    EndChunk();
    for (const auto& [at, which] : string_refs_)
        PatchU32(at, characters[which]);
    string_refs_.clear();
}

std::vector<uint8_t> CFormWriter::Finish() {
    if (in_chunk_) throw std::logic_error("chunk left open");
    if (!string_refs_.empty()) throw std::logic_error("strings referenced after the pool");
    for (const auto& [at, entry] : entry_refs_) {
        const auto found = entry_at_.find(entry);
        if (found == entry_at_.end()) throw std::logic_error("texture entry never written");
        PatchU32(at, found->second);
    }
    PatchU32(4, Pos() - form_layout::kContainerHead);
    // Moves the buffer out, so the writer is spent afterwards.
    return std::move(bytes_);
}
