// A level filled past one array row of instances: the lockstep's freeze writes down more ids
// than a row holds, and every one of them is put down and woken again frame after frame.
#include <vector>

#include "engine/object/instance_list.h"
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/netplay/laid_level.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

using LargeWorld = RunStateRoom;

int ActiveBricks() {
    int n = 0;
    for (CObjectInstance* at = Room_CurrentInstanceLists()->active.first; at; at = at->next)
        if (!at->deactivated && !at->markedDestroyed && at->objectIndex == res::object::oBrick) ++n;
    return n;
}

TEST_F(LargeWorld, FortyThousandBricksAreFrozenAndWokenEveryFrame) {
    constexpr int kExtra = 40000;
    const int border = kLaidBorderBricks;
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
