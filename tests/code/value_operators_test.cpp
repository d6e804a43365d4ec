/*
 * Exercises two families of operators on script values, which treat the same operands differently.
 * The compiled forms write into a separate result and, when an error is suppressed, still leave a
 * value there. The runtime forms take an operator code, overwrite the left operand with the result
 * and return false on an error, whose message is kept in the shared error state. That state is
 * global, so both fixtures reset it around every test. Texts are owned by their values and have to
 * be freed before the value is reused.
 */
#include "engine/code/value_operators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/code/code_error.h"
#include "tests/code/value_test_support.h"

namespace {

class CompiledOperatorTest : public ValueTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the error state is handled while
        // the value support is in place.
        ValueTest::SetUp();
        Code_Error_Reset();
        // Without suppression an operator error ends the process, as the death test below shows,
        // and the checks after the call would never run.
        CodeErrorState.suppressed = true;  // errors only set the flag
    }
    void TearDown() override {
        Code_Error_Reset();
        ValueTest::TearDown();
    }
};

TEST_F(CompiledOperatorTest, AdditionFollowsTheLeftOperand) {
    VMValue ab = Str("ab"), cd = Str("cd"), one = Real(1), undef = Undefined(), r;

    VMValue_Add(&r, &ab, &cd);
    EXPECT_STREQ(r.str, "abcd");
    // The joined text belongs to r alone; the next call overwrites r, so it has to be freed first.
    VMValue_Free(&r);

    VMValue_Add(&r, &undef, &one);
    // An undefined left operand makes the sum undefined and the number on the right is ignored.
    EXPECT_EQ(r.kind, KIND_UNDEFINED);

    VMValue_Add(&r, &one, &one);
    EXPECT_EQ(r.real, 2);

    for (int form = 0; form < 2; ++form) {
        // Clearing the flag each round makes both the integer and the real form prove that they
        // raise it.
        CodeErrorState.errorFlag = false;
        if (form == 0)
            VMValue_AddInt(&r, &ab, 1);
        else
            VMValue_AddReal(&r, &ab, 1.0);
        EXPECT_TRUE(CodeErrorState.errorFlag);
        EXPECT_STREQ(r.str, "ab");  // a copy of the left when the error returns
        VMValue_Free(&r);
    }

    VMValue nullText;
    VMValue_TakeString(&nullText, nullptr);
    VMValue_Add(&r, &nullText, &nullText);
    EXPECT_EQ(r.kind, KIND_STRING);
    // Joining two null texts stays a string with a null pointer instead of becoming an empty text;
    // code reading str has to allow for that.
    EXPECT_EQ(r.str, nullptr);
    VMValue_Add(&r, &nullText, &ab);
    EXPECT_STREQ(r.str, "ab");
    VMValue_Free(&r);
    VMValue_Free(&ab);
    VMValue_Free(&cd);
}

TEST_F(CompiledOperatorTest, SubtractionAndNumberLeftForms) {
    VMValue s = Str("s"), one = Real(1), five = Real(5), r;
    VMValue_Sub(&r, &s, &one);
    // A string on the left comes back as a copy with its own storage, so r and s are freed
    // separately.
    EXPECT_STREQ(r.str, "s");
    VMValue_Free(&r);
    VMValue_SubInt(&r, &five, 2);
    EXPECT_EQ(r.real, 3);
    // A string on the right counts for nothing here: 5 minus "s" stays 5 and is a number.
    VMValue_RealMinus(&r, 5, &s);
    EXPECT_EQ(r.kind, KIND_REAL);
    EXPECT_EQ(r.real, 5);
    VMValue_RealMinus(&r, 5, &one);
    EXPECT_EQ(r.real, 4);
    VMValue_IntPlus(&r, 2, &five);
    EXPECT_EQ(r.real, 7);
    VMValue_RealTimes(&r, 2, &five);
    EXPECT_EQ(r.real, 10);
    VMValue_RealOver(&r, 10, &five);
    EXPECT_EQ(r.real, 2);
    VMValue_Free(&s);
}

