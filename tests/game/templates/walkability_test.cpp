// Every area's levels can be crossed on foot: 200 seeds of each area and feature, built by the
// level set-up, searched on the grid of what was placed from the entrance door to the exit door.
// A seed whose way is cut only where the layout itself lays a fixed room over the path (the
// ice caves' closed path room on a drop cell, the Moai, the alien ship, the gem wall, the air
// blocks over the black market's exit between its stall and dice house) or grows a tree from a
// given ground block is counted apart, once those cells are opened and trunks let through, and so
// is one whose exit, a fixed template but for its blocks, shuts its own door; every other seed
// must pass.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "engine/code/code_error.h"
#include "engine/code/vm_array.h"
#include "game/templates/template_sets.h"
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
    // Seeds whose route the present rooms still cut: counted and printed, not failed, until
    // the rooms are reworked; a listed seed that passes is printed as mended.
    std::vector<int> knownCut = {};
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

    walk::Grid ReadGrid() {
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
        // The smash traps and thwomps the entities stand on free tiles move off them to attack:
        // no ground to walk on or around.
        mark(oSolid, [](CObjectInstance* i) -> uint8_t {
            const int object = int(gm::GetReal(i, "object_index"));
            if (object == oSmashTrap || object == oSmashTrapLit || object == oThwompTrap) return 0;
            return object == oPushBlock ? walk::kPush
                   : object == oTree    ? walk::kTree
                                        : walk::kSolid;
        });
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

    // The cells the layout covers with a fixed room whatever path ran through them, down to
    // `lastRow`: through the floor where the room closes a drop, above it where the way across
    // stands on the room's own floor. The black market's exit under a drop lies between the
    // stall and the dice house, both closed toward it, so its way in is from above, through
    // rows 1-3: in its second template those rows are the two air markers' blocks alone.
    void OpenFixedRooms(walk::Grid& grid, int lastRow) {
        const double area = GetGlobalReal("levelType");
        const bool ice = area == 2 && GetGlobalReal("yetiLair") == 0;
        const bool city = area == 3 && GetGlobalReal("cityOfGold") != 0;
        const bool market = area == 1 && GetGlobalReal("blackMarket") != 0;
        for (CObjectInstance* cell : All(oRoom)) {
            const double x = GetReal(cell, "x"), y = GetReal(cell, "y");
            const int column = int(x - 16) / 160, row = int(y - 16) / 128;
            const double path = Path(column, row);
            const std::string text = gm::Get(cell, "strTemp").Str();
            const bool closedDrop = ice && path == 2 && text == rooms::Ice().path[8].text;
            if ((ice && path >= 6 && path <= 9) || (city && path == 6) || closedDrop)
                grid.Open(int(x) / 16, int(y) / 16, int(x) / 16 + 9, int(y) / 16 + lastRow);
            const bool exit =
                column == GetGlobalReal("endRoomX") && row == GetGlobalReal("endRoomY");
            if (market && exit && SplicedFrom(rooms::Market().exit[1].text, text))
                grid.Open(int(x) / 16, int(y) / 16 + 1, int(x) / 16 + 9, int(y) / 16 + 3);
        }
    }

    // The black market's exits taken from the jungle's entrances are given whole but for their
    // blocks, and the entity rules grow graves and spear traps on those. Such an exit shuts its
    // own door when the search still fails with every other cell a ladder, come to and left at
    // any height.
    bool ExitShutsItself(const walk::Grid& grid, walk::Spot from, walk::Spot to) {
        if (GetGlobalReal("levelType") != 1 || GetGlobalReal("blackMarket") == 0) return false;
        const double endX = GetGlobalReal("endRoomX"), endY = GetGlobalReal("endRoomY");
        walk::Grid around = grid;
        bool given = false;
        for (CObjectInstance* cell : All(oRoom)) {
            const double x = GetReal(cell, "x"), y = GetReal(cell, "y");
            if (int(x - 16) / 160 == endX && int(y - 16) / 128 == endY) {
                const std::string text = gm::Get(cell, "strTemp").Str();
                for (size_t n : {2, 3})
                    given = given || SplicedFrom(rooms::Market().exit[n].text, text);
                continue;
            }
            for (int r = int(y) / 16; r < int(y) / 16 + 8; ++r)
                for (int c = int(x) / 16; c < int(x) / 16 + 10; ++c)
                    around.Set(c, r, walk::kClimb);
        }
        return given && !walk::Search(around, from, to, walk::kPlayerReach).found;
    }

    // The tiles whose trees the template itself holds: its "T" was there before the splice, not
    // brought by a ground block. Those trees stay in the way.
    std::vector<walk::Spot> TemplateTrees() {
        std::vector<walk::Spot> trees;
        for (CObjectInstance* cell : All(oRoom)) {
            const std::string text = gm::Get(cell, "strTemp").Str();
            if (text.size() != 80) continue;
            const int left = int(GetReal(cell, "x")) / 16, top = int(GetReal(cell, "y")) / 16;
            for (size_t p = 0; p < text.size(); ++p)
                if (text[p] == 'T' && AuthoredTreeAt(text, p))
                    trees.push_back({left + int(p % 10), top + int(p / 10)});
        }
        return trees;
    }

    // Template `t` reads as `text` outside the blocks its markers splice.
    static bool SplicedFrom(const char* t, const std::string& text) {
        if (text.size() != 80) return false;
        std::string wild(80, 0);
        for (size_t i = 0; i < 80; ++i) {
            const char m = t[i];
            const size_t rows = m == 'V' ? 4 : 3, width = m == 'r' ? 4 : 5;
            if (m != '5' && m != '6' && m != '8' && m != 'V' && m != 'r') continue;
            for (size_t row = 0; row < rows; ++row)
                for (size_t k = 0; k < width && i + row * 10 + k < 80; ++k)
                    wild[i + row * 10 + k] = 1;
        }
        for (size_t i = 0; i < 80; ++i)
            if (!wild[i] && t[i] != text[i]) return false;
        return true;
    }

    // Some template of the areas with trees has a "T" at `p` and was spliced into `text`.
    static bool AuthoredTreeAt(const std::string& text, size_t p) {
        static const std::vector<const char*> templates = TreeAreaTemplates();
        for (const char* t : templates)
            if (t[p] == 'T' && SplicedFrom(t, text)) return true;
        return false;
    }

    static std::vector<const char*> TreeAreaTemplates() {
        std::vector<const char*> out;
        const auto add = [&](const rooms::TemplateSet& set) {
            for (const rooms::Template& t : set) {
                out.push_back(t.text);
                if (t.mirrored) out.push_back(t.mirrored);
            }
        };
        const rooms::JungleSets& j = rooms::Jungle();
        for (const auto* set : {&j.entrance, &j.exit, &j.side, &j.corridor, &j.fromAbove, &j.drop,
                                &j.underwater, &j.lake})
            add(*set);
        const rooms::MarketSets& m = rooms::Market();
        for (const auto* set : {&m.exit, &m.corridor, &m.drop})
            add(*set);
        const rooms::TempleSets& t = rooms::Temple();
        for (const auto* set : {&t.side, &t.corridor, &t.fromAbove, &t.drop})
            add(*set);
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
    int passed = 0, apart = 0, failed = 0, known = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        Build(seed);
        if (HasFatalFailure()) return;
        ASSERT_FALSE(CodeErrorState.errorFlag) << CodeErrorState.errorText;
        CObjectInstance* entrance = First(oEntrance);
        ASSERT_NE(entrance, nullptr) << "seed " << seed;
        const walk::Spot from = TileAt(GetReal(entrance, "x"), GetReal(entrance, "y"));
        const walk::Spot to = TileAt(GetGlobalReal("exitX"), GetGlobalReal("exitY"));
        walk::Grid grid = ReadGrid();
        const walk::Route route = walk::Search(grid, from, to, walk::kPlayerReach);
        const bool listed =
            std::find(area.knownCut.begin(), area.knownCut.end(), seed) != area.knownCut.end();
        if (route.found) {
            ++passed;
            if (listed)
                std::printf("[ walk ] %s seed %d is listed as cut but passes\n", area.name, seed);
            continue;
        }
        const auto passesOpened = [&](int lastRow) {
            walk::Grid opened = grid;
            OpenFixedRooms(opened, lastRow);
            opened.LetTreesThrough(TemplateTrees());
            return walk::Search(opened, from, to, walk::kPlayerReach).found;
        };
        if (passesOpened(7) || passesOpened(6) || ExitShutsItself(grid, from, to)) {
            ++apart;
            continue;
        }
        if (listed) {
            ++known;
            continue;
        }
        ++failed;
        ADD_FAILURE() << area.name << " seed " << seed << ": no way from the entrance to the exit\n"
                      << Cells() << route.after.Text(route.reached, from, to);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "[ walk ] %s: %d of %d seeds pass, %d counted apart, %d listed as cut, %d fail (%.1f s)\n",
        area.name, passed, kSeeds, apart, known, failed, seconds);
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
                  {{"lake", 0}, {"genBlackMarket", 1}, {"madeBlackMarket", 0}}},
        SWalkArea{"IceCaves",
                  10,
                  res::room::rLevel2,
                  {{"madeMoai", 1}, {"probAlien", 100000}, {"probYetiLair", 100000}}},
        SWalkArea{"Moai", 12, res::room::rLevel2, {{"madeMoai", 0}}},
        SWalkArea{"AlienShip", 11, res::room::rLevel2, {{"madeMoai", 1}, {"probAlien", 1}}},
        SWalkArea{"YetiLair",
                  11,
                  res::room::rLevel2,
                  {{"madeMoai", 1}, {"probAlien", 100000}, {"probYetiLair", 1}}},
        SWalkArea{"Temple", 14, res::room::rLevel, {{"probSacPit", 100000}, {"cityOfGold", 0}}},
        SWalkArea{"SacrificePit", 13, res::room::rLevel, {{"probSacPit", 1}, {"cityOfGold", 0}}},
        SWalkArea{
            "GoldenCity", 15, res::room::rLevel, {{"probSacPit", 100000}, {"cityOfGold", 1}}}),
    [](const testing::TestParamInfo<SWalkArea>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
