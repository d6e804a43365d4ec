// The autoplayer by its hazards: the tiles it must pass without stopping, worked out on the
// grid, and small rooms with a real spear trap and thwomp where the route the planner takes by
// them is played by the player's buttons.
#include "tests/game/autoplay/hazards.h"
#include "tests/game/autoplay/case_names.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "game/resource_index.h"
#include "tests/game/autoplay/blast.h"
#include "tests/game/autoplay/level_view.h"
#include "tests/game/player/player_step_room.h"

namespace game_test {
namespace {

using autoplay::Hazard;
using autoplay::MoveKind;

// A floor along row 10 of a 30 by 12 grid, with the rows of `cells` over it from row 0 ('#' a
// block).
walk::Grid Floored(std::initializer_list<const char*> cells = {}) {
    walk::Grid g(30, 12);
    for (int c = 0; c < 30; ++c)
        g.Set(c, 10, walk::kSolid);
    int r = 0;
    for (const char* row : cells) {
        for (int c = 0; row[c]; ++c)
            if (row[c] == '#') g.Set(c, r, walk::kSolid);
        ++r;
    }
    return g;
}

Hazard At(Hazard::Kind kind, int column, int row) {
    Hazard h{kind};
    h.x = 16.0 * column;
    h.y = 16.0 * row;
    return h;
}

// A tomb lord on the floor from `column` (rows 8 and 9) in a state set by hand, for unit tests of
// the rules the autoplayer keeps by it.
Hazard Lord(int column, int status, int facing, double wait) {
    Hazard h = At(Hazard::kLord, column, 8);
    h.status = status;
    h.facing = facing;
    h.fired = wait;
    return h;
}

// A craft where it hovers over a player standing in (column, row): 48 px over the player's middle.
Hazard Hover(int column, int row) {
    Hazard h = At(Hazard::kUfo, column, row);
    h.y = 16.0 * row + 8 - 48;
    return h;
}

// The tiles no move may end in: under a thwomp to the floor, in a smash trap's column both ways
// and its row as far as it slides at a body (five tiles right, six left); beside a spear block,
// where a move ends only to go on at once; the floor two tiles off a spear block, past a wall,
// and the goal stay free.
TEST(AutoplayNoStop, TheTilesEachHazardStrikesAreNeverStoppedIn) {
    walk::Grid g = Floored({"", "", "", "", "", "", "", "", "          #", "          #"});
    const autoplay::NoStop noStop(
        g, {At(Hazard::kSpears, 10, 9), At(Hazard::kThwomp, 4, 4), At(Hazard::kSmash, 20, 7)});
    struct {
        walk::Spot at;
        char kind;  // 'n' never stopped in, 'b' only on the way on, '.' free
    } const cases[] = {
        {{9, 9}, 'b'},  {{11, 9}, 'b'}, {{8, 9}, '.'},  {{10, 8}, '.'},
        {{4, 5}, 'n'},  {{4, 9}, 'n'},  {{4, 4}, '.'},  {{5, 9}, '.'},
        {{20, 9}, 'n'}, {{20, 1}, 'n'}, {{20, 0}, '.'}, {{21, 7}, 'n'},
        {{25, 7}, 'n'}, {{26, 7}, '.'}, {{14, 7}, 'n'}, {{13, 7}, '.'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(noStop.At(c.at), c.kind == 'n') << c.at.column << "," << c.at.row;
        EXPECT_EQ(noStop.Brief(c.at), c.kind == 'b') << c.at.column << "," << c.at.row;
    }
    // An exit door beside a spear block: the route ends there, and the door, held on the way
    // in, takes the player before the spears come.
    const autoplay::NoStop door(g, {At(Hazard::kSpears, 10, 9)}, {9, 9});
    EXPECT_FALSE(door.At({9, 9}) || door.Brief({9, 9}));
    EXPECT_TRUE(door.Brief({11, 9}));
    EXPECT_TRUE(door.RushIn());
    EXPECT_FALSE(autoplay::NoStop(g, {At(Hazard::kSpears, 10, 9)}, {8, 9}).RushIn());
}

// A spear block at (10, 9) thrusts at a body level with it within four tiles, and the spears
// meet the tile beside it 20 frames later: a body there then is struck, one gone on by then, one
// two tiles off, out of its row or on top of the block is not; spears already out strike by
// when they came out.
TEST(AutoplaySpears, TheThrustMeetsABodyOnlyWhereItIsTwentyFramesAfterItWasSeen) {
    using Path = std::vector<std::pair<double, double>>;
    const auto along = [](Path path, int frames, double x, double y, double dx, double dy) {
        for (int k = 0; k < frames; ++k)
            path.push_back({x + dx * k, y + dy * k});
        return path;
    };
    const Path beside = {{152, 152}}, twoOff = {{136, 152}}, over = {{152, 120}};
    // In from five tiles off at 4 px a frame, then up out of the row at once or after a wait.
    const Path in = along({}, 13, 88, 152, 4, 0);
    const Path upAtOnce = along(in, 12, 152, 148, 0, -4),
               upLate = along(along(in, 10, 152, 152, 0, 0), 12, 152, 148, 0, -4);
    struct {
        const char* name;
        Path path;
        double fired;  // frames till the block may thrust again
        bool armed, struck;
    } const cases[] = {
        {"standing beside it", beside, 0, false, true},
        {"standing two tiles off", twoOff, 0, false, false},
        {"over it, out of its row", over, 0, false, false},
        {"in beside it and up at once", upAtOnce, 0, false, false},
        {"in beside it, a wait, then up", upLate, 0, false, true},
        {"beside it as spears thrust 10 frames ago come out", along({}, 12, 152, 152, 0, 0), 40,
         false, true},
        {"on top of it as spears thrust 10 frames ago come out", along({}, 20, 168, 136, 0, 0), 40,
         false, false},
        {"off beside it before spears thrust 10 frames ago come",
         along(along({}, 5, 152, 152, 0, 0), 10, 152, 120, 0, 0), 40, false, false},
        {"beside it 30 frames, its wait 20 frames more", along({}, 30, 152, 152, 0, 0), 20, false,
         false},
        {"beside it 30 frames, its wait taken as over", along({}, 30, 152, 152, 0, 0), 20, true,
         true},
    };
    for (const auto& c : cases) {
        Hazard h = At(Hazard::kSpears, 10, 9);
        h.fired = c.fired;
        EXPECT_EQ(autoplay::SpearedAlong({h}, c.path, c.path.size() == 1 ? 40 : 0, c.armed),
                  c.struck)
            << c.name;
    }
    // Level with a block over it, as near that one's spears as its own: struck by its own too.
    Hazard lower = At(Hazard::kSpears, 10, 9);
    lower.fired = 40;
    const Path besideUpper = along({}, 12, 152, 136, 0, 0);
    EXPECT_FALSE(autoplay::SpearedAlong({lower}, besideUpper, 0)) << "alone";
    lower.capped = true;
    EXPECT_TRUE(autoplay::SpearedAlong({lower}, besideUpper, 0)) << "under another block";
    EXPECT_FALSE(autoplay::SpearedAlong({lower}, along({}, 12, 152, 120, 0, 0), 0))
        << "a tile higher";
}

// Under a thwomp the walk along the floor is one walk across its column; beside a spear block
// at a wall's foot, where no floor goes on, the walk in is left out, and so is every jump that
// would land there.
TEST(AutoplayNoStop, AWalkIntoTheStrikeIsMadeOneWalkAcrossOrLeftOut) {
    const walk::Grid g = Floored({"", "", "", "", "", "", "", "", "          #", "          #"});
    const autoplay::NoStop noStop(g, {At(Hazard::kSpears, 10, 9), At(Hazard::kThwomp, 4, 4)});
    std::vector<autoplay::Move> moves = autoplay::MovesFrom(g, {3, 9});
    noStop.Adjust(g, moves);
    bool across = false;
    for (const autoplay::Move& m : moves) {
        EXPECT_FALSE(noStop.At(m.to)) << autoplay::Describe(m);
        across = across || (m.kind == MoveKind::kWalk && m.to == walk::Spot{5, 9});
    }
    EXPECT_TRUE(across);
    moves = autoplay::MovesFrom(g, {8, 9});
    noStop.Adjust(g, moves);
    for (const autoplay::Move& m : moves)
        EXPECT_NE(m.to, (walk::Spot{9, 9})) << autoplay::Describe(m);
}

// A smash trap hanging two tiles over the floor is walked under in one walk across its column;
// one right over the body's head comes down on it the frame the body is in line, and so does
// one under the body's feet rise: no walk passes there.
TEST(AutoplayNoStop, NoWalkPassesRightUnderOrOverASmashTrap) {
    const walk::Grid g = Floored();
    struct {
        const char* name;
        int trapRow, walkRow;
        bool across;
    } const cases[] = {
        {"two tiles over the floor", 7, 9, true},
        {"right over the head", 8, 9, false},
        {"right under the feet", 9, 8, false},
    };
    for (const auto& c : cases) {
        const autoplay::Hazards traps = {At(Hazard::kSmash, 20, c.trapRow)};
        walk::Grid grid = g;
        // A floor for the walk over the trap, the trap itself a block in it.
        if (c.walkRow == 8)
            for (int col = 0; col < 30; ++col)
                grid.Set(col, 9, walk::kSolid);
        autoplay::MarkHazards(grid, traps);
        const autoplay::NoStop noStop(grid, traps);
        std::vector<autoplay::Move> moves = autoplay::MovesFrom(grid, {19, c.walkRow});
        noStop.Adjust(grid, moves);
        const bool across = std::any_of(moves.begin(), moves.end(), [&](const autoplay::Move& m) {
            return m.kind == MoveKind::kWalk && m.to == walk::Spot{21, c.walkRow};
        });
        EXPECT_EQ(across, c.across) << c.name;
        if (c.across) continue;
        for (const autoplay::Move& m : moves)
            EXPECT_FALSE(m.kind == MoveKind::kWalk && m.to.column >= 20)
                << c.name << ": " << autoplay::Describe(m);
    }
}

// A ledge along row 9 to column 10 over the floor's corridor, a ladder up column 12 from the
// corridor, and a smash trap two tiles past the ladder. The catch from the ledge's end to the
// ladder a row up tops out 8 px under the trap's row by the measured path with the trap in the
// row over the mark; in a level the body rises two pixels more, into the trap's sight, and the
// trap slides along its row onto the body hanging on under it. The catch is left out there, and
// the way is down into the corridor and up the ladder; with the trap a row higher it is kept.
TEST(AutoplayNoStop, NoCatchTopsOutJustUnderASmashTrapsRow) {
    walk::Grid g = Floored({"", "", "", "", "", "", "", "", "", "###########"});
    for (int r = 5; r <= 9; ++r)
        g.Set(12, r, walk::kClimb);
    struct {
        int trapRow;
        bool caught;
    } const cases[] = {{6, false}, {5, true}};
    for (const auto& c : cases) {
        const autoplay::Hazards traps = {At(Hazard::kSmash, 14, c.trapRow)};
        walk::Grid grid = g;
        autoplay::MarkHazards(grid, traps);
        const autoplay::NoStop noStop(grid, traps);
        std::vector<autoplay::Move> moves = autoplay::MovesFrom(grid, {10, 8});
        noStop.Adjust(grid, moves);
        const bool caught = std::any_of(moves.begin(), moves.end(), [](const autoplay::Move& m) {
            return m.kind == MoveKind::kCatch && m.to == walk::Spot{12, 7};
        });
        EXPECT_EQ(caught, c.caught) << "trap in row " << c.trapRow;
    }
}

// Up onto a spear block pair's top: from the floor two tiles under it, a jump from two tiles
// off is kept, one from three off or more, which comes down short into a hang on the upper
// block's side, is left out; from a ledge a tile under the top, a standing jump keeps a tile of
// its reach spare.
TEST(AutoplayNoStop, AJumpOntoASpearBlocksTopKeepsItsReachToSpare) {
    const walk::Grid g =
        Floored({"", "", "", "", "", "", "", "", "          #", "          #  ########"});
    const autoplay::NoStop noStop(g, {At(Hazard::kSpears, 10, 8), At(Hazard::kSpears, 10, 9)});
    struct {
        walk::Spot from;
        bool kept;
    } const cases[] = {{{8, 9}, true}, {{7, 9}, false}, {{13, 8}, true}, {{14, 8}, false}};
    for (const auto& c : cases) {
        std::vector<autoplay::Move> moves = autoplay::MovesFrom(g, c.from);
        const auto onTop = [&] {
            return std::any_of(moves.begin(), moves.end(), [](const autoplay::Move& m) {
                return m.kind == MoveKind::kJump && m.to == walk::Spot{10, 7};
            });
        };
        ASSERT_TRUE(onTop()) << c.from.column;  // the planner's jump reaches it
        noStop.Adjust(g, moves);
        EXPECT_EQ(onTop(), c.kept) << c.from.column << "," << c.from.row;
    }
}

// Onto a step beside a spear block pair's lower block: a hop up from below, under the upper
// block's sight, is kept; a jump along from the same row, whose arc the upper block sees (and
// thrusts at the body about to go up its side), is left out.
TEST(AutoplayNoStop, AJumpBesideASpearBlockKeepsOutOfTheOtherBlocksSight) {
    const walk::Grid g = Floored({"", "", "", "", "", "", "", "", "", "          ####"});
    const autoplay::NoStop noStop(g, {At(Hazard::kSpears, 10, 7), At(Hazard::kSpears, 10, 8)});
    const auto kept = [&](walk::Spot from) {
        std::vector<autoplay::Move> moves = autoplay::MovesFrom(g, from);
        const auto in = [&] {
            return std::any_of(moves.begin(), moves.end(), [](const autoplay::Move& m) {
                return m.kind == MoveKind::kJump && m.to == walk::Spot{11, 8};
            });
        };
        EXPECT_TRUE(in()) << from.column << "," << from.row;  // the planner's jump reaches it
        noStop.Adjust(g, moves);
        return in();
    };
    EXPECT_TRUE(kept({14, 9}));
    EXPECT_FALSE(kept({13, 8}));
}

// The tiles a route had best keep out of, at a cost: the two rows a tomb lord looses its flies
// along, the rows a yeti king roars at within the six tiles its roar shakes the ice loose, and the
// top of a block that gives way under a body standing on it.
TEST(AutoplayNoStop, TheRowsOfATombLordsFliesAndAYetiKingsRoarCostADetour) {
    const walk::Grid g = Floored();
    struct {
        Hazard hazard;
        walk::Spot at;
        bool kept;
    } const cases[] = {
        {At(Hazard::kLord, 4, 8), {12, 9}, true},   {At(Hazard::kLord, 4, 8), {1, 8}, true},
        {At(Hazard::kLord, 4, 8), {12, 7}, false},  {At(Hazard::kYeti, 20, 8), {21, 9}, true},
        {At(Hazard::kYeti, 20, 8), {15, 9}, true},  {At(Hazard::kYeti, 20, 8), {27, 7}, true},
        {At(Hazard::kYeti, 20, 8), {14, 9}, false}, {At(Hazard::kYeti, 20, 8), {28, 9}, false},
        {At(Hazard::kYeti, 20, 8), {21, 6}, false}, {At(Hazard::kFall, 6, 10), {6, 9}, true},
        {At(Hazard::kFall, 6, 10), {7, 9}, false},
    };
    for (const auto& c : cases) {
        const autoplay::NoStop noStop(g, {c.hazard});
        EXPECT_EQ(noStop.Cost(c.at) > 0, c.kept) << c.at.column << "," << c.at.row;
        EXPECT_FALSE(noStop.At(c.at));  // passed through and stopped in, at a price
    }
}

// Onto a block that gives way under a body a route steps or drops a little, at a cost, but never
// drops far: a hard landing stuns the body there till the block falls with it.
TEST(AutoplayNoStop, NoRouteDropsFarOntoABlockThatGivesWay) {
    const auto offAt = [](int ledge) {
        walk::Grid g = Floored();
        for (int c = 0; c <= 4; ++c)
            g.Set(c, ledge, walk::kSolid);
        const autoplay::NoStop noStop(g, {At(Hazard::kFall, 5, 10)});
        std::vector<autoplay::Move> moves = autoplay::MovesFrom(g, {4, ledge - 1});
        noStop.Adjust(g, moves);
        for (const autoplay::Move& m : moves)
            if (m.kind == MoveKind::kWalkOff && m.to == walk::Spot{5, 9}) return m.cost;
        return -1;
    };
    EXPECT_GT(offAt(8), 20);  // two tiles down, at a cost
    EXPECT_EQ(offAt(3), -1);  // seven tiles down: left out
    EXPECT_GT(offAt(6), 0);   // four tiles down
}

// A drop far enough to stun the body costs a long way round where it ends in a tomb lord's rows;
// a shorter one there only the rows' own detour.
TEST(AutoplayNoStop, ADropThatStunsTheBodyInATombLordsRowsCostsALongWayRound) {
    const auto offAt = [](int ledge, bool lord) {
        walk::Grid g = Floored();
        for (int c = 0; c <= 4; ++c)
            g.Set(c, ledge, walk::kSolid);
        const autoplay::NoStop noStop(g, lord ? autoplay::Hazards{At(Hazard::kLord, 12, 8)}
                                              : autoplay::Hazards{At(Hazard::kFall, 20, 10)});
        std::vector<autoplay::Move> moves = autoplay::MovesFrom(g, {4, ledge - 1});
        noStop.Adjust(g, moves);
        for (const autoplay::Move& m : moves)
            if (m.kind == MoveKind::kWalkOff && m.to == walk::Spot{5, 9}) return m.cost;
        return -1;
    };
    EXPECT_GE(offAt(2, true) - offAt(2, false), 400);  // eight rows down
    EXPECT_GE(offAt(1, true) - offAt(1, false), 400);  // nine
    EXPECT_LT(offAt(3, true) - offAt(3, false), 100);  // seven: no stun
    EXPECT_GT(offAt(3, true) - offAt(3, false), 0);
}

// From a tile it landed in where spears thrust, the player walks off to the floor beside that is
// clear; with no such floor beside it, no walk is offered.
TEST(AutoplayNoStop, FromAStrikeTileTheWayOutIsTheClearFloorBeside) {
    const walk::Grid g = Floored({"", "", "", "", "", "", "", "", "          #", "          #"});
    const autoplay::NoStop noStop(g, {At(Hazard::kSpears, 10, 9)});
    const std::optional<autoplay::Move> out = noStop.WayOut(g, {9, 9});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->to, (walk::Spot{8, 9}));
    EXPECT_FALSE(noStop.WayOut(g, {8, 9}));  // not a strike tile
    walk::Grid pit = g;
    pit.Set(8, 10, 0);
    EXPECT_FALSE(noStop.WayOut(pit, {9, 9}));
}

// In a smash trap's row with no floor beside it in the row, the way out is off the ledge beside
// it, down out of the row onto floor that is clear; none when the drop lands on spikes.
TEST(AutoplayNoStop, FromASmashTrapsRowWithNoFloorBesideTheWayOutIsDownOffTheLedge) {
    walk::Grid g = Floored({"", "", "", "", "", "", "", "##########", "          ", ""});
    // Row 7 is a ledge from column 0 to 9 with the trap's row over it; right of it the floor is
    // two rows down.
    const autoplay::NoStop noStop(g, {At(Hazard::kSmash, 4, 6)});
    const std::optional<autoplay::Move> out = noStop.WayOut(g, {9, 6});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->kind, MoveKind::kWalkOff);
    EXPECT_EQ(out->to, (walk::Spot{10, 9}));
    walk::Grid spiked = g;
    spiked.Set(10, 9, autoplay::kSpikes);
    EXPECT_FALSE(noStop.WayOut(spiked, {9, 6}));
}

// In a smash trap's row whose floor goes on flat, the way out is the walk along it away from the
// trap to the first tile out of its sight (six tiles to its left, five to its right); none where
// the floor breaks off first, and never toward the trap.
TEST(AutoplayNoStop, FromASmashTrapsRowOnFlatFloorTheWayOutIsAlongItAwayFromTheTrap) {
    const walk::Grid g = Floored();
    walk::Grid holed = g;
    holed.Set(5, 10, 0);
    struct {
        const char* name;
        const walk::Grid& grid;
        int trap, from;
        std::optional<int> to;
    } const cases[] = {
        {"left of the trap", g, 10, 7, 3},
        {"right of the trap", g, 2, 5, 8},
        {"beside the trap", g, 10, 9, 3},
        {"the floor breaks off", holed, 10, 7, std::nullopt},
    };
    for (const auto& c : cases) {
        const autoplay::Hazards traps = {At(Hazard::kSmash, c.trap, 9)};
        walk::Grid grid = c.grid;
        autoplay::MarkHazards(grid, traps);  // the trap is a block, as the level is read
        const autoplay::NoStop noStop(grid, traps);
        const std::optional<autoplay::Move> out = noStop.WayOut(grid, {c.from, 9});
        ASSERT_EQ(out.has_value(), c.to.has_value()) << c.name;
        if (!out) continue;
        EXPECT_EQ(out->kind, MoveKind::kWalk) << c.name;
        EXPECT_EQ(out->to, (walk::Spot{*c.to, 9})) << c.name;
    }
}

// A tomb lord standing on the floor with its middle at (176, 144), as a unit test of the rule
// its states are set by hand: its flies go at a body ahead of it in its rows while it looses
// them, turns to, or walks its way with its wait since the last over; not behind its front, out
// of its rows, past a wall in their way, or while its wait runs. A fly on its way at the body
// goes its own way.
TEST(AutoplayLordAiming, ItsFliesGoAtABodyAheadOfItInItsRowsWhileItLoosesOrIsAboutTo) {
    const walk::Grid g = Floored();
    walk::Grid walled = g;
    walled.Set(12, 8, walk::kSolid);
    const auto lord = [](int status, int facing, double wait = 0) {
        return Lord(10, status, facing, wait);
    };
    Hazard fly{Hazard::kFly};
    fly.x = 200;
    fly.y = 148;
    fly.xVel = 4;
    Hazard away = fly;
    away.xVel = -4;
    const double floor = 152;  // a body's middle standing on row 9
    struct {
        const char* name;
        const walk::Grid& grid;
        Hazard hazard;
        double x, y;
        int dir;  // 0: none
    } const cases[] = {
        {"loosing them at a body ahead", g, lord(3, 1), 240, floor, 1},
        {"loosing them the other way", g, lord(3, -1), 240, floor, 0},
        {"loosing them at a body by its middle", g, lord(3, 1), 172, floor, 1},
        {"loosing them, the body behind its front", g, lord(3, 1), 160, floor, 0},
        {"turning to the body", g, lord(2, -1), 240, floor, 1},
        {"walking its way, its wait over", g, lord(1, 1), 240, floor, 1},
        {"walking its way, its wait running", g, lord(1, 1, 60), 240, floor, 0},
        {"loosing them, the body out of its rows", g, lord(3, 1), 240, floor - 48, 0},
        {"loosing them, a block in their way", walled, lord(3, 1), 240, floor, 0},
        {"a fly on its way at the body", g, fly, 240, floor, 1},
        {"a fly on its way elsewhere", g, away, 240, floor, 0},
    };
    for (const auto& c : cases) {
        const std::optional<autoplay::LordShot> shot =
            autoplay::LordAiming(c.grid, {c.hazard}, c.x, c.y);
        EXPECT_EQ(shot ? shot->dir : 0, c.dir) << c.name;
    }
}

// The waits before a move, by what the hazard is doing: spears on their way out into the tile
// the move ends in wait, but not for a body already in that tile, nor once they are back; a
// smash trap sliding near the move; a fly whose flight crosses the tile the move ends in, but
// not one crossing the tile the body stands in.
TEST(AutoplayStriking, AMoveWaitsOutABlowOnItsWayButNeverWhereTheBodyStands) {
    const auto spears = [](double fired) {
        Hazard h = At(Hazard::kSpears, 10, 9);
        h.fired = fired;
        return h;
    };
    Hazard smash = At(Hazard::kSmash, 14, 9);
    smash.status = 1;
    Hazard fly{Hazard::kFly};
    fly.x = 16 * 2 + 8;
    fly.y = 16 * 9 + 4;
    fly.xVel = 4;
    const autoplay::Move in{MoveKind::kWalk, {8, 9}, {9, 9}, 1, 0, 1};
    const autoplay::Move off{MoveKind::kJump, {9, 9}, {10, 8}, 1, 0, 1};
    const autoplay::Move far{MoveKind::kWalk, {0, 3}, {1, 3}, 1, 0, 1};
    const autoplay::Move drop{MoveKind::kWalkOff, {8, 6}, {9, 9}, 1, 0, 4};
    const autoplay::Move up2{MoveKind::kJump, {8, 9}, {9, 7}, 1, 0, 4};
    // A tomb lord on the floor at columns 6 and 7 (its states set by hand, a unit test of the
    // rule).
    const auto lord = [](int status, int facing, double wait = 0) {
        return Lord(6, status, facing, wait);
    };
    struct {
        const char* name;
        autoplay::Hazards hazards;
        autoplay::Move move;
        bool waits;
    } const cases[] = {
        {"spears coming", {spears(40)}, in, true},
        {"spears back in", {spears(10)}, in, false},
        {"spears coming, the body beside the block", {spears(40)}, off, false},
        {"the upper block's spears coming, the body beside the lower one",
         {[] {
              Hazard upper = At(Hazard::kSpears, 10, 8);
              upper.fired = 40;
              return upper;
          }(),
          spears(0)},
         off,
         false},
        {"a smash trap sliding", {smash}, in, true},
        {"a smash trap sliding far off", {smash}, far, false},
        {"a fly on its way to the tile dropped into", {fly}, drop, true},
        {"a craft rising by a jump's path", {At(Hazard::kUfo, 11, 10)}, off, true},
        {"a craft hovering three tiles over a jump along the floor",
         {Hover(9, 9)},
         {MoveKind::kJump, {8, 9}, {11, 9}, 1, 0, 1},
         false},
        {"a craft hovering three tiles over a jump two up", {Hover(9, 9)}, up2, true},
        {"a craft rising by a walk", {At(Hazard::kUfo, 9, 10)}, in, false},
        {"a shot two tiles over the walk's end", {At(Hazard::kLaser, 9, 7)}, in, true},
        {"a shot far over the walk", {At(Hazard::kLaser, 9, 3)}, in, false},
        {"a tomb lord loosing its flies along the walk", {lord(3, 1)}, in, true},
        {"a tomb lord loosing them the other way", {lord(3, -1)}, in, false},
        {"a tomb lord turning to the walk", {lord(2, -1)}, in, true},
        {"a tomb lord walking to it, its wait running", {lord(1, 1, 60)}, in, false},
        {"a tomb lord loosing them the other way from a jump behind it",
         {lord(3, -1)},
         {MoveKind::kJump, {9, 9}, {12, 9}, 1, 0, 1},
         false},
        {"a tomb lord loosing them along the jump's run-up",
         {lord(3, -1)},
         {MoveKind::kJump, {9, 9}, {12, 9}, 1, 3, 1},
         true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autoplay::Striking(c.hazards, c.move), c.waits) << c.name;
    // The fly's flight crosses the tile the body stands in too: it goes rather than waits there.
    const autoplay::Move onward{MoveKind::kWalk, {5, 9}, {6, 9}, 1, 0, 1};
    EXPECT_FALSE(autoplay::Striking({fly}, onward));
}

// Which way a body runs from a wreck falling to the floor it blows up on, a blast, and a laser shot
// coming down on its head or a craft about to fire one: away, or the way its speed already takes
// it; the other way where a wall or the level's open bottom is that way; not at all when the
// strike is far, on another floor, or a block stands between.
TEST(AutoplayFlee, AwayFromAWrecksBlastOrAShotTheWayThereIsRoom) {
    const walk::Grid g = Floored({"", "", "", "", "        #####", "", "", "", "", "      #"});
    walk::Grid roofed = g;
    roofed.Set(10, 8, walk::kSolid);
    walk::Grid walled = g;  // a block beside the body, whose top is level with its head
    walled.Set(11, 9, walk::kSolid);
    walk::Grid open = g;  // the floor gone right of column 11: the level's open bottom
    for (int c = 12; c < 30; ++c)
        open.Set(c, 10, 0);
    Hazard wreck = At(Hazard::kWreck, 10, 6);
    wreck.x += 4;  // its middle at 172, right of a body at 168
    const Hazard shot = At(Hazard::kLaser, 10, 7), highShot = At(Hazard::kLaser, 10, 3);
    const Hazard blast = At(Hazard::kBlast, 11, 9);
    Hazard firing = At(Hazard::kUfo, 10, 8);
    firing.status = 2;
    const double floor = 152;  // a body's middle standing on row 9
    struct {
        const char* name;
        const walk::Grid& grid;
        Hazard hazard;
        double x, y, xVel;
        int dir;
    } const cases[] = {
        {"a wreck over the body", g, wreck, 168, floor, 0, -1},
        {"a wreck over a body running on under it", g, wreck, 168, floor, 3, 1},
        {"a wreck three tiles aside", g, wreck, 172 + 48, floor, 0, 0},
        {"a wreck by a body on a ledge over the floor it falls to", g, At(Hazard::kWreck, 14, 2),
         200, 56, 0, 0},
        {"a wreck by a body with a wall beside it", g, At(Hazard::kWreck, 7, 6), 7 * 16 + 6, floor,
         0, 1},
        {"a wreck by a body with the open bottom beyond", open, At(Hazard::kWreck, 10, 6), 175,
         floor, 0, -1},
        {"a blast beside the body", g, blast, 168, floor, 0, -1},
        {"a shot two tiles over the body's head", g, shot, 172, floor, 0, 1},
        {"a shot over a body running out of its line, not yet out", g, shot, 160, floor, -6, -1},
        {"a shot far over it", g, highShot, 172, floor, 0, 0},
        {"a shot over the block over the body's head", roofed, shot, 172, floor, 0, 0},
        {"a shot over the block beside the body's head", walled, At(Hazard::kLaser, 11, 7), 174,
         floor, 0, -1},
        {"a craft firing point-blank, held down by a ceiling", g, firing, 172, floor, 0, 1},
        {"a craft there not firing", g, At(Hazard::kUfo, 10, 8), 172, floor, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autoplay::Flee(c.grid, {c.hazard}, c.x, c.y, c.xVel), c.dir) << c.name;
}

// A shot two tiles over a body in its line, with a lit bomb two tiles off on one side or on both:
// the body runs the other way across the line, or, with the blast, which takes every life, on
// either side, stays for the shot, which takes three.
TEST(AutoplayFlee, NeverIntoALitBombsBlast) {
    const walk::Grid g = Floored({});
    const Hazard shot = At(Hazard::kLaser, 10, 7);
    const Hazard right = At(Hazard::kBomb, 12, 9), left = At(Hazard::kBomb, 8, 9);
    struct {
        const char* name;
        autoplay::Hazards hazards;
        int dir;
    } const cases[] = {
        {"no bomb", {shot}, 1},
        {"a bomb on the side it would run to", {shot, right}, -1},
        {"bombs on both sides", {shot, right, left}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autoplay::Flee(g, c.hazards, 172, 152), c.dir) << c.name;
}

// A shot two tiles over a body in its line, and another shot on the side the body would run to:
// coming down there at the body's height, or under the ledge the body would run off, above the
// floor it would fall to (a falling body is faster than a shot). The body runs the other way,
// back across the line it stands in. A shot already under that floor is no matter. (A unit test
// of the rule, on a grid and shots set by hand.)
TEST(AutoplayFlee, NeverIntoAnotherShotOnItsWay) {
    const walk::Grid g = Floored({});
    const walk::Grid ledge = Floored({"", "", "", "", "", "", "############"});
    struct {
        const char* name;
        const walk::Grid& grid;
        autoplay::Hazards others;
        double y;
        int dir;
    } const cases[] = {
        {"no other shot", g, {}, 152, 1},
        {"another shot coming down on that side", g, {At(Hazard::kLaser, 12, 8)}, 152, -1},
        {"another shot by the body's feet on that side", g, {At(Hazard::kLaser, 12, 9)}, 152, -1},
        {"a shot on the ledge's side, no other", ledge, {}, 88, 1},
        {"another shot under the ledge, over the floor",
         ledge,
         {At(Hazard::kLaser, 12, 8)},
         88,
         -1},
        {"another shot under the floor under the ledge",
         ledge,
         {At(Hazard::kLaser, 12, 11)},
         88,
         1},
    };
    for (const auto& c : cases) {
        autoplay::Hazards hazards = c.others;
        hazards.push_back(At(Hazard::kLaser, 10, int(c.y) / 16 - 2));
        EXPECT_EQ(autoplay::Flee(c.grid, hazards, 172, c.y), c.dir) << c.name;
    }
}

// Where a body on the floor waits out a yeti king's roar (its middle line at 240, its feet on
// the floor the body stands on): close by it goes under the king's middle, whose ice holds;
// farther off, out of the roar's reach (105 px from the line, and its box's 5 px more); a gap on
// the way to the king sends it out instead; out of reach, or by a king not roaring, it stays;
// on thin ice it steps off onto the tile beside that holds; with thin ice under the king's middle
// it keeps to its own side, whose ice is shaken no more than the far side's.
TEST(AutoplayRoarRefuge, UnderTheKingsMiddleOrOutOfReachWhicheverIsNearerAlongTheFloor) {
    const walk::Grid g = Floored();
    walk::Grid gap = g;
    gap.Set(16, 10, 0);
    Hazard king = At(Hazard::kYeti, 14, 8);
    king.status = 3;
    const Hazard resting = At(Hazard::kYeti, 14, 8);
    const double floor = 152, out = 240 + 105.08 + 6, under = 240 + 9;
    struct {
        const char* name;
        const walk::Grid& grid;
        autoplay::Hazards hazards;
        double x, to;  // NaN: stays
    } const cases[] = {
        {"under its middle already", g, {king}, 245, NAN},
        {"close by", g, {king}, 270, under},
        {"near the reach's edge", g, {king}, 330, out},
        {"out of reach", g, {king}, 400, NAN},
        {"close by past a gap", gap, {king}, 290, out},
        {"a king not roaring", g, {resting}, 270, NAN},
        {"on thin ice out of reach", g, {king, At(Hazard::kFall, 25, 10)}, 408, 392},
        {"by thin ice under its middle",
         g,
         {king, At(Hazard::kFall, 14, 10), At(Hazard::kFall, 15, 10)},
         270,
         264},
    };
    for (const auto& c : cases) {
        const double to = autoplay::RoarRefuge(c.grid, c.hazards, c.x, floor);
        if (std::isnan(c.to))
            EXPECT_TRUE(std::isnan(to)) << c.name << ": " << to;
        else
            EXPECT_NEAR(to, c.to, 0.5) << c.name;
    }
}

// A body come down in reach of a roar holds still through the rest of its shaking where the
// run to its refuge (`err` px off, at `v` px a frame) takes longer than the shaking has left:
// before the shaking and after it, and by a king not roaring, it runs.
TEST(AutoplayRoarRefuge, ABodyLandedMidShakeHoldsStillWhereTheRunOutlastsIt) {
    struct Case {
        int status;
        double frame, err, v;
        bool holds;
    };
    const Case cases[] = {
        {autoplay::kYetiRoars, 3, -28, 0, false},     // not shaking yet: out before it does
        {autoplay::kYetiRoars, 9.5, -28, 0, true},    // six frames left, a run of seven
        {autoplay::kYetiRoars, 9.5, 12, 0, false},    // four frames' run
        {autoplay::kYetiRoars, 8, -28, 0, false},     // nine frames left
        {autoplay::kYetiRoars, 11, -28, -6, true},    // three frames left, five flat out
        {autoplay::kYetiRoars, 12.5, -28, 0, false},  // the shaking over
        {1, 9.5, -28, 0, false},                      // pacing
    };
    for (const Case& c : cases) {
        Hazard king = At(Hazard::kYeti, 14, 8);
        king.status = c.status;
        king.frame = c.frame;
        EXPECT_EQ(autoplay::HoldsThroughTheShake({king}, c.err, c.v), c.holds)
            << "frame " << c.frame << ", " << c.err << " px off at " << c.v;
    }
}

// A force field hangs from its emitter down to the floor: a bomb set down in its column or a
// tile beside it, from under the emitter to the floor, is thrown back; one two tiles off, or
// above the emitter, is not.
TEST(AutoplayBarrier, ABombIsNeverSetDownWhereTheFieldTouchesIt) {
    const walk::Grid g = Floored({"", "", "", "          #"});
    const autoplay::Hazards field = {At(Hazard::kBarrier, 10, 4)};
    struct {
        walk::Spot at;
        bool beside;
    } const cases[] = {
        {{10, 9}, true},  {{9, 9}, true},  {{11, 5}, true},
        {{12, 9}, false}, {{8, 9}, false}, {{9, 2}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(autoplay::BesideBarrier(g, field, c.at), c.beside)
            << c.at.column << "," << c.at.row;
}

// A room of bricks with real traps in it, the player's buttons through local play, the room and
// its hazards read as the autoplayer reads a level.
class AutoplayHazardRooms : public PlayerStepRoom, public autoplay::Pad {
protected:
    void Frame(uint32_t held) override {
        dp.down = {{autoplay::LocalPlayButtons(held)}};
        Frames(1);
        // The room has no game object: its world step, which moves the thwomp, is run here.
        Run("gameStepEvent", self_);
        const autoplay::Body b = Read();
        if (b.present && b.stunned)
            stunnedIn.insert({autoplay::SpotOf(b).column, autoplay::SpotOf(b).row});
        if (b.present && b.state == autoplay::kStanding && std::fabs(b.xVel) < 0.3)
            stoodIn.insert({autoplay::SpotOf(b).column, autoplay::SpotOf(b).row});
        if (b.present) lowestLife = std::min(lowestLife, double(b.life));
        CObjectInstance* p = First(res::object::oPlayer1);
        exited = exited || (p && GetReal(p, "sprite_index") == GetReal(p, "sprExit"));
        wrecked = wrecked || InstanceCount(res::object::oUFOCrash) > 0;
        // A living body hurt with a smash trap's box (1 to 15 of its tile) at its own (6 px either
        // side of its middle, 6 over it and 7 under), touching it or nearly: the trap's blow.
        if (b.present && b.life < life && life > 0)
            for (const Hazard& h : Threats())
                if (h.kind == Hazard::kSmash && b.x + 8 > h.x + 1 && b.x - 8 < h.x + 15 &&
                    b.y + 9 > h.y + 1 && b.y - 8 < h.y + 15)
                    smashed = true;
        if (b.present) life = b.life;
        // The roar shakes the ice loose while its picture is at frames 7 to 12: a body on the
        // ground then within 100 px of the king's middle, but for the held ice under it, is
        // where the ice may give way.
        if (CObjectInstance* king = First(res::object::oYetiKing); king && b.present) {
            const double frame = GetReal(king, "image_index"),
                         off = std::fabs(b.x - (GetReal(king, "x") + 16));
            if (GetReal(king, "status") == autoplay::kYetiRoars && frame >= 7 && frame <= 12 &&
                b.state != 16 && std::fabs(b.yVel) < 0.01 && off > 12 && off < 105)
                underRoar = true;
        }
    }
    autoplay::Body Read() override { return autoplay::BodyOf(First(res::object::oPlayer1)); }
    // The room seen as a level of `area_`'s, whose steering aloft the autoplayer takes (see
    // autoplay::Steering): the temple's, where smash traps, spear blocks and tomb lords are met,
    // but for the rooms of the ice caves' creatures.
    walk::Grid Look() override {
        walk::Grid grid = autoplay::ReadLevel(First(res::object::oPlayer1), 40, 30);
        grid.area = area_;
        return grid;
    }
    int area_ = autoplay::kTempleArea;
    autoplay::Hazards Threats() override {
        return autoplay::ReadHazards(First(res::object::oPlayer1));
    }

    // A floor of bricks along row 10 from column 0 to 24, the player standing on it at `column`.
    void Lay(int column) {
        for (int c = 0; c < 25; ++c)
            Create(res::object::oBrick, float(16 * c), 160);
        Player(float(16 * column + 8), 152);
    }
    // The game's clock, which paces a body's pixel steps as in a level, runs in the controller.
    void RunTheGameClock() { Create(res::object::oGame, 0, 0); }
    // A floor of bricks along row 10 from column 0 to 24 but for column `gap`.
    void LayBut(int gap) {
        for (int c = 0; c < 25; ++c)
            if (c != gap) Create(res::object::oBrick, float(16 * c), 160);
    }
    // A floor of bricks along row 10 from column 0 to 24 and a ledge over it from column 0 to 8
    // whose top is row `ledge`, the player standing on the ledge at column 3.
    void LayLedge(int ledge) {
        for (int c = 0; c < 25; ++c)
            Create(res::object::oBrick, float(16 * c), 160);
        for (int c = 0; c <= 8; ++c)
            Create(res::object::oBrick, float(16 * c), float(16 * (ledge + 1)));
        Player(16 * 3 + 8, float(16 * ledge + 8));
    }
    // A spear block pair on the floor at column 12, under a wall from row `top`.
    void SpearWall(int top = 4) {
        for (int r = top; r <= 7; ++r)
            Create(res::object::oBrick, 192, float(16 * r));
        Create(res::object::oSpearTrapTop, 192, 128);
        Create(res::object::oSpearTrapBottom, 192, 144);
    }
    // A tomb lord on the floor at the left end (columns 1 and 2), facing right.
    // Holds the player still till a tomb lord's flies first bite it, `limit` frames at most: the
    // flies' timing, read from the room as it stands now, finds a body that stands there till
    // `early` frames before the bite clear of them, and one that stands there 10 frames past it
    // met.
    void ExpectTheFliesTimedToTheFirstBite(int limit, int early) {
        const walk::Grid grid = Look();
        const autoplay::Hazards start = Threats();
        const autoplay::Body before = Read();
        int bitten = -1;
        for (int k = 1; k <= limit && bitten < 0; ++k) {
            Frame(0);
            if (Read().life < before.life) bitten = k;
        }
        ASSERT_GT(bitten, 14) << "never bitten, or at once";
        for (const int stand : {bitten - early, bitten + 10}) {
            const std::vector<std::pair<double, double>> path(size_t(stand), {before.x, before.y});
            EXPECT_EQ(autoplay::FliesMeetOnTheWay(grid, start, path), stand > bitten)
                << "standing " << stand << " frames, first bitten after " << bitten;
        }
    }
    void LordAtTheLeftEnd() {
        CObjectInstance* lord = Create(res::object::oTombLord, 16, 128);
        Set(lord, "facing", 1);
    }
    // A thwomp hanging from a ceiling at row 5, over columns 0 to 24, in column 8.
    void ThwompCeiling() {
        for (int c = 0; c < 25; ++c)
            if (c != 8) Create(res::object::oBrick, float(16 * c), 80);
        Create(res::object::oThwompTrap, 128, 80);
    }
    // The player's bombs and ropes set to none by hand, for a room whose way must be found
    // without them.
    void NoItems() {
        CObjectInstance* p = First(res::object::oPlayer1);
        Run("scrPlayerBombs", p, {gm::Get(p, "index"), 0});
        Run("scrPlayerRopes", p, {gm::Get(p, "index"), 0});
    }
    // Walks to `column` by the executor, then holds still for `frames`; the player after.
    autoplay::Body WalkAndStand(int column, int frames) {
        const walk::Grid grid = Look();
        autoplay::Executor exec(*this, grid);
        exec.Settle();
        const walk::Spot from = autoplay::SpotOf(exec.body());
        exec.Play({MoveKind::kWalk, from, {column, 9}, column > from.column ? 1 : -1, 0, 1});
        for (int k = 0; k < frames && exec.body().present; ++k)
            exec.Frame(0);
        return exec.body();
    }
    // The move into an exit door with the door held all the way (or not), then the door
    // pressed anew, as the autoplayer goes through a door it has come to rest at (`pause` frames
    // after it has).
    void IntoTheDoor(autoplay::Executor& exec, const autoplay::Move& in, bool held, int pause = 0) {
        exec.HoldAlso(held ? autoplay::kDoor : 0u);
        exec.Play(in);
        exec.HoldAlso(0);
        for (int k = 0; k < 30 && exec.body().present; ++k)
            exec.Frame(k >= pause && k < pause + 2 ? autoplay::kDoor : 0u);
    }
    // Till every smash trap rests, `limit` frames at most: waiting by the executor's Wait, or
    // holding no button.
    void WaitOutTraps(autoplay::Executor& exec, bool waits, int limit) {
        for (int k = 0; k < limit && exec.body().present && !exec.body().dead &&
                        (!autoplay::Resting(Threats()) || exec.Dodging());
             ++k)
            waits ? exec.Wait() : exec.Frame(0);
    }
    std::set<std::pair<int, int>> stoodIn;    // the tiles the player stood still in
    std::set<std::pair<int, int>> stunnedIn;  // the tiles the player lay stunned in
    double lowestLife = 1e9;                  // the player's, frame by frame
    bool exited = false;                      // gone through a door
    bool wrecked = false;                     // a craft's wreck fell
    bool smashed = false;                     // a smash trap struck the living player
    int life = 1 << 30;                       // the player's, at the last frame
    bool underRoar = false;                   // on the ground in reach of the ice a roar shook
};

// The rooms of a yeti king, its den or the aliens' craft, seen as an ice caves level.
class AutoplayIceRooms : public AutoplayHazardRooms {
protected:
    static constexpr int kIceCaves = 2;
    AutoplayIceRooms() { area_ = kIceCaves; }
};

TEST_F(AutoplayHazardRooms, TheTrapsAreReadWhereTheRoomHoldsThem) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(3);
    SpearWall();
    ThwompCeiling();
    Create(res::object::oSmashTrap, 320, 144);
    Frames(1);
    std::vector<std::pair<Hazard::Kind, walk::Spot>> read;
    for (const Hazard& h : Threats())
        read.push_back({h.kind, h.Tile()});
    EXPECT_EQ(read, (std::vector<std::pair<Hazard::Kind, walk::Spot>>{{Hazard::kSpears, {12, 8}},
                                                                      {Hazard::kSpears, {12, 9}},
                                                                      {Hazard::kSmash, {20, 9}},
                                                                      {Hazard::kThwomp, {8, 5}}}));
    // The smash trap is ground, and its row, as far as a body there sets it off (six tiles to
    // its left, five to its right), a body only falls through: no walk goes into it, not even
    // one across it.
    walk::Grid grid = Look();
    EXPECT_TRUE(grid.At(20, 9) & walk::kSolid);
    const autoplay::NoStop noStop(grid, Threats());
    for (int c : {14, 19, 21, 24})
        EXPECT_TRUE(noStop.At({c, 9})) << c;
    std::vector<autoplay::Move> walks = {{MoveKind::kWalk, {13, 9}, {14, 9}, 1, 0, 1}};
    noStop.Adjust(grid, walks);
    EXPECT_TRUE(walks.empty());
    // The search that knows no such tile has the row closed.
    autoplay::CloseSmashRows(grid, Threats());
    for (int c : {14, 19, 21, 24})
        EXPECT_TRUE(grid.At(c, 9) & walk::kLava) << c;
    EXPECT_FALSE(grid.At(13, 9) & walk::kLava);
}

struct SStand {
    const char* name;
    char trap;  // 's' spear blocks, 't' a thwomp, 'm' a smash trap
    int to, stand;
    bool hurt;
};
void PrintTo(const SStand& c, std::ostream* out) {
    *out << c.name;
}

class AutoplayStands : public AutoplayHazardRooms, public testing::WithParamInterface<SStand> {};

// The rules the no-stop tiles and closed rows keep, on the real player: standing in the tile
// beside a spear block it is speared, two tiles off it is not; walking under a thwomp at the
// executor's pace it is not crushed, standing under it it is; six tiles left of a smash trap
// on its floor it sets the trap off and is struck, seven tiles off it is not.
TEST_P(AutoplayStands, WhereATrapStrikesAStandingPlayerIsHurtAndClearOfItNot) {
    const SStand& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(3);
    if (c.trap == 's') SpearWall();
    if (c.trap == 't') ThwompCeiling();
    if (c.trap == 'm') Create(res::object::oSmashTrap, 16 * 18, 144);
    Frames(1);
    const autoplay::Body before = Read();
    const autoplay::Body after = WalkAndStand(c.to, c.stand);
    EXPECT_EQ(after.dead || after.life < before.life, c.hurt)
        << "life " << before.life << " -> " << after.life << " at " << after.x << "," << after.y;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayStands,
                         testing::Values(SStand{"BesideTheSpearBlock", 's', 11, 60, true},
                                         SStand{"TwoTilesOffTheSpearBlock", 's', 10, 120, false},
                                         SStand{"UnderTheThwomp", 't', 8, 60, true},
                                         SStand{"PastTheThwomp", 't', 14, 60, false},
                                         SStand{"SixTilesLeftOfASmashTrap", 'm', 12, 90, true},
                                         SStand{"SevenTilesLeftOfASmashTrap", 'm', 11, 90, false}),
                         [](const testing::TestParamInfo<SStand>& info) {
                             return std::string(info.param.name);
                         });

// Up onto a spear block pair from two tiles off, not from the spears' tile, and along under a
// thwomp without a stop: the autoplayer plans and plays its way to each goal with no life lost.
class AutoplayCrosses : public AutoplayHazardRooms, public testing::WithParamInterface<bool> {};

TEST_P(AutoplayCrosses, ToTheGoalUnhurtWithNoStopWhereTheTrapStrikes) {
    const bool spears = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(3);
    if (spears)
        SpearWall(8);
    else
        ThwompCeiling();
    Frames(1);
    stoodIn.clear();
    const autoplay::Body before = Read();
    const walk::Spot goal = spears ? walk::Spot{12, 7} : walk::Spot{14, 9};
    const autoplay::Outcome out = autoplay::PlayTo(*this, goal, 1200);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_EQ(Read().life, before.life) << out.log;
    EXPECT_FALSE(stoodIn.count({11, 9})) << "stood in the spears' tile\n" << out.log;
    for (int r = 6; r <= 9 && !spears; ++r)
        EXPECT_FALSE(stoodIn.count({8, r})) << "stood under the thwomp\n" << out.log;
}

struct SFall {
    const char* name;
    int trap;   // the smash trap's column, in row 7
    int ledge;  // the row the player walks off, down column 9 to the floor's row 9
    bool planned, hurt;
};
void PrintTo(const SFall& c, std::ostream* out) {
    *out << c.name;
}

class AutoplayFalls : public AutoplayHazardRooms, public testing::WithParamInterface<SFall> {};

// A walk off a ledge down column 9, past a smash trap's row: the trap slides at the body as it
// falls by, and strikes it only where the body steps off right over the row beside the trap;
// from two tiles over the row, or two tiles off the trap, the body is past before the trap
// comes. Each fall is played by the player's buttons, whether the planner would take it or
// not; the planner takes only falls the player comes through unhurt, with a margin (a trap in
// a level may be on its way already): from two tiles over the row and three off the trap.
TEST_P(AutoplayFalls, AFallPastASmashTrapsRowIsQuickAndFarOrStruck) {
    const SFall& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    // The floor along row 10, a ledge over it with the player on it, and the trap on a block of
    // its own.
    LayLedge(c.ledge);
    Create(res::object::oBrick, float(16 * c.trap), 128);
    Create(res::object::oSmashTrap, float(16 * c.trap), 112);
    Frames(1);
    const walk::Grid grid = Look();
    const autoplay::NoStop noStop(grid, Threats());
    std::vector<autoplay::Move> moves = autoplay::MovesFrom(grid, {8, c.ledge});
    noStop.Adjust(grid, moves);
    bool planned = false;
    for (const autoplay::Move& m : moves)
        planned = planned || (m.kind == MoveKind::kWalkOff && m.to == walk::Spot{9, 9});
    EXPECT_EQ(planned, c.planned);

    const autoplay::Body before = Read();
    autoplay::Executor exec(*this, grid);
    exec.Settle();
    exec.Play({MoveKind::kWalk, {3, c.ledge}, {8, c.ledge}, 1, 0, 5});
    exec.Play({MoveKind::kWalkOff, {8, c.ledge}, {9, 9}, 1, 0, 4});
    for (int k = 0; k < 60 && exec.body().present; ++k)
        exec.Frame(0);
    const autoplay::Body after = exec.body();
    EXPECT_EQ(after.dead || after.life < before.life, c.hurt)
        << "life " << before.life << " -> " << after.life << " at " << after.x << "," << after.y;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayFalls,
                         testing::Values(SFall{"ThreeOffFromTwoOver", 12, 5, true, false},
                                         SFall{"FiveOffFromThreeOver", 14, 4, true, false},
                                         SFall{"OneOffFromTwoOver", 10, 5, false, false},
                                         SFall{"TwoOffFromOneOver", 11, 6, false, false},
                                         SFall{"OneOffFromOneOver", 10, 6, false, true}),
                         [](const testing::TestParamInfo<SFall>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayCrosses, testing::Bool(),
                         autoplay::BoolCaseNames("SpearBlocks", "Thwomp"));

struct SPairClimb {
    const char* name;
    int start;  // the player's column on the floor, row 9
    // 'k' by hand: the jump pressed as soon as the lower block has thrust, right held;
    // 'j' the executor's jump, played six frames after the lower block thrust; 'p' planned and
    // played from the start
    char how;
    bool hurt;
};
void PrintTo(const SPairClimb& c, std::ostream* out) {
    *out << c.name;
}

class AutoplayPairClimbs : public AutoplayHazardRooms,
                           public testing::WithParamInterface<SPairClimb> {};

// Up onto a spear block pair's top from two tiles off: the jump ends in a hang on the upper
// block's side, level with it and as near the lower block's spears as its own, and the lower
// block's spears strike there too. The lower block thrusts at a body in its sight each time it
// may: the jump pressed as it thrusts hangs there as its spears come out and is struck; the
// executor's jump waits for a thrust its hang is clear of; from out of its sight the route goes
// at once.
TEST_P(AutoplayPairClimbs, TheLowerBlocksSpearsStrikeTheHangBesideTheUpperOne) {
    const SPairClimb& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    if (c.how == 'j') {
        // Where the jump sets off from, that it goes as soon as it is played.
        for (int col = 0; col < 25; ++col)
            Create(res::object::oBrick, float(16 * col), 160);
        Player(16 * 10 + 11, 152);
    } else {
        Lay(c.start);
    }
    SpearWall(8);
    Frames(1);
    const autoplay::Body before = Read();
    const auto lowerFired = [&] { return Threats().back().fired; };
    if (c.how == 'p') {
        const autoplay::Outcome out = autoplay::PlayTo(*this, {12, 7}, 1200);
        EXPECT_TRUE(out.reached) << out.log;
        EXPECT_EQ(Read().life < before.life, c.hurt) << out.log;
        return;
    }
    if (c.how == 'k') {
        for (int k = 0; k < 60 && lowerFired() < 0.5; ++k)
            Frame(0);
        ASSERT_GT(lowerFired(), 0.5) << "the lower block never thrust";
        for (int k = 0; k < 10; ++k)
            Frame(autoplay::kRight | autoplay::kJump);
        // 22 frames from the thrust: the upper block, which saw the body no sooner than it
        // rose level with it, has no spears out yet.
        for (int k = 0; k < 12; ++k)
            Frame(autoplay::kRight);
        EXPECT_EQ(Read().life < before.life || Read().dead, c.hurt) << Read().life;
        return;
    }
    // Six frames after the thrust: a jump at once hangs as the spears come out.
    for (int k = 0; k < 120 && lowerFired() != autoplay::kSpearsRearm - 6; ++k)
        Frame(0);
    ASSERT_EQ(lowerFired(), autoplay::kSpearsRearm - 6) << "the lower block never thrust";
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    const walk::Spot at = exec.Play({MoveKind::kJump, {c.start, 9}, {12, 7}, 1, 0, 1});
    EXPECT_EQ(at, (walk::Spot{12, 7}));
    EXPECT_EQ(Read().life < before.life, c.hurt) << Read().life;
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, AutoplayPairClimbs,
    testing::Values(SPairClimb{"ByHandAsTheLowerBlockThrusts", 10, 'k', true},
                    SPairClimb{"TheJumpSoonAfterTheLowerBlockThrust", 10, 'j', false},
                    SPairClimb{"PlannedFromOutOfItsSight", 7, 'p', false}),
    [](const testing::TestParamInfo<SPairClimb>& info) { return std::string(info.param.name); });

// A ladder up column 11 from the floor, beside a spear block on a pillar in column 12 at row 7.
// A body climbing up it at a climb's pace is by before the spears come out. One climbing down
// past the block sets it off, and turned back up a few pixels under its sight it is still
// beside the block as the spears come: up held is struck, and the autoplayer's climb backs
// down out of the thrust and goes up after it.
class AutoplayLadderClimbs : public AutoplayHazardRooms,
                             public testing::WithParamInterface<char> {};

TEST_P(AutoplayLadderClimbs, PastASpearBlockAtAClimbsPaceOrClearOfItsThrust) {
    const char how =
        GetParam();  // 'u' up from the floor, 'k' down then up held, 'a' the autoplayer
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(11);
    for (int r = 3; r <= 9; ++r)
        Create(res::object::oLadderOrange, 176, float(16 * r));
    Create(res::object::oSpearTrapTop, 192, 112);
    Create(res::object::oBrick, 192, 128);
    Create(res::object::oBrick, 192, 144);
    Frames(1);
    const autoplay::Body before = Read();
    const auto fired = [&] { return Threats().front().fired; };
    for (int k = 0; k < 90; ++k)
        Frame(autoplay::kUp);
    if (how != 'u') {
        // At the top, out of its sight, till it may thrust again; then down till it does, and on
        // down six pixels.
        for (int k = 0; k < 60 && fired() > 0.5; ++k)
            Frame(0);
        for (int k = 0; k < 60 && fired() < 0.5; ++k)
            Frame(autoplay::kDown);
        ASSERT_GT(fired(), 0.5) << "the block never thrust";
        const double seen = Read().y;
        for (int k = 0; k < 20 && Read().y < seen + 6; ++k)
            Frame(autoplay::kDown);
    }
    if (how == 'k')
        for (int k = 0; k < 30; ++k)
            Frame(autoplay::kUp);
    if (how == 'a') {
        const walk::Grid grid = Look();
        autoplay::Executor exec(*this, grid);
        exec.Settle(0);
        walk::Spot at = autoplay::SpotOf(exec.body());
        for (int k = 0; k < 8 && at.row > 4 && at.column == 11; ++k)
            at = exec.Play({MoveKind::kClimb, at, {11, at.row - 1}, 0, 0, 1});
        EXPECT_EQ(at, (walk::Spot{11, 4}));
    }
    EXPECT_EQ(Read().life < before.life, how == 'k') << Read().life;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayLadderClimbs, testing::Values('u', 'k', 'a'),
                         [](const testing::TestParamInfo<char>& info) {
                             return std::string(info.param == 'u'   ? "UpFromTheFloor"
                                                : info.param == 'k' ? "DownPastItThenUpHeld"
                                                                    : "TheAutoplayersClimb");
                         });

// A tomb lord at the floor's left end looses its flies at the player ahead of it, who backs off
// right toward a block two columns wide at column 12: a brick wall it backs up against, but a
// spear block pair it stops a tile short of, out of the tile its spears strike.
class AutoplayBacksOff : public AutoplayHazardRooms, public testing::WithParamInterface<bool> {};

TEST_P(AutoplayBacksOff, FromATombLordsFliesUpToAWallButNeverIntoTheSpearsTile) {
    const bool spears = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(8);
    if (spears) {
        SpearWall();
    } else {
        for (int r = 4; r <= 9; ++r)
            Create(res::object::oBrick, 192, float(16 * r));
    }
    LordAtTheLeftEnd();
    Frames(1);
    stoodIn.clear();
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchLords(true);
    exec.Settle(0);
    bool ran = false;
    for (int k = 0; k < 90 && exec.body().present && !exec.body().dead; ++k) {
        exec.Frame(0);
        ran = ran || exec.body().x > 16 * 9;
    }
    EXPECT_TRUE(ran) << "never backed off from the flies";
    EXPECT_EQ(stoodIn.count({11, 9}) > 0, !spears);
    if (spears) EXPECT_TRUE(stoodIn.count({10, 9}));
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayBacksOff, testing::Bool(),
                         autoplay::BoolCaseNames("SpearBlocks", "BrickWall"));

// A tomb lord at the floor's left end looses its flies at the player ahead of it, on the floor
// of a corridor under a ceiling at row 6 with a ladder up through a hole in it at column 13. Its
// flies go level or rising and end on the ceiling: the player who climbs the ladder through the
// hole is out of their reach, but one who backs off along the floor is caught, however far it
// runs. 'a' the autoplayer's executor, 'f' right held with run.
class AutoplayTakesRefuge : public AutoplayHazardRooms, public testing::WithParamInterface<char> {};

TEST_P(AutoplayTakesRefuge, FromATombLordsFliesUpALadderThroughTheCeiling) {
    const char how = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(12);
    for (int c = 0; c < 25; ++c)
        if (c != 13) Create(res::object::oBrick, float(16 * c), 96);
    for (int r = 3; r <= 9; ++r)
        Create(res::object::oLadderOrange, 16 * 13, float(16 * r));
    LordAtTheLeftEnd();
    Frames(1);
    const autoplay::Body before = Read();
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchLords(how == 'a');
    exec.Settle(0);
    double highest = before.y;
    for (int k = 0; k < 150 && exec.body().present && !exec.body().dead; ++k) {
        exec.Frame(how == 'f' ? autoplay::kRight | autoplay::kRun : 0u);
        highest = std::min(highest, exec.body().y);
    }
    EXPECT_EQ(lowestLife < before.life, how != 'a')
        << "life " << before.life << " -> " << lowestLife;
    if (how == 'a') EXPECT_LT(highest, 96) << "never climbed through the ceiling";
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayTakesRefuge, testing::Values('a', 'f'),
                         [](const testing::TestParamInfo<char>& info) {
                             return std::string(info.param == 'a' ? "TheAutoplayer"
                                                                  : "BackingOffAlongTheFloor");
                         });

// The exit door on the floor ahead of a tomb lord that looses its flies at the player standing
// in it: the executor that knows the door its route ends at goes through it before they come;
// one that does not backs off along the floor from them and is caught.
class AutoplayDoorFromFlies : public AutoplayHazardRooms,
                              public testing::WithParamInterface<bool> {};

TEST_P(AutoplayDoorFromFlies, ThePlayerInTheExitGoesThroughIt) {
    const bool known = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(9);
    Create(res::object::oExit, 16 * 9, 16 * 9);
    LordAtTheLeftEnd();
    Frames(1);
    const autoplay::Body before = Read();
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchLords(true);
    if (known) exec.Goal({9, 9});
    exec.Settle(0);
    for (int k = 0; k < 120 && exec.body().present && !exec.body().dead && !exited; ++k)
        exec.Frame(0);
    EXPECT_EQ(exited, known);
    EXPECT_EQ(exec.Doored(), known);
    EXPECT_EQ(lowestLife < before.life, !known) << "life " << before.life << " -> " << lowestLife;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayDoorFromFlies, testing::Bool(),
                         autoplay::BoolCaseNames("DoorKnown", "DoorUnknown"));

// A tomb lord at the floor's left end, facing right; the player on a pillar three bricks high at
// column 12, out of the lord's rows, with a ladder down each side of it, and the goal on the
// floor at column 6, ahead of the lord. Down the far ladder, behind the pillar, a body in the
// lord's rows draws its volley and the flies end on the pillar: the autoplayer goes there first,
// holds still till the volley is loosed and crosses in the lord's rest after it. The same way
// taken at once, the route's moves played as planned, is caught by the flies.
class AutoplayDrawsAVolley : public AutoplayHazardRooms,
                             public testing::WithParamInterface<bool> {};

TEST_P(AutoplayDrawsAVolley, FromBehindAPillarThenCrossesInTheLordsRest) {
    const bool autoplayer = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    for (int c = 0; c < 25; ++c)
        Create(res::object::oBrick, float(16 * c), 160);
    for (int r = 7; r <= 9; ++r)
        Create(res::object::oBrick, 16 * 12, float(16 * r));
    for (int r = 6; r <= 9; ++r)
        for (int c : {11, 13})
            Create(res::object::oLadderOrange, float(16 * c), float(16 * r));
    Player(16 * 12 + 8, 16 * 6 + 8);
    LordAtTheLeftEnd();
    Frames(1);
    const walk::Spot goal{6, 9};
    const autoplay::Body before = Read();
    if (autoplayer) {
        const autoplay::Outcome out = autoplay::PlayTo(*this, goal, 1200);
        EXPECT_TRUE(out.reached) << out.log;
        EXPECT_NE(out.log.find("drew a tomb lord's volley"), std::string::npos) << out.log;
    } else {
        const walk::Grid grid = Look();
        autoplay::Executor exec(*this, grid);
        exec.Settle(0);
        for (const autoplay::Move& m : autoplay::Plan(grid, autoplay::SpotOf(exec.body()), goal))
            exec.Play(m);
        for (int k = 0; k < 60 && exec.body().present; ++k)
            exec.Frame(0);
    }
    EXPECT_EQ(lowestLife < before.life, !autoplayer)
        << "life " << before.life << " -> " << lowestLife;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayDrawsAVolley, testing::Bool(),
                         autoplay::BoolCaseNames("TheAutoplayer", "CrossingAtOnce"));

// A tomb lord at the floor's left end (row 11), facing right, a pillar two bricks high at column
// 12 where its flies end; the player on a high ledge over the floor (row 1, columns 9 to 20).
// Off either end of the ledge a drop of ten rows stuns the body on landing (and takes a life).
// Off the left end it lands ahead of the lord, whose flies come while it lies there, however the
// executor watches them; off the right end it lands behind the pillar and is hurt no more.
class AutoplayLongDrop : public AutoplayHazardRooms, public testing::WithParamInterface<bool> {};

TEST_P(AutoplayLongDrop, IntoATombLordsRowsIsCaughtWhileTheBodyLiesStunned) {
    const bool ahead = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int c = 0; c < 26; ++c)
        Create(res::object::oBrick, float(16 * c), 16 * 12);
    for (int r = 10; r <= 11; ++r)
        Create(res::object::oBrick, 16 * 12, float(16 * r));
    for (int c = 9; c <= 20; ++c)
        Create(res::object::oBrick, float(16 * c), 16 * 2);
    Player(16 * 14 + 8, 16 * 1 + 8);
    Set(Create(res::object::oTombLord, 16, 160), "facing", 1);
    Frames(1);
    const autoplay::Body before = Read();
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchLords(true);
    exec.Settle(0);
    const walk::Spot edge{ahead ? 9 : 20, 1}, landing{ahead ? 8 : 21, 11};
    exec.Play({MoveKind::kWalk, autoplay::SpotOf(exec.body()), edge, ahead ? -1 : 1, 0, 1});
    exec.Play({MoveKind::kWalkOff, edge, landing, ahead ? -1 : 1, 0, 1});
    for (int k = 0; k < 120 && exec.body().present && !exec.body().dead; ++k)
        exec.Frame(0);
    // Ahead of the lord the flight from its flies, begun as the falling body comes into its rows,
    // steers the body on away from it: it lands at the ledge's foot or a tile on, under the ledge.
    EXPECT_TRUE(stunnedIn.count({landing.column, landing.row}) ||
                (ahead && stunnedIn.count({landing.column + 1, landing.row})))
        << "never stunned there";
    // The landing's life, and ahead of the lord the flies' bites of two lives each besides.
    if (ahead)
        EXPECT_LE(lowestLife, before.life - 3) << "life " << before.life << " -> " << lowestLife;
    else
        EXPECT_EQ(lowestLife, before.life - 1);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayLongDrop, testing::Bool(),
                         autoplay::BoolCaseNames("AheadOfTheLord", "BehindThePillar"));

// A tomb lord at the left end of a floor (row 10, columns 0 to 12) looses its flies at the player
// standing at the floor's right end, with no way along it to back off and no refuge near: off
// the end a drop of `drop` rows to a lower floor, under the flies' lines. A drop of eight to
// seventeen rows stuns the body and takes a life at most, and leaves it out of their reach, where
// their bites would take two lives each: the executor takes it. Nineteen rows down, which takes
// two lives, it holds still at the end and is bitten.
struct SEdgeDrop {
    int drop;
    bool taken;
    const char* name;
};

class AutoplayDropsFromFlies : public AutoplayHazardRooms,
                               public testing::WithParamInterface<SEdgeDrop> {};

TEST_P(AutoplayDropsFromFlies, OffTheFloorsEndWhereTheLandingTakesALifeAndTheirBitesMore) {
    const SEdgeDrop& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int col = 0; col <= 12; ++col)
        Create(res::object::oBrick, float(16 * col), 160);
    for (int col = 0; col < 25; ++col)
        Create(res::object::oBrick, float(16 * col), float(16 * (10 + c.drop)));
    Player(16 * 12 + 8, 152);
    LordAtTheLeftEnd();
    Frames(1);
    const autoplay::Body before = Read();
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchLords(true);
    exec.Settle(0);
    for (int k = 0; k < 150 && exec.body().present && !exec.body().dead; ++k)
        exec.Frame(0);
    EXPECT_EQ(exec.body().y > 16 * 10, c.taken) << "at " << exec.body().x << "," << exec.body().y;
    if (c.taken)
        EXPECT_GE(lowestLife, before.life - 1) << "life " << before.life << " -> " << lowestLife;
    else
        EXPECT_LE(lowestLife, before.life - 2) << "life " << before.life << " -> " << lowestLife;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayDropsFromFlies,
                         testing::Values(SEdgeDrop{8, true, "EightRows"},
                                         SEdgeDrop{14, true, "FourteenRows"},
                                         SEdgeDrop{19, false, "NineteenRowsHeld"}),
                         [](const testing::TestParamInfo<SEdgeDrop>& info) {
                             return std::string(info.param.name);
                         });

// A tomb lord at the floor's left end looses its flies at the player ahead of it on a ledge a
// brick high (row 9, columns 4 to 14), whose flies skim the ledge's top: the floor past its
// right end, under their lines behind its last brick, is out of their reach. The executor runs
// there along the ledge without a stop and off its end, unhurt; the same way played a tile at a
// time, stopping on each, is caught on the ledge.
class AutoplayRunsToRefuge : public AutoplayHazardRooms,
                             public testing::WithParamInterface<bool> {};

TEST_P(AutoplayRunsToRefuge, AlongALedgeAndOffItsEndWithoutAStop) {
    const bool autoplayer = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int c = 0; c < 25; ++c)
        Create(res::object::oBrick, float(16 * c), 160);
    for (int c = 4; c <= 14; ++c)
        Create(res::object::oBrick, float(16 * c), 144);
    Player(16 * 10 + 8, 136);
    LordAtTheLeftEnd();
    Frames(1);
    const autoplay::Body before = Read();
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchLords(autoplayer);
    exec.Settle(0);
    if (!autoplayer) {
        for (int c = 10; c < 14; ++c)
            exec.Play({MoveKind::kWalk, {c, 8}, {c + 1, 8}, 1, 0, 1});
        exec.Play({MoveKind::kWalkOff, {14, 8}, {15, 9}, 1, 0, 1});
    }
    for (int k = 0; k < 150 && exec.body().present && !exec.body().dead; ++k)
        exec.Frame(0);
    EXPECT_EQ(autoplay::SpotOf(exec.body()), (walk::Spot{15, 9}));
    EXPECT_EQ(lowestLife < before.life, !autoplayer)
        << "life " << before.life << " -> " << lowestLife;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayRunsToRefuge, testing::Bool(),
                         autoplay::BoolCaseNames("TheAutoplayer", "ATileAtATime"));

// A tomb lord at the floor's left end looses its flies at the player standing three pixels short
// of the middle of a pillar two bricks high (columns 8 and 9), which stands in the lord's rows:
// the flies that come rise over it. Past spikes at column 10 a ledge a brick high (columns 11 to
// 14) lies under their lines behind the pillar. The executor jumps there from where the body
// stands, leaving the ground within three frames of the flies' coming at it, and lands there
// unhurt. The same jump played as a route's move, begun as they come, brings the body to rest on
// its take-off mark first and leaves the ground eight frames or more later: the lag by which
// rising flies met refuge jumps in the levels.
class AutoplayJumpsToRefuge : public AutoplayHazardRooms, public testing::WithParamInterface<bool> {
protected:
    void Frame(uint32_t held) override {
        AutoplayHazardRooms::Frame(held);
        ++frame;
        const autoplay::Body b = Read();
        if (coming < 0 && autoplay::LordAiming(Look(), Threats(), b.x, b.y)) coming = frame;
        if (coming >= 0 && aloft < 0 && b.state != autoplay::kStanding &&
            b.state != autoplay::kRunning)
            aloft = frame;
    }
    int frame = 0, coming = -1, aloft = -1;
};

TEST_P(AutoplayJumpsToRefuge, FromWhereTheBodyStandsWithoutComingToItsMark) {
    const bool autoplayer = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int c = 0; c < 25; ++c)
        Create(res::object::oBrick, float(16 * c), 160);
    for (int r = 8; r <= 9; ++r)
        for (int c = 8; c <= 9; ++c)
            Create(res::object::oBrick, float(16 * c), float(16 * r));
    Create(res::object::oSpikes, 16 * 10, 144);
    for (int c = 11; c <= 14; ++c)
        Create(res::object::oBrick, float(16 * c), 144);
    Player(16 * 9 + 8 - 3, 120);
    LordAtTheLeftEnd();
    Frames(1);
    const autoplay::Body before = Read();
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchLords(autoplayer);
    exec.Settle(0);
    for (int k = 0; k < 150 && exec.body().present && !exec.body().dead; ++k) {
        if (!autoplayer && coming >= 0) {
            exec.Play({MoveKind::kJump, {9, 7}, {11, 8}, 1, 0, 2});
            break;
        }
        exec.Frame(0);
    }
    for (int k = 0; k < 120 && exec.body().present && !exec.body().dead; ++k)
        exec.Frame(0);
    ASSERT_GE(coming, 0) << "the flies never came at the body";
    ASSERT_GE(aloft, 0) << "the body never left the ground";
    if (autoplayer) {
        EXPECT_LE(aloft - coming, 3);
        EXPECT_EQ(autoplay::SpotOf(exec.body()), (walk::Spot{11, 8}));
        EXPECT_EQ(lowestLife, before.life) << "life " << before.life << " -> " << lowestLife;
    } else {
        EXPECT_GE(aloft - coming, 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayJumpsToRefuge, testing::Bool(),
                         autoplay::BoolCaseNames("TheAutoplayer", "FromItsMark"));

// A tomb lord walking away from the player (columns 6 and 7, facing left), the player standing
// still four tiles behind it on its floor: the lord turns to it at once and looses its flies 14
// frames after the turn. The turn's picture goes on from the frame the walk's had come to: from
// its first frame the turn takes some 27 frames, from its sixth some 7. The flies' timing, read
// from the room as it stands at the start, finds a body that stands there till 12 frames before
// the real lord's first bite clear of them, and one that stands there 10 frames past it met.
// The lord's walk and its picture are set by hand: the case times the turn from a chosen frame
// of the walk, which a lord reached by play would come to only by chance.
class AutoplayLordTurns : public AutoplayHazardRooms, public testing::WithParamInterface<double> {};

TEST_P(AutoplayLordTurns, BeforeItLoosesItsFliesAtABodyBehindIt) {
    const double picture = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    Lay(11);
    CObjectInstance* lord = Create(res::object::oTombLord, 96, 128);
    Set(lord, "facing", 0);  // left
    Set(lord, "status", 1);  // walking
    Set(lord, "sprite_index", res::sprite::sTombLordWalkL);
    Set(lord, "image_index", picture);
    // Read before the lord's first step, in which it begins to turn.
    ExpectTheFliesTimedToTheFirstBite(90, 12);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayLordTurns, testing::Values(0.0, 5.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return std::string(info.param < 1 ? "FromTheWalksFirstPicture"
                                                               : "FromItsSixth");
                         });

// A tomb lord set walking right along a floor (row 11) from columns 8 and 9 toward a wall two
// bricks high at column 11 or 12, the player standing still behind it on a step one high (row 10,
// columns 1 to 6): in the lord's rows, but too high for its turn to a body close behind it on its
// floor. At the wall it turns, whatever its rest since its last turn, and looses its flies at the
// player.
class AutoplayLordTurnsAtAWall : public AutoplayHazardRooms,
                                 public testing::WithParamInterface<int> {
protected:
    // The room, with the lord set walking; the lord.
    CObjectInstance* Walking() {
        for (int c = 7; c < 25; ++c)
            Create(res::object::oBrick, float(16 * c), 16 * 11);
        for (int c = 1; c <= 6; ++c)
            Create(res::object::oBrick, float(16 * c), 16 * 10);
        for (int r : {9, 10})
            Create(res::object::oBrick, float(16 * (10 + GetParam())), float(16 * r));
        Player(16 * 5 + 8, 152);
        CObjectInstance* lord = Create(res::object::oTombLord, 128, 144);
        Set(lord, "facing", 1);  // right
        for (int k = 0; k < 10 && GetReal(lord, "status") != 1; ++k)
            Frame(0);
        return lord;
    }
};

// The flies' timing, read once the walk has begun, finds a body that stands there till 20 frames
// before the real lord's first bite clear of them (the flies go 3 to 5 px a frame, and the timing
// takes the fastest), and one that stands there 10 frames past it met; without the turn at the
// wall both are clear.
TEST_P(AutoplayLordTurnsAtAWall, AndLoosesItsFliesAtABodyBehindIt) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    CObjectInstance* lord = Walking();
    ASSERT_EQ(GetReal(lord, "status"), 1) << "the lord never set off";
    ExpectTheFliesTimedToTheFirstBite(240, 20);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayLordTurnsAtAWall, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 1 ? "AtColumn11" : "AtColumn12");
                         });

// A tomb lord set walking right from the floor's left end (columns 1 and 2) under a ledge (top
// row 3, columns 0 to 8); the player on the ledge at column 3 stands still 40 frames, then walks
// off its end into the lord's rows ahead of it and stands there. The lord looses its flies only
// once the body has come into its rows, and they bite it there. The flies' timing, read from the
// room as it stands at the start, finds the way met by its last 20 frames after the first bite
// (it takes the lord where it stood, not walked on toward the body); timed as if the lord loosed
// them at once, it finds them gone before the body lands.
TEST_F(AutoplayHazardRooms, ALordLoosesItsFliesOnceTheBodyComesIntoItsRows) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    LayLedge(3);
    LordAtTheLeftEnd();
    Frames(1);
    const walk::Grid grid = Look();
    const autoplay::Hazards start = Threats();
    const autoplay::Body before = Read();
    std::vector<std::pair<double, double>> path;
    int bitten = -1;
    for (int k = 0; k < 300 && (bitten < 0 || k <= bitten + 20); ++k) {
        Frame(k >= 40 && Read().y < 100 ? autoplay::kRight : 0u);
        path.push_back({Read().x, Read().y});
        if (bitten < 0 && Read().life < before.life) bitten = k;
    }
    ASSERT_GT(bitten, 60) << "never bitten, or before the body came down";
    EXPECT_TRUE(autoplay::FliesMeetOnTheWay(grid, start, path)) << "bitten after " << bitten;
}

