// The player's Step, movement block: stun wear-off, falls and hard landings, spring shoes and
// traps, the parachute, air bubbles, the guarded character step; and scrPlayerMoveTo.
#include <algorithm>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/player/player_step_room.h"

namespace game_test {
namespace {

constexpr uint32_t kRightButton = 1u << 2;
constexpr int kStanding = 10, kRunning = 11, kDucking = 12;

// playSoundAt calls with what the caller's yVel, stunTimer and stunned were at the time.
struct SSoundAt {
    double sound, x, y, yVel, stunTimer, stunned;
};
std::vector<SSoundAt> g_soundsAt;

VMValue* RecordSoundAt(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                       VMValue** args) {
    g_soundsAt.push_back({gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1),
                          gm::ArgReal(argc, args, 2), gm::GetReal(self, "yVel"),
                          gm::GetReal(self, "stunTimer"), gm::GetReal(self, "stunned")});
    return result;
}

// moveTo calls, with the mover's x at the time; the mover stays where it is.
struct SMoveAt {
    double dx, dy, x;
};
std::vector<SMoveAt> g_movesAt;

VMValue* RecordMoveAt(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    g_movesAt.push_back(
        {gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1), gm::GetReal(self, "x")});
    return result;
}

class PlayerStepMovement : public PlayerStepRoom {
protected:
    void SetUp() override {
        PlayerStepRoom::SetUp();
        g_soundsAt.clear();
        g_movesAt.clear();
    }
    void Give(CObjectInstance* p, const char* item, double value = 1) {
        gm::SetGlobal(item, value, int(GetReal(p, "stash")));
    }
    // The player back on its feet at (100, 100) with a fall of `steps` behind it; one step
    // lands it. The life it lost is answered.
    double LandAfter(CObjectInstance* p, double steps, double life = 20) {
        gm::Set(p, "x", 100);
        gm::Set(p, "y", 100);
        for (const char* name : {"xVel", "yVel", "stunned", "stunTimer", "bounced"})
            Set(p, name, 0);
        Set(p, "state", kStanding);
        gm::Set(p, "sprite_index", gm::Get(p, "sprStand"));
        Set(p, "fallTimer", steps);
        SetLife(p, life);
        Frames(1);
        return life - Life(p);
    }
    // One step of falling from height y with a fall of `steps` behind it.
    void FallAt(CObjectInstance* p, double y, double steps, double stunned = 0) {
        gm::Set(p, "y", y);
        Set(p, "yVel", 3);
        Set(p, "fallTimer", steps);
        Set(p, "stunned", stunned);
        Frames(1);
    }
};

TEST_F(PlayerStepMovement, FallsLongerThanSixteenStepsHurtByTheirLength) {
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    struct SCase {
        double steps, lost;
    };
    for (const SCase& c :
         {SCase{16, 0}, SCase{17, 1}, SCase{32, 1}, SCase{33, 2}, SCase{48, 2}, SCase{49, 10}}) {
        EXPECT_EQ(LandAfter(p, c.steps), c.lost) << c.steps << " steps";
        EXPECT_EQ(GetReal(p, "stunned"), c.lost > 0 ? 1 : 0) << c.steps << " steps";
        EXPECT_EQ(GetReal(p, "fallTimer"), 0) << c.steps << " steps";
    }
}

TEST_F(PlayerStepMovement, SpringShoesMakeEighteenStepsHarmless) {
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    Give(p, "hasSpringShoes");
    EXPECT_EQ(LandAfter(p, 17), 0);
    EXPECT_EQ(LandAfter(p, 18), 0);
    EXPECT_EQ(GetReal(p, "stunned"), 0);
    EXPECT_EQ(LandAfter(p, 19), 1);
}

TEST_F(PlayerStepMovement, AHardLandingStunsThrowsUpAndRaisesTwoPuffs) {
    ReplaceScript("playSoundAt", RecordSoundAt);
    StartRoom();
    gm::SetGlobal("sndThud", 91);
    CObjectInstance* p = StandingPlayer(100, 100);
    g_soundsAt.clear();
    EXPECT_EQ(LandAfter(p, 33), 2);
    ASSERT_EQ(g_soundsAt.size(), 1u);
    const SSoundAt& thud = g_soundsAt[0];
    EXPECT_EQ(thud.sound, 91);
    EXPECT_EQ(thud.x, 100);
    EXPECT_EQ(thud.y, 100);
    EXPECT_EQ(thud.yVel, -3);
    EXPECT_EQ(thud.stunTimer, 60);
    EXPECT_EQ(thud.stunned, 1);
    EXPECT_EQ(GetReal(p, "bounced"), 1);

    ASSERT_EQ(InstanceCount(res::object::oPoof), 2);
    std::vector<std::vector<double>> puffs;
    double rightPuff = 0;
    for (int k = 0; k < 2; ++k) {
        const double id = CallReal("instance_find", {res::object::oPoof, double(k)});
        CObjectInstance* puff = gm::Instance(int32_t(id));
        puffs.push_back({GetReal(puff, "x"), GetReal(puff, "y"), GetReal(puff, "xVel")});
        if (GetReal(puff, "x") > 100) rightPuff = id;
    }
    std::sort(puffs.begin(), puffs.end());
    EXPECT_EQ(puffs, (std::vector<std::vector<double>>{{96, 106, -0.4}, {104, 106, 0.4}}));
    EXPECT_EQ(GetReal(p, "obj"), rightPuff);  // the last one made
}

