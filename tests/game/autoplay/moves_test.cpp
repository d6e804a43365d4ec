// The autoplayer's moves on the real player: small rooms of bricks and ladders, each route the
// planner finds in them played by the player's buttons through local play, every move landing
// where the planner said; and the rooms whose way the player's jump cannot make, where neither
// the planner nor the player gets across.
#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/autoplay/autoplay.h"
#include "tests/game/autoplay/blast.h"
#include "tests/game/autoplay/case_names.h"
#include "tests/game/autoplay/hazards.h"
#include "tests/game/autoplay/level_view.h"
#include "tests/game/player/player_step_room.h"

namespace game_test {
namespace {

using autoplay::MoveKind;

struct SMoveRoom {
    const char* name;
    MoveKind kind;  // a move of this kind is on the route
    bool crossable;
    // '#' a brick, '^' spikes, 'S' a spring pad, 'H' a ladder ('T' its top, in the floor it rises
    // through), 'V' a vine, '~' water, 'L' lava, 'P' where the player stands ('p' at its tile's
    // left edge, 'h' on a ladder, 'w' in water), 'X' the goal ('Y' on a ladder, 'E' an exit door,
    // which binds a ladder top and a ladder in the tile under it), 'K' a push block.
    std::vector<const char*> rows;
    uint32_t also = 0;   // the kinds of move the route may use besides walks and `kind`
    bool hurry = false;  // long walks at a run
    autoplay::Steering steering = autoplay::Steering::kBrake;  // aloft, as the level's area does
};

void PrintTo(const SMoveRoom& room, std::ostream* out) {
    *out << room.name;
}

// A room of the test's own in which the autoplayer presses the first player's buttons.
template <class Case>
class PadRoom : public PlayerStepRoom,
                public autoplay::Pad,
                public testing::WithParamInterface<Case> {
protected:
    void Frame(uint32_t held) override {
        dp.down = {{autoplay::LocalPlayButtons(held)}};
        Frames(1);
    }
    autoplay::Body Read() override { return autoplay::BodyOf(First(res::object::oPlayer1)); }
    // The room seen as a level of `area_`'s, whose steering aloft the autoplayer takes (see
    // autoplay::Steering).
    walk::Grid Look() override {
        walk::Grid grid = autoplay::ReadLevel(First(res::object::oPlayer1), 40, 30);
        grid.area = area_;
        return grid;
    }
    int area_ = 0;
    // The one jump the planner finds (by walks and jumps) from where the player settles to
    // `goal`, played: the spot it ends at ({-1, -1} where there is no such jump); the player after
    // it in `after`.
    walk::Spot JumpTo(walk::Spot goal, autoplay::Body* after) {
        const walk::Grid grid = Look();
        autoplay::Executor exec(*this, grid);
        EXPECT_TRUE(exec.Settle());
        const walk::Spot from = autoplay::SpotOf(exec.body());
        const std::vector<autoplay::Move> route = autoplay::Plan(
            grid, from, goal, {}, 1u << int(MoveKind::kWalk) | 1u << int(MoveKind::kJump));
        EXPECT_EQ(route.size(), 1u) << grid.Text({}, from, goal);
        if (route.size() != 1) return {-1, -1};
        const walk::Spot landed = exec.Play(route[0]);
        *after = exec.body();
        return landed;
    }
    // The planner's route to `goal` from where the player settles under `exec`.
    std::vector<autoplay::Move> SettledRoute(autoplay::Executor& exec, const walk::Grid& grid,
                                             walk::Spot goal) {
        EXPECT_TRUE(exec.Settle());
        return autoplay::Plan(grid, autoplay::SpotOf(exec.body()), goal);
    }
    // Lays the room out (see SMoveRoom's rows); the goal's tile. `at`, where given, is how far
    // into its tile the player starts, in px.
    walk::Spot Lay(const std::vector<const char*>& rows, int at = -1) {
        // The game's clock, which paces a body's pixel steps as in a level, runs in the
        // controller: without it jumps rise a few pixels higher than they do in play.
        Create(res::object::oGame, 0, 0);
        walk::Spot start{-1, -1}, goal{-1, -1};
        bool edge = false;
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; rows[size_t(r)][c]; ++c) {
                const char ch = rows[size_t(r)][c];
                const float x = float(16 * c), y = float(16 * r);
                if (ch == '#') Create(res::object::oBrick, x, y);
                if (ch == 'H' || ch == 'h' || ch == 'Y') Create(res::object::oLadderOrange, x, y);
                if (ch == 'V') Create(res::object::oVine, x, y);
                if (ch == 'T') Create(res::object::oLadderTop, x, y);
                if (ch == 'E') Create(res::object::oExit, x, y);
                if (ch == '~' || ch == 'w') Create(res::object::oWaterSwim, x, y);
                if (ch == '^') Create(res::object::oSpikes, x, y);
                if (ch == 'L') Create(res::object::oLava, x, y);
                if (ch == 'K') Create(res::object::oPushBlock, x, y);
                if (ch == 'S') Create(res::object::oSpringTrap, x, y);
                if (ch == 'P' || ch == 'p' || ch == 'h' || ch == 'w') start = {c, r};
                if (ch == 'p') edge = true;
                if (ch == 'X' || ch == 'Y' || ch == 'E') goal = {c, r};
            }
        EXPECT_GE(start.column, 0);
        Player(float(16 * start.column + (at >= 0 ? at : edge ? 1 : 8)), float(16 * start.row + 8));
        return goal;
    }
};

class AutoplayMoves : public PadRoom<SMoveRoom> {
protected:
    // Lays the room out; the goal's tile.
    walk::Spot Build(const SMoveRoom& room) { return Lay(room.rows); }
};

TEST_P(AutoplayMoves, EachPlannedMoveLandsWhereThePlayerLands) {
    const SMoveRoom& room = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    const walk::Spot goal = Build(room);
    area_ = room.steering == autoplay::Steering::kDrift ? autoplay::kTempleArea : 0;
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.Hurry(room.hurry);
    ASSERT_TRUE(exec.Settle());
    const walk::Spot from = autoplay::SpotOf(exec.body());
    const uint32_t kinds = 1u << int(MoveKind::kWalk) | 1u << int(room.kind) | room.also;
    const std::vector<autoplay::Move> route = autoplay::Plan(grid, from, goal, {}, kinds);
    if (!room.crossable) {
        std::ostringstream moves;
        for (const autoplay::Move& m : route)
            moves << autoplay::Describe(m) << "\n";
        EXPECT_TRUE(route.empty()) << moves.str();
        // The player's own try, by the keys of the planner's longest jump toward the goal (off
        // the ladder level with it, for a jump off a ladder).
        walk::Spot off = from;
        if (room.kind == MoveKind::kLadderOff) {
            off = {int(std::string(room.rows[size_t(goal.row)]).find('H')), goal.row};
            for (const autoplay::Move& m : autoplay::Plan(grid, from, off))
                ASSERT_EQ(exec.Play(m), m.to) << autoplay::Describe(m);
        }
        const int dir = goal.column > off.column ? 1 : -1;
        exec.Play({room.kind == MoveKind::kLadderOff ? room.kind : MoveKind::kJump, off, goal, dir,
                   room.kind == MoveKind::kLadderOff ? 0 : 3, 1});
        exec.Settle();
        EXPECT_NE(autoplay::SpotOf(exec.body()), goal) << "the player got there";
        return;
    }
    ASSERT_FALSE(route.empty()) << grid.Text({}, from, goal);
    bool kind = false;
    for (const autoplay::Move& m : route) {
        kind = kind || m.kind == room.kind;
        const walk::Spot landed = exec.Play(m);
        ASSERT_EQ(landed, m.to) << autoplay::Describe(m) << " landed at (" << landed.column << ","
                                << landed.row << "), the player at " << exec.body().x << ","
                                << exec.body().y << " state " << exec.body().state;
    }
    EXPECT_TRUE(kind) << "no " << autoplay::Name(room.kind) << " on the route";
}

// Rooms of 16-pixel tiles; row 9 is where the player stands on the floor of row 10. Each
// route may use walks and the room's own kind of move. The same rooms are steered aloft both
// ways a level's area may steer them (see autoplay::Steering).
std::vector<SMoveRoom> MoveRooms(autoplay::Steering steering) {
    const bool drift = steering == autoplay::Steering::kDrift;
    std::vector<SMoveRoom> rooms = {
        SMoveRoom{"WalkOffALedge",
                  MoveKind::kWalkOff,
                  true,
                  {"", "", "", "", "", "", "", "", "", "   P", "########", "", "", "        X",
                   "################################"}},
        SMoveRoom{"StandingJumpOneUp",
                  MoveKind::kJump,
                  true,
                  {"", "", "", "", "", "", "", "", "      X", "     P######", "############"}},
        SMoveRoom{
            "StandingJumpTwoUp",
            MoveKind::kJump,
            true,
            {"", "", "", "", "", "", "", "      X", "      #####", "     P#####", "############"}},
        // A ceiling two tiles over the take-off cuts the rise short: the jump over the gap
        // onto the ledge beyond sets off from the floor's edge.
        SMoveRoom{"StandingJumpOneUpUnderALowCeiling",
                  MoveKind::kJump,
                  true,
                  {"", "", "", "", "", "", "", "    ######", "      X", "     ## P",
                   "     ## ########", "     ## #", "     ## #", "################"}},
        SMoveRoom{"StandingJumpThreeUpFails",
                  MoveKind::kJump,
                  false,
                  {"", "", "", "", "", "", "      X", "      #####", "      #####", "     P#####",
                   "############"}},
        SMoveRoom{"RunningJumpAcrossThree",
                  MoveKind::kJump,
                  true,
                  {"", "", "", "", "", "", "", "", "", "     P       X", "##########   ######"}},
        SMoveRoom{"RunningJumpAcrossFour",
                  MoveKind::kJump,
                  true,
                  {"", "", "", "", "", "", "", "", "", "     P        X", "##########    ######"}},
        SMoveRoom{
            "RunningJumpAcrossFive",
            MoveKind::kJump,
            true,
            {"", "", "", "", "", "", "", "", "", "     P         X", "##########     ######"}},
        SMoveRoom{"GapOfSevenFails",
                  MoveKind::kJump,
                  false,
                  {"", "", "", "", "", "", "", "", "", "        P        X",
                   "##########       ######", "", "", "", "################################"}},
        // A block over a gap's middle, in the head's way: the rise ends there and the body
        // falls on, still moving sideways. Only a running jump, faster across, is over the far
        // ledge before it comes down; over a tile more of gap it falls short even so (let go on
        // its drift, which keeps its speed to the end, over three more).
        SMoveRoom{"RunningJumpUnderABlockOverTheGap",
                  MoveKind::kJump,
                  true,
                  {"", "", "", "", "", "", "", "       #", "", "     P   X", "######   #######", "",
                   "", "", "################################"}},
        SMoveRoom{"JumpUnderABlockOverAWiderGapFails", MoveKind::kJump, false,
                  drift ? std::vector<const char*>{"", "", "", "", "", "", "", "       ##", "",
                                                   "     P      X", "######      ######", "", "",
                                                   "", "################################"}
                        : std::vector<const char*>{"", "", "", "", "", "", "", "       ##", "",
                                                   "     P    X", "######    ######", "", "", "",
                                                   "################################"}},
        // A ceiling two tiles over the take-off makes the jump a hop, down again at its
        // take-off's height in ten frames: it clears two tiles of gap from a standstill, but
        // falls into one of five, which a running jump in the open clears.
        SMoveRoom{"HopAcrossTwoUnderALowCeiling",
                  MoveKind::kJump,
                  true,
                  {"", "", "", "", "", "", "", "###########", "", "     P       X",
                   "###########  ######", "", "", "", "################################"}},
        SMoveRoom{"HopAcrossFiveUnderALowCeilingFails",
                  MoveKind::kJump,
                  false,
                  {"", "", "", "", "", "", "", "###########", "", "       P          X",
                   "###########     ######", "", "", "", "################################"}},
        // Two up onto a platform over a gap (here a ladder's top), which no hand holds on to:
        // the jump's rise takes the feet short of the platform's top.
        SMoveRoom{"JumpTwoUpOntoAPlatformFails",
                  MoveKind::kJump,
                  false,
                  {"", "", "", "", "", "", "", "       X", "       T", "  P", "######   #####", "",
                   "", "", "################################"}},
        SMoveRoom{
            "HangAndClimb",
            MoveKind::kJump,
            true,
            {"", "", "", "", "", "", "", "       X", "       #####", "     P #####", "###### #####",
             "      #", "      #", "      #", "################################"}},
        SMoveRoom{"LadderUp",
                  MoveKind::kClimb,
                  true,
                  {"", "", "", "", "        HX", "       #T####", "        H", "        H",
                   "        H", "     P  H", "############"}},
        // A ladder up through a hole in the floor that ends in its top, nothing to climb over it:
        // the hands hold on only with the feet still under the top's face, and a jump off the
        // ladder lands on it.
        SMoveRoom{"LadderUpOntoItsTopWithNothingOverIt",
                  MoveKind::kClimb,
                  true,
                  {"", "", "", "", "        X", "       #T####", "        H", "        H",
                   "        H", "     P  H", "############"}},
        // A ladder whose lowest rung hangs a tile or two over the floor: a hop with up held
        // takes hold of it.
        SMoveRoom{"HopUpToALadderATileOverTheFloor",
                  MoveKind::kClimb,
                  true,
                  {"", "", "", "", "        HX", "       #T####", "        H", "        H",
                   "        H", "     P", "############"}},
        SMoveRoom{"HopUpToALadderTwoTilesOverTheFloor",
                  MoveKind::kClimb,
                  true,
                  {"", "", "", "", "        HX", "       #T####", "        H", "        H", "",
                   "     P", "############"}},
        SMoveRoom{"LadderDown",
                  MoveKind::kClimb,
                  true,
                  {"", "", "", "", "     h", "#####T######", "     H", "     H", "     H",
                   "     H  X", "############"}},
        // Down through a ladder's top from the floor it rises through, to its first rung: the
        // hands take hold a little past the rung in the fall, and the climb goes back up to it.
        SMoveRoom{"LadderDownToItsFirstRung",
                  MoveKind::kClimb,
                  true,
                  {"", "", "", "", "   P", "#####T######", "     Y", "     H", "     H", "     H",
                   "############"}},
        SMoveRoom{"DropThroughAOneTileHole",
                  MoveKind::kWalkOff,
                  true,
                  {"", "", "", "", "", "", "", "", "", "    P", "######## #######", "", "",
                   "        X", "################################"}},
        // A jump down over a ladder's top: the top holds a body coming down onto it.
        SMoveRoom{"JumpDownPastALadderTop",
                  MoveKind::kJump,
                  true,
                  {"", "", "", "", "", "", "", "", "", "     P", "########", "", "          T", "",
                   "          X", "################################"}},
        SMoveRoom{"SwimAcrossAPoolAndOut",
                  MoveKind::kSwim,
                  true,
                  {"", "", "", "", "", "", "", "              X", "  #~~~~~~~~~~###",
                   "  #~~~~~~~~~~###", "  #~~~~~~~~~~###", "  #w~~~~~~~~~###", "################"}},
        SMoveRoom{"SwimUpAndOutOntoALedge",
                  MoveKind::kSwim,
                  true,
                  {"", "", "", "", "", "", "             X", "  #          ###", "  #~~~~~~~~~~###",
                   "  #~~~~~~~~~~###", "  #~~~~~~~~~~###", "  #w~~~~~~~~~###", "################"}},
        // The ledge's block stands over the water, a block higher than the surface: the body
        // leaps out beside it, takes hold of its corner and climbs.
        SMoveRoom{
            "SwimUpAndLeapOntoALedgeOverTheWater",
            MoveKind::kSwim,
            true,
            {"", "", "", "", "", "", "             X", "  #          ####", "  #~~~~~~~~~~~###",
             "  #~~~~~~~~~~~###", "  #~~~~~~~~~~~###", "  #w~~~~~~~~~~###", "################"}},
        // A vine hangs by the far ledge, past a gap no jump clears: caught mid-jump, climbed,
        // and left for the ledge.
        SMoveRoom{"CatchAVineMidJump",
                  MoveKind::kCatch,
                  true,
                  {"", "", "", "", "", "             V", "             V", "             V",
                   "             V", "     P       V      X", "########     V########", "", "", "",
                   "################################"},
                  1u << int(MoveKind::kClimb) | 1u << int(MoveKind::kLadderOff)},
        // A ladder too high to jump to from the floor, caught from the one beside it (the
        // ledge beyond is four tiles from the first, too far for a jump off it).
        SMoveRoom{"CatchALadderFromALadder",
                  MoveKind::kCatch,
                  true,
                  {"", "", "    H H  X", "    H H ####", "    H H", "    H H", "    H", "    H",
                   "    H", "  P H", "################################"},
                  1u << int(MoveKind::kClimb) | 1u << int(MoveKind::kLadderOff)},
        // Over a block beside the take-off to a ladder: a run-up stops dead against the block,
        // so the catch is taken standing.
        SMoveRoom{"CatchALadderOverABlockBesideTheTakeOff",
                  MoveKind::kCatch,
                  true,
                  {"", "", "", "", "      H", "      Y", "      H", "      H", "      H", "  P#  H",
                   "################################"},
                  1u << int(MoveKind::kClimb)},
        // Four tiles across to a short ladder, off a ladder: the jump is held as high and run as
        // far as its arc was planned, or the body comes down under the ladder.
        SMoveRoom{"CatchAShortLadderFourAcross",
                  MoveKind::kCatch,
                  true,
                  {"", "", "", "  H   HX", "  H   H##", "  H   H", "  H   H", "  H", "  H", " PH",
                   "################################"},
                  1u << int(MoveKind::kClimb) | 1u << int(MoveKind::kLadderOff)},
        // A shelf two or three tiles aside from a ladder, over a gap down to the floor: a jump
        // off the ladder with jump held carries the body over the gap onto it, level or a tile up;
        // five aside it comes down in the gap.
        SMoveRoom{"JumpOffALadderTwoAside",
                  MoveKind::kLadderOff,
                  true,
                  {"", "", "", "    H", "    H X", "    H ######", "    H", "    H", "    H",
                   "  P H", "################################"},
                  1u << int(MoveKind::kClimb)},
        SMoveRoom{"JumpOffALadderThreeAside",
                  MoveKind::kLadderOff,
                  true,
                  {"", "", "", "    H", "    H  X", "    H  ######", "    H", "    H", "    H",
                   "  P H", "################################"},
                  1u << int(MoveKind::kClimb)},
        SMoveRoom{"JumpOffALadderTwoAsideOneUp",
                  MoveKind::kLadderOff,
                  true,
                  {"", "", "", "    H X", "    H ######", "    H", "    H", "    H", "    H",
                   "  P H", "################################"},
                  1u << int(MoveKind::kClimb)},
        SMoveRoom{"JumpOffALadderFiveAsideFails",
                  MoveKind::kLadderOff,
                  false,
                  {"", "", "", "    H", "    H    X", "    H    ######", "    H", "    H", "    H",
                   "  P H", "################################"},
                  1u << int(MoveKind::kClimb)},
        // A long walk at a run stops on its tile, short of the ledge's end.
        SMoveRoom{"WalkFarAtARun",
                  MoveKind::kWalk,
                  true,
                  {"", "", "", "", "", "", "", "", "", " P                    X",
                   "#######################"},
                  0,
                  true},
        // Down a shaft a tile wide beside spikes, taken off at a walk (the player starts at its
        // tile's edge): a body that drifts a few pixels past the shaft's middle is impaled.
        SMoveRoom{"JumpDownAShaftBesideSpikes",
                  MoveKind::kJump,
                  true,
                  {"", "", "", "", "", "", "", "", "", "     p  ^", "####### ##", "", "       X",
                   "################################"}},
        SMoveRoom{"WalkOffDownAShaftBesideSpikes",
                  MoveKind::kWalkOff,
                  true,
                  {"", "", "", "", "", "", "", "", "", "   P    ^", "####### ##", "", "       X",
                   "################################"}},
        // Over a pit of spikes to the ground past it.
        SMoveRoom{"RunningJumpOverASpikedPit",
                  MoveKind::kJump,
                  true,
                  {"", "", "", "", "", "", "", "", "", "     P        X", "##########    ######",
                   "##########^^^^######", "####################"}},
        // A spring pad flings a body on the ground that crosses its middle, never one in the
        // air: it is jumped over.
        SMoveRoom{"JumpOverASpringPad",
                  MoveKind::kJump,
                  true,
                  {"", "", "", "", "", "", "", "", "", "   P   S   X", "################"}},
        // Four across and one up over a drop out of the room, with a tile of run-up: the jump
        // the planner takes there (see AutoplayStandingJump).
        SMoveRoom{"RunningJumpFourAcrossOneUpOverTheOpenBottom",
                  MoveKind::kJump,
                  true,
                  {"", "", "", "", "", "", "", "", "         X", "     P   #######", "######"}},
        SMoveRoom{"CrawlOverAnEdgeToAFlipHang",
                  MoveKind::kCrawlOff,
                  true,
                  {"", "", "", "", "", "", "", "", "", "      P", "########", "       #",
                   "       #", "        X", "################################"}}};
    for (SMoveRoom& room : rooms)
        room.steering = steering;
    return rooms;
}

std::string RoomName(const testing::TestParamInfo<SMoveRoom>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayMoves,
                         testing::ValuesIn(MoveRooms(autoplay::Steering::kBrake)), RoomName);
INSTANTIATE_TEST_SUITE_P(DriftRooms, AutoplayMoves,
                         testing::ValuesIn(MoveRooms(autoplay::Steering::kDrift)), RoomName);

// A standing jump off a ledge one or three tiles wide, down `drop` rows two tiles aside onto
// ground just past spikes (the jumps of two temple levels), the player starting `at` px into its
// tile (the take-off's mark takes any spot within two pixels of it). Let go aloft, the body's
// drift sets it down a few pixels off its mark's middle, on the spikes' side or away from them by
// where it took off: steered back toward the middle from the far side, a key's swing of ten
// pixels or so carried it onto the spikes. From every take-off it lands alive on its mark,
// steered either way a level's area steers it.
struct SPastSpikes {
    bool wide;
    int drop, at;
    autoplay::Steering steering;
};
void PrintTo(const SPastSpikes& c, std::ostream* out) {
    *out << (c.steering == autoplay::Steering::kDrift ? "drift, " : "brake, ")
         << (c.wide ? "wide, " : "") << c.drop << " down from " << c.at << " px";
}

class AutoplayPastSpikes : public PadRoom<SPastSpikes> {};

TEST_P(AutoplayPastSpikes, AJumpDownBesideSpikesLandsAliveOnItsMark) {
    const SPastSpikes& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    std::vector<const char*> rows(7, "");
    rows.push_back(c.wide ? "#  P" : "#P");
    rows.push_back(c.wide ? "####" : "##");
    for (int r = 9; r < 7 + c.drop; ++r)
        rows.push_back("#");
    rows.push_back(c.wide ? "#   ^X" : "# ^X");
    rows.push_back("################################");
    const walk::Spot goal = Lay(rows, c.at);
    area_ = c.steering == autoplay::Steering::kDrift ? autoplay::kTempleArea : 0;
    autoplay::Body after;
    EXPECT_EQ(JumpTo(goal, &after), goal) << "the player at " << after.x << "," << after.y;
    EXPECT_GT(after.life, 0) << "the player at " << after.x << "," << after.y;
}

std::vector<SPastSpikes> PastSpikesCases() {
    std::vector<SPastSpikes> out;
    for (const auto steering : {autoplay::Steering::kBrake, autoplay::Steering::kDrift})
        for (const bool wide : {false, true})
            for (const int drop : {5, 8})
                for (const int at : {3, 7, 14})
                    out.push_back({wide, drop, at, steering});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayPastSpikes, testing::ValuesIn(PastSpikesCases()),
                         [](const testing::TestParamInfo<SPastSpikes>& info) {
                             const SPastSpikes& c = info.param;
                             return std::string(c.steering == autoplay::Steering::kDrift
                                                    ? "Drift"
                                                    : "Brake") +
                                    (c.wide ? "Wide" : "") + std::to_string(c.drop) + "DownFrom" +
                                    std::to_string(c.at) + "px";
                         });

// A standing jump up onto a push block beside the take-off, the player starting `at` px into its
// tile (5: its box against the block). A key toward the block pushes it, and a body pushing one
// does not rise: pressed toward it from the first frame of the jump, the body against it pushed
// it a tile and stayed on the floor. It lands on the block from anywhere in its tile.
class AutoplayOntoAPushBlock : public PadRoom<int> {};

TEST_P(AutoplayOntoAPushBlock, AStandingJumpRisesClearOfTheBlockBeforeGoingOver) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    const walk::Spot goal =
        Lay({"", "", "", "", "", "", "", "", "     X", "     KP", "############"}, GetParam());
    area_ = autoplay::kTempleArea;
    autoplay::Body after;
    EXPECT_EQ(JumpTo(goal, &after), goal) << "the player at " << after.x << "," << after.y;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayOntoAPushBlock, testing::Values(5, 8),
                         [](const testing::TestParamInfo<int>& info) {
                             return "From" + std::to_string(info.param) + "px";
                         });

