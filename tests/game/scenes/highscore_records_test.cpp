// The records in the engine's high-score table: the empty rebuild and the fold of a death, a
// win and a challenge attempt into it.
#include <string>

#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

// Places in the engine's table, counted from 1 as highscore_value and highscore_name do. The order
// must match kBase.
enum Entry { kMoney = 1, kTime, kKills, kSaves, kPlays, kWins, kDeaths, kTunnel1, kTunnel2, kMini };
// The engine keeps its table sorted by value, so each record is stored on top of a base that holds
// its place: money of 5000 is 9005000. The bases lie a million apart, so a record below that
// cannot climb over the one above it. Index 0 is a filler.
constexpr double kBase[] = {0, 9e6, 8e6, 7e6, 6e6, 5e6, 4e6, 3e6, 2e6, 1e6, 0};

class HighscoreRecords : public SharedScriptsTest {
protected:
    void Start() {
        StartRoom();
        // The maxima come before the reset, which derives the shortcut prices from them, one above
        // each: 100000 gives 100001.
        gm::SetGlobal("tunnel1Max", 100000);
        gm::SetGlobal("tunnel2Max", 200000);
        Run("scrResetHighscores", self_);
        // Starts the run's results and the "new" flags at zero, so a test sets just the values it
        // is about.
        for (const char* name : {"money", "kills", "xdamsels", "xtime", "usedShortcut", "mini1",
                                 "mini2", "mini3", "newMoney", "newTime", "newKills", "newSaves"})
            gm::SetGlobal(name, 0);
        gm::SetGlobal("keepScore", 1);
    }
    // Takes off the base, leaving the record itself; 0 means an empty one.
    double Stored(Entry e) { return CallReal("highscore_value", {double(e)}) - kBase[e]; }
    // The kind is how the run ended: 0 for a death, 1 for a win, 2 for a challenge attempt.
    void Update(double kind) { Run("scrUpdateHighscores", self_, {kind}); }
};

TEST_F(HighscoreRecords, TheRebuildIsEmptyWithBothShortcutsPayableAgain) {
    Start();
    // The base 2000000 plus the price 100001. The second shortcut is 1000000 plus 200001.
    EXPECT_EQ(CallReal("highscore_value", {kTunnel1}), 2100001);
    EXPECT_EQ(CallReal("highscore_value", {kTunnel2}), 1200001);
    EXPECT_EQ(GetGlobalReal("tunnel1"), 100001);
    EXPECT_EQ(GetGlobalReal("tunnel2"), 200001);
    for (int e = kMoney; e <= kDeaths; ++e)
        EXPECT_EQ(Stored(Entry(e)), 0) << e;
    // The empty challenge record does not displace the placeholder.
    EXPECT_EQ(CallText("highscore_name", {kMini}), "<nobody>");
    EXPECT_EQ(CallReal("highscore_value", {kMini}), 0);
    EXPECT_EQ(CallText("highscore_name", {kTunnel2}), "TUNNEL2");
}

TEST_F(HighscoreRecords, PlaysWinsAndDeathsCountByHowTheRunEnded) {
    Start();
    struct Case {
        double kind;
        double plays, wins, deaths;
    } cases[] = {{1, 1, 1, 0}, {0, 2, 1, 1}, {2, 2, 1, 1}, {0, 3, 1, 2}};
    for (const Case& c : cases) {
        Update(c.kind);
        EXPECT_EQ(Stored(kPlays), c.plays) << c.kind;
        EXPECT_EQ(Stored(kWins), c.wins) << c.kind;
        EXPECT_EQ(Stored(kDeaths), c.deaths) << c.kind;
    }
    // The shortcut prices are stored as they stand.
    gm::SetGlobal("tunnel1", 0);
    gm::SetGlobal("tunnel2", 1234);
    Update(0);
    EXPECT_EQ(Stored(kTunnel1), 0);
    EXPECT_EQ(Stored(kTunnel2), 1234);
    // This is the fifth update but the third play before it: one win and two deaths, with the
    // challenge not counted. The stored total is already 4.
    EXPECT_EQ(gm::GetReal(self_, "tPlays"), 3);  // read back before the fold
}