// A tomb lord at the floor's left end looses its flies at the player ahead of it in its rows
// (column 12), and some rise over them. A place over the rows where one of them went is out of
// reach of a volley a body there would draw (none: it is out of the lord's rows), but in reach of
// the one a body on its way there from the rows draws: no refuge from flies loosed meanwhile.
TEST_F(AutoplayHazardRooms, AVolleyDrawnInALordsRowsReachesOverThem) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    Lay(12);
    LordAtTheLeftEnd();
    Frames(1);
    const walk::Grid grid = Look();
    const autoplay::Hazards start = Threats();
    // The highest a fly went over columns 8 to 10, where a body's middle 4 px under it is out of
    // the lord's rows (40 px or more over their middle, 144).
    std::optional<std::pair<double, double>> over;
    for (int k = 0; k < 120; ++k) {
        Frame(0);
        for (const autoplay::Hazard& h : Threats())
            if (h.kind == autoplay::Hazard::kFly && h.x >= 128 && h.x < 176 && h.y + 4 <= 104 &&
                (!over || h.y < over->second - 4))
                over = {h.x, h.y + 4};
    }
    ASSERT_TRUE(over) << "no fly rose over the lord's rows";
    const auto [x, y] = *over;
    EXPECT_FALSE(autoplay::FliesReach(grid, start, x, y)) << x << "," << y;
    EXPECT_TRUE(autoplay::FliesReachOnceDrawn(grid, start, x, y)) << x << "," << y;
}