// An exit door whose block a blast has broken, left standing over the ladder top and the ladder
// it binds in the tile under it, two tiles over the floor: the player hops up to that ladder,
// climbs it, jumps off it onto the top and goes in at the door from there (steered aloft both
// ways).
class AutoplayDoorOverItsTop : public PadRoom<bool> {};

TEST_P(AutoplayDoorOverItsTop, IsGoneInAtFromTheLadderUnderIt) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    const walk::Spot goal = Lay({"", "", "", "", "", "", "", "        E", "       #", "       #",
                                 "     P", "############"});
    area_ = GetParam() ? autoplay::kTempleArea : 0;
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    const std::vector<autoplay::Move> route = SettledRoute(exec, grid, goal);
    ASSERT_FALSE(route.empty());
    for (const autoplay::Move& m : route)
        ASSERT_EQ(exec.Play(m), m.to)
            << autoplay::Describe(m) << ", the player at " << exec.body().x << "," << exec.body().y
            << " state " << exec.body().state;
    CObjectInstance* p = First(res::object::oPlayer1);
    for (int k = 0; k < 20 && GetReal(p, "sprite_index") != GetReal(p, "sprExit"); ++k)
        exec.Frame(k % 2 ? 0u : uint32_t(autoplay::kDoor));
    EXPECT_EQ(GetReal(p, "sprite_index"), GetReal(p, "sprExit")) << "not gone in at the door";
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayDoorOverItsTop, testing::Bool(),
                         autoplay::BoolCaseNames("Drift", "Brake"));

