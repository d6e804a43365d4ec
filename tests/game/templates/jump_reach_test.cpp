// How far the real player gets by jumping, measured with the character step on bricks: the
// highest ledge a held jump or a ledge grab reaches and the widest gap a running jump clears,
// and the paths the level walk follows: how the body moves sideways from rest, from a walk and
// from a run, how it rises and falls in a held jump, a jump off a hang and a fall, and how much
// ground the run-ups take. The level walk searches with these numbers.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/character/character_step_fixture.h"
#include "tests/game/player/player_step_room.h"
#include "tests/game/templates/walk_grid.h"

namespace game_test {
namespace {

constexpr float kFloor = 320;  // the top of the floor both measurements stand on
constexpr int kFrames = 150;   // more than any run-up, jump and climb takes

class JumpReach : public CharacterStepRoom {
protected:
    void SetUp() override {
        StubScript("playSoundAt");
        StartStepRoom(40, kFloor - 8);
    }

    // Removes every block and the player, quietly, and lays the bricks of [c0, c1] from the
    // row whose top is `top` down to the floor.
    void Clear() {
        SetGlobal("cleanSolids", 1);
        gm::With(res::object::oSolid, c, c,
                 [](CObjectInstance* s, CObjectInstance*) { gm::Call(s, s, "instance_destroy"); });
        gm::Call(c, c, "instance_destroy");
        SetGlobal("cleanSolids", 0);
        Frames(1);
    }
    void Bricks(int c0, int c1, float top, float bottom = kFloor) {
        for (int column = c0; column <= c1; ++column)
            for (float y = top; y <= bottom; y += 16)
                Create(res::object::oBrick, float(column * 16), y);
    }
    bool StandsOn(float top, float left) {
        const double feet = GetReal(c, "y") + 8;
        return feet > top - 1 && feet < top + 1 && GetReal(c, "x") - 5 >= left &&
               (GetReal(c, "state") == kStanding || GetReal(c, "state") == kRunning);
    }

    // A run-up on the floor to its last column, a pit `pit` tiles wide, then ground `rise`
    // tiles higher: jump is pressed as the player passes `takeoff` and held, and pressed
    // afresh from a hang.
    bool Lands(int pit, int rise, float takeoff) {
        Clear();
        const int edge = 19;
        Bricks(0, edge, kFloor);
        const float top = kFloor - 16 * float(rise);
        Bricks(edge + pit + 1, 39, top);
        PlacePlayer(16 * 8 + 8, kFloor - 8);
        bool jumpHeld = false, left = false;
        for (int frame = 0; frame < kFrames; ++frame) {
            const double feet = GetReal(c, "y") + 8;
            if (GetReal(c, "state") == kHanging)
                jumpHeld = !jumpHeld;
            else
                jumpHeld = feet < kFloor - 1 || GetReal(c, "x") >= takeoff;
            Step(kRightButton | kRunButton | (jumpHeld ? kJumpButton : 0));
            if (StandsOn(top, float(16 * (edge + pit + 1)))) return true;
            const double now = GetReal(c, "y") + 8;
            if (now > kFloor + 1) return false;             // into the pit
            if (left && StandsOn(kFloor, 0)) return false;  // back where it jumped from
            left = left || now < kFloor - 1;
        }
        return false;
    }

    // The jump may start anywhere on the last four floor tiles.
    bool LandsFromSomeTakeoff(int pit, int rise) {
        const float edge = 20 * 16;
        for (float takeoff = edge + 4; takeoff >= edge - 60; takeoff -= 4)
            if (Lands(pit, rise, takeoff)) return true;
        return false;
    }

    // Where the body is after each frame, from where it was before the first of them.
    struct Track {
        std::vector<float> x, y;
    };
    float X() { return float(GetReal(c, "x")); }
    float Y() { return float(GetReal(c, "y")); }
    void Record(Track& t, float x0, float y0) {
        t.x.push_back(X() - x0);
        t.y.push_back(Y() - y0);
    }

    // The player on a one-tile pillar high over the room's floor, jumping to the right from
    // rest with run held (or just stepping off when `jump` is clear), recorded until it has
    // fallen `depth` pixels below where it stood.
    Track FromPillar(bool jump, float depth) {
        Clear();
        const float top = 96;
        Bricks(10, 10, top, top);
        PlacePlayer(10 * 16 + 8, top - 8);
        Step(0);
        Track t;
        const float x0 = X(), y0 = Y();
        for (int frame = 0; frame < kFrames && Y() - y0 < depth; ++frame) {
            Step(kRightButton | kRunButton | (jump ? kJumpButton : 0));
            Record(t, x0, y0);
        }
        return t;
    }

