// A saved game as game_load reads it: the file is queued and, at the start of the next step,
// read whole and, when sound, put in place of the running game, which then steps on. Promise:
// a refused save leaves the running game as it was (its room and instances); a loaded one
// runs its step. Each input starts from the same game, loaded back from the save it made of
// itself at the start (a copy goes to $FUZZ_SEED_DIR when set, to seed the corpus).
#include <cstdlib>
#include <filesystem>

#include "engine/object/instance_table.h"
#include "engine/run/game_loop.h"
#include "engine/save/game_save.h"
#include "fuzz/support.h"

namespace {
constexpr size_t kMaxInput = 131072;  // a save of the booted game is about 100 KB

// game_load as a script calls it, then the load the next step begins with.
bool Load(const char* name) {
    FuzzArgs args;
    VMValue ignored = Fuzz_Call("game_load", {args.Text(name)});
    VMValue_Free(&ignored);
    return GameLoad_RunQueued();
}

struct SGameMark {
    int room;
    int32_t instances, lastId;
    bool operator==(const SGameMark&) const = default;
};
SGameMark Mark() {
    return {g_GameLoop.currentRoomIndex, int32_t(InstanceTable().Count()), Instance_LastId()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kMaxInput) return 0;
    static const bool saved = [] {
        Fuzz_BootGame();
        FuzzArgs args;
        VMValue ignored = Fuzz_Call("game_save", {args.Text("fuzz_base.sav")});
        VMValue_Free(&ignored);
        if (const char* seeds = std::getenv("FUZZ_SEED_DIR"))
            std::filesystem::copy_file(Fuzz_Init() + "fuzz_base.sav",
                                       std::filesystem::path(seeds) / "booted_game",
                                       std::filesystem::copy_options::overwrite_existing);
        return true;
    }();
    (void)saved;
    Fuzz_BootGame();
    Fuzz_WriteSaved("fuzz.sav", data, size);
    const SGameMark before = Mark();
    if (!Load("fuzz.sav")) {
        Fuzz_Check(Mark() == before, "a refused save leaves the running game as it was");
        return 0;
    }
    Fuzz_Step();
    Fuzz_Check(Load("fuzz_base.sav"), "the game's own save loads back");
    Fuzz_Step();
    return 0;
}
