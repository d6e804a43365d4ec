// The collision stage with instances whose sprite became skeletal after they took it: each pair
// the stage tests makes their state, whether the second object's list is walked whole or
// through the collision index, and once posed they meet by their polygons.
#include <gtest/gtest.h>

#include <vector>

#include "engine/code/code_compiled.h"
#include "engine/code/code_object.h"
#include "engine/object/event.h"
#include "engine/object/instance_changes.h"
#include "engine/object/instance_list.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/room/event_lists.h"
#include "engine/run/game_loop.h"
#include "tests/animation/skeleton_sprite_fixture.h"
#include "tests/support/file_area_fixture.h"
#include "tools/formpack/texture_pages.h"

namespace {

using namespace skeleton_test;

constexpr int kSightObject = 0, kGuardObject = 1;

std::vector<CObjectInstance*>& GuardsMet() {
    static std::vector<CObjectInstance*> met;
    return met;
}

void RecordSightMeeting(CObjectInstance*, CObjectInstance* other) {
    GuardsMet().push_back(other);
}

const SCompiledCodeEntry kSightCode[] = {{"meet", &RecordSightMeeting, nullptr}};

class SkeletonCollisionStage : public SkeletonSprite {
protected:
    void SetUp() override {
        SkeletonSprite::SetUp();
        // What an earlier game of the process left pending is not this stage's.
        Object_FreeAll();
        Run_ObjectChanges().Clear();
        Run_DepthChanges().Clear();
        Run_ActivationChanges().Clear();
        g_GameLoop.pendingRoom = kRoomNothingPending;
        Code_SetCompiledTable(kSightCode, 1);
        previousRoom_ = Room_SetCurrentInstanceLists(&room_);
        auto* sight = new CObjectType(kSightObject);
        sight->SetName("oSight");
        sight->EventSlot(kEventCollision, kGuardObject)->SetCode(new CCode(0, false), "");
        Object_Insert(sight);
        auto* guard = new CObjectType(kGuardObject);
        guard->SetName("oGuard");
        Object_Insert(guard);
        Object_LinkParents();
        ObjectLists_Build();
        GuardsMet().clear();
    }
    void TearDown() override {
        Room_ClearInstances(&room_);
        Room_SetCurrentInstanceLists(previousRoom_);
        ObjectLists_Free();
        Object_FreeAll();
        Code_SetCompiledTable(nullptr, 0);
        SkeletonSprite::TearDown();
    }
    SRoomInstanceLists room_;
    SRoomInstanceLists* previousRoom_ = nullptr;

    // The guard at (20, 20) takes the half-solid sprite (its box 20-31 each way), beside
    // `others` guards far off, and the sight, a strip at (12, 14), lies apart from it. A replace
    // then turns the sprite into the boxed test skeleton, whose polygon spans 12 to 28 about the
    // guard's place. The next stage's test of the pair makes the guard's state, as any test of
    // it does, but a state never posed has no polygons, so the old box still answers; once a
    // precise test has posed it, the stage meets the guard by its polygon.
    void MeetsTheGuardOnceItTurnsSkeletal(int others) {
        for (int k = 0; k < others; ++k)
            Room_AddInstance(&room_, float(100 + 40 * k), 200, kGuardObject)
                ->SetSpriteIndex(kStrip);
        CObjectInstance* guard = Room_AddInstance(&room_, 20, 20, kGuardObject);
        guard->SetSpriteIndex(kHalf);
        Room_AddInstance(&room_, 12, 14, kSightObject)->SetSpriteIndex(kStrip);
        HandleCollision();  // every box settled, no meeting
        EXPECT_TRUE(GuardsMet().empty());

        CFileAreas areas;
        const std::vector<uint8_t> png = Png_Encode(PageImage());
        CFileAreas::Write(areas.Program("guard.json"), GuardedSprite().skeleton->skeletonText);
        CFileAreas::Write(areas.Program("guard.atlas"), kAtlasText);
        CFileAreas::Write(areas.Program("skeleton.png"), std::string(png.begin(), png.end()));
        ASSERT_TRUE(Sprite_Replace(kHalf, "guard.json", 1, true, false, false, true, 0, 0));
        ASSERT_EQ(guard->skeleton, nullptr);
        HandleCollision();
        EXPECT_NE(guard->skeleton, nullptr) << "the pair's test asks for the guard's state";
        EXPECT_TRUE(GuardsMet().empty());

        // A precise test poses the state, as a draw does (the draw may be culled by what an
        // earlier game left of the views).
        EXPECT_TRUE(guard->CollisionPoint(20, 20, true));
        HandleCollision();
        EXPECT_EQ(GuardsMet(), std::vector<CObjectInstance*>{guard});
    }
};

// One guard: the list is walked whole.
TEST_F(SkeletonCollisionStage, AGuardTurnedSkeletalGetsItsStateFromAShortListsTest) {
    MeetsTheGuardOnceItTurnsSkeletal(0);
}

// Forty guards: the list is long enough for the collision index.
TEST_F(SkeletonCollisionStage, AGuardTurnedSkeletalGetsItsStateFromALongListsTest) {
    MeetsTheGuardOnceItTurnsSkeletal(39);
}

}  // namespace