    // The player run up to speed on a long floor high in the room (run held or not), then
    // jumping at its edge, or running off it, and recorded from there.
    Track OffARunUp(bool run, bool jump, float depth) {
        Clear();
        const float top = 96;
        const int edge = 30;
        Bricks(0, edge, top, top);
        PlacePlayer(24, top - 8);
        const uint32_t keys = kRightButton | (run ? kRunButton : 0);
        const float edgeX = float(16 * (edge + 1));
        while (X() + float(GetReal(c, "xVel")) < edgeX + 4)
            Step(keys);
        Track t;
        const float x0 = X(), y0 = Y();
        for (int frame = 0; frame < kFrames && Y() - y0 < depth; ++frame) {
            Step(keys | (jump ? kJumpButton : 0));
            Record(t, x0, y0);
        }
        return t;
    }

    // Pixels of floor the player crosses from rest before it moves at `speed`.
    float RunUp(bool run, float speed) {
        Clear();
        Bricks(0, 39, kFloor, kFloor);
        PlacePlayer(24, kFloor - 8);
        const uint32_t keys = kRightButton | (run ? kRunButton : 0);
        for (int frame = 0; frame < kFrames; ++frame) {
            const float before = X();
            Step(keys);
            if (X() - before >= speed - 0.01f) return before - 24;
        }
        return -1;
    }

    // The player on a pillar beside a wall two tiles higher jumps at the wall and hangs from
    // its top, then jumps off the hang with no direction held, holds the jump and drifts away
    // from the wall over the pillar's side: how the body rises and falls from the hang.
    Track OffAHang(float depth, float& hangY) {
        Clear();
        const float top = 192;
        Bricks(18, 18, top, top);
        Bricks(19, 19, top - 32, kFloor);
        PlacePlayer(18 * 16 + 8, top - 8);
        Step(0);
        for (int frame = 0; frame < 40 && GetReal(c, "state") != kHanging; ++frame)
            Step(kRightButton | kJumpButton);
        hangY = Y();
        Track t;
        if (GetReal(c, "state") != kHanging) return t;
        Step(0);
        const float x0 = X(), y0 = Y();
        for (int frame = 0; frame < kFrames && Y() - y0 < depth; ++frame) {
            Step(kJumpButton | (frame == 0 ? 0 : kLeftButton));
            Record(t, x0, y0);
        }
        return t;
    }

    // The same path from the last frame on the ground: the fall alone.
    static Track FromLeaving(const Track& t) {
        size_t first = 0;
        while (first < t.y.size() && t.y[first] == 0)
            ++first;
        Track out;
        const float x0 = first ? t.x[first - 1] : 0;
        for (size_t k = first; k < t.y.size(); ++k) {
            out.x.push_back(t.x[k] - x0);
            out.y.push_back(t.y[k]);
        }
        return out;
    }

