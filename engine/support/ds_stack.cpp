// ds_stack push, pop, copy and string form.
#include "engine/support/ds_stack.h"

#include <algorithm>

#include "engine/platform/memory_manager.h"
#include "engine/support/byte_stream.h"
#include "engine/support/ds_values.h"

namespace {
constexpr int32_t kStackMarker = 101;
}

CDS_Stack::~CDS_Stack() {
    for (int32_t i = 0; i < capacity_; ++i)
        VMValue_Free(&items_[i]);
    MemoryManager_Release(items_);
}

void CDS_Stack::Push(const VMValue* value) {
    if (count_ >= capacity_) {
        MEM_RESIZE(items_, static_cast<size_t>(count_ + 16) * sizeof(VMValue));
        capacity_ = count_ + 16;
    }
    DS_CopyValue(&items_[count_], value);
    ++count_;
}

VMValue* CDS_Stack::Pop() {
    if (count_ == 0) return nullptr;
    --count_;
    return &items_[count_];
}

void CDS_Stack::Clear() {
    for (int32_t i = 0; i < capacity_; ++i)
        VMValue_Free(&items_[i]);
    count_ = 0;
    capacity_ = 0;  // the storage stays allocated; capacity counts from 0 again
}

void CDS_Stack::Assign(const CDS_Stack& source) {
    if (&source == this) return;
    if (source.capacity_ > capacity_) {
        MEM_RESIZE(items_, static_cast<size_t>(source.capacity_) * sizeof(VMValue));
        capacity_ = source.capacity_;
    }
    count_ = source.count_;
    for (int32_t i = 0; i < source.capacity_; ++i)
        DS_CopyValue(&items_[i], &source.items_[i]);
}

char* CDS_Stack::WriteString() const {
    return DS_WriteValueRun(kStackMarker, items_, count_);
}

bool CDS_Stack::ReadString(const char* text, bool legacy) {
    std::unique_ptr<CDSValueBuffer> read = DS_ReadValueRun(text, kStackMarker, legacy);
    if (!read) return false;
    const auto count = static_cast<int32_t>(read->Size());
    Clear();
    MEM_RESIZE(items_, static_cast<size_t>(count) * sizeof(VMValue));
    capacity_ = count;
    for (int32_t i = 0; i < count; ++i)
        read->MoveOut(static_cast<size_t>(i), &items_[i]);
    count_ = count;
    return true;
}