// Beside a block a brick high, a catch over it gets no run-up, which stops dead against the
// block: the catch five across to a ladder was planned with a tile of run-up and came down under
// the ladder; four across is caught standing (see CatchALadderOverABlockBesideTheTakeOff).
TEST(AutoplayCatches, NoRunUpIntoABlockBesideTheTakeOff) {
    walk::Grid g(32, 12);
    for (int c = 0; c < 32; ++c)
        g.Set(c, 10, walk::kSolid);
    g.Set(3, 9, walk::kSolid);
    for (int r = 4; r <= 9; ++r)
        g.Set(7, r, walk::kClimb);
    for (const autoplay::Move& m : autoplay::MovesFrom(g, {2, 9}))
        if (m.kind == MoveKind::kCatch && m.dir == 1)
            EXPECT_EQ(m.runUp, 0) << autoplay::Describe(m);
}

// A vine four tiles across from a ledge's end, its lowest tile two rows over the ledge: a catch
// with up held takes hold of it; over a pit of spikes, where a missed catch lands on them, and
// over a drop out of the level, the planner leaves that catch out, but not over a pit's floor.
TEST(AutoplayCatches, AFarCatchTwoUpIsLeftOutOverADeadlyFall) {
    const auto moves = [](char pit) {
        walk::Grid g(30, 14);
        for (int c = 0; c < 30; ++c)
            if (pit == ' ' || c <= 5 || c >= 12) g.Set(c, 10, walk::kSolid);
        for (int c = 6; c < 12 && pit == '^'; ++c)
            g.Set(c, 12, autoplay::kSpikes);
        for (int c = 0; c < 30 && pit != 'v'; ++c)
            g.Set(c, 13, walk::kSolid);
        for (int r = 3; r <= 7; ++r)
            g.Set(9, r, walk::kClimb);
        return autoplay::MovesFrom(g, {5, 9});
    };
    const auto catches = [&](char pit) {
        const std::vector<autoplay::Move> all = moves(pit);
        return std::any_of(all.begin(), all.end(), [](const autoplay::Move& m) {
            return m.kind == MoveKind::kCatch && m.to.column == 9 && m.to.row <= 7;
        });
    };
    EXPECT_TRUE(catches('_'));   // a pit with a floor
    EXPECT_FALSE(catches('^'));  // spikes on the pit's floor
    EXPECT_FALSE(catches('v'));  // no floor: out of the level
}

