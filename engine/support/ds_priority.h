// CDS_Priority: unsorted entries of a value and a priority, searched linearly for the lowest
// or highest priority with the container comparison.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

class CDS_Priority {
public:
    CDS_Priority() = default;
    virtual ~CDS_Priority();
    CDS_Priority(const CDS_Priority&) = delete;
    CDS_Priority& operator=(const CDS_Priority&) = delete;

    int32_t Size() const { return count_; }
    void Add(const VMValue* value, const VMValue* priority);
    // Entry of the lowest (highest) priority; among equal ones the first stored; -1 if empty.
    int32_t FindMin() const { return Best(-1); }
    int32_t FindMax() const { return Best(1); }
    const VMValue* ValueAt(int32_t i) const { return &values_[i]; }
    const VMValue* PriorityAt(int32_t i) const { return &priorities_[i]; }
    // The debugger's element edit writes the value in place.
    VMValue* MutableValueAt(int32_t i) { return &values_[i]; }
    // Removes the entry; the last one takes its place. The value goes into result.
    void DeleteAt(int32_t i, VMValue* result);
    // First entry whose value compares equal, or -1.
    int32_t FindValue(const VMValue* value) const;
    bool ChangePriority(const VMValue* value, const VMValue* priority);
    bool DeleteValue(const VMValue* value);
    // Releases every entry and frees both arrays.
    void Clear();
    void Assign(const CDS_Priority& source);
    char* WriteString() const;
    bool ReadString(const char* text, bool legacy);

private:
    int32_t Best(int sign) const;
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    VMValue* values_ = nullptr;
    VMValue* priorities_ = nullptr;
};
