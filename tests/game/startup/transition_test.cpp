// oTransition: the tally's stages with nothing or something collected, the tunnel man's offer
// capped by the money and the shortcut, the next level room, and the heading and time lines.
#include <algorithm>
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "game/shared/text_outline.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

constexpr int kUp = 3, kDown = 4;

std::vector<SPackInstance> TransitionOnly() {
    return {{0, 0, res::object::oTransition, 300000}};
}

class Transition : public RunStateRoom {
protected:
    // Enters the transition room with the globals `before` sets for the level just left; the
    // rooms after the start-up hold nothing else.
    void Enter(int room, const std::function<void()>& before = {}) {
        StartRun([&](SPackGame& game) {
            for (SPackRoom& r : game.rooms)
                if (r.index > res::room::rm_dp)
                    r.instances = r.index == room ? TransitionOnly() : std::vector<SPackInstance>{};
        });
        if (before) before();
        GoTo(room);
    }
    // The tunnel man's room after level 3 with $250 to give, his talk written by hand to the
    // request for money; the tunnel man, or null when he did not come.
    CObjectInstance* AskedForMoney() {
        Enter(res::room::rTransition1x, [&] {
            SetGlobal("currLevel", 3);
            SetGlobal("money", 250);
            SetGlobal("tunnel1", 30000);
            SetGlobal("tunnel2", 1);
        });
        CObjectInstance* man = First(res::object::oTunnelMan);
        if (man) Set(man, "talk", 2);
        return man;
    }
    CObjectInstance* Screen() { return First(res::object::oTransition); }
    double Stage() { return GetReal(Screen(), "drawLoot"); }
    // Frames until the tally reaches `stage`, at most `limit`.
    void UntilStage(double stage, int limit = 120) {
        for (int k = 0; k < limit && Stage() < stage; ++k)
            Frames(1);
    }
};

TEST_F(Transition, NothingCollectedEndsTheTallyAtTheFirstTreasureTick) {
    Enter(res::room::rTransition1);
    UntilStage(0);
    ASSERT_EQ(Stage(), 0);
    std::vector<double> stages;
    for (int k = 0; k < 3; ++k) {
        Frames(1);
        stages.push_back(Stage());
    }
    EXPECT_NE(std::find(stages.begin(), stages.end(), 2), stages.end());
    EXPECT_EQ(std::find(stages.begin(), stages.end(), 1), stages.end());
    EXPECT_EQ(GetReal(Screen(), "isLoot"), 0);
    EXPECT_EQ(GetReal(Screen(), "isKills"), 0);
}

TEST_F(Transition, TheTallyShowsEachTreasureAndKillThenCountsTheMoney) {
    Enter(res::room::rTransition1, [&] {
        SetGlobal("currLevel", 3);
        SetGlobal("gold", 2);
        SetGlobal("bats", 1);
        SetGlobal("xmoney", 250);
    });
    UntilStage(2, 200);
    EXPECT_EQ(GetGlobalReal("gold"), 0);
    EXPECT_EQ(GetGlobalReal("bats"), 0);
    EXPECT_EQ(GetReal(Screen(), "isLoot"), 1);
    EXPECT_EQ(GetReal(Screen(), "isKills"), 1);
    std::vector<double> counted;
    for (int k = 0; k < 4; ++k) {
        counted.push_back(GetReal(Screen(), "moneyCount"));
        Frames(1);
    }
    EXPECT_EQ(counted.back(), 250);
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
}

TEST_F(Transition, TheOfferGrowsBy100UpToTheMoney) {
    CObjectInstance* man = AskedForMoney();
    ASSERT_NE(man, nullptr);
    Set(man, "donate", 0);
    std::vector<double> offers;
    for (int k = 0; k < 5; ++k) {
        Press(0, kUp);
        offers.push_back(GetReal(man, "donate"));
    }
    EXPECT_EQ(offers, (std::vector<double>{100, 200, 250, 250, 250}));
    for (int k = 0; k < 4; ++k)
        Press(0, kDown);
    EXPECT_EQ(GetReal(man, "donate"), 0);
}

