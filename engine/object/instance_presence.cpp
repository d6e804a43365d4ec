// The presence marks: grown to the highest object index that has had an instance, new ones
// set (an object not yet seen may have instances).
#include "engine/object/instance_presence.h"

std::vector<uint8_t> g_instancePresence;
uint64_t g_instancePresenceRaised = 0;

void Object_NoteInstanceJoined(int index) {
    if (index < 0) return;
    const auto at = static_cast<size_t>(index);
    if (at >= g_instancePresence.size()) g_instancePresence.resize(at + 1, 1);
    if (g_instancePresence[at] != 0) return;
    g_instancePresence[at] = 1;
    ++g_instancePresenceRaised;
}
