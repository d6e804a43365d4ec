// The math group's builtins through the registry: golden random draws, numeric and string
// edge cases, and the reported errors.
#include "engine/code/math_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/random.h"
#include "engine/code/value_rules.h"
#include "engine/host/clock.h"
#include "tests/code/value_test_support.h"
#include "tests/test_paths.h"

namespace {

// Finds the fixture line whose first word is the key and returns the numbers after it, stopping at
// the first word that is not a number. An unreadable file or an unknown key gives an empty row.
std::vector<double> GoldenRow(const std::string& key) {
    std::ifstream in(DELVANIX_TEST_FIXTURES "/random/well512a_seed0.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first != key) continue;
        std::vector<double> row;
        for (double x; words >> x;)
            row.push_back(x);
        return row;
    }
    return {};
}

// Each test starts from a registry that holds only what InitMathFunctions adds, and calls builtins
// by name as a script would. Values are released by hand: whoever receives a result frees it, and
// the helpers differ in who frees the arguments.
class MathFunctions : public ValueTest {
protected:
    // The registry is emptied before the group is added, so nothing from an earlier test takes up
    // places in the table. Display is switched off after the reset, and tests that reset the error
    // state midway switch it off again in the same order.
    void SetUp() override {
        Code_Function_FreeAll();
        Code_Function_SetResolvers({});
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        DebugConsole().SetEchoToStdout(false);
        InitMathFunctions();
        ValueTest::SetUp();
    }
    // The base class was set up last and is torn down first. Emptying the registry and resetting
    // the error state keeps a deliberate error here from reaching other tests.
    void TearDown() override {
        ValueTest::TearDown();
        Code_Function_FreeAll();
        Code_Error_Reset();
        DebugConsole().SetEchoToStdout(true);
    }
    // Calls a builtin by name; the arguments stay with the caller.
    VMValue CallArgs(const char* name, std::vector<VMValue>& values) {
        // The builtin receives an array of pointers into the caller's vector, so what it does to
        // an argument would be seen by the caller, and the vector must not grow during the call.
        std::vector<VMValue*> pointers;
        for (VMValue& v : values)
            pointers.push_back(&v);
        int id = -1;
        EXPECT_TRUE(Code_Function_Lookup(name, &id)) << name;
        // Starting from undefined means that an unknown name, which fails the lookup and skips the
        // call, does not look like a real result of 0.
        VMValue result = Undefined();
        if (id >= 0) {
            VM_CallBuiltin(nullptr, nullptr, &result, static_cast<int>(values.size()), id,
                           pointers.data());
        }
        return result;
    }
    // The same with the arguments released afterwards.
    VMValue Call(const char* name, std::initializer_list<VMValue> list) {
        // The arguments are released before the result is returned, so a text result must own its
        // characters; a builtin that handed back an argument's own pointer would leave it dangling
        // here. The caller must not free the arguments again, but does have to free the result.
        std::vector<VMValue> values(list);
        VMValue result = CallArgs(name, values);
        for (VMValue& v : values)
            VMValue_Free(&v);
        return result;
    }
    // The number is copied out before the value is freed. A result of another kind fails the test,
    // but the call still returns what the real field holds.
    double CallReal(const char* name, std::initializer_list<VMValue> list) {
        VMValue v = Call(name, list);
        EXPECT_EQ(v.kind, KIND_REAL) << name;
        const double x = v.real;
        VMValue_Free(&v);
        return x;
    }
    // The text result; "<null>" for the null text, "<kind N>" for a value of another kind.
    std::string CallText(const char* name, std::initializer_list<VMValue> list) {
        // The null text and the empty text are different results, so the null one gets a visible
        // marker.
        VMValue v = Call(name, list);
        std::string text = v.kind != KIND_STRING ? "<kind " + std::to_string(v.kind) + ">"
                           : v.str               ? v.str
                                                 : "<null>";
        VMValue_Free(&v);
        return text;
    }
    // Searches the last reported error for part of its text, so ask before Code_Error_Reset or a
    // further error replaces it.
    bool Reported(const std::string& message) {
        return CodeErrorState.lastError.find(message) != std::string::npos;
    }
};

TEST_F(MathFunctions, RandomBuiltinsFollowTheGoldenVector) {
    struct Case {
        const char* key;
        const char* name;
        std::vector<double> args;
    };
    // Reversed bounds (5 to 2, 3 to 1) and a negative limit are included because they have to
    // follow the recorded sequence as well.
    const Case cases[] = {
        {"random_1", "random", {1}},
        {"random_range_5_2", "random_range", {5, 2}},
        {"irandom_100", "irandom", {100}},
        {"irandom_-3", "irandom", {-3}},
        {"irandom_range_3_1", "irandom_range", {3, 1}},
    };
    for (const Case& c : cases) {
        // Each case starts again from seed 0, so its row does not depend on how many numbers the
        // earlier cases drew.
        EXPECT_EQ(CallReal("random_set_seed", {Real(0)}), 0);
        const std::vector<double> expected = GoldenRow(c.key);
        ASSERT_FALSE(expected.empty()) << c.key;
        // The row holds successive draws and the comparison is exact: one extra or missing draw
        // inside a builtin would shift everything after it.
        for (double e : expected) {
            const double x = c.args.size() == 1
                                 ? CallReal(c.name, {Real(c.args[0])})
                                 : CallReal(c.name, {Real(c.args[0]), Real(c.args[1])});
            EXPECT_EQ(x, e) << c.name;
        }
    }
    CallReal("random_set_seed", {Real(0)});
    // The row gives the index chosen by each draw. Index 1 is the text; 0 and 2 are numbers, which
    // CallText shows as "<kind 0>".
    for (double index : GoldenRow("choose_3")) {
        EXPECT_EQ(CallText("choose", {Real(1), Str("two"), Real(3)}),
                  index == 1 ? "two" : "<kind 0>");
    }
}

TEST_F(MathFunctions, SeedsAndChoose) {
    CallReal("random_set_seed", {Real(-1)});
    // The seed is kept as an unsigned 32-bit number, so -1 reads back as 4294967295.
    EXPECT_EQ(CallReal("random_get_seed", {}), 4294967295.0);
    const double seed = CallReal("randomize", {});
    // randomize returns the seed as a signed number and random_get_seed as an unsigned one. The
    // two casts bring a negative result to the same 32 bits before comparing.
    EXPECT_EQ(static_cast<uint32_t>(static_cast<int32_t>(seed)), CallReal("random_get_seed", {}));
    EXPECT_EQ(CallReal("choose", {}), 0);
    // The seed comes from the runner's clock, so a fake clock that stands still repeats it.
    constexpr int64_t kNow = 0x0000000100020003;
    host::FakeClock clock{kNow};
    // The fake clock is a local variable, so the previous clock has to be put back before this
    // test returns.
    host::Clock* const previous = host::SetActiveClock(&clock);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(CallReal("randomize", {}), double(int32_t(Random_SeedFromClock(kNow)))) << k;
    host::SetActiveClock(previous);
    // The compiled game's direct form takes pointers and gives a copy of the kind.
    VMValue text = Str("x"), number = Real(4), chosen = Undefined();
    VMValue* both[] = {&number, &text};
    CallReal("random_set_seed", {Real(0)});
    Math_Choose(&chosen, 2, both);
    EXPECT_EQ(chosen.kind, KIND_STRING) << "the golden first draw is odd";
    // The chosen text is a copy with its own characters, which is why both it and the original are
    // freed below.
    EXPECT_NE(chosen.str, text.str);
    VMValue_Free(&chosen);
    VMValue_Free(&text);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CallText("choose", {Str("only")}), "only");
}

