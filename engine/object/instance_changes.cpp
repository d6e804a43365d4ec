// The pending change lists and the creation counter.
#include "engine/object/instance_changes.h"

#include <algorithm>
#include <bit>

namespace {
CInstanceChangeList g_objectChanges;
CInstanceChangeList g_depthChanges;
CInstanceChangeList g_activationChanges;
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

void CInstanceChangeList::AddUnique(CObjectInstance* instance) {
    // At most half full, so every probe ends at an empty slot soon.
    if (set_.size() < 2 * (items_.size() + 1))
        Rehash(std::bit_ceil(std::max<size_t>(64, 4 * (items_.size() + 1))));
    const size_t at = Probe(instance);
    if (set_[at]) return;
    set_[at] = instance;
    items_.push_back(instance);
}

bool CInstanceChangeList::Contains(const CObjectInstance* instance) const {
    return !set_.empty() && set_[Probe(instance)] == instance;
}

void CInstanceChangeList::Remove(const CObjectInstance* instance) {
    if (!Contains(instance)) return;
    items_.erase(std::remove(items_.begin(), items_.end(), instance), items_.end());
    Rehash(set_.size());
}

void CInstanceChangeList::Clear() {
    // Emptied last in first out: the probe of each then crosses only the slots of entries
    // placed before it, still there.
    if (items_.size() * 8 < set_.size())
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            set_[Probe(*it)] = nullptr;
    else
        std::fill(set_.begin(), set_.end(), nullptr);
    items_.clear();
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
