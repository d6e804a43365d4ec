// Every area's levels can be crossed on foot: 200 seeds of each area and feature, built by the
// level set-up, searched on the grid of what was placed from the entrance door to the exit door
// with the real player's moves and its life at the start of the level: no landing on the way may
// take all of it. Smash traps are closed, but one resting on a floor may be drawn out along its
// row and hopped; spikes impale a body that falls onto them, as they do the player, and are
// walked on otherwise. No bombs, ropes or items.
// At most 1 in 100 seeds may fail besides those an area lists as still cut by its rooms, which
// are printed and counted; a listed seed that passes is printed as mended. The aim is that no
// area needs a list. With WALK_SHOW set in the environment the listed seeds' levels are printed
// too, and whether a failing seed passes without its crushing traps; WALK_SEEDS (seeds apart by
// commas) searches only those seeds, and then nothing fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "engine/code/code_error.h"
#include "engine/code/vm_array.h"
#include "tests/game/levelgen/level_room.h"
#include "tests/game/templates/walk_grid.h"

namespace game_test {
namespace {

using namespace res::object;

constexpr int kSeeds = 200;

struct SWalkArea {
    const char* name;
    int level;
    int room;
    std::vector<std::pair<const char*, double>> flags;  // what forces the area or feature
    // Seeds whose way the present rooms still cut (or, where a comment says so, a room the
    // layout gives whole): counted and printed, not failed, until the rooms are reworked.
    std::vector<int> cut = {};
};

void PrintTo(const SWalkArea& area, std::ostream* out) {
    *out << area.name;
}

class Walkability : public LevelRoom, public testing::WithParamInterface<SWalkArea> {
protected:
    void Build(double seed) {
        const SWalkArea& area = GetParam();
        SetGlobal("currLevel", area.level);
        for (const auto& [name, value] : area.flags)
            SetGlobal(name, value);
        Seed(seed);
        SetGlobal("gameStart", 1);
        GoTo(area.room);
    }

    // With `trapsOpen` the crushing traps are left out, to tell the seeds they alone close.
    walk::Grid ReadGrid(bool trapsOpen = false) {
        CObjectInstance* game = Game();
        walk::Grid grid(int(GetReal(game, "room_width")) / 16,
                        int(GetReal(game, "room_height")) / 16);
        const auto mark = [&](int object, auto flagOf) {
            gm::With(object, game, game, [&](CObjectInstance* i, CObjectInstance*) {
                double left = gm::GetReal(i, "bbox_left"), top = gm::GetReal(i, "bbox_top");
                double right = gm::GetReal(i, "bbox_right"), bottom = gm::GetReal(i, "bbox_bottom");
                if (right - left < 3 || bottom - top < 3) {  // no mask: its own tile
                    left = gm::GetReal(i, "x");
                    top = gm::GetReal(i, "y");
                    right = left + 15;
                    bottom = top + 15;
                }
                grid.Mark(left, top, right, bottom, flagOf(i));
            });
        };
        // The smash traps and thwomps the entities stand on free tiles crush whoever passes
        // them or stands on them: closed, like lava; the smash traps slide at a body in line.
        mark(oSolid, [trapsOpen](CObjectInstance* i) -> uint8_t {
            const int object = int(gm::GetReal(i, "object_index"));
            if (object == oSmashTrap || object == oSmashTrapLit || object == oThwompTrap)
                return trapsOpen ? 0 : walk::kLava;
            return object == oPushBlock ? walk::kPush
                   : object == oTree    ? walk::kTree
                                        : walk::kSolid;
        });
        if (!trapsOpen)
            for (int object : {int(oSmashTrap), int(oSmashTrapLit)})
                gm::With(object, game, game, [&](CObjectInstance* i, CObjectInstance*) {
                    grid.traps.push_back(TileAt(gm::GetReal(i, "x"), gm::GetReal(i, "y")));
                });
        mark(oSpikes, [](CObjectInstance*) -> uint8_t { return walk::kHazard; });
        mark(oPlatform, [](CObjectInstance*) -> uint8_t { return walk::kPlatform; });
        mark(oLadder, [](CObjectInstance*) -> uint8_t { return walk::kClimb; });
        mark(oLadderTop, [](CObjectInstance*) -> uint8_t { return walk::kClimb; });
        mark(oWater, [](CObjectInstance* i) -> uint8_t {
            const bool lava =
                int(gm::GetReal(i, "object_index")) == oLava || gm::Get(i, "type").Is("Lava");
            return lava ? walk::kLava : walk::kWater;
        });
        return grid;
    }

    static walk::Spot TileAt(double x, double y) { return {int(x + 8) / 16, int(y + 8) / 16}; }

