// The template format every area shares: the grid lookups, the row-major placement walk, the
// obstacle splice with its wrap across rows, and the tests for solids and chances.
#include "game/resource_index.h"
#include "tests/game/templates/room_fixture.h"

namespace game_test {
namespace {

using namespace res::object;

std::string Zeros() {
    return std::string(80, '0');
}

// A template of zeros with the given codes at 1-based positions.
std::string With(std::initializer_list<std::pair<int, char>> codes) {
    std::string text = Zeros();
    for (const auto& [position, code] : codes)
        text[size_t(position - 1)] = code;
    return text;
}

TEST_F(RoomTemplates, GridLookupsTruncateThenClamp) {
    StartLevel();
    const std::tuple<const char*, double, double> cases[] = {
        {"scrGetRoomX", 175.9, 0}, {"scrGetRoomX", 176, 1},   {"scrGetRoomX", 700, 3},
        {"scrGetRoomX", -150, 0},  {"scrGetRoomX", 496, 3},   {"scrGetRoomY", 600, 4},
        {"scrGetRoomY", 0, 0},     {"scrGetRoomY", 143.5, 0}, {"scrGetRoomY", 144, 1},
        {"scrGetRoomY", 5000, 4},
    };
    for (const auto& [script, position, cell] : cases)
        EXPECT_EQ(CallScript(script, self_, {position}), cell) << script << " " << position;
}

TEST_F(RoomTemplates, EmptyTemplateMakesNothing) {
    ScriptRand();
    StartLevel();
    EXPECT_TRUE(Passes(rooms::CaveArea(), CellAt(1, 1), Zeros().c_str()).empty());
    EXPECT_TRUE(RandRanges(CellAt(1, 1)).empty());
}

TEST_F(RoomTemplates, ObjectsAreMadeRowByRowFromTheLeftAtTheirTiles) {
    StartLevel();
    const std::string text = With({{10, 'a'}, {1, 'a'}, {35, 'L'}, {80, 'P'}, {71, 'S'}});
    const std::vector<Made> made = Passes(rooms::CaveArea(), CellAt(1, 1), text.c_str());
    const std::vector<Made> expected = {{oChest, 176, 144},
                                        {oChest, 176 + 16 * 9, 144},
                                        {oLadderOrange, 176 + 16 * 4, 144 + 16 * 3},
                                        {oSnake, 176, 144 + 16 * 7},
                                        {oLadderTop, 176 + 16 * 9, 144 + 16 * 7}};
    EXPECT_EQ(made, expected);
}

TEST_F(RoomTemplates, SolidsAndChancesAreTestedInTheirOrder) {
    ScriptRand();
    StartLevel();
    CObjectInstance* cell = CellAt(1, 1);
    // A "1" under a door finds the door's own base block there: no draw, nothing made.
    std::vector<Made> made =
        PassesWithoutDoorLadders(rooms::CaveArea(), cell, With({{23, '9'}, {33, '1'}}).c_str());
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0], Made(oBrick, 176 + 32, 144 + 48));
    EXPECT_EQ(made[1], Made(oExit, 176 + 32, 144 + 32));
    EXPECT_TRUE(RandRanges(cell).empty());

    // Over standing solids "2" still draws its 1 in 2, "1" and "." draw nothing; a free "1"
    // draws its 1 in 10 (answered 1: the plain block).
    CObjectInstance* other = CellAt(2, 2);
    Create(oBrick, 336, 272);
    Create(oBrick, 336 + 16, 272);
    Create(oBrick, 336 + 32, 272);
    made = Passes(rooms::CaveArea(), other, With({{1, '2'}, {2, '1'}, {3, '.'}, {4, '1'}}).c_str());
    const std::vector<std::pair<double, double>> draws = {{1, 2}, {1, 10}};
    EXPECT_EQ(RandRanges(other), draws);
    EXPECT_EQ(made, std::vector<Made>({{oBlock, 336 + 48, 272}}));
}

TEST_F(RoomTemplates, SpliceOverwritesMarkersInsideEarlierBlocksAndWrapsRows) {
    ScriptRand();
    StartLevel();
    randAnswers = {6};
    CObjectInstance* cell = CellAt(1, 1);
    // The air block at row 0, column 1 covers the marker at row 2, column 4.
    Passes(rooms::CaveArea(), cell, With({{1, '6'}, {24, '6'}}).c_str());
    EXPECT_EQ(Text(cell),
              "0000000000"
              "0111000000"
              "0000000000" +
                  std::string(50, '0'));
    EXPECT_EQ(RandRanges(cell).front(), std::make_pair(1.0, 10.0));
    EXPECT_EQ(RandRanges(cell).size(), 1u + 3u);  // the block, then its three "1"

    // A door marker at row 1, column 8 runs on into the next row with each block row.
    CObjectInstance* wrapped = CellAt(2, 1);
    randAnswers = {7};
    Passes(rooms::CaveArea(), wrapped, With({{18, '8'}}).c_str());
    EXPECT_EQ(Text(wrapped),
              "0000000000"
              "0000000111"
              "1100000100"
              "0100000400"
              "9400000000" +
                  std::string(30, '0'));
}

}  // namespace
}  // namespace game_test
