// A level's cells filled from one seed come out the same object for object.
#include "game/resource_index.h"
#include "tests/game/templates/room_fixture.h"

namespace game_test {
namespace {

class RoomDeterminism : public RoomTemplates {
protected:
    // Starts a fresh level on each call and lists its objects in the order they were made, so
    // comparing two lists also compares the order.
    std::vector<Made> FillLevel() {
        StartLevel();
        SetGlobal("currLevel", 3);
        // Indexed row first, while SetPath takes the column first. All paths are set before any
        // cell is filled, because a cell's templates can depend on the path above it.
        const double paths[4][4] = {{1, 0, 4, 0}, {2, 0, 0, 0}, {3, 2, 1, 2}, {0, 0, 3, 1}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                SetPath(c, r, paths[r][c]);
        // Seeded after the level has started, so that draws made while starting it cannot shift
        // the sequence.
        Call("random_set_seed", {7});
        std::vector<Made> made;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                for (const Made& m : Run("scrRoomGen", CellAt(c, r)))
                    made.push_back(m);
        Stop();
        return made;
    }
};

TEST_F(RoomDeterminism, OneSeedFillsTheLevelTheSameWay) {
    const std::vector<Made> first = FillLevel();
    const std::vector<Made> second = FillLevel();
    // Two empty lists would be equal too.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace game_test
