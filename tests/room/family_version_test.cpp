// The watched family's version and areas against the plain line queries: each kind of change
// to the room drops the answers it could alter (a new version, or marks on the areas a
// member's boxes touched), and every answer still standing is the one the query gives now. A
// unit test of the version: the changes are made through the engine's own calls, the
// activation changes applied by hand as the run's list update would.
#include "engine/room/family_version.h"

#include <gtest/gtest.h>

#include <algorithm>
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

    struct SProbe {
        float x, y;  // a line six pixels long to the right
    };
    // The lines beside and through each block, probed for the family as the edge tests do.
    static std::vector<SProbe> Probes() {
        std::vector<SProbe> probes;
        for (float x : {31.f, 32.f, 40.f, 48.f, 95.f, 100.f, 160.f, 176.f})
            for (float y : {31.f, 40.f, 48.f})
                probes.push_back({x, y});
        probes.push_back({58, 84});  // into the prober
        return probes;
    }
    std::vector<int32_t> Answers(const std::vector<SProbe>& probes) {
        std::vector<int32_t> found;
        for (const SProbe& p : probes)
            found.push_back(
                Collision_FindLine(prober, p.x, p.y, p.x + 6, p.y, kFamily, true, true));
        return found;
    }

    // What a caller that kept the probes' answers under `version` at `clock` may go on using.
    struct SKeptAt {
        uint64_t version, clock;
    };
    static SKeptAt KeptNow() {
        const uint64_t version = FamilyVersion_Current();
        return {version, FamilyVersion_Marks().clock};
    }
    static std::vector<bool> Standing(const std::vector<SProbe>& probes, SKeptAt kept) {
        const bool sameVersion = FamilyVersion_Current() == kept.version;
        const SFamilyMarks marks = FamilyVersion_Marks();
        std::vector<bool> standing;
        for (const SProbe& p : probes)
            standing.push_back(
                sameVersion &&
                FamilyVersion_AreaStands(
                    marks, FamilyVersion_Area(CollisionIndex_AreaOf(p.x, p.y, p.x + 6, p.y)),
                    kept.clock));
        return standing;
    }
    // The probes' answers before and after the change: those still standing are unchanged.
    std::vector<bool> StandingAfter(const std::vector<SProbe>& probes,
                                    const std::function<void()>& change, const char* name) {
        const SKeptAt kept = KeptNow();
        EXPECT_NE(kept.version, 0u) << name;
        const std::vector<int32_t> before = Answers(probes);
        change();
        // A flag changed and its list not yet: no version to keep answers under.
        if (!Run_ActivationChanges().Empty()) EXPECT_EQ(FamilyVersion_Current(), 0u) << name;
        Settle();
        EXPECT_NE(FamilyVersion_Current(), 0u) << name;
        const std::vector<bool> standing = Standing(probes, kept);
        const std::vector<int32_t> after = Answers(probes);
        for (size_t k = 0; k < probes.size(); ++k)
            if (standing[k])
                EXPECT_EQ(after[k], before[k])
                    << name << ": the line at " << probes[k].x << ", " << probes[k].y;
        return standing;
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

TEST_F(FamilyVersion, EveryChangeThatCouldAlterAnAnswerDropsIt) {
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
        const std::vector<bool> standing = StandingAfter(Probes(), c.change, c.name);
        const bool dropped = std::find(standing.begin(), standing.end(), false) != standing.end();
        EXPECT_EQ(dropped, c.renews) << c.name;
    }
}

// Members in areas of their own, a line probed beside each: a change drops the lines in the
// areas its old and new boxes touch, and no others.
TEST_F(FamilyVersion, AChangeDropsTheAnswersOfTheAreasItsBoxesTouchedOnly) {
    enum EProbe { kNear, kMiddle, kEdgeLeft, kEdgeRight, kFar, kProbes };
    // Beside the near member, midway, either side of the one across an area's edge, beside
    // the far one: 32-pixel areas, the edge at 192.
    const std::vector<SProbe> probes = {{82, 70}, {260, 70}, {170, 70}, {202, 70}, {338, 70}};
    CObjectInstance *near = nullptr, *edge = nullptr, *far = nullptr;
    struct SCase {
        const char* name;
        std::function<void()> change;
        std::vector<int> dropped;
    };
    const SCase cases[] = {
        {"a member in another area moves", [&] { far->SetPosition(321, 64); }, {kFar}},
        {"a member in the same area moves", [&] { near->SetPosition(65, 64); }, {kNear}},
        {"a member takes another sprite", [&] { near->SetSpriteIndex(kSmall); }, {kNear}},
        {"a member moves from one area to another",
         [&] { near->SetPosition(256, 64); },
         {kNear, kMiddle}},
        {"a member across an area's edge moves",
         [&] { edge->SetPosition(185, 64); },
         {kEdgeLeft, kEdgeRight}},
        // No test computed the box where it went.
        {"a member moves and moves back before anyone asks",
         [&] {
             near->SetPosition(256, 64);
             near->SetPosition(64, 64);
         },
         {kNear}},
        {"a member moved for a place test and back",
         [&] { Place_Meeting(edge, nullptr, 250, 64, kOther); },
         {}},
        {"a member moved for a place test, back, and then away",
         [&] {
             Place_Meeting(near, nullptr, 250, 64, kOther);
             near->SetPosition(330, 64);
         },
         {kNear, kFar}},
        {"a member moved while the world is frozen",
         [&] {
             std::vector<double> ids;
             Command_FreezeAllBut(keeper, &ids);
             Settle();
             far->SetPosition(320, 65);
             Command_ActivateAll();
         },
         {kFar}},
    };
    for (const SCase& c : cases) {
        Room_ClearInstances(&room);
        CollisionIndex_Reset();
        near = Make(kChild, 64, 64);
        edge = Make(kFamily, 184, 64);
        far = Make(kChild, 320, 64);
        prober = Make(kOther, 0, 300);
        keeper = Make(kOther, 0, 400);
        FamilyVersion_Watch(kFamily);
        const std::vector<bool> standing = StandingAfter(probes, c.change, c.name);
        for (int k = 0; k < kProbes; ++k) {
            const bool expectDropped =
                std::find(c.dropped.begin(), c.dropped.end(), k) != c.dropped.end();
            EXPECT_EQ(standing[k], !expectDropped) << c.name << ": probe " << k;
        }
    }
}

// Frozen and woken many times over, with a change to one member now and then while frozen:
// the version comes back each time, and the answers by the member stand only when it stayed.
// The keeper alternates, so that batches of one size but not the same instances leave in turn.
TEST_F(FamilyVersion, AWokenWorldKeepsItsAnswersButThoseByAMemberChangedWhileFrozen) {
    Lay();
    FamilyVersion_Watch(kFamily);
    const std::vector<SProbe> probes = {{48, 40}, {176, 40}};  // by the wall, by the far block
    SKeptAt awake = KeptNow();
    for (int round = 0; round < 12; ++round) {
        const bool changed = round % 3 == 2;
        std::vector<double> ids;
        Command_FreezeAllBut(round % 2 ? prober : keeper, &ids);
        Settle();
        if (changed) wall->SetPosition(wall->x + 1, wall->y);
        Command_ActivateAll();
        Settle();
        EXPECT_EQ(FamilyVersion_Current(), awake.version) << round;
        EXPECT_EQ(Standing(probes, awake), (std::vector<bool>{!changed, true})) << round;
        awake = KeptNow();
    }
}

}  // namespace