// A builtin's id is its place in the table, so the group's order is part of its interface.
TEST_F(MathFunctions, KindBuiltinsTakeConsecutiveIdsInTheirOrder) {
    const char* const names[] = {"is_real",  "is_string", "is_array", "is_undefined", "is_int32",
                                 "is_int64", "is_ptr",    "is_vec3",  "is_vec4",      "is_matrix"};
    const int first = Code_Function_FindBuiltin(names[0]);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Code_Function_FindBuiltin(names[i]), first + i) << names[i];
}

// The cases compare exactly, without a tolerance, so they also fix where each builtin rounds. The
// value 0.10000000149011612 for abs(0.1) is 0.1 after passing through a float, and sin of pi has
// to come out as exactly 0.
TEST_F(MathFunctions, NumericTable) {
    struct Case {
        const char* name;
        std::vector<double> args;
        double expected;
    };
    // Several rows settle a choice. round takes ties to even (0.5 gives 0, 1.5 gives 2). median of
    // an even count takes the upper middle, so 1, 2, 3, 4 gives 3. clamp applies the upper bound
    // last: 5 with bounds 10 and 0 gives 0. The y axis points down, so the direction to (0, 1) is
    // 270 and lengthdir_y(1, 90) is -1. angle_difference stays from -180 up to but not including
    // 180: 350 - 10 = 340 becomes -20, and 0 - 180 stays -180.
    const Case cases[] = {
        {"round", {0.5}, 0},
        {"round", {1.5}, 2},
        {"round", {-2.5}, -2},
        {"abs", {0.1}, 0.10000000149011612},
        {"sin", {M_PI}, 0},
        {"dcos", {90}, 0},
        // Degrees are converted to radians before the one rounding to a float.
        {"dsin", {0.01}, 0.00017453293548896909},
        {"floor", {-1.5}, -2},
        {"ceil", {1.2}, 2},
        {"sign", {-3}, -1},
        {"frac", {2.25}, 0.25},
        {"sqr", {3}, 9},
        {"sqrt", {16}, 4},
        {"log2", {8}, 3},
        {"log10", {1000}, 3},
        {"logn", {2, 8}, 3},
        {"power", {2, 10}, 1024},
        {"degtorad", {180}, 3.1415927410125732},
        {"darcsin", {1}, 90},
        {"darctan2", {1, 1}, 45},
        {"min", {3, 1, 2}, 1},
        {"max", {3, 1, 2}, 3},
        {"min3", {4, 5, 6}, 4},
        {"max3", {4, 5, 6}, 6},
        {"mean", {1, 2, 3, 6}, 3},
        {"median", {1, 2, 3, 4}, 3},
        {"median", {5}, 5},
        {"clamp", {5, 10, 0}, 0},
        {"clamp", {-5, 0, 10}, 0},
        {"lerp", {10, 20, 0.25}, 12.5},
        {"point_distance", {0, 0, 3, 4}, 5},
        {"point_direction", {0, 0, 0, 0}, 0},
        {"point_direction", {0, 0, 0, 1}, 270},
        {"point_direction", {0, 0, -1, 0}, 180},
        {"lengthdir_x", {1, 90}, 0},
        {"lengthdir_y", {1, 90}, -1},
        {"dot_product", {1, 2, 3, 4}, 11},
        {"dot_product_3d", {1, 2, 3, 4, 5, 6}, 32},
        {"point_distance_3d", {0, 0, 0, 2, 3, 6}, 7},
        {"dot_product_normalised", {3, 0, 5, 0}, 1},
        {"dot_product_3d_normalised", {0, 0, 2, 0, 0, -4}, -1},
        {"angle_difference", {10, 350}, 20},
        {"angle_difference", {350, 10}, -20},
        {"angle_difference", {0, 180}, -180},
    };
    for (const Case& c : cases) {
        std::vector<VMValue> args;
        for (double x : c.args)
            args.push_back(Real(x));
        // The arguments are all plain numbers that own no memory, so the loop can drop them
        // without freeing.
        VMValue result = CallArgs(c.name, args);
        EXPECT_EQ(result.kind, KIND_REAL) << c.name;
        EXPECT_EQ(result.real, c.expected) << c.name << "(" << c.args[0] << ", ...)";
    }
    EXPECT_FALSE(Reported("ERROR")) << CodeErrorState.lastError;
}