// A ledge one row up four tiles across from a floor's end (the farthest a jump one up from a
// standstill lands, with a pixel to spare or none): over a pit with a floor the planner jumps it
// from a standstill; over a drop out of the level only with a tile of run-up, and not at all with
// a wall right behind the take-off.
TEST(AutoplayStandingJump, OneUpAtItsReachOverADeadlyFallTakesARunUp) {
    // The run-up of the jump onto the ledge's first tile; -1 where none is planned.
    const auto runUp = [](bool floored, bool wall) {
        walk::Grid g(30, 14);
        for (int c = 0; c < 30; ++c) {
            if (c <= 5) g.Set(c, 10, walk::kSolid);
            if (c >= 9) g.Set(c, 9, walk::kSolid);
            if (floored) g.Set(c, 13, walk::kSolid);
        }
        if (wall) g.Set(4, 9, walk::kSolid);
        for (const autoplay::Move& m : autoplay::MovesFrom(g, {5, 9}))
            if (m.kind == MoveKind::kJump && m.to == walk::Spot{9, 8}) return m.runUp;
        return -1;
    };
    EXPECT_EQ(runUp(true, false), 0);
    EXPECT_EQ(runUp(true, true), 0);
    EXPECT_EQ(runUp(false, false), 1);
    EXPECT_EQ(runUp(false, true), -1);
}

// A jump three tiles across onto a ledge's first tile, with spikes on the tile past it, comes in
// too fast to be sure of stopping short of them: the planner takes the way round by the ladder in
// the gap (caught and left for the ledge) instead, and the jump only with no spikes there.
TEST(AutoplayCatches, AFastJumpWithSpikesPastItsLandingGivesWayToAWayRound) {
    const auto first = [](bool spikes) {
        walk::Grid g(30, 14);
        for (int c = 0; c < 30; ++c) {
            if (c <= 2 || c >= 5) g.Set(c, 10, walk::kSolid);
            g.Set(c, 13, walk::kSolid);
        }
        for (int r = 9; r <= 12; ++r)
            g.Set(4, r, walk::kClimb);
        if (spikes) g.Set(6, 9, autoplay::kSpikes);
        const std::vector<autoplay::Move> route = autoplay::Plan(g, {2, 9}, {5, 9});
        return route.empty() ? MoveKind::kWalk : route.front().kind;
    };
    EXPECT_EQ(first(false), MoveKind::kJump);
    EXPECT_EQ(first(true), MoveKind::kCatch);
}

