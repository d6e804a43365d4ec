// The room's instance lists and the room operations on them.
#include "engine/object/instance_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "engine/object/instance_changes.h"
#include "engine/object/instance_prefetch.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"

namespace {
SRoomInstanceLists* g_current = nullptr;
SInstanceListHooks g_hooks;
// An instance whose flag disagrees with its list outside the pending changes.
bool g_strayFlag = false;
// Flags may disagree with the lists where no pending change tells of it: walks go whole.
bool g_unchecked = false;
std::vector<CObjectInstance*> g_movers;

// A run of the active list that the last freeze moved out, and the kept instance after it
// (null: the list's end).
struct SFrozenRun {
    CObjectInstance* before;
    CObjectInstance* first;
    CObjectInstance* last;
};

// The last freeze's movers, in the active list's order, and where they stood: a wake that
// brings exactly them back, with both lists untouched since but for kept instances gone, and
// their depths as they were, puts each where the merge by depth would, which is where it stood.
// Valid only where that holds: each run before a kept instance lay below that one's depth.
struct SFrozenTrip {
    SRoomInstanceLists* room = nullptr;
    std::vector<CObjectInstance*> movers;
    std::vector<SFrozenRun> runs;
    std::map<float, CObjectInstance*> index;  // the active list's depth index before the freeze
    uint64_t activeVersion = 0;
    uint64_t frozenVersion = 0;
    // The serial of the freeze whose gathered instances the movers are, all of them; 0: none.
    uint64_t gatheredSerial = 0;
    bool valid = false;
};
SFrozenTrip g_trip;
void TripLosesKept(CObjectInstance* gone);

// The last plain freeze of all but one, and what the lists and changes were once it was made.
struct SFreezeNote {
    const SRoomInstanceLists* room = nullptr;
    uint64_t writes = 0;
    uint64_t activeVersion = 0;
    uint64_t frozenVersion = 0;
    size_t entries = 0;
    bool others = false;
    size_t gathered = 0;
    uint64_t serial = 0;
    bool valid = false;
};
SFreezeNote g_freezeNote;
// The last wake of a freeze's gathered instances, the same way: `serial` names the freeze.
SFreezeNote g_wakeNote;

void TellChanged(SInstanceList* list, CObjectInstance* const* instances, size_t count, bool added) {
    if (g_hooks.changed && g_hooks.watched == list && count > 0)
        g_hooks.changed(list, instances, count, added);
}

void TellChanged(SInstanceList* list, CObjectInstance* instance, bool added) {
    TellChanged(list, &instance, 1, added);
}

// The chain from `first` to `last`, linked among itself already, goes between `after` and the
// one that follows it (the list's front for a null `after`).
void LinkChainAfter(SInstanceList* list, CObjectInstance* first, CObjectInstance* last,
                    CObjectInstance* after) {
    CObjectInstance* before = after ? after->next : list->first;
    first->previous = after;
    last->next = before;
    if (after)
        after->next = first;
    else
        list->first = first;
    if (before)
        before->previous = last;
    else
        list->last = last;
}

void LinkBefore(SInstanceList* list, CObjectInstance* instance, CObjectInstance* before) {
    instance->roomList = list;
    LinkChainAfter(list, instance, instance, before ? before->previous : list->last);
    ++list->count;
    ++list->version;
    TellChanged(list, instance, true);
}

// In an indexed list, the run from `runFirst` to `runLast` between `kept` and `after` (either
// may be null) leaves: each depth whose first instance is in the run loses its entry, but for
// the run's last depth where `after` has it, which `after` now starts. What removing the run's
// members one by one leaves in the index.
void DropRunFromIndex(SInstanceList& list, const CObjectInstance* kept,
                      const CObjectInstance* runFirst, const CObjectInstance* runLast,
                      CObjectInstance* after) {
    auto& index = list.firstOfDepth;
    const float low = runFirst->listDepth;
    const float high = runLast->listDepth;
    // A kept one of the run's first depth stands before the run: that depth's first stays.
    auto from = kept && kept->listDepth == low ? index.upper_bound(low) : index.lower_bound(low);
    auto to = index.upper_bound(high);
    if (from == to) return;
    if (after && after->listDepth == high) {
        auto last = std::prev(to);
        if (last->first == high) {
            last->second = after;
            to = last;
        }
    }
    index.erase(from, to);
}

// Each deactivated instance of `from`, in its order, leaves it for the end of `to`, in one walk:
// the lists, their depth indices, versions and hook calls are those of a Remove and an Append
// of each in turn. Each run of them side by side moves as one chain, its links among itself
// kept. The movers are listed in `moved`, the runs in `runs`; answers whether each run that a
// kept instance follows lay below that one's depth.
bool MoveDeactivatedToEnd(SInstanceList& from, SInstanceList& to,
                          std::vector<CObjectInstance*>& moved, std::vector<SFrozenRun>& runs) {
    runs.clear();
    // Written in place, into storage as long as the last freeze left it: only the places it
    // did not reach are made.
    moved.resize(static_cast<size_t>(from.count));
    CObjectInstance** const movedAt = moved.data();
    size_t movedCount = 0;
    bool below = true;
    CListWalkAhead ahead(&from, false, kInstanceLine0 | kInstanceLine2);
    for (CObjectInstance* at = from.first; at;) {
        ahead.Met(at);
        if (!at->deactivated) {
            at = at->next;
            continue;
        }
        CObjectInstance* kept = at->previous;
        CObjectInstance* runFirst = at;
        CObjectInstance* runLast = at;
        const size_t start = movedCount;
        for (; at && at->deactivated; at = at->next) {
            if (at != runFirst) ahead.Met(at);
            at->roomList = &to;
            runLast = at;
            movedAt[movedCount++] = at;
        }
        // `at` is the first kept after the run, or the end.
        runs.push_back({at, runFirst, runLast});
        below = below && (!at || runLast->listDepth < at->listDepth);
        if (from.indexed) DropRunFromIndex(from, kept, runFirst, runLast, at);
        if (kept)
            kept->next = at;
        else
            from.first = at;
        if (at)
            at->previous = kept;
        else
            from.last = kept;
        const int count = static_cast<int>(movedCount - start);
        from.count -= count;
        from.version += static_cast<uint64_t>(count);
        if (to.indexed) to.Unindex();
        LinkChainAfter(&to, runFirst, runLast, to.last);
        to.count += count;
        to.version += static_cast<uint64_t>(count);
    }
    moved.resize(movedCount);
    from.depthHint = from.firstOfDepth.end();
    if (from.count == 0) from.indexed = true;
    TellChanged(&from, moved.data(), moved.size(), false);
    TellChanged(&to, moved.data(), moved.size(), true);
    return below;
}

// The list's tail, the movers in its order, leaves it at once: its links to the rest are left
// as they were, for the caller to write.
void CutTail(SInstanceList& list, const std::vector<CObjectInstance*>& tail) {
    CObjectInstance* keptLast = tail.front()->previous;
    if (keptLast)
        keptLast->next = nullptr;
    else
        list.first = nullptr;
    list.last = keptLast;
    list.count -= static_cast<int>(tail.size());
    list.version += tail.size();
    if (list.count == 0) list.indexed = true;
}

// The movers, the whole tail of the deactivated list in its order, go back into an indexed
// active list by depth in one merge, then rejoin their objects' lists together: what a Remove,
// an InsertSorted and a join of each in turn leave. Movers whose depths are not in
// order, or not numbers (the caller tells), are left where they are for that way: answers
// whether they moved.
bool MergeBackByDepth(SRoomInstanceLists* room, const std::vector<CObjectInstance*>& movers,
                      bool depthsInOrder) {
    SInstanceList& active = room->active;
    SInstanceList& frozen = room->deactivated;
    if (movers.empty() || !depthsInOrder || !active.indexed || (frozen.indexed && frozen.count > 0))
        return false;
    CutTail(frozen, movers);
    // Each goes before the first of greater list depth, so after the movers before it. Movers
    // that go before the same one are side by side in the tail already: each such run goes in
    // as one chain.
    CObjectInstance* before = active.first;
    CObjectInstance* runFirst = nullptr;
    CObjectInstance* previous = nullptr;  // the one the next mover follows in the active list
    for (CObjectInstance* at : movers) {
        const float depth = at->depth;
        if (before && before->listDepth <= depth) {
            if (runFirst) LinkChainAfter(&active, runFirst, previous, before->previous);
            runFirst = nullptr;
            while (before && before->listDepth <= depth)
                before = before->next;
        }
        if (!runFirst) {
            runFirst = at;
            previous = before ? before->previous : active.last;
        }
        at->roomList = &active;
        at->listDepth = depth;
        if (!(previous && previous->listDepth == depth)) active.firstOfDepth.try_emplace(depth, at);
        previous = at;
    }
    LinkChainAfter(&active, runFirst, previous, before ? before->previous : active.last);
    active.count += static_cast<int>(movers.size());
    active.version += movers.size();
    TellChanged(&frozen, movers.data(), movers.size(), false);
    TellChanged(&active, movers.data(), movers.size(), true);
    CObjectInstance::JoinObjectListsTogether(movers);
    return true;
}
}  // namespace

