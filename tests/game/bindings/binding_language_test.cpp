// The binding language over a table of expressions: precedence, functions, every error text,
// and the wrappers' rules; device terms come from a small fixed reader.
#include "game/bindings/binding_language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// "one" reads 1, "half" 0.5; any other term is not recognised.
SBindingValue Terms(const std::string& term) {
    // "max" reads as a term too, for the case "max (1, 2)": the space before the bracket makes the
    // name a term, so the error expected there is about the bracket and not about the input.
    if (term == "one" || term == "max") return SBindingValue::Real(1);
    if (term == "half") return SBindingValue::Real(0.5);
    // The case "nothing" expects this text word for word, so a reader's error has to pass through
    // the language unchanged.
    return SBindingValue::Error("Input " + term + " is not recognized.");
}

// A failing case carries the value 0, since a failed evaluation is expected to return 0 beside its
// error text.
struct SCase {
    const char* text;
    double value;
    const char* error;  // null: succeeds
};

TEST(BindingLanguage, ExpressionsGiveTheirValuesOrTheirErrorTexts) {
    // Several rows fix choices that are easy to change by accident. Division and remainder by zero
    // give 0, and -7 % 3 keeps the sign of its left side. The operators | and & give back an
    // operand, not 1. Rounding takes halves to the even number: round(2.5) is 2 and round(3.5) is
    // 4, so 2 + 4 * 10 is 42. With its bounds swapped, clamp(0.5, 1, 0) is raised to 1 first and
    // then lowered to 0. In the error texts, @ marks the position the message speaks of.
    const SCase cases[] = {
        {"2 + 3 * 4", 14, nullptr},
        {"(2 + 3) * 4", 20, nullptr},
        {"8 - 2 - 1", 5, nullptr},
        {"-7 % 3", -1, nullptr},
        {"1 / 0", 0, nullptr},
        {"5 % 0", 0, nullptr},
        {"0.5 | 1", 0.5, nullptr},
        {"0.5 & 0.25", 0.25, nullptr},
        {"0 && 3", 0, nullptr},
        {"1 < 2 = 1", 1, nullptr},
        {"1 = 1.00000000001", 1, nullptr},
        {"1 <> 2", 1, nullptr},
        {"2 => 2", 1, nullptr},
        {"--3", 3, nullptr},
        {"-!0", -1, nullptr},
        {"!(0)", 1, nullptr},
        {".5", 0.5, nullptr},
        {"1.2.3", 1.2, nullptr},
        {"1+", 1, nullptr},
        {"one + 'half'", 1.5, nullptr},
        {"max (1, 2)", 0, "Unexpected `(` at `max @(1, 2)`"},
        {"1+ ", 0, "Unexpected end of input in `1+ `"},
        {"   ", 0, "Unexpected end of input in `   `"},
        {"-", 0, "Unexpected end of input in `-`"},
        {"1 2", 0, "Unexpected `2` at `1 @2`"},
        {"1)", 0, "Unexpected `)` at `1@)`0"},
        {"1,2", 0, "Unexpected `,` at `1,@2`"},
        {"(1+2", 0, "Expected a closing bracket past `(@1+2`"},
        {"'abc", 0, "Unclosed string starting at '@abc"},
        {"#", 0, "Unexpected `#` at `@#`"},
        {"2(3)", 0, "`` is not a known function."},
        {"nothing", 0, "Input nothing is not recognized."},
        // Functions.
        {"abs(-3)", 3, nullptr},
        {"sign(-0.2)", -1, nullptr},
        {"clamp(0.5, 1, 0)", 0, nullptr},
        {"lerp(0, 10, 0.25)", 2.5, nullptr},
        {"round(2.5) + round(3.5) * 10", 42, nullptr},
        {"frac(-1.25)", -0.25, nullptr},
        {"floor(-1.5) * 10 + ceil(-1.5)", -21, nullptr},
        {"sqrt(-4) + sqr(-3)", 9, nullptr},
        {"pow(-8, 1/3)", 0, nullptr},
        {"pow(-2, 3)", -8, nullptr},
        {"power(2, 0.5)", std::sqrt(2.0), nullptr},
        {"dist(0, 0, 3, 4)", 5, nullptr},
        {"min(3, 1, 2)", 1, nullptr},
        {"within(1.00000000001, 0, 1)", 1, nullptr},
        {"within(2, 0, 1)", 0, nullptr},
        {"max(1, 2,", 2, nullptr},
        {"max(,1,2)", 2, nullptr},
        {"max(1)", 0, "Function `max` takes 2+ arguments (1 provided)."},
        {"abs()", 0, "Function `abs` takes 1 arguments (0 provided)."},
        {"abs(1, 2)", 0, "Function `abs` takes 1 arguments (2 provided)."},
        {"Max(1, 2)", 0, "`Max` is not a known function."},
        {"foo(1 +)", 0, "Unexpected `)` at `foo(1 +@)`"},
        {"max(1,,2)", 0, "Unexpected `,` at `max(1,@,2)`"},
        {"max(1,)", 0, "Unexpected `)` at `max(1,@)`"},
        {"max(1, 2", 0, "Expected a closing bracket past `max(1, @2`"},
    };
    for (const SCase& c : cases) {
        // The error starts out filled, so a case that succeeds passes only if the evaluation
        // empties it.
        std::string error = "before";
        const double value = Binding_Exec(c.text, Terms, &error);
        EXPECT_NEAR(value, c.value, 1e-12) << c.text;
        EXPECT_EQ(error, c.error ? c.error : "") << c.text;
    }
    // Only a text of no characters counts as empty here: the blanks of "   " in the table above
    // are evaluated and fail with an end of input error.
    std::string error = "kept";
    EXPECT_EQ(Binding_Exec("", Terms, &error), 0);
    EXPECT_EQ(error, "kept") << "the empty text leaves the last error";
}

