// CDS_Queue: a first-in first-out sequence of owned script values that never wraps; the
// space before its head is regained by moving the queued values down.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

class CDS_Queue {
public:
    CDS_Queue() = default;
    virtual ~CDS_Queue();
    CDS_Queue(const CDS_Queue&) = delete;
    CDS_Queue& operator=(const CDS_Queue&) = delete;

    int32_t Size() const { return tail_ - head_; }
    int32_t HeadPosition() const { return head_; }
    int32_t TailPosition() const { return tail_; }
    void Enqueue(const VMValue* value);
    // The slot of the value taken, valid until the next change; null when empty.
    VMValue* Dequeue();
    VMValue* Head() const { return tail_ > head_ ? &items_[head_] : nullptr; }
    VMValue* Tail() const { return tail_ > head_ ? &items_[tail_ - 1] : nullptr; }
    void Clear();
    void Assign(const CDS_Queue& source);
    char* WriteString() const;
    bool ReadString(const char* text, bool legacy);

private:
    int32_t tail_ = 0;
    int32_t head_ = 0;
    int32_t capacity_ = 0;
    VMValue* items_ = nullptr;
};

// Engine-side dequeue and size by index; a negative index does nothing (size 0).
void DS_QueueDequeue(int index, VMValue* out);
int DS_QueueSize(int index);
int DS_CreateStack();
