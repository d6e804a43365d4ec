// Breakpoints: slots, arming and disarming byte for byte, a stop on an instruction with an
// operand; and source positions, lines and line texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/script/interpreter/vm_opcodes.h"
#include "tests/script/script_test_support.h"

namespace {

class BreakpointTest : public ScriptEngineTest {
protected:
    // A debugger link test earlier in the process may leave its poll clock behind.
    void SetUp() override {
        ScriptEngineTest::SetUp();
        VM_Debugger = SVMDebuggerState{};
    }
    void TearDown() override {
        VM_Debugger = SVMDebuggerState{};
        ScriptEngineTest::TearDown();
    }
    static inline int waits = 0;
    static inline int updates = 0;
    static inline int profilerPauses = 0;
};

TEST_F(BreakpointTest, AConnectedDebuggerPausesAndIsPolled) {
    waits = 0;
    updates = 0;
    VM_Debugger.lastPollMicros = 0;  // an earlier test's poll time would hold this one off
    VM_Debugger.connected = true;
    VM_Debugger.pauseRequested = true;
    VM_Debugger.waitWhilePaused = [] { ++waits; };
    VM_Debugger.nowMicros = [] { return int64_t{1000000}; };
    VM_Debugger.update = [] { ++updates; };
    ASSERT_TRUE(Run("i = 0; repeat (5000) i += 1"));
    EXPECT_EQ(ReadReal("i"), 5000.0);
    EXPECT_EQ(waits, 1);
    EXPECT_FALSE(VM_Debugger.pauseRequested);
    EXPECT_GE(updates, 1);
    // A step request stops at the next instruction of another line and is then cleared.
    VM_Debugger.stepMode = 0;
    ASSERT_TRUE(Run("j = 3"));
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(VM_Debugger.stepMode, -1);
    EXPECT_EQ(ReadReal("j"), 3.0);
}

TEST_F(BreakpointTest, ArmingThenDisarmingLeavesTheCodeByteIdentical) {
    CCode code("x = 40000; y = x + 2.5; if (y > 3) z = \"big\"", false);
    ASSERT_TRUE(code.Compile("test"));
    ASSERT_NE(code.bytecode, nullptr);
    ASSERT_NE(code.debugLines, nullptr) << "the debug buffer is handed over, empty";
    EXPECT_EQ(code.debugLines->Size(), 0);
    auto* bytes = const_cast<uint8_t*>(code.bytecode->Data());
    const std::vector<uint8_t> before(bytes, bytes + code.bytecode->Size());
    VM_AddBreakpoint(bytes);      // push.i 40000, an instruction with an operand
    VM_AddBreakpoint(bytes);      // the same address takes one slot
    VM_AddBreakpoint(bytes + 8);  // the pop
    EXPECT_EQ(VM_BreakpointCount(), 2);
    VM_ArmBreakpoints();
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    EXPECT_EQ(word, kBreakpointWord);
    EXPECT_NE(std::vector<uint8_t>(bytes, bytes + code.bytecode->Size()), before);

    // Running over armed breakpoints executes the saved instructions and re-arms them.
    VMValue result;
    VMValue_SetUndefined(&result);
    ASSERT_TRUE(Code_Run(Self(), Self(), &code, &result));
    EXPECT_EQ(ReadReal("x"), 40000.0);
    EXPECT_EQ(ReadText("z"), "big");
    std::memcpy(&word, bytes, 4);
    EXPECT_EQ(word, kBreakpointWord);

    VM_DisarmBreakpoints();
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + code.bytecode->Size()), before);
    VM_RemoveBreakpoint(bytes);
    EXPECT_EQ(VM_BreakpointCount(), 1);
    VM_ClearBreakpoints();
    EXPECT_EQ(VM_BreakpointCount(), 0);
}

TEST_F(BreakpointTest, ABreakpointInsideAFusedUpdateStopsCodeThatRanBefore) {
    CCode code("{ var i; i = 0; repeat (4) i += 1; n = i }", false);
    ASSERT_TRUE(code.Compile("test"));
    VMValue result;
    VMValue_SetUndefined(&result);
    ASSERT_TRUE(Code_Run(Self(), Self(), &code, &result));  // its translation is made here
    EXPECT_EQ(ReadReal("n"), 4.0);
    // The add of `i += 1`: push.v, push.e 1, add.i.v, pop.v.v.
    auto* bytes = const_cast<uint8_t*>(code.bytecode->Data());
    const std::vector<uint8_t> before(bytes, bytes + code.bytecode->Size());
    int32_t add = -1;
    for (int32_t at = 0; at + 4 <= code.bytecode->Size(); at += 4) {
        uint32_t word;
        std::memcpy(&word, bytes + at, 4);
        if (word == VM_Word(kOpAdd, kVMInt, kVMVariable, 0)) add = at;
    }
    ASSERT_GE(add, 0);
    waits = 0;
    profilerPauses = 0;
    VM_Debugger.connected = true;
    VM_Debugger.waitWhilePaused = [] { ++waits; };
    VM_Debugger.pauseProfiler = [] { ++profilerPauses; };
    VM_Debugger.nowMicros = [] { return int64_t{0}; };
    VM_AddBreakpoint(bytes + add);
    VM_ArmBreakpoints();
    ASSERT_TRUE(Code_Run(Self(), Self(), &code, &result));
    EXPECT_EQ(waits, 4);
    // Each halt pauses the profiler first, so the wait is not counted as the code's time.
    EXPECT_EQ(profilerPauses, 4);
    EXPECT_EQ(ReadReal("n"), 4.0);
    VM_DisarmBreakpoints();
    VM_ClearBreakpoints();
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + code.bytecode->Size()), before);
    // Disarmed again, the code runs as before.
    VM_Debugger.connected = false;
    ASSERT_TRUE(Code_Run(Self(), Self(), &code, &result));
    EXPECT_EQ(ReadReal("n"), 4.0);
    VMValue_Free(&result);
}

