// The statistics report in the save area: its lines as written, and the counters read back by
// line position from whole, cut and missing reports.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

const char* const kCounters[] = {
    "totalCrates",  "totalChests",     "idolsGrabbed",      "idolsConverted",     "damselsGrabbed",
    "kissesBought", "damselsBought",   "damselsSavedTotal", "damselsKilledTotal", "itemsBought",
    "itemsStolen",  "diceGamesPlayed", "diceGamesWon",      "diceGamesLost"};
// The lengths fix the report's layout: each element has one row, and rows are read back by
// position.
const std::pair<const char*, int> kArrays[] = {
    {"levelDeaths", 16}, {"enemyDeaths", 24}, {"miscDeaths", 12}, {"enemyKills", 22}};

// Sends the counters through the report and back: a test sets globals, Write turns them into
// stats.txt in the save area, and Read fills the globals from that file again. Lines checks the
// text between the two steps, and Distinct gives values that betray a row read from the wrong
// place. Tests call Read once before the first Write, which with no report present sets every
// counter and array element to 0.
class StatsReport : public SharedScriptsTest {
protected:
    void Read() { Run("scrReadStats", self_); }
    void Write() { Run("scrWriteStats", self_); }
    // The report's lines without their CR LF; the text must end with one.
    std::vector<std::string> Lines() {
        const std::string text = ReadSaved("stats.txt");
        std::vector<std::string> lines;
        size_t start = 0;
        // start ends up just behind the last CR LF, so any text left over makes it differ from the
        // size below.
        for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(start, text.size()) << "text after the last line end";
        return lines;
    }
    double Element(const char* array, int i) { return gm::GlobalReal(array, i); }
    // Every counter a value of its own: counter k is k + 1, element i of array a is
    // 100 (a + 1) + i, the monkeys 77.
    void Distinct() {
        // The values can't collide: counters run from 1 to 14, the arrays from 100, 200, 300 and
        // 400, and the longest has 24 elements. A line shifted by one is noticed at once.
        for (int k = 0; k < 14; ++k)
            gm::SetGlobal(kCounters[k], k + 1);
        for (int a = 0; a < 4; ++a)
            for (int i = 0; i < kArrays[a].second; ++i)
                gm::SetGlobal(kArrays[a].first, 100 * (a + 1) + i, i);
        gm::SetGlobal("totalMonkeyKills", 77);
    }
};

TEST_F(StatsReport, WithoutAReportEveryCounterIsZeroAndTheArraysHaveTheirLengths) {
    StartRoom();
    // A value left in memory must be overwritten by the missing report, not kept.
    gm::SetGlobal("totalCrates", 5);
    Read();
    for (const char* counter : kCounters)
        EXPECT_EQ(GetGlobalReal(counter), 0) << counter;
    EXPECT_EQ(GetGlobalReal("totalMonkeyKills"), 0);
    for (const auto& [array, length] : kArrays) {
        const gm::Value value = gm::Global(array);
        EXPECT_EQ(gm::Call(self_, self_, "array_length_1d", {value}).Real(), length) << array;
    }
}

TEST_F(StatsReport, AnEmptyReportHasItsFixedLayout) {
    StartRoom();
    Read();
    Write();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 113u);
    const auto line = [&](int n) { return lines.at(size_t(n - 1)); };
    EXPECT_EQ(line(1), "+---------------------------+");
    EXPECT_EQ(line(2), "|  DELVANIX EXTENDED STATS  |");
    EXPECT_EQ(line(3), line(1));
    for (int n : {4, 7, 10, 16, 19, 23, 44, 71, 86})
        EXPECT_EQ(line(n), "") << n;
    EXPECT_EQ(line(5), "CRATES OPENED:      0");
    EXPECT_EQ(line(22), "DICE GAMES LOST:    0");
    EXPECT_EQ(line(24), "LEVEL        DEATHS");
    EXPECT_EQ(line(87), "ENEMY        KILLS");
    for (int n : {25, 42, 46, 73, 88, 112})
        EXPECT_EQ(line(n), "------------+------------") << n;
    for (int level = 1; level <= 16; ++level) {
        const std::string row = line(25 + level);
        EXPECT_EQ(row.substr(0, 1 + std::to_string(level).size()), " " + std::to_string(level));
        EXPECT_EQ(row.substr(12), "| 0") << level;
    }
    EXPECT_EQ(line(34), " 9          | 0");
    EXPECT_EQ(line(35), " 10         | 0");
    for (int n = 47; n <= 111; ++n) {
        if (n <= 70 || (n >= 74 && n <= 85) || n >= 89) {
            EXPECT_EQ(line(n), " ???        | 0") << n;
        }
    }
    EXPECT_EQ(line(43), " TOTAL      | 0");
    EXPECT_EQ(line(113), " TOTAL      | 0");
}