// The lines lie over the bricks under the floor: each is drawn first around itself (the copies
// of its outline), then at its own place. The outline's colour is the chat tests' to check:
// here the drawing is recorded, so no colour is set.
TEST_F(Transition, EveryLineIsDrawnOverItsOutline) {
    ASSERT_NE(AskedForMoney(), nullptr);
    Record({"draw_text"});
    Frames(1);
    const std::vector<SBuiltinCall> drawn = Recorded();
    constexpr size_t kGroup = gm::kTextOutlineCopies + 1;
    ASSERT_EQ(drawn.size() % kGroup, 0u);
    std::vector<std::string> lines;
    for (size_t k = 0; k + kGroup <= drawn.size(); k += kGroup) {
        const SBuiltinCall& line = drawn[k + kGroup - 1];
        SCOPED_TRACE(line.texts[2]);
        for (size_t c = 0; c + 1 < kGroup; ++c) {
            const SBuiltinCall& copy = drawn[k + c];
            EXPECT_EQ(copy.texts[2], line.texts[2]);
            EXPECT_EQ(copy.args[0] - line.args[0], gm::kTextOutline[c][0]);
            EXPECT_EQ(copy.args[1] - line.args[1], gm::kTextOutline[c][1]);
        }
        lines.push_back(std::to_string(int(line.args[1])) + " " + line.texts[2]);
    }
    for (const char* line : {"208 CAN YOU LEND ME A LITTLE MONEY?", "224 DONATE: 0",
                             "48 LEVEL 2 COMPLETED!", "112 MONEY = "})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(Transition, TheTunnelManSkipsAVisitPerUnitAboveHisMaximum) {
    Enter(res::room::rTransition1x, [&] {
        SetGlobal("currLevel", 3);
        SetGlobal("tunnel1", 100001);
        SetGlobal("tunnel2", 1);
    });
    EXPECT_EQ(InstanceCount(res::object::oTunnelMan), 0);
    EXPECT_EQ(GetGlobalReal("tunnel1"), 100000);
}

TEST_F(Transition, TheNextRoomFollowsTheComingLevel) {
    Enter(res::room::rTransition1);
    for (const auto& [level, room] :
         {std::pair{16, res::room::rRorir}, {10, res::room::rLevel2}, {3, res::room::rLevel}}) {
        SCOPED_TRACE(level);
        GoTo(res::room::rTransition1);
        SetGlobal("currLevel", level);
        gm::Call(Screen(), Screen(), "event_user", {0});
        Frames(1);
        EXPECT_EQ(GetReal(Dp(), "room"), room);
        EXPECT_EQ(GetGlobalReal("gameStart"), 1);
    }
}

TEST_F(Transition, HeadingAndTimeLines) {
    Enter(res::room::rTransition1);
    Record({"draw_text"});
    const auto drew = [&](const std::string& text) {
        const auto texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    Frames(1);
    EXPECT_TRUE(drew("32 48 TUTORIAL CAVE COMPLETED!"));
    SetGlobal("currLevel", 2);
    Recorded().clear();
    Frames(1);
    EXPECT_TRUE(drew("32 48 LEVEL 1 COMPLETED!"));
    UntilStage(-1);
    for (const auto& [seconds, dark] : {std::pair{20, 1}, {21, 0}}) {
        SetGlobal("exitTime", seconds);
        Frames(1);
        EXPECT_EQ(GetGlobalReal("noDarkLevel"), dark) << seconds;
    }
}

TEST_F(Transition, APunishedRunnerDragsABallWhoseFourLinksAreNumbered) {
    StartRun([&](SPackGame& game) {
        for (SPackRoom& r : game.rooms)
            if (r.index > res::room::rm_dp)
                r.instances =
                    r.index == res::room::rTransition1
                        ? std::vector<SPackInstance>{{160, 180, res::object::oPDummy, 300001},
                                                     {0, 0, res::object::oTransition, 300000}}
                        : std::vector<SPackInstance>{};
    });
    SetGlobal("currLevel", 3);
    SetGlobal("kaliPunish", 2);
    GoTo(res::room::rTransition1);
    ASSERT_EQ(InstanceCount(res::object::oChain2), 4);
    std::vector<double> links;
    for (int k = 0; k < 4; ++k)
        links.push_back(GetReal(
            gm::Instance(CallReal("instance_find", {double(res::object::oChain2), double(k)})),
            "linkVal"));
    std::sort(links.begin(), links.end());
    EXPECT_EQ(links, (std::vector<double>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace game_test
