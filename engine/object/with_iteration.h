// The with statement of compiled code: the instances to visit are fixed when it begins,
// then visited from the last one found to the first, self set to each in turn.
#pragma once

#include <cstdint>

class CObjectInstance;

struct SWithIterator {
    CObjectInstance* savedSelf;
    CObjectInstance* savedOther;
    CObjectInstance** list;    // memory-manager block; entry 0 is null and ends the walk
    CObjectInstance** cursor;  // just past the next entry to visit
};

// Fills the iterator and sets self (and other) for the first visit; the number of
// instances the body will visit (0 or less: the body does not run).
int VM_WithBegin(SWithIterator* iterator, CObjectInstance** self, CObjectInstance** other,
                 int32_t target);
// Self becomes the next instance; false when none is left.
bool VM_WithNext(SWithIterator* iterator, CObjectInstance** self);
// Releases the list and puts back self and other.
void VM_WithEnd(SWithIterator* iterator, CObjectInstance** self, CObjectInstance** other);
