// The pending change lists and the creation counter.
#include "engine/object/instance_changes.h"

#include <algorithm>
#include <bit>

#include "engine/object/object_instance.h"

namespace {
CInstanceChangeList g_objectChanges;
CInstanceChangeList g_depthChanges;
// A freeze and a wake add every instance of the room, thousands a step.
CInstanceChangeList g_activationChanges(&CObjectInstance::activationListed);
uint64_t g_creationCounter = 0;
}  // namespace

size_t CInstanceChangeList::Probe(const CObjectInstance* instance) const {
    const size_t mask = set_.size() - 1;
    uint64_t h = reinterpret_cast<uintptr_t>(instance) * 0x9E3779B97F4A7C15ull;
    size_t at = static_cast<size_t>(h >> 32) & mask;
    while (set_[at] && set_[at] != instance)
        at = (at + 1) & mask;
    return at;
}

void CInstanceChangeList::Rehash(size_t size) {
    set_.assign(size, nullptr);
    for (const CObjectInstance* instance : items_)
        set_[Probe(instance)] = instance;
}

bool CInstanceChangeList::InSet(const CObjectInstance* instance) const {
    return setUsed_ && set_[Probe(instance)] == instance;
}

bool CInstanceChangeList::Marked(const CObjectInstance* instance) const {
    return instance->*mark_ == generation_;
}

void CInstanceChangeList::AddUnique(CObjectInstance* instance) {
    if (marked_ > 0 && Marked(instance)) return;
    // At most half full, so every probe ends at an empty slot soon. The set holds every entry
    // once it is used, the marked ones too.
    if (set_.size() < 2 * (items_.size() + 1))
        Rehash(std::bit_ceil(std::max<size_t>(64, 4 * (items_.size() + 1))));
    else if (!setUsed_)
        Rehash(set_.size());
    setUsed_ = true;
    const size_t at = Probe(instance);
    if (set_[at]) return;
    set_[at] = instance;
    items_.push_back(instance);
}

void CInstanceChangeList::AddMarkedBesideSet(CObjectInstance* instance) {
    if (InSet(instance)) return;
    instance->*mark_ = generation_;
    ++marked_;
    if (setUsed_) set_[Probe(instance)] = instance;
    items_.push_back(instance);
    // The set stays at most half full while it is used.
    if (setUsed_ && set_.size() < 2 * items_.size()) Rehash(set_.size() * 2);
}

bool CInstanceChangeList::Contains(const CObjectInstance* instance) const {
    return InSet(instance) || (marked_ > 0 && Marked(instance));
}

void CInstanceChangeList::Remove(const CObjectInstance* instance) {
    if (!Contains(instance)) return;
    items_.erase(std::remove(items_.begin(), items_.end(), instance), items_.end());
    if (marked_ > 0 && Marked(instance)) {
        const_cast<CObjectInstance*>(instance)->*mark_ = 0;
        --marked_;
    }
    if (setUsed_) Rehash(set_.size());
}

void CInstanceChangeList::Clear() {
    // Emptied last in first out: the probe of each then crosses only the slots of entries
    // placed before it, still there.
    if (setUsed_ && items_.size() * 8 < set_.size())
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            set_[Probe(*it)] = nullptr;
    else if (setUsed_)
        std::fill(set_.begin(), set_.end(), nullptr);
    items_.clear();
    setUsed_ = false;
    // Every mark given so far now tells of an earlier generation.
    ++generation_;
    marked_ = 0;
}

CInstanceChangeList& Run_ObjectChanges() {
    return g_objectChanges;
}
CInstanceChangeList& Run_DepthChanges() {
    return g_depthChanges;
}
CInstanceChangeList& Run_ActivationChanges() {
    return g_activationChanges;
}

uint64_t CreationStamp_Current() {
    return g_creationCounter;
}

uint64_t CreationStamp_BeginStage() {
    return g_creationCounter++;
}

void Run_ForgetInstance(const CObjectInstance* instance) {
    Run_ObjectChanges().Remove(instance);
    Run_DepthChanges().Remove(instance);
    Run_ActivationChanges().Remove(instance);
}
