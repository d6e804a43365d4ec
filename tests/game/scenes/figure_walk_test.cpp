// oPDummy: the walk of the between-level rooms, its stop before the tunnel man and a kissing
// damsel, the exit door, a dead player's silent figure, and the escape's stops by who left first.
#include <cstring>
#include <map>

#include "engine/code/code_function.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

using namespace res::object;

// The figure's status while it is held by a tunnel man or a kissing damsel. After a kiss it
// returns to 0, the walking status.
constexpr double kStopped = 99;

// Tests either place their own objects with Enter or use a room as built with GoTo. Positions are
// compared after whole steps, at two pixels a step.
class FigureWalk : public RunStateRoom {
protected:
    // A run of two local players, `firstToExit` the one who left the last level first.
    void StartTwoPlayerRun(int firstToExit) {
        // The player set-up has to be there before the run starts, while the two globals are
        // written afterwards. Both come before the caller's GoTo, since the figures take their
        // places when the room is created.
        dp.players = 2;
        dp.active = {1, 1};
        dp.local = {1, 1};
        StartRun();
        SetGlobal("dp_single", 0);
        SetGlobal("firstToExit", firstToExit);
    }
    void SetUp() override {
        StubScript("playSound");
        StubScript("playSoundAt");
        StubScript("playMusic");
    }
    // The room holding only what the test places.
    void Enter(int room, std::vector<SPackInstance> placed,
               const std::function<void()>& before = {}) {
        // The room's instance list is replaced in the game data as the run starts, so the later
        // GoTo builds the room from the new list.
        StartRun([&](SPackGame& game) {
            for (SPackRoom& r : game.rooms)
                if (r.index == room) r.instances = placed;
        });
        // Runs when the run's globals exist but the room does not, so the figure is created with
        // these settings already in place. An empty function is skipped.
        if (before) before();
        GoTo(room);
    }
    // The first argument of playSoundAt is the sound, so other sounds played through the same
    // script are not counted.
    int StepSounds() {
        int count = 0;
        for (const SStubCall& call : StubCalls())
            count +=
                call.script == "playSoundAt" && call.arguments.at(0) == GetGlobalReal("sndSteps");
        return count;
    }
};

TEST_F(FigureWalk, ItWalksTwoPixelsAStepAndStopsBeforeAWaitingTunnelMan) {
    Enter(res::room::rTransition1x, {{40, 184, oPDummy, 300000}, {104, 184, oTunnelMan, 300001}});
    CObjectInstance* figure = First(oPDummy);
    CObjectInstance* man = First(oTunnelMan);
    EXPECT_EQ(InstanceCount(oPDummy), 1);
    EXPECT_EQ(GetReal(figure, "playerNum"), 0);
    // Read rather than assumed to be the placed 40, because a figure may shift itself when
    // created.
    const double x = GetReal(figure, "x");
    Frames(1);
    EXPECT_EQ(GetReal(figure, "x"), x + 2);
    // Forty steps allow 80 px, enough for the 48 px from 40 to 88. The stop is 16 px short of the
    // man at 104, and it is the figure that sets him talking.
    for (int k = 0; k < 40 && GetReal(figure, "status") != kStopped; ++k)
        Frames(1);
    EXPECT_EQ(GetReal(figure, "x"), 88);
    EXPECT_EQ(GetReal(man, "talk"), 1);
    EXPECT_EQ(GetReal(figure, "sprite_index"), GetReal(figure, "sprStand"));
    Frames(5);
    EXPECT_EQ(GetReal(figure, "x"), 88);
}

TEST_F(FigureWalk, ATunnelManAlreadyTalkingOrADamselAlreadyKissingStopsNobody) {
    Enter(res::room::rTransition1x, {{40, 184, oPDummy, 300000},
                                     {104, 184, oTunnelMan, 300001},
                                     {160, 184, oDamselKiss, 300002}});
    CObjectInstance* figure = First(oPDummy);
    Set(First(oTunnelMan), "talk", 3);
    Set(First(oDamselKiss), "kissed", 1);
    const double x = GetReal(figure, "x");
    // Seventy steps of two pixels make 140. From about 40 that is about 180, past both the man at
    // 104 and the damsel at 160, so a stop at either would show in the distance.
    Frames(70);
    EXPECT_EQ(GetReal(figure, "status"), 0);
    EXPECT_EQ(GetReal(figure, "x"), x + 140);
}

TEST_F(FigureWalk, ADamselWaitingToKissHoldsTheFigureThirtySteps) {
    Enter(res::room::rTransition1, {{40, 184, oPDummy, 300000}, {104, 184, oDamselKiss, 300001}});
    CObjectInstance* figure = First(oPDummy);
    CObjectInstance* damsel = First(oDamselKiss);
    // Makes sure she has not kissed yet; a damsel already at 1 lets the figure pass.
    Set(damsel, "kissed", 0);
    int steps = 0;
    while (GetReal(figure, "status") != kStopped && steps < 60) {
        Frames(1);
        ++steps;
    }
    ASSERT_EQ(GetReal(figure, "status"), kStopped);
    EXPECT_EQ(GetReal(damsel, "sprite_index"), GetReal(damsel, "sprKiss"));
    const double x = GetReal(figure, "x");
    // The loop ended on the step of the stop. The figure must not move in the next 29 steps and
    // must be walking again two steps later.
    Frames(29);
    EXPECT_EQ(GetReal(figure, "x"), x);
    Frames(2);
    EXPECT_EQ(GetReal(figure, "status"), 0);
    EXPECT_GT(GetReal(figure, "x"), x);
}