// A tomb lord paces a floor (row 14, columns 5 to 10) between walls two bricks high at columns 4
// and 11, setting off right from column 5, 7 or 9. The player starts on a ledge (row 3, columns
// 0 to 3) over the left wall: the way to the goal (2,16), in a shaft under the ledge behind that
// wall, walks off the ledge onto the wall's top (4,11), a drop of nine rows that stuns the body
// a second in the lord's rows, and on off the wall into the shaft. The drop is held till the
// lord's flies would not come while the body lies there: it comes to the goal with only the
// drop's own life lost. With the drop timed at a walk's pace and no stun, from column 7 it is made
// as the lord nears its right wall, which it turns at and looses its flies at the body lying on
// the wall's top.
class AutoplayStunnedBeforeALord : public AutoplayHazardRooms,
                                   public testing::WithParamInterface<int> {};

TEST_P(AutoplayStunnedBeforeALord, TheDropWaitsTillTheFliesWouldNotComeWhileItLies) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int c = 0; c <= 3; ++c) {
        Create(res::object::oBrick, float(16 * c), 16 * 3);
        Create(res::object::oBrick, float(16 * c), 16 * 17);
    }
    for (int c = 4; c <= 11; ++c)
        Create(res::object::oBrick, float(16 * c), 16 * 14);
    for (int r : {12, 13})
        for (int c : {4, 11})
            Create(res::object::oBrick, float(16 * c), float(16 * r));
    Player(16 * 3 + 8, 16 * 2 + 8);
    NoItems();
    Set(Create(res::object::oTombLord, float(16 * GetParam()), 16 * 12), "facing", 1);
    Frames(1);
    const autoplay::Body before = Read();
    const autoplay::Outcome out = autoplay::PlayTo(*this, {2, 16}, 2000);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_EQ(lowestLife, before.life - 1) << out.log;  // the drop's own
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayStunnedBeforeALord, testing::Values(5, 7, 9),
                         [](const testing::TestParamInfo<int>& info) {
                             return "FromColumn" + std::to_string(info.param);
                         });