TEST_F(MathFunctions, ReportedErrors) {
    struct Case {
        const char* name;
        std::vector<VMValue> args;
        const char* message;
    };
    std::vector<Case> cases;
    cases.push_back({"arcsin", {Real(2)}, "Error in function arcsin()."});
    // The message names arccos although darccos was called, so the degree form reports under the
    // radian form's name.
    cases.push_back({"darccos", {Real(-1.5)}, "Error in function arccos()."});
    cases.push_back({"sqrt", {Real(-1)}, "Cannot apply sqrt to negative number."});
    cases.push_back(
        {"min", {Real(1), Str("a")}, "Error min(): illegal argument; strings not permitted"});
    // A single string is refused as well, even though there is nothing to compare it with.
    cases.push_back({"max", {Str("a")}, "Error max(): illegal argument; strings not permitted"});
    for (Case& c : cases) {
        // Clearing the state for each case makes sure the message and the abort flag come from
        // this call and not from the one before.
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        VMValue result = CallArgs(c.name, c.args);
        EXPECT_TRUE(Reported(c.message)) << c.name << ": " << CodeErrorState.lastError;
        // These errors are reported but do not stop the script; the builtin answers with a real 0.
        EXPECT_FALSE(CodeErrorState.aborting) << "not fatal: " << c.name;
        EXPECT_EQ(result.kind, KIND_REAL);
        EXPECT_EQ(result.real, 0);
        for (VMValue& v : c.args)
            VMValue_Free(&v);
    }
}

