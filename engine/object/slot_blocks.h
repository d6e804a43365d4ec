// Instances' slot blocks: zero-filled blocks of one size each, carved from large mappings of
// untouched pages, and kept for later instances once released.
#pragma once

#include <cstdint>

struct VMValue;

// A block of `count` slots, every byte zero (each slot the real 0).
VMValue* SlotBlocks_Take(int32_t count);
// Takes back a block `SlotBlocks_Take(count)` gave, every byte of which the caller has set to
// zero again.
void SlotBlocks_Give(VMValue* block, int32_t count);
