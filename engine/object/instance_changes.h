// Changes made to instances while a stage walks the room's lists, held back until the
// stage has finished; and the creation stamp that keeps new instances out of the stage
// that made them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CObjectInstance;

// A list of instances in the order they were added, each at most once.
// Membership is kept in a hash set beside the order: a level that freezes and wakes its world
// adds every instance, hundreds in a step.
class CInstanceChangeList {
public:
    CInstanceChangeList() { items_.reserve(32); }
    void AddUnique(CObjectInstance* instance);
    bool Contains(const CObjectInstance* instance) const;
    void Remove(const CObjectInstance* instance);  // a freed instance leaves every list
    void Clear();
    bool Empty() const { return items_.empty(); }
    const std::vector<CObjectInstance*>& Items() const { return items_; }

private:
    size_t Probe(
        const CObjectInstance* instance) const;  // its slot, or the empty one it would take
    void Rehash(size_t size);

    std::vector<CObjectInstance*> items_;
    std::vector<const CObjectInstance*> set_;  // open addressing, a power of two, null empty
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
