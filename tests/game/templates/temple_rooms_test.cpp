// The temple and the boss level: the gem wall, the narrow blocks, the golden city's rooms, one
// kissing parlour per level, and the boss level's solid and open cells.
#include <map>
#include <set>

#include "game/resource_index.h"
#include "game/templates/template_sets.h"
#include "tests/game/templates/room_fixture.h"
#include "tests/game/templates/walk_grid.h"

namespace game_test {
namespace {

using namespace res::object;

TEST_F(RoomTemplates, TheGemWallIsThirtyCarvedBlocksWithSixGems) {
    StartLevel();
    Record({"tile_add"});
    // Cell (1, 1) at (176, 144); "X" at row 1, column 3: (208, 160).
    const std::vector<Made> made =
        Passes(rooms::TempleArea(), CellAt(1, 1), rooms::Temple().gemWall);
    const std::vector<Made> wall = MadeOf(made, oQueshBlock);
    ASSERT_EQ(wall.size(), 30u);
    std::map<std::pair<int, int>, std::string> gems;
    for (int k = 0; k < InstanceCount(oQueshBlock); ++k) {
        CObjectInstance* block =
            gm::Instance(int32_t(CallReal("instance_find", {double(oQueshBlock), double(k)})));
        const std::string treasure = gm::Get(block, "treasure").Text();
        if (!treasure.empty())
            gems[{int(GetReal(block, "x") - 208) / 16, int(GetReal(block, "y") - 160) / 16}] =
                treasure;
    }
    const std::map<std::pair<int, int>, std::string> expected = {
        {{2, 1}, "Diamond"}, {{1, 2}, "Sapphire"}, {{3, 2}, "Sapphire"},
        {{0, 3}, "Emerald"}, {{4, 3}, "Emerald"},  {{2, 4}, "Ruby"}};
    EXPECT_EQ(gems, expected);
    int k = 0;
    for (const SBuiltinCall& call : Recorded()) {
        if (call.name != "tile_add") continue;
        const auto& [object, x, y] = wall[size_t(k++)];
        EXPECT_EQ(call.args, std::vector<double>({double(res::background::bgLadyQuesh), x - 208,
                                                  y - 160, 16, 16, x, y, 99}));
    }
    EXPECT_EQ(k, 30);
    EXPECT_EQ(wall.front(), Made(oQueshBlock, 208, 160));
    EXPECT_EQ(wall[1], Made(oQueshBlock, 224, 160));  // rightward first, then down
}

TEST_F(RoomTemplates, NarrowBlocksOverwriteFourCodesOfThreeRows) {
    ScriptRand();
    StartLevel();
    randAnswers = {5};  // "2222" / "0000" / "2222"
    CObjectInstance* cell = CellAt(1, 1);
    Passes(rooms::TempleArea(), cell, TemplateAt(13, "r0001").c_str());
    EXPECT_EQ(Text(cell).substr(10, 30),
              "0022221000"
              "0000000000"
              "0022220000");
}

TEST_F(RoomTemplates, TheGoldenCityHasVaultsAndTombLordsInsteadOfTheIdol) {
    ScriptRand();
    StartLevel();
    SetGlobal("cityOfGold", 1);
    randAnswers = {2, 12};  // a side room, then the draw that becomes the last vault
    Run("scrRoomGen4", CellAt(1, 1));
    EXPECT_EQ(Text(CellAt(1, 1)), rooms::Temple().side[14].text);
    EXPECT_EQ(GameFlag("idol"), 0);
    SetPath(2, 1, 1);
    Run("scrRoomGen4", CellAt(2, 1));
    EXPECT_EQ(RandRanges(CellAt(2, 1)).front(), std::make_pair(1.0, 12.0));
    SetGlobal("cityOfGold", 0);
    const size_t before = RandRanges(CellAt(2, 1)).size();
    Run("scrRoomGen4", CellAt(2, 1));
    EXPECT_EQ(RandRanges(CellAt(2, 1)).at(before), std::make_pair(1.0, 10.0));
}

TEST_F(RoomTemplates, AfterAKissingParlourTempleShopsDrawFromSixTypes) {
    ScriptRand();
    StartLevel();
    SetPath(1, 1, 4);
    SetPath(2, 2, 5);
    randAnswers = {7};
    Run("scrRoomGen4", CellAt(1, 1));
    EXPECT_EQ(Text(CellAt(1, 1), "shopType"), "Kissing");
    EXPECT_EQ(RandRanges(CellAt(1, 1)).front(), std::make_pair(1.0, 7.0));
    EXPECT_EQ(InstanceCount(oDamsel), 1);
    Run("scrRoomGen4", CellAt(2, 2));
    EXPECT_EQ(RandRanges(CellAt(2, 2)).front(), std::make_pair(1.0, 6.0));
}

TEST_F(RoomTemplates, BossCellsFromY480AreSolidAndLedgesMayBeErased) {
    ScriptRand();
    StartLevel();
    CObjectInstance* bottom = Create(oRoom, 16, 480);
    CObjectInstance* upper = Create(oRoom, 176, 479);
    Run("scrRoomGen5", bottom);
    EXPECT_EQ(Text(bottom), rooms::Boss().solid[0].text);
    randAnswers = {2, 7};  // open room 2, its one ledge drawn away
    EXPECT_TRUE(Run("scrRoomGen5", upper).empty());
    EXPECT_EQ(Text(upper), std::string(80, '0'));
    EXPECT_EQ(RandRanges(upper).front(), std::make_pair(1.0, 6.0));
    // An air block drawn 7 or 8 only erases its marker.
    for (double draw : {7.0, 8.0}) {
        randAnswers = {draw};
        CObjectInstance* cell = CellAt(1, 0);
        EXPECT_TRUE(Passes(rooms::BossArea(), cell, TemplateAt(1, "6").c_str()).empty());
        EXPECT_EQ(Text(cell), std::string(80, '0'));
    }
}

// The cell as a body meets it, every "2" drawn solid or every one drawn away, over the room
// below (open, floored).
walk::Grid DropCellGrid(const std::string& text, bool solidTwos) {
    walk::Grid grid(10, 10);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 10; ++column)
            if (const char code = text[size_t(row * 10 + column)];
                code == '1' || (solidTwos && code == '2'))
                grid.Set(column, row, walk::kSolid);
    for (int column = 0; column < 10; ++column)
        grid.Set(column, 9, walk::kSolid);
    return grid;
}

// The drop room under four staggered air blocks, whichever blocks they draw: a body falling in
// at its left wall leaves it through its floor even where every "2" is solid, and one coming in
// from above anywhere finds its way down where only the sure "1"s stand.
TEST(TempleDropRooms, TheWideGapUnderFourAirBlocksStaysOpenWhateverTheyDraw) {
    const std::string room = rooms::Temple().drop[2].text;
    const rooms::BlockTable& air = rooms::Temple().air;
    std::vector<size_t> markers;
    for (size_t k = 0; k < room.size(); ++k)
        if (room[k] == '6') markers.push_back(k);
    ASSERT_EQ(markers.size(), 4u);
    int closed = 0;
    std::string first;
    std::set<std::string> seen;  // many draws lay the same tiles
    for (size_t draw = 0; draw < 10000; ++draw) {
        std::string text = room;
        size_t rest = draw;
        for (size_t at : markers) {  // spliced in reading order, as the generator does
            const rooms::Block& block = air[rest % air.size()];
            rest /= air.size();
            for (size_t line = 0; line < 3; ++line)
                text.replace(at + 10 * line, 5, block.rows[line]);
        }
        for (const bool solidTwos : {true, false}) {
            const walk::Grid grid = DropCellGrid(text, solidTwos);
            if (!seen.insert(grid.Text() + char('0' + solidTwos)).second) continue;
            for (int column = 0; column < (solidTwos ? 1 : 10); ++column) {
                // with a new player's life: a fall from the top through the gap takes one
                const walk::Route route =
                    walk::Search(grid, {column, 0}, {column, 8}, walk::PlayerMoves(), 4);
                if (route.found) continue;
                if (closed++ == 0) first = grid.Text(route.reached, {column, 0}, {column, 8});
                break;
            }
        }
    }
    EXPECT_EQ(closed, 0) << "layouts closed; the first:\n" << first;
}

}  // namespace
}  // namespace game_test
