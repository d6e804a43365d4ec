// Bytecode generation: the words of small statements, the array index arithmetic and the
// cases that produce no bytecode at all.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/script/interpreter/vm_opcodes.h"
#include "tests/script/script_test_support.h"

namespace {

class BytecodeGenTest : public ScriptEngineTest {
protected:
    std::vector<uint32_t> Words(const char* text, bool expression = false) {
        code_ = std::make_unique<CCode>(text, expression);
        EXPECT_TRUE(code_->Compile("test")) << CodeErrorState.errorText;
        std::vector<uint32_t> words;
        if (!code_->bytecode) return words;
        words.resize(static_cast<size_t>(code_->bytecode->Size()) / 4);
        std::memcpy(words.data(), code_->bytecode->Data(), words.size() * 4);
        return words;
    }
    void TearDown() override {
        code_.reset();
        ScriptEngineTest::TearDown();
    }
    std::unique_ptr<CCode> code_;
};

TEST_F(BytecodeGenTest, AssignmentsOfConstants) {
    const uint32_t x = static_cast<uint32_t>(Code_Variable_Lookup("x"));
    const uint32_t reference = x | kRefInstanceImmediate | kRefNoIndex;
    // Short immediate, then pop.v.i into x of instance -6.
    EXPECT_EQ(Words("x = 5"), (std::vector<uint32_t>{0xC00F0005, 0x4125FFFA, reference}));
    EXPECT_EQ(Words("x = 40000"),
              (std::vector<uint32_t>{0xC0020000, 40000, 0x4125FFFA, reference}));
    const std::vector<uint32_t> half = Words("x = 0.5");
    ASSERT_EQ(half.size(), 5u);
    EXPECT_EQ(half[0], 0xC0000000u);
    double d;
    std::memcpy(&d, &half[1], 8);
    EXPECT_EQ(d, 0.5);
    EXPECT_EQ(half[3], 0x4105FFFAu);  // pop.v.d
    const std::vector<uint32_t> wide = Words("x = 10000000000");
    EXPECT_EQ(wide[0], 0xC0030000u);  // push.l
    // Beyond the 64-bit range a whole number stays a double.
    EXPECT_EQ(Words("x = 100000000000000000000000")[0], 0xC0000000u);
}

TEST_F(BytecodeGenTest, TwoIndicesAreCombinedOnTheStack) {
    const std::vector<uint32_t> words = Words("r = a[i, j]");
    // Somewhere before the push of a: push.i 32000, mul.i.i, ..., add.i.i
    const uint32_t mulII = VM_Word(kOpMul, kVMInt, kVMInt, 0);
    const uint32_t addII = VM_Word(kOpAdd, kVMInt, kVMInt, 0);
    size_t at32000 = 0;
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == 0xC0020000u && words[i + 1] == 32000) at32000 = i;
    ASSERT_GT(at32000, 0u);
    EXPECT_EQ(words[at32000 + 2], mulII);
    bool addFound = false;
    for (size_t i = at32000 + 3; i < words.size(); ++i)
        addFound = addFound || words[i] == addII;
    EXPECT_TRUE(addFound);
}

TEST_F(BytecodeGenTest, NothingIsEmittedForEmptyCodeOrConstants) {
    EXPECT_TRUE(Words("").empty());
    EXPECT_EQ(code_->bytecode, nullptr);
    EXPECT_TRUE(Words("2 * 3", true).empty());
    EXPECT_EQ(code_->kind, eCode_Constant);
    EXPECT_TRUE(Words("if (y) break").size() > 0);
    // break outside loops, with and switch emits nothing: the if's words only.
    const std::vector<uint32_t> withBreak = Words("if (y) break");
    const std::vector<uint32_t> without = Words("if (y) { }");
    EXPECT_EQ(withBreak, without);
}

TEST_F(BytecodeGenTest, LargeInstanceIdsDoNotWrapIntoTheImmediate) {
    // 100000 + 70000 does not fit the 16-bit field; the instance goes on the stack instead.
    const std::vector<uint32_t> words = Words("(170000).v = 1");
    ASSERT_GE(words.size(), 4u);
    EXPECT_EQ(words[1], 0xC0020000u);
    EXPECT_EQ(words[2], 170000u);
}

TEST_F(BytecodeGenTest, RepeatCountsDownWithTwoWordIntPushes) {
    const uint32_t dupI = VM_Word(kOpDup, kVMInt, 0, 0);
    const uint32_t pushI = VM_Word(kOpPush, kVMInt, 0, 0);
    EXPECT_EQ(Words("repeat (3) { }"),
              (std::vector<uint32_t>{0xC00F0003, dupI, pushI, 0, VM_Word(kOpSle, kVMInt, kVMInt, 0),
                                     (uint32_t{kOpBt} << 24) | 7,  // to End
                                     pushI, 1, VM_Word(kOpSub, kVMInt, kVMInt, 0), dupI,
                                     VM_Word(kOpConv, kVMInt, kVMBool, 0),
                                     (uint32_t{kOpBt} << 24) | (uint32_t(-5) & 0xFFFFFF),
                                     VM_Word(kOpPopz, kVMInt, 0, 0)}));
}

TEST_F(BytecodeGenTest, LabelsAfterADefaultAreStillTestedInTheCode) {
    // Every case label gets its test; the default's jump comes before the later ones.
    const uint32_t seq = VM_Word(kOpSeq, kVMInt, kVMVariable, 0);
    const uint32_t jump = uint32_t{kOpB} << 24;
    const std::vector<uint32_t> words =
        Words("switch (y) { case 1: x = 1; default: x = 2; case 3: x = 3; default: x = 4 }");
    std::vector<uint32_t> tests;
    for (uint32_t word : words)
        if (word == seq || (word & 0xFF000000) == jump) tests.push_back(word & 0xFF000000);
    // seq, default b, seq, second default b, then the b to End and none in the bodies.
    EXPECT_EQ(tests, (std::vector<uint32_t>{seq & 0xFF000000, jump, seq & 0xFF000000, jump, jump}));
}

}  // namespace