// A dead player's figure (no revival) walks and leaves unseen and unheard.
TEST_F(FigureWalk, AtX280ItGoesThroughTheDoorOnceAndIsGoneAfterTheExitAnimation) {
    for (bool alive : {true, false}) {
        SCOPED_TRACE(alive);
        Enter(res::room::rTransition1, {{40, 184, oPDummy, 300000}}, [&] {
            // No lives left for a revival, and a life of 0 for the dead case: both are needed for
            // the figure to be hidden and silent.
            SetGlobal("jackLives", 0);
            CallScript("scrPlayerLife", First(oGlobals), {1, alive ? 4.0 : 0.0});
        });
        CObjectInstance* figure = First(oPDummy);
        EXPECT_EQ(GetReal(figure, "visible"), alive ? 1 : 0);
        const double start = GetReal(figure, "x");
        int steps = 0;
        while (GetReal(figure, "sprite_index") != GetReal(figure, "sprExit") && steps < 200) {
            Frames(1);
            ++steps;
        }
        // From 40 this is 240 / 2 + 1 = 121 steps, well under the cap of 200. The extra step is
        // the one that finds the figure at 280 and starts the exit.
        EXPECT_EQ(steps, (280 - start) / 2 + 1);  // 2 px a step up to 280, then the door
        EXPECT_EQ(GetReal(figure, "x"), 280);
        Frames(3);
        // Checked a few steps into the exit: a sound started anew on each step would already count
        // more than one.
        EXPECT_EQ(StepSounds(), alive ? 1 : 0);
        for (int k = 0; k < 100 && InstanceCount(oPDummy) > 0; ++k)
            Frames(1);
        EXPECT_EQ(InstanceCount(oPDummy), 0);
        Stop();
    }
}

TEST_F(FigureWalk, InTheEscapeThePlayerWhoLeftFirstStopsAt464AndTheOtherAt456) {
    StartTwoPlayerRun(1);
    GoTo(res::room::rEnd);
    ASSERT_EQ(InstanceCount(oPDummy), 2);
    CObjectInstance* figures[2] = {};
    for (int k = 0; k < 2; ++k) {
        CObjectInstance* figure =
            gm::Instance(CallReal("instance_find", {double(oPDummy), double(k)}));
        // Filed by player number, so the checks do not depend on the order in which instance_find
        // returns the figures.
        figures[int(GetReal(figure, "playerNum"))] = figure;
    }
    ASSERT_NE(figures[0], nullptr);
    ASSERT_NE(figures[1], nullptr);
    EXPECT_EQ(GetReal(figures[1], "x"), GetReal(figures[0], "x") + 8);
    // At two pixels a step this is time for 520 px, more than the way to 464. The figures keep the
    // gap of 8 they started with.
    for (int k = 0; k < 260; ++k)
        Frames(1);
    EXPECT_EQ(GetReal(figures[1], "x"), 464);
    EXPECT_EQ(GetReal(figures[0], "x"), 456);
    for (CObjectInstance* figure : figures)
        EXPECT_EQ(GetReal(figure, "sprite_index"), GetReal(figure, "sprStand"));
}

// The colours the sprites of each figure were drawn in, by the figure's player.
std::map<int, std::vector<double>> g_drawnColours;
// The player whose figure is being drawn, or -1 when none is; RecordColour ignores calls made
// meanwhile.
int g_drawingPlayer = -1;
// Stands in for draw_sprite_ext, whose eighth argument is the blend colour, hence args[7] and the
// check on argc. It records and draws nothing.
CODE_BUILTIN(RecordColour) {
    if (g_drawingPlayer >= 0 && argc >= 8)
        g_drawnColours[g_drawingPlayer].push_back(VMValue_AsNumber(&args[7], 0));
}

// In a two-player game each figure of the between-level room wears its own player's colour.
TEST_F(FigureWalk, EachFigureOfATwoPlayerTransitionWearsItsPlayersColour) {
    StartTwoPlayerRun(0);
    constexpr double kColours[2] = {0xFF80FF, 0x40C040};
    for (int p = 0; p < 2; ++p) {
        gm::SetGlobal("useColor", 1, p);
        gm::SetGlobal("dp_color", kColours[p], p);
    }
    GoTo(res::room::rTransition1);
    ASSERT_EQ(InstanceCount(oPDummy), 2);
    // The built-in is found by name in the engine's function table and its entry swapped, so calls
    // that go through the table reach the recorder.
    int drawSprite = -1;
    for (int k = 0; k < BuiltinFunctionCount; ++k)
        if (std::strcmp(BuiltinFunctions[k].name, "draw_sprite_ext") == 0) drawSprite = k;
    ASSERT_GE(drawSprite, 0);
    const TBuiltinFunction real = BuiltinFunctions[drawSprite].function;
    BuiltinFunctions[drawSprite].function = RecordColour;
    g_drawnColours.clear();
    for (int k = 0; k < 2; ++k) {
        CObjectInstance* figure =
            gm::Instance(CallReal("instance_find", {double(oPDummy), double(k)}));
        g_drawingPlayer = int(GetReal(figure, "playerNum"));
        gm::Call(figure, figure, "event_perform", {8, 0});  // its Draw event
    }
    g_drawingPlayer = -1;
    // The table outlives this test, so the entry must be put back or later tests would record
    // instead of draw. No check that can return early may stand between the swap and this line.
    BuiltinFunctions[drawSprite].function = real;
    for (int p = 0; p < 2; ++p) {
        // The body in its own blend, then the overlay in the player's colour.
        ASSERT_EQ(g_drawnColours[p].size(), 2u) << p;
        EXPECT_EQ(g_drawnColours[p][1], kColours[p]) << p;
    }
}

}  // namespace
}  // namespace game_test
