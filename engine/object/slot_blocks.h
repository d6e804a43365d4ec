// Instances' slot blocks: zero-filled blocks of one size each, carved from large mappings of
// untouched pages, and kept for later instances once released.
#pragma once

#include <cstddef>
#include <cstdint>

struct VMValue;

// A block of `count` slots, every byte zero (each slot the real 0).
VMValue* SlotBlocks_Take(int32_t count);
// Takes back a block `SlotBlocks_Take(count)` gave, every byte of which the caller has set to
// zero again.
void SlotBlocks_Give(VMValue* block, int32_t count);
// Makes the system back `blocks` spare blocks of `count` slots now (no more than the pool keeps):
// a level that makes more instances than any before it otherwise waits for each fresh page it
// writes.
void SlotBlocks_Warm(int32_t count, size_t blocks);