// An exit in a pocket three tiles wide sealed under the floor, its roof one to four blocks thick:
// a blast breaks the floor two rows down, so the blasts that open the way are one for every two
// rows of roof, and none are found with fewer bombs. Beside a pit the body walks down into, with
// one block of wall between them, one blast from the pit's floor is enough.
TEST(AutoplayBombs, TheFewestBlastsThatOpenTheWayAreFound) {
    const auto used = [](int roof, bool pit, int bombs) {
        walk::Grid g(30, 18);
        for (int r = 10; r < 18; ++r)
            for (int c = 0; c < 30; ++c)
                g.Set(c, r, walk::kSolid);
        const int top = 10 + roof;  // the pocket's upper row; the exit in the one under it
        g.Open(19, top, 21, top + 1);
        if (pit) g.Open(23, 10, 27, top + 1);
        return autoplay::BombsToGoal(g, {3, 9}, {20, top + 1}, bombs);
    };
    struct {
        int roof;
        bool pit;
        int bombs;
        size_t blasts;
    } const cases[] = {
        {1, false, 4, 1}, {2, false, 4, 1}, {3, false, 4, 2},
        {4, false, 4, 2}, {4, false, 1, 0}, {3, true, 4, 1},
    };
    for (const auto& c : cases) {
        const std::vector<walk::Spot> at = used(c.roof, c.pit, c.bombs);
        std::ostringstream where;
        for (const walk::Spot& s : at)
            where << " (" << s.column << "," << s.row << ")";
        EXPECT_EQ(at.size(), c.blasts) << "roof " << c.roof << (c.pit ? " by a pit" : "") << ", "
                                       << c.bombs << " bombs:" << where.str();
    }
}

// A plan of two blasts down through a roof three blocks thick is kept to while it opens the way:
// whole from the start; not its second blast alone, which leaves the top of the roof; nor once a
// block fills the spot of its first.
TEST(AutoplayBombs, ABombsPlanBegunIsKeptWhileItStillOpensTheWay) {
    walk::Grid g(30, 18);
    for (int r = 10; r < 18; ++r)
        for (int c = 0; c < 30; ++c)
            g.Set(c, r, walk::kSolid);
    g.Open(19, 13, 21, 14);
    const walk::Spot from{3, 9}, goal{20, 14};
    const std::vector<walk::Spot> plan = autoplay::BombsToGoal(g, from, goal, 4);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(autoplay::KeptBombsToGoal(g, from, goal, plan), plan);
    EXPECT_TRUE(autoplay::KeptBombsToGoal(g, from, goal, {plan[1]}).empty());
    walk::Grid filled = g;
    filled.Set(plan[0].column, plan[0].row, walk::kSolid);
    EXPECT_TRUE(autoplay::KeptBombsToGoal(filled, from, goal, plan).empty());
}

// A body come to rest on a block's edge over a hole a tile wide, a wall beside it, steps back onto
// the block and walks off down the hole: the hole is not taken for ground under the body, and no
// bomb is spent on a way down.
TEST_F(AutoplayMoves, FromABlocksEdgeOverAHoleTheWayDownItStaysOpen) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    const walk::Spot goal = Build({"EdgeOverAHole",
                                   MoveKind::kWalkOff,
                                   true,
                                   {"", "", "", "", "", "", "", "", "         #", "        p#",
                                    "######## #######################", "", "", "          X",
                                    "################################"}});
    const autoplay::Outcome out = autoplay::PlayTo(*this, goal, 600);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_EQ(out.bombs, 0) << out.log;
}

// A body at rest over lava, held by the corner of the block beside it, steps onto the block and
// walks on to the goal: the grid holds no ground in its own tile to plan a move from.
TEST_F(AutoplayMoves, FromABlocksEdgeOverLavaItStepsOntoTheBlock) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    const walk::Spot goal = Lay({"", "", "", "", "", "", "", "", "", "        P     X",
                                 "########L#######", "################"},
                                12);
    const autoplay::Outcome out = autoplay::PlayTo(*this, goal, 600);
    EXPECT_TRUE(out.reached) << out.log;
}

// A jump too far for its rise comes down short in a hang on a pillar one tile wide: the climb
// from the hang stops on the pillar's top, short of the shaft down its far side onto spikes.
TEST_F(AutoplayMoves, AClimbOntoAPillarOneTileWideStopsOnItsTop) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Build({"Pillar",
           MoveKind::kJump,
           true,
           {"", "", "", "", "", "", "", "", "       # #", "     P # #", "###### # #", "      # # ",
            "      #^# ", "################################"}});
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    ASSERT_TRUE(exec.Settle());
    exec.Play({MoveKind::kJump, {5, 9}, {9, 7}, 1, 0, 1});
    exec.Settle();
    EXPECT_EQ(autoplay::SpotOf(exec.body()), (walk::Spot{7, 7}))
        << "the player at " << exec.body().x << "," << exec.body().y << " state "
        << exec.body().state << (exec.body().dead ? ", dead" : "");
}

// A jump up two tiles aside under a ceiling sets off from near the floor's edge; where a wall
// stands beside the take-off (a block in its row, jumped over), that mark lies in the wall. Off
// from a bomb it has just set down, the body pressed against the wall sets off from there at
// once, and lands before the blast, rather than pressing on while the fuse burns; with the wall
// away it walks to the mark.
class AutoplayTakeOffByAWall : public PadRoom<bool> {
protected:
    autoplay::Hazards Threats() override {
        return autoplay::ReadHazards(First(res::object::oPlayer1));
    }
};

TEST_P(AutoplayTakeOffByAWall, OffFromALitBombSetsOffFromTheWallAtOnce) {
    const bool wall = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    GoTo(res::room::rLevel);  // items are used in a level's rooms only
    Lay({"", "", "", "", "", "", "   #", "", wall ? "   P##" : "   P #", "################"});
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    ASSERT_TRUE(exec.Settle());
    ASSERT_TRUE(exec.SetBombDown());
    const int lit = exec.frames();
    const autoplay::Move jump{MoveKind::kJump, {3, 8}, {5, 7}, 1, 0, 1};
    EXPECT_EQ(exec.Play(jump), jump.to) << "the player at " << exec.body().x << "," << exec.body().y
                                        << " state " << exec.body().state;
    // The walk to the mark and the jump take well under the fuse's two seconds; pressing into
    // the wall till the walk's limit took four.
    EXPECT_LT(exec.frames() - lit, 90);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayTakeOffByAWall, testing::Bool(),
                         autoplay::BoolCaseNames("WallBeside", "OpenBeside"));

// A walk off a ledge at column 9 down the column beside it, 15 rows to a floor with a hole beside
// the landing, past a block's corner at column 9 in the row the case gives. The body comes down
// on the planned floor. Braked to and fro about the column's middle instead, it misses it in rows
// 8, 13 and 14 (in row 14 it comes down on the corner, lies stunned there, slides off and falls
// down the hole).
class AutoplayLongWalkOff : public PadRoom<int> {};

TEST_P(AutoplayLongWalkOff, ComesDownTheColumnClearOfABlocksCornerBesideIt) {
    const int corner = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    std::vector<std::string> rows(30);
    rows[5] = "        P";
    rows[6] = "##########";
    rows[size_t(corner)] = "         #";
    rows[20] = "          X";
    rows[21] = "###########  ####";
    rows[26] = "#################";
    std::vector<const char*> text;
    for (const std::string& row : rows)
        text.push_back(row.c_str());
    const walk::Spot goal = Lay(text);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    const std::vector<autoplay::Move> route = SettledRoute(exec, grid, goal);
    ASSERT_FALSE(route.empty());
    ASSERT_EQ(route.back().kind, MoveKind::kWalkOff);
    walk::Spot at{-1, -1};
    for (const autoplay::Move& m : route)
        at = exec.Play(m);
    EXPECT_EQ(at, goal) << "the player at " << exec.body().x << "," << exec.body().y;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayLongWalkOff, testing::Range(8, 20),
                         [](const testing::TestParamInfo<int>& info) {
                             return "CornerInRow" + std::to_string(info.param);
                         });

// A body run off a ledge's end at speed with no move steering it (as one landed on a block's
// corner slides off it) drifts on over a shaft beside the column under the end, down 18 rows,
// where that column comes down on a step 3 rows down. Settling, its box is held over the step's
// column and lands on the step; let drift, it goes on over the shaft and down it.
class AutoplayShaftDrift : public PadRoom<bool> {};

