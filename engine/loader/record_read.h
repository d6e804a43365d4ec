// Small helpers shared by the chunk record readers: flag words and resource lists.
#pragma once

#include "engine/form/chunk_records.h"

namespace record_read {

// A word where non-zero means yes.
inline bool Bool(const CFormReader& form, uint64_t offset, bool& out) {
    int32_t word = 0;
    if (!form.I32(offset, word)) return false;
    out = word != 0;
    return true;
}

// A string reference at `offset`, resolved.
inline bool StringAt(const CFormReader& form, uint64_t offset, std::string& out,
                     bool* isNull = nullptr) {
    uint32_t reference = 0;
    return form.U32(offset, reference) && form.String(reference, out, isNull);
}

// A resource list: `read(offset, record)` per non-empty index.
template <typename T, typename ReadOne>
bool ReadList(const CFormReader& form, uint32_t chunk, RecordList<T>& out, ReadOne read) {
    std::vector<uint32_t> offsets;
    if (!form.List(chunk, offsets)) return false;
    out.assign(offsets.size(), {});
    for (size_t k = 0; k < offsets.size(); ++k) {
        if (offsets[k] == 0) continue;
        if (!read(offsets[k], out[k].record)) return false;
        out[k].present = true;
    }
    return true;
}

}  // namespace record_read