TEST_F(PlayerStepMovement, AFallThatKillsBleedsAndCountsInARealLevel) {
    StubScript("scrCreateBlood");
    RecordHurts();
    StartRoom();
    GoTo(res::room::rLevel);
    gm::SetGlobal("miscDeaths", 0, 3);
    CObjectInstance* p = StandingPlayer(100, 100);
    Hurts().clear();
    LandAfter(p, 49, 4);
    ASSERT_EQ(Hurts().size(), 1u);
    EXPECT_EQ(Hurts()[0].player, 1);
    EXPECT_EQ(Hurts()[0].amount, 10);
    EXPECT_EQ(GetReal(p, "dead"), 1);  // the death section, later in the step
    const std::vector<SStubCall> blood = CallsOf("scrCreateBlood");
    ASSERT_EQ(blood.size(), 1u);
    EXPECT_EQ(blood[0].arguments, (std::vector<double>{100, 100, 3}));
    EXPECT_EQ(gm::GlobalReal("miscDeaths", 3), 1);
}

TEST_F(PlayerStepMovement, ASpringTrapUnderTheLandingCancelsIt) {
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    Create(res::object::oSpringTrap, 92, 92);  // in the cell above the floor, as placed
    EXPECT_EQ(LandAfter(p, 40), 0);
    EXPECT_EQ(GetReal(p, "stunned"), 0);
    EXPECT_EQ(GetReal(p, "fallTimer"), 0);
}

// A real fall onto the floor: the damage follows the steps counted on the way down.
TEST_F(PlayerStepMovement, AFallFromHighUpHurtsByTheStepsItLasted) {
    StartRoom();
    Floor(60, 408, 6);
    CObjectInstance* p = Player(100, 20);
    SetLife(p, 20);
    double counted = 0;
    for (int k = 0; k < 120 && GetReal(p, "stunned") == 0; ++k) {
        counted = GetReal(p, "fallTimer");
        Frames(1);
    }
    ASSERT_GT(counted, 16);
    EXPECT_EQ(GetReal(p, "stunned"), 1);
    EXPECT_EQ(20 - Life(p), counted > 48 ? 10 : counted > 32 ? 2 : 1) << counted << " steps";
}

TEST_F(PlayerStepMovement, AParachuteOpensInALongFallAndIsSpentOnLanding) {
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    Give(p, "hasParachute");

    // Too close to the floor: a solid 16 to 32 pixels below.
    FallAt(p, 84, 20);
    EXPECT_EQ(InstanceCount(res::object::oParachute), 0);

    // Knocked out: no parachute either.
    LandAfter(p, 0);
    FallAt(p, 30, 20, 1);
    EXPECT_EQ(InstanceCount(res::object::oParachute), 0);

    LandAfter(p, 0);
    FallAt(p, 30, 14);
    ASSERT_EQ(InstanceCount(res::object::oParachute), 1);
    CObjectInstance* chute = First(res::object::oParachute);
    EXPECT_EQ(GetReal(chute, "x"), 92);
    EXPECT_EQ(GetReal(chute, "y"), 14);
    EXPECT_EQ(GetReal(chute, "owner"), gm::Id(p));
    EXPECT_EQ(GetReal(p, "fallTimer"), 0);
    EXPECT_EQ(gm::GlobalReal("hasParachute", int(GetReal(p, "stash"))), 0);

    // While it is open the fall count stays low; the landing spends it.
    for (int k = 0; k < 60 && InstanceCount(res::object::oParachute) > 0; ++k) {
        Frames(1);
        EXPECT_LE(GetReal(p, "fallTimer"), 1);
    }
    EXPECT_EQ(InstanceCount(res::object::oParachute), 0);
    ASSERT_EQ(InstanceCount(res::object::oParaUsed), 1);
    EXPECT_EQ(GetReal(First(res::object::oParaUsed), "x"), 84);
    // The canopy followed its player down to 81 (16 above y 97, the step before the landing);
    // the spent one is made 24 above it.
    EXPECT_EQ(GetReal(First(res::object::oParaUsed), "y"), 57);
    EXPECT_EQ(GetReal(p, "stunned"), 0);
}