TEST_P(AutoplayShaftDrift, ADriftOverAShaftIsHeldOverTheColumnThatComesDownShort) {
    const bool settled = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    std::vector<const char*> rows(29, "");
    rows[9] = "        P";
    rows[10] = "##########";
    rows[13] = "          #";
    rows[28] = "################";
    Lay(rows);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    ASSERT_TRUE(exec.Settle());
    for (int k = 0; k < 60 && exec.body().present && exec.body().y < 16 * 9 + 9; ++k)
        exec.Frame(autoplay::kRight | autoplay::kRun);
    ASSERT_GT(exec.body().xVel, 4);  // off the end at a run
    if (settled) {
        ASSERT_TRUE(exec.Settle());
    } else {
        for (int k = 0; k < 90 && exec.body().present; ++k)
            exec.Frame(0);
    }
    // On the step its box is over the step's column, its middle maybe past it.
    EXPECT_EQ(autoplay::SpotOf(exec.body()).row, settled ? 12 : 27)
        << "the player at " << exec.body().x << "," << exec.body().y;
    EXPECT_GT(exec.body().life, 0);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayShaftDrift, testing::Bool(),
                         autoplay::BoolCaseNames("Settled", "LetDrift"));

// A rope the player throws up by its button hangs in the middle of the thrower's column, its
// lowest piece a few pixels over the floor, and is caught only within two pixels of that middle:
// from wherever in the column it was thrown, a climb up it takes hold and rises a tile.
class AutoplayThrownRope : public PadRoom<double> {};

TEST_P(AutoplayThrownRope, AClimbUpItFromAnywhereInItsColumnTakesHold) {
    const double offset = GetParam();  // the thrower's x from its column's middle
    // Items are used only in a level, and the test's room is none.
    StubScript("isLevel", [](const SStubCall&) { return 1.0; });
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    for (int c = 0; c < 20; ++c)
        Create(res::object::oBrick, float(16 * c), 160);
    Player(float(16 * 9 + 8 + offset), 152);
    Frames(1);
    CObjectInstance* p = First(res::object::oPlayer1);
    // A fixture room starts no run, so the player is handed the four ropes a run starts with.
    Run("scrPlayerRopes", p, {gm::Get(p, "index"), 4});
    walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    ASSERT_TRUE(exec.Settle());
    const double x = exec.body().x;
    exec.Frame(autoplay::kRope);
    for (int k = 0; k < 40; ++k)
        exec.Frame(0);
    ASSERT_EQ(exec.body().ropes, 3) << "no rope thrown";
    ASSERT_EQ(exec.body().x, x);
    grid = Look();
    ASSERT_TRUE(grid.At(9, 8) & walk::kClimb) << grid.Text({}, {9, 9}, {9, 8});
    const walk::Spot landed = exec.Play({MoveKind::kClimb, {9, 9}, {9, 8}, 0, 0, 2});
    EXPECT_EQ(landed, (walk::Spot{9, 8})) << "the player at " << exec.body().x << ","
                                          << exec.body().y << " state " << exec.body().state;
    EXPECT_EQ(exec.body().state, autoplay::kClimbing);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayThrownRope, testing::Values(-7.0, -2.5, 2.0, 2.5, 7.0),
                         [](const testing::TestParamInfo<double>& info) {
                             const int tenths = int(std::lround(info.param * 10));
                             return (tenths < 0 ? "Left" : "Right") +
                                    std::to_string(std::abs(tenths)) + "Tenths";
                         });

// The reach the planner gives a jump, by rise and run-up and by steering, on the player: the
// farthest landing it plans is made, and one tile farther is not.
class AutoplayJumpReach : public AutoplayMoves {
protected:
    // A floor to column 19, a pit three tiles deep, and ground `rise` tiles higher from column
    // 20 + pit on; the player at rest on the floor's last tile.
    void Lay(int pit, int rise) {
        SetGlobal("cleanSolids", 1);
        for (int object : {int(res::object::oSolid), int(res::object::oPlayer1)})
            while (CObjectInstance* i = First(object))
                gm::Call(i, i, "instance_destroy");
        SetGlobal("cleanSolids", 0);
        Frames(1);
        for (int c = 0; c <= 19; ++c)
            Create(res::object::oBrick, float(16 * c), 160);
        for (int c = 20 + pit; c < 36; ++c)
            for (int r = 10 - rise; r <= 10; ++r)
                Create(res::object::oBrick, float(16 * c), float(16 * r));
        for (int c = 0; c < 36; ++c)  // the pit's bottom: a miss lands there, not out of the room
            Create(res::object::oBrick, float(16 * c), 16 * 14);
        Player(float(16 * 19 + 8), 152);
    }
    bool Lands(int pit, int rise, int runUp, autoplay::Steering steering) {
        Lay(pit, rise);
        area_ = steering == autoplay::Steering::kDrift ? autoplay::kTempleArea : 0;
        const walk::Grid grid = Look();
        autoplay::Executor exec(*this, grid);
        exec.Settle();
        const walk::Spot to{20 + pit, 9 - rise};
        return exec.Play({MoveKind::kJump, {19, 9}, to, 1, runUp, 1}) == to;
    }
};

TEST_F(AutoplayJumpReach, TheFarthestPlannedJumpLandsAndOneFartherDoesNot) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    for (autoplay::Steering steering : {autoplay::Steering::kBrake, autoplay::Steering::kDrift})
        for (int rise = 0; rise <= 2; ++rise)
            for (int runUp = 0; runUp <= 2; ++runUp) {
                const int m = autoplay::JumpReach(rise, runUp, steering);
                const char* by = steering == autoplay::Steering::kDrift ? " drifting" : " braked";
                EXPECT_TRUE(Lands(m - 1, rise, runUp, steering))
                    << rise << " up, " << runUp << " run, " << m << by;
                EXPECT_FALSE(Lands(m, rise, runUp, steering))
                    << rise << " up, " << runUp << " run, " << m + 1 << by;
            }
}

// A drop off a ledge on the real player, by the executor's walk off: the lives it takes are the
// ones the planner counts on (none below 8 tiles, one below 18, two up to the 25 it may drop where
// a player with lives to spare has no other way), and the walk off is planned only so deep.
struct SDrop {
    int tiles, lives;
};
void PrintTo(const SDrop& c, std::ostream* out) {
    *out << c.tiles << " tiles";
}

using AutoplayDrops = PadRoom<SDrop>;

TEST_P(AutoplayDrops, ADropTakesTheLivesThePlannerCountsOn) {
    const SDrop& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    for (int col = 0; col <= 4; ++col)
        Create(res::object::oBrick, float(16 * col), 48);
    for (int col = 0; col <= 10; ++col)
        Create(res::object::oBrick, float(16 * col), float(16 * (3 + c.tiles)));
    Player(16 * 2 + 8, 40);
    Frames(1);
    SetLife(First(res::object::oPlayer1), 4);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    ASSERT_TRUE(exec.Settle());
    const autoplay::Body before = exec.body();
    const walk::Spot to{5, 2 + c.tiles};
    const auto offered = [&](int deepest) {
        for (const autoplay::Move& m : autoplay::MovesFrom(grid, {4, 2}, deepest))
            if (m.kind == MoveKind::kWalkOff && m.to == to) return true;
        return false;
    };
    EXPECT_EQ(offered(17), c.tiles <= 17);
    EXPECT_EQ(offered(25), c.tiles <= 25);
    exec.Play({MoveKind::kWalk, {2, 2}, {4, 2}, 1, 0, 2});
    exec.Play({MoveKind::kWalkOff, {4, 2}, to, 1, 0, 1});
    for (int k = 0; k < 120 && exec.body().present; ++k)
        exec.Frame(0);
    EXPECT_EQ(before.life - exec.body().life, c.lives) << "life " << exec.body().life;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayDrops,
                         testing::Values(SDrop{7, 0}, SDrop{8, 1}, SDrop{16, 1}, SDrop{17, 1},
                                         SDrop{18, 2}, SDrop{25, 2}, SDrop{26, 2}),
                         [](const testing::TestParamInfo<SDrop>& info) {
                             return "Drop" + std::to_string(info.param.tiles);
                         });

