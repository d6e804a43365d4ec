// The few instances of a room list that handle an event, in the order of a walk from the
// list's end, found through their objects' lists rather than by asking every instance.
#pragma once

#include <vector>

class CObjectInstance;
struct SInstanceList;

// Every instance of the list whose object handles (type, subtype), as a walk from the list's
// greatest list depth down meets them. False when that is not cheap to know (many such
// instances, a list out of depth order, object changes pending): the walk then asks each.
bool Room_HandlersFromEnd(const SInstanceList& list, int type, int subtype,
                          std::vector<CObjectInstance*>* out);
