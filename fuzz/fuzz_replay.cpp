// A replay file as the replay page opens it: dp_replay_open checks the header and seats the
// recorded players, then each lockstep frame takes its records from the file, up to the end
// of the stream. Promise: a refused file leaves no replay open and its file closed; an opened
// one plays to its end without reading past the file, and leaving it closes the file.
#include "fuzz/support.h"
#include "game/netplay/netplay.h"
#include "game/resource_index.h"

namespace {
constexpr size_t kMaxInput = 16384;
// Frames played of an opened file: past the ring of frame records, and bounded in time.
constexpr int kMostFrames = 300;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    CObjectInstance* dp = Fuzz_BootGame();
    np::Run(dp, res::script::dp_reset);
    Fuzz_WriteSaved("fuzz.replay", data, size);
    const double opened = np::Run(dp, res::script::dp_replay_open, {"fuzz.replay"}).Real();
    if (opened != 1) {
        Fuzz_Check(!np::F(dp, "replay_in"), "a refused replay is not open");
    } else {
        // The stream's end asks whether to play on; the frames stop before it.
        for (int frame = 0;
             frame < kMostFrames && np::R(dp, "replay_in_pos") < np::R(dp, "replay_in_frames");
             ++frame)
            np::Run(dp, res::script::dp_replay_onframe, {frame % np::kRing, 0});
    }
    np::Run(dp, res::script::dp_reset);
    // A handle left open by either road would soon leave none for the next file.
    const gm::Value probe = gm::Call(dp, dp, "file_bin_open", {"fuzz.replay", 0});
    Fuzz_Check(probe.Real() >= 0, "every replay file was closed");
    gm::Call(dp, dp, "file_bin_close", {probe});
    return 0;
}
