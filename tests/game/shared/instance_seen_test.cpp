// instance_seen: inside view 0 or view 1 grown by the margin, strictly; everything is seen
// while the freeze region is off; a single-player game looks at view 0 only.
#include "game/shared/instance_seen.h"
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/character/character_room.h"

namespace game_test {
namespace {

// Two fixtures place items around the views and compare the script's answer with the one
// Shared_Seen gives. SetUp lets view 0 cover x 0 to 320 and view 1 cover 1000 to 1320, so an item
// at 330 is just past the first and one at 1100 is well inside the second. The tests set
// freezeRegion and dp_single before asking, because the answer depends on both. The derived
// fixture swaps the script before the base SetUp starts the room.
class InstanceSeen : public CharacterRoom {
protected:
    void SetUp() override {
        StartRoom(false, [](SPackGame&, SPackRoom& room) {
            room.views[0].visible = true;
            room.views[0].viewW = 320;
            room.views[0].viewH = 240;
            room.views[1].visible = true;
            room.views[1].viewX = 1000;
            room.views[1].viewW = 320;
            room.views[1].viewH = 240;
        });
    }
};

TEST_F(InstanceSeen, TheGrownViewsBorderIsOutside) {
    CObjectInstance* near = Create(res::object::oItem, 330, 100);
    CObjectInstance* left = Create(res::object::oItem, -16, 100);
    SetGlobal("freezeRegion", 0);  // its start value
    EXPECT_EQ(CallScript("instance_seen", near, {0}), 1);
    EXPECT_EQ(CallScript("instance_seen", left, {0}), 1);
    SetGlobal("freezeRegion", 1);
    EXPECT_EQ(CallScript("instance_seen", near, {16}), 1);
    // Margin 8 puts the right border at 328, short of 330, while margin 16 put it at 336.
    EXPECT_EQ(CallScript("instance_seen", near, {8}), 0);
    // Margin 16 puts the left border exactly at -16, and a point on the border is outside.
    EXPECT_EQ(CallScript("instance_seen", left, {16}), 0);
    // The two extra numbers shift the point asked about: 330 - 20 = 310 is inside view 0 without
    // any margin.
    EXPECT_EQ(CallScript("instance_seen", near, {0, -20, 0}), 1);
}

TEST_F(InstanceSeen, ASinglePlayerGameLooksAtTheFirstViewOnly) {
    CObjectInstance* second = Create(res::object::oItem, 1100, 100);
    SetGlobal("freezeRegion", 1);
    SetGlobal("dp_single", 0);
    EXPECT_EQ(CallScript("instance_seen", second, {0}), 1);
    SetGlobal("dp_single", 1);
    EXPECT_EQ(CallScript("instance_seen", second, {0}), 0);
}

// The game's objects ask it directly: the same answers, the script's work left out only while
// the freeze region is off.
TEST_F(InstanceSeen, TheObjectsAskAnswersAsTheScriptDoes) {
    CObjectInstance* near = Create(res::object::oItem, 330, 100);
    CObjectInstance* second = Create(res::object::oItem, 1100, 100);
    for (int freeze : {0, 1})
        for (CObjectInstance* at : {near, second})
            for (double margin : {0.0, 8.0, 16.0}) {
                SetGlobal("freezeRegion", freeze);
                EXPECT_EQ(Shared_Seen(at, at, margin) ? 1 : 0,
                          CallScript("instance_seen", at, {margin}))
                    << freeze << " " << at->x << " " << margin;
            }
}

class InstanceSeenReplaced : public InstanceSeen {
protected:
    void SetUp() override {
        ReplaceScript("instance_seen", [](CObjectInstance*, CObjectInstance*, VMValue* result, int,
                                          VMValue**) { return gm::Return(result, 0); });
        InstanceSeen::SetUp();
    }
};

TEST_F(InstanceSeenReplaced, TheObjectsAskAScriptPutInItsPlace) {
    CObjectInstance* near = Create(res::object::oItem, 100, 100);
    SetGlobal("freezeRegion", 0);
    // The item stands inside view 0 and the freeze region is off, so false can only come from the
    // replacement.
    EXPECT_FALSE(Shared_Seen(near, near, 16));
}

}  // namespace
}  // namespace game_test