TEST_F(MathFunctions, FatalArgumentErrorsAndEpsilon) {
    // A wrong kind of argument is fatal here, unlike the errors in the previous test: it sets the
    // abort flag, which has to be reset before the next part.
    VMValue r = Call("angle_difference", {Str("a"), Real(1)});
    VMValue_Free(&r);
    EXPECT_TRUE(Reported("angle_difference: illegal argument or argument count"));
    EXPECT_TRUE(CodeErrorState.aborting);

    Code_Error_Reset();
    Code_Error_SetDisplay(false);
    // The epsilon is a global that the fixture does not restore, so the test saves it and puts it
    // back at the end.
    const double saved = MathEpsilon;
    r = Call("math_set_epsilon", {Real(0.25)});
    VMValue_Free(&r);
    EXPECT_EQ(MathEpsilon, 0.25);
    // The accepted range includes 0 and excludes 1. A refused number or a string leaves the
    // earlier 0.25 in place.
    r = Call("math_set_epsilon", {Real(1)});
    VMValue_Free(&r);
    EXPECT_TRUE(
        Reported("math_set_epsilon :: value should be greater than or equal to 0 and less than 1"));
    EXPECT_EQ(MathEpsilon, 0.25);
    r = Call("math_set_epsilon", {Str("x")});
    VMValue_Free(&r);
    EXPECT_EQ(MathEpsilon, 0.25);
    MathEpsilon = saved;
}

// The count is cut to 32 bits: 13333333333 less three times 4294967296 leaves 448431445. Running
// out of room must surface as a script error that aborts the script, not as a C++ exception that
// escapes the builtin.
TEST_F(MathFunctions, ARepetitionTooLongToBuildIsAFatalScriptError) {
    // 13333333333 rounds to 448431445 repeats of four characters: 1.8 GB.
    VMValue r = Call("string_repeat", {Str("f k "), Real(13333333333)});
    EXPECT_TRUE(Reported("Out of memory: string too long for string_repeat."));
    EXPECT_TRUE(CodeErrorState.aborting);
    VMValue_Free(&r);
}

