// oTunnelMan: the amount held up and down with its delay and limits, the attack that settles
// or refuses and releases the figures, the second shortcut starting the third, his look in the
// title room.
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

using namespace res::object;

constexpr int kUp = 3, kDown = 4, kTunnelAttack = 6;

class TunnelMan : public RunStateRoom {
protected:
    // The room with only a tunnel man (and the figures given) in it, the shortcut prices set.
    CObjectInstance* Enter(int room, double money, double tunnel1, double tunnel2,
                           std::vector<SPackInstance> figures = {}) {
        figures.push_back({104, 184, oTunnelMan, 300000});
        StartRun([&](SPackGame& game) {
            for (SPackRoom& r : game.rooms)
                if (r.index == room) r.instances = figures;
        });
        SetGlobal("money", money);
        SetGlobal("tunnel1", tunnel1);
        SetGlobal("tunnel2", tunnel2);
        GoTo(room);
        return First(oTunnelMan);
    }
    // Holds the button of player 0 for the steps, then lets go for a step.
    void Hold(int button, int steps) {
        dp.down[0][0] = 1u << button;
        Frames(steps);
        dp.down[0][0] = 0;
        Frames(1);
    }
};

TEST_F(TunnelMan, AHoldMovesTheAmountAfter20StepsWithinTheMoneyAndNeverBelowZero) {
    CObjectInstance* man = Enter(res::room::rTransition1x, 250, 30000, 1);
    Set(man, "talk", 2);
    Hold(kUp, 20);
    EXPECT_EQ(GetReal(man, "donate"), 0);
    Hold(kUp, 21);
    EXPECT_EQ(GetReal(man, "donate"), 100);
    Set(man, "donate", 0);
    Hold(kUp, 30);
    EXPECT_EQ(GetReal(man, "donate"), 250);
    Set(man, "donate", 50);
    Hold(kDown, 20);
    EXPECT_EQ(GetReal(man, "donate"), 50);
    Hold(kDown, 21);
    EXPECT_EQ(GetReal(man, "donate"), 0);
}

// 80 steps of 100, then 1000 a step; the remaining price is the other limit.
TEST_F(TunnelMan, ALongHoldAddsTenTimesFasterUpToTheRemainingPrice) {
    CObjectInstance* man = Enter(res::room::rTransition1x, 1000000, 30000, 1);
    Set(man, "talk", 2);
    Hold(kUp, 102);
    EXPECT_EQ(GetReal(man, "donate"), 10000);
    Hold(kUp, 150);
    EXPECT_EQ(GetReal(man, "donate"), 30000);
}

TEST_F(TunnelMan, AnAttackWithNothingChosenIsRefusedAndTheFigureWalksOn) {
    CObjectInstance* man =
        Enter(res::room::rTransition1x, 5000, 30000, 1, {{40, 184, oPDummy, 300001}});
    CObjectInstance* figure = First(oPDummy);
    Set(man, "talk", 1);
    Set(figure, "status", 99);
    Press(0, kTunnelAttack);
    EXPECT_EQ(GetReal(man, "talk"), 2);
    EXPECT_EQ(GetReal(figure, "status"), 99);
    Press(0, kTunnelAttack);
    EXPECT_EQ(GetReal(man, "talk"), 4);
    EXPECT_EQ(GetGlobalReal("money"), 5000);
    EXPECT_EQ(GetReal(figure, "status"), 0);
    EXPECT_EQ(GetReal(figure, "sprite_index"), GetReal(figure, "sprRun"));
}

TEST_F(TunnelMan, BothPlayersPressingInOneStepAdvanceTheTalkOnce) {
    dp.players = 2;
    dp.active = {1, 1};
    dp.local = {1, 1};
    CObjectInstance* man = Enter(res::room::rTransition1x, 5000, 30000, 1);
    Set(man, "talk", 1);
    dp.pressed = {{1u << kTunnelAttack}, {1u << kTunnelAttack}};
    Frames(1);
    EXPECT_EQ(GetReal(man, "talk"), 2);
}

TEST_F(TunnelMan, PayingOffTheSecondShortcutStartsTheThirdAndAPartPaymentThanks) {
    struct Case {
        int room;
        double donate, talk, tunnel1, tunnel2;
    };
    for (const Case& c : {Case{res::room::rTransition2x, 2000, 5, 300001, 0},
                          Case{res::room::rTransition2x, 500, 3, 0, 1500},
                          Case{res::room::rTransition3x, 2000, 3, 8000, 0}}) {
        SCOPED_TRACE(testing::Message() << c.room << " " << c.donate);
        const bool third = c.room == res::room::rTransition3x;
        CObjectInstance* man = Enter(c.room, 5000, third ? 10000 : 0, third ? 0 : 2000);
        Set(man, "talk", 2);
        Set(man, "donate", c.donate);
        Press(0, kTunnelAttack);
        EXPECT_EQ(GetReal(man, "talk"), c.talk);
        EXPECT_EQ(GetGlobalReal("money"), 5000 - c.donate);
        EXPECT_EQ(GetGlobalReal("tunnel1"), c.tunnel1);
        EXPECT_EQ(GetGlobalReal("tunnel2"), c.tunnel2);
        Stop();
    }
}

TEST_F(TunnelMan, InTheTitleRoomHeFacesRight) {
    StartIn(res::room::rTitle, std::vector<SPackInstance>{{40, 136, oTunnelMan, 300000}});
    EXPECT_EQ(GetReal(First(oTunnelMan), "sprite_index"), res::sprite::sTunnelManRight);
}

}  // namespace
}  // namespace game_test
