// Comparisons with a NaN operand on every path: the bytecode interpreter and compiled code
// measure the difference against the epsilon (all six false), the tree interpreter compares
// the difference exactly (all false except !=).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/code/value_compare.h"
#include "tests/script/script_test_support.h"

namespace {

struct SNanPair {
    const char* left;  // "n" is the NaN, "k" the real 1
    const char* right;
};
const SNanPair kPairs[] = {{"n", "k"}, {"k", "n"}, {"n", "n"}};

// ==, <, <=, >, >=, != in this order.
const char* const kOperators[] = {"==", "<", "<=", ">", ">=", "!="};

class NanComparisons : public ScriptEngineTest {
protected:
    void SetUp() override {
        ScriptEngineTest::SetUp();
        VMValue nan, one;
        VMValue_SetReal(&nan, std::nan(""));
        VMValue_SetReal(&one, 1.0);
        Variable_SetInstanceVar(Self(), Code_Variable_Lookup("n"), ARRAY_NO_INDEX, &nan);
        Variable_SetInstanceVar(Self(), Code_Variable_Lookup("k"), ARRAY_NO_INDEX, &one);
    }
    // Runs "r0 = left == right; ... r5 = left != right" and gives the six results as 0/1 text.
    std::string Results(EInterpreter which, const SNanPair& pair) {
        UseInterpreter(which);
        std::string text;
        for (int i = 0; i < 6; ++i)
            text += "r" + std::to_string(i) + " = " + pair.left + " " + kOperators[i] + " " +
                    pair.right + ";\n";
        if (!Run(text.c_str())) return "error: " + CodeErrorState.errorText;
        std::string results;
        for (int i = 0; i < 6; ++i)
            results += ReadReal(("r" + std::to_string(i)).c_str()) == 1.0 ? '1' : '0';
        return results;
    }
};

TEST_F(NanComparisons, EveryPathGivesItsOwnRule) {
    const double nan = std::nan(""), one = 1.0;
    for (const SNanPair& pair : kPairs) {
        SCOPED_TRACE(std::string(pair.left) + " against " + pair.right);
        EXPECT_EQ(Results(EInterpreter::kBytecode, pair), "000000");
        EXPECT_EQ(Results(EInterpreter::kTree, pair), "000001");

        const double a = pair.left[0] == 'n' ? nan : one;
        const double b = pair.right[0] == 'n' ? nan : one;
        const std::string reals = {
            Real_CompiledEq(a, b) ? '1' : '0', Real_CompiledLt(a, b) ? '1' : '0',
            Real_CompiledLe(a, b) ? '1' : '0', Real_CompiledGt(a, b) ? '1' : '0',
            Real_CompiledGe(a, b) ? '1' : '0', Real_CompiledNe(a, b) ? '1' : '0'};
        EXPECT_EQ(reals, "000000");
        VMValue va, vb;
        VMValue_SetReal(&va, a);
        VMValue_SetReal(&vb, b);
        const std::string values = {
            VMValue_CompiledEq(va, vb) ? '1' : '0', VMValue_CompiledLt(va, vb) ? '1' : '0',
            VMValue_CompiledLe(va, vb) ? '1' : '0', VMValue_CompiledGt(va, vb) ? '1' : '0',
            VMValue_CompiledGe(va, vb) ? '1' : '0', VMValue_CompiledNe(va, vb) ? '1' : '0'};
        EXPECT_EQ(values, "000000");
    }
}

}  // namespace
