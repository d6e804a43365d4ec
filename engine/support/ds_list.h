// CDS_List: a growable sequence of owned script values addressed by position.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

class CDS_List {
public:
    CDS_List() = default;
    virtual ~CDS_List();
    CDS_List(const CDS_List&) = delete;
    CDS_List& operator=(const CDS_List&) = delete;

    int32_t Size() const { return count_; }
    int32_t Capacity() const { return capacity_; }
    // The element slot, null outside 0 to count - 1.
    VMValue* GetItem(int32_t position) const;
    // A slot of the storage (positions up to the capacity), null beyond it.
    VMValue* Slot(int32_t position) const;

    // Appends a copy; beyond 128 slots the storage grows by an eighth.
    void Add(const VMValue* value);
    // 0 <= position <= count; false (nothing done) otherwise.
    bool Insert(int32_t position, const VMValue* value);
    // 0 <= position < count.
    bool Replace(int32_t position, const VMValue* value);
    // position >= 0: the list grows to position + 1 when needed; the previous content of the
    // slot goes to previous when given.
    bool Set(int32_t position, const VMValue* value, VMValue* previous = nullptr);
    bool Delete(int32_t position);
    // First position comparing equal (DS_CompareValues 0), or -1.
    int32_t FindIndex(const VMValue* value) const;
    // Nested destroy of marked elements, then every element released; storage kept.
    void Clear();
    // Stable insertion sort ascending; descending puts equal elements in reverse order.
    void Sort(bool ascending);
    // 8 * count swaps drawn from the engine's generator.
    void Shuffle();
    // Becomes a copy of the source, capacity and every allocated slot included.
    void Assign(const CDS_List& source);
    // The hexadecimal string form (a new memory-manager text).
    char* WriteString() const;
    // False, with the list untouched, for a text that is not a whole list form.
    bool ReadString(const char* text, bool legacy);

private:
    void Grow(int32_t slots);
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    VMValue* items_ = nullptr;  // memory-manager block: slots never used read as real 0
};
