// Changes made to instances while a stage walks the room's lists, held back until the
// stage has finished; and the creation stamp that keeps new instances out of the stage
// that made them.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object/object_instance.h"

// A list of instances in the order they were added, each at most once.
// Membership is kept in a hash set beside the order: a level that freezes and wakes its world
// adds every instance, hundreds in a step. A list may name a mark that real instances carry:
// those it is handed as real ones say by the mark whether it holds them, with no probe of the
// set (the list's entries are only ever read as instances where the list has marked some).
class CInstanceChangeList {
public:
    explicit CInstanceChangeList(uint64_t CObjectInstance::*mark = nullptr) : mark_(mark) {
        items_.reserve(32);
    }
    void AddUnique(CObjectInstance* instance);
    // A real instance, on a list that names a mark. Inline: a freeze and a wake add every
    // instance of the room.
    void AddMarked(CObjectInstance* instance) {
        assert(mark_ && "a list that names no mark");
        if (instance->*mark_ == generation_) return;
        if (setUsed_ || items_.size() == items_.capacity()) return AddMarkedBesideSet(instance);
        instance->*mark_ = generation_;
        ++marked_;
        items_.push_back(instance);
    }
    // AddMarked of each instance that `visit` hands to the adder it is given, at most `most`
    // of them, with the list's state held in locals: a freeze and a wake add the whole room.
    template <class Visit>
    void AddMarkedEach(size_t most, Visit&& visit) {
        assert(mark_ && "a list that names no mark");
        if (setUsed_) {
            visit([this](CObjectInstance* instance) { AddMarked(instance); });
            return;
        }
        items_.reserve(items_.size() + most);
        uint64_t CObjectInstance::*const mark = mark_;
        const uint64_t generation = generation_;
        size_t added = 0;
        visit([&](CObjectInstance* instance) {
            if (instance->*mark == generation) return;
            assert(added < most && "more instances than the room made for");
            instance->*mark = generation;
            items_.push_back(instance);
            ++added;
        });
        marked_ += added;
    }
    bool Contains(const CObjectInstance* instance) const;
    // Contains, on a list that names a mark, without a call where the mark answers: a wake
    // asks it of every instance it brings back.
    bool ContainsMarked(const CObjectInstance* instance) const {
        assert(mark_ && "a list that names no mark");
        return (marked_ > 0 && instance->*mark_ == generation_) || (setUsed_ && InSet(instance));
    }
    void Remove(const CObjectInstance* instance);  // a freed instance leaves every list
    void Clear();
    bool Empty() const { return items_.empty(); }
    // The writes its owner makes beside the entries, counted (the activation changes count the
    // flag writes): an update tells by the count that none came since a moment it noted.
    void CountWrite() { ++writes_; }
    void CountWrites(uint64_t count) { writes_ += count; }
    uint64_t Writes() const { return writes_; }
    const std::vector<CObjectInstance*>& Items() const { return items_; }

private:
    size_t Probe(
        const CObjectInstance* instance) const;  // its slot, or the empty one it would take
    void Rehash(size_t size);
    // AddMarked where the set is in use or the entries must grow.
    void AddMarkedBesideSet(CObjectInstance* instance);
    bool InSet(const CObjectInstance* instance) const;
    bool Marked(const CObjectInstance* instance) const;  // read only while marked_ > 0

    std::vector<CObjectInstance*> items_;
    std::vector<const CObjectInstance*> set_;  // open addressing, a power of two, null empty
    bool setUsed_ = false;                     // an entry went into the set since the last clear
    uint64_t CObjectInstance::*mark_;
    uint64_t generation_ = 1;  // a mark of this value: listed; a clear moves it on
    size_t marked_ = 0;        // entries added by their mark since the last clear
    uint64_t writes_ = 0;
};

CInstanceChangeList& Run_ObjectChanges();      // instance_change
CInstanceChangeList& Run_DepthChanges();       // depth set, instance_copy, object change
CInstanceChangeList& Run_ActivationChanges();  // instance_activate_* / instance_deactivate_*

// A freed instance leaves all three lists, so no stage later applies a change to it. The run
// applies them between its stages (run/active_lists.h).
void Run_ForgetInstance(const CObjectInstance* instance);

// The stamp a new instance takes.
uint64_t CreationStamp_Current();
// A stage's snapshot: the counter's value, after which the counter moves on by one.
// The stage treats only instances whose stamp is at most the snapshot.
uint64_t CreationStamp_BeginStage();