// Two blocks of vines side by side over a pit of spikes, as the jungle's corridor lays them, the
// level's wall pass giving each vine its source and end pieces (an end fills its tile; the rest
// of a vine is narrower). A catch from the ledge onto the vine whose neighbour's end reaches into
// its tile takes hold of that end first when the body's box meets it, and falls on: the catch is
// braked to stop at the line clear of it, up held only near the line. From wherever in its tile
// the body sets off, every move of the route over the pit lands where it was planned.
class AutoplayVineCatches : public PadRoom<double> {};

TEST_P(AutoplayVineCatches, BesideAnotherVinesEndEachPlannedMoveLands) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    const std::vector<const char*> rows = {"",
                                           "",
                                           "",
                                           "",
                                           "###################",
                                           "      V V VV V V",
                                           "      V V VV V V",
                                           "      V   VV   V",
                                           "      V    V",
                                           "   X",
                                           "#######^^^^^^^^#########",
                                           "#########################"};
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; rows[size_t(r)][c]; ++c) {
            const float x = float(16 * c), y = float(16 * r);
            if (rows[size_t(r)][c] == '#') Create(res::object::oBrick, x, y);
            if (rows[size_t(r)][c] == '^') Create(res::object::oSpikes, x, y);
            if (rows[size_t(r)][c] == 'V') Create(res::object::oVine, x, y);
        }
    Player(float(16 * 15 + 8 + GetParam()), 152);
    Frames(1);
    Run("scrSetupWalls", First(res::object::oPlayer1), {16.0 * 12});
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    ASSERT_TRUE(exec.Settle());
    const std::vector<autoplay::Move> route = autoplay::Plan(grid, {15, 9}, {3, 9});
    ASSERT_FALSE(route.empty()) << grid.Text({}, {15, 9}, {3, 9});
    for (const autoplay::Move& m : route) {
        const walk::Spot landed = exec.Play(m);
        ASSERT_EQ(landed, m.to) << autoplay::Describe(m) << " landed at (" << landed.column << ","
                                << landed.row << "), the player at " << exec.body().x << ","
                                << exec.body().y << " state " << exec.body().state;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayVineCatches, testing::Values(-5.0, -3.0, 0.0, 3.0),
                         [](const testing::TestParamInfo<double>& info) {
                             const int px = int(std::lround(info.param));
                             return (px < 0 ? "Left" : "Right") + std::to_string(std::abs(px)) +
                                    "Px";
                         });

// A body climbing a ladder jumps off it with up held for a short vine five tiles across, under a
// ceiling two tiles over the ladder's rung: the head meets the ceiling on the way up, the rise
// ends there and the body falls on sideways, lower than a free arc. With the ceiling a tile
// higher the arc is free: the catch is planned and made. Under the low one the planner plans no
// catch of the vine, and the player's own try by the catch's keys comes down under it.
class AutoplayCatchUnderACeiling : public PadRoom<int> {};

TEST_P(AutoplayCatchUnderACeiling, IsPlannedOnlyWhereTheBumpedFallMeetsTheVine) {
    const int ceiling = GetParam();  // the ceiling's row; the body climbs at row 6
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    for (int c = 0; c < 20; ++c) {
        Create(res::object::oBrick, float(16 * c), float(16 * ceiling));
        Create(res::object::oBrick, float(16 * c), 16 * 13);
        if (c <= 13) Create(res::object::oBrick, float(16 * c), 16 * 11);
    }
    for (int r = 5; r <= 10; ++r)
        Create(res::object::oLadderOrange, 16 * 13, float(16 * r));
    for (int r = 5; r <= 6; ++r)
        Create(res::object::oVine, 16 * 8, float(16 * r));
    Player(16 * 13 + 8, 16 * 10 + 8);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    ASSERT_TRUE(exec.Settle());
    for (int r = 10; r > 6; --r)
        ASSERT_EQ(exec.Play({MoveKind::kClimb, {13, r}, {13, r - 1}, 0, 0, 2}),
                  (walk::Spot{13, r - 1}));
    const bool free = ceiling <= 3;
    const std::vector<autoplay::Move> moves = autoplay::MovesFrom(grid, {13, 6});
    const bool planned = std::any_of(moves.begin(), moves.end(), [](const autoplay::Move& m) {
        return m.kind == MoveKind::kCatch && m.to.column == 8;
    });
    EXPECT_EQ(planned, free);
    exec.Play({MoveKind::kCatch, {13, 6}, {8, 6}, -1, 0, 1});
    const bool caught =
        exec.body().state == autoplay::kClimbing && autoplay::SpotOf(exec.body()).column == 8;
    EXPECT_EQ(caught, free) << "the player at " << exec.body().x << "," << exec.body().y
                            << " state " << exec.body().state;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayCatchUnderACeiling, testing::Values(3, 4),
                         [](const testing::TestParamInfo<int>& info) {
                             return "CeilingAtRow" + std::to_string(info.param);
                         });

// A ledge two rows over the floor from column 13, overhanging the floor: a jump up onto it from
// column 12 rises beside the ledge's face and takes hold of its top, from wherever in the tile
// the body stands (a pixel param: its middle this far right of the tile's middle), till the head
// is under the ledge's corner. The planned jump lands; the jump's keys pressed from four pixels
// right come down under the ledge.
class AutoplayUnderAnOverhang : public PadRoom<int> {};

TEST_P(AutoplayUnderAnOverhang, AJumpUpBesideItSetsOffClearOfItsCorner) {
    const int off = GetParam();
    const bool planner = off < 10;
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Create(res::object::oGame, 0, 0);
    for (int c = 0; c < 20; ++c) {
        Create(res::object::oBrick, float(16 * c), 160);
        if (c >= 13) Create(res::object::oBrick, float(16 * c), 128);
    }
    Player(float(16 * 12 + 8 + (planner ? off : 4)), 152);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    ASSERT_TRUE(exec.Settle());
    const autoplay::Move jump{MoveKind::kJump, {12, 9}, {14, 7}, 1, 0, 1};
    if (planner) {
        const std::vector<autoplay::Move> moves = autoplay::MovesFrom(grid, {12, 9});
        ASSERT_TRUE(std::any_of(moves.begin(), moves.end(), [&](const autoplay::Move& m) {
            return m.kind == MoveKind::kJump && m.to == jump.to;
        }));
        EXPECT_EQ(exec.Play(jump), jump.to) << "the player at " << exec.body().x << ","
                                            << exec.body().y << " state " << exec.body().state;
    } else {
        for (int k = 0; k < 10; ++k)
            exec.Frame(autoplay::kRight | autoplay::kJump);
        for (int k = 0; k < 40; ++k)
            exec.Frame(autoplay::kRight);
        exec.Settle();
        EXPECT_NE(autoplay::SpotOf(exec.body()), jump.to) << "the player got up";
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayUnderAnOverhang, testing::Values(-3, 0, 2, 4, 10),
                         [](const testing::TestParamInfo<int>& info) {
                             if (info.param >= 10) return std::string("KeysPressedFrom4PxRight");
                             return (info.param < 0 ? "Left" : "Right") +
                                    std::to_string(std::abs(info.param)) + "Px";
                         });

// A block one or two high beside a jump's take-off, in its row, stops a run-up to it dead: the
// jump sets off from a standstill pressed against it and goes aside only once its feet clear the
// block, short of an open standing jump. Onto a ledge one or two up across a pit behind the block,
// each jump the planner plans lands, and the rest (the run-up jump four across the planner once
// gave a take-off by a block one high, played by its keys) do not.
class AutoplayJumpOverAWall : public AutoplayJumpReach {
protected:
    // AutoplayJumpReach's room with the ledge `across` tiles from the player and a block `wall`
    // high on the pit's first column, beside the take-off.
    void LayOverAWall(int wall, int rise, int across) {
        Lay(across - 1, rise);
        for (int h = 1; h <= wall; ++h)
            Create(res::object::oBrick, float(16 * 20), float(16 * (10 - h)));
    }
};

TEST_F(AutoplayJumpOverAWall, OnlyThePlannedJumpsLand) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    for (autoplay::Steering steering : {autoplay::Steering::kBrake, autoplay::Steering::kDrift})
        for (const auto& [wall, rise] : {std::pair{1, 1}, {1, 2}, {2, 2}})
            for (int across = 2; across <= 5; ++across) {
                LayOverAWall(wall, rise, across);
                area_ = steering == autoplay::Steering::kDrift ? autoplay::kTempleArea : 0;
                const walk::Grid grid = Look();
                const walk::Spot from{19, 9}, to{19 + across, 9 - rise};
                std::optional<autoplay::Move> planned;
                for (const autoplay::Move& m : autoplay::MovesFrom(grid, from))
                    if (m.kind == MoveKind::kJump && m.to == to) planned = m;
                autoplay::Executor exec(*this, grid);
                ASSERT_TRUE(exec.Settle());
                const walk::Spot landed =
                    exec.Play(planned.value_or(autoplay::Move{MoveKind::kJump, from, to, 1, 1, 1}));
                EXPECT_EQ(landed == to, planned.has_value())
                    << (steering == autoplay::Steering::kDrift ? "drifting: " : "braked: ")
                    << "a wall " << wall << " high, " << rise << " up, " << across
                    << " across: " << (planned ? "planned" : "not planned") << ", landed at ("
                    << landed.column << "," << landed.row << ")";
            }
}

