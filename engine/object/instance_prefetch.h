// Walks over an array of many instances (a frozen world's movers, the ids a freeze gathered)
// ask early for the lines of the instances a few places ahead: an instance that rests is cold,
// and the walk then waits on memory for several at once rather than for each in turn.
#pragma once

#include <cstddef>
#include <vector>

class CObjectInstance;

inline constexpr size_t kInstancePrefetchAhead = 8;

// The line at `line(instance)` of the instance that many places on from `k`, where there is one;
// `line` only takes an address, it reads nothing.
template <typename Line>
inline void Instance_PrefetchAhead(CObjectInstance* const* each, size_t k, size_t count,
                                   Line line) {
    if (k + kInstancePrefetchAhead < count)
        __builtin_prefetch(line(each[k + kInstancePrefetchAhead]));
}

struct SInstanceList;

// The lines of an instance a walk reads: bit k for the k-th line of 64 bytes.
inline constexpr unsigned kInstanceLine0 = 1, kInstanceLine1 = 2, kInstanceLine2 = 4;

// Where the instance the walk meets `ahead` places on lies, taken from the order the last
// forward walk of the same list met them in: a walk of links cannot see past the next one, and
// waits on each cold instance in turn. Only a hint: where the list changed since, the walk asks
// for lines it will not read, or for those of instances gone, which no prefetch reads. A frozen
// world's list is short for a few steps and then long again: a much shorter order replaces a
// long one only once the list has stayed short for a while.
class CListWalkAhead {
public:
    // A forward walk records the order it meets for the next walks; a backward one reads the
    // last order from its end.
    CListWalkAhead(const SInstanceList* list, bool backward, unsigned lines)
        : slot_(SlotOf(list)), backward_(backward), lines_(lines) {
        hint_.swap(slot_->order);
        if (!backward_) {
            met_.swap(slot_->spare);
            met_.clear();
        }
    }
    ~CListWalkAhead() {
        if (backward_) {
            if (slot_->order.empty()) slot_->order.swap(hint_);
            return;
        }
        const bool keep = met_.size() * 2 < hint_.size() && ++slot_->shortWalks < kShortWalks;
        if (!keep) slot_->shortWalks = 0;
        if (keep) met_.swap(hint_);
        slot_->order.swap(met_);
        slot_->spare.swap(met_.empty() ? hint_ : met_);
    }
    CListWalkAhead(const CListWalkAhead&) = delete;
    CListWalkAhead& operator=(const CListWalkAhead&) = delete;

    // The walk met its next instance.
    void Met(CObjectInstance* at) {
        const size_t place = count_++ + kAhead;
        if (place < hint_.size()) {
            const char* line =
                reinterpret_cast<const char*>(hint_[backward_ ? hint_.size() - 1 - place : place]);
            if (lines_ & kInstanceLine0) __builtin_prefetch(line);
            if (lines_ & kInstanceLine1) __builtin_prefetch(line + 64);
            if (lines_ & kInstanceLine2) __builtin_prefetch(line + 128);
        }
        if (!backward_) met_.push_back(at);
    }

private:
    static constexpr size_t kAhead = 16;
    static constexpr unsigned kShortWalks = 64;
    struct SSlot {
        const SInstanceList* list = nullptr;
        std::vector<CObjectInstance*> order, spare;
        unsigned shortWalks = 0;  // walks in a row much shorter than the order kept
    };
    // A room walks its two lists: the slot of the list, or the one it takes over.
    static SSlot* SlotOf(const SInstanceList* list) {
        static SSlot slots[2];
        static unsigned next = 0;
        for (SSlot& slot : slots)
            if (slot.list == list) return &slot;
        SSlot* taken = &slots[next++ % 2];
        taken->list = list;
        taken->order.clear();
        return taken;
    }

    SSlot* slot_;
    bool backward_;
    unsigned lines_;
    size_t count_ = 0;
    std::vector<CObjectInstance*> hint_, met_;
};
