// What a saved game needs from modules built elsewhere: the script buffers of the _buffer
// forms and the virtual-button table of the input module. Empty entries: no buffers exist,
// and the button table is empty (a save holds none, a load drops what it reads).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class IBuffer;

// One virtual-button slot as a saved game holds it.
struct SVirtualButtonSlot {
    int16_t words[2] = {0, 0};
    int32_t fields[10] = {};
};
// The most slots the button table holds; a save naming more is refused.
inline constexpr int32_t kVirtualButtonSlots = 128;

struct SSaveServices {
    std::function<IBuffer*(int32_t id)> buffer;  // null for an id without a buffer
    std::function<std::vector<SVirtualButtonSlot>()> virtualButtons;
    std::function<void(const std::vector<SVirtualButtonSlot>& slots)> setVirtualButtons;
};

// The table in use; modules fill their entries at start-up, tests install doubles.
SSaveServices& Save_Services();
// Lets game_save_buffer and game_load_buffer reach the script buffers' table.
void Save_InstallBufferTable();