    static std::string Text(const std::vector<float>& v) {
        std::string out;
        char number[16];
        for (float f : v) {
            std::snprintf(number, sizeof number, "%.2f, ", double(f));
            out += number;
        }
        return out;
    }
    // The measured path against the walk's: the same to a hundredth of a pixel, frame by
    // frame, as far as the walk's goes.
    static void ExpectSame(const std::vector<float>& measured, const std::vector<float>& walk,
                           const char* what) {
        SCOPED_TRACE(std::string(what) + ": " + Text(measured));
        ASSERT_FALSE(walk.empty());
        ASSERT_GE(measured.size(), walk.size());
        for (size_t k = 0; k < walk.size(); ++k)
            ASSERT_NEAR(measured[k], walk[k], 0.01) << "frame " << k + 1;
    }
};

TEST_F(JumpReach, TheLevelWalkJumpsAsHighAndAsFarAsThePlayer) {
    bool reached = true;  // a rise no jump lands on ends the measurement: none higher will
    for (int rise = 0; rise <= walk::kHighestRise; ++rise) {
        int carry = 0;
        while (reached && carry < 10 && LandsFromSomeTakeoff(carry, rise))
            ++carry;
        reached = carry > 0;
        EXPECT_EQ(carry, walk::kPlayerReach.carry[rise]) << rise << " tiles higher";
    }
}

TEST_F(JumpReach, TheLevelWalkMovesAsThePlayerMoves) {
    const walk::Moves& m = walk::PlayerMoves();
    const float depth = 16 * 12;
    const Track standing = FromPillar(true, depth);
    const Track stepping = FromLeaving(FromPillar(false, depth));
    const Track running = OffARunUp(true, true, depth);
    const Track walking = OffARunUp(false, true, depth);
    const Track runOff = FromLeaving(OffARunUp(true, false, depth));
    const Track walkOff = FromLeaving(OffARunUp(false, false, depth));
    float hangY = 0;
    const Track hang = OffAHang(depth, hangY);
    EXPECT_EQ(std::fmod(hangY, 16.0f), 8.0f) << "a ledge hang is at a tile's middle";
    ExpectSame(standing.x, m.restX, "sideways from rest");
    ExpectSame(running.x, m.runX, "sideways in a jump from a run");
    ExpectSame(runOff.x, m.runX, "sideways off a run");
    ExpectSame(walking.x, m.walkX, "sideways in a jump from a walk");
    ExpectSame(walkOff.x, m.walkX, "sideways off a walk");
    ExpectSame(standing.y, m.restJumpY, "a held jump from rest");
    ExpectSame(walking.y, m.walkJumpY, "a held jump from a walk");
    ExpectSame(running.y, m.runJumpY, "a held jump from a run");
    ExpectSame(stepping.y, m.fallY, "a fall from rest");
    ExpectSame(runOff.y, m.fallY, "a fall off a run");
    ExpectSame(walkOff.y, m.fallY, "a fall off a walk");
    ExpectSame(hang.y, m.hangJumpY, "a jump off a hang");
    const auto last = [](const std::vector<float>& v) { return v.back() - v[v.size() - 2]; };
    EXPECT_EQ(RunUp(false, last(m.walkX)), m.walkRunUp);
    EXPECT_EQ(RunUp(true, last(m.runX)), m.runRunUp);
}

// A small room for one move: '#' a brick, 'H' a ladder, 'T' a ladder's top, 'E' where the
// player stands at first ('h' on a ladder) and 'X' where the move should leave it standing
// ('x' on a ladder's top).
struct SMoveCase {
    const char* name;
    std::vector<const char*> rows;
    // The keys: run right then jump at the edge, a jump from where it stands, a walk, up a
    // ladder, down a ladder, or off an edge back into a hang from it, then dropped and steered
    // back toward the wall; or a jump from rest whose direction is let go over the goal.
    enum EPlan { kRunJump, kStandJump, kWalk, kClimbUp, kClimbDown, kDropSteer, kHop } plan;
    bool reached;  // what the player does, which the walk must find too
};

void PrintTo(const SMoveCase& c, std::ostream* out) {
    *out << c.name;
}

class WalkMoves : public JumpReach, public testing::WithParamInterface<SMoveCase> {
protected:
    walk::Spot start{}, goal{};

    walk::Grid Lay(const std::vector<const char*>& rows) {
        Clear();
        walk::Grid grid(int(std::string(rows[0]).size()), int(rows.size()));
        for (int r = 0; r < grid.rows; ++r)
            for (int col = 0; col < grid.columns; ++col) {
                const char ch = rows[size_t(r)][col];
                const float x = float(col * 16), y = float(r * 16);
                if (ch == '#') {
                    Create(res::object::oBrick, x, y);
                    grid.Set(col, r, walk::kSolid);
                } else if (ch == 'H') {
                    Create(res::object::oLadderOrange, x, y);
                    grid.Set(col, r, walk::kClimb);
                } else if (ch == 'T' || ch == 'x') {
                    Create(res::object::oLadderTop, x, y);
                    grid.Set(col, r, walk::kClimb | walk::kPlatform);
                    if (ch == 'x') goal = {col, r};
                } else if (ch == 'E' || ch == 'h') {
                    if (ch == 'h') {
                        Create(res::object::oLadderOrange, x, y);
                        grid.Set(col, r, walk::kClimb);
                    }
                    start = {col, r};
                } else if (ch == 'X') {
                    goal = {col, r};
                }
            }
        return grid;
    }

    bool OnTheGround() {
        const int state = int(GetReal(c, "state"));
        return state == kStanding || state == kRunning || state == kDucking || state == kLookingUp;
    }
    bool StandsAt(walk::Spot s) {
        return int(X()) / 16 == s.column && int(Y()) / 16 == s.row &&
               (OnTheGround() || GetReal(c, "state") == kClimbing);
    }

