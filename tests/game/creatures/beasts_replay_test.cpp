// The vampire, monkey, man-trap, fish and yetis replayed: the same seed and the same room give
// the same positions and states, frame by frame.
#include <tuple>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/creatures/beasts_room.h"

namespace game_test {
namespace {

using namespace res::object;

class BeastsReplay : public BeastsRoom {
protected:
    // Every enemy's x, y, status and hp after each of `frames` frames.
    std::vector<double> Trace(int frames) {
        Call("random_set_seed", {4321});
        for (const auto& [object, x, y] : {std::tuple<int, float, float>{oVampire, 64, 96},
                                           {oMonkey, 112, 96},
                                           {oManTrap, 160, 96},
                                           {oYeti, 208, 96},
                                           {oYetiKing, 256, 80},
                                           {oPiranha, 360, 96},
                                           {oDeadFish, 400, 100},
                                           {oJaws, 440, 80}})
            Create(object, x, y);
        StandIn(180, 104);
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
        RemoveAll(oEnemySight);
        Frames(1);
        return trace;
    }
};

TEST_F(BeastsReplay, TwoRunsFromOneSeedAgreeFrameByFrame) {
    Cells(32, 112, {"#################", "#################"});
    Cells(32, 80, {"#...............#"});
    Cells(336, 64, {"WWWWWWWWWWWW", "WWWWWWWWWWWW", "WWWWWWWWWWWW"});
    const std::vector<double> first = Trace(150);
    const std::vector<double> second = Trace(150);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace game_test
