// The temple folk replayed: the same seed and room give the same walkers and head, frame by
// frame.
#include <vector>

#include "game/resource_index.h"
#include "tests/game/bosses/bosses_room.h"

namespace game_test {
namespace {

using namespace res::object;

class BossesReplay : public BossesRoom {
protected:
    // Every walker's and the head's x, y, status and hp after each of `frames` frames.
    std::vector<double> Trace(int frames) {
        Call("random_set_seed", {4321});
        Create(oCaveman, 80, 224);
        Create(oHawkman, 400, 224);
        CObjectInstance* head = Head(240, 176, 0);
        Set(head, "myGrav", 0.2);
        StandIn(520, 232);
        std::vector<double> trace;
        for (int k = 0; k < frames; ++k) {
            Frames(1);
            for (int object : {oEnemy, oRorir, oRorirDebris, oYellowBall})
                gm::With(object, self_, self_, [&](CObjectInstance* e, CObjectInstance*) {
                    for (const char* name : {"x", "y", "status", "hp"})
                        trace.push_back(GetReal(e, name));
                });
        }
        for (int object :
             {oEnemy, oRorir, oPlayer, oEnemySight, oRorirSlam, oYellowBall, oPsychicCreate2})
            RemoveAll(object);
        Frames(1);
        return trace;
    }
};

TEST_F(BossesReplay, TwoRunsFromOneSeedAgreeFrameByFrame) {
    Cells(16, 240, {"########################################"});
    Cells(16, 224, {"#", "#"});
    Cells(624, 224, {"#", "#"});
    const std::vector<double> first = Trace(240);
    const std::vector<double> second = Trace(240);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace game_test
