// The lockstep's freeze and wake on the real controller: the freeze writes down the ids of the
// instances `with (all)` visits but the controller, in its order, and puts them all down; the
// wake brings back those ids alone. (A unit test of the two scripts: they are called by hand
// on the menu room's world, with one instance put down and a longer list left from before.)
#include <algorithm>
#include <vector>

#include "engine/object/instance_list.h"
#include "tests/game/netplay/netplay_fixture.h"

namespace game_test {
namespace {

using FrozenWorld = NetplayTest;

std::vector<int32_t> ActiveIds() {
    std::vector<int32_t> ids;
    for (CObjectInstance* at = Room_CurrentInstanceLists()->active.first; at; at = at->next)
        if (!at->deactivated && !at->markedDestroyed) ids.push_back(at->id);
    return ids;
}

TEST_F(FrozenWorld, TheFreezeWritesDownTheWorldInWithOrderAndTheWakeBringsBackOnlyThose) {
    StartMenu(true);
    for (int k = 0; k < 4; ++k)
        ASSERT_NE(Create(res::object::oReserved460, 40 + 8 * k, 40), nullptr);
    CObjectInstance* kept = Create(res::object::oReserved460, 90, 40);
    ASSERT_NE(kept, nullptr);
    const int32_t keptId = kept->id;
    CObjectInstance* dp = Dp();
    gm::Call(dp, dp, "instance_deactivate_object", {keptId});
    Frames(1);
    ASSERT_EQ(Var("deactivation_ext"), 1);
    const std::vector<int32_t> before = ActiveIds();
    std::vector<int32_t> expected;
    for (auto it = before.rbegin(); it != before.rend(); ++it)
        if (*it != gm::Id(Dp())) expected.push_back(*it);
    ASSERT_GE(expected.size(), 5u);
    for (size_t k = 0; k < expected.size() + 3; ++k)
        np::Put(Dp(), "deactivation_instance", -7, int(k));

    Run(res::script::dp_instance_deactivate);
    ASSERT_EQ(Var("deactivation_instances"), double(expected.size()));
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(At("deactivation_instance", int(k)), expected[k]) << k;
    EXPECT_EQ(At("deactivation_instance", int(expected.size())), -7) << "the rest stays";
    Frames(1);
    EXPECT_EQ(ActiveIds(), std::vector<int32_t>{gm::Id(Dp())});

    Run(res::script::dp_instance_activate);
    EXPECT_EQ(Var("deactivation_instances"), 0);
    Frames(1);
    const std::vector<int32_t> after = ActiveIds();
    EXPECT_EQ(after, before) << "the same instances, in the same order";
    EXPECT_EQ(std::count(after.begin(), after.end(), keptId), 0) << "one put down stays down";
}

}  // namespace
}  // namespace game_test
