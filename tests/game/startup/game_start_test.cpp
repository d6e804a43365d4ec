// A game's start and a run's reset: the game-wide globals dp_start gives one and two players,
// the two views scrSetupViews points, and what scrClearGlobals leaves for life, bombs, ropes
// and the per-player arrays.
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

// Blue is the high byte and red the low one: 85 * 65536 + 170 * 256 + 255.
constexpr double kOrange = 5614335;

class GameStart : public RunStateRoom {};

TEST_F(GameStart, OnePlayerGetsCheatsAndTheOrangeColourDrawnWithout) {
    StartRun();
    EXPECT_EQ(GetGlobalReal("dp_single"), 1);
    EXPECT_EQ(GetGlobalReal("dp_cheats"), 1);
    EXPECT_EQ(GetGlobalReal("dp_cheatm"), 1);
    EXPECT_EQ(gm::GlobalReal("useColor", 0), 0);
    EXPECT_EQ(gm::GlobalReal("dp_color", 0), kOrange);
    EXPECT_EQ(gm::Global("damselStyle").Str(), "damsel");
    EXPECT_EQ(gm::Global("dp_style", 1).Str(), "default");
    EXPECT_EQ(GetGlobalReal("jackBombs"), 3);
    EXPECT_EQ(GetGlobalReal("jackMoney"), 0.7);

    // A second game restores what chat commands changed during the first.
    for (const char* changed : {"jackLives", "pvp", "reviveLives", "freezeRegion", "empathy"})
        SetGlobal(changed, 7);
    // The value comes before the index, so this marks entry 2, beyond the single player, and the
    // start must clear it too. The 7s above differ from both defaults checked below, 0 and 1.
    gm::SetGlobal("lifeLost", 1, 2);
    CallScript("dp_start", Dp());
    EXPECT_EQ(GetGlobalReal("jackLives"), 0);
    EXPECT_EQ(GetGlobalReal("pvp"), 0);
    EXPECT_EQ(GetGlobalReal("reviveLives"), 1);
    EXPECT_EQ(GetGlobalReal("freezeRegion"), 0);
    EXPECT_EQ(GetGlobalReal("empathy"), 0);
    EXPECT_EQ(gm::GlobalReal("lifeLost", 2), 0);
}

TEST_F(GameStart, TwoPlayersDrawInTheirColoursWithoutCheats) {
    StartRun();
    dp.players = 2;
    Frames(1);
    // Differs from kOrange, so finding it again after dp_start shows that a two-player start
    // doesn't write the single player's orange over it.
    gm::SetGlobal("dp_color", 6714618, 0);  // the start-up colour oScreen gives player 0
    CallScript("dp_start", Dp());
    EXPECT_EQ(GetGlobalReal("dp_single"), 0);
    EXPECT_EQ(GetGlobalReal("dp_cheats"), 0);
    EXPECT_EQ(gm::GlobalReal("useColor", 0), 1);
    EXPECT_EQ(gm::GlobalReal("useColor", 1), 1);
    EXPECT_EQ(gm::GlobalReal("dp_color", 0), 6714618);
}

TEST_F(GameStart, TheLocalViewDrawsToTheScreenAndTheOtherIntoDismiss) {
    StartRun();
    const double dismiss = GetReal(First(res::object::oScreen), "dismiss");
    for (int local : {0, 1}) {
        SCOPED_TRACE(local);
        CObjectInstance* self = Dp();
        // The script points the surfaces only while view 1 is off. Without this the second pass
        // would still find the first pass's surfaces, view 0 at -1 and view 1 at dismiss, instead
        // of the reverse.
        gm::Set(self, "view_visible", 0, 1);
        SetGlobal("dp_index", local);
        CallScript("scrSetupViews", self);
        EXPECT_EQ(GetReal(self, "view_visible", 0), 1);
        EXPECT_EQ(GetReal(self, "view_visible", 1), 1);
        EXPECT_EQ(GetReal(self, "view_surface_id", local), -1);
        EXPECT_EQ(GetReal(self, "view_surface_id", 1 - local), dismiss);
    }
    // Once view 1 is on, the surfaces are left as they are.
    gm::Set(Dp(), "view_surface_id", -1, 0);
    // The loop ended with local at 1, which put dismiss in view 0. Pointing the surfaces again
    // would put it back, so the -1 written above survives only if the script skips them.
    CallScript("scrSetupViews", Dp());
    EXPECT_EQ(GetReal(Dp(), "view_surface_id", 0), -1);
}

