// Errors of both interpreters: the tree interpreter records its errors with their texts;
// bytecode errors under suppression stop the run and release everything on the stack.
#include <gtest/gtest.h>

#include <string>

#include "engine/code/code_function.h"
#include "engine/extension/extension_package.h"
#include "engine/form/chunk_records.h"
#include "engine/host/dialogs.h"
#include "engine/platform/console_log.h"
#include "engine/script/interpreter/vm_exec.h"
#include "engine/script/script_table.h"
#include "engine/variable/variable_list.h"
#include "tests/script/script_test_support.h"

namespace {

class InterpreterErrorTest : public ScriptEngineTest {};

TEST_F(InterpreterErrorTest, TreeErrorsAreRecordedWithTheirTexts) {
    UseInterpreter(EInterpreter::kTree);
    struct SCase {
        const char* text;
        const char* message;
    };
    const SCase cases[] = {
        {"x = noone.y", "Unknown variable y"},
        {"repeat (\"a\") x = 1", "Repeat count must be a number"},
        {"with (global) x = 1", "Cannot use global in with statement."},
        {"with (local) x = 1", "Cannot use local in with statement."},
        {"with (\"a\") x = 1", "Object id expected"},
        {"if (\"a\") x = 1", "Expression expected"},
        {"while (\"a\") x = 1", "bool expression expected"},
        {"i = 3; x[i - 4] = 1", "Negative array index"},
        {"i = 32000; x[i] = 1", "Array index >= 32000"},
        {"x[\"a\"] = 1", "Wrong type of array index"},
        {"k = 1; case k: x = 1", "Case statement only allowed inside switch statement."},
        {"case 1: x = 1", "Statement expected."},
        {"default: x = 1", "Default statement only allowed inside switch statement."},
        {"; x = 1", "Statement expected."},
        {"var v; x = v", "Unknown variable v"},
        {"(12345).q = 1", "Cannot assign to the variable"},
        {"s = \"a\"; x = s - 1", ""},
    };
    for (const SCase& c : cases) {
        Code_Error_Reset();
        EXPECT_FALSE(Run(c.text)) << c.text;
        EXPECT_TRUE(CodeErrorState.errorFlag) << c.text;
        EXPECT_NE(CodeErrorState.errorText.find(c.message), std::string::npos)
            << c.text << " gave: " << CodeErrorState.errorText;
    }
}

// The game option bit 0x400000 reaches the tree through the variable lists' switch, which the
// options chunk sets: a failed read is then real 0, and a compound assignment whose read fails
// stores nothing.
TEST_F(InterpreterErrorTest, TreeFailedReadsAreZeroUnderTheUninitialisedOption) {
    UseInterpreter(EInterpreter::kTree);
    VariableList_SetUninitialisedIsError(true);
    struct SCase {
        const char* text;
        const char* variable;
        double expected;
    };
    const SCase cases[] = {
        {"x = noone.y", "x", 0.0},
        {"var v; x = v + 2", "x", 2.0},
        {"x = q_unset - 1", "x", -1.0},
        {"w += 5; x = w + 3", "x", 3.0},
    };
    for (const SCase& c : cases) {
        Code_Error_Reset();
        EXPECT_TRUE(Run(c.text)) << c.text << ": " << CodeErrorState.errorText;
        EXPECT_EQ(ReadReal(c.variable), c.expected) << c.text;
    }
    VMValue stored = Read("w");
    EXPECT_EQ(stored.real, kUninitialisedVariableValue) << "nothing stored into w";
    VMValue_Free(&stored);
    VariableList_SetUninitialisedIsError(false);
}

// A store reaches what a write on the target reaches: an instance id finds a deactivated
// instance; an object's instances waiting in the activation changes are not written.
TEST_F(InterpreterErrorTest, TreeStoresReachTheInstancesAWriteOnTheTargetReaches) {
    UseInterpreter(EInterpreter::kTree);
    FakeInstance* asleep = room->Add(100002, 3);
    asleep->deactivated = true;
    FakeInstance* waking = room->Add(100003, 4, 0, false);
    room->activationChanges.push_back(waking);
    ASSERT_TRUE(Run("(100002).q = 4")) << CodeErrorState.errorText;
    EXPECT_EQ(ReadReal("q", asleep), 4.0);
    Code_Error_Reset();
    EXPECT_FALSE(Run("(4).q = 5"));
    EXPECT_NE(CodeErrorState.errorText.find("Cannot assign to the variable"), std::string::npos)
        << CodeErrorState.errorText;
}

// A builtin starts from real 0; an extension function (or script) gets the value as it stands,
// so one that writes nothing leaves an assignment's fresh value undefined.
TEST_F(InterpreterErrorTest, TreeCallsStartOnlyABuiltinFromRealZero) {
    UseInterpreter(EInterpreter::kTree);
    SExtensionFileRecord nothing;
    nothing.fileName = "store.ext";
    nothing.kind = kExtensionKindNothing;
    SExtensionFunctionRecord open;
    open.name = open.externalName = "store_open";
    open.id = 5;
    open.argumentCount = 1;
    nothing.functions = {open};
    SRecordSlot<SExtensionPackageRecord> package;
    package.present = true;
    package.record.name = "pkg";
    package.record.files = {nothing};
    Extension_Load({package});
    ASSERT_TRUE(Extension_Prepare());
    // As the runner wires the extensions to the functions and the interpreters.
    SFunctionResolvers resolvers;
    resolvers.findScript = Script_IndexOf;
    resolvers.compiledAheadOfTime = [] { return false; };
    resolvers.findExtension = Extension_FindFunction;
    resolvers.extensionArgCount = Extension_GetArgCount;
    Code_Function_SetResolvers(resolvers);
    SVMHooks hooks;
    hooks.callExtensionFor = Extension_Call;
    VM_SetHooks(hooks);
    const bool ran = Run("x = store_open(1); y = test_sum()");
    VM_SetHooks(SVMHooks{});
    Extension_FreeAll();
    ASSERT_TRUE(ran) << CodeErrorState.errorText;
    VMValue x = Read("x");
    EXPECT_EQ(x.Kind(), KIND_UNDEFINED);
    VMValue_Free(&x);
    EXPECT_EQ(ReadReal("y"), 0.0);
}

// The tree's variable is its own element 0: an access without index is the access with
// index 0, so arrays are never copied whole and a plain value becomes element 0.
TEST_F(InterpreterErrorTest, TreeAccessWithoutIndexIsElementZero) {
    UseInterpreter(EInterpreter::kTree);
    ASSERT_TRUE(Run("a[0] = 1; a[1] = 2; b = a; c = b + 10")) << CodeErrorState.errorText;
    EXPECT_EQ(ReadReal("b"), 1.0);
    EXPECT_EQ(ReadReal("c"), 11.0);
    // A plain store into an array writes element 0 and keeps the others.
    ASSERT_TRUE(Run("d[0] = 3; d[1] = 4; d = 5; e = d[1]; f = d[0]")) << CodeErrorState.errorText;
    EXPECT_EQ(ReadReal("e"), 4.0);
    EXPECT_EQ(ReadReal("f"), 5.0);
    // An element written into a plain value keeps that value as element 0.
    ASSERT_TRUE(Run("v = 2; v[1] = 6; w = v[0] + v[1]")) << CodeErrorState.errorText;
    EXPECT_EQ(ReadReal("w"), 8.0);
    // Element 0 missing: the read of the plain name fails as a read of index 0.
    Code_Error_Reset();
    EXPECT_FALSE(Run("g[1, 0] = 1; h = g"));
    EXPECT_NE(CodeErrorState.errorText.find("Unknown variable g"), std::string::npos)
        << CodeErrorState.errorText;
    EXPECT_EQ(CodeErrorState.errorText.find("out of bounds"), std::string::npos)
        << CodeErrorState.errorText;
    // The bytecode copies the whole array.
    UseInterpreter(EInterpreter::kBytecode);
    ASSERT_TRUE(Run("k[0] = 1; k[1] = 2; m = k; n = m[1]")) << CodeErrorState.errorText;
    EXPECT_EQ(ReadReal("n"), 2.0);
}

TEST_F(InterpreterErrorTest, TreeTruthTestsAndTopLevelExit) {
    UseInterpreter(EInterpreter::kTree);
    ASSERT_TRUE(
        Run("if (0.5) a = 1 else a = 2; n = 0; while (n < 0.5) n += 0.25; r = 0; repeat (2.6) r += "
            "1; exit; a = 3"));
    EXPECT_EQ(ReadReal("a"), 2.0);
    EXPECT_EQ(ReadReal("r"), 3.0);  // the tree rounds a repeat count; bytecode truncates it
    EXPECT_EQ(ReadReal("n"), 0.5);
    ASSERT_TRUE(Run("switch (1) { case \"1\": m = 1; break; default: m = 2 }"));
    EXPECT_EQ(ReadReal("m"), 2.0);
}

// A for loop keeps the run's result value into its body (only a while releases it there): a
// script that leaves the body by exit returns what the loop's start assigned.
TEST_F(InterpreterErrorTest, TreeForLoopKeepsTheResultValueItsStartLeft) {
    UseInterpreter(EInterpreter::kTree);
    AddScripts({{"leave_for", "for (i = 4; i < 9; i += 1) exit"}});
    ASSERT_TRUE(Run("a = leave_for()")) << CodeErrorState.errorText;
    EXPECT_EQ(ReadReal("a"), 4.0);
}

TEST_F(InterpreterErrorTest, BytecodeErrorsStopTheRunWhileSuppressed) {
    UseInterpreter(EInterpreter::kBytecode);
    CodeErrorState.suppressed = true;
    struct SCase {
        const char* text;
        const char* message;
    };
    const SCase cases[] = {
        {"z = 0; y = (\"left\" + test_tag(\"t\")) + 1 / z", "DoDiv :: Divide by zero"},
        {"z = 0; y = 5 mod z", "DoMod :: Divide by zero"},
        {"s = \"a\"; y = s - 1", "DoSub :: Execution Engine - Cannot operate on string type"},
        {"s = \"a\"; y = s < 1", "DoSet :: Invalid comparison type"},
        {"with (local) x = 1", "Cannot use local in with statement"},
        {"x = noone.y", "Unable to find any instance for object index '-4' name 'y'"},
        // A store names self, other, global, a local, an object or an instance.
        {"all.q = 1", "Pop :: Execution Error - Variable references invalid object (-3).q"},
        {"noone.q = 1", "Pop :: Execution Error - Variable references invalid object (-4).q"},
        {"r = deep(1)", "Stack overflow..."},
        // Sequences the interpreter runs fused keep the errors of their instructions.
        {"{ var t; t = 1; t /= 0 }", "DoDiv :: Divide by zero"},
        {"{ var i, t; t = 8; for (i = -2; i < 5; i += 1) t /= i }", "DoDiv :: Divide by zero"},
        {"{ var t; t = \"a\"; t -= 1 }",
         "DoSub :: Execution Engine - Cannot operate on string type"},
        {"{ var t; t = 1; t += \"x\" }", "DoAdd :: Execution Error"},
        {"{ var t; t = \"a\"; if (t < 3) y = 1 }", "DoSet :: Invalid comparison type"},
        {"{ var a, i; a[0] = 1; i = 3; y = a[i] }", "Push :: Execution Error - Variable Index"},
        {"{ var a, s; a[0] = 1; s = 0; s += a[3] }", "Push :: Execution Error - Variable Index"},
        {"{ var a, i; a = 1; i = -1; a[i] = 2 }", "Pop :: Execution Error - Variable Index"},
    };
    AddScripts({{"deep", "return deep(argument0 + 1)"}});
    for (const SCase& c : cases) {
        Code_Error_Reset();
        SuppressedMessage().clear();
        CodeErrorState.suppressed = true;
        Run(c.text);
        EXPECT_TRUE(CodeErrorState.errorFlag) << c.text;
        EXPECT_NE(ErrorSaid().find(c.message), std::string::npos)
            << c.text << " gave: " << ErrorSaid();
        // The argument globals are back as they were before the failed run.
        EXPECT_EQ(Argument_Values[0].Kind(), KIND_REAL) << c.text;
    }
}

// Script calls deeper than the bound, and runs nested through builtins deeper than theirs,
// end the run with the "Stack overflow..." box naming the code; the caller goes on. Below the
// bounds recursion is plain.
TEST_F(InterpreterErrorTest, BytecodePastItsStackBoundsEndsTheRunWithTheOverflowBox) {
    host::SetHeadless(true);
    std::string log;
    auto previous = DebugConsole().SetSink([&log](std::string_view line) { log += line; });
    AddScripts({{"deep", "return deep(argument0 + 1)"},
                {"down", "if (argument0 <= 0) return 0; return 1 + down(argument0 - 1)"}});
    static CCode* nested;
    static int runs;
    Code_Function_Register(
        "test_nest",
        [](VMValue*, CObjectInstance* self, CObjectInstance*, int, VMValue*) {
            ++runs;
            VMValue ignored;
            VMValue_SetUndefined(&ignored);
            Code_Run(self, self, nested, &ignored);
            VMValue_Free(&ignored);
        },
        0);
    for (EInterpreter which : {EInterpreter::kBytecode, EInterpreter::kPlainBytecode}) {
        UseInterpreter(which);
        log.clear();
        ASSERT_TRUE(Run("r = down(20000)")) << CodeErrorState.errorText;
        EXPECT_EQ(ReadReal("r"), 20000.0) << InterpreterName(which);
        EXPECT_TRUE(Run("q = 1; r = deep(1); q = 2"));
        EXPECT_EQ(ReadReal("q"), 1.0) << InterpreterName(which);
        EXPECT_NE(log.find("[message] Stack overflow...: test"), std::string::npos) << log;
        EXPECT_EQ(Argument_Values[0].Kind(), KIND_REAL);

        CCode code("n = test_nest(); m = 1", false);
        ASSERT_TRUE(code.Compile("nest"));
        nested = &code;
        runs = 0;
        log.clear();
        VMValue result;
        VMValue_SetUndefined(&result);
        EXPECT_TRUE(Code_Run(Self(), Self(), &code, &result));
        EXPECT_EQ(runs, kVMRunNestingLimit) << InterpreterName(which);
        EXPECT_EQ(ReadReal("m"), 1.0) << "every run but the refused one goes on";
        EXPECT_NE(log.find("[message] Stack overflow...: nest"), std::string::npos) << log;
    }
    DebugConsole().SetSink(std::move(previous));
}

TEST_F(InterpreterErrorTest, AFailedReadOnSelfNamesSelfById) {
    UseInterpreter(EInterpreter::kBytecode);
    VariableList_SetUninitialisedIsError(true);
    CodeErrorState.suppressed = true;
    Run("y = q_unset");
    VariableList_SetUninitialisedIsError(false);
    EXPECT_NE(SuppressedMessage().find("Variable Get 100001.q_unset("), std::string::npos)
        << SuppressedMessage();
    EXPECT_EQ(CodeErrorState.errorText, "") << "under suppression only the flag is set";
}

TEST_F(InterpreterErrorTest, TreeScriptRecursionIsBounded) {
    UseInterpreter(EInterpreter::kTree);
    AddScripts({{"deep", "return deep(argument0 + 1)"}});
    EXPECT_FALSE(Run("r = deep(1)"));
    EXPECT_TRUE(CodeErrorState.errorFlag);
    EXPECT_EQ(CodeErrorState.errorText.rfind("In script deep:\n", 0), 0u)
        << CodeErrorState.errorText;
}

}  // namespace