void SInstanceList::Unindex() {
    indexed = false;
    firstOfDepth.clear();
    depthHint = firstOfDepth.end();
}

void SInstanceList::InsertSorted(CObjectInstance* instance) {
    if (instance->roomList) return;  // a list holds it already
    const float depth = instance->depth;
    // A depth that is not a number is greater than none and less than none: such an instance
    // goes to the end and is passed over by later insertions, so the list is no longer in order.
    if (std::isnan(depth)) Unindex();
    CObjectInstance* before = first;
    if (indexed && (!last || last->listDepth <= depth)) {
        // Behind the last, as a world woken in depth order mostly comes back: no search.
        const bool newDepth = !last || last->listDepth != depth;
        LinkBefore(this, instance, nullptr);
        instance->listDepth = depth;
        if (newDepth) firstOfDepth.emplace_hint(firstOfDepth.end(), depth, instance);
        return;
    }
    if (indexed) {
        const auto greater = firstOfDepth.upper_bound(depth);
        before = greater == firstOfDepth.end() ? nullptr : greater->second;
    } else {
        while (before && !(before->listDepth > depth))
            before = before->next;
    }
    LinkBefore(this, instance, before);
    instance->listDepth = depth;
    if (indexed) firstOfDepth.try_emplace(depth, instance);  // after any of equal depth
}