// A lone term is read without the scanner: each text gives what the scanner gives, the terms
// read, the value or error, and the position the scan stops at, whether it is read alone or not.
TEST(BindingLanguage, ALoneTermReadsAsTheScannerReadsIt) {
    // A lone term is one unquoted name of ASCII letters, digits and underscores that does not
    // start with a digit, with spaces, tabs or line ends allowed around it. A vertical tab or a
    // byte beyond ASCII rules it out. Only the form counts: "nothing" is a lone term although the
    // reader refuses it.
    const struct {
        const char* text;
        bool alone;
    } cases[] = {
        {"one", true},
        {" one\t", true},
        {"\n half \r", true},
        {"_one2", true},
        {"x", true},
        {"nothing", true},
        {"  nothing ", true},
        {"one half", false},
        {"one+", false},
        {"-one", false},
        {"!one", false},
        {"one(1)", false},
        {"one (1)", false},
        {"'one'", false},
        {"2one", false},
        {"1", false},
        {"one)", false},
        {"one,", false},
        {"(one)", false},
        {"one\xc3\xa9", false},
        {"\xc3\xa9one", false},
        {"   ", false},
        {"one #", false},
        {"one\v", false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> read, readAlone;
        // The reader holds a bare pointer to its list, so the lists are declared before the
        // scanner that keeps using them.
        const auto recording = [](std::vector<std::string>* into) {
            return [into](const std::string& term) {
                into->push_back(term);
                return Terms(term);
            };
        };
        // The scanner driven directly is the reference; Binding_Scan below must match it for lone
        // terms and for all other texts.
        CBindingScanner scanner(c.text, 1, recording(&read));
        const SBindingValue plain = scanner.Values(0);
        int end = 0;
        const SBindingValue scanned = Binding_Scan(c.text, recording(&readAlone), &end);
        SLoneTerm lone;
        EXPECT_EQ(Binding_LoneTerm(c.text, &lone), c.alone) << c.text;
        // Comparing the lists catches a term that is read twice, skipped or cut differently, even
        // where the value comes out the same.
        EXPECT_EQ(readAlone, read) << c.text;
        EXPECT_EQ(scanned.failed, plain.failed) << c.text;
        EXPECT_EQ(scanned.real, plain.real) << c.text;
        EXPECT_EQ(scanned.error, plain.error) << c.text;
        EXPECT_EQ(end, scanner.Position()) << c.text;
        // The length means something only when a lone term was found, so it is left unchecked for
        // the other texts.
        if (c.alone) EXPECT_EQ(lone.length, scanner.Length()) << c.text;
    }
}

TEST(BindingLanguage, WrappersHoldButtonsFromAHalfAndKeepAxesAndPositionsInRange) {
    // The half has a small tolerance: 0.49999999995 falls short by 5e-11 and still holds the
    // button, while 0.4999 falls short by 1e-4 and does not.
    EXPECT_EQ(Binding_ButtonOf(0.5), 1);
    EXPECT_EQ(Binding_ButtonOf(0.49999999995), 1);
    EXPECT_EQ(Binding_ButtonOf(0.4999), 0);
    EXPECT_EQ(Binding_AxisOf(-3), -1);
    EXPECT_EQ(Binding_AxisOf(0.25), 0.25);
    std::string error;
    // "1 +" drops its last operator, so the position moves by 1.
    EXPECT_EQ(Binding_PosOf(5, Binding_Exec("1 +", Terms, &error), 0, 10), 6);
    // 5 + 9 is 14, which is held to the upper bound of 10.
    EXPECT_EQ(Binding_PosOf(5, Binding_Exec("9", Terms, &error), 0, 10), 10);
    // The text fails and evaluates to 0, so a broken binding leaves the position where it was.
    EXPECT_EQ(Binding_PosOf(5, Binding_Exec("#", Terms, &error), 0, 10), 5);
    // This call has to follow the failing text directly, because a later evaluation that succeeds
    // would empty the error.
    EXPECT_FALSE(error.empty());
}

}  // namespace