    // Plays the plan with the keys; true once the player stands still at the goal. On the
    // goal's row every plan ends by walking to the goal.
    bool Play(SMoveCase::EPlan plan, float takeoff) {
        const float goalX = float(goal.column * 16 + 8);
        const uint32_t toward = goalX > X() ? kRightButton : kLeftButton;
        bool jumped = false, hung = false;
        for (int frame = 0; frame < 300; ++frame) {
            uint32_t keys = 0;
            const bool hanging = GetReal(c, "state") == kHanging;
            if (OnTheGround() && int(Y()) / 16 == goal.row && frame > 0 &&
                (plan != SMoveCase::kRunJump || jumped)) {
                // Into the goal's column, and let the body stop there.
                if (int(X()) / 16 != goal.column) keys = X() < goalX ? kRightButton : kLeftButton;
            } else {
                switch (plan) {
                    case SMoveCase::kRunJump:
                        // Run from the left end of the floor and jump from the start tile.
                        keys = toward | kRunButton;
                        if (!OnTheGround() || X() >= takeoff) keys |= kJumpButton;
                        jumped = jumped || !OnTheGround();
                        break;
                    case SMoveCase::kStandJump:
                        // A jump from rest toward the goal, held; pressed afresh from a hang.
                        keys = toward | kJumpButton;
                        if (hanging) keys = frame % 2 ? toward | kJumpButton : 0;
                        break;
                    case SMoveCase::kHop:
                        keys = kJumpButton;
                        if (std::fabs(X() - goalX) > 6)
                            keys |= X() < goalX ? kRightButton : kLeftButton;
                        if (hanging) keys = frame % 2 ? toward | kJumpButton : 0;
                        break;
                    case SMoveCase::kWalk:
                        // Walk toward the goal, and let the body fall as it will.
                        keys = OnTheGround() ? toward : 0;
                        break;
                    case SMoveCase::kClimbUp:
                        keys = kUpButton;
                        break;
                    case SMoveCase::kClimbDown:
                        keys = kDownButton;
                        break;
                    case SMoveCase::kDropSteer:
                        // Off the left edge and back to hang from it; down held through the
                        // hang and jump pressed afresh to let go.
                        hung = hung || hanging;
                        if (hanging)
                            keys = frame % 2 ? kDownButton | kJumpButton : kDownButton;
                        else
                            keys = hung || !OnTheGround() ? kRightButton : kLeftButton;
                        break;
                }
            }
            Step(keys);
            if (frame > 20 && StandsAt(goal) && std::fabs(GetReal(c, "yVel")) < 0.01 &&
                std::fabs(GetReal(c, "xVel")) < 0.01)
                return true;
        }
        return false;
    }
};

TEST_P(WalkMoves, TheWalkLandsWhereThePlayerLands) {
    const SMoveCase& m = GetParam();
    const walk::Grid grid = Lay(m.rows);
    float x = float(start.column * 16 + 8);
    if (m.plan == SMoveCase::kRunJump) {
        // The run-up starts at the far end of the floor it stands on.
        int column = start.column;
        while (grid.At(column - 1, start.row) == 0 && grid.At(column - 1, start.row + 1))
            --column;
        x = float(column * 16 + 8);
    }
    PlacePlayer(x, float(start.row * 16 + 8));
    Step(0);
    const walk::Route route = walk::Search(grid, start, goal);
    const bool found = route.found;
    // A running jump is pressed on the start tile.
    const bool played = Play(m.plan, float(start.column * 16 + 10));
    EXPECT_EQ(played, m.reached) << "the player, at " << X() << ", " << Y() << " in state "
                                 << GetReal(c, "state");
    EXPECT_EQ(found, m.reached) << "the walk\n" << grid.Text(route.reached, start, goal);
}

// Widths and heights in tiles; the player's path is what the character step makes of the keys.
INSTANTIATE_TEST_SUITE_P(
    Moves, WalkMoves,
    testing::Values(
        SMoveCase{
            "WalkOffALedge",
            {"##########", "#E.......#", "###......#", "#........#", "#......X.#", "##########"},
            SMoveCase::kWalk,
            true},
        SMoveCase{
            "StandingJumpOneUp",
            {"##########", "#........#", "#........#", "#...X....#", "#E.####..#", "##########"},
            SMoveCase::kStandJump,
            true},
        SMoveCase{
            "StandingJumpTwoUp",
            {"##########", "#........#", "#...X....#", "#..#####.#", "#E.#####.#", "##########"},
            SMoveCase::kStandJump,
            true},
        SMoveCase{
            "StandingJumpTwoUpWithOneTileOverTheLedge",
            {"##########", "#..#######", "#...X....#", "#..#####.#", "#E.#####.#", "##########"},
            SMoveCase::kStandJump,
            true},
        SMoveCase{
            "StandingJumpTwoUpOntoAPillarOneTileWide",
            {"##########", "#........#", "#...X....#", "#...#....#", "#..E#....#", "##########"},
            SMoveCase::kHop,
            true},
        SMoveCase{
            "StandingJumpOneUpOntoAPillarOneTileWide",
            {"##########", "#........#", "#...X....#", "#...#E...#", "#..##....#", "##########"},
            SMoveCase::kHop,
            true},
        SMoveCase{
            "HopOntoAPillarThreeUpFails",
            {"##########", "#...X....#", "#...#....#", "#...#....#", "#..E#....#", "##########"},
            SMoveCase::kHop,
            false},
        SMoveCase{"StandingJumpThreeUpFails",
                  {"##########", "#........#", "#..X.....#", "#..#######", "#..#######",
                   "#E.#######", "##########"},
                  SMoveCase::kStandJump,
                  false},
        SMoveCase{"RunningJumpOverThree",
                  {"####################", "#..................#", "#..................#",
                   "#........E...X.....#", "##########...#######", "##########...#######"},
                  SMoveCase::kRunJump,
                  true},
        SMoveCase{"RunningJumpOverFour",
                  {"####################", "#..................#", "#..................#",
                   "#........E....X....#", "##########....######", "##########....######"},
                  SMoveCase::kRunJump,
                  true},
        SMoveCase{"RunningJumpOverFive",
                  {"####################", "#..................#", "#..................#",
                   "#........E.....X...#", "##########.....#####", "##########.....#####"},
                  SMoveCase::kRunJump,
                  true},
        SMoveCase{"RunningJumpOverNineFails",
                  {"######################", "#....................#", "#....................#",
                   "#......E.........X...#", "########.........#####", "########.........#####"},
                  SMoveCase::kRunJump,
                  false},
        SMoveCase{"RunningJumpUnderALowCeilingFallsShort",
                  {"####################", "#..................#", "##########...#######",
                   "#........E.....X...#", "##########.....#####", "##########.....#####"},
                  SMoveCase::kRunJump,
                  false},
        SMoveCase{
            "LadderUp",
            {"########", "#......#", "#..#x###", "#...H..#", "#...H..#", "#...h..#", "########"},
            SMoveCase::kClimbUp,
            true},
        SMoveCase{
            "LadderDown",
            {"########", "#...E..#", "#..#T###", "#...H..#", "#...H..#", "#...X..#", "########"},
            SMoveCase::kClimbDown,
            true},
        // Straight down from the hang falls out of the room: only steering back under the wall
        // after letting go lands.
        SMoveCase{
            "DropFromAHangAndSteerUnderTheWall",
            {"##########", "#........#", "#....E...#", "#...######", "#...######", "#...######",
             "#........#", "#........#", "#........#", "#........#", "#......X.#", "#....#####"},
            SMoveCase::kDropSteer,
            true},
        SMoveCase{"DropThroughAOneTileHole",
                  {"########", "#.E....#", "###.####", "#......#", "#...X..#", "########"},
                  SMoveCase::kWalk,
                  true}),
    [](const testing::TestParamInfo<SMoveCase>& info) { return std::string(info.param.name); });

// The whole player, its own Step and the keys a person presses: it walks off a ledge `drop`
// tiles above the floor, and the landing takes some of its life or none.
// A smash trap on the floor of a tunnel two tiles high: the player walks at it, hops as the
// trap comes sliding at it and walks on through the tunnel behind it; the level walk, on the
// same tiles, draws the trap out the same way. `trap` is the trap's column; the tunnel's rock
// covers columns 20 to 31 over the two rows above the floor.
class TrapLure : public PlayerStepRoom, public testing::WithParamInterface<int> {
protected:
    static constexpr int kFloorRow = 25, kStart = 10, kGoal = 33;
    static constexpr int kRightKey = 39, kJumpKey = 90;

