// oBomb and oBombArmed: the 80 + 40 step fuse and its blink, the blast in or out of the hands,
// the shop rule's 96-pixel reach and the depth of armed and sticky bombs.
#include <cmath>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/items/item_use_room.h"

namespace game_test {
namespace {

using namespace res::object;

class ThrownBomb : public ItemUseRoom {
protected:
    void SetUp() override { StartItems(160, 200, 400); }

    // Steps until the first explosion appears, following the bomb's place; -1 when none in
    // `limit` steps. `fast` gets the step the fuse's second stage began.
    int StepsToBlast(CObjectInstance* bomb, int limit, double* bx, double* by, int* fast) {
        const int32_t id = gm::Id(bomb);
        for (int k = 1; k <= limit; ++k) {
            *bx = GetReal(bomb, "x");
            *by = GetReal(bomb, "y");
            Press(0);
            if (InstanceCount(oExplosion) > 0) {
                EXPECT_FALSE(Exists(id));
                return k;
            }
            if (*fast == 0 && GetReal(bomb, "image_speed") == 1) *fast = k;
        }
        return -1;
    }
    void ExpectBlastAt(double x, double y) {
        CObjectInstance* blast = First(oExplosion);
        ASSERT_NE(blast, nullptr);
        EXPECT_EQ(GetReal(blast, "x"), x);
        EXPECT_EQ(GetReal(blast, "y"), y);
    }
    // The second stage's 40 is counted down once in the pass that set it, so the blast comes
    // 80 + 39 steps after arming.
    void ExpectBlastAfterBothStages(CObjectInstance* bomb) {
        double x = 0, y = 0;
        int fast = 0;
        EXPECT_EQ(StepsToBlast(bomb, 200, &x, &y, &fast), 119);
        EXPECT_EQ(fast, 80);
        EXPECT_EQ(InstanceCount(oExplosion), 1);
        ExpectBlastAt(x, y);
    }
    CObjectInstance* ByName(const char* name, double x, double y) {
        const double object = gm::Script(nullptr, nullptr, res::script::object_find, {name}).Real();
        return Create(int(object), float(x), float(y));
    }
};

TEST_F(ThrownBomb, OneThrownWithTheBombKeyExplodesWhereItIsWhenBothStagesHaveBurnt) {
    Press(kBombButton);
    ASSERT_EQ(InstanceCount(oBomb), 1);
    CObjectInstance* bomb = First(oBomb);
    ExpectBlastAfterBothStages(bomb);
}

TEST_F(ThrownBomb, OneArmedAndKeptInTheHandsEmptiesThemAndExplodes) {
    CObjectInstance* bomb = InHands(oBomb, "Bomb");
    gm::Set(p, "pickupItemType", "");
    Use();
    ASSERT_EQ(GetReal(bomb, "armed"), 1);
    ExpectBlastAfterBothStages(bomb);
    EXPECT_EQ(Held(), 0);
    EXPECT_EQ(Carried(), "");
}

TEST_F(ThrownBomb, AnArmedBombMadeByNameBlinksSlowlyEightyStepsThenFastAndExplodesOnStep119) {
    CObjectInstance* bomb = ByName("bombarmed", 240, 196);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(GetReal(bomb, "object_index"), oBombArmed);
    EXPECT_EQ(Text(bomb, "type"), "Bomb");
    EXPECT_EQ(GetReal(bomb, "armed"), 1);
    // The steps at which the shown frame changed, counted from the creation.
    std::vector<int> changes;
    double frame = std::floor(GetReal(bomb, "image_index"));
    for (int k = 1; k < 119; ++k) {
        Press(0);
        const double now = std::floor(GetReal(bomb, "image_index"));
        if (now != frame) changes.push_back(k);
        frame = now;
    }
    EXPECT_EQ(InstanceCount(oExplosion), 0);
    Press(0);
    EXPECT_EQ(InstanceCount(oExplosion), 1);
    int slow = 0, fast = 0;
    for (size_t k = 1; k < changes.size(); ++k) {
        const int gap = changes[k] - changes[k - 1];
        if (changes[k] <= 80) {
            EXPECT_EQ(gap, 5) << "at step " << changes[k];
            ++slow;
        } else if (changes[k - 1] >= 81) {
            EXPECT_EQ(gap, 1) << "at step " << changes[k];
            ++fast;
        }
    }
    EXPECT_GE(slow, 14);
    EXPECT_GE(fast, 37);
}

TEST_F(ThrownBomb, AnArmedBombWithin96PixelsOfAShopkeeperInHisShopAngersEveryShopkeeper) {
    struct Case {
        double roomType, gap;
        bool armed;
        int angerCalls;
    };
    const Case cases[] = {
        {4, 95, true, 2}, {5, 95, true, 2}, {4, 96, true, 0}, {3, 95, true, 0}, {4, 95, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.roomType << " gap " << c.gap);
        Stop();
        StartItems(160, 200, 400);
        // The keepers step on their own now: a crushed one books its kill by kind.
        for (int kind = 0; kind < 40; ++kind)
            gm::SetGlobal("enemyKills", 0, kind);
        CObjectInstance* bomb = Create(oBomb, 200, 204);
        if (c.armed) Set(bomb, "armed", 1);
        const double column = CallScript("scrGetRoomX", bomb, {200});
        const double row = CallScript("scrGetRoomY", bomb, {204});
        gm::SetGlobal("roomPath", c.roomType, int32_t(column) * ARRAY_ROW_STRIDE + int32_t(row));
        CObjectInstance* near = Create(oShopkeeper, 300, 200);
        Create(oShopkeeper, 330, 20);  // a second one, far off
        // The nearer one, level with the bomb, is moved until the gap between the boxes is the
        // case's.
        const double now = gm::Call(bomb, bomb, "distance_to_object", {gm::Id(near)}).Real();
        Set(near, "x", GetReal(near, "x") + (c.gap - now));
        ASSERT_NEAR(gm::Call(bomb, bomb, "distance_to_object", {gm::Id(near)}).Real(), c.gap, 1e-9);
        const int before = CallsOf("scrShopkeeperAnger");
        Press(0);
        EXPECT_EQ(CallsOf("scrShopkeeperAnger") - before, c.angerCalls);
        for (const SStubCall& call : StubCalls())
            if (call.script == "scrShopkeeperAnger") {
                EXPECT_EQ(call.arguments.at(0), 2);
            }
    }
}

TEST_F(ThrownBomb, ArmedBombsDrawAt49AndStickyOnesAt1) {
    CObjectInstance* plain = Create(oBomb, 200, 204);
    CObjectInstance* armed = ByName("armedbomb", 240, 196);
    CObjectInstance* sticky = ByName("bombarmed", 280, 196);
    CObjectInstance* stickyUnarmed = Create(oBomb, 320, 196);
    Set(sticky, "sticky", 1);
    Set(stickyUnarmed, "sticky", 1);
    const double base = GetReal(plain, "depth");
    Press(0);
    EXPECT_EQ(GetReal(plain, "depth"), base);
    EXPECT_EQ(GetReal(armed, "depth"), 49);
    EXPECT_EQ(GetReal(sticky, "depth"), 1);
    EXPECT_EQ(GetReal(stickyUnarmed, "depth"), 1);
}

TEST_F(ThrownBomb, AStuckBombRidesItsEnemyAndItsEndFreesTheEnemy) {
    CObjectInstance* bat = Create(oBat, 240, 120);
    CObjectInstance* bomb = Create(oBomb, 236, 124);
    Set(bomb, "sticky", 1);
    Set(bomb, "enemyID", gm::Id(bat));
    Set(bomb, "stickyXDiff", 4);
    Set(bomb, "stickyYDiff", -4);
    Set(bat, "bombID", gm::Id(bomb));
    gm::Call(bomb, bomb, "event_perform", {3, 2});
    Set(bat, "x", 260);
    Set(bat, "y", 100);
    gm::Call(bomb, bomb, "event_perform", {3, 2});
    EXPECT_EQ(GetReal(bomb, "x"), 256);
    EXPECT_EQ(GetReal(bomb, "y"), 104);
    gm::Call(bomb, bomb, "instance_destroy");
    EXPECT_EQ(GetReal(bat, "bombID"), 0);
}

}  // namespace
}  // namespace game_test
