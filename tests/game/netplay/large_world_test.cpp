// A level filled past one array row of instances: the lockstep's freeze writes down more ids
// than a row holds, and every one of them is put down and woken again frame after frame.
#include <vector>

#include "engine/object/instance_list.h"
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

using LargeWorld = RunStateRoom;

// rLevel's border, the player on its floor, and `extra` bricks laid beyond the room's own
// cells in rows of 100 from x 704, as the laid level's benchmark lays them.
std::vector<SPackInstance> LaidLevel(int extra) {
    std::vector<SPackInstance> placed;
    int id = 300000;
    const auto brick = [&](int x, int y) { placed.push_back({x, y, res::object::oBrick, id++}); };
    for (int cx = 0; cx < 42; ++cx) {
        brick(cx * 16, 0);
        brick(cx * 16, 33 * 16);
    }
    for (int cy = 1; cy < 33; ++cy) {
        brick(0, cy * 16);
        brick(41 * 16, cy * 16);
    }
    for (int k = 0; k < extra; ++k)
        brick(704 + (k % 100) * 16, (k / 100) * 16);
    placed.push_back({32, 32 * 16 - 8, res::object::oPlayer1, id++});
    placed.push_back({0, 0, res::object::oGame, id++});
    placed.push_back({0, 0, res::object::oLevel, id++});
    return placed;
}

int ActiveBricks() {
    int n = 0;
    for (CObjectInstance* at = Room_CurrentInstanceLists()->active.first; at; at = at->next)
        if (!at->deactivated && !at->markedDestroyed && at->objectIndex == res::object::oBrick) ++n;
    return n;
}

TEST_F(LargeWorld, FortyThousandBricksAreFrozenAndWokenEveryFrame) {
    constexpr int kExtra = 40000;
    const int border = 2 * 42 + 2 * 32;
    StartIn(res::room::rLevel, LaidLevel(kExtra));
    ASSERT_EQ(InstanceCount(res::object::oBrick), border + kExtra);
    Frames(100);
    CObjectInstance* dp = Dp();
    ASSERT_NE(dp, nullptr);
    EXPECT_GE(gm::GetReal(dp, "frame"), 90) << "the lockstep went on";
    EXPECT_EQ(ActiveBricks(), border + kExtra) << "every brick woken after the frame";
    EXPECT_NE(First(res::object::oPlayer1), nullptr);
}

}  // namespace
}  // namespace game_test