TEST_F(StatsReport, RowsNameOnlyTheirCountsAndTheKillsTotalTakesTheMonkeys) {
    StartRoom();
    Read();
    gm::SetGlobal("totalMonkeyKills", 3);
    const std::vector<std::string> only = [&] {
        Write();
        return Lines();
    }();
    // The monkeys' row sits inside the kills table, after the ninth enemy. Kills 0 to 8 are
    // therefore at(88 + i) and kills from 9 on at(89 + i), which puts element 21 at 110.
    EXPECT_EQ(only.at(97), " MONKEY     | 3");
    EXPECT_EQ(only.at(112), " TOTAL      | 3");
    EXPECT_EQ(only.at(96), " ???        | 0");

    gm::SetGlobal("enemyKills", 2, 21);
    gm::SetGlobal("enemyKills", 4, 0);
    gm::SetGlobal("enemyDeaths", 1, 21);
    gm::SetGlobal("miscDeaths", 6, 9);
    gm::SetGlobal("levelDeaths", 5, 15);
    gm::SetGlobal("levelDeaths", 2.5, 0);
    gm::SetGlobal("totalCrates", 12.5);
    Write();
    const std::vector<std::string> lines = Lines();
    // Fractions are written with two decimals, whole numbers with none.
    EXPECT_EQ(lines.at(4), "CRATES OPENED:      12.50");
    EXPECT_EQ(lines.at(25), " 1          | 2.50");
    EXPECT_EQ(lines.at(40), " 16         | 5");
    // 5 + 2.5, summed over the levels.
    EXPECT_EQ(lines.at(42), " TOTAL      | 7.50");
    EXPECT_EQ(lines.at(46), " ???        | 0");  // the bat killed, never killing
    // Enemy deaths start at index 46, so element 21 is at 67; the other deaths start at 73, which
    // puts element 9 at 82.
    EXPECT_EQ(lines.at(67), " MAGMA MAN  | 1");
    EXPECT_EQ(lines.at(69), " ???        | 0");
    EXPECT_EQ(lines.at(82), " CEILING T. | 6");
    EXPECT_EQ(lines.at(88), " BAT        | 4");
    EXPECT_EQ(lines.at(110), " RORIR      | 2");
    // 2 + 4 kills and the 3 monkeys set earlier.
    EXPECT_EQ(lines.at(112), " TOTAL      | 9");
}

TEST_F(StatsReport, WhatIsWrittenIsReadBack) {
    StartRoom();
    Read();
    Distinct();
    gm::SetGlobal("totalCrates", 12.5);
    Write();
    Read();
    EXPECT_EQ(GetGlobalReal("totalCrates"), 12.5);
    // Starts at 1 because the first counter was given 12.5 after Distinct.
    for (int k = 1; k < 14; ++k)
        EXPECT_EQ(GetGlobalReal(kCounters[k]), k + 1) << kCounters[k];
    for (int a = 0; a < 4; ++a)
        for (int i = 0; i < kArrays[a].second; ++i)
            EXPECT_EQ(Element(kArrays[a].first, i), 100 * (a + 1) + i) << kArrays[a].first << i;
    EXPECT_EQ(GetGlobalReal("totalMonkeyKills"), 77);
    // A zero-count row reads back as its count.
    gm::SetGlobal("enemyKills", 0, 3);
    Write();
    Read();
    EXPECT_EQ(Element("enemyKills", 3), 0);
    EXPECT_EQ(Element("enemyKills", 4), 404);
}

// A folder standing at the report's place: the writer skips the report whole, with no error
// for any of its lines, and the counters stay as they were.
TEST_F(StatsReport, AReportThatCannotBeWrittenIsSkippedWithoutErrors) {
    StartRoom();
    Read();
    Distinct();
    std::filesystem::create_directories(SaveArea() + "stats.txt");
    // Drops any earlier error, so that the flag below can only come from the write.
    Code_Error_Reset();
    Write();
    EXPECT_FALSE(CodeErrorState.errorOccurred) << CodeErrorState.lastError;
    EXPECT_TRUE(std::filesystem::is_empty(SaveArea() + "stats.txt"));
    EXPECT_EQ(GetGlobalReal("totalMonkeyKills"), 77);
}

TEST_F(StatsReport, AReportCutShortLoadsWhatItHoldsAndZeroesTheRest) {
    StartRoom();
    Read();
    Distinct();
    Write();
    const std::string text = ReadSaved("stats.txt");
    size_t cut = 0;
    for (int n = 0; n < 30; ++n)
        cut = text.find("\r\n", cut) + 2;
    WriteSaved("stats.txt", text.substr(0, cut));
    Read();
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(GetGlobalReal(kCounters[k]), k + 1) << kCounters[k];
    // The values from Distinct were still in memory before Read, so the zeros show that it cleared
    // what the file no longer holds.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Element("levelDeaths", i), i < 5 ? 100 + i : 0) << i;
    for (int a = 1; a < 4; ++a)
        for (int i = 0; i < kArrays[a].second; ++i)
            EXPECT_EQ(Element(kArrays[a].first, i), 0) << kArrays[a].first << i;
    EXPECT_EQ(GetGlobalReal("totalMonkeyKills"), 0);
}

}  // namespace
}  // namespace game_test
