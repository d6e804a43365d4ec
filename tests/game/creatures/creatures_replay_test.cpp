// The creatures replayed: the same seed and the same room give the same positions and states,
// frame by frame.
#include <vector>

#include "game/resource_index.h"
#include "tests/game/creatures/creatures_room.h"

namespace game_test {
namespace {

using namespace res::object;

class CreaturesReplay : public CreaturesRoom {
protected:
    // Every enemy's x, y, status and hp after each of `frames` frames.
    std::vector<double> Trace(int frames) {
        Call("random_set_seed", {1234});
        for (const auto& [object, x] : {std::pair<int, float>{oSnake, 80},
                                        {oSpider, 112},
                                        {oFrog, 144},
                                        {oZombie, 176},
                                        {oScarab, 208},
                                        {oSkeleton, 240},
                                        {oGiantSpider, 272}})
            Create(object, x, 96);
        StandIn(200, 104);
        std::vector<double> trace;
        for (int k = 0; k < frames; ++k) {
            Frames(1);
            gm::With(oEnemy, self_, self_, [&](CObjectInstance* e, CObjectInstance*) {
                for (const char* name : {"x", "y", "status", "hp"})
                    trace.push_back(GetReal(e, name));
            });
        }
        RemoveAll(oEnemy);
        RemoveAll(oPlayer);
        Frames(1);
        return trace;
    }
};

TEST_F(CreaturesReplay, TwoRunsFromOneSeedAgreeFrameByFrame) {
    Cells(48, 128, {"####################"});
    Cells(48, 80, {"#..................#"});
    const std::vector<double> first = Trace(120);
    const std::vector<double> second = Trace(120);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace game_test