// A tomb lord paces a ledge (row 10, columns 0 to 12) from the wall at its left end to a brick
// over its right end, in its upper row, where it turns standing over the shaft of a ladder that
// rises past the ledge's end from the floor (row 15) to an upper floor (row 6) and the goal on
// it. Every climb up that ladder goes through the lord's rows; the way round, up a ladder at
// column 36, is dearer. A lord that sets off toward the ladder cuts the climb with its flies
// again and again: after four runs from them the autoplayer gives the climb up, takes the way
// round and comes to the goal unhurt. One that sets off from the ladder cuts it three times and
// the climb is kept, the body bitten once on its way up.
struct SChasedOff {
    int facing;  // the lord's, setting off from the ledge's middle: 1 right, 0 left
    bool givenUp;
    const char* name;
};

class AutoplayChasedOff : public AutoplayHazardRooms,
                          public testing::WithParamInterface<SChasedOff> {
protected:
    void Frame(uint32_t held) override {
        AutoplayHazardRooms::Frame(held);
        const autoplay::Body b = Read();
        if (b.present) farthest = std::max(farthest, b.x);
    }
    double farthest = 0;  // the player's middle, farthest right
};

TEST_P(AutoplayChasedOff, AClimbTheFliesKeepCuttingIsGivenUpForTheWayRound) {
    const SChasedOff& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int col = 0; col < 40; ++col)
        Create(res::object::oBrick, float(16 * col), 16 * 15);
    for (int col = 0; col <= 12; ++col)
        Create(res::object::oBrick, float(16 * col), 16 * 10);
    for (int r = 8; r <= 9; ++r)
        Create(res::object::oBrick, 0, float(16 * r));
    Create(res::object::oBrick, 16 * 14, 16 * 8);
    for (int col = 14; col <= 35; ++col)
        Create(res::object::oBrick, float(16 * col), 16 * 6);
    for (int r = 5; r <= 14; ++r)
        for (int col : {13, 36})
            Create(res::object::oLadderOrange, float(16 * col), float(16 * r));
    Player(16 * 8 + 8, 16 * 14 + 8);
    NoItems();
    Set(Create(res::object::oTombLord, 96, 128), "facing", c.facing);
    Frames(1);
    const autoplay::Body before = Read();
    const autoplay::Outcome out = autoplay::PlayTo(*this, {18, 5}, 3000);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_EQ(out.log.find("given up after 4 runs from flies: climb (13,10)->(13,9)") !=
                  std::string::npos,
              c.givenUp)
        << out.log;
    EXPECT_EQ(farthest > 16 * 35, c.givenUp) << "farthest right " << farthest;
    if (c.givenUp) EXPECT_EQ(lowestLife, before.life) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayChasedOff,
                         testing::Values(SChasedOff{1, true, "SettingOffTowardTheLadder"},
                                         SChasedOff{0, false, "SettingOffFromIt"}),
                         [](const testing::TestParamInfo<SChasedOff>& info) {
                             return std::string(info.param.name);
                         });

