// The harness's local play through the real netplay controller: the quick play that starts it,
// the slots a test sets, the held buttons as keys the controller samples, and lockstep frames.
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/vm_array.h"
#include "engine/run/game_loop.h"
#include "game/bindings/key_names.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"
#include "tests/game/local_play.h"

namespace game_test {
namespace {

// Two slots, each on its own scheme: the second scheme's buttons are bound to keys the game
// reads for nothing else.
constexpr int kSlots = 2;
constexpr const char* kSecondSchemeKeys[] = {"q", "w", "e", "r", "t", "y", "u", "i",
                                             "o", "p", "g", "h", "j", "k", "l"};
constexpr int kSchemeButtons = int(std::size(kSecondSchemeKeys));
constexpr int kBootFrames = 30;      // the start-up rooms reach the netplay room within these
constexpr int kStepsPerFrame = 100;  // a lockstep frame or a room change comes within these
constexpr double kLocalPlaySeed = 12345;

int32_t Cell(int row, int column) {
    return row * ARRAY_ROW_STRIDE + column;
}

int KeyOf(const std::string& binding) {
    return int(binding.size() == 1 ? KeyNames_CharToKey(binding) : KeyNames_NameToKey(binding));
}

}  // namespace

bool LocalPlay_TakePendingRoom() {
    if (g_GameLoop.pendingRoom < 0) return false;
    Hook_Call(Runner_Hooks().changeRoom, g_GameLoop.pendingRoom);
    return true;
}

void GameHarness::StartLocalPlay() {
    ASSERT_EQ(controller, EController::kLocalPlay) << "local play needs the real controller";
    for (int k = 0; k < kBootFrames && !First(res::object::dp); ++k)
        Frames(1);
    CObjectInstance* self = First(res::object::dp);
    ASSERT_NE(self, nullptr) << "the boot did not reach the netplay controller";
    const int buttons = int(gm::GetReal(self, "buttons"));
    ASSERT_LE(buttons, kSchemeButtons);
    gm::Script(self, self, res::script::dp_scheme_copy, {1, 0});
    gm::Set(self, "schemes", 2);
    schemeKeys_.assign(kSlots, std::vector<int>(size_t(buttons), -1));
    for (int b = 0; b < buttons; ++b) {
        gm::Set(self, "button", kSecondSchemeKeys[b], Cell(1, b));
        for (int scheme = 0; scheme < kSlots; ++scheme) {
            const std::string binding = gm::Get(self, "button", Cell(scheme, b)).Str();
            schemeKeys_[size_t(scheme)][size_t(b)] = KeyOf(binding);
            ASSERT_GE(KeyOf(binding), 0) << "button " << b << " is not bound to one key";
        }
    }
    heldWords_.assign(kSlots, 0);
    gm::Script(self, self, res::script::dp_quickplay, {0, 1});
    ASSERT_EQ(gm::GetReal(self, "ingame"), 1) << "quick play did not start the game";
    LocalPlay_TakePendingRoom();
    localPlaying_ = true;
    self = First(res::object::dp);  // the room change may have moved it
    ASSERT_NE(self, nullptr);
    // The game's start hook saw both slots; a game of one player runs it again for one.
    WriteLocalPlaySlots();
    if (dp.players != kSlots) gm::Script(self, self, res::script::dp_start);
    // The start drew its seed from the wall clock; a test plays the same draws on every run.
    gm::Set(self, "seed", kLocalPlaySeed);
    gm::Call(self, self, "random_set_seed", {kLocalPlaySeed});
}

void GameHarness::WriteLocalPlaySlots() {
    CObjectInstance* self = First(res::object::dp);
    if (!self) return;
    EXPECT_LE(dp.players, kSlots) << "local play has two slots";
    // Written every engine step: the literals keep their call sites' bindings, where the
    // harness's Set, taking any text, would look each name up again.
    gm::Set(self, "players", double(dp.players));
    const auto flag = [](const std::vector<int>& flags, int slot) {
        return double(size_t(slot) < flags.size() ? flags[size_t(slot)] : 0);
    };
    for (int slot = 0; slot < kSlots; ++slot) {
        gm::Set(self, "p_active", flag(dp.active, slot), slot);
        gm::Set(self, "p_local", flag(dp.local, slot), slot);
        gm::Set(self, "p_follow", slot == dp.follow ? 1.0 : 0.0, slot);
    }
}

void GameHarness::HoldLocalPlayKeys() {
    const auto word = [](const std::vector<std::vector<uint32_t>>& words, int slot) {
        return size_t(slot) < words.size() && !words[size_t(slot)].empty() ? words[size_t(slot)][0]
                                                                           : 0u;
    };
    for (int slot = 0; slot < kSlots; ++slot) {
        // A press is a button held in this frame; the controller finds the edges itself.
        const uint32_t held = word(dp.down, slot) | word(dp.pressed, slot);
        const std::vector<int>& keys = schemeKeys_[size_t(slot)];
        for (size_t b = 0; b < keys.size(); ++b) {
            const uint32_t bit = 1u << b;
            if ((held & bit) == (heldWords_[size_t(slot)] & bit)) continue;
            if (held & bit)
                KeyDown(keys[b]);
            else
                KeyUp(keys[b]);
        }
        heldWords_[size_t(slot)] = held;
    }
}

void GameHarness::LocalPlayFrame() {
    HoldLocalPlayKeys();
    LocalPlay_TakePendingRoom();
    CObjectInstance* self = First(res::object::dp);
    if (!self) return;
    const double frame = gm::GetReal(self, "frame"), room = gm::GetReal(self, "room");
    for (int k = 0; k < kStepsPerFrame && g_RunGlobals.running; ++k) {
        EngineStep();
        self = First(res::object::dp);
        if (!self || gm::GetReal(self, "ingame") < 0.5) return;
        if (gm::GetReal(self, "frame") != frame || gm::GetReal(self, "room") != room) return;
    }
    ADD_FAILURE() << "no lockstep frame in " << kStepsPerFrame << " engine steps";
}

}  // namespace game_test