// Stubs the scripts that hand out life, bombs and ropes, so that the tests read the amounts from
// the recorded calls' arguments.
class RunReset : public RunStateRoom {
protected:
    void SetUp() override {
        for (const char* script : {"scrPlayerLife", "scrPlayerBombs", "scrPlayerRopes"})
            StubScript(script);
    }
    // The values one reset gave every player (player -1) last: life, bombs, ropes.
    std::vector<double> Reset() {
        // Skips the calls recorded earlier, such as those of a previous Reset in the same test.
        const size_t before = StubCalls().size();
        CallScript("scrClearGlobals", Dp());
        // A -1 stays where no call for all players came, and it matches none of the amounts the
        // tests expect.
        std::vector<double> last(3, -1);
        const char* names[] = {"scrPlayerLife", "scrPlayerBombs", "scrPlayerRopes"};
        for (size_t c = before; c < StubCalls().size(); ++c)
            for (int k = 0; k < 3; ++k) {
                const SStubCall& call = StubCalls()[c];
                if (call.script == names[k] && call.arguments.size() == 2 &&
                    call.arguments[0] == -1)
                    last[size_t(k)] = call.arguments[1];
            }
        return last;
    }
};

TEST_F(RunReset, LifeBombsAndRopesByTunnelManAndJackMode) {
    StartRun();
    SetGlobal("flares", 0);
    SetGlobal("currLevel", 9);
    SetGlobal("firstToExit", 1);
    EXPECT_EQ(Reset(), (std::vector<double>{4, 4, 4}));
    EXPECT_EQ(GetGlobalReal("flares"), 3);
    EXPECT_EQ(GetGlobalReal("currLevel"), 1);
    EXPECT_EQ(GetGlobalReal("firstToExit"), -1);
    EXPECT_EQ(GetGlobalReal("probSacPit"), 8);
    EXPECT_EQ(GetGlobalReal("probYetiLair"), 6);
    EXPECT_EQ(GetGlobalReal("titleStart"), 2);

    SetGlobal("isTunnelMan", 1);
    // jackBombs and jackRopes are already 3 here but don't count while jackLives is 0, so tunnel
    // man's own amounts stand.
    EXPECT_EQ(Reset(), (std::vector<double>{2, 0, 0}));
    SetGlobal("jackLives", 3);  // jackBombs and jackRopes keep the game start's 3
    EXPECT_EQ(Reset(), (std::vector<double>{3, 3, 3}));
    SetGlobal("jackBombs", -1);
    // A jackBombs of -1 leaves the bombs to the character, 0 for tunnel man and 4 without him,
    // while life and ropes keep jack's 3.
    EXPECT_EQ(Reset(), (std::vector<double>{3, 0, 3}));
    SetGlobal("isTunnelMan", 0);
    EXPECT_EQ(Reset(), (std::vector<double>{3, 4, 3}));
}

TEST_F(RunReset, PerPlayerArraysHoldPlayersPlusOneEntries) {
    StartRun();
    dp.players = 2;
    Frames(1);
    // With two players the reset clears entries 0 to 2. Filling four leaves entry 3 to show where
    // it stops.
    for (int i = 0; i < 4; ++i) {
        gm::SetGlobal("hasCape", 1, i);
        gm::SetGlobal("pickupItem", "Bomb", i);
    }
    Reset();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gm::GlobalReal("hasCape", i), 0) << i;
        EXPECT_EQ(gm::Global("pickupItem", i).Str(), "") << i;
    }
    EXPECT_EQ(gm::GlobalReal("hasCape", 3), 1);
    EXPECT_EQ(gm::Global("pickupItem", 3).Str(), "Bomb");
}

}  // namespace
}  // namespace game_test