void SInstanceList::Append(CObjectInstance* instance) {
    if (instance->roomList) return;
    Unindex();
    LinkBefore(this, instance, nullptr);
}

bool SInstanceList::Contains(const CObjectInstance* instance) const {
    return instance->roomList == this;
}

void SInstanceList::Remove(CObjectInstance* instance) {
    if (instance->roomList != this) return;
    const bool tripKept =
        g_trip.valid && this == &g_trip.room->active && version == g_trip.activeVersion;
    if (tripKept) TripLosesKept(instance);
    // Only the first of its depth is in the index; the list's first is the index's first.
    if (indexed && !(instance->previous && instance->previous->listDepth == instance->listDepth)) {
        const float depth = instance->listDepth;
        const auto at = !instance->previous ? firstOfDepth.begin()
                        : depthHint != firstOfDepth.end() && depthHint->first == depth
                            ? depthHint
                            : firstOfDepth.find(depth);
        if (at != firstOfDepth.end() && at->second == instance) {
            CObjectInstance* next = instance->next;
            if (next && next->listDepth == depth) {
                at->second = next;
                depthHint = at;
            } else {
                depthHint = firstOfDepth.erase(at);
            }
        }
    }
    if (instance->previous)
        instance->previous->next = instance->next;
    else
        first = instance->next;
    if (instance->next)
        instance->next->previous = instance->previous;
    else
        last = instance->previous;
    instance->next = instance->previous = nullptr;
    instance->roomList = nullptr;
    --count;
    ++version;
    if (tripKept) g_trip.activeVersion = version;
    if (count == 0) indexed = true;  // an empty list is in order
    TellChanged(this, instance, false);
}

SInstanceListHooks& Room_InstanceListHooks() {
    return g_hooks;
}

