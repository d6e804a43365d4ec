// The bytecode interpreter on hand-assembled code: immediates, branches, arithmetic and its
// errors, string operators, comparisons with the epsilon, conversions and script frames.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/profile_markers.h"
#include "engine/code/value_rules.h"
#include "engine/host/dialogs.h"
#include "engine/platform/console_log.h"
#include "engine/script/interpreter/vm_exec.h"
#include "engine/script/interpreter/vm_fast.h"
#include "engine/script/interpreter/vm_opcodes.h"
#include "engine/script/interpreter/vm_report.h"
#include "tests/script/script_test_support.h"

namespace {

class VMInstructionTest : public ScriptEngineTest {
protected:
    // Runs the words; the top of the stack is the result. False when the run stopped.
    bool Execute(const std::vector<uint32_t>& words, VMValue* result) {
        VMBuffer code(reinterpret_cast<const uint8_t*>(words.data()),
                      static_cast<int32_t>(words.size() * 4), false);
        VMValue_SetUndefined(result);
        return VM_Execute("hand", Self(), Self(), &code, result, nullptr, nullptr, &strings_);
    }
    double RunReal(const std::vector<uint32_t>& words) {
        VMValue result;
        EXPECT_TRUE(Execute(words, &result)) << CodeErrorState.errorText;
        const double x = result.Kind() == KIND_REAL ? result.real : -12345.0;
        VMValue_Free(&result);
        return x;
    }
    std::string RunText(const std::vector<uint32_t>& words) {
        VMValue result;
        EXPECT_TRUE(Execute(words, &result)) << CodeErrorState.errorText;
        std::string text = result.Kind() == KIND_STRING && result.str ? result.str : "<none>";
        VMValue_Free(&result);
        return text;
    }
    std::string ErrorOf(const std::vector<uint32_t>& words) {
        Code_Error_Reset();
        SuppressedMessage().clear();
        CodeErrorState.suppressed = true;
        VMValue result;
        EXPECT_FALSE(Execute(words, &result));
        VMValue_Free(&result);
        CodeErrorState.suppressed = false;
        return ErrorSaid();
    }
    static uint32_t Op(uint8_t op, int first = 0, int second = 0, uint32_t low = 0) {
        return VM_Word(op, first, second, low);
    }
    static uint32_t Jump(uint8_t op, int32_t offset) {
        return (static_cast<uint32_t>(op) << 24) | (static_cast<uint32_t>(offset) & 0xFFFFFF);
    }
    static uint32_t PushE(int16_t n) { return Op(kOpPush, kVMError, 0, static_cast<uint16_t>(n)); }
    static std::vector<uint32_t> PushD(double d) {
        uint32_t w[2];
        std::memcpy(w, &d, 8);
        return {Op(kOpPush, kVMDouble), w[0], w[1]};
    }
    static std::vector<uint32_t> Cat(std::initializer_list<std::vector<uint32_t>> parts) {
        std::vector<uint32_t> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    static uint32_t ToVar(int from) { return Op(kOpConv, from, kVMVariable); }
    std::vector<std::string> strings_ = {"ab", "true", "True", "3.5"};
};

// A stack pushed past its bound ends the run with the overflow box naming the code.
TEST_F(VMInstructionTest, AStackPastItsBoundEndsTheRunWithTheOverflowBox) {
    host::SetHeadless(true);
    std::string log;
    auto previous = DebugConsole().SetSink([&log](std::string_view line) { log += line; });
    VMValue result;
    EXPECT_FALSE(Execute({PushE(1), Jump(kOpB, -1)}, &result));
    VMValue_Free(&result);
    DebugConsole().SetSink(std::move(previous));
    EXPECT_NE(log.find("[message] Stack overflow...: hand"), std::string::npos) << log;
}

// dup's count is the whole signed 16-bit immediate: n + 1 items, none for a negative n.
TEST_F(VMInstructionTest, DupCopiesTheTopImmediatePlusOneItems) {
    std::vector<uint32_t> words;
    for (int k = 1; k <= 257; ++k)
        words.push_back(PushE(static_cast<int16_t>(k)));
    words.push_back(Op(kOpDup, kVMInt, 0, 0x100));
    for (int k = 1; k < 2 * 257; ++k)
        words.push_back(Op(kOpAdd, kVMInt, kVMInt));
    words.push_back(ToVar(kVMInt));
    EXPECT_EQ(RunReal(words), 2.0 * 257 * 258 / 2);
    EXPECT_EQ(RunReal({PushE(4), Op(kOpDup, kVMInt, 0, 0xFFFF), ToVar(kVMInt)}), 4.0);
}

// pop.e n, m swaps the two top items for n not 0, then gives up the top m words.
TEST_F(VMInstructionTest, PopERearrangesThenDropsItsWords) {
    const auto popE = [](uint32_t n, uint32_t m) {
        return Op(kOpPop, kVMError, kVMInt, n | (m << 8));
    };
    const auto add = Op(kOpAdd, kVMInt, kVMInt);
    EXPECT_EQ(RunReal({PushE(1), PushE(2), PushE(30), popE(1, 1), add, ToVar(kVMInt)}), 31.0);
    EXPECT_EQ(RunReal({PushE(1), PushE(2), PushE(30), popE(0, 1), add, ToVar(kVMInt)}), 3.0);
    EXPECT_EQ(RunReal(Cat({{PushE(5)}, PushD(2.5), {popE(0, 2), ToVar(kVMInt)}})), 5.0);
    EXPECT_NE(ErrorOf(Cat({{PushE(5)}, PushD(2.5), {popE(0, 1)}})).find("Instruction malformed"),
              std::string::npos);
}

TEST_F(VMInstructionTest, ImmediatesAndBranches) {
    EXPECT_EQ(RunReal({Op(kOpPush, kVMError, 0, 0xFFFF), ToVar(kVMInt)}), -1.0);
    // b with offset 2 skips one word; a backward branch of -1 would loop onto the word before.
    EXPECT_EQ(RunReal({PushE(1), Jump(kOpB, 2), PushE(7), ToVar(kVMInt)}), 1.0);
    // A countdown: 3, then subtract 1 until zero, branching back with bt.
    EXPECT_EQ(RunReal({PushE(3), PushE(1), Op(kOpSub, kVMInt, kVMInt), Op(kOpDup, kVMInt),
                       Op(kOpConv, kVMInt, kVMBool), Jump(kOpBt, -4), ToVar(kVMInt)}),
              0.0);
    EXPECT_NE(ErrorOf({Jump(kOpB, 100)}).find("branch outside the code"), std::string::npos);
}

TEST_F(VMInstructionTest, ArithmeticAndItsErrors) {
    EXPECT_EQ(RunReal({PushE(7), PushE(2), Op(kOpDiv, kVMInt, kVMInt), ToVar(kVMInt)}), 3.0);
    EXPECT_EQ(
        RunReal(Cat({PushD(7.0), {PushE(2), Op(kOpRem, kVMInt, kVMDouble), ToVar(kVMDouble)}})),
        3.0);
    EXPECT_EQ(
        RunReal(Cat({PushD(7.5), {PushE(2), Op(kOpMod, kVMInt, kVMDouble), ToVar(kVMDouble)}})),
        1.5);
    EXPECT_EQ(RunReal({PushE(-1), PushE(4), Op(kOpShl, kVMInt, kVMInt), ToVar(kVMInt)}), -16.0);
    // 32-bit results wrap instead of overflowing.
    EXPECT_EQ(RunReal({Op(kOpPush, kVMInt), 0x7FFFFFFF, PushE(1), Op(kOpAdd, kVMInt, kVMInt),
                       ToVar(kVMInt)}),
              -2147483648.0);
    EXPECT_EQ(ErrorOf({PushE(1), PushE(0), Op(kOpDiv, kVMInt, kVMInt)}), "DoDiv :: Divide by zero");
    EXPECT_EQ(ErrorOf(Cat({PushD(1.0), PushD(1e-11), {Op(kOpDiv, kVMDouble, kVMDouble)}})),
              "DoDiv :: Divide by zero");
    EXPECT_EQ(ErrorOf({PushE(1), PushE(0), Op(kOpRem, kVMInt, kVMInt)}), "DoRem :: Divide by zero");
    EXPECT_EQ(ErrorOf({Op(kOpPush, kVMString), 0, PushE(1), Op(kOpSub, kVMInt, kVMString)}),
              "DoSub :: Execution Engine - Cannot operate on string type");
    EXPECT_NE(ErrorOf({Op(kOpAdd, kVMInt, kVMInt)}).find("stack underflow"), std::string::npos);
    EXPECT_NE(ErrorOf({0x02000000}).find("unknown instruction"), std::string::npos);
    // test_pair (index 1) takes two arguments: code that passes one is refused, not run.
    EXPECT_NE(ErrorOf({PushE(1), ToVar(kVMInt), VM_Word(kOpCall, kVMInt, 0, 1), 1})
                  .find("takes 2 arguments"),
              std::string::npos);
    EXPECT_NE(ErrorOf({Op(kOpPush, kVMDouble), 0}).find("inside an instruction"),
              std::string::npos);
}

TEST_F(VMInstructionTest, StringOperators) {
    EXPECT_EQ(RunText({Op(kOpPush, kVMString), 0, Op(kOpPush, kVMString), 0,
                       Op(kOpAdd, kVMString, kVMString), ToVar(kVMString)}),
              "abab");
    // The integer 3 times a two-character string gives six characters.
    EXPECT_EQ(RunText({PushE(3), Op(kOpPush, kVMString), 0, Op(kOpMul, kVMString, kVMInt),
                       ToVar(kVMString)}),
              "ababab");
    // Only a double or a 32-bit integer repeats a string.
    for (int from : {kVMLong, kVMBool})
        EXPECT_NE(ErrorOf({PushE(3), Op(kOpConv, kVMInt, from), Op(kOpPush, kVMString), 0,
                           Op(kOpMul, kVMString, from)})
                      .find("DoMul :: Execution Error"),
                  std::string::npos)
            << from;
    EXPECT_EQ(RunText({PushE(12), Op(kOpConv, kVMInt, kVMString), ToVar(kVMString)}), "12");
    EXPECT_EQ(
        RunReal({Op(kOpPush, kVMString), 3, Op(kOpConv, kVMString, kVMDouble), ToVar(kVMDouble)}),
        3.5);
}

// neg and not of a value work on the kind it holds and keep it; a kind without arithmetic gives
// the message of the value resolution, a text the instruction's own.
TEST_F(VMInstructionTest, NegAndNotOfAValueWorkOnTheKindItHolds) {
    Code_Function_Register(
        "test_nothing", [](VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {}, 0);
    const int nothing = Code_Function_FindBuiltin("test_nothing");
    const uint32_t negV = Op(kOpNeg, kVMVariable), notV = Op(kOpNot, kVMVariable);
    EXPECT_EQ(RunReal(Cat({PushD(5.0), {ToVar(kVMDouble), negV}})), -5.0);
    EXPECT_EQ(RunReal(Cat({PushD(5.5), {ToVar(kVMDouble), notV}})), -6.0);
    const std::vector<uint32_t> undefinedValue = {VM_Word(kOpCall, kVMInt, 0, 0),
                                                  static_cast<uint32_t>(nothing)};
    const std::vector<uint32_t> text = {Op(kOpPush, kVMString), 0, ToVar(kVMString)};
    const struct {
        std::vector<uint32_t> code;
        const char* error;
    } cases[] = {
        {Cat({undefinedValue, {negV}}), "undefined value"},
        {Cat({undefinedValue, {notV}}), "undefined value"},
        {Cat({text, {negV}}), "DoNeg :: Execution Engine - Cannot operate on string type"},
        {Cat({text, {notV}}), "DoNot :: Execution Engine - Cannot operate on string type"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.code), c.error);
    ASSERT_TRUE(Run("arr[0] = 1"));
    const uint32_t wholeArr =
        kRefInstanceImmediate | kRefNoIndex | static_cast<uint32_t>(Code_Variable_Lookup("arr"));
    for (uint32_t op : {negV, notV})
        EXPECT_EQ(ErrorOf({Op(kOpPush, kVMVariable, 0, 0xFFFF), wholeArr, op}),
                  "illegal array use");
}

// break -1 checks the index on top as the access after it pops it, a real truncated.
TEST_F(VMInstructionTest, TheIndexCheckReadsTheIndexAsTheAccessDoes) {
    const uint32_t check = Op(kOpBreak, kVMError, 0, 0xFFFF);
    EXPECT_EQ(ErrorOf(Cat({PushD(-2.5), {check}})), "Array index must be +'ve");
    EXPECT_EQ(ErrorOf(Cat({PushD(32000.0), {ToVar(kVMDouble), check}})),
              "Array index must be < 32000");
    EXPECT_EQ(RunReal({PushE(31999), check, ToVar(kVMInt)}), 31999.0);
    EXPECT_NE(ErrorOf({Op(kOpPush, kVMString), 0, check}).find("integer expected"),
              std::string::npos);
}

TEST_F(VMInstructionTest, ComparisonsAndConversionsToBool) {
    // 0.1 + 0.2 equals 0.3 within the epsilon.
    EXPECT_EQ(RunReal(Cat({PushD(0.1),
                           PushD(0.2),
                           {Op(kOpAdd, kVMDouble, kVMDouble)},
                           PushD(0.3),
                           {Op(kOpSeq, kVMDouble, kVMDouble), ToVar(kVMBool)}})),
              1.0);
    EXPECT_EQ(RunReal({Op(kOpPush, kVMString), 1, Op(kOpConv, kVMString, kVMBool), ToVar(kVMBool)}),
              1.0);
    EXPECT_EQ(RunReal({Op(kOpPush, kVMString), 2, Op(kOpConv, kVMString, kVMBool), ToVar(kVMBool)}),
              0.0);
    EXPECT_EQ(RunReal({Op(kOpPush, kVMString), 0, Op(kOpPush, kVMString), 0,
                       Op(kOpSeq, kVMString, kVMString), ToVar(kVMBool)}),
              1.0);
    EXPECT_EQ(ErrorOf({Op(kOpPush, kVMString), 0, PushE(1), Op(kOpSlt, kVMInt, kVMString)}),
              "DoSet :: Invalid comparison type");
}

TEST_F(VMInstructionTest, ScriptEndingWithoutReturnLeavesZeroInPlaceOfItsArguments) {
    AddScripts({{"noreturn", "q = argument0 + argument1"}});
    const uint32_t call = VM_Word(kOpCall, kVMInt, 0, 2);
    EXPECT_EQ(
        RunReal({PushE(5), ToVar(kVMInt), PushE(2), ToVar(kVMInt), PushE(1), ToVar(kVMInt), call,
                 static_cast<uint32_t>(kFunctionIdScriptBase), Op(kOpPopz, kVMVariable)}),
        5.0);
    EXPECT_EQ(ReadReal("q"), 3.0);
    EXPECT_EQ(RunReal({PushE(2), ToVar(kVMInt), PushE(1), ToVar(kVMInt), call,
                       static_cast<uint32_t>(kFunctionIdScriptBase)}),
              0.0);
}

// In a measured frame every builtin call and every script call of bytecode is one marker,
// closed when the call returns.
TEST_F(VMInstructionTest, AMeasuredFrameMarksEachBuiltinAndScriptCall) {
    AddScripts({{"sq", "return argument0 * argument0"}});
    static std::vector<std::pair<int, int>> marks;  // {-1, -1}: a marker closed
    const auto begin = g_ProfileMarkerBegin;
    const auto end = g_ProfileMarkerEnd;
    g_ProfileMarkerBegin = [](int kind, int index) { marks.push_back({kind, index}); };
    g_ProfileMarkerEnd = [] { marks.push_back({-1, -1}); };
    const int sum = Code_Function_FindBuiltin("test_sum");
    const int sq = Script_Get(Script_IndexOf("sq"))->GetCode()->codeIndex;
    for (EInterpreter which : {EInterpreter::kBytecode, EInterpreter::kPlainBytecode}) {
        UseInterpreter(which);
        marks.clear();
        g_ProfilerActive = true;
        const bool ran = Run("r = test_sum(1, 2) + sq(3)");
        g_ProfilerActive = false;
        ASSERT_TRUE(ran) << CodeErrorState.errorText;
        EXPECT_EQ(ReadReal("r"), 12.0);
        // The run's own code marker, then the builtin's and the script's, each closed.
        const std::vector<std::pair<int, int>> expected = {
            {kProfileCode, -1}, {kProfileBuiltin, sum},
            {-1, -1},           {kProfileCode, sq},
            {-1, -1},           {-1, -1}};
        EXPECT_EQ(marks, expected) << InterpreterName(which);
    }
    g_ProfileMarkerBegin = begin;
    g_ProfileMarkerEnd = end;
}

TEST_F(VMInstructionTest, TheEngineRunsABytecodeScriptForItsResult) {
    AddScripts({{"sq", "return argument0 * argument0"}});
    VMValue args[1];
    VMValue_SetReal(&args[0], 6.0);
    VMValue result;
    VMValue_SetUndefined(&result);
    ASSERT_TRUE(Script_Run(0, Self(), Self(), 1, &result, args));
    ASSERT_EQ(result.Kind(), KIND_REAL);
    EXPECT_EQ(result.real, 36.0);
    VMValue_Free(&result);
}

// A call site enters the code its script has now, also after the script was bound anew.
TEST_F(VMInstructionTest, ACallEntersTheCodeItsScriptHasNow) {
    AddScripts({{"f", "return argument0 + 1"}});
    CCode code("r = f(1); s = f(r)", false);
    ASSERT_TRUE(code.Compile("test"));
    VMValue result;
    VMValue_SetUndefined(&result);
    ASSERT_TRUE(Code_Run(Self(), Self(), &code, &result));
    EXPECT_EQ(ReadReal("s"), 3.0);
    CScript* script = Script_Get(Script_IndexOf("f"));
    script->Load(SScriptRecord{"f", 0, "return argument0 * 10"});
    ASSERT_TRUE(script->Bind());
    ASSERT_TRUE(Code_Run(Self(), Self(), &code, &result));
    EXPECT_EQ(ReadReal("s"), 100.0);
    VMValue_Free(&result);
}

// A script reads the variables of each run's self, also when two runs on different
// instances go through the same steps.
TEST_F(VMInstructionTest, AScriptReadsTheVariablesOfEachRunsSelf) {
    AddScripts({{"gethp", "return hp"}});
    FakeInstance* second = room->Add(100002, 0);
    for (FakeInstance* instance : {self, second}) {
        CCode code(instance == self ? "hp = 1; r = gethp()" : "hp = 2; r = gethp()", false);
        ASSERT_TRUE(code.Compile("test"));
        VMValue result;
        VMValue_SetUndefined(&result);
        CObjectInstance* handle = FakeInstanceDirectory::Handle(instance);
        ASSERT_TRUE(Code_Run(handle, handle, &code, &result));
        VMValue_Free(&result);
    }
    EXPECT_EQ(ReadReal("r"), 1.0);
    EXPECT_EQ(ReadReal("r", second), 2.0);
}

TEST_F(VMInstructionTest, TraceLogsScriptRunsAndCalls) {
    std::vector<std::string> lines;
    AddScripts({{"sq", "return argument0 * argument0"}});
    TConsole::Sink previous =
        RunnerConsole().SetSink([&](std::string_view line) { lines.emplace_back(line); });
    VM_SetTrace(true);
    ASSERT_TRUE(Run("r = sq(3) + test_sum(1)"));
    VM_SetTrace(false);
    RunnerConsole().SetSink(previous);
    EXPECT_EQ(ReadReal("r"), 10.0);
    EXPECT_EQ(lines, (std::vector<std::string>{"script = test\n", "script call = sq\n",
                                               "func call = test_sum\n"}));
    // A script without bytecode (its code is empty) is not entered: no call of this machine.
    AddScripts({{"nothing", ""}});
    lines.clear();
    RunnerConsole().SetSink([&](std::string_view line) { lines.emplace_back(line); });
    VM_SetTrace(true);
    ASSERT_TRUE(Run("r = nothing()"));
    VM_SetTrace(false);
    RunnerConsole().SetSink(previous);
    EXPECT_EQ(lines, std::vector<std::string>{"script = test\n"});
}

namespace {
std::string g_location;
std::string g_stack;
void F_Describe(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    int action = 0;
    VM_DescribeContext(&action, &g_location, &g_stack);
    VMValue_SetReal(result, action);
}
}  // namespace

TEST_F(VMInstructionTest, ErrorReportsNameTheRunningCodeAndItsCallers) {
    Code_Function_Register("describe", F_Describe, 0);
    AddScripts({{"inner", "return describe()"}});
    EXPECT_FALSE(VM_DescribeContext(nullptr, &g_location, &g_stack));
    ASSERT_TRUE(Run("r = inner()"));
    EXPECT_EQ(ReadReal("r"), 1.0);
    EXPECT_EQ(g_location, "at Script.inner\n");
    // Without line tables the callers are named alone; outside a call there is no stack.
    EXPECT_EQ(g_stack, std::string(92, '-') + "\nstack frame is\nScript.inner (line -1)\ntest\n");
    ASSERT_TRUE(Run("r = describe()"));
    EXPECT_EQ(g_stack, "");
}

int g_pumps = 0;

// Every 4,096th branch pumps the messages, whether it runs alone or fused with others: a
// counting loop of 4,096 turns makes 8,193 branches (its first test, then a b and a test each
// turn).
TEST_F(VMInstructionTest, EveryFourThousandNinetySixthBranchPumpsMessages) {
    SVMHooks hooks;
    hooks.pumpMessages = [] { ++g_pumps; };
    VM_SetHooks(hooks);
    for (const char* loop : {"{ var i; for (i = 0; i < 4096; i += 1) {} }",
                             "{ var i, s; s = 0; for (i = 0; i < 4096; i += 1) s += i; x = s }"}) {
        for (const uint32_t start : {0u, 4095u, 4094u}) {
            VM_BranchCounter = start;
            g_pumps = 0;
            ASSERT_TRUE(Run(loop));
            EXPECT_EQ(VM_BranchCounter, start + 8193) << loop << start;
            EXPECT_EQ(g_pumps, static_cast<int>((start + 8193) / 4096 - start / 4096))
                << loop << start;
        }
    }
    EXPECT_EQ(ReadReal("x"), 4096.0 * 4095.0 / 2);
    VM_SetHooks(SVMHooks{});
}

}  // namespace