    walk::Grid Lay(int trapColumn) {
        walk::Grid grid(40, kFloorRow + 2);
        const auto brick = [&](int column, int row) {
            Create(res::object::oBrick, float(column * 16), float(row * 16));
            grid.Set(column, row, walk::kSolid);
        };
        for (int column = 0; column < 40; ++column)
            brick(column, kFloorRow);
        for (int row = kFloorRow - 7; row < kFloorRow; ++row)
            brick(0, row);  // the wall the trap stops at
        for (int row = kFloorRow - 7; row <= kFloorRow - 3; ++row)
            for (int column = 20; column <= 31; ++column)
                brick(column, row);
        grid.Set(trapColumn, kFloorRow - 1, walk::kLava);
        grid.traps.push_back({trapColumn, kFloorRow - 1});
        return grid;
    }
};

TEST_P(TrapLure, ThePlayerHopsTheTrapItDrawsOutAndTheWalkDoesToo) {
    StartRoom();
    const walk::Grid grid = Lay(GetParam());
    const walk::Spot from{kStart, kFloorRow - 1}, to{kGoal, kFloorRow - 1};
    const walk::Route route = walk::Search(grid, from, to);
    EXPECT_TRUE(route.found) << grid.Text(route.reached, from, to);
    EXPECT_FALSE(walk::Search(grid, from, to, walk::PlayerMoves(), 1, false).found)
        << "without drawing the trap out";

    CObjectInstance* trap =
        Create(res::object::oSmashTrap, float(GetParam() * 16), float((kFloorRow - 1) * 16));
    CObjectInstance* p = Player(kStart * 16 + 8, (kFloorRow - 1) * 16 + 8);
    Frames(2);
    SetLife(p, 4);
    KeyDown(kRightKey);
    bool hopped = false;
    for (int frame = 0; frame < 400 && GetReal(p, "x") < kGoal * 16; ++frame) {
        // A hop as the trap, sliding at the player, comes within 40 pixels.
        const double gap = GetReal(trap, "x") + 8 - GetReal(p, "x");
        if (!hopped && GetReal(trap, "xv") < 0 && gap > 0 && gap < 40) {
            KeyDown(kJumpKey);
            hopped = true;
        }
        Frames(1);
        if (hopped && GetReal(p, "yVel") == 0) KeyUp(kJumpKey);
    }
    KeyUp(kRightKey);
    EXPECT_TRUE(hopped);
    EXPECT_GE(GetReal(p, "x"), kGoal * 16);
    EXPECT_EQ(Life(p), 4);
}

// A trap two tiles into the tunnel fires while the player is still outside; one eight tiles in
// fires with the player inside, under the rock.
INSTANTIATE_TEST_SUITE_P(Traps, TrapLure, testing::Values(22, 28));

class FallReach : public PlayerStepRoom {
protected:
    static constexpr float kGround = 400;
    static constexpr int kRightKey = 39, kHighest = 23;  // the highest ledge the room holds