// A tomb lord at the floor's left end looses its flies at the player ahead of it, who backs off
// right from them along a floor with a one-tile hole at column 12 and a smash trap at its
// bottom, a row under the floor: a body over the hole is in the trap's column, and the trap rises
// into it as it drops in. The executor stops a tile short of the hole, out of reach of the flies'
// knock (their bites take two lives, the trap's blow all of them); right held walks in and is
// struck.
class AutoplayFliesOverATrap : public AutoplayHazardRooms,
                               public testing::WithParamInterface<char> {};

TEST_P(AutoplayFliesOverATrap, TheFlightFromThemNeverStepsOverIt) {
    const char how = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    LayBut(12);
    Create(res::object::oSmashTrap, 16 * 12, 16 * 11);
    Create(res::object::oBrick, 16 * 12, 16 * 12);
    Player(16 * 8 + 8, 152);
    LordAtTheLeftEnd();
    Frames(1);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchLords(how == 'a');
    exec.Settle(0);
    double farthest = exec.body().x;
    for (int k = 0; k < 120 && exec.body().present && exec.body().life > 0 && !smashed; ++k) {
        exec.Frame(how == 'f' ? autoplay::kRight : 0u);
        farthest = std::max(farthest, exec.body().x);
    }
    EXPECT_EQ(smashed, how == 'f');
    if (how == 'a') {
        EXPECT_GT(farthest, 16 * 9) << "never backed off from the flies";
        EXPECT_LT(farthest, 16 * 12) << "stepped over the hole";
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayFliesOverATrap, testing::Values('a', 'f'),
                         [](const testing::TestParamInfo<char>& info) {
                             return std::string(info.param == 'a' ? "TheAutoplayer" : "RightHeld");
                         });

// A tomb lord at the floor's left end looses its flies at the player ahead of it, who backs off
// right from them toward a smash trap resting on the floor at column 17, out of its sight at
// first: once in sight the trap slides along the floor at the body, which the executor jumps
// whatever the flies do (their bites take two lives, its blow all of them). Right held with run
// meets it.
class AutoplayFliesAndATrap : public AutoplayHazardRooms,
                              public testing::WithParamInterface<char> {};

TEST_P(AutoplayFliesAndATrap, ATrapSlidingAtTheFlightIsJumped) {
    const char how = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    Lay(8);
    Create(res::object::oSmashTrap, 16 * 17, 16 * 9);
    LordAtTheLeftEnd();
    Frames(1);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchLords(how == 'a');
    exec.Settle(0);
    bool slid = false;
    for (int k = 0; k < 150 && exec.body().present && exec.body().life > 0 && !smashed; ++k) {
        exec.Frame(how == 'f' ? autoplay::kRight | autoplay::kRun : 0u);
        slid = slid || !autoplay::Resting(Threats());
    }
    EXPECT_TRUE(slid) << "the trap never saw the player";
    EXPECT_EQ(smashed, how == 'f');
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayFliesAndATrap, testing::Values('a', 'f'),
                         [](const testing::TestParamInfo<char>& info) {
                             return std::string(info.param == 'a' ? "TheAutoplayer"
                                                                  : "RightHeldWithRun");
                         });

struct SUnder {
    const char* name;
    int trapRow;  // the smash trap's row over column 9, a brick over it
    autoplay::MoveKind kind;
    int runUp;
    bool planned, hurt;
};
void PrintTo(const SUnder& c, std::ostream* out) {
    *out << c.name;
}

class AutoplayUnderTraps : public AutoplayHazardRooms,
                           public testing::WithParamInterface<SUnder> {};

// Along the floor from column 6 under a smash trap hanging three or five tiles over column 9: a
// body lined up under the trap draws it down its column, but a walk or a jump across the column,
// from a standstill or at a run, is by before the trap comes. Each move is played by the
// player's buttons, whether the planner would take it or not. The planner walks across but
// jumps none: in a level the trap may be on its way already, and there such jumps were struck.
TEST_P(AutoplayUnderTraps, APassUnderASmashTrapIsPlannedOnlyWhereThePlayerComesThrough) {
    const SUnder& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(3);
    Create(res::object::oBrick, 16 * 9, float(16 * (c.trapRow - 1)));
    Create(res::object::oSmashTrap, 16 * 9, float(16 * c.trapRow));
    Frames(1);
    const walk::Grid grid = Look();
    const autoplay::NoStop noStop(grid, Threats());
    // A walk is planned tile by tile: the one into the trap's column goes on across it.
    bool planned = false;
    for (int from : {6, 8}) {
        std::vector<autoplay::Move> moves = autoplay::MovesFrom(grid, {from, 9});
        noStop.Adjust(grid, moves);
        for (const autoplay::Move& m : moves)
            planned = planned || (m.kind == c.kind && m.to.column >= 10);
    }
    EXPECT_EQ(planned, c.planned);

    const autoplay::Body before = Read();
    autoplay::Executor exec(*this, grid);
    exec.Settle();
    exec.Play({MoveKind::kWalk, {3, 9}, {6 - c.runUp, 9}, 1, 0, 3});
    if (c.runUp > 0) exec.Play({MoveKind::kWalk, {6 - c.runUp, 9}, {6, 9}, 1, 0, 1});
    const int to = c.kind == MoveKind::kJump && c.runUp < 2 ? 10 + c.runUp : 12;
    exec.Play({c.kind, {6, 9}, {to, 9}, 1, c.runUp, 6});
    for (int k = 0; k < 60 && exec.body().present; ++k)
        exec.Frame(0);
    const autoplay::Body after = exec.body();
    EXPECT_EQ(after.dead || after.life < before.life, c.hurt)
        << "life " << before.life << " -> " << after.life << " at " << after.x << "," << after.y;
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, AutoplayUnderTraps,
    testing::Values(SUnder{"WalkUnderFromThreeOver", 6, MoveKind::kWalk, 0, true, false},
                    SUnder{"WalkUnderFromFiveOver", 4, MoveKind::kWalk, 0, true, false},
                    SUnder{"RunningJumpUnderFromThreeOver", 6, MoveKind::kJump, 2, false, false},
                    SUnder{"RunningJumpUnderFromFiveOver", 4, MoveKind::kJump, 2, false, false},
                    SUnder{"StandingJumpUnderFromThreeOver", 6, MoveKind::kJump, 0, false, false},
                    SUnder{"StandingJumpUnderFromFiveOver", 4, MoveKind::kJump, 0, false, false},
                    SUnder{"ShortJumpUnderFromThreeOver", 6, MoveKind::kJump, 1, false, false}),
    [](const testing::TestParamInfo<SUnder>& info) { return std::string(info.param.name); });

// Off a ledge down column 9 under a smash trap hanging two tiles over the ledge's row: the trap
// follows the body down its column and strikes it where it lands.
TEST_F(AutoplayHazardRooms, AFallDownASmashTrapsColumnIsStruckAndNotPlanned) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    LayLedge(5);
    Create(res::object::oBrick, 16 * 9, 16);
    Create(res::object::oSmashTrap, 16 * 9, 32);
    Frames(1);
    const walk::Grid grid = Look();
    const autoplay::NoStop noStop(grid, Threats());
    std::vector<autoplay::Move> moves = autoplay::MovesFrom(grid, {8, 5});
    noStop.Adjust(grid, moves);
    for (const autoplay::Move& m : moves)
        EXPECT_NE(m.to.column, 9) << autoplay::Describe(m);

    const autoplay::Body before = Read();
    autoplay::Executor exec(*this, grid);
    exec.Settle();
    exec.Play({MoveKind::kWalk, {3, 5}, {8, 5}, 1, 0, 5});
    exec.Play({MoveKind::kWalkOff, {8, 5}, {9, 9}, 1, 0, 4});
    for (int k = 0; k < 60 && exec.body().present; ++k)
        exec.Frame(0);
    const autoplay::Body after = exec.body();
    EXPECT_TRUE(after.dead || after.life < before.life)
        << "life " << before.life << " -> " << after.life << " at " << after.x << "," << after.y;
}

// A bomb set down on the floor at (10, 11) beside a step, a wall at its back: the nearest spot out
// of its blast is the top of a pillar three high two tiles off, reached from the step, whose
// brick foot the blast breaks. Bricks over it hold the top up; push blocks fall and spear blocks
// collapse, so the body waits past the pillar on the floor beyond; with a wall there too, nowhere
// is out of the blast.
TEST(AutoplayBlastShelter, GroundTheBlastTakesFromUnderTheBodyIsNoShelter) {
    struct {
        const char* name;
        uint8_t pillar;  // what the pillar is made of: a block kind, or 0 for spear blocks
        bool wallPast;
        walk::Spot shelter;
    } const cases[] = {
        {"brick pillar", walk::kSolid, false, {12, 8}},
        {"brick pillar, walled past", walk::kSolid, true, {12, 8}},
        {"push blocks", walk::kPush, false, {13, 11}},
        {"spear blocks", 0, false, {13, 11}},
        {"spear blocks, walled past", 0, true, {-1, -1}},
    };
    for (const auto& c : cases) {
        walk::Grid g(30, 14);
        autoplay::Hazards spears;
        for (int col = 0; col < 30; ++col)
            for (int r = 12; r < 14; ++r)
                g.Set(col, r, walk::kSolid);
        for (int r = 0; r < 12; ++r) {
            g.Set(8, r, walk::kSolid);
            if (c.wallPast) g.Set(13, r, walk::kSolid);
        }
        g.Set(11, 11, walk::kSolid);
        g.Set(12, 11, walk::kSolid);
        for (int r = 9; r < 11; ++r) {
            g.Set(12, r, c.pillar ? c.pillar : walk::kSolid);
            if (!c.pillar) spears.push_back(At(Hazard::kSpears, 12, r));
        }
        const walk::Spot shelter = autoplay::BlastShelter(g, spears, {10, 11});
        EXPECT_EQ(shelter, c.shelter)
            << c.name << ": (" << shelter.column << "," << shelter.row << ")";
    }
}

// A room of real bricks and a spear trap like it: the player stands on the floor at (10, 11),
// a wall at its back, facing right, and the way on is down through the floor under a bomb set
// there into a pocket (10, 15). The bomb rolls against the brick beside it, and its blast breaks
// the pillar's brick foot two tiles on. Over bricks the body waits the blast out on the pillar's
// top; over spear blocks on the floor past it, for the spears collapse with their foot. With a
// wall past the pillar too, and one bomb, no bomb is set down: nowhere is out of the blast (the
// player has no rope to climb out of it), and the way stays shut.
class AutoplayBlastShelters : public AutoplayHazardRooms,
                              public testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(AutoplayBlastShelters, NotOnAPillarTheBlastBringsDown) {
    const auto [spears, wallPast] = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    GoTo(res::room::rLevel);  // items are used in a level's rooms only
    RunTheGameClock();
    const auto brick = [&](int c, int r) {
        Create(res::object::oBrick, float(16 * c), float(16 * r));
    };
    for (int c = 0; c < 30; ++c)
        for (int r = 9; r <= 16; ++r)
            if ((c <= 9 || r >= 12) && !(c >= 9 && c <= 11 && (r == 14 || r == 15))) brick(c, r);
    for (int c = 0; c <= 9; ++c)
        for (int r = 0; r < 9; ++r)
            brick(c, r);
    if (wallPast)
        for (int r = 0; r < 12; ++r)
            brick(13, r);
    brick(11, 11);
    brick(12, 11);
    if (spears) {
        Create(res::object::oSpearTrapTop, 192, 144);
        Create(res::object::oSpearTrapBottom, 192, 160);
    } else {
        brick(12, 9);
        brick(12, 10);
    }
    Player(16 * 10 + 6, 16 * 11 + 8);
    Frames(1);
    for (int k = 0; k < 2; ++k)
        Frame(autoplay::kRight);  // to face right
    CObjectInstance* p = First(res::object::oPlayer1);
    Run("scrPlayerRopes", p, {gm::Get(p, "index"), 0});
    if (wallPast) Run("scrPlayerBombs", p, {gm::Get(p, "index"), 1});
    const double before = Read().life;
    const autoplay::Outcome out = autoplay::PlayTo(*this, {10, 15}, 1500);
    EXPECT_EQ(out.reached, !wallPast) << out.log;
    EXPECT_EQ(out.bombs, wallPast ? 0 : 1) << out.log;
    EXPECT_EQ(lowestLife, before) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayBlastShelters,
                         testing::Values(std::tuple{false, false}, std::tuple{true, false},
                                         std::tuple{true, true}),
                         [](const testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                             return std::string(std::get<0>(info.param) ? "SpearPillar"
                                                                        : "BrickPillar") +
                                    (std::get<1>(info.param) ? "WalledPastFails" : "");
                         });

// A tomb lord walks off left along a floor (row 10, columns 1 to 21, walls at both ends) from
// the player, who sets a bomb down at (12, 9); a ladder rises at column 16 from the floor to a
// ledge at row 6. The lord turns at its wall and looses its flies at a body ahead of it in its
// rows, and a body waiting out the blast holds still some 150 frames. The planner waits it out
// up the ladder at (16, 6), over the flies' band, and the body there is unhurt. Waited out along
// the floor three tiles on, as the nearest spot out of the blast was taken before, or a tile
// lower on the ladder, where the body's middle is still in the band, it is bitten. The body goes
// by the planner's moves and holds still with the flies unwatched: what the case shows is where
// it stands through the fuse.
struct SShelterFromFlies {
    walk::Spot shelter;  // where the blast is waited out; {-1, -1}: where the planner says
    bool bitten;
    const char* name;
};

class AutoplayShelterFromFlies : public AutoplayHazardRooms,
                                 public testing::WithParamInterface<SShelterFromFlies> {};

TEST_P(AutoplayShelterFromFlies, ABlastIsWaitedOutOfATombLordsRows) {
    const SShelterFromFlies& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    GoTo(res::room::rLevel);  // items are used in a level's rooms only
    RunTheGameClock();
    const auto brick = [&](int col, int r) {
        Create(res::object::oBrick, float(16 * col), float(16 * r));
    };
    for (int col = 0; col < 30; ++col)
        for (int r = 10; r <= 11; ++r)
            brick(col, r);
    for (int r = 8; r <= 9; ++r) {
        brick(0, r);
        brick(22, r);
    }
    for (int r = 5; r <= 9; ++r)
        Create(res::object::oLadderOrange, 16 * 16, float(16 * r));
    for (int col = 17; col <= 19; ++col)
        brick(col, 6);
    Player(16 * 12 + 8, 16 * 9 + 8);
    Set(Create(res::object::oTombLord, 48, 128), "facing", 0);
    Frames(1);
    const double before = Read().life;
    const walk::Grid grid = Look();
    const walk::Spot planned = autoplay::BlastShelter(grid, Threats(), {12, 9});
    EXPECT_EQ(planned, (walk::Spot{16, 6}));
    const walk::Spot shelter = c.shelter.column < 0 ? planned : c.shelter;
    autoplay::Executor exec(*this, grid);
    exec.Settle();
    ASSERT_TRUE(exec.SetBombDown());
    for (const autoplay::Move& m : autoplay::Plan(grid, autoplay::SpotOf(exec.body()), shelter))
        exec.Play(m);
    for (int k = 0; k < 160 && exec.body().present; ++k)
        exec.Frame(0);
    EXPECT_EQ(lowestLife < before, c.bitten) << "life " << before << " -> " << lowestLife;
    if (!c.bitten) EXPECT_EQ(autoplay::SpotOf(exec.body()), shelter);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayShelterFromFlies,
                         testing::Values(SShelterFromFlies{{-1, -1}, false, "UpTheLadderAsPlanned"},
                                         SShelterFromFlies{{15, 9}, true, "AlongTheFloor"},
                                         SShelterFromFlies{
                                             {16, 7}, true, "OnTheLadderInTheRowOverTheLords"}),
                         [](const testing::TestParamInfo<SShelterFromFlies>& info) {
                             return std::string(info.param.name);
                         });

// A tomb lord in a pocket three tiles wide (row 9, columns 1 to 3, a wall four bricks high at
// column 4), the player on a ledge over it (row 4, columns 4 to 10); the goal in a room under the
// floor (rows 11 and 12), right under the pocket. A bomb set down in the pocket opens the nearest
// way, but nowhere in the pocket is out of its blast: it is waited out up a rope thrown first,
// which hangs in the hands a second beside the lord. The autoplayer sets its bomb down on the
// floor past the wall instead, out of the lord's rows, and its blast opens the wall's foot and
// the floor into the room under it. The same plan is made whatever the random draws: it is
// played from several seeds. What comes after is theirs: the opened wall lets the lord's flies
// along the floor, and where they scatter decides whether the body gets down to the goal, so
// that is not asked here.
class AutoplayBombOffALordsFloor : public AutoplayHazardRooms,
                                   public testing::WithParamInterface<double> {};

TEST_P(AutoplayBombOffALordsFloor, RatherThanWaitedOutUpARopeOnIt) {
    const double seed = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    GoTo(res::room::rLevel);  // items are used in a level's rooms only
    RunTheGameClock();
    const auto brick = [&](int col, int r) {
        Create(res::object::oBrick, float(16 * col), float(16 * r));
    };
    for (int col = 0; col <= 24; ++col) {
        brick(col, 10);
        brick(col, 13);
    }
    for (int r = 0; r <= 12; ++r) {
        brick(0, r);
        brick(24, r);
    }
    for (int r = 6; r <= 9; ++r)
        brick(4, r);
    for (int col = 4; col <= 10; ++col)
        brick(col, 5);
    Player(16 * 8 + 8, 16 * 4 + 8);
    Set(First(res::object::oPlayer1), "invincible", 999999);  // as the chat's protect leaves it
    Set(Create(res::object::oTombLord, 16, 128), "facing", 1);
    Call("random_set_seed", {seed});
    Frames(1);
    const autoplay::Outcome out = autoplay::PlayTo(*this, {2, 12}, 2400);
    EXPECT_EQ(out.bombs, 1) << "seed " << seed << "\n" << out.log;
    EXPECT_EQ(out.ropes, 0) << "seed " << seed << "\n" << out.log;
    EXPECT_NE(out.log.find("bombs set down off a tomb lord's floor"), std::string::npos)
        << "seed " << seed << "\n"
        << out.log;
    const walk::Grid after = Look();
    for (const walk::Spot opened : {walk::Spot{4, 8}, {4, 9}, {3, 10}, {4, 10}, {5, 10}, {6, 10}})
        EXPECT_EQ(after.At(opened.column, opened.row) & walk::kSolid, 0)
            << "seed " << seed << ": (" << opened.column << "," << opened.row << ")\n"
            << after.Text();
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayBombOffALordsFloor, testing::Values(1.0, 4.0, 7.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return "Seed" + std::to_string(int(info.param));
                         });

class AutoplayExitBesideATrap : public AutoplayHazardRooms,
                                public testing::WithParamInterface<bool> {};

// Off a ledge down column 9 into an exit door on the floor with a smash trap beside it: the
// trap slides at the body as it lands, and the door held through the fall takes the player
// out of its reach on the frame it lands. Pressed once the body has come to rest on its mark the
// player is out a frame before the blow, and a moment's pause there is a frame too many: the
// trap strikes first. The planner marks such an exit for its route in to hold the door.
TEST_P(AutoplayExitBesideATrap, TheDoorHeldThroughTheFallTakesThePlayerBeforeTheTrap) {
    const bool held = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    LayLedge(5);
    Create(res::object::oExit, 16 * 9, 16 * 9);
    Create(res::object::oSmashTrap, 16 * 10, 16 * 9);
    Frames(1);
    const walk::Grid grid = Look();
    EXPECT_TRUE(autoplay::NoStop(grid, Threats(), {9, 9}).RushIn());
    EXPECT_FALSE(autoplay::NoStop(grid, Threats(), {5, 5}).RushIn());

    const autoplay::Body before = Read();
    autoplay::Executor exec(*this, grid);
    exec.Settle();
    exec.Play({MoveKind::kWalk, {3, 5}, {8, 5}, 1, 0, 5});
    IntoTheDoor(exec, {MoveKind::kWalkOff, {8, 5}, {9, 9}, 1, 0, 4}, held, held ? 0 : 2);
    EXPECT_EQ(lowestLife < before.life, !held) << "life " << before.life << " -> " << lowestLife;
    if (held) EXPECT_TRUE(exited);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayExitBesideATrap, testing::Bool(),
                         autoplay::BoolCaseNames("DoorHeld", "DoorPressedAMomentAfterLanding"));