TEST_F(HighscoreRecords, RunRecordsKeepTheBestAndRaiseTheirFlags) {
    Start();
    gm::SetGlobal("money", 5000);
    gm::SetGlobal("kills", 7);
    gm::SetGlobal("xdamsels", 2);
    // The fraction is dropped, 75.9 to 75, both in the record and in the global. As no time is
    // stored yet, 75 is taken although it is more than the stored 0.
    gm::SetGlobal("xtime", 75.9);
    Update(1);
    EXPECT_EQ(Stored(kMoney), 5000);
    EXPECT_EQ(Stored(kKills), 7);
    EXPECT_EQ(Stored(kSaves), 2);
    EXPECT_EQ(Stored(kTime), 75);
    EXPECT_EQ(GetGlobalReal("xtime"), 75);
    for (const char* flag : {"newMoney", "newTime", "newKills", "newSaves"}) {
        EXPECT_EQ(GetGlobalReal(flag), 1) << flag;
        // Lowered by hand, so that the zeros checked after the next three updates prove that none
        // of them raised a flag.
        gm::SetGlobal(flag, 0);
    }
    // Equal or worse: nothing new. A faster win by a shortcut, or a faster death, keeps the time.
    gm::SetGlobal("xtime", 80);
    Update(1);
    gm::SetGlobal("xtime", 60);
    Update(0);
    gm::SetGlobal("usedShortcut", 1);
    Update(1);
    EXPECT_EQ(Stored(kTime), 75);
    EXPECT_EQ(Stored(kMoney), 5000);
    for (const char* flag : {"newMoney", "newTime", "newKills", "newSaves"})
        EXPECT_EQ(GetGlobalReal(flag), 0) << flag;
    // The same 60 that failed as a death and with a shortcut now counts, as a win without one.
    gm::SetGlobal("usedShortcut", 0);
    Update(1);
    EXPECT_EQ(Stored(kTime), 60);
    EXPECT_EQ(GetGlobalReal("newTime"), 1);
}

TEST_F(HighscoreRecords, ChallengeResultsPackInBaseHundredAndMarkTheirRooms) {
    Start();
    // In the order of mini1, mini2 and mini3, each room being marked for its own result.
    CObjectInstance* rooms[] = {Create(res::object::oSunRoom, 0, 0),
                                Create(res::object::oMoonRoom, 0, 0),
                                Create(res::object::oStarsRoom, 0, 0)};
    const auto clearFlags = [&] {
        for (CObjectInstance* room : rooms)
            gm::Set(room, "highscore", 0);
    };
    clearFlags();
    gm::SetGlobal("mini1", 12);
    gm::SetGlobal("mini2", 34);
    gm::SetGlobal("mini3", 5);
    Update(2);
    // Two digits for each result: 12 * 10000 + 34 * 100 + 5. A result has to stay below 100 to
    // fit.
    EXPECT_EQ(CallReal("highscore_value", {kMini}), 123405);
    EXPECT_EQ(CallText("highscore_name", {kMini}), "MINIGAMES");
    for (CObjectInstance* room : rooms)
        EXPECT_EQ(gm::GetReal(room, "highscore"), 1);
    // An equal result is no record; a better moon result marks only the moon room.
    clearFlags();
    Update(2);
    for (CObjectInstance* room : rooms)
        EXPECT_EQ(gm::GetReal(room, "highscore"), 0);
    gm::SetGlobal("mini2", 99);
    // Worse than the stored 12, so the old value stays while the moon's 99 goes in: 12, 99 and 05
    // make 129905.
    gm::SetGlobal("mini1", 3);
    Update(2);
    EXPECT_EQ(CallReal("highscore_value", {kMini}), 129905);
    EXPECT_EQ(gm::GetReal(rooms[0], "highscore"), 0);
    EXPECT_EQ(gm::GetReal(rooms[1], "highscore"), 1);
    EXPECT_EQ(gm::GetReal(self_, "tMini1"), 12);
    EXPECT_EQ(gm::GetReal(self_, "tMini2"), 99);
    EXPECT_EQ(gm::GetReal(self_, "tMini3"), 5);
    EXPECT_EQ(Stored(kPlays), 0);
}

TEST_F(HighscoreRecords, WithoutKeepScoreNothingIsReadOrStored) {
    Start();
    gm::SetGlobal("keepScore", 0);
    // A value no record would have. If it is still there after the update, the table was not read
    // back into the caller.
    gm::Set(self_, "tMoney", -7);
    gm::SetGlobal("money", 900);
    gm::SetGlobal("mini1", 50);
    Update(1);
    EXPECT_EQ(Stored(kMoney), 0);
    EXPECT_EQ(Stored(kPlays), 0);
    EXPECT_EQ(CallReal("highscore_value", {kMini}), 0);
    EXPECT_EQ(gm::GetReal(self_, "tMoney"), -7);
    EXPECT_EQ(GetGlobalReal("newMoney"), 0);
}

}  // namespace
}  // namespace game_test
