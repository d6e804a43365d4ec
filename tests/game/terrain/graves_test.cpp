// Gravestones: the five looks, the tan rubble made whatever the clean flags, nothing of the
// solid clean-up, and crumbling when left floating in sight.
#include <map>

#include "game/resource_index.h"
#include "tests/game/terrain/features_room.h"

namespace game_test {
namespace {

using namespace res::object;
using namespace res::sprite;

// Runs graves in a started room and checks them through their sprites, fields and the instances
// left behind. One test creates many graves and tallies their sprites, one destroys graves under
// both settings of the clean flags, and one moves the view to make an unsupported grave crumble.
// The room persists within a test, so leftovers of one step count in the next.
class Graves : public FeaturesRoom {};

TEST_F(Graves, EachOfTheFiveLooksFollowsTheDraw) {
    StartRoom();
    const int looks[] = {sGrave2, sGrave3, sGrave4, sGrave5, sGrave6};
    std::map<int, int> seen;
    // 250 draws over five looks average 50 each; the bounds below accept 26 to 79, wide enough for
    // chance yet failing a look that is missing or strongly favoured.
    for (int k = 0; k < 250; ++k) {
        CObjectInstance* grave = Create(oGrave, 16.0f * float(k % 20), 16.0f * float(k / 20));
        const int n = int(GetReal(grave, "n"));
        // Both bounds must abort the test, because n - 1 indexes the five-element array next.
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 5);
        EXPECT_EQ(Sprite(grave), looks[n - 1]);
        ++seen[Sprite(grave)];
    }
    ASSERT_EQ(seen.size(), 5u);
    for (const auto& [look, count] : seen) {
        EXPECT_GT(count, 25) << look;
        EXPECT_LT(count, 80) << look;
    }
}

TEST_F(Graves, ADestroyedGraveAlwaysLeavesTanRubbleAndNothingElse) {
    StartRoom();
    CObjectInstance* keeper = Create(oShopkeeper, 300, 100);
    Set(keeper, "status", 0);
    for (bool clean : {false, true}) {
        SetGlobal("cleanSolids", clean);
        CObjectInstance* grave = Create(oGrave, 100, 100);
        Set(grave, "cleanDeath", clean);
        Set(grave, "shopWall", 1);
        Destroy(grave);
        ASSERT_EQ(InstanceCount(oRubble), 1) << clean;
        EXPECT_EQ(Sprite(First(oRubble)), sRubbleTan);
        ASSERT_EQ(InstanceCount(oRubbleSmall), 2) << clean;
        Each(oRubbleSmall, [&](CObjectInstance* p) { EXPECT_EQ(Sprite(p), sRubbleTanSmall); });
        // The second pass expects exact counts of 1 and 2 again, so the first pass's rubble has to
        // be gone by then.
        Each(oRubblePiece, [&](CObjectInstance* p) { Destroy(p); });
        Frames(1);
    }
    EXPECT_EQ(GetReal(keeper, "status"), 0);
    EXPECT_EQ(GetGlobalReal("checkWater"), 0);
}

TEST_F(Graves, AFloatingGraveCrumblesOnceAViewComesWithin20Pixels) {
    StartRoom();
    Create(oBrick, 100, 116);
    const int32_t standing = gm::Id(Create(oGrave, 100, 100));
    ViewAt(0, 121);  // the floating grave's y of 100 lies 21 px above the view
    const int32_t floating = gm::Id(Create(oGrave, 200, 100));
    Frames(3);
    EXPECT_TRUE(Exists(floating));
    // Now the grave is 119 - 100 = 19 px above the view, inside the limit, and one frame is
    // enough.
    ViewAt(0, 119);
    Frames(1);
    EXPECT_FALSE(Exists(floating));
    EXPECT_EQ(InstanceCount(oRubble), 1);
    ViewAt(0, 0);
    Frames(3);
    EXPECT_TRUE(Exists(standing));
}

}  // namespace
}  // namespace game_test
