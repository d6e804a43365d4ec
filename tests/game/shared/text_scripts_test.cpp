// The shared text scripts and the small general scripts, called as compiled code calls them.
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {
namespace {

using gm::Value;

// Starts the game on its real data for each test and calls scripts by index. Text and Real pass no
// calling instance, so they suit only scripts that work without one; the rand test looks up an
// instance and calls gm::Script itself.
class ScriptTable : public GameHarness {
protected:
    void SetUp() override { StartRealData(); }
    static std::string Text(int script, std::initializer_list<Value> args) {
        return gm::Script(nullptr, nullptr, script, args).Str();
    }
    static double Real(int script, std::initializer_list<Value> args) {
        return gm::Script(nullptr, nullptr, script, args).Real();
    }
    // Reads the global array the split scripts fill, whatever the last split's count was, so
    // entries left by an earlier split show up too.
    static std::vector<std::string> Parts(int count) {
        std::vector<std::string> parts;
        for (int k = 0; k < count; ++k)
            parts.push_back(gm::Global("splitParts", k).Str());
        return parts;
    }
};

TEST_F(ScriptTable, PlaceholdersTakeTheValuesInOrderAndStopWhenTheyRunOut) {
    using namespace res::script;
    EXPECT_EQ(Text(sfmt, {"Spawned % of %", 3, 5}), "Spawned 3 of 5");
    // A whole number prints bare, as 3 does above, while a fraction gets two decimals.
    EXPECT_EQ(Text(sfmt, {"%", 2.5}), "2.50");
    // The inserted "%" is found first and takes the second value.
    EXPECT_EQ(Text(sfmt, {"% and %", "50%", "x"}), "50x and %");
    EXPECT_EQ(Text(sfmt, {"% of %", 1, 2, 3}), "1 of 2");
    // Too few values: the rest stay, and nothing past the arguments is read.
    EXPECT_EQ(Text(sfmt, {"% and % and %", 1}), "1 and % and %");
    EXPECT_EQ(Text(sfmt, {"50%"}), "50%");
    EXPECT_EQ(Text(string_print, {"a%b%", 1, 2}), "a1b2");
    EXPECT_EQ(Text(string_print, {"a%b%"}), "a%b%");
    // Fifteen replacements at most: sixteen placeholders keep the last.
    std::string format, filled;
    for (int k = 0; k < 16; ++k)
        format += "%";
    for (int k = 0; k < 15; ++k)
        filled += "x";
    const Value x("x");
    EXPECT_EQ(Text(sfmt, {format, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x}), filled + "%");
}

TEST_F(ScriptTable, SubstringsPaddingAndDurations) {
    using namespace res::script;
    EXPECT_EQ(Text(string_sub, {"abcdef", 3}), "cdef");
    // Positions count from 1 and the third argument is an inclusive end, not a length: 2 to 4 is
    // "bcd".
    EXPECT_EQ(Text(string_sub, {"abcdef", 2, 4}), "bcd");
    EXPECT_EQ(Text(string_sub, {"abc", 4}), "");
    EXPECT_EQ(Text(string_lpad, {"7", 2, "0"}), "07");
    EXPECT_EQ(Text(string_lpad, {"123", 2, "0"}), "123");
    // The width counts copies of the pad, not final characters: 3 - 1 = 2 copies of "ab" make five
    // characters.
    EXPECT_EQ(Text(string_lpad, {"7", 3, "ab"}), "abab7");
    // Fractions of a second are cut off, and hours appear from 3600 on without rolling into days:
    // 90061 = 25 * 3600 + 61.
    const std::pair<double, const char*> durations[] = {{59.9, "0:59"},      {61, "1:01"},
                                                        {600, "10:00"},      {3600, "1:00:00"},
                                                        {90061, "25:01:01"}, {-5, "0:-5"}};
    for (const auto& [seconds, text] : durations)
        EXPECT_EQ(Text(string_elapsed, {seconds}), text) << seconds;
}

TEST_F(ScriptTable, NumbersPrintAtSixteenDecimalsWithoutTrailingZeros) {
    // 1.1 shows its binary error at the sixteenth decimal, while that of 0.1 is too small to show.
    // 100 keeps its zeros, as only decimals are trimmed.
    const std::pair<double, const char*> cases[] = {
        {2, "2"},     {100, "100"},   {0, "0"},     {1.5, "1.5"},
        {0.1, "0.1"}, {-0.5, "-0.5"}, {2.5, "2.5"}, {1.1, "1.1000000000000001"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Text(res::script::string_format_auto, {value}), text) << value;
}

TEST_F(ScriptTable, SplittingSkipsEmptyPartsAndLeavesOlderEntries) {
    using namespace res::script;
    EXPECT_EQ(Real(string_split, {"give  5 bombs"}), 3);
    EXPECT_EQ(Parts(3), (std::vector<std::string>{"give", "5", "bombs"}));
    EXPECT_EQ(Real(string_split, {""}), 0);
    EXPECT_EQ(Real(string_split, {"   "}), 0);
    // Only the separator's first character is consumed.
    EXPECT_EQ(Real(string_split, {"a::b", "::"}), 2);
    EXPECT_EQ(Parts(2), (std::vector<std::string>{"a", ":b"}));
    EXPECT_EQ(Real(string_split, {"a b c"}), 3);
    // Only entry 0 is rewritten, so "b" and "c" survive from the split before. Callers must go by
    // the returned count, not by the array's contents.
    EXPECT_EQ(Real(string_split, {"d"}), 1);
    EXPECT_EQ(Parts(3), (std::vector<std::string>{"d", "b", "c"}));

    // A row and column share one flat index, row * ARRAY_ROW_STRIDE + column. Row 2 is filled
    // first to show that splitting into row 3 leaves it alone.
    gm::SetGlobal("splitTable", "kept", 2 * ARRAY_ROW_STRIDE);
    EXPECT_EQ(Real(string_split2, {"x|y", 3, "|"}), 2);
    EXPECT_EQ(gm::Global("splitTable", 3 * ARRAY_ROW_STRIDE).Str(), "x");
    EXPECT_EQ(gm::Global("splitTable", 3 * ARRAY_ROW_STRIDE + 1).Str(), "y");
    EXPECT_EQ(gm::Global("splitTable", 2 * ARRAY_ROW_STRIDE).Str(), "kept");
}

TEST_F(ScriptTable, RandMakesExactlyOneDrawAndKeepsItsSpan) {
    // rand leaves its span in the caller's randNum, so it needs a real instance.
    CObjectInstance* caller = First(res::object::oScreen);
    ASSERT_NE(caller, nullptr);
    // After the same seed, one draw of random(1) must line up with what rand left.
    const auto nextAfter = [&](std::initializer_list<Value> args) {
        CallReal("random_set_seed", {7});
        if (args.size()) gm::Script(caller, caller, res::script::rand, args);
        return CallReal("random", {1});
    };
    CallReal("random_set_seed", {7});
    CallReal("random", {1});
    // The second value of seed 7's sequence. If rand consumes exactly one draw, the random(1)
    // after it must return this same value.
    const double afterOne = CallReal("random", {1});
    // Equal bounds leave nothing to choose but must still use up a draw, or later random results
    // would shift.
    EXPECT_EQ(nextAfter({3, 3}), afterOne);
    EXPECT_EQ(nextAfter({0, 1000000}), afterOne);
    EXPECT_EQ(gm::Script(caller, caller, res::script::rand, {3, 3}).Real(), 3);
    gm::Script(caller, caller, res::script::rand, {2, 6});
    // The span counts both ends: 6 - 2 + 1 = 5.
    EXPECT_EQ(GetReal(caller, "randNum"), 5);
    for (int k = 0; k < 50; ++k) {
        const double half = gm::Script(caller, caller, res::script::rand, {0.5, 2}).Real();
        // The results fit low + floor(random(span)): the span is 2 - 0.5 + 1 = 2.5, so 0, 1 or 2
        // is added to 0.5, and 2.5 passes the upper bound.
        EXPECT_TRUE(half == 0.5 || half == 1.5 || half == 2.5) << half;
        const double reversed = gm::Script(caller, caller, res::script::rand, {5, 3}).Real();
        // Here the span is 3 - 5 + 1 = -1, so the floor is -1 or 0 and 3 is never reached.
        EXPECT_TRUE(reversed == 4 || reversed == 5) << reversed;
    }
}

TEST_F(ScriptTable, GridsOfZerosAndTheBuildStamp) {
    using namespace res::script;
    // With no rows the answer is the real 0, not an empty array, so callers can tell by its type.
    for (double rows : {0.0, -1.0}) {
        const Value none = gm::Script(nullptr, nullptr, array_alloc_2d, {rows, 5});
        EXPECT_TRUE(none.IsReal());
        EXPECT_EQ(none.Real(), 0);
    }
    // A fractional row count is cut down: 2.5 gives two rows.
    const Value grid = gm::Script(nullptr, nullptr, array_alloc_2d, {2.5, 3});
    ASSERT_TRUE(grid.IsArray());
    EXPECT_EQ(gm::Call(nullptr, nullptr, "array_height_2d", {grid}).Real(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(gm::Call(nullptr, nullptr, "array_length_2d", {grid, row}).Real(), 3);
    EXPECT_EQ(Text(dp_version, {}), "2015-02-20 15:26:35");
}

}  // namespace
}  // namespace game_test