// A jump five tiles left and two down from a block's top at column 14 onto a floor at column 9
// past a hole two tiles wide down out of the room, over a block that floats a row over the hole
// at column 10. Flown
// at its full rise it clears the block and lands on the mark. With a block two rows over the
// take-off row at column 12, the head meets it on the way up and the rise is cut short: steered
// on to the mark the body comes down on the floating block's top (in a den's ice it came down
// against its side and fell beside it, down the hole); steered down short of the block it lands
// on the floor before the hole.
class AutoplayCutShort : public PadRoom<bool> {};

TEST_P(AutoplayCutShort, AJumpWhoseRiseIsCutComesDownShortOfABlockItWasToClear) {
    const bool ceiling = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay({"", "", "", "", "", "", "", ceiling ? "            #" : "", "", "              P",
         "        # #   #", "        #X", "##########  ##################"});
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    ASSERT_TRUE(exec.Settle());
    const walk::Spot landed = exec.Play({MoveKind::kJump, {14, 9}, {9, 11}, -1, 0, 1});
    EXPECT_GT(exec.body().life, 0);
    if (ceiling) {
        EXPECT_EQ(landed.row, 11) << "landed at " << landed.column;
        EXPECT_TRUE(landed.column == 12 || landed.column == 13) << "landed at " << landed.column;
    } else {
        EXPECT_EQ(landed, (walk::Spot{9, 11}));
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayCutShort, testing::Bool(),
                         autoplay::BoolCaseNames("ABlockOverTheWayCutsTheRise", "FullRise"));

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

struct SBlastRoom {
    const char* name;
    // Rows 5 to 9, over four rows of floor: '#' a brick, 'P' where the player stands and waits the
    // blast out, 'X' where it sets the bomb down.
    std::vector<const char*> rows;
};

void PrintTo(const SBlastRoom& room, std::ostream* out) {
    *out << room.name;
}

class AutoplayBlasts : public PadRoom<SBlastRoom> {};

// The player goes to a tile, squares up there and sets a bomb down by the executor's keys, and
// goes back out of the blast: planned as set down facing the way of its last move, every block
// the model breaks for sure is broken, no block it leaves is, and the few it is unsure of are
// those by where in its tile the body stood. A jump up onto a ledge comes down facing the way it
// braked, or at the tile's far edge, where the blast would leave the block two tiles aside: there
// the body squares up first.
TEST_P(AutoplayBlasts, TheBlocksTheRealBlastBreaksAreThoseTheModelBreaks) {
    const SBlastRoom& room = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    GoTo(res::room::rLevel);  // items are used in a level's rooms only
    std::vector<const char*> rows(5, "");
    rows.insert(rows.end(), room.rows.begin(), room.rows.end());
    rows.insert(rows.end(), 4, "##########################");
    const walk::Spot at = Lay(rows);
    const walk::Grid before = Look();
    autoplay::Executor exec(*this, before);
    ASSERT_TRUE(exec.Settle());
    const walk::Spot home = autoplay::SpotOf(exec.body());
    const std::vector<autoplay::Move> there = autoplay::Plan(before, home, at);
    ASSERT_FALSE(there.empty());
    for (const autoplay::Move& m : there)
        exec.Play(m);
    ASSERT_EQ(autoplay::SpotOf(exec.body()), at);
    const int side = there.back().dir;
    exec.SquareUp(at.column, side);
    const std::vector<walk::Spot> fromThere =
        autoplay::BlastBreaksFrom(before, at, exec.body().x, exec.body().facing);
    for (const walk::Spot& s : autoplay::BlastBreaks(before, at, side, true))
        EXPECT_NE(std::find(fromThere.begin(), fromThere.end(), s), fromThere.end())
            << "(" << s.column << "," << s.row << ") left from x " << exec.body().x << " facing "
            << exec.body().facing;
    ASSERT_TRUE(exec.SetBombDown());
    for (const autoplay::Move& m : autoplay::Plan(before, at, home))
        exec.Play(m);
    for (int k = 0; k < 200; ++k)
        exec.Frame(0);
    ASSERT_FALSE(exec.body().dead);
    const walk::Grid after = Look();
    std::vector<walk::Spot> broken;
    for (int r = 0; r < before.rows; ++r)
        for (int c = 0; c < before.columns; ++c)
            if ((before.At(c, r) & walk::kSolid) && !(after.At(c, r) & walk::kSolid))
                broken.push_back({c, r});
    const std::vector<walk::Spot> surely = autoplay::BlastBreaks(before, at, side, true),
                                  may = autoplay::BlastBreaks(before, at, side, false);
    const auto in = [](const std::vector<walk::Spot>& tiles, walk::Spot s) {
        return std::find(tiles.begin(), tiles.end(), s) != tiles.end();
    };
    const std::string seen = "broken (o):\n" + after.Text(broken, at);
    for (const walk::Spot& s : surely)
        EXPECT_TRUE(in(broken, s)) << "(" << s.column << "," << s.row << ") held\n" << seen;
    for (const walk::Spot& s : broken)
        EXPECT_TRUE(in(may, s)) << "(" << s.column << "," << s.row << ") broken\n" << seen;
    EXPECT_LE(may.size(), surely.size() + 2);
}

// The bomb's tile is (11, 9), on the floor of row 10, four rows deep.
INSTANTIATE_TEST_SUITE_P(
    Rooms, AutoplayBlasts,
    testing::Values(SBlastRoom{"OnTheFloorFacingRight", {"", "", "", "", "   P       X"}},
                    SBlastRoom{"OnTheFloorFacingLeft", {"", "", "", "", "           X       P"}},
                    SBlastRoom{"InABlockFacingRight",
                               {"       #########", "       #########", "       #########",
                                "       #########", "   P       X#####"}},
                    SBlastRoom{"InABlockFacingLeft",
                               {"      #########", "      #########", "      #########",
                                "      #########", "      #####X       P"}},
                    SBlastRoom{"AWallBeside",
                               {"            #", "            #", "            #", "            #",
                                "   P       X#"}},
                    SBlastRoom{"AWallTwoAside",
                               {"             #", "             #", "             #",
                                "             #", "   P       X #"}},
                    SBlastRoom{"AWallThreeAside",
                               {"              #", "              #", "              #",
                                "              #", "   P       X  #"}},
                    SBlastRoom{"AWallBehind",
                               {"          #", "          #", "          #", "          #",
                                "          #X       P"}},
                    SBlastRoom{"UnderALowCeiling",
                               {"", "", "##########################", "##########################",
                                "   P       X"}}));

// The bomb's tile is (5, 7), on a ledge two high, reached by a jump up from its foot.
INSTANTIATE_TEST_SUITE_P(
    Ledges, AutoplayBlasts,
    testing::Values(SBlastRoom{"FromAfar", {"   #", "   #", "   # X", "   ####", "   ####     P"}},
                    SBlastRoom{"LandedAtItsEdge",
                               {"   #", "   #", "   # X", "   ####", "   ####P"}}));

}  // namespace
}  // namespace game_test