// An exit door on a ledge two bricks high, a spear block pair on the floor beside it, its top
// level with the door. The jump from the floor up onto the tile before the door comes short,
// hangs on the ledge and climbs on with a drift that carries the body into the door's tile; the
// jump rises through the lower block's sight, and in a level its spears, which reach up into the
// door's tile, came out as the body drifted there and struck it. The door held through the jump
// takes the player out as it drifts in, within that one move, with no walk on into the door.
TEST_F(AutoplayHazardRooms, AJumpUpBesideASpearGuardedExitCarriesOnThroughTheDoor) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    area_ = 0;
    Lay(2);
    for (int c = 4; c <= 6; ++c)
        Create(res::object::oBrick, float(16 * c), 144);
    for (int c = 5; c <= 6; ++c)
        Create(res::object::oBrick, float(16 * c), 128);
    Create(res::object::oSpearTrapTop, 16 * 7, 112);
    Create(res::object::oSpearTrapBottom, 16 * 7, 128);
    Create(res::object::oExit, 16 * 6, 112);
    Frames(1);
    const autoplay::Body before = Read();
    const autoplay::Outcome out = autoplay::PlayTo(*this, {6, 7}, 1200);
    EXPECT_TRUE(exited) << out.log;
    EXPECT_EQ(lowestLife, before.life) << out.log;
    EXPECT_EQ(out.moves, 1) << out.log;
}

class AutoplayBlastsATrap : public AutoplayHazardRooms, public testing::WithParamInterface<bool> {};

// A smash trap set in a floor five bricks deep, under a gap in a wall: the only way on passes
// over it, in its column. The autoplayer sets a bomb down beside it, out of its sight, and goes
// on once the blast has broken it; with no bombs the way stays barred.
TEST_P(AutoplayBlastsATrap, OverItOnceABlastBesideItBreaksIt) {
    const bool bombs = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    GoTo(res::room::rLevel);  // items are used in a level's rooms only
    for (int c = 0; c < 25; ++c)
        for (int r = 8; r <= 12; ++r)
            if (c != 12 || r != 8) Create(res::object::oBrick, float(16 * c), float(16 * r));
    for (int r = 0; r <= 5; ++r)
        Create(res::object::oBrick, 192, float(16 * r));
    Create(res::object::oSmashTrap, 192, 128);
    Player(16 * 3 + 8, 16 * 7 + 8);
    Frames(1);
    if (!bombs) NoItems();
    const autoplay::Outcome out = autoplay::PlayTo(*this, {20, 7}, 1500);
    EXPECT_EQ(out.reached, bombs) << out.log;
    EXPECT_EQ(out.bombs, bombs ? 1 : 0) << out.log;
    EXPECT_FALSE(smashed) << out.log;
    EXPECT_EQ(InstanceCount(res::object::oSmashTrap), bombs ? 0 : 1) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayBlastsATrap, testing::Bool(),
                         autoplay::BoolCaseNames("FourBombs", "NoBombsFails"));

// A den's floor with a gap three tiles wide broken into it, a block on the floor short of the gap
// in the way of a run-up to it, and a ledge over the block: the way on is a bomb. Set down on the
// block, its blast leaves a gap five tiles wide with a take-off before it, but only where the
// bomb rests as planned; set down a little off its tile's middle, it breaks the take-off too, and
// no jump clears what is left. So the bomb goes on the ledge's end, whose blast opens the way
// wherever it rests (the ceiling over a standing jump across the gap), and the player goes on
// after it. With no bombs the way stays shut.
class AutoplayBlastWherever : public AutoplayIceRooms, public testing::WithParamInterface<bool> {};

TEST_P(AutoplayBlastWherever, TheBombGoesWhereTheWayOpensWhereverItRests) {
    const bool bombs = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    GoTo(res::room::rLevel);  // items are used in a level's rooms only
    RunTheGameClock();
    // Rows 3 to 10; under the floor's gaps the room is open down to its bottom.
    const char* const rows[] = {
        "...########..##########..........#", ".............##########..#..####.#",
        "...............##..#.....#..####.#", ".........................##.####.#",
        ".......###.#.............#.......#", ".......................#########.#",
        "..........#............########..#", "######.#####...###################",
    };
    for (int r = 0; r < 8; ++r)
        for (int c = 0; rows[r][c]; ++c)
            if (rows[r][c] == '#') Create(res::object::oBrick, float(16 * c), float(16 * (r + 3)));
    Player(16 * 9 + 8, 16 * 9 + 8);
    Frames(1);
    if (bombs) {
        CObjectInstance* p = First(res::object::oPlayer1);
        Run("scrPlayerRopes", p, {gm::Get(p, "index"), 0});  // a rope up to the ledge is no way on
    } else {
        NoItems();
    }
    const walk::Grid grid = Look();
    const walk::Spot from{9, 9}, goal{23, 7}, block{10, 8};
    // The block's way, the bomb's side as planned and either way with all it may break.
    const walk::Spot shelter = autoplay::BlastShelter(grid, {}, block);
    EXPECT_FALSE(autoplay::Plan(autoplay::WithBlast(grid, block, 1), shelter, goal).empty());
    EXPECT_TRUE(autoplay::Plan(autoplay::WithBlast(grid, block, 0, false), shelter, goal).empty());
    const std::vector<walk::Spot> plan = autoplay::BombsToGoal(grid, from, goal, 4);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan.front(), (walk::Spot{11, 6}));

    const autoplay::Outcome out = autoplay::PlayTo(*this, goal, 1500);
    EXPECT_EQ(out.reached, bombs) << out.log;
    EXPECT_EQ(out.bombs, bombs ? 1 : 0) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayBlastWherever, testing::Bool(),
                         autoplay::BoolCaseNames("FourBombs", "NoBombsFails"));

class AutoplayExitOverATrap : public AutoplayHazardRooms,
                              public testing::WithParamInterface<bool> {};

// An exit door on a smash trap set in the floor, walked into along the floor: the trap rises at
// the body the frame it comes over the trap's middle, and the door held on the way in takes the
// player through before it strikes; pressed once the body is at rest, the trap strikes first.
// The planner marks such an exit for its route in to hold the door.
TEST_P(AutoplayExitOverATrap, TheDoorHeldOnTheWayInTakesThePlayerBeforeTheTrap) {
    const bool held = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    LayBut(9);
    Create(res::object::oSmashTrap, 16 * 9, 160);
    Create(res::object::oExit, 16 * 9, 16 * 9);
    Player(16 * 5 + 8, 152);
    Frames(1);
    const walk::Grid grid = Look();
    EXPECT_TRUE(autoplay::NoStop(grid, Threats(), {9, 9}).RushIn());
    EXPECT_FALSE(autoplay::NoStop(grid, Threats(), {13, 9}).RushIn());

    const autoplay::Body before = Read();
    autoplay::Executor exec(*this, grid);
    exec.Settle();
    IntoTheDoor(exec, {MoveKind::kWalk, {5, 9}, {9, 9}, 1, 0, 4}, held);
    EXPECT_EQ(lowestLife < before.life, !held) << "life " << before.life << " -> " << lowestLife;
    if (held) EXPECT_TRUE(exited);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayExitOverATrap, testing::Bool(),
                         autoplay::BoolCaseNames("DoorHeld", "DoorPressedAtRest"));

struct SDodge {
    const char* name;
    bool down;   // the trap hangs five tiles over column 9, else it stands on the floor at 18
    bool waits;  // the player waits by the executor's Wait, else holding no button
};
void PrintTo(const SDodge& c, std::ostream* out) {
    *out << c.name;
}

class AutoplayDodges : public AutoplayHazardRooms, public testing::WithParamInterface<SDodge> {};

// A smash trap set off by a player that then holds still in its way, along the floor from five
// tiles off or down the column from five tiles over: waiting by the executor the player jumps
// over the one and steps out from under the other unhurt; holding no button it is struck.
TEST_P(AutoplayDodges, ASmashTrapSlidingAtAWaitingPlayerIsDodged) {
    const SDodge& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(3);
    if (c.down) {
        Create(res::object::oBrick, 16 * 9, 16 * 3);
        Create(res::object::oSmashTrap, 16 * 9, 16 * 4);
    } else {
        Create(res::object::oSmashTrap, 16 * 18, 16 * 9);
    }
    Frames(1);
    const autoplay::Body before = Read();
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.Settle();
    const int to = c.down ? 9 : 13;
    exec.Play({MoveKind::kWalk, {3, 9}, {to, 9}, 1, 0, to - 3});
    // Till the trap has struck, as the autoplayer waits.
    WaitOutTraps(exec, c.waits, 90);
    EXPECT_EQ(exec.body().dead || lowestLife < before.life, !c.waits)
        << "life " << before.life << " -> " << lowestLife << " at " << exec.body().x << ","
        << exec.body().y;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayDodges,
                         testing::Values(SDodge{"AlongTheFloorJumpedOver", false, true},
                                         SDodge{"AlongTheFloorStoodIn", false, false},
                                         SDodge{"DownTheColumnSteppedAside", true, true},
                                         SDodge{"DownTheColumnStoodUnder", true, false}),
                         [](const testing::TestParamInfo<SDodge>& info) {
                             return std::string(info.param.name);
                         });

struct SRowDodge {
    const char* name;
    int trap;      // the trap's column on the floor's row, the player standing in column 12
    int off;       // the player's middle this many pixels right of its tile's middle
    int overhang;  // a block one row over the floor over column 12 + `overhang` (0 for none)
    bool waits;    // the player waits by the executor's Wait, else holding no button
};

class AutoplayRowDodges : public AutoplayHazardRooms,
                          public testing::WithParamInterface<std::tuple<SRowDodge, int>> {};

// A smash trap on the floor two to five tiles off a player it sees, who waits for it. A jump
// clears the trap only while the body is some 16 px up, eight frames of it, and a trap at four
// pixels a frame takes seven to pass under a body jumping in place: with the body's rise a pixel
// higher or lower by the game's clock (a second parameter: the frames stood before the trap is
// set down), and a body under a block's corner pushed three pixels aside by its jump, no one
// frame to jump in place clears it every time. Jumped toward at a walk it passes in four, and is
// cleared from whichever side it comes, the jump from two tiles off coming down where the trap
// stood. Holding no button the player is struck.
TEST_P(AutoplayRowDodges, ASmashTrapAlongTheFloorIsJumpedTowardAndCleared) {
    const auto& [c, idle] = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int col = 0; col < 25; ++col)
        Create(res::object::oBrick, float(16 * col), 160);
    if (c.overhang != 0) Create(res::object::oBrick, float(16 * (12 + c.overhang)), 16 * 8);
    Player(float(16 * 12 + 8 + c.off), 152);
    Frames(1 + idle);
    Create(res::object::oSmashTrap, float(16 * c.trap), 16 * 9);
    const autoplay::Body before = Read();
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.Frame(0);
    ASSERT_FALSE(autoplay::Resting(Threats())) << "the trap has not seen the player";
    WaitOutTraps(exec, c.waits, 120);
    EXPECT_EQ(exec.body().dead || lowestLife < before.life, !c.waits)
        << "life " << before.life << " -> " << lowestLife << " at " << exec.body().x << ","
        << exec.body().y;
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, AutoplayRowDodges,
    testing::Combine(
        testing::Values(
            SRowDodge{"FromTwoRight", 14, -3, 0, true}, SRowDodge{"FromTwoLeft", 10, 3, 0, true},
            SRowDodge{"FromThreeRight", 15, 0, 0, true}, SRowDodge{"FromFourRight", 16, 0, 0, true},
            SRowDodge{"FromFiveRightOffTheMiddle", 17, 3, 0, true},
            SRowDodge{"FromThreeLeft", 9, 0, 0, true}, SRowDodge{"FromFourLeft", 8, 0, 0, true},
            SRowDodge{"FromFiveLeftOffTheMiddle", 7, -3, 0, true},
            SRowDodge{"FromFiveRightUnderABlockAwayFromIt", 17, 5, 1, true},
            SRowDodge{"FromFourRightUnderABlockTowardIt", 16, -5, -1, true},
            SRowDodge{"FromFourLeftUnderABlockTowardIt", 8, 5, 1, true},
            SRowDodge{"FromFourRightStoodIn", 16, 0, 0, false}),
        testing::Range(0, 6)),
    [](const testing::TestParamInfo<std::tuple<SRowDodge, int>>& info) {
        return std::string(std::get<0>(info.param).name) + "AfterFrames" +
               std::to_string(std::get<1>(info.param));
    });

class AutoplayLateDodges : public AutoplayHazardRooms,
                           public testing::WithParamInterface<std::tuple<int, int, int>> {};

// A body come to rest in a smash trap's row while the trap already slides at it, a few frames
// off and near its full speed (as after a step into its row): the executor's Wait takes over
// with the trap `late` frames off, from either side, and the body comes through unhurt.
TEST_P(AutoplayLateDodges, ASmashTrapAlreadyUnderWayIsCleared) {
    const auto& [side, late, idle] = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int col = 0; col < 25; ++col)
        Create(res::object::oBrick, float(16 * col), 160);
    Player(float(16 * 12 + 8), 152);
    Frames(1 + idle);
    Create(res::object::oSmashTrap, float(16 * (12 + 5 * side)), 16 * 9);
    const autoplay::Body before = Read();
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    for (int k = 0; k < 60; ++k) {
        const auto trap = autoplay::SlidingAt(Threats(), exec.body().x, exec.body().y);
        if (trap && trap->frames <= late) break;
        exec.Frame(0);
    }
    WaitOutTraps(exec, true, 120);
    EXPECT_FALSE(exec.body().dead || lowestLife < before.life)
        << "life " << before.life << " -> " << lowestLife << " at " << exec.body().x << ","
        << exec.body().y;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayLateDodges,
                         testing::Combine(testing::Values(-1, 1), testing::Range(6, 13),
                                          testing::Range(0, 2)),
                         [](const testing::TestParamInfo<std::tuple<int, int, int>>& info) {
                             return std::string(std::get<0>(info.param) < 0 ? "FromLeft"
                                                                            : "FromRight") +
                                    std::to_string(std::get<1>(info.param)) + "FramesOffAfter" +
                                    std::to_string(std::get<2>(info.param));
                         });

// A craft rising beside the player when it jumps is stomped, and the wreck it drops blows up on
// the floor under the player, whose protection, as the chat's protect leaves a player in a level,
// holds nothing of a blast back. The executor watching for craft runs from the wreck and the
// player comes down unhurt; one not watching stays in the blast and is hurt.
class AutoplayStomps : public AutoplayIceRooms, public testing::WithParamInterface<bool> {};

TEST_P(AutoplayStomps, APlayerWhoStompsACraftRunsFromItsWrecksBlast) {
    const bool watch = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(3);
    Set(First(res::object::oPlayer1), "invincible", 999999);
    Create(res::object::oUFO, 48, 144);  // rising toward its height over the player
    Frames(1);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchCraft(watch);
    exec.Settle();
    const autoplay::Body before = exec.body();
    for (int k = 0; k < 60 && exec.body().present; ++k)
        exec.Frame(k >= 2 && k < 14 ? autoplay::kJump : 0u);
    EXPECT_TRUE(wrecked);
    EXPECT_EQ(lowestLife < before.life, !watch) << "life " << before.life << " -> " << lowestLife;
    EXPECT_EQ(exec.TakeFled(), watch);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayStomps, testing::Bool(),
                         autoplay::BoolCaseNames("Watching", "NotWatching"));

// A smash trap on a ledge beside the goal, on the ledge's top at column 11: the trap's row closes
// every way up, and the autoplayer hops under its row from the floor, three tiles off, to set it
// sliding along the row to the wall, and then goes up onto the goal unhurt.
TEST_F(AutoplayHazardRooms, ASmashTrapBesideTheGoalIsSetOffFromUnderItsRow) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(3);
    for (int c = 10; c <= 12; ++c)
        Create(res::object::oBrick, float(16 * c), 16 * 9);
    for (int r = 4; r <= 9; ++r)
        Create(res::object::oBrick, 16, float(16 * r));
    Create(res::object::oSmashTrap, 16 * 12, 16 * 8);
    Frames(1);
    const walk::Grid grid = Look();
    const walk::Spot goal{11, 8};
    // Past the trap's rows there is a way.
    ASSERT_FALSE(autoplay::Plan(grid, {3, 9}, goal).empty());
    const autoplay::Body before = Read();
    const autoplay::Outcome out = autoplay::PlayTo(*this, goal, 1200);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_NE(out.log.find("smash trap set off"), std::string::npos) << out.log;
    EXPECT_EQ(lowestLife, before.life) << out.log;
}

// A smash trap on a two-brick ledge at column 10, the goal on the ledge beside it and a wall far
// off at column 24; the player stands beside the ledge at column 12, a hole in the floor beside
// it, so the one spot under the trap's row it reaches is two tiles off the trap. A tap of the jump
// there sets the trap sliding over the body to the wall, the body down again before it comes, and
// the player goes up onto the goal unhurt. (No bomb or rope is given, set to none by hand.)
TEST_F(AutoplayHazardRooms, ASmashTrapIsSetOffByAHopTwoTilesOffItsRow) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    LayBut(13);
    for (int c = 10; c <= 11; ++c)
        Create(res::object::oBrick, float(16 * c), 16 * 9);
    for (int r = 4; r <= 9; ++r)
        Create(res::object::oBrick, 16 * 24, float(16 * r));
    Create(res::object::oSmashTrap, 16 * 10, 16 * 8);
    Player(16 * 12 + 8, 152);
    Frames(1);
    NoItems();
    const autoplay::Body before = Read();
    const autoplay::Outcome out = autoplay::PlayTo(*this, {11, 8}, 1200);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_NE(out.log.find("smash trap set off from (12,9)"), std::string::npos) << out.log;
    EXPECT_EQ(lowestLife, before.life) << out.log;
}

// The goal on a block two tiles wide at columns 16 and 17, its top at row 7, a smash trap at rest
// on it beside the goal, and a ledge at the same height over columns 0 to 8 with the player on it:
// every way onto the goal passes the trap's row, and no spot under it or in it is left to set it
// off from. A jump off the ledge that comes down through the row within the trap's sight sets it
// sliding along the row to the wall past the ledge, the body down on the floor before it comes,
// and the player goes up onto the goal unhurt. (No bomb or rope is given, set to none by hand.)
TEST_F(AutoplayHazardRooms, ASmashTrapBesideTheGoalIsLuredOffByAJumpThroughItsSight) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    LayLedge(7);
    Create(res::object::oBrick, 0, 16 * 7);
    for (int c = 16; c <= 17; ++c)
        for (int r = 8; r <= 9; ++r)
            Create(res::object::oBrick, float(16 * c), float(16 * r));
    Create(res::object::oSmashTrap, 16 * 17, 16 * 7);
    Frames(1);
    NoItems();
    const autoplay::Body before = Read();
    const autoplay::Outcome out = autoplay::PlayTo(*this, {16, 7}, 1200);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_NE(out.log.find("smash trap lured off"), std::string::npos) << out.log;
    EXPECT_EQ(lowestLife, before.life) << out.log;
}

// A ledge over columns 0 to 8 with its top at row 6, walled under it at column 0, and a smash trap
// at rest on the floor at column 14, the goal beyond it at column 20: the only way down is off
// the ledge into the trap's row, out of which neither a hop nor a step sets it off. The
// autoplayer drops into the row, jumps the trap as it comes, and once it rests against the wall
// under the ledge walks on to the goal unhurt.
TEST_F(AutoplayHazardRooms, WithNoWayButThroughASmashTrapsRowThePlayerDropsInAndJumpsIt) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    LayLedge(6);
    for (int r = 7; r <= 9; ++r)
        Create(res::object::oBrick, 0, float(16 * r));
    Create(res::object::oSmashTrap, 16 * 14, 16 * 9);
    Frames(1);
    const walk::Spot goal{20, 9};
    const autoplay::Body before = Read();
    const autoplay::Outcome out = autoplay::PlayTo(*this, goal, 1200);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_NE(out.log.find("into a smash trap's row"), std::string::npos) << out.log;
    EXPECT_EQ(lowestLife, before.life) << out.log;
}

