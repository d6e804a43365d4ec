// ds_list storage, edits, search, sort, shuffle and string form.
#include "engine/support/ds_list.h"

#include <algorithm>
#include <cstring>

#include "engine/code/random.h"
#include "engine/platform/memory_manager.h"
#include "engine/support/byte_stream.h"
#include "engine/support/ds_tables.h"
#include "engine/support/ds_values.h"

namespace {
// Given to both the writer and the reader of the string form, so changing it would break reading
// texts saved earlier.
constexpr int32_t kListMarker = 301;
}

CDS_List::~CDS_List() {
    // Runs over the capacity and not the count, because slots past the end can hold values too,
    // for instance after Assign. Containers named by marks are not destroyed here; only Clear does
    // that.
    for (int32_t i = 0; i < capacity_; ++i)
        VMValue_Free(&items_[i]);
    MemoryManager_Release(items_);
}

void CDS_List::Grow(int32_t slots) {
    // Storage never shrinks. Growing may move it, so item pointers taken earlier are no longer
    // valid afterwards.
    if (slots <= capacity_) return;
    MEM_RESIZE(items_, static_cast<size_t>(slots) * sizeof(VMValue));
    capacity_ = slots;
}

VMValue* CDS_List::GetItem(int32_t position) const {
    return position >= 0 && position < count_ ? &items_[position] : nullptr;
}

// Bounded by the capacity, so unlike GetItem it also reaches slots past the last item.
VMValue* CDS_List::Slot(int32_t position) const {
    return position >= 0 && position < capacity_ ? &items_[position] : nullptr;
}

void CDS_List::Add(const VMValue* value) {
    // A full list of 64 grows to 80; a full list of 160 grows by an eighth to 180, which keeps
    // large lists from moving too often.
    if (count_ >= capacity_) Grow(capacity_ < 128 ? count_ + 16 : count_ + capacity_ / 8);
    VMValue_Copy(&items_[count_], value);  // the slot holds a real 0 or a released value
    ++count_;
}

bool CDS_List::Insert(int32_t position, const VMValue* value) {
    if (position < 0 || position > count_) return false;
    if (count_ + 1 >= capacity_) Grow(count_ + 16);
    // A value being inserted from this list's own storage is copied before the slots move.
    VMValue copy;
    VMValue_Copy(&copy, value);
    // The move below overwrites the slot past the last item, so anything left in it is released
    // first.
    VMValue_Free(&items_[count_]);
    std::memmove(&items_[position + 1], &items_[position],
                 static_cast<size_t>(count_ - position) * sizeof(VMValue));
    // A plain assignment hands the copy's contents to the slot. The old bits there now belong to
    // the next slot, so neither may be freed here.
    items_[position] = copy;
    ++count_;
    return true;
}

bool CDS_List::Replace(int32_t position, const VMValue* value) {
    if (position < 0 || position >= count_) return false;
    DS_CopyValue(&items_[position], value);
    return true;
}

bool CDS_List::Set(int32_t position, const VMValue* value, VMValue* previous) {
    if (position < 0) return false;
    // A position whose storage no memory block can hold is refused rather than overflowing.
    if ((static_cast<int64_t>(position) + 17) * static_cast<int64_t>(sizeof(VMValue)) >
        static_cast<int64_t>(kMemoryMaxBlockSize))
        return false;
    if (position >= count_) {
        // Setting position 20 with capacity 16 grows to 37 slots and makes the count 21. The 17 in
        // the size check above covers this same request of one slot and 16 spare ones.
        if (position + 1 >= capacity_) Grow(position + 1 + 16);
        count_ = position + 1;
    }
    // The old value must be saved before the next line replaces it.
    if (previous) DS_CopyValue(previous, &items_[position]);
    DS_CopyValue(&items_[position], value);
    return true;
}

bool CDS_List::Delete(int32_t position) {
    if (position < 0 || position >= count_) return false;
    VMValue_Free(&items_[position]);
    std::memmove(&items_[position], &items_[position + 1],
                 static_cast<size_t>(count_ - 1 - position) * sizeof(VMValue));
    // After the move the last slot still has the bits of the item now one place lower. It is
    // overwritten without a free, as both would otherwise release the same string.
    VMValue_SetReal(&items_[count_ - 1], 0.0);
    --count_;
    return true;
}

int32_t CDS_List::FindIndex(const VMValue* value) const {
    for (int32_t i = 0; i < count_; ++i) {
        if (DS_CompareValues(&items_[i], value) == 0) return i;
    }
    return -1;
}

void CDS_List::Clear() {
    CDSClearing guard(this);
    // The marks are read from the values, so marked containers are destroyed in a first pass,
    // before any value is freed. The capacity stays for reuse.
    for (int32_t i = 0; i < count_; ++i)
        DS_DestroyMarked(&items_[i]);
    for (int32_t i = 0; i < count_; ++i)
        VMValue_Free(&items_[i]);
    count_ = 0;
}

// Insertion sort: items before i are already in order, so the inner loop can stop at the first
// pair that fits.
void CDS_List::Sort(bool ascending) {
    for (int32_t i = 1; i < count_; ++i) {
        for (int32_t j = i; j >= 1; --j) {
            const int c = DS_CompareValues(&items_[j - 1], &items_[j]);
            // Ascending order stops at equal items and keeps their order; descending order swaps
            // them, so equal items end up reversed.
            if (ascending ? c <= 0 : c > 0) break;
            const VMValue t = items_[j - 1];
            items_[j - 1] = items_[j];
            items_[j] = t;
        }
    }
}

void CDS_List::Shuffle() {
    // Eight random swaps per item, 40 for a list of 5. The count test keeps Random_IntBelow from
    // being called with 0, and 8LL makes the product 64-bit so that it cannot overflow.
    for (int64_t n = 0; count_ > 0 && n < 8LL * count_; ++n) {
        const uint32_t a = Random_IntBelow(count_);
        const uint32_t b = Random_IntBelow(count_);
        const VMValue t = items_[a];
        items_[a] = items_[b];
        items_[b] = t;
    }
}

void CDS_List::Assign(const CDS_List& source) {
    if (&source == this) return;
    Grow(source.capacity_);
    capacity_ = std::max(capacity_, source.capacity_);
    count_ = source.count_;
    // The source's whole capacity is copied, including slots past its last item.
    for (int32_t i = 0; i < source.capacity_; ++i)
        DS_CopyValue(&items_[i], &source.items_[i]);
}

char* CDS_List::WriteString() const {
    return DS_WriteValueRun(kListMarker, items_, count_);
}

bool CDS_List::ReadString(const char* text, bool legacy) {
    // The text is read completely before Clear, so a text that cannot be read leaves the list
    // unchanged.
    std::unique_ptr<CDSValueBuffer> read = DS_ReadValueRun(text, kListMarker, legacy);
    if (!read) return false;
    const auto count = static_cast<int32_t>(read->Size());
    Clear();
    Grow(count);
    for (int32_t i = 0; i < count; ++i) {
        // Clear releases only counted items, so a slot past the old end may still hold a value
        // that must go before it is filled.
        VMValue_Free(&items_[i]);
        read->MoveOut(static_cast<size_t>(i), &items_[i]);
    }
    count_ = count;
    return true;
}
