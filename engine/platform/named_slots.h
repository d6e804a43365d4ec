// CNamedSlots: an index-addressed resource table with a parallel name per slot. A slot may be
// empty; run-time additions take the next index; deleting frees the resource and its name and
// leaves the slot empty, so every other index keeps naming the same resource.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

template <typename T>
class CNamedSlots {
public:
    int Count() const { return static_cast<int>(slots_.size()); }
    bool Exists(int index) const { return Data(index) != nullptr; }
    // Null for a negative, out-of-range or empty index.
    T* Data(int index) const {
        if (index < 0 || index >= Count()) return nullptr;
        return slots_[static_cast<size_t>(index)].value.get();
    }
    // "<undefined>" for an index that names nothing.
    const char* Name(int index) const {
        return Exists(index) ? slots_[static_cast<size_t>(index)].name.c_str() : "<undefined>";
    }
    // The first filled slot with exactly this name, -1 when none.
    int Find(const char* name) const {
        if (!name) return -1;
        for (int i = 0; i < Count(); ++i)
            if (Exists(i) && slots_[static_cast<size_t>(i)].name == name) return i;
        return -1;
    }
    // Grows the table to at least `count` slots, new ones empty.
    void Reserve(int count) {
        if (count > Count()) slots_.resize(static_cast<size_t>(count));
    }
    // Puts a resource into the slot (growing the table), replacing what was there.
    void Set(int index, std::unique_ptr<T> value, std::string name) {
        Reserve(index + 1);
        slots_[static_cast<size_t>(index)] = {std::move(value), std::move(name)};
    }
    // Appends a resource named prefix + its index; answers the index.
    int Append(std::unique_ptr<T> value, const char* prefix) {
        const int index = Count();
        Set(index, std::move(value), prefix + std::to_string(index));
        return index;
    }
    bool Delete(int index) {
        if (!Exists(index)) return false;
        slots_[static_cast<size_t>(index)] = SSlot{};
        return true;
    }
    void Clear() {
        slots_.clear();
        slots_.shrink_to_fit();
    }

private:
    struct SSlot {
        std::unique_ptr<T> value;  // null: an empty slot
        std::string name;
    };
    std::vector<SSlot> slots_;
};