SRoomInstanceLists* Room_SetCurrentInstanceLists(SRoomInstanceLists* lists) {
    SRoomInstanceLists* previous = g_current;
    g_trip.valid = false;  // other lists may come to live where these were
    g_freezeNote.valid = false;
    g_wakeNote.valid = false;
    g_current = lists;
    if (g_hooks.switched) g_hooks.switched();
    return previous;
}

SRoomInstanceLists* Room_CurrentInstanceLists() {
    return g_current;
}

CObjectInstance* Room_AddInstance(SRoomInstanceLists* room, float x, float y, int32_t object) {
    auto* instance = new CObjectInstance(x, y, Instance_NextId(), object, true);
    instance->CreatePhysicsBody(room);
    room->active.InsertSorted(instance);
    InstanceTable_Add(instance);
    return instance;
}

void Room_RemoveInstance(SRoomInstanceLists* room, CObjectInstance* instance) {
    InstanceTable_Remove(instance->id, false);
    room->active.Remove(instance);
    room->deactivated.Remove(instance);
    instance->Free();
    delete instance;
}

void Room_RemoveDestroyed(SRoomInstanceLists* room) {
    if (CDestroyMark::Marked() == 0) return;  // none marked anywhere: the walk would find none
    for (CObjectInstance* at = room->active.first; at;) {
        CObjectInstance* next = at->next;
        if (at->markedDestroyed) {
            Run_DepthChanges().Remove(at);
            Room_RemoveInstance(room, at);
        }
        at = next;
    }
}

namespace {
SFreezeNote NoteNow(const SRoomInstanceLists* room, bool others, size_t gathered, uint64_t serial) {
    const CInstanceChangeList& changes = Run_ActivationChanges();
    return {room,
            changes.Writes(),
            room->active.version,
            room->deactivated.version,
            changes.Items().size(),
            others,
            gathered,
            serial,
            true};
}
}  // namespace

void Room_NoteFreezeAllBut(SRoomInstanceLists* room, bool others, size_t gathered,
                           uint64_t serial) {
    g_freezeNote = NoteNow(room, others, gathered, serial);
}

void Room_NoteWakeOfGathered(SRoomInstanceLists* room, uint64_t serial) {
    g_wakeNote = NoteNow(room, true, 0, serial);
}

void Room_NoteStrayActivation() {
    g_strayFlag = true;
}

void Room_NoteUncheckedActivation() {
    g_unchecked = true;
}

