// The table's add rule (order, ties, the last place dropping out) and the builtins that set
// the empty-place text and read places, including places outside the table.
#include "engine/highscore/highscore_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/highscore/highscore_functions.h"
#include "tests/path/builtin_test_support.h"
#include "tests/support/file_area_fixture.h"

namespace {

struct SPlace {
    std::string name;
    int32_t score;
    bool operator==(const SPlace&) const = default;
};

std::vector<SPlace> Places() {
    std::vector<SPlace> places;
    for (const SHighScoreEntry& entry : HighScore_Table().places)
        places.push_back({entry.name, entry.score});
    return places;
}

TEST(HighScoreTable, AddKeepsDescendingOrderTiesAfterEarlierAndTenPlaces) {
    HighScore_Init();
    EXPECT_EQ(HighScore_GetName(1), "<nobody>");
    EXPECT_EQ(HighScore_GetValue(10), 0);
    HighScore_Add("zero", 0);  // no place holds a lower score
    EXPECT_FALSE(HighScore_Table().changed);
    EXPECT_EQ(HighScore_GetName(1), "<nobody>");

    HighScore_Add("a", 100);
    HighScore_Add("b", 50);
    HighScore_Add("c", 100);
    EXPECT_TRUE(HighScore_Table().changed);
    EXPECT_EQ(HighScore_GetName(1), "a");
    EXPECT_EQ(HighScore_GetName(2), "c");
    EXPECT_EQ(HighScore_GetName(3), "b");
    EXPECT_EQ(HighScore_GetName(4), "<nobody>");

    for (int i = 0; i < 7; ++i)
        HighScore_Add("mid", 60);
    EXPECT_EQ(HighScore_GetName(10), "b");  // the tenth place is now full
    HighScore_Add("late", 60);              // better than 50 only
    EXPECT_EQ(HighScore_GetName(10), "late");
    EXPECT_EQ(HighScore_GetValue(9), 60);
    HighScore_Add(nullptr, 1000);
    EXPECT_EQ(Places().front(), (SPlace{"", 1000}));
    EXPECT_EQ(HighScore_GetValue(10), 60);
    EXPECT_EQ(Places().size(), 10u);
}

TEST(HighScoreTable, ClearUsesTheEmptyTextAndLeavesTheTableUnchanged) {
    HighScore_Init();
    HighScore_Add("a", 5);
    HighScore_Table().changed = false;
    HighScore_Display().emptyText = "-";
    HighScore_Clear();
    EXPECT_EQ(Places(), std::vector<SPlace>(10, SPlace{"-", 0}));
    EXPECT_FALSE(HighScore_Table().changed);
}

class HighScoreFunctions : public BuiltinTest {
protected:
    HighScoreFunctions() : BuiltinTest(HighScore_RegisterFunctions) { HighScore_Init(); }
    CFileAreas areas_;
};

TEST_F(HighScoreFunctions, ScriptsAddReadAndSetTheEmptyText) {
    Call("highscore_add", {Str("ann"), Real(41.6)});
    Call("highscore_add", {Real(3), Real(7)});  // a name that is not text: no name
    EXPECT_EQ(CallReal("highscore_value", {1}), 42);
    EXPECT_EQ(CallText("highscore_name", {Real(1)}), "ann");
    EXPECT_EQ(CallText("highscore_name", {Real(2)}), "");
    EXPECT_EQ(CallReal("highscore_value", {0}), 0);
    EXPECT_EQ(CallText("highscore_name", {Real(11)}), "");

    Call("highscore_set_strings", {Str("Top"), Str("-"), Str("esc")});
    Call("highscore_clear", {});
    EXPECT_EQ(CallText("highscore_name", {Real(10)}), "-");
    EXPECT_EQ(CallReal("highscore_value", {1}), 0);
    // A text that is not a string leaves none: the places become empty texts.
    Call("highscore_set_strings", {Str("Top"), Real(1), Str("esc")});
    EXPECT_FALSE(HighScore_Display().emptyText.has_value());
    Call("highscore_clear", {});
    EXPECT_EQ(CallText("highscore_name", {Real(3)}), "");

    Call("highscore_set_font", {Str("Arial"), Real(12), Real(0)});
    EXPECT_NE(areas_.Log().find("Function F_HighscoreSetFont has no implementation.\n\n"),
              std::string::npos);
    EXPECT_EQ(HighScore_Display().fontName, "Arial");
}

}  // namespace