TEST_F(PlayerStepMovement, TheStunWearsOffOnlyInTheStunPose) {
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    Set(p, "stunned", 1);
    Set(p, "stunTimer", 5);
    Frames(1);
    EXPECT_EQ(GetReal(p, "stunTimer"), 5);  // another pose: the timer waits

    LandAfter(p, 0);
    Set(p, "stunned", 1);
    Set(p, "stunTimer", 2);
    gm::Set(p, "sprite_index", gm::Get(p, "sprStun"));
    Frames(1);
    EXPECT_EQ(GetReal(p, "stunTimer"), 1);
    EXPECT_EQ(GetReal(p, "stunned"), 1);
    Frames(1);
    EXPECT_EQ(GetReal(p, "stunTimer"), 0);
    EXPECT_EQ(GetReal(p, "stunned"), 0);
}

TEST_F(PlayerStepMovement, ACarriedPlayerTakesNoStepAndStandsUnlessDucking) {
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    Set(p, "held", 1);
    Set(p, "state", kRunning);
    dp.down = {{kRightButton}};
    Frames(1);
    EXPECT_EQ(GetReal(p, "kRight"), 0);  // the controls were not read
    EXPECT_EQ(GetReal(p, "state"), kStanding);
    Set(p, "state", kDucking);
    Frames(1);
    EXPECT_EQ(GetReal(p, "state"), kDucking);

    // Put down and on its feet (being carried knocks a player out), it steps again.
    Set(p, "held", 0);
    Set(p, "stunned", 0);
    Set(p, "bounced", 1);
    Frames(1);
    EXPECT_EQ(GetReal(p, "kRight"), 1);
    EXPECT_EQ(GetReal(p, "bounced"), 0);
}

TEST_F(PlayerStepMovement, ASwimmerBlowsABubbleEveryTwentyOneSteps) {
    StartRoom();
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
            Create(res::object::oWaterSwim, 60 + 16 * col, 84 + 16 * row);
    Floor(60, 180, 6);
    CObjectInstance* p = Player(100, 100);
    Frames(1);
    ASSERT_EQ(GetReal(p, "swimming"), 1);
    ASSERT_EQ(InstanceCount(res::object::oBubble), 1);
    EXPECT_EQ(GetReal(p, "bubbleTimer"), 20);
    EXPECT_EQ(GetReal(First(res::object::oBubble), "y"), 96);
    Frames(20);
    EXPECT_EQ(InstanceCount(res::object::oBubble), 1);
    Frames(1);
    EXPECT_EQ(InstanceCount(res::object::oBubble), 2);
    EXPECT_EQ(GetReal(p, "fallTimer"), 0);
}

class PlayerMoveTo : public PlayerStepMovement {
protected:
    // A player at (100, 100) under a ceiling of bricks at the given x positions; answers the
    // x the player had when moveTo was called.
    double Nudged(std::vector<float> ceiling, double dy) {
        for (float x : ceiling)
            Create(res::object::oBrick, x, 76);  // its bottom row is 1 pixel above the box
        CObjectInstance* p = Player(100, 100);
        g_movesAt.clear();
        Run("scrPlayerMoveTo", p, {2, dy});
        EXPECT_EQ(g_movesAt.size(), 1u);
        if (g_movesAt.empty()) return -1;
        EXPECT_EQ(g_movesAt[0].dx, 2);
        EXPECT_EQ(g_movesAt[0].dy, dy);
        return g_movesAt[0].x;
    }
};

TEST_F(PlayerMoveTo, MovingUpIntoACeilingCornerSlipsLeftFirstThenRight) {
    ReplaceScript("moveTo", RecordMoveAt);
    StartRoom();
    EXPECT_EQ(Nudged({104}, -3), 97);  // clear 3 to the left
}

TEST_F(PlayerMoveTo, BlockedOnTheLeftItSlipsRight) {
    ReplaceScript("moveTo", RecordMoveAt);
    StartRoom();
    EXPECT_EQ(Nudged({80}, -3), 103);
}

TEST_F(PlayerMoveTo, BlockedEverywhereItStays) {
    ReplaceScript("moveTo", RecordMoveAt);
    StartRoom();
    EXPECT_EQ(Nudged({80, 96, 112}, -3), 100);
}

TEST_F(PlayerMoveTo, NotMovingUpItIsNeverNudged) {
    ReplaceScript("moveTo", RecordMoveAt);
    StartRoom();
    // Under the corner that an upward move slips 3 pixels left of, a level or downward move
    // is made from where the player stands.
    EXPECT_EQ(Nudged({104}, 0), 100);
    EXPECT_EQ(Nudged({}, 2), 100);
    EXPECT_EQ(Nudged({}, -3), 97);  // the same corner, moving up
}

}  // namespace
}  // namespace game_test