TEST_F(MathFunctions, StringTable) {
    struct Case {
        const char* name;
        std::vector<VMValue> args;
        const char* expected;
    };
    // Positions count from 1, and in string_char_at they count characters, so position 2 of the
    // accented word is a two-byte letter. Lengths and positions past the end are clipped in
    // string_delete and string_insert, while string_char_at gives the null text.
    std::vector<Case> cases;
    cases.push_back({"string_format", {Real(3.14159), Real(4), Real(2)}, "  3.14"});
    cases.push_back({"string_format", {Str("text"), Real(4), Real(2)}, "text"});
    cases.push_back({"string_copy", {Str("hello"), Real(2), Real(3)}, "ell"});
    // An argument of the wrong kind is not converted: the text "2" is no position, and the result
    // is the null text without an error.
    cases.push_back({"string_copy", {Str("hello"), Str("2"), Real(3)}, "<null>"});
    cases.push_back({"string_delete", {Str("hello"), Real(2), Real(10)}, "h"});
    cases.push_back({"string_insert", {Str("X"), Str("abc"), Real(99)}, "abcX"});
    cases.push_back({"string_insert", {Real(1), Str("abc"), Real(1)}, "<null>"});
    // The inserted text is not searched again, otherwise replacing "a" with "aa" would never end.
    cases.push_back({"string_replace_all", {Str("aba"), Str("a"), Str("aa")}, "aabaa"});
    cases.push_back({"string_replace", {Str("aba"), Str("a"), Str("")}, "ba"});
    cases.push_back({"string_char_at", {Str("h\xc3\xa9llo"), Real(2)}, "\xc3\xa9"});
    cases.push_back({"string_char_at", {Str("hello"), Real(9)}, "<null>"});
    // Counts and codes are rounded with ties to even: 2.5 repeats twice, and further down 65.6
    // becomes 66, the letter B.
    cases.push_back({"string_repeat", {Str("ab"), Real(2.5)}, "abab"});
    cases.push_back({"string_upper", {Str("abc")}, "ABC"});
    cases.push_back({"string_lower", {Real(5)}, "<null>"});
    cases.push_back({"string_lettersdigits", {Str("a-1")}, "a1"});
    cases.push_back({"string_digits", {Str("")}, "<null>"});
    cases.push_back({"string_set_byte_at", {Str("abc"), Real(1), Real(122)}, "zbc"});
    cases.push_back({"chr", {Real(233)}, "\xc3\xa9"});
    cases.push_back({"ansi_char", {Real(65.6)}, "B"});
    cases.push_back({"string", {Real(5)}, "5"});
    cases.push_back({"string", {Real(2.5)}, "2.50"});
    for (Case& c : cases) {
        VMValue result = CallArgs(c.name, c.args);
        const std::string text = result.kind != KIND_STRING ? "<kind>"
                                 : result.str               ? result.str
                                                            : "<null>";
        EXPECT_EQ(text, c.expected) << c.name;
        VMValue_Free(&result);
        for (VMValue& v : c.args)
            VMValue_Free(&v);
    }
    // Leading space is skipped and reading stops where the number does: 12.5e1 is 125 and the rest
    // is ignored.
    EXPECT_EQ(CallReal("real", {Str(" 12.5e1xyz")}), 125);
    EXPECT_EQ(CallReal("real", {Real(7)}), 7);
    EXPECT_EQ(CallReal("ord", {Str("\xc3\xa9")}), 233);
    EXPECT_EQ(CallReal("string_length", {Str("\xe2\x82\xac")}), 1);
    EXPECT_EQ(CallReal("string_byte_length", {Str("\xe2\x82\xac")}), 3);
    EXPECT_EQ(CallReal("string_length", {Real(12)}), 0);
    EXPECT_EQ(CallReal("string_pos", {Str("lo"), Str("hello")}), 4);
    // Matches may overlap: "aa" starts at positions 1, 2 and 3 of "aaaa".
    EXPECT_EQ(CallReal("string_count", {Str("aa"), Str("aaaa")}), 3);
    EXPECT_EQ(CallReal("string_ord_at", {Str("abc"), Real(4)}), -1);
    // Bytes are read as signed: the first byte, 0xC3, is 195, and 195 - 256 = -61.
    EXPECT_EQ(CallReal("string_byte_at", {Str("\xc3\xa9"), Real(1)}), -61);
    EXPECT_EQ(CallReal("string_byte_at", {Str("abc"), Str("1")}), 0);
    EXPECT_FALSE(Reported("ERROR")) << CodeErrorState.lastError;
}

TEST_F(MathFunctions, StringErrors) {
    // Starting past the end gives the empty text, not the null one, and reports the call with its
    // arguments. The script carries on.
    EXPECT_EQ(CallText("string_copy", {Str("hello"), Real(10), Real(2)}), "");
    EXPECT_TRUE(Reported("string_copy(hello, 10, 2): Index is out of bounds"));
    EXPECT_FALSE(CodeErrorState.aborting);
    Code_Error_Reset();
    Code_Error_SetDisplay(false);
    // Position 4 is one past the last byte. The text comes back unchanged along with the report.
    EXPECT_EQ(CallText("string_set_byte_at", {Str("abc"), Real(4), Real(65)}), "abc");
    EXPECT_TRUE(Reported("string_set_byte_at : index beyond end of string"));
}

}  // namespace
