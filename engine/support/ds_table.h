// CDSTable: the numbered slots of one ds_* kind; the lowest free slot is reused and the count
// of slots ever handed out never falls.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int kDSTypeMap = 1;
inline constexpr int kDSTypeList = 2;
inline constexpr int kDSTypeStack = 3;
inline constexpr int kDSTypeQueue = 4;
inline constexpr int kDSTypeGrid = 5;
inline constexpr int kDSTypePriority = 6;

inline constexpr const char* kDSMissingError = "Data structure with index does not exist.";

// Reports kDSMissingError as a non-fatal runtime error.
void DS_ReportMissing();

template <typename T>
class CDSTable {
public:
    // Stores the container in the lowest free slot (the table grows by 16 slots at a time).
    int Add(T* container) {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i] == nullptr) {
                items_[i] = container;
                return static_cast<int>(i);
            }
        }
        if (items_.size() == items_.capacity()) items_.reserve(items_.size() + 16);
        items_.push_back(container);
        return static_cast<int>(items_.size() - 1);
    }
    // The container of a slot, null for an index outside the table or an empty slot.
    T* Get(int64_t index) const {
        if (index < 0 || index >= static_cast<int64_t>(items_.size())) return nullptr;
        return items_[static_cast<size_t>(index)];
    }
    // As Get, reporting the missing container.
    T* Find(int64_t index) const {
        T* found = Get(index);
        if (found == nullptr) DS_ReportMissing();
        return found;
    }
    bool InTable(int64_t index) const {
        return index >= 0 && index < static_cast<int64_t>(items_.size());
    }
    // Empties the slot and hands back what it held (the caller deletes it).
    T* Take(int64_t index) {
        T* found = Get(index);
        if (found) items_[static_cast<size_t>(index)] = nullptr;
        return found;
    }
    // Forgets every slot (the caller has deleted the containers); tests only.
    void Reset() { items_.clear(); }
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    T* const* Items() const { return items_.data(); }

private:
    std::vector<T*> items_;
};