namespace {
// Reactivated instances, in the deactivated list's order, move back by depth and rejoin their
// objects' lists. Up to `limit` of them: the movers of a freeze and wake stand at the list's
// end, behind the ones a level keeps deactivated, so they are found from there.
void WakeMovers(SRoomInstanceLists* room, size_t limit) {
    std::vector<CObjectInstance*>& movers = g_movers;
    movers.clear();
    size_t passed = 0;
    // Whether the movers' depths are numbers in order, each at most the next one's.
    bool depthsInOrder = true;
    float later = std::numeric_limits<float>::infinity();
    for (CObjectInstance* at = room->deactivated.last; at && movers.size() < limit;
         at = at->previous, ++passed) {
        if (at->deactivated) continue;
        movers.push_back(at);
        const float depth = at->depth;
        depthsInOrder = depthsInOrder && depth <= later;  // false for a depth that is no number
        later = depth;
    }
    std::reverse(movers.begin(), movers.end());
    if (passed == movers.size() && MergeBackByDepth(room, movers, depthsInOrder)) return;
    for (CObjectInstance* at : movers) {
        room->deactivated.Remove(at);
        room->active.InsertSorted(at);
        at->JoinObjectLists(at->object);
    }
}

// Deactivated instances, in the active list's order, move to the end of the deactivated list
// and leave their objects' lists (a frozen world, together). `gatheredSerial`: the freeze whose
// gathered instances, if as many as the movers, are the movers (those it deactivated in the
// active list, all but those of the keeper's id); 0 for none.
void FreezeMovers(SRoomInstanceLists* room, uint64_t gatheredSerial = 0, size_t gathered = 0) {
    SFrozenTrip& trip = g_trip;
    const bool indexed = room->active.indexed;
    if (indexed) trip.index = room->active.firstOfDepth;
    const bool below =
        MoveDeactivatedToEnd(room->active, room->deactivated, trip.movers, trip.runs);
    trip.valid = indexed && below && !trip.movers.empty();
    trip.gatheredSerial = trip.movers.size() == gathered ? gatheredSerial : 0;
    trip.room = room;
    trip.activeVersion = room->active.version;
    trip.frozenVersion = room->deactivated.version;
    CObjectInstance::LeaveObjectListsTogether(trip.movers);
}

// A kept instance leaves the active list before the trip's wake: the runs before it go before
// the kept one after it, and the depth index the wake takes back loses it as a removal would
// take it out of the list the wake makes, where the runs stand beside it.
void TripLosesKept(CObjectInstance* gone) {
    SFrozenTrip& trip = g_trip;
    CObjectInstance* next = gone->next;  // the kept one after it, or null
    const SFrozenRun* runBefore = nullptr;
    const SFrozenRun* runAfter = nullptr;
    for (const SFrozenRun& run : trip.runs) {
        if (run.before == gone) runBefore = &run;  // the last of them stands right before it
        if (run.before == next && !runAfter) runAfter = &run;  // the first, right after it
    }
    const CObjectInstance* previousThere = runBefore ? runBefore->last : gone->previous;
    CObjectInstance* nextThere = runAfter ? runAfter->first : next;
    const float depth = gone->listDepth;
    if (!(previousThere && previousThere->listDepth == depth)) {
        const auto at = trip.index.find(depth);
        if (at != trip.index.end() && at->second == gone) {
            if (nextThere && nextThere->listDepth == depth)
                at->second = nextThere;
            else
                trip.index.erase(at);
        }
    }
    for (SFrozenRun& run : trip.runs)
        if (run.before == gone) run.before = next;
}

// Whether the pending changes are still those of the note alone, their flags as it left them.
// For a freeze's: each listed instance is then in the active list, or the deactivated list
// deactivated, or the keeper, active in the active list.
bool NoteStands(const SFreezeNote& note, const SRoomInstanceLists* room) {
    const CInstanceChangeList& changes = Run_ActivationChanges();
    return note.room == room && note.writes == changes.Writes() &&
           note.entries == changes.Items().size() && note.activeVersion == room->active.version &&
           note.frozenVersion == room->deactivated.version;
}

// Whether the pending changes wake exactly the last freeze's movers, into lists untouched
// since, each at the depth it left with: what WakeMovers and MergeBackByDepth would do then is
// what RestoreTrip does. The changes hold each instance once, so as many entries as movers, all
// of them movers, are the movers. `woken`: the note of a wake by gathered ids stands.
bool TripComesBack(const SRoomInstanceLists* room, bool woken) {
    const SFrozenTrip& trip = g_trip;
    if (!trip.valid || trip.room != room || room->active.version != trip.activeVersion ||
        room->deactivated.version != trip.frozenVersion || !room->active.indexed ||
        room->deactivated.indexed)
        return false;
    const CInstanceChangeList& changes = Run_ActivationChanges();
    if (changes.Items().size() != trip.movers.size()) return false;
    // A wake of the freeze's gathered instances, which the movers are, still standing: the
    // changes hold the movers, each active.
    if (woken && trip.gatheredSerial != 0 && g_wakeNote.serial == trip.gatheredSerial) {
        for (const CObjectInstance* at : trip.movers)
            if (at->depth != at->listDepth) return false;
        return true;
    }
    CObjectInstance* const* const movers = trip.movers.data();
    for (size_t k = 0, count = trip.movers.size(); k < count; ++k) {
        Instance_PrefetchAhead(movers, k, count, [](CObjectInstance* at) { return at; });
        Instance_PrefetchAhead(movers, k, count,
                               [](CObjectInstance* at) { return &at->activationListed; });
        const CObjectInstance* at = movers[k];
        if (at->deactivated || at->depth != at->listDepth || !changes.ContainsMarked(at))
            return false;
    }
    return true;
}

// The movers, the deactivated list's tail, go back between the kept instances as they stood,
// the depth index as it was, and rejoin their objects' lists together.
void RestoreTrip(SRoomInstanceLists* room) {
    SFrozenTrip& trip = g_trip;
    SInstanceList& active = room->active;
    SInstanceList& frozen = room->deactivated;
    const std::vector<CObjectInstance*>& movers = trip.movers;
    const size_t count = movers.size();
    CutTail(frozen, movers);
    // Runs before the same kept one go in before it in their order.
    for (const SFrozenRun& run : trip.runs)
        LinkChainAfter(&active, run.first, run.last,
                       run.before ? run.before->previous : active.last);
    for (size_t k = 0; k < count; ++k) {
        Instance_PrefetchAhead(movers.data(), k, count, [](CObjectInstance* at) { return at; });
        CObjectInstance* at = movers[k];
        at->roomList = &active;
        at->listDepth = at->depth;  // equal, but perhaps of the other sign of zero
    }
    active.count += static_cast<int>(count);
    active.version += count;
    active.firstOfDepth.swap(trip.index);
    active.depthHint = active.firstOfDepth.end();
    trip.valid = false;
    TellChanged(&frozen, movers.data(), count, false);
    TellChanged(&active, movers.data(), count, true);
    CObjectInstance::JoinObjectListsTogether(movers);
}
}  // namespace