    double LifeLost(int drop) {
        SetGlobal("cleanSolids", 1);
        for (int object : {int(res::object::oSolid), int(res::object::oPlayer1)})
            gm::With(object, self_, self_, [](CObjectInstance* i, CObjectInstance*) {
                gm::Call(i, i, "instance_destroy");
            });
        SetGlobal("cleanSolids", 0);
        Frames(1);
        Floor(0, kGround, 40);
        const float top = kGround - 16 * float(drop);
        for (float y = top; y < kGround; y += 16)
            Floor(128, y, 3);
        CObjectInstance* p = Player(152, top - 8);
        Frames(2);
        SetLife(p, 99);
        KeyDown(kRightKey);
        bool landed = false;
        for (int frame = 0; frame < 200 && !landed; ++frame) {
            Frames(1);
            landed = GetReal(p, "y") > kGround - 9 && GetReal(p, "yVel") <= 0;
        }
        Frames(2);
        KeyUp(kRightKey);
        EXPECT_TRUE(landed) << drop << " tiles";
        return 99 - Life(p);
    }
};

TEST_F(FallReach, TheLevelWalkLosesTheLifeThePlayerLosesLanding) {
    RecordHurts();
    StartRoom();
    const std::vector<int>& walk = walk::PlayerMoves().dropHurt;
    for (int drop = 0; drop <= kHighest; ++drop) {
        const double lost = LifeLost(drop);
        if (size_t(drop) < walk.size())
            EXPECT_EQ(lost, walk[size_t(drop)]) << drop << " tiles";
        else
            ADD_FAILURE() << drop << " tiles: " << lost << " lost; the walk takes no such drop";
    }
}

}  // namespace
}  // namespace game_test
