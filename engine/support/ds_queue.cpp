// ds_queue enqueue, dequeue with its move down, copy and string form.
#include "engine/support/ds_queue.h"

#include "engine/platform/memory_manager.h"
#include "engine/support/byte_stream.h"
#include "engine/support/ds_stack.h"
#include "engine/support/ds_tables.h"
#include "engine/support/ds_values.h"

namespace {
constexpr int32_t kQueueMarker = 201;
}

CDS_Queue::~CDS_Queue() {
    for (int32_t i = 0; i < capacity_; ++i)
        VMValue_Free(&items_[i]);
    MemoryManager_Release(items_);
}

void CDS_Queue::Enqueue(const VMValue* value) {
    if (tail_ >= capacity_) {
        MEM_RESIZE(items_, static_cast<size_t>(tail_ + 16) * sizeof(VMValue));
        capacity_ = tail_ + 16;
    }
    DS_CopyValue(&items_[tail_], value);
    ++tail_;
}

VMValue* CDS_Queue::Dequeue() {
    if (head_ == tail_) return nullptr;
    VMValue* taken = &items_[head_];
    ++head_;
    if (head_ > 16 && head_ > tail_ / 2) {
        // The taken slot lies below the new head and above the new tail, so it survives.
        for (int32_t i = head_; i < tail_; ++i)
            DS_CopyValue(&items_[i - head_], &items_[i]);
        tail_ -= head_;
        head_ = 0;
    }
    return taken;
}

void CDS_Queue::Clear() {
    for (int32_t i = 0; i < capacity_; ++i)
        VMValue_Free(&items_[i]);
    head_ = tail_ = 0;
    capacity_ = 0;  // the storage stays allocated; capacity counts from 0 again
}

// The destination takes the source's slot count as well: the slots past it are released and
// stay allocated, as after a clear.
void CDS_Queue::Assign(const CDS_Queue& source) {
    if (&source == this) return;
    if (source.capacity_ > capacity_)
        MEM_RESIZE(items_, static_cast<size_t>(source.capacity_) * sizeof(VMValue));
    for (int32_t i = source.capacity_; i < capacity_; ++i)
        VMValue_Free(&items_[i]);
    capacity_ = source.capacity_;
    tail_ = source.tail_;
    head_ = source.head_;
    for (int32_t i = 0; i < source.capacity_; ++i)
        DS_CopyValue(&items_[i], &source.items_[i]);
}

char* CDS_Queue::WriteString() const {
    CByteStream stream;
    stream.WriteInt32(kQueueMarker);
    stream.WriteInt32(tail_);
    stream.WriteInt32(head_);
    stream.WriteInt32(capacity_);
    for (int32_t i = 0; i < capacity_; ++i)
        DS_WriteValue(stream, &items_[i]);
    return DS_StreamToHex(stream);
}

bool CDS_Queue::ReadString(const char* text, bool legacy) {
    CDSReader reader(DS_HexToBytes(text));
    if (reader.ReadInt32() != kQueueMarker || !reader.Ok()) return false;
    const int32_t tail = reader.ReadInt32();
    const int32_t head = reader.ReadInt32();
    const int32_t slots = reader.ReadCount(4);
    // Head and tail must lie in order inside the slots the text holds.
    if (!reader.Ok() || head < 0 || head > tail || tail > slots) return false;
    CDSValueBuffer read(static_cast<size_t>(slots));
    for (int32_t i = 0; i < slots; ++i) {
        if (!reader.ReadValue(&read.Data()[i], legacy)) return false;
    }
    Clear();
    MEM_RESIZE(items_, static_cast<size_t>(slots) * sizeof(VMValue));
    capacity_ = slots;
    for (int32_t i = 0; i < slots; ++i)
        read.MoveOut(static_cast<size_t>(i), &items_[i]);
    tail_ = tail;
    head_ = head;
    return true;
}

void DS_QueueDequeue(int index, VMValue* out) {
    if (index < 0) return;
    CDS_Queue* queue = DS_QueueTable().Find(index);
    if (!queue) return;
    VMValue* taken = queue->Dequeue();
    if (taken)
        DS_CopyValue(out, taken);
    else {
        VMValue_Free(out);
        VMValue_SetReal(out, 0.0);
    }
}

int DS_QueueSize(int index) {
    if (index < 0) return 0;
    CDS_Queue* queue = DS_QueueTable().Find(index);
    return queue ? queue->Size() : 0;
}

int DS_CreateStack() {
    return DS_StackTable().Add(new CDS_Stack());
}
