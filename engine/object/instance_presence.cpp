// The presence marks: grown to the highest object index that has had an instance, new ones
// set (an object not yet seen may have instances).
#include "engine/object/instance_presence.h"

std::vector<uint8_t> g_instancePresence;

void Object_NoteInstanceJoined(int index) {
    if (index < 0) return;
    const auto at = static_cast<size_t>(index);
    if (at >= g_instancePresence.size()) g_instancePresence.resize(at + 1, 1);
    g_instancePresence[at] = 1;
}
