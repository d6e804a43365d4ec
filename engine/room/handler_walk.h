// The few instances of a room list that handle an event, in the order of a walk from the
// list's end, found through their objects' lists rather than by asking every instance.
#pragma once

#include <array>

class CObjectInstance;
struct SInstanceList;

// Past this many the sort and the runs of equal depth cost about what the whole walk does.
constexpr int kFewHandlers = 16;

// The handlers found, held in place: the draw walks ask for them twice a frame.
struct SFewHandlers {
    std::array<CObjectInstance*, kFewHandlers> at{};
    int count = 0;
    CObjectInstance** begin() { return at.data(); }
    CObjectInstance** end() { return at.data() + count; }
};

// Every instance of the list whose object handles (type, subtype), as a walk from the list's
// greatest list depth down meets them. False when that is not cheap to know (many such
// instances, a list out of depth order, object changes pending): the walk then asks each.
bool Room_HandlersFromEnd(const SInstanceList& list, int type, int subtype, SFewHandlers* out);