// A block over columns 0 to 2 with its top at row 3, a ladder beside it at column 3 down to row
// 8 and a smash trap at rest on the floor at column 8, the goal beyond it at column 20: the one
// way down is off the ladder into the trap's row, whose every tile the trap reaches, and the
// floor the player stands on is too high over it to drop in from. The autoplayer climbs down,
// jumps off the ladder into the row, jumps the trap as it comes, and walks on to the goal unhurt.
// (No bomb or rope is given, set to none by hand.)
TEST_F(AutoplayHazardRooms, WithNoWayButThroughASmashTrapsRowThePlayerJumpsInOffALadder) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    for (int c = 0; c < 25; ++c)
        Create(res::object::oBrick, float(16 * c), 160);
    for (int c = 0; c <= 2; ++c)
        for (int r = 4; r <= 9; ++r)
            Create(res::object::oBrick, float(16 * c), float(16 * r));
    for (int r = 3; r <= 8; ++r)
        Create(res::object::oLadderOrange, 16 * 3, float(16 * r));
    Create(res::object::oSmashTrap, 16 * 8, 16 * 9);
    Player(16 * 1 + 8, 16 * 3 + 8);
    Frames(1);
    NoItems();
    const autoplay::Body before = Read();
    const autoplay::Outcome out = autoplay::PlayTo(*this, {20, 9}, 1200);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_NE(out.log.find("into a smash trap's row"), std::string::npos) << out.log;
    EXPECT_EQ(lowestLife, before.life) << out.log;
}

// A smash trap at rest on the floor at column 4, the goal beside it at column 6, a hole in the
// floor over columns 9 to 11 and a wall at column 18, the player on a block over the floor at
// column 16: every way to the goal comes down into the trap's row by a jump over the hole from
// column 12, and the trap sees the body in the air before it lands. The jump to four tiles off
// the trap lands in time to jump it as it comes; the planner leaves out the jump to three off.
// (In this room the body landing three off still clears the trap, by a frame; in a temple level
// the trap came on a frame sooner and struck it, so that landing is not dared.)
class AutoplayDareRoom : public AutoplayHazardRooms {
protected:
    void LayHoleBesideTheTrap(int idle = 0) {
        ASSERT_NO_FATAL_FAILURE(StartRoom());
        RunTheGameClock();
        for (int c = 0; c < 25; ++c)
            if (c < 9 || c > 11) Create(res::object::oBrick, float(16 * c), 160);
        for (int r = 8; r <= 9; ++r)
            Create(res::object::oBrick, 16 * 18, float(16 * r));
        Create(res::object::oSmashTrap, 16 * 4, 16 * 9);
        for (int c = 15; c <= 16; ++c)
            Create(res::object::oBrick, float(16 * c), 16 * 9);
        Player(16 * 16 + 8, 136);
        Frames(1 + idle);
        NoItems();
    }
};

class AutoplayDareLandings : public AutoplayDareRoom, public testing::WithParamInterface<int> {};

// The planner's verdict on both landings, and the jump four off played on the real player with
// the game's clock at each phase (the parameter: the frames stood first), unhurt as it waits.
TEST_P(AutoplayDareLandings, TheLandingFourOffTheTrapIsInTimeToJumpIt) {
    ASSERT_NO_FATAL_FAILURE(LayHoleBesideTheTrap(GetParam()));
    const walk::Grid grid = Look();
    const autoplay::Hazards traps = Threats();
    ASSERT_EQ(traps.size(), 1u);
    const auto jumpTo = [](int landing) {
        return autoplay::Move{MoveKind::kJump, {12, 9}, {landing, 9}, -1, 0, 5};
    };
    EXPECT_FALSE(autoplay::LandsInTimeToJumpATrap(grid, traps[0], jumpTo(7)));
    EXPECT_TRUE(autoplay::LandsInTimeToJumpATrap(grid, traps[0], jumpTo(8)));
    const autoplay::Body before = Read();
    autoplay::Executor exec(*this, grid);
    exec.Settle();
    exec.Play({MoveKind::kJump, {16, 8}, {12, 9}, -1, 0, 4});
    exec.Play(jumpTo(8));
    WaitOutTraps(exec, true, 150);
    EXPECT_FALSE(exec.body().dead || lowestLife < before.life)
        << "life " << before.life << " -> " << lowestLife << " at " << exec.body().x << ","
        << exec.body().y;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayDareLandings, testing::Range(0, 6),
                         [](const testing::TestParamInfo<int>& info) {
                             return "AfterFrames" + std::to_string(info.param);
                         });

// Played by the autoplayer, the way is the jump to four tiles off, and the goal is reached unhurt.
TEST_F(AutoplayDareRoom, TheAutoplayerLandsInTimeToJumpTheTrapAndReachesTheGoal) {
    ASSERT_NO_FATAL_FAILURE(LayHoleBesideTheTrap());
    const autoplay::Body before = Read();
    const autoplay::Outcome out = autoplay::PlayTo(*this, {6, 9}, 1200);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_NE(out.log.find("into a smash trap's row at (8,9)"), std::string::npos) << out.log;
    EXPECT_EQ(lowestLife, before.life) << out.log;
}

class AutoplayCornerBesideSpears : public AutoplayHazardRooms,
                                   public testing::WithParamInterface<int> {};

// A brick on the floor at column 12 and a spear block pair beside it at column 13, level with a
// body on the brick's top; the player stands on the brick's left corner, its middle in column 11
// over the floor there (as a drop into the pocket beside the brick came down short; set by hand),
// for 2, 10 or 14 frames, while the spears that see it begin their thrust. A step back onto the
// brick stands the body beside them, and after 10 or 14 frames it is struck there; the
// autoplayer steps off the corner the other way, down onto the floor, and reaches the goal unhurt.
TEST_P(AutoplayCornerBesideSpears, TheBodyStepsOffTheOtherWay) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    for (int c = 0; c < 25; ++c)
        Create(res::object::oBrick, float(16 * c), 160);
    Create(res::object::oBrick, 16 * 12, 16 * 9);
    Create(res::object::oSpearTrapTop, 16 * 13, 16 * 8);
    Create(res::object::oSpearTrapBottom, 16 * 13, 16 * 9);
    Player(16 * 12 - 4, 16 * 8 + 8);
    Frames(GetParam());
    ASSERT_EQ(autoplay::SpotOf(Read()), (walk::Spot{11, 8})) << "the body fell off the corner";
    const autoplay::Body before = Read();
    const autoplay::Outcome out = autoplay::PlayTo(*this, {5, 9}, 600);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_NE(out.log.find("off a block's edge beside spears at (11,8)"), std::string::npos)
        << out.log;
    EXPECT_EQ(lowestLife, before.life) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayCornerBesideSpears, testing::Values(2, 10, 14),
                         [](const testing::TestParamInfo<int>& info) {
                             return "After" + std::to_string(info.param) + "Frames";
                         });

struct SRestLeave {
    const char* name;
    bool mirrored;  // the room laid the other way about
    int wall;       // the tiles the step out of the pocket stands over the floor
    bool leaves;    // a way out while it rests is planned
};
void PrintTo(const SRestLeave& c, std::ostream* out) {
    *out << c.name;
}

class AutoplayRestLeaves : public AutoplayHazardRooms,
                           public testing::WithParamInterface<SRestLeave> {};

// A pocket of the floor's row five tiles long between a high wall at column 8 and a step at
// column 14, a block two tiles over the floor at column 11, a smash trap at rest in the pocket at
// column 13 and the player at column 10, the goal on the floor beyond the step at column 20
// (mirrored, the room the other way about). No jump from the player's tile clears the step and
// every walk toward it is in the trap's row: there is no way on. The trap slides at the player,
// who jumps it in place (the block leaves no room to jump toward it); it strikes the wall and
// rests right beside the body, where every move from the body's tile is left out. Over a step two
// tiles high the autoplayer leaves while the trap rests, along its row and up onto the step, and
// walks on to the goal unhurt. Over a step three tiles high no way leaves in the rest: none is
// planned. (No bomb or rope is given, set to none by hand.)
TEST_P(AutoplayRestLeaves, OutOfASmashTrapsRowWhileItRestsAfterAStrike) {
    const SRestLeave& c = GetParam();
    const auto at = [&](int column) { return float(16 * (c.mirrored ? 24 - column : column)); };
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int col = 0; col < 25; ++col)
        Create(res::object::oBrick, float(16 * col), 160);
    for (int r = 4; r <= 9; ++r)
        Create(res::object::oBrick, at(8), float(16 * r));
    for (int r = 10 - c.wall; r <= 9; ++r)
        Create(res::object::oBrick, at(14), float(16 * r));
    Create(res::object::oBrick, at(11), 16 * 7);
    Player(at(10) + 8, 152);
    Frames(1);
    NoItems();
    Create(res::object::oSmashTrap, at(13), 16 * 9);
    Frame(0);
    ASSERT_FALSE(autoplay::Resting(Threats())) << "the trap has not seen the player";
    const autoplay::Body before = Read();
    const walk::Spot goal{c.mirrored ? 4 : 20, 9};
    const autoplay::Outcome out = autoplay::PlayTo(*this, goal, 900);
    EXPECT_EQ(out.log.find("through a resting smash trap's reach") != std::string::npos, c.leaves)
        << out.log;
    if (!c.leaves) return;
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_EQ(lowestLife, before.life) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayRestLeaves,
                         testing::Values(SRestLeave{"OverAStepTwoHigh", false, 2, true},
                                         SRestLeave{"OverAStepTwoHighMirrored", true, 2, true},
                                         SRestLeave{"OverAStepThreeHighFails", false, 3, false}),
                         [](const testing::TestParamInfo<SRestLeave>& info) {
                             return std::string(info.param.name);
                         });

struct SPocketRest {
    const char* name;
    int step;     // the tiles the step out of the pocket stands over its floor
    bool byHand;  // no autoplayer: the player lies where it landed, holding no button
    bool leaves;  // a way out while the trap rests is planned
};
void PrintTo(const SPocketRest& c, std::ostream* out) {
    *out << c.name;
}

class AutoplayPocketRest : public AutoplayHazardRooms,
                           public testing::WithParamInterface<SPocketRest> {};

// A ledge over columns 2 to 6 with its top at row 10 between a wall at column 0 and one at
// column 7, the player on the ledge at column 4, a smash trap at rest in row 16 at column 6 and,
// down the wall at the floor's row 19, a pocket one tile wide at column 1 beside a step at column
// 2, along whose top a walkway leads to the goal at column 12. The way down is off the ledge down
// column 1, a drop of nine rows that stuns the body: as it falls through the trap's row the trap
// slides along it to the wall and rests there, right over the pocket, while the body lies stunned
// under it. Its rest is nearly over when the body can move, and the body is in its column, where
// every move is left out: over a step one tile high the body jumps out before the trap comes down,
// and walks on to the goal unhurt; over a step two tiles high its jump rises up the trap's column
// into the trap as it comes, and none is planned. By hand, lying where it landed, the body is
// struck.
TEST_P(AutoplayPocketRest, UnderASmashTrapThatRestsTheBodyLeavesBeforeItComes) {
    const SPocketRest& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int col = 0; col < 25; ++col)
        Create(res::object::oBrick, float(16 * col), 16 * 20);
    for (int r = 0; r <= 19; ++r)
        Create(res::object::oBrick, 0, float(16 * r));
    for (int col = 2; col <= 6; ++col)
        Create(res::object::oBrick, float(16 * col), 16 * 11);
    for (int r = 4; r <= 11; ++r)
        Create(res::object::oBrick, 16 * 7, float(16 * r));
    for (int col = 2; col <= 14; ++col)
        for (int r = 20 - c.step; r <= 19; ++r)
            Create(res::object::oBrick, float(16 * col), float(16 * r));
    Player(16 * 4 + 8, 16 * 10 + 8);
    Frames(1);
    NoItems();
    Create(res::object::oSmashTrap, 16 * 6, 16 * 16);
    const autoplay::Body before = Read();
    const walk::Spot goal{12, 19 - c.step};
    if (c.byHand) {
        const walk::Grid grid = Look();
        autoplay::Executor exec(*this, grid);
        exec.Settle();
        exec.Play({MoveKind::kWalk, {4, 10}, {2, 10}, -1, 0, 2});
        exec.Play({MoveKind::kWalkOff, {2, 10}, {1, 19}, -1, 0, 2});
        for (int k = 0; k < 150 && exec.body().present && !exec.body().dead; ++k)
            exec.Frame(0);
        EXPECT_TRUE(smashed);
        return;
    }
    const autoplay::Outcome out = autoplay::PlayTo(*this, goal, 900);
    ASSERT_FALSE(stunnedIn.empty()) << "the drop stunned no one";
    EXPECT_EQ(out.log.find("through a resting smash trap's reach") != std::string::npos, c.leaves)
        << out.log;
    if (!c.leaves) return;
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_FALSE(smashed) << out.log;
    EXPECT_EQ(lowestLife, before.life - 1)
        << "the drop's stun costs a life, and nothing else does\n"
        << out.log;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayPocketRest,
                         testing::Values(SPocketRest{"OverAStepOneHigh", 1, false, true},
                                         SPocketRest{"OverAStepTwoHighFails", 2, false, false},
                                         SPocketRest{"LyingStillIsStruck", 1, true, false}),
                         [](const testing::TestParamInfo<SPocketRest>& info) {
                             return std::string(info.param.name);
                         });

// The first look at the room is a moment stale: it holds a wall across the floor between the
// player and the goal that is gone from the room (as blocks a boulder or a creature broke are).
// With no bomb or rope to try (both set to none by hand), that look leaves no route: the
// autoplayer looks again before it gives up, and walks to the goal.
class AutoplayStaleLook : public AutoplayHazardRooms {
protected:
    walk::Grid Look() override {
        walk::Grid g = AutoplayHazardRooms::Look();
        if (looks_++ == 0)
            for (int r = 0; r <= 9; ++r)
                g.Set(12, r, walk::kSolid);
        return g;
    }
    int looks_ = 0;
};

TEST_F(AutoplayStaleLook, ALevelWithNoRouteIsLookedAtAgainBeforeItIsGivenUp) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(3);
    Frames(1);
    NoItems();
    const autoplay::Outcome out = autoplay::PlayTo(*this, {20, 9}, 600);
    EXPECT_TRUE(out.reached) << out.log;
}

// A spear block pair on a brick at column 12, its top two rows over a one-brick step beside it
// at column 13 (the floor is a row lower still): the only way onto the pair's top is a hop onto
// the step, in the lower block's sight, and on up at once, in the upper one's. Mirrored, the
// way leads left. The autoplayer lands on the step and goes on before the spears come out.
class AutoplayStepsBeside : public AutoplayHazardRooms, public testing::WithParamInterface<bool> {};

TEST_P(AutoplayStepsBeside, ASpearBlocksSideIsLandedInOnlyToGoOnAtOnce) {
    const bool left = GetParam();
    const auto column = [&](int c) { return left ? 24 - c : c; };
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(column(18));
    Create(res::object::oBrick, float(16 * column(12)), 16 * 9);
    Create(res::object::oBrick, float(16 * column(13)), 16 * 9);
    Create(res::object::oSpearTrapTop, float(16 * column(12)), 16 * 7);
    Create(res::object::oSpearTrapBottom, float(16 * column(12)), 16 * 8);
    Frames(1);
    const walk::Spot goal{column(12), 6};
    const autoplay::Body before = Read();
    const autoplay::Outcome out = autoplay::PlayTo(*this, goal, 1200);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_EQ(lowestLife, before.life) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayStepsBeside, testing::Bool(),
                         autoplay::BoolCaseNames("Leftward", "Rightward"));

// A spear block pair on the floor at column 14 (its top at row 8), a one-brick step beside it at
// column 13 and the player on the floor at column 12 beside the step, the goal on the pair's top:
// the standing jump from there two tiles up onto the pair is held back by the step till the
// body's feet are over it, and comes down short on the step, beside the upper block. From there
// the autoplayer jumps on up onto the pair at once and is through unhurt. By hand, the walk back
// off the step and the same jump again come down short on the step again (an autoplayer that
// walks back off the step does so over and over, and never gets up).
class AutoplayComesShort : public AutoplayHazardRooms, public testing::WithParamInterface<bool> {};

TEST_P(AutoplayComesShort, BesideASpearBlockTheJumpGoesOnUpAtOnce) {
    const bool byHand = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    Lay(12);
    Create(res::object::oBrick, 16 * 13, 16 * 9);
    Create(res::object::oSpearTrapTop, 16 * 14, 16 * 8);
    Create(res::object::oSpearTrapBottom, 16 * 14, 16 * 9);
    Frames(1);
    NoItems();
    const walk::Spot goal{14, 7};
    const autoplay::Body before = Read();
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.Settle();
    const walk::Spot landed = exec.Play({MoveKind::kJump, {12, 9}, goal, 1, 0, 1});
    ASSERT_EQ(landed, (walk::Spot{13, 8})) << "the jump came down on the pair's top";
    exec.Settle();
    if (byHand) {
        exec.Play({MoveKind::kWalkOff, {13, 8}, {12, 9}, -1, 0, 2});
        exec.Settle();
        EXPECT_EQ(exec.Play({MoveKind::kJump, {12, 9}, goal, 1, 0, 1}), (walk::Spot{13, 8}));
        return;
    }
    const autoplay::Outcome out = autoplay::PlayTo(*this, goal, 600);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_NE(out.log.find("on up at once from beside spears at (13,8)"), std::string::npos)
        << out.log;
    EXPECT_EQ(lowestLife, before.life) << out.log;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayComesShort, testing::Bool(),
                         autoplay::BoolCaseNames("WalkedBackByHand", "Autoplayed"));

// A yeti king on a floor of ice, the player five tiles to its right walking left past it: the
// king roars at a body ahead of it on its floor. An executor watching for kings breaks the walk
// off as the roar begins and is under the king's middle or out of reach by the time the ice
// shakes loose; one not watching walks on into the shaking ice.
class AutoplayRoars : public AutoplayIceRooms, public testing::WithParamInterface<bool> {};

TEST_P(AutoplayRoars, AWalkInReachOfARoarIsBrokenOffForItsRefugeBeforeTheIceShakes) {
    const bool watch = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    for (int c = 0; c < 25; ++c)
        Create(res::object::oIce, float(16 * c), 160);
    Player(16 * 17 + 8, 152);
    Create(res::object::oYetiKing, 16 * 11, 128);
    Frames(1);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchKings(watch);
    exec.Settle();
    exec.Play({MoveKind::kWalk, {17, 9}, {2, 9}, -1, 0, 15});
    for (int k = 0; k < 120 && exec.body().present; ++k)
        exec.Frame(0);
    EXPECT_EQ(underRoar, !watch) << "the player at " << exec.body().x << "," << exec.body().y;
    EXPECT_EQ(exec.TakeFled(), watch);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayRoars, testing::Bool(),
                         autoplay::BoolCaseNames("Watching", "NotWatching"));

// A bridge of thin ice over a deep pit (row 10, columns 11 to 18, open columns at both ends), a
// floor of bricks either side, the player on the bridge at column 15 and a yeti king on the right
// floor at column 26 facing it: the king roars at once, out of reach to shake ice loose but near
// enough to wear the bridge, which the player's weight wears too. No floor along the bridge
// holds: the autoplayer goes on across it to the goal on the left floor, where a body that waits
// the roar out on the bridge falls through it into the pit.
class AutoplayRoarOnThinIce : public AutoplayIceRooms, public testing::WithParamInterface<bool> {
protected:
    static bool Roaring(const autoplay::Hazards& now) {
        return std::any_of(now.begin(), now.end(), [](const Hazard& h) {
            return h.kind == Hazard::kYeti && h.status == autoplay::kYetiRoars;
        });
    }
};

TEST_P(AutoplayRoarOnThinIce, TheBridgeIsCrossedAndNeverStoodOnThroughTheRoar) {
    const bool autoplayer = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int c = 0; c <= 30; ++c) {
        if (c <= 9 || c >= 20) Create(res::object::oBrick, float(16 * c), 160);
        if (c >= 11 && c <= 18) Create(res::object::oThinIce, float(16 * c), 160);
        Create(res::object::oBrick, float(16 * c), 16 * 16);
    }
    Player(16 * 15 + 8, 152);
    Set(Create(res::object::oYetiKing, 16 * 26, 128), "facing", 0);
    Frames(1);
    NoItems();
    // Till the roar has begun.
    for (int k = 0; k < 60 && !Roaring(Threats()); ++k)
        Frame(0);
    ASSERT_TRUE(Roaring(Threats()));
    const walk::Spot goal{5, 9};
    if (autoplayer) {
        const autoplay::Outcome out = autoplay::PlayTo(*this, goal, 900);
        EXPECT_TRUE(out.reached) << out.log;
        EXPECT_NE(out.log.find("went on off a floor that gives way"), std::string::npos) << out.log;
    } else {
        // The route's moves as planned, the roar waited out where it is met.
        const walk::Grid grid = Look();
        autoplay::Executor exec(*this, grid);
        exec.WatchKings(true);
        exec.Settle(0);
        for (const autoplay::Move& m : autoplay::Plan(grid, autoplay::SpotOf(exec.body()), goal)) {
            if (Roaring(Threats())) exec.WaitOutRoar();
            if (!exec.body().present || exec.body().y > 160) break;
            exec.Play(m);
        }
    }
    EXPECT_EQ(Read().y < 160, autoplayer) << "the player at " << Read().x << "," << Read().y;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayRoarOnThinIce, testing::Bool(),
                         autoplay::BoolCaseNames("TheAutoplayer", "WaitingOnTheBridge"));

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// A push block on the floor between the player and the goal, under a ceiling too low to jump it,
// a pit two tiles wide past the ceiling's end: the player walks up to the block and pushes it
// along till it drops into the pit, and goes on over the pit to the goal. (No bomb or rope is
// given, set to none by hand: the push is the one way.)
TEST_F(AutoplayHazardRooms, APushBlockInTheWayIsPushedIntoAPitOutOfIt) {
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    for (int c = 0; c < 20; ++c) {
        if (c != 10 && c != 11) Create(res::object::oBrick, float(16 * c), 160);
        Create(res::object::oBrick, float(16 * c), 192);
        if (c <= 8) Create(res::object::oBrick, float(16 * c), 128);
    }
    Create(res::object::oPushBlock, 16 * 7, 144);
    Player(16 * 4 + 8, 152);
    Frames(1);
    NoItems();
    const walk::Spot goal{15, 9};
    {
        std::ostringstream moves;
        for (const autoplay::Move& m : autoplay::Plan(Look(), {4, 9}, goal))
            moves << autoplay::Describe(m) << "\n";
        ASSERT_EQ(moves.str(), "") << Look().Text({}, {4, 9}, goal);
    }
    const autoplay::Outcome out = autoplay::PlayTo(*this, goal, 900);
    EXPECT_TRUE(out.reached) << out.log;
    EXPECT_NE(out.log.find("push block pushed"), std::string::npos) << out.log;
}