TEST_F(CompiledOperatorTest, MultiplicationAndDivision) {
    VMValue three = Real(3), zero = Real(0), undef = Undefined(), r;
    // Compiled division by zero follows floating point and gives infinity without an error, while
    // the runtime operator reports "Division by 0."
    VMValue_Div(&r, &three, &zero);
    EXPECT_EQ(r.real, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(CodeErrorState.errorFlag);

    VMValue_Mul(&r, &undef, &three);
    EXPECT_TRUE(CodeErrorState.errorFlag);
    EXPECT_EQ(r.kind, KIND_UNDEFINED);

    VMValue marked = Real(4);
    // Marks are extra bits in the kind, and they carry over to the result, so comparing its kind
    // with plain KIND_REAL would fail.
    marked.kind |= KIND_MARK_MAP;
    VMValue_MulReal(&r, &marked, 2);
    EXPECT_EQ(r.kind, KIND_REAL | KIND_MARK_MAP);  // marks kept
    EXPECT_EQ(r.real, 8);
    VMValue_DivReal(&r, &marked, 2);
    EXPECT_EQ(r.real, 2);
}

TEST(CompiledOperatorDeathTest, AStringPlusANumberEndsTheGame) {
    Code_Error_SetDisplay(false);
    VMValue ab = Str("ab"), r;
    // The statement runs in a child process. Logging is redirected there first, through the comma
    // operator, because the pattern is matched against the child's stderr.
    EXPECT_EXIT((LogErrorsToStderr(), VMValue_AddInt(&r, &ab, 1)), ::testing::ExitedWithCode(3),
                "unable to add a number to string");
    VMValue undef = Undefined(), two = Real(2);
    EXPECT_EXIT((LogErrorsToStderr(), VMValue_Mul(&r, &undef, &two)), ::testing::ExitedWithCode(3),
                "invalid type for \\*=");
    VMValue_Free(&ab);
    // The display setting is global and the parent process lives on, so it is put back for later
    // tests.
    Code_Error_SetDisplay(true);
}

// Runtime operators: each case evaluates left op right and gives a text form or an error.
class RuntimeOperatorTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        Code_Error_Reset();
    }
    void TearDown() override {
        Code_Error_Reset();
        ValueTest::TearDown();
    }
    // Returns the result's text form, or "error: <message>".
    std::string Binary(int op, VMValue left, VMValue right) {
        // Without this reset, the text read after a failure could stem from an earlier operation.
        Code_Error_Reset();
        const SCodeErrorSite site{"x", 2, 0};
        std::string out;
        if (Code_BinaryOperator(site, op, &left, &right)) {
            // On success the result has replaced the left operand, so that is the value to print.
            out = TextOf(left);
        } else {
            const std::string& text = CodeErrorState.errorText;
            // The message follows the first ": " after the word "position"; the 2 skips the colon
            // and the blank, which leaves the wording without the site details.
            out = "error: " + text.substr(text.find(": ", text.find("position")) + 2);
        }
        // The parameters are copies of the structs but share their texts, so the caller's values
        // must not be used or freed after this call.
        VMValue_Free(&left);
        VMValue_Free(&right);
        return out;
    }
};

// Repetition works only with the number on the left, and counts of zero or less give an empty
// text. The limit is on bytes, not repeats: 4194305 * 4 = 16777220 is already refused, and
// 1073741824 * 2 = 2147483648 would overflow a signed 32-bit length.
TEST_F(RuntimeOperatorTest, ArithmeticEdgeCases) {
    // Integer division truncates its operands first, so a divisor of 0.5 becomes 0 and is an
    // error. Dividing -2147483648 by -1 gives 2147483648, which needs more than 32 bits. Shift
    // counts are taken modulo 32, so 33 shifts by 1, and the remainder has the sign of the left
    // operand.
    struct Case {
        int op;
        VMValue left, right;
        // Whole results print without decimals and the fractions here with two, which is why 1.5
        // is expected as "1.50".
        const char* expected;
    } cases[] = {
        {kOpPlus, Str("ab"), Str("cd"), "abcd"},
        {kOpPlus, Str("ab"), Real(1), "error: Wrong type of arguments to +."},
        {kOpTimes, Real(3), Str("ab"), "ababab"},
        {kOpTimes, Real(2.5), Str("ab"), "abab"},
        {kOpTimes, Real(0), Str("ab"), ""},
        {kOpTimes, Real(-2), Str("ab"), ""},
        {kOpTimes, Str("ab"), Real(2), "error: Wrong type of arguments to *."},
        {kOpTimes, Real(1333333333333), Str("f k "),
         "error: Out of memory: string too long for *."},
        {kOpTimes, Real(1073741824), Str("ab"), "error: Out of memory: string too long for *."},
        // 13333333333 rounds to 448431445 repeats: 1.8 GB, which took the compiler over 10 s.
        {kOpTimes, Real(13333333333), Str("f k "), "error: Out of memory: string too long for *."},
        {kOpTimes, Real(4194305), Str("abcd"), "error: Out of memory: string too long for *."},
        {kOpDiv, Real(7), Real(2), "3"},
        {kOpDiv, Real(-7), Real(2), "-3"},
        {kOpDiv, Real(7), Real(0.5), "error: Division by 0."},
        {kOpDiv, Real(-2147483648.0), Real(-1), "2147483648"},
        {kOpDivide, Real(1), Real(0), "error: Division by 0."},
        {kOpDivide, Real(1), Real(4), "0.25"},
        {kOpMod, Real(-7), Real(3), "-1"},
        {kOpMod, Real(7), Real(-3), "1"},
        {kOpMod, Real(5.5), Real(2), "1.50"},
        {kOpMod, Real(1), Real(0.1), "0"},  // 1 - 0.1 * 10, not the exact 0.0999...
        {kOpMod, Real(5), Real(INFINITY), "5"},
        {kOpMod, Real(1), Real(0), "error: Modulo by 0."},
        {kOpMinus, Str("a"), Real(1), "error: Wrong type of arguments to -."},
        {kOpShiftLeft, Real(1), Real(33), "2"},
        {kOpShiftLeft, Real(1), Real(31), "-2147483648"},
        {kOpShiftRight, Real(-8), Real(1), "-4"},
        {kOpShiftRight, Real(-8), Real(-31), "-4"},  // -31 modulo 32 is 1
        {kOpBitOr, Real(2.5), Real(0), "2"},
        {kOpBitAnd, Real(6), Real(3), "2"},
        {kOpBitXor, Real(6), Real(3), "5"},
        {kOpBitOr, Str("a"), Real(0), "error: Wrong type of arguments for |."},
        {kOpShiftRight, Str("a"), Real(0), "error: Wrong type of arguments for >>."},
        {kOpAnd, Real(0.5), Real(0.5), "1"},
        {kOpOr, Real(0.49), Real(0), "0"},
        {kOpXor, Real(1), Real(0), "1"},
        {kOpAnd, Str("a"), Real(1), "error: Wrong type of arguments for &&."},
        {999, Real(1), Real(1), "error: Internal error: unknown binary operator."},
    };
    for (Case& c : cases) {
        // Binary frees both texts of a row, so each row can be evaluated only once.
        EXPECT_EQ(Binary(c.op, c.left, c.right), c.expected) << "operator " << c.op;
    }
}

