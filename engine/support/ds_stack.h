// CDS_Stack: a last-in first-out sequence of owned script values.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

class CDS_Stack {
public:
    CDS_Stack() = default;
    virtual ~CDS_Stack();
    CDS_Stack(const CDS_Stack&) = delete;
    CDS_Stack& operator=(const CDS_Stack&) = delete;

    int32_t Size() const { return count_; }
    void Push(const VMValue* value);
    // The popped slot (still owned by the stack until overwritten), null when empty.
    VMValue* Pop();
    VMValue* Top() const { return count_ > 0 ? &items_[count_ - 1] : nullptr; }
    void Clear();
    void Assign(const CDS_Stack& source);
    char* WriteString() const;
    bool ReadString(const char* text, bool legacy);

private:
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    VMValue* items_ = nullptr;
};