// A ledge over columns 0 to 10 two rows over the floor, and a smash trap on the floor at column
// 14: a body off the ledge's edge falls into the trap's row. The player runs right along the
// ledge and lets go near its edge, where its slide carries it off: settled by the executor it
// ducks at once, stops on the ledge and the trap never sees it; holding no button it slides off,
// and the trap strikes.
class AutoplaySlidesOff : public AutoplayHazardRooms, public testing::WithParamInterface<bool> {};

TEST_P(AutoplaySlidesOff, ALandingsSlideIntoATrapsRowIsStoppedOnTheLedge) {
    const bool settles = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int c = 0; c < 25; ++c)
        Create(res::object::oBrick, float(16 * c), 160);
    for (int c = 0; c <= 10; ++c)
        Create(res::object::oBrick, float(16 * c), 128);
    Player(16 * 3 + 8, 120);
    Create(res::object::oSmashTrap, 16 * 14, 16 * 9);
    Frames(1);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    ASSERT_TRUE(exec.Settle());
    for (int k = 0; k < 60 && exec.body().x < 16 * 11 - 2; ++k)
        exec.Frame(autoplay::kRight | autoplay::kRun);
    const double from = exec.body().x, v = exec.body().xVel;
    if (settles) {
        exec.Settle(60);
    } else {
        for (int k = 0; k < 60 && exec.body().present && exec.body().life > 0; ++k)
            exec.Frame(0);
    }
    EXPECT_EQ(exec.body().y < 128, settles) << "let go at " << from << " at " << v << " px a frame";
    EXPECT_EQ(smashed, !settles) << "at " << exec.body().x << "," << exec.body().y;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplaySlidesOff, testing::Bool(),
                         autoplay::BoolCaseNames("Settled", "NoButtonHeld"));

// A ledge over columns 0 to 8 with its top at row 3 and a pillar three bricks high at column 9
// beside it. The player runs right off the ledge and is let go as it leaves it, over the pillar:
// its drift carries it on past the pillar. Settled by the executor (`settles`), or holding no
// button; the player after, and where it was let go at what speed for the messages.
class AutoplayLetGoOverAPillar : public AutoplayHazardRooms,
                                 public testing::WithParamInterface<bool> {
protected:
    void LayLedgeAndPillar() {
        RunTheGameClock();
        LayLedge(3);
        for (int r = 7; r <= 9; ++r)
            Create(res::object::oBrick, 16 * 9, float(16 * r));
    }
    autoplay::Body RunOffAndLetGo(bool settles, std::string* how) {
        Frames(1);
        const walk::Grid grid = Look();
        autoplay::Executor exec(*this, grid);
        exec.Settle();
        for (int k = 0; k < 120 && exec.body().present && exec.body().x < 16 * 9 + 8; ++k)
            exec.Frame(autoplay::kRight | autoplay::kRun);
        std::ostringstream out;
        out << "let go at " << exec.body().x << " at " << exec.body().xVel << " px a frame";
        const int column = autoplay::SpotOf(exec.body()).column;
        if (settles) {
            exec.Settle(90);
        } else {
            for (int k = 0; k < 90 && exec.body().present && exec.body().life > 0; ++k)
                exec.Frame(0);
        }
        out << ", at " << exec.body().x << "," << exec.body().y;
        *how = out.str();
        EXPECT_EQ(column, 9) << *how;
        return exec.body();
    }
};

// With a smash trap at rest on the floor's row at column 15, whose row reaches back to the
// pillar, the drift takes the body into the trap's row, where the trap strikes as it lands.
// Settled, it is held over the pillar's column, which comes down clear of the trap, and lands on
// the pillar (on its corner, maybe) unhurt; holding no button it drifts on and is struck.
class AutoplayDriftsOff : public AutoplayLetGoOverAPillar {};

TEST_P(AutoplayDriftsOff, AFallLetGoIsHeldOverAColumnClearOfATrapsReach) {
    const bool settles = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    LayLedgeAndPillar();
    Create(res::object::oSmashTrap, 16 * 15, 16 * 9);
    std::string how;
    const autoplay::Body after = RunOffAndLetGo(settles, &how);
    EXPECT_EQ(after.y < 16 * 7, settles) << how;
    EXPECT_EQ(smashed, !settles) << how;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayDriftsOff, testing::Bool(),
                         autoplay::BoolCaseNames("Settled", "NoButtonHeldIsStruck"));

// With spikes on the floor beside the pillar, at column 10, the body's box comes down on them.
// Settled, it is held over the pillar and lands on it alive; holding no button it is impaled.
class AutoplayDriftsOffOntoSpikes : public AutoplayLetGoOverAPillar {};

TEST_P(AutoplayDriftsOffOntoSpikes, AFallLetGoIsHeldOverAColumnClearOfSpikes) {
    const bool settles = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    LayLedgeAndPillar();
    Create(res::object::oSpikes, 16 * 10, 16 * 9);
    std::string how;
    const autoplay::Body after = RunOffAndLetGo(settles, &how);
    EXPECT_EQ(after.life <= 0, !settles) << how;
    EXPECT_EQ(after.y < 16 * 7, settles) << how;
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayDriftsOffOntoSpikes, testing::Bool(),
                         autoplay::BoolCaseNames("Settled", "NoButtonHeldIsImpaled"));

// A standing jump from the floor at column 13 up onto a step at column 11, a smash trap at rest
// five tiles to the right, walled far to its left. A player with spring shoes (given by hand, as
// one may carry them from a level before) is held to the jump's top some 12 px over the path the
// planner lays: with the trap in the row two over the floor's it comes into the trap's sight,
// and the trap slides; with the trap a row higher it never does, shoes or none. A way with such a
// jump is one no lure is reached by: the autoplayer's judgement agrees with the real player.
struct SSetsOff {
    const char* name;
    int trapRow;
    bool shoes;
    bool sets;
};
void PrintTo(const SSetsOff& c, std::ostream* out) {
    *out << c.name;
}

class AutoplaySetsOffOnTheWay : public AutoplayHazardRooms,
                                public testing::WithParamInterface<SSetsOff> {};

TEST_P(AutoplaySetsOffOnTheWay, AJumpUpATileSetsATrapOffWhereItsRiseComesIntoItsSight) {
    const SSetsOff& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int col = 0; col < 25; ++col)
        Create(res::object::oBrick, float(16 * col), 160);
    Create(res::object::oBrick, 16 * 11, 16 * 9);
    Create(res::object::oBrick, 16 * 2, float(16 * c.trapRow));
    Create(res::object::oSmashTrap, 16 * 18, float(16 * c.trapRow));
    Player(16 * 13 + 8, 152);
    Frames(1);
    if (c.shoes)
        gm::SetGlobal("hasSpringShoes", 1, int(GetReal(First(res::object::oPlayer1), "stash")));
    const walk::Grid grid = Look();
    const autoplay::Move jump{MoveKind::kJump, {13, 9}, {11, 8}, -1, 0, 3};
    EXPECT_EQ(autoplay::SetsATrapOff(grid, Threats(), {jump}), c.sets);
    autoplay::Executor exec(*this, grid);
    ASSERT_TRUE(exec.Settle());
    exec.Play(jump);
    for (int k = 0; k < 20; ++k)
        exec.Frame(0);
    bool slid = false;
    for (const Hazard& h : Threats())
        slid = slid || (h.kind == Hazard::kSmash && (h.status != 0 || h.x != 16 * 18));
    EXPECT_EQ(slid, c.sets);
    EXPECT_FALSE(smashed);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplaySetsOffOnTheWay,
                         testing::Values(SSetsOff{"ShoesTrapTwoRowsUpSlides", 7, true, true},
                                         SSetsOff{"ShoesTrapThreeRowsUpStays", 6, true, false},
                                         SSetsOff{"TrapThreeRowsUpStays", 6, false, false}),
                         [](const testing::TestParamInfo<SSetsOff>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// A running jump from column 9 across a gap of three tiles (10 to 12) down to the room's bottom,
// a craft hovering in wait over it (its left edge at `craft` px): as the body comes over the gap
// the craft fires at it, and the body runs from the shot. Aloft over the gap, where a fall is
// the room's bottom, the jump is kept and steered on to its landing at column 13, the shot taking
// no life; with the floor under it (`gap` false) the flight breaks the jump off, as it always
// did, and the body comes down short of the landing.
struct SShotOverAGap {
    const char* name;
    int craft;
    bool gap;
};

void PrintTo(const SShotOverAGap& c, std::ostream* out) {
    *out << c.name;
}

class AutoplayShotOverAGap : public AutoplayIceRooms,
                             public testing::WithParamInterface<SShotOverAGap> {};

TEST_P(AutoplayShotOverAGap, AloftOverADeadlyFallTheJumpGoesOnToItsLanding) {
    const SShotOverAGap& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int col = 0; col < 25; ++col)
        if (!c.gap || col < 10 || col > 12) Create(res::object::oBrick, float(16 * col), 160);
    Player(16 * 6 + 8, 152);
    Set(First(res::object::oPlayer1), "invincible", 999999);
    Create(res::object::oUFO, float(c.craft), 104);
    Frames(1);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchCraft(true);
    ASSERT_TRUE(exec.Settle());
    const autoplay::Body before = exec.body();
    const walk::Spot landed = exec.Play({MoveKind::kJump, {9, 9}, {13, 9}, 1, 3, 1});
    EXPECT_TRUE(exec.TakeFled());
    EXPECT_EQ(landed == (walk::Spot{13, 9}), c.gap)
        << "landed at (" << landed.column << "," << landed.row << ")";
    EXPECT_EQ(lowestLife, before.life);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayShotOverAGap,
                         testing::Values(SShotOverAGap{"OverTheGapsMiddle", 168, true},
                                         SShotOverAGap{"OverTheGapsFarSide", 176, true},
                                         SShotOverAGap{"OverTheFloorBrokenOff", 168, false},
                                         SShotOverAGap{"OverTheFloorFarSideBrokenOff", 176, false}),
                         [](const testing::TestParamInfo<SShotOverAGap>& info) {
                             return std::string(info.param.name);
                         });

// A standing jump along the floor from column 9 to 12 and a shot or a blast over its way. A shot
// coming down column 11 from four rows over the way is out of the way's reach as the move begins
// from column 7, but the walk to the take-off's mark brings it into it, and the body holds still
// at the mark till it has come down, unhurt (leaving at once from the mark, the body meets the
// shot over column 11 and is knocked back); one far up is still out of reach at the take-off, and
// the body goes. A blast going off over column 11 as the body comes to the mark from column 9 is
// waited out there too (leaving at once, the body is blown back and loses every life).
struct SShotAtTakeOff {
    const char* name;
    int object;   // a shot or a blast, made at the move's start
    int x, y;     // where
    int column;   // where the player stands
    int longest;  // the frames the move takes at most without a wait
    bool waits;
};

void PrintTo(const SShotAtTakeOff& c, std::ostream* out) {
    *out << c.name;
}

class AutoplayShotAtTakeOff : public AutoplayHazardRooms,
                              public testing::WithParamInterface<SShotAtTakeOff> {};

TEST_P(AutoplayShotAtTakeOff, AShotOrBlastInTheWayAtTheMarkIsWaitedOut) {
    const SShotAtTakeOff& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    Lay(c.column);
    Frames(1);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchCraft(true);
    ASSERT_TRUE(exec.Settle());
    const autoplay::Body before = exec.body();
    Create(c.object, float(c.x), float(c.y));
    const autoplay::Move jump{MoveKind::kJump, {9, 9}, {12, 9}, 1, 0, 3};
    if (c.object == res::object::oLaser) ASSERT_FALSE(autoplay::Striking(Threats(), jump));
    const int start = exec.frames();
    const walk::Spot landed = exec.Play(jump);
    EXPECT_EQ(landed, (walk::Spot{12, 9}))
        << "landed at (" << landed.column << "," << landed.row << ")";
    EXPECT_EQ(lowestLife, before.life);
    EXPECT_EQ(exec.frames() - start > c.longest, c.waits) << exec.frames() - start << " frames";
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayShotAtTakeOff,
                         testing::Values(SShotAtTakeOff{"ShotFourRowsOver", res::object::oLaser,
                                                        16 * 11 + 4, 16 * 5, 7, 50, true},
                                         SShotAtTakeOff{"ShotFarOver", res::object::oLaser,
                                                        16 * 11 + 4, 0, 7, 50, false},
                                         SShotAtTakeOff{"BlastOverTheWay", res::object::oExplosion,
                                                        16 * 11 + 8, 16 * 7, 9, 30, true}),
                         [](const testing::TestParamInfo<SShotAtTakeOff>& info) {
                             return std::string(info.param.name);
                         });

// An upper floor along row 6 with a hole at column 12 over the floor along row 10, a ceiling a
// row over it up to the hole, the player on the upper floor by the hole at column 11 and a craft
// under the floor, which holds it down as it closes in on the player: it sweeps to and fro under
// the player, and once its sweep brings it under the hole it rises up through it. The walk off
// into the hole, made after `wait` frames, stomps the craft or not (its wreck blows up by the
// body), and StompsACraftOnMove foresees which, from the craft as the body sees it before it goes.
struct SCraftUnderAFloor {
    const char* name;
    int wait;     // frames the body stands by the hole before it walks off
    bool stomps;  // the walk off then comes down on the craft
};

void PrintTo(const SCraftUnderAFloor& c, std::ostream* out) {
    *out << c.name;
}

class AutoplayCraftUnderAFloor : public AutoplayIceRooms,
                                 public testing::WithParamInterface<SCraftUnderAFloor> {};

TEST_P(AutoplayCraftUnderAFloor, AStompOfTheCraftUnderTheHoleIsForeseen) {
    const SCraftUnderAFloor& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    for (int col = 0; col < 25; ++col) {
        Create(res::object::oBrick, float(16 * col), 160);
        if (col != 12) Create(res::object::oBrick, float(16 * col), 96);
        if (col < 12) Create(res::object::oBrick, float(16 * col), 64);
    }
    Player(16 * 4 + 8, 88);
    Set(First(res::object::oPlayer1), "invincible", 999999);
    Create(res::object::oUFO, 16 * 8, 112);
    Frames(1);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.Settle();
    exec.Play({MoveKind::kWalk, {4, 5}, {11, 5}, 1, 0, 7});
    for (int k = 0; k < c.wait; ++k)
        exec.Frame(0);
    const autoplay::Move off{MoveKind::kWalkOff, {11, 5}, {12, 9}, 1, 0, 2};
    const bool foreseen = autoplay::StompsACraftOnMove(Look(), Threats(), off);
    exec.Play(off);
    const bool stomped = InstanceCount(res::object::oUFO) == 0;
    EXPECT_EQ(stomped, c.stomps);
    EXPECT_EQ(foreseen, c.stomps);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayCraftUnderAFloor,
                         testing::Values(SCraftUnderAFloor{"AtOnce", 0, false},
                                         SCraftUnderAFloor{"AsItSweepsBack", 64, false},
                                         SCraftUnderAFloor{"AsItComesUnder", 128, true},
                                         SCraftUnderAFloor{"AsItFitsTheHole", 144, true},
                                         SCraftUnderAFloor{"AsItRises", 152, true},
                                         SCraftUnderAFloor{"OnceItIsUpThrough", 200, false}),
                         [](const testing::TestParamInfo<SCraftUnderAFloor>& info) {
                             return std::string(info.param.name);
                         });

// A step a tile high at column 10 on the floor along row 10, and a craft coming up beside the
// player, who stands on the floor at column 9: it hovers three tiles over the player, and keeps
// that height once it hovers, so over the step it is only two over the body. A jump off the step
// down to the floor at column 13, under the craft as its sweep brings it back, taps its key, and
// the body comes down there, the craft whole; the same jump with the key held as long as ever
// meets the craft from under and wrecks it, whose blast by a body aloft takes every life (here
// the executor, watching, runs from the wreck).
class AutoplayCraftOverTheRise : public AutoplayIceRooms,
                                 public testing::WithParamInterface<bool> {};

TEST_P(AutoplayCraftOverTheRise, AJumpDownUnderALowCraftIsATap) {
    const bool planned = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    Lay(9);
    Create(res::object::oBrick, 16 * 10, 16 * 9);
    Create(res::object::oUFO, 16 * 11, 144);
    Frames(1);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchCraft(true);
    ASSERT_TRUE(exec.Settle());
    const autoplay::Body before = exec.body();
    const auto craft = [&] { return First(res::object::oUFO); };
    for (int k = 0; k < 60 && craft() && GetReal(craft(), "status") == 0; ++k)
        exec.Frame(0);
    ASSERT_EQ(exec.Play({MoveKind::kJump, {9, 9}, {10, 8}, 1, 0, 2}), (walk::Spot{10, 8}));
    // Its sweep takes it on past the step and brings it back over it.
    for (int k = 0; k < 150 && craft() && GetReal(craft(), "x") > 200; ++k)
        exec.Frame(0);
    ASSERT_TRUE(craft());
    ASSERT_LT(GetReal(craft(), "y") + 16, exec.body().y);
    const autoplay::Move down{MoveKind::kJump, {10, 8}, {13, 9}, 1, 0, 3};
    ASSERT_TRUE(autoplay::CraftOverTheRise(Threats(), down));
    if (planned) {
        EXPECT_EQ(exec.Play(down), (walk::Spot{13, 9}));
    } else {
        for (int k = 0; k < 40 && exec.body().present; ++k)
            exec.Frame(autoplay::kRight | (k < 10 ? autoplay::kJump : 0u));
    }
    EXPECT_EQ(wrecked, !planned);
    // The tap's head grazes the craft here, a pixel lower than over a body come up from a hang.
    EXPECT_GE(lowestLife, before.life - (planned ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayCraftOverTheRise, testing::Bool(),
                         autoplay::BoolCaseNames("Planned", "HeldAsEver"));

// A door whose block was shot away stands over its ladder top and the ladder under it, a tile
// over the floor, a wall beside it, and a craft's shot comes down just left of the ladder's
// middle, its box 2 px into the tile of the block the body stands on, over the level's open
// bottom. Taking hold of the ladder pulls the body to its middle, into the shot's reach; waiting
// on the floor, the shot breaks it. The climb hops in place till the shot has struck and takes
// hold coming down, unhurt, and from the ladder a jump takes it up onto the ladder top, by the
// door (it gives no climb up onto it). A hop with up held at once is struck.
class AutoplayShotBesideADoorsLadder : public AutoplayIceRooms,
                                       public testing::WithParamInterface<bool> {};

TEST_P(AutoplayShotBesideADoorsLadder, TheClimbHopsTillTheShotHasStruck) {
    const bool planned = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartRoom());
    RunTheGameClock();
    LayBut(-1);
    for (int r = 6; r <= 9; ++r)
        Create(res::object::oBrick, 16 * 11, float(16 * r));  // no running on from the shot
    Player(16 * 10 + 11, 152);  // 3 px right of the ladder's middle, as a body come to rest
    Create(res::object::oLadderTop, 16 * 10, 16 * 8);
    Create(res::object::oLadderOrange, 16 * 10, 16 * 8);
    Frames(1);
    const walk::Grid grid = Look();
    autoplay::Executor exec(*this, grid);
    exec.WatchCraft(true);
    ASSERT_TRUE(exec.Settle());
    const autoplay::Body before = exec.body();
    Create(res::object::oLaser, 16 * 10 - 2, 100);
    ASSERT_TRUE(autoplay::ShotBreaksTheFloor(grid, Threats(), before.x, before.y));
    if (planned) {
        EXPECT_EQ(exec.Play({MoveKind::kClimb, {10, 9}, {10, 8}, 0, 0, 1}), (walk::Spot{10, 8}));
        EXPECT_EQ(exec.Play({MoveKind::kClimb, {10, 8}, {10, 7}, 0, 0, 1}), (walk::Spot{10, 7}));
    } else {
        for (int k = 0; k < 40 && exec.body().present; ++k)
            exec.Frame(autoplay::kUp | (k < 10 ? autoplay::kJump : 0u));
    }
    EXPECT_EQ(lowestLife >= before.life, planned);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AutoplayShotBesideADoorsLadder, testing::Bool(),
                         autoplay::BoolCaseNames("Planned", "HopWithUpAtOnce"));

}  // namespace
}  // namespace game_test
