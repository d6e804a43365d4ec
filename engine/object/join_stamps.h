// The join stamps instances take as they join their objects' lists, for the two files that
// join and leave those lists: the single joins and the batches of a frozen world.
#pragma once

#include <cstddef>
#include <cstdint>

// The first of `count` stamps in a row, as `count` single joins take them one by one.
uint64_t JoinStamps_Take(size_t count);

// One listed under the stamp given leaves its lists alone, not with a batch: the last wake's
// batch keeps count of its instances that did.
void JoinStamps_NoteLeftAlone(uint64_t joinStamp);

// An instance listed nowhere has its object node dropped (a single leave or join, which keep it
// otherwise): a batch leaving keeps the nodes of the lists it leaves whole, which a wake that
// takes those lists back whole finds as they were unless such a drop came between.
void JoinStamps_NoteNodeDropped();
uint64_t JoinStamps_NodesDropped();