TEST_F(BreakpointTest, OnlyTwoHundredFiftyFiveSlotsAreGiven) {
    std::vector<uint8_t> code(4 * 300, 0);
    for (int i = 0; i < 300; ++i)
        VM_AddBreakpoint(code.data() + 4 * i);
    EXPECT_EQ(VM_BreakpointCount(), 255);
    VM_ClearBreakpoints();
}

TEST_F(BreakpointTest, SourcePositionsLinesAndTexts) {
    const SVMSourcePair pairs[] = {{0, 0}, {12, 8}, {40, 30}};
    VMBuffer lines(reinterpret_cast<const uint8_t*>(pairs), sizeof(pairs), false);
    EXPECT_EQ(VM_FindSourcePosition(&lines, 20), &pairs[1]);
    EXPECT_EQ(VM_FindSourcePosition(&lines, 40), &pairs[2]);
    EXPECT_EQ(VM_FindSourcePosition(nullptr, 0), nullptr);
    const SVMSourcePair late[] = {{8, 0}};
    VMBuffer lateLines(reinterpret_cast<const uint8_t*>(late), sizeof(late), false);
    EXPECT_EQ(VM_FindSourcePosition(&lateLines, 4), nullptr);

    const char* text = "a = 1;\nb = 2;\n";
    SVMSourcePair second{0, 8};
    EXPECT_EQ(VM_PositionToLine(&second, text, nullptr), 2);
    EXPECT_STREQ(VM_SourceLineText(&second, text), "b = 2;");
    EXPECT_STREQ(VM_SourceLineText(nullptr, text), "<unknown source line>");
    // At the end of the text and beyond it the last character counts: the last line's number
    // and text, not the empty line after the closing line feed.
    for (const int pastTheEnd : {14, 20}) {
        const SVMSourcePair end{0, pastTheEnd};
        EXPECT_EQ(VM_PositionToLine(&end, text, nullptr), 2) << pastTheEnd;
        EXPECT_STREQ(VM_SourceLineText(&end, text), "b = 2;") << pastTheEnd;
    }
    EXPECT_EQ(VM_PositionToLine(nullptr, text, nullptr), -1);
    // Positions index bytes: after two-byte characters the text quoted is still the line the
    // number names (a count of characters would pass the line feed and quote the next line).
    const char* wide = "\xC3\xA9\xC3\xA9;\nb = 2;";
    const SVMSourcePair semicolon{0, 4};
    EXPECT_EQ(VM_PositionToLine(&semicolon, wide, nullptr), 1);
    EXPECT_STREQ(VM_SourceLineText(&semicolon, wide), "\xC3\xA9\xC3\xA9;");
    // A line longer than the 255 bytes kept ends on a whole character: 127 two-byte ones.
    std::string longLine;
    for (int i = 0; i < 200; ++i)
        longLine += "\xC3\xA9";
    const SVMSourcePair start{0, 0};
    EXPECT_EQ(std::string(VM_SourceLineText(&start, longLine.c_str())), longLine.substr(0, 254));

    const char* directive = "x\n#line main 10\nc = 3;\nd = 4;";
    std::string name;
    SVMSourcePair afterDirective{0, 17};
    EXPECT_EQ(VM_PositionToLine(&afterDirective, directive, &name), 10);
    EXPECT_EQ(name, "main");
    SVMSourcePair twoLater{0, 25};
    EXPECT_EQ(VM_PositionToLine(&twoLater, directive, nullptr), 11);
    // The line feed that ends a line is on that line: the one before the directive on line 1,
    // the directive's own on the line before the number it gives.
    for (const auto& [at, expected] : {std::pair{1, 1}, std::pair{15, 9}}) {
        const SVMSourcePair onLineFeed{0, at};
        EXPECT_EQ(VM_PositionToLine(&onLineFeed, directive, nullptr), expected) << at;
    }
    const char* first = "#line main 10\nc = 3;";
    SVMSourcePair onFirst{0, 15};
    EXPECT_EQ(VM_PositionToLine(&onFirst, first, nullptr), 2);
}

}  // namespace