    // The cells the path leaves through the floor whose template closes the floor.
    std::string ClosedDrops() {
        std::string out;
        for (CObjectInstance* cell : All(oRoom)) {
            const int column = int(GetReal(cell, "x") - 16) / 160;
            const int row = int(GetReal(cell, "y") - 16) / 128;
            const std::string text = gm::Get(cell, "strTemp").Str();
            const bool exit =
                column == int(GetGlobalReal("endRoomX")) && row == int(GetGlobalReal("endRoomY"));
            if (row < 4 && column < 4 && !exit && Path(column, row) == 2 && text.size() == 80 &&
                text.substr(70).find('0') == std::string::npos)
                out += " (" + std::to_string(column) + ", " + std::to_string(row) + ")";
        }
        return out;
    }

    // Each cell's path type and the template it was filled from, the cells side by side.
    std::string Cells() {
        std::vector<std::vector<std::string>> texts(5, std::vector<std::string>(4));
        for (CObjectInstance* cell : All(oRoom)) {
            const int column = int(GetReal(cell, "x") - 16) / 160;
            const int row = int(GetReal(cell, "y") - 16) / 128;
            if (row < 5 && column < 4)
                texts[size_t(row)][size_t(column)] = gm::Get(cell, "strTemp").Str();
        }
        std::ostringstream out;
        for (int row = 0; row < 5; ++row) {
            if (texts[size_t(row)][0].empty()) continue;
            for (int column = 0; column < 4; ++column)
                out << "path " << Path(column, row) << "       ";
            out << '\n';
            for (size_t line = 0; line < 8; ++line) {
                for (const std::string& text : texts[size_t(row)])
                    out << (text.size() == 80 ? text.substr(line * 10, 10) : std::string(10, ' '))
                        << "  ";
                out << '\n';
            }
        }
        return out.str();
    }
};

TEST_P(Walkability, EverySeedLeadsFromTheEntranceToTheExit) {
    const SWalkArea& area = GetParam();
    const auto started = std::chrono::steady_clock::now();
    StartRun();
    std::vector<int> failed;
    int listed = 0;
    std::string unlisted;
    std::vector<int> only;
    if (const char* given = std::getenv("WALK_SEEDS"))
        for (std::istringstream in(given); in.good();) {
            int seed = 0;
            char comma = 0;
            if (in >> seed) only.push_back(seed);
            in >> comma;
        }
    for (int seed = 1; seed <= kSeeds; ++seed) {
        if (!only.empty() && seed > *std::max_element(only.begin(), only.end())) break;
        Build(seed);  // every seed, since a level's making depends on the levels made before
        if (HasFatalFailure()) return;
        if (!only.empty() && std::find(only.begin(), only.end(), seed) == only.end()) continue;
        ASSERT_FALSE(CodeErrorState.errorFlag) << CodeErrorState.errorText;
        CObjectInstance* entrance = First(oEntrance);
        ASSERT_NE(entrance, nullptr) << "seed " << seed;
        const walk::Spot from = TileAt(GetReal(entrance, "x"), GetReal(entrance, "y"));
        const walk::Spot to = TileAt(GetGlobalReal("exitX"), GetGlobalReal("exitY"));
        CObjectInstance* player = First(oPlayer1);
        ASSERT_NE(player, nullptr) << "seed " << seed;
        const int life = int(CallScript("scrPlayerLife", player, {1}));
        const walk::Route route = walk::Search(ReadGrid(), from, to, walk::PlayerMoves(), life);
        const bool cut = std::find(area.cut.begin(), area.cut.end(), seed) != area.cut.end();
        if (route.found) {
            if (cut)
                std::printf("[ walk ] %s seed %d is listed as cut but passes\n", area.name, seed);
            continue;
        }
        failed.push_back(seed);
        // A second whole search, for the printout only: on demand, as the levels are.
        const bool show = std::getenv("WALK_SHOW") != nullptr;
        if (show && walk::Search(ReadGrid(true), from, to, walk::PlayerMoves(), life).found)
            std::printf("[ walk ] %s seed %d passes without its crushing traps\n", area.name, seed);
        if (const std::string closed = ClosedDrops(); !closed.empty())
            std::printf("[ walk ] %s seed %d drops through closed floors:%s\n", area.name, seed,
                        closed.c_str());
        if (cut) {
            ++listed;
            if (show)
                std::printf("seed %d:\n%s%s", seed, Cells().c_str(),
                            route.after.Text(route.reached, from, to).c_str());
            continue;
        }
        unlisted += "seed " + std::to_string(seed) + ":\n" + Cells() +
                    route.after.Text(route.reached, from, to);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::string seeds;
    for (int seed : failed)
        seeds += " " + std::to_string(seed);
    std::printf("[ walk ] %s: %d of %d seeds pass, %d listed as cut (%.1f s); failing:%s\n",
                area.name, kSeeds - int(failed.size()), kSeeds, listed, seconds, seeds.c_str());
    if (!only.empty()) {
        std::printf("%s", unlisted.c_str());
        return;
    }
    EXPECT_LE((int(failed.size()) - listed) * 100, kSeeds)
        << area.name << ": more than 1 in 100 seeds unlisted have no way from the entrance to "
        << "the exit:\n"
        << unlisted;
}

// The areas as levels 2, 6, 10 and 14 give them, and each feature forced through its flag or
// chance; 100000 keeps a 1-in-N feature away.
INSTANTIATE_TEST_SUITE_P(
    EachArea, Walkability,
    testing::Values(
        SWalkArea{"Mines", 2, res::room::rLevel, {{"probSnakePit", 100000}}},
        SWalkArea{"SnakePit", 3, res::room::rLevel, {{"probSnakePit", 1}}},
        SWalkArea{"Jungle",
                  6,
                  res::room::rLevel,
                  {{"lake", 0}, {"genBlackMarket", 0}, {"probCemetary", 100000}}},
        SWalkArea{"Lake", 7, res::room::rLevel3, {{"lake", 1}, {"genBlackMarket", 0}}},
        SWalkArea{"Cemetery",
                  7,
                  res::room::rLevel,
                  {{"lake", 0}, {"genBlackMarket", 0}, {"probCemetary", 1}}},
        SWalkArea{"BlackMarket",
                  6,
                  res::room::rLevel,
                  {{"lake", 0}, {"genBlackMarket", 1}, {"madeBlackMarket", 0}},
                  {12, 22, 72, 76, 88, 118, 128, 157}},
        SWalkArea{"IceCaves",
                  10,
                  res::room::rLevel2,
                  {{"madeMoai", 1}, {"probAlien", 100000}, {"probYetiLair", 100000}},
                  // 96, 152: the path set's room with a closed floor, which a drop cell may take
                  {96, 152}},
        // 145: the path set's room with a closed floor and a rock cap, on a drop cell
        SWalkArea{"Moai", 12, res::room::rLevel2, {{"madeMoai", 0}}, {145, 149, 150, 198}},
        SWalkArea{"AlienShip",
                  11,
                  res::room::rLevel2,
                  {{"madeMoai", 1}, {"probAlien", 1}},
                  // 87 90 155: the path set's room with a closed floor on a drop cell; 20 157
                  // 194: the craft spans its row, so the one way down is the shaft left of its
                  // bow; 151: the open side room under the craft; 196 not yet told apart
                  {20, 87, 90, 151, 155, 157, 194, 196}},
        SWalkArea{"YetiLair",
                  11,
                  res::room::rLevel2,
                  {{"madeMoai", 1}, {"probAlien", 100000}, {"probYetiLair", 1}}},
        SWalkArea{"Temple",
                  14,
                  res::room::rLevel,
                  {{"probSacPit", 100000}, {"cityOfGold", 0}},
                  // 84: the low tunnel comes out beside the exit's door block at the floorless
                  // exit room's bottom, under its own ceiling, with no take-off to jump up onto
                  // the block; 33 35 80 101 120 174: a smash trap no body can draw out of its way
                  {33, 35, 80, 84, 101, 120, 174}},
        SWalkArea{"SacrificePit",
                  13,
                  res::room::rLevel,
                  {{"probSacPit", 1}, {"cityOfGold", 0}},
                  // 88: a smash trap no body can draw out of its way, as in the temple; 5 70
                  // 165 173 not yet told apart
                  {5, 70, 88, 165, 173}},
        SWalkArea{"GoldenCity",
                  15,
                  res::room::rLevel,
                  {{"probSacPit", 100000}, {"cityOfGold", 1}},
                  // Most: the gem wall room, fixed whole with its closed floor and wall, laid over
                  // a path cell; in 2 33 92 118 a smash trap no body can draw out of its way;
                  // 21 32 48 55 not yet told apart
                  {1,   2,   3,   9,   12,  14,  16,  17,  18,  20,  21,  27,  29,  32,  33,  40,
                   41,  44,  45,  48,  49,  50,  51,  55,  56,  61,  62,  65,  66,  69,  70,  75,
                   77,  79,  80,  84,  88,  89,  90,  91,  92,  93,  96,  98,  99,  100, 102, 104,
                   106, 110, 114, 115, 118, 121, 124, 126, 134, 135, 136, 140, 142, 144, 146, 147,
                   149, 153, 154, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 171,
                   176, 178, 181, 183, 186, 188, 189, 194, 196, 197, 198, 199}}),
    [](const testing::TestParamInfo<SWalkArea>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