// The walks move only instances whose flag disagrees with the list holding them. The flag
// changes only through the pending changes, or by a copy taking its source's (a stray), so the
// pending changes tell which walks have anything to move, and how many for the deactivated
// list. When every pending instance ended where it started (deactivated and activated again in
// one stage, as a level's culling does with its always-active objects) nothing moves. Lists
// read from a save, or pending changes left over from another room's lists, may hold flags
// that no pending change tells of: from then on a walk is always a whole one. A plain freeze
// still standing, and a wake that brings back the last freeze's movers alone, are known
// without reading the changes.
void Room_ApplyActivationChanges(SRoomInstanceLists* room) {
    const bool noted = std::exchange(g_freezeNote.valid, false);
    const bool wakeNoted = std::exchange(g_wakeNote.valid, false);
    if (!g_strayFlag && !g_unchecked) {
        if (noted && NoteStands(g_freezeNote, room)) {
            if (g_freezeNote.others) FreezeMovers(room, g_freezeNote.serial, g_freezeNote.gathered);
            return;
        }
        if (TripComesBack(room, wakeNoted && NoteStands(g_wakeNote, room)))
            return RestoreTrip(room);
    }
    const bool stray = std::exchange(g_strayFlag, false);
    size_t waking = 0;
    bool freezing = false;
    bool unlisted = false;
    const SInstanceList* const frozen = &room->deactivated;
    const SInstanceList* const active = &room->active;
    for (const CObjectInstance* at : Run_ActivationChanges().Items()) {
        const SInstanceList* list = at->roomList;
        const bool deactivated = at->deactivated;
        if (list == frozen)
            waking += deactivated ? 0 : 1;
        else if (list == active)
            freezing |= deactivated;
        else
            unlisted = true;
    }
    if (unlisted) g_unchecked = true;
    if (stray || (g_unchecked && (waking > 0 || freezing))) {
        Room_UpdateActivation(room);
        return;
    }
    if (waking > 0) WakeMovers(room, waking);
    if (freezing) FreezeMovers(room);
}

void Room_UpdateActivation(SRoomInstanceLists* room) {
    WakeMovers(room, SIZE_MAX);
    FreezeMovers(room);
}

void Room_ClearInstanceList(SRoomInstanceLists* room, SInstanceList* list) {
    if (g_trip.room == room) g_trip.valid = false;
    if (g_freezeNote.room == room) g_freezeNote.valid = false;
    if (g_wakeNote.room == room) g_wakeNote.valid = false;
    while (CObjectInstance* at = list->first) {
        InstanceTable_Remove(at->id, false);
        list->Remove(at);
        at->Free();
        delete at;
    }
}

void Room_ClearInstances(SRoomInstanceLists* room) {
    Room_ClearInstanceList(room, &room->active);
    Room_ClearInstanceList(room, &room->deactivated);
}