// No epsilon applies here, so 1 and 1.0000000001 differ. With a NaN only "not equal" holds, and
// operands of different kinds are an error instead of merely unequal.
TEST_F(RuntimeOperatorTest, ComparisonsAreExactAndTyped) {
    struct Case {
        int op;
        VMValue left, right;
        const char* expected;
    } cases[] = {
        {kOpEqual, Real(1), Real(1.0000000001), "0"},
        {kOpEqualAssign, Real(2), Real(2), "1"},
        {kOpLess, Str("a"), Str("b"), "1"},
        {kOpGreaterEqual, Str("b"), Str("a"), "1"},
        {kOpEqual, Str(""), Str("x"), "0"},
        {kOpEqual, Str("a"), Real(1), "error: Cannot compare arguments."},
        {kOpEqual, Undefined(), Undefined(), "1"},
        {kOpNotEqual, Real(std::nan("")), Real(1), "1"},
        {kOpEqual, Real(std::nan("")), Real(1), "0"},
        {kOpLessEqual, Real(std::nan("")), Real(1), "0"},
        {kOpGreater, Real(3), Real(2), "1"},
    };
    for (Case& c : cases) {
        EXPECT_EQ(Binary(c.op, c.left, c.right), c.expected) << "operator " << c.op;
    }
    // Both numbers are 1, but the mark bit makes the kinds differ, and that alone is refused.
    VMValue marked = Real(1);
    marked.kind |= KIND_MARK_LIST;
    EXPECT_EQ(Binary(kOpEqual, marked, Real(1)), "error: Cannot compare arguments.");
}

TEST_F(RuntimeOperatorTest, ConcatenatingTwoEmptyTextsGivesANullText) {
    VMValue left = Str(""), right = Str("");
    ASSERT_TRUE(Code_BinaryOperator({"", 2, 0}, kOpPlus, &left, &right));
    EXPECT_EQ(left.kind, KIND_STRING);
    EXPECT_EQ(left.str, nullptr);
    // Only the right operand is freed, as the left one now holds a null pointer.
    VMValue_Free(&right);
    VMValue self = Str("ab");
    // Both operands are the same value, so the right text must be read before the left is
    // replaced.
    ASSERT_TRUE(Code_BinaryOperator({"", 2, 0}, kOpPlus, &self, &self));
    EXPECT_STREQ(self.str, "abab");
    VMValue_Free(&self);
}

TEST_F(RuntimeOperatorTest, UnaryOperators) {
    const SCodeErrorSite site{"", 2, 0};
    VMValue v = Real(0);
    ASSERT_TRUE(Code_UnaryOperator(site, kOpBitNot, &v));
    EXPECT_EQ(v.real, -1);
    v = Real(0);
    ASSERT_TRUE(Code_UnaryOperator(site, kOpMinus, &v));
    // Negation has to flip the sign bit: computing 0 - 0 would give a positive zero.
    EXPECT_TRUE(std::signbit(v.real));
    v = Real(0.49);
    ASSERT_TRUE(Code_UnaryOperator(site, kOpNot, &v));
    EXPECT_EQ(v.real, 1);
    // Not gives 1 only for an operand below 0.5, which a NaN is not.
    v = Real(std::nan(""));
    ASSERT_TRUE(Code_UnaryOperator(site, kOpNot, &v));
    EXPECT_EQ(v.real, 0);
    VMValue s = Str("a");
    EXPECT_FALSE(Code_UnaryOperator(site, kOpMinus, &s));
    EXPECT_NE(CodeErrorState.errorText.find("Wrong type of arguments to unary operator."),
              std::string::npos);
    // A failed operator leaves its operand untouched and still owned by the caller, who frees it.
    EXPECT_STREQ(s.str, "a");
    VMValue_Free(&s);
}

}  // namespace
