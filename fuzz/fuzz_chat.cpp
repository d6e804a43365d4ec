// A chat line from the other player of a two-player game on the title screen, as the chat's
// pump hands every player's frame text to scrChatSend: a line starting "/" goes to the
// command parser. The first byte turns cheats on or off, the rest is the text up to its first
// zero byte, as a frame record carries it. Promise: every line is answered or ignored within
// the commands' budgets, and the controller and the players' game stay.
#include <string>

#include "fuzz/support.h"
#include "game/netplay/netplay.h"
#include "game/resource_index.h"

namespace {
constexpr size_t kMaxInput = 512;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > kMaxInput) return 0;
    static const bool playing = [] {
        CObjectInstance* dp = Fuzz_BootGame();
        gm::Script(dp, dp, res::script::dp_quickplay, {0, 0});
        for (int k = 0; k < 4; ++k)
            Fuzz_Step();
        return true;
    }();
    (void)playing;
    CObjectInstance* dp = Fuzz_BootGame();
    Fuzz_Check(np::F(dp, "ingame"), "the game goes on");
    const FuzzInstanceMark made;
    // This machine is player 1's; the line comes from player 2.
    gm::SetGlobal("dp_index", 0);
    gm::SetGlobal("dp_cheats", data[0] & 1);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    gm::Script(dp, dp, res::script::scrChatSend, {text.c_str(), 1});
    return 0;
}
