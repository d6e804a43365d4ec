// The instances a bytecode `with` visits, gathered before the body runs so that the body may
// destroy or create instances safely. The instance directory is the hook tests fake.
#pragma once

#include <cstdint>
#include <vector>

class CObjectInstance;

// Appends, in the order found: all (-3) the room's live instances; an instance id that instance
// when live; an object index the live instances of the object and its descendants, then the
// live ones of the pending object-change and activation lists that carry the index and were
// not found yet. Every other code gives none.
void With_CollectTargets(int32_t target, std::vector<CObjectInstance*>* out);
