// One unit from an attached debugger (after its secret), as the runner's debug server hands it
// over: the server has checked the header words and the length, the rest is the debugger's.
// Watch expressions among the commands reach the script compiler and a bounded run. Promise:
// every unit is answered or ignored, never read past its length.
#include <cstring>
#include <vector>

#include "engine/debug/debug_link.h"
#include "engine/networking/network_protocol.h"
#include "engine/run/game_loop.h"
#include "fuzz/support.h"

namespace {
constexpr size_t kMaxInput = 4096;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > kMaxInput) return 0;
    Fuzz_Init();
    // An exact-size unit: the sanitizer sees a read past its end.
    std::vector<uint8_t> unit(12 + size);
    Net_WriteWord(unit.data(), kDebugUnitMagic);
    Net_WriteWord(unit.data() + 4, kDebugUnitHeaderWord);
    Net_WriteWord(unit.data() + 8, static_cast<uint32_t>(unit.size()));
    std::memcpy(unit.data() + 12, data, size);
    Debug_ProcessPacket(unit.data(), unit.size());
    // What a unit may ask of the game outside the reader: undone for the next input.
    Debug_SetPaused(false);
    g_GameLoop.pendingRoom = kRoomNothingPending;
    return 0;
}
