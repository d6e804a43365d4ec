// The high-score room: trophies earned by the time record, the time of a won run on the
// records page, and the reset button taking the trophies at once and the records in the
// block's 19th resting step.
#include <algorithm>
#include <string>

#include "game/resource_index.h"
#include "tests/game/startup/run_state_room.h"

namespace game_test {
namespace {

// The tests write records into the game's highscore table, enter the room and check what it makes
// of them: trophies, drawn text and the reset. Each record is stored as its base plus its value,
// so money 60000 becomes 9060000. The table sorts from high to low and the bases fall by a
// million, so a record keeps its position as long as its value stays under a million. kBases,
// kNames and the values in Records must therefore keep the same order.
constexpr double kBases[] = {9000000, 8000000, 7000000, 6000000, 5000000,
                             4000000, 3000000, 2000000, 1000000};
constexpr const char* kNames[] = {"MONEY", "TIME",   "KILLS",   "SAVES",  "PLAYS",
                                  "WINS",  "DEATHS", "TUNNEL1", "TUNNEL2"};

class HighscoreRoom : public RunStateRoom {
protected:
    void SetUp() override {
        // The room is cut down to its controller and the reset button, so the trophies found later
        // were made during the run.
        StartRun([](SPackGame& game) {
            for (SPackRoom& r : game.rooms)
                if (r.index == res::room::rHighscores)
                    r.instances = {{48, 16, res::object::oHighscores, 300000},
                                   {224, 192, res::object::oButtonHighscore, 300001}};
        });
    }
    // The table holding these records, the others at 0.
    void Records(double money, double time, double wins) {
        // Without the clear, entries of an earlier case would stay in the table and push the new
        // ones out of their positions.
        Call("highscore_clear");
        const double values[] = {money, time, 0, 0, 0, wins, 0, 0, 0};
        for (int k = 0; k < 9; ++k)
            Call("highscore_add", {kBases[k] + values[k]}, kNames[k]);
        Call("highscore_add", {0}, "MINIGAMES");
    }
    void Enter() {
        // The room changes only when the step ends, so a frame must run before the new room can be
        // read. A failed ASSERT here leaves Enter but not the calling test.
        Call("room_goto", {double(res::room::rHighscores)});
        Frames(1);
        ASSERT_EQ(GetReal(Dp(), "room"), res::room::rHighscores);
    }
    // The sprites of the trophies standing, in instance order.
    std::vector<double> Trophies() {
        std::vector<double> sprites;
        gm::With(res::object::oTrophy, Dp(), Dp(), [&](CObjectInstance* t, CObjectInstance*) {
            sprites.push_back(GetReal(t, "sprite_index"));
        });
        return sprites;
    }
    // Positions count from 1 and the array from 0, so position 1 is money with base 9000000.
    double Stored(int position) {
        return CallReal("highscore_value", {double(position)}) - kBases[position - 1];
    }
};

TEST_F(HighscoreRoom, TheTimeRecordEarnsItsTrophyBelow960Seconds) {
    // The cases sit on both sides of each limit: bronze below 960, silver from 720 down, gold from
    // 600 down. A time of 0 earns nothing, so it counts as no record and not as the best one.
    struct SCase {
        double seconds;
        std::vector<double> trophies;
    } cases[] = {{960, {}},
                 {959, {res::sprite::sBronzeTrophy}},
                 {721, {res::sprite::sBronzeTrophy}},
                 {720, {res::sprite::sSilverTrophy}},
                 {601, {res::sprite::sSilverTrophy}},
                 {600, {res::sprite::sGoldTrophy}},
                 {0, {}}};
    for (const SCase& c : cases) {
        Records(0, c.seconds, 0);
        Enter();
        EXPECT_EQ(Trophies(), c.trophies) << c.seconds;
        EXPECT_EQ(InstanceCount(res::object::oXMoon), 1);
    }
}

TEST_F(HighscoreRoom, TheRecordsPageShowsAWinsTimeInMinutesAndSeconds) {
    struct SCase {
        double seconds, wins;
        // 62 seconds shows the padded 1:02. The last case has a time but no win, and then the
        // whole line is left out.
        const char* time;
    } cases[] = {
        {75, 1, "192 96 1:15"}, {62, 1, "192 96 1:02"}, {600, 2, "192 96 10:00"}, {75, 0, nullptr}};
    Record({"draw_text"});
    for (const SCase& c : cases) {
        Records(0, c.seconds, c.wins);
        Enter();
        CObjectInstance* player = PlayerFigure(200, 170);
        // The local player 1, entered in oGlobals' table as a player of the game enters itself.
        SetGlobal("dp_index", 0);
        Set(player, "index", 1);
        gm::SetOn(res::object::oGlobals, "player", gm::Id(player), 1);
        // Drops what earlier frames drew, so the texts below come only from the Draw event
        // performed next.
        Recorded().clear();
        gm::Call(First(res::object::oHighscores), nullptr, "event_perform", {8, 0});
        const std::vector<std::string> texts = Texts();
        const bool timeLine = std::find(texts.begin(), texts.end(), "128 96 TIME: ") != texts.end();
        EXPECT_EQ(timeLine, c.time != nullptr);
        if (c.time) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), c.time), texts.end());
        }
        gm::Call(player, player, "instance_destroy");
    }
}

TEST_F(HighscoreRoom, TheButtonTakesTheTrophiesAtOnceAndTheRecordsInThe19thStep) {
    // Time and wins stay at 0, so the one bronze trophy comes from the money.
    Records(60000, 0, 0);
    Enter();
    ASSERT_EQ(Trophies(), std::vector<double>{res::sprite::sBronzeTrophy});
    // The brick lies on the button's own position and presses it in the next step.
    Create(res::object::oBrick, 224, 192);
    Frames(1);
    EXPECT_TRUE(Trophies().empty());
    EXPECT_EQ(GetReal(First(res::object::oHighscores), "tMoney"), 0);
    EXPECT_EQ(GetReal(First(res::object::oButtonHighscore), "sprite_index"),
              res::sprite::sButtonPushed);
    // 1 + 17 steps make 18, with the money still stored; the single step after that is the 19th
    // and resets it.
    Frames(17);
    EXPECT_EQ(Stored(1), 60000);
    Frames(1);
    EXPECT_EQ(Stored(1), 0);
    EXPECT_EQ(GetGlobalReal("shake"), 59);  // 60, less the controller's shake of this step
}

}  // namespace
}  // namespace game_test
