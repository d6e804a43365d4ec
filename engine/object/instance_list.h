// The room's instance lists (intrusive over the instances' next and previous links, the
// active one ordered by list depth), and the room operations on them that instances
// need: adding, removing, dropping destroyed ones and moving (de)activated ones. The
// running room owns one SRoomInstanceLists and installs it as the current one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

class CObjectInstance;

struct SInstanceList {
    CObjectInstance* first = nullptr;
    CObjectInstance* last = nullptr;
    int count = 0;
    uint64_t version = 0;  // rises with every link and unlink
    // The first instance of each list depth, kept while every instance came in by depth with
    // a number for one: an insertion then finds its place without walking the list (a level
    // made block by block would otherwise walk the room for each block).
    std::map<float, CObjectInstance*> firstOfDepth;
    // The entry a removal touched last, or the end: the freeze takes a world out in list order,
    // so the next removal's depth is mostly found there without a search.
    std::map<float, CObjectInstance*>::iterator depthHint = firstOfDepth.end();
    bool indexed = true;

    SInstanceList() = default;
    // The instances point at the list that holds them, and the hint into its index.
    SInstanceList(const SInstanceList&) = delete;
    SInstanceList& operator=(const SInstanceList&) = delete;

    // Before the first instance of greater list depth (so after equal depths); the list
    // depth becomes the depth. An instance that some list holds already is left alone.
    void InsertSorted(CObjectInstance* instance);
    void Append(CObjectInstance* instance);
    // Unlinks the instance; one that this list does not hold is left alone.
    void Remove(CObjectInstance* instance);
    bool Contains(const CObjectInstance* instance) const;
    // Out of order from here on (an append, a depth that is not a number): insertions walk.
    void Unindex();
};

struct SRoomInstanceLists {
    SInstanceList active;
    SInstanceList deactivated;
};

// Hooks through which the collision index follows the lists: instances linked into or
// unlinked from the watched list, and the current lists replaced. Null hooks are skipped.
struct SInstanceListHooks {
    // Instances linked into (added) or unlinked from the watched list, in the order they were.
    // A frozen world's moves tell each of its hundreds of instances in one call.
    void (*changed)(SInstanceList* list, CObjectInstance* const* instances, size_t count,
                    bool added) = nullptr;
    void (*switched)() = nullptr;
    // The one list whose changes `changed` is told of (a frozen world moves every instance
    // through the other list too); null: none.
    const SInstanceList* watched = nullptr;
};
SInstanceListHooks& Room_InstanceListHooks();

// The current room's lists (null: no room). Returns the previous ones.
SRoomInstanceLists* Room_SetCurrentInstanceLists(SRoomInstanceLists* lists);
SRoomInstanceLists* Room_CurrentInstanceLists();

// A new instance with the next instance id, joined to its object, inserted by depth into
// the active list and entered into the instance table.
CObjectInstance* Room_AddInstance(SRoomInstanceLists* room, float x, float y, int32_t object);
// Out of the table and its list, released and deleted.
void Room_RemoveInstance(SRoomInstanceLists* room, CObjectInstance* instance);
// Every active instance marked destroyed leaves the depth-change list and is removed.
void Room_RemoveDestroyed(SRoomInstanceLists* room);
// Reactivated instances move back by depth and rejoin their objects' lists; then newly
// deactivated ones move to the end of the deactivated list and leave them. Both lists are
// walked whole.
void Room_UpdateActivation(SRoomInstanceLists* room);
// The same moves, walking only where the pending activation changes say an instance moves.
void Room_ApplyActivationChanges(SRoomInstanceLists* room);
// Every active instance but the keeper (when any: in the active list) deactivated, into
// pending changes that held nothing, and the keeper left active: while no flag is written and
// neither list changes, the next update knows without reading the changes that they move only
// the active list's deactivated instances, if `others` (any but the keeper met).
// `gathered`: how many instances other than the keeper's id the freeze gathered, under the
// freeze's `serial` (never 0), for a wake to name.
void Room_NoteFreezeAllBut(SRoomInstanceLists* room, bool others, size_t gathered, uint64_t serial);
// Every instance the freeze of `serial` gathered woken, into pending changes that held nothing:
// while no flag is written and neither list changes, the next update knows that the changes
// hold those instances alone, each active, without reading them.
void Room_NoteWakeOfGathered(SRoomInstanceLists* room, uint64_t serial);
// An instance's deactivated flag was set other than through the pending activation changes
// (a copy taking its source's): the next update walks the lists whatever the changes hold.
void Room_NoteStrayActivation();
// Instances came into the lists with flags that disagree with them (read from a save): every
// later update that moves anything walks the lists whole.
void Room_NoteUncheckedActivation();
// Every instance of one of the room's lists removed from the id table, unlinked, released and
// deleted.
void Room_ClearInstanceList(SRoomInstanceLists* room, SInstanceList* list);
// The same for both lists, active first.
void Room_ClearInstances(SRoomInstanceLists* room);
