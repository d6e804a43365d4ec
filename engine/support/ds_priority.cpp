// ds_priority entries, searches, removals and string form.
#include "engine/support/ds_priority.h"

#include "engine/platform/memory_manager.h"
#include "engine/support/byte_stream.h"
#include "engine/support/ds_values.h"

namespace {
constexpr int32_t kPriorityMarker = 501;
}

CDS_Priority::~CDS_Priority() {
    Clear();
}

void CDS_Priority::Add(const VMValue* value, const VMValue* priority) {
    if (count_ >= capacity_) {
        const size_t bytes = static_cast<size_t>(count_ + 16) * sizeof(VMValue);
        MEM_RESIZE(values_, bytes);
        MEM_RESIZE(priorities_, bytes);
        capacity_ = count_ + 16;
    }
    DS_CopyValue(&values_[count_], value);
    DS_CopyValue(&priorities_[count_], priority);
    ++count_;
}

int32_t CDS_Priority::Best(int sign) const {
    if (count_ == 0) return -1;
    int32_t best = 0;
    for (int32_t i = 1; i < count_; ++i) {
        const int c = DS_CompareValues(&priorities_[i], &priorities_[best]);
        if (sign < 0 ? c < 0 : c > 0) best = i;
    }
    return best;
}

void CDS_Priority::DeleteAt(int32_t i, VMValue* result) {
    DS_CopyValue(result, &values_[i]);
    VMValue_Free(&values_[i]);
    VMValue_Free(&priorities_[i]);
    const int32_t last = count_ - 1;
    if (i != last) {
        values_[i] = values_[last];
        priorities_[i] = priorities_[last];
        VMValue_SetReal(&values_[last], 0.0);
        VMValue_SetReal(&priorities_[last], 0.0);
    }
    --count_;
}

int32_t CDS_Priority::FindValue(const VMValue* value) const {
    for (int32_t i = 0; i < count_; ++i) {
        if (DS_CompareValues(&values_[i], value) == 0) return i;
    }
    return -1;
}

bool CDS_Priority::ChangePriority(const VMValue* value, const VMValue* priority) {
    const int32_t i = FindValue(value);
    if (i < 0) return false;
    DS_CopyValue(&priorities_[i], priority);
    return true;
}

bool CDS_Priority::DeleteValue(const VMValue* value) {
    const int32_t i = FindValue(value);
    if (i < 0) return false;
    VMValue dropped;
    VMValue_SetUndefined(&dropped);
    DeleteAt(i, &dropped);
    VMValue_Free(&dropped);
    return true;
}

void CDS_Priority::Clear() {
    for (int32_t i = 0; i < capacity_; ++i) {
        VMValue_Free(&values_[i]);
        VMValue_Free(&priorities_[i]);
    }
    MemoryManager_Release(values_);
    MemoryManager_Release(priorities_);
    values_ = priorities_ = nullptr;
    count_ = capacity_ = 0;
}

void CDS_Priority::Assign(const CDS_Priority& source) {
    if (&source == this) return;
    Clear();
    if (source.capacity_ > 0) {
        const size_t bytes = static_cast<size_t>(source.capacity_) * sizeof(VMValue);
        values_ = static_cast<VMValue*>(MEM_ALLOC_CLEAR(bytes));
        priorities_ = static_cast<VMValue*>(MEM_ALLOC_CLEAR(bytes));
        capacity_ = source.capacity_;
    }
    for (int32_t i = 0; i < source.capacity_; ++i) {
        VMValue_Copy(&values_[i], &source.values_[i]);
        VMValue_Copy(&priorities_[i], &source.priorities_[i]);
    }
    count_ = source.count_;
}

char* CDS_Priority::WriteString() const {
    CByteStream stream;
    stream.WriteInt32(kPriorityMarker);
    stream.WriteInt32(count_);
    for (int32_t i = 0; i < count_; ++i)
        DS_WriteValue(stream, &priorities_[i]);
    for (int32_t i = 0; i < count_; ++i)
        DS_WriteValue(stream, &values_[i]);
    return DS_StreamToHex(stream);
}

bool CDS_Priority::ReadString(const char* text, bool legacy) {
    CDSReader reader(DS_HexToBytes(text));
    if (reader.ReadInt32() != kPriorityMarker || !reader.Ok()) return false;
    const int32_t count = reader.ReadCount(8);  // a priority and a value per entry
    if (!reader.Ok()) return false;
    CDSValueBuffer priorities(static_cast<size_t>(count));
    CDSValueBuffer values(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        if (!reader.ReadValue(&priorities.Data()[i], legacy)) return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (!reader.ReadValue(&values.Data()[i], legacy)) return false;
    }
    Clear();
    if (count > 0) {
        const size_t bytes = static_cast<size_t>(count) * sizeof(VMValue);
        values_ = static_cast<VMValue*>(MEM_ALLOC_CLEAR(bytes));
        priorities_ = static_cast<VMValue*>(MEM_ALLOC_CLEAR(bytes));
    }
    for (int32_t i = 0; i < count; ++i) {
        values.MoveOut(static_cast<size_t>(i), &values_[i]);
        priorities.MoveOut(static_cast<size_t>(i), &priorities_[i]);
    }
    count_ = capacity_ = count;
    return true;
}
