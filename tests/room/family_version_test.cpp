// The watched family's version against the plain line queries: each kind of change to the
// room either gives a new version or leaves the version and every answer as they were. A
// unit test of the version: the changes are made through the engine's own calls, the
// activation changes applied by hand as the run's list update would.
#include "engine/room/family_version.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/room/collision_index.h"
#include "engine/room/instance_commands.h"
#include "engine/room/instance_queries.h"
#include "engine/room/placing.h"
#include "tests/object/object_fixture.h"

namespace {

// 0 the family, 1 its child, 2 another object.
constexpr int kFamily = 0, kChild = 1, kOther = 2;
// Sprites: a plain 16 x 16 block, four precise frames, four box-only frames, a small block.
constexpr int kBlock = 0, kPreciseFrames = 1, kBoxFrames = 2, kSmall = 3;

class FamilyVersion : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        sprites.sprites[kBlock] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 1, false};
        sprites.sprites[kPreciseFrames] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 4, true};
        sprites.sprites[kBoxFrames] = SSpriteFacts{0, 0, 15, 15, 0, 0, 16, 16, 4, false};
        sprites.sprites[kSmall] = SSpriteFacts{0, 0, 7, 7, 0, 0, 8, 8, 1, false};
        for (int object : {kFamily, kOther})
            MakeObject(object)->spriteIndex = kBlock;
        MakeObject(kChild, kFamily)->spriteIndex = kBlock;
    }
    void TearDown() override {
        FamilyVersion_Watch(-1);
        CollisionIndex_Reset();
        ObjectTest::TearDown();
    }

    // A fresh room: a wall of the child object, a many-framed member of each kind, a prober
    // and a keeper of the other object.
    void Lay() {
        Room_ClearInstances(&room);
        CollisionIndex_Reset();
        wall = Make(kChild, 32, 32);
        precise = Make(kFamily, 96, 32);
        precise->SetSpriteIndex(kPreciseFrames);
        boxed = Make(kFamily, 160, 32);
        boxed->SetSpriteIndex(kBoxFrames);
        prober = Make(kOther, 64, 80);
        keeper = Make(kOther, 0, 200);
    }

    // The lines beside and through each block, probed for the family as the edge tests do.
    std::vector<int32_t> Answers() {
        std::vector<int32_t> found;
        for (float x : {31.f, 32.f, 40.f, 48.f, 95.f, 100.f, 160.f, 176.f})
            for (float y : {31.f, 40.f, 48.f})
                found.push_back(Collision_FindLine(prober, x, y, x + 6, y, kFamily, true, true));
        return found;
    }
    void Settle() {
        Room_ApplyActivationChanges(&room);
        Run_ActivationChanges().Clear();
        Run_ObjectChanges().Clear();
        Run_DepthChanges().Clear();
    }

    CObjectInstance *wall = nullptr, *precise = nullptr, *boxed = nullptr;
    CObjectInstance *prober = nullptr, *keeper = nullptr;
};

TEST_F(FamilyVersion, EveryChangeThatCouldAlterAnAnswerGivesANewVersion) {
    struct SCase {
        const char* name;
        std::function<void()> change;
        bool renews;
    };
    const SCase cases[] = {
        {"a member moves a pixel", [&] { wall->SetPosition(33, 32); }, true},
        {"a member is scaled", [&] { wall->SetImageXScale(2); }, true},
        {"a member takes another sprite", [&] { wall->SetSpriteIndex(kSmall); }, true},
        {"a member takes a mask", [&] { wall->SetMaskIndex(kSmall); }, true},
        {"a member is destroyed", [&] { Command_InstanceDestroy(wall); }, true},
        {"a member is destroyed and deleted",
         [&] {
             Command_InstanceDestroy(wall);
             Room_RemoveDestroyed(&room);
         },
         true},
        {"a member is made", [&] { Make(kChild, 48, 32); }, true},
        {"a member is deactivated", [&] { Instance_Deactivate(wall); }, true},
        {"a member becomes another object",
         [&] {
             wall->ChangeObject(kOther);
             wall->ApplyObjectChange();
         },
         true},
        {"another object's instance becomes a member",
         [&] {
             prober->ChangeObject(kChild);
             prober->ApplyObjectChange();
         },
         true},
        {"a precise many-framed member shows its next frame", [&] { precise->imageIndex = 1.5f; },
         true},
        {"a box-only many-framed member shows its next frame", [&] { boxed->imageIndex = 1.5f; },
         false},
        {"a member moved for a place test and back",
         [&] { Place_Meeting(wall, nullptr, 40, 32, kOther); }, false},
        {"a member leaves the list and comes back, as a depth change does",
         [&] {
             room.active.Remove(wall);
             wall->depth = 5;
             room.active.InsertSorted(wall);
         },
         false},
        {"the world frozen but for one and woken again",
         [&] {
             std::vector<double> ids;
             Command_FreezeAllBut(keeper, &ids);
             Settle();
             Command_ActivateAll();
         },
         false},
        {"another object's instance moves, is made and is destroyed",
         [&] {
             prober->SetPosition(33, 33);
             Command_InstanceDestroy(Make(kOther, 32, 32));
             Room_RemoveDestroyed(&room);
         },
         false},
    };
    for (const SCase& c : cases) {
        Lay();
        FamilyVersion_Watch(kFamily);
        const uint64_t before = FamilyVersion_Current();
        ASSERT_NE(before, 0u) << c.name;
        const std::vector<int32_t> answers = Answers();
        c.change();
        // A flag changed and its list not yet: no version to keep answers under.
        if (!Run_ActivationChanges().Empty()) EXPECT_EQ(FamilyVersion_Current(), 0u) << c.name;
        Settle();
        const uint64_t after = FamilyVersion_Current();
        ASSERT_NE(after, 0u) << c.name;
        EXPECT_EQ(after != before, c.renews) << c.name;
        if (after == before) EXPECT_EQ(Answers(), answers) << c.name;
    }
}

// Frozen and woken many times over, with a change to one member now and then while frozen:
// the version comes back only when nothing changed.
TEST_F(FamilyVersion, AWokenWorldGetsItsVersionBackOnlyWhenNothingChangedWhileFrozen) {
    Lay();
    FamilyVersion_Watch(kFamily);
    uint64_t awake = FamilyVersion_Current();
    for (int round = 0; round < 12; ++round) {
        const bool changed = round % 3 == 2;
        std::vector<double> ids;
        Command_FreezeAllBut(keeper, &ids);
        Settle();
        if (changed) wall->SetPosition(wall->x + 1, wall->y);
        Command_ActivateAll();
        Settle();
        const uint64_t now = FamilyVersion_Current();
        EXPECT_EQ(now != awake, changed) << round;
        awake = now;
    }
}

}  // namespace
