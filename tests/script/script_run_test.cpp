/*
 * Runs scripts through the script table with plain C++ functions as their compiled bodies, and
 * checks which arguments a script sees and what the argument globals hold afterwards. The
 * ScriptRun fixture builds a small game image, installs the table of compiled entries, loads the
 * script chunk and then prepares the scripts. The recording functions leave what they saw in
 * g_seen and g_afterInner, globals that outlive a test. Some later tests drop the fixture's
 * scripts and load broken ones of their own, and the ScriptFunctions tests reach the scripts
 * through the registered builtins instead of calling Script_Run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/exit_codes.h"
#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_object.h"
#include "engine/platform/console_log.h"
#include "engine/script/script.h"
#include "engine/script/script_functions.h"
#include "engine/script/script_table.h"
#include "engine/variable/script_arguments.h"
#include "engine/variable/variable_builtin_table.h"
#include "tests/code/builtin_call.h"
#include "tests/path/builtin_test_support.h"
#include "tests/support/variable_test_support.h"

namespace {

// What the last recording script saw.
struct SSeen {
    // A real call cannot pass -1, so a cleared g_seen tells "nothing ran" apart from a run with no
    // arguments.
    int argc = -1;
    std::vector<std::string> arguments;         // the sixteen, as text ("r:<real>" or "s:<text>")
    std::vector<std::string> throughVariables;  // argument0 .. argument15 read as variables
} g_seen;

// Folds kind and value into one text, so a single comparison checks both. Reals are cut to whole
// numbers: 7.9 would read "r:7", so the tests stick to whole values.
std::string Describe(const VMValue& v) {
    if (v.Kind() == KIND_STRING) return std::string("s:") + (v.str ? v.str : "<null>");
    if (v.Kind() == KIND_REAL) return "r:" + std::to_string(static_cast<int>(v.real));
    return "kind" + std::to_string(v.Kind());
}

// The success flag of the read is dropped. A test that expects a refusal has to call
// Variable_GetInstanceVar itself.
std::string ReadVariable(const char* name, int32_t index = ARRAY_NO_INDEX) {
    ReadValue out;
    Variable_GetInstanceVar(nullptr, Variable_FindBuiltIn(name), index, &out);
    return Describe(out.value);
}

// Reads all sixteen pointers whatever argc says, so a caller must supply a value for each slot.
// That is how the tests see what fills the arguments that were not passed. The result is argc,
// which shows that the return value travels back.
VMValue* RecordArguments(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                         VMValue** args) {
    g_seen = SSeen{};
    g_seen.argc = argc;
    for (int i = 0; i < kScriptArgumentCount; ++i) {
        g_seen.arguments.push_back(Describe(*args[i]));
        g_seen.throughVariables.push_back(ReadVariable(("argument" + std::to_string(i)).c_str()));
    }
    VMValue_Free(result);
    VMValue_SetReal(result, argc);
    return result;
}

// Runs the recording script with one argument, then reports its own two arguments.
std::vector<std::string> g_afterInner;
// Calls script 0 while its own two arguments are in use, and describes them only after that call.
// If the inner run did not put the outer arguments back, g_afterInner would show "inner" here.
// g_seen ends up describing the inner call.
VMValue* RunNested(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                   VMValue** args) {
    VMValue inner = Str("inner");
    VMValue innerResult{};
    Script_Run(0, self, other, 1, &innerResult, &inner);
    VMValue_Free(&inner);
    VMValue_Free(&innerResult);
    g_afterInner = {Describe(*args[0]), Describe(*args[1])};
    return result;
}

// Overwrites its first argument.
VMValue* AssignArgument(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue** args) {
    VMValue replaced = Str("changed");
    // Writes through the variable but checks through args[0], so the test holds only if both name
    // the same storage. The local string is freed before the check, which therefore relies on the
    // variable having its own copy.
    Variable_SetInstanceVar(nullptr, Variable_FindBuiltIn("argument0"), ARRAY_NO_INDEX, &replaced);
    VMValue_Free(&replaced);
    EXPECT_STREQ(args[0]->str, "changed");
    return result;
}

const SCompiledCodeEntry kEntries[] = {
    {"qvs_Script_scrRecord", nullptr, RecordArguments},
    {"qvs_Script_scrNested", nullptr, RunNested},
    {"qvs_Script_scrAssign", nullptr, AssignArgument},
};

// A FORM image with names, four script records (slot 2 empty, slot 4 repeats a name) and
// the script chunk at its end.
struct SyntheticGame {
    std::vector<uint8_t> form;
    size_t chunkStart = 0;

    // Returns the offset of the text from the start of the image, the form in which records refer
    // to names. The terminating zero is stored too.
    uint32_t Text(const char* text) {
        const uint32_t at = static_cast<uint32_t>(form.size());
        form.insert(form.end(), text, text + std::strlen(text) + 1);
        return at;
    }
    // Pads to a multiple of four before taking the offset, because the strings written in between
    // have odd lengths.
    uint32_t Words(std::initializer_list<uint32_t> words) {
        while (form.size() % 4)
            form.push_back(0);
        const uint32_t at = static_cast<uint32_t>(form.size());
        for (uint32_t w : words) {
            const auto* raw = reinterpret_cast<const uint8_t*>(&w);
            form.insert(form.end(), raw, raw + 4);
        }
        return at;
    }
    SyntheticGame() {
        form.assign(8, 0);  // stands for the FORM header
        // The name is written before its record, since the braces are evaluated before Words runs.
        // Here the text takes bytes 8 to 17, two bytes of padding follow, and r0 is 20. In the
        // same way r1 is 40, r3 is 60 and r4 is 80.
        const uint32_t r0 = Words({Text("scrRecord"), 0});
        const uint32_t r1 = Words({Text("scrNested"), 1});
        const uint32_t r3 = Words({Text("scrAssign"), 2});
        const uint32_t r4 = Words({Text("scrRecord"), 2});
        // A count, then one record offset per slot, with 0 for the empty slot. This must stay the
        // last write: Load takes everything from chunkStart to the end as the chunk, here 112 - 88
        // = 24 bytes.
        chunkStart = Words({5, r0, r1, 0, r3, r4});
    }
    bool Load() {
        return Script_LoadChunk(form.data() + chunkStart,
                                static_cast<uint32_t>(form.size() - chunkStart), form.data(),
                                form.size());
    }
};

class ScriptRun : public VariableTest {
protected:
    void SetUp() override {
        VariableTest::SetUp();
        Variable_RegisterArgumentVariables();
        // The compiled table and the chunk both have to be in place before Script_Prepare, which
        // ties the loaded scripts to their code.
        Code_SetCompiledTable(kEntries, 3);
        ASSERT_TRUE(game.Load());
        ASSERT_TRUE(Script_Prepare());
    }
    // A member, so the image stays in memory for the whole test; the damaged chunk test reads its
    // bytes again.
    SyntheticGame game;
};

TEST_F(ScriptRun, TheScriptTableComesFromTheChunk) {
    EXPECT_EQ(Script_Count(), 5);
    EXPECT_STREQ(Script_GetName(1), "scrNested");
    // An empty slot inside the table and the index just past its end give the same placeholder
    // name.
    EXPECT_STREQ(Script_GetName(2), "<undefined>");
    EXPECT_STREQ(Script_GetName(5), "<undefined>");
    EXPECT_FALSE(Script_IsValid(2));
    EXPECT_EQ(Script_IndexOf("scrRecord"), 0) << "the lower of two slots";
    EXPECT_EQ(Script_IndexOf("scrAssign"), 3);
    EXPECT_EQ(Script_IndexOf("scrMissing"), -1);
    // Slot number and entry number differ: slot 3 holds the record whose code word is 2, so it
    // must be tied to the third entry.
    EXPECT_EQ(Script_Get(3)->GetCompiledEntry(), &kEntries[2]);
}

TEST_F(ScriptRun, MissingArgumentsReadRealZeroAndTheCallersComeBack) {
    VMValue caller[2] = {Str("outer0"), Real(7)};
    for (int i = 0; i < 2; ++i)
        VMValue_Copy(&Argument_Values[i], &caller[i]);
    // Slot 5 lies beyond the two arguments passed below. Its text shows that the run hides and
    // restores the unused globals as well, not just the slots it fills.
    VMValue_Free(&Argument_Values[5]);
    VMValue_SetString(&Argument_Values[5], "outer5");

    VMValue args[2] = {Str("rope"), Real(3)};
    VMValue result{};
    ASSERT_TRUE(Script_Run(0, nullptr, nullptr, 2, &result, args));
    EXPECT_EQ(result.real, 2);
    EXPECT_EQ(g_seen.argc, 2);
    std::vector<std::string> expected(kScriptArgumentCount, "r:0");
    expected[0] = "s:rope";
    expected[1] = "r:3";
    EXPECT_EQ(g_seen.arguments, expected);
    EXPECT_EQ(g_seen.throughVariables, expected);

    EXPECT_EQ(Describe(Argument_Values[0]), "s:outer0");
    EXPECT_EQ(Describe(Argument_Values[1]), "r:7");
    EXPECT_EQ(Describe(Argument_Values[5]), "s:outer5");
    for (VMValue& v : args)
        VMValue_Free(&v);
    for (VMValue& v : caller)
        VMValue_Free(&v);
}

// Script 1 is scrNested and script 3 is scrAssign. The first run checks that an inner call leaves
// the outer arguments alone, the second that an assignment inside a script does not reach the
// caller's values.
TEST_F(ScriptRun, NestedRunsAndAssignmentsLeaveEachLevelItsOwnArguments) {
    VMValue args[2] = {Str("first"), Str("second")};
    VMValue result{};
    ASSERT_TRUE(Script_Run(1, nullptr, nullptr, 2, &result, args));
    EXPECT_EQ(g_afterInner, (std::vector<std::string>{"s:first", "s:second"}));
    EXPECT_EQ(g_seen.arguments[0], "s:inner");
    EXPECT_EQ(g_seen.arguments[1], "r:0");

    ASSERT_TRUE(Script_Run(3, nullptr, nullptr, 2, &result, args));
    EXPECT_STREQ(args[0].str, "first") << "a script gets copies of its arguments";

    // The arguments may be the argument globals themselves.
    VMValue_Free(&Argument_Values[0]);
    VMValue_SetString(&Argument_Values[0], "a");
    VMValue_Free(&Argument_Values[1]);
    VMValue_SetString(&Argument_Values[1], "b");
    VMValue swapped[2];
    // Plain struct copies that share their strings with the globals, which is why swapped is not
    // freed at the end. Copying the arguments straight into the globals one by one would put "b"
    // in slot 0 before the second argument was read from it, and the script would see "b" twice.
    swapped[0] = Argument_Values[1];
    swapped[1] = Argument_Values[0];
    ASSERT_TRUE(Script_Run(0, nullptr, nullptr, 2, &result, swapped));
    EXPECT_EQ(g_seen.arguments[0], "s:b");
    EXPECT_EQ(g_seen.arguments[1], "s:a");
    for (VMValue& v : args)
        VMValue_Free(&v);
    VMValue_Free(&result);
}

TEST_F(ScriptRun, BadIndicesAndMoreThanSixteenArgumentsAreRefused) {
    VMValue_Free(&Argument_Values[0]);
    VMValue_SetString(&Argument_Values[0], "kept");
    VMValue args[17];
    for (int i = 0; i < 17; ++i)
        VMValue_SetReal(&args[i], i);
    VMValue result{};
    // Cleared because an earlier test in the same process may have left a recording here, which
    // would spoil the "nothing ran" check.
    g_seen = SSeen{};
    EXPECT_FALSE(Script_Run(-1, nullptr, nullptr, 1, &result, args));
    EXPECT_FALSE(Script_Run(Script_Count(), nullptr, nullptr, 1, &result, args));
    EXPECT_FALSE(Script_Run(2, nullptr, nullptr, 1, &result, args)) << "an empty slot";
    EXPECT_FALSE(Script_Run(0, nullptr, nullptr, 17, &result, args));
    EXPECT_EQ(g_seen.argc, -1) << "nothing ran";
    // A refused call must leave the caller's globals as they were. The run with sixteen arguments
    // that follows is the largest one accepted.
    EXPECT_EQ(Describe(Argument_Values[0]), "s:kept");
    EXPECT_TRUE(Script_Run(0, nullptr, nullptr, 16, &result, args));
    EXPECT_EQ(g_seen.arguments[15], "r:15");
}

TEST_F(ScriptRun, ArgumentByIndexIsCheckedAgainstTheCountAndTheGlobals) {
    VMValue_Free(&Argument_Values[1]);
    VMValue_SetString(&Argument_Values[1], "gem");
    // No script is running, so the count is set by hand. With 2, index 1 is the last one that the
    // indexed form accepts.
    Argument_Count = 2;
    EXPECT_EQ(ReadVariable("argument", 1), "s:gem");
    EXPECT_EQ(ReadVariable("argument2"), "r:0") << "the numbered forms are not checked";
    EXPECT_EQ(ReadVariable("argument_count"), "r:2");

    // While errors are suppressed the error only sets the flag; a count above sixteen
    // never reaches past the globals.
    CodeErrorState.suppressed = true;
    // With a count of 40, index 16 passes a comparison with the count, so only the limit of
    // sixteen globals can refuse it.
    Argument_Count = 40;
    ReadValue out;
    EXPECT_FALSE(Variable_GetInstanceVar(nullptr, Variable_FindBuiltIn("argument"), 16, &out));
    EXPECT_TRUE(CodeErrorState.errorFlag);
    CodeErrorState.suppressed = false;
}

// The statement runs in a child process, so its exit and the changed globals do not touch the
// other tests. Errors go to stderr because that is where EXPECT_EXIT looks for the message. Index
// 2 with a count of 2 is the first one refused.
TEST(ScriptRunDeathTest, ArgumentPastTheCountIsFatal) {
    EXPECT_EXIT(
        {
            LogErrorsToStderr();
            Code_Error_SetDisplay(false);
            Variable_RegisterArgumentVariables();
            Argument_Count = 2;
            VMValue out{};
            Variable_GetInstanceVar(nullptr, Variable_FindBuiltIn("argument"), 2, &out);
        },
        ::testing::ExitedWithCode(exit_code::kFatalScriptError),
        "illegal access of argument, argument is not provided to script");
}

TEST_F(ScriptRun, AFailedRunNamesTheScriptAndGivesError) {
    // Bytecode game data whose script has code but no interpreter to run it.
    Script_Free();
    Code_SetCompiledTable(nullptr, 0);
    std::vector<uint8_t> form(32, 0);
    // Ten bytes are nine letters and the terminating zero. The record starts at 12, the next
    // multiple of four, and its three words end at 24, inside the 32 bytes.
    std::memcpy(&form[0], "scrBroken", 10);
    const uint32_t record[] = {0, 2, 0xA5A5A5A5};  // the CODE record: no name, 2 bytes
    std::memcpy(&form[12], record, sizeof(record));
    const uint32_t codeOffsets[] = {12};
    Code_SetGameData(form.data(), form.size(), codeOffsets, 1);
    auto* script = new CScript("scrBroken");
    ASSERT_TRUE(script->Load({"scrBroken", 0, nullptr}));
    ASSERT_TRUE(script->Bind());
    const int index = Script_Add(script, "scrBroken");
    VMValue result{};
    EXPECT_FALSE(Script_Run(index, nullptr, nullptr, 0, &result, nullptr));
    EXPECT_STREQ(result.str, "ERROR");
    // rfind with position 0 can match only at the start, so this checks the beginning of the text
    // and leaves the rest open.
    EXPECT_EQ(CodeErrorState.errorText.rfind("In script scrBroken:\n", 0), 0u);
    VMValue_Free(&result);
}

TEST_F(ScriptRun, AScriptThatDoesNotCompileStopsThePreparation) {
    // Code as text: the record's code word is the offset of the source text.
    Script_Free();
    Code_SetCompiledTable(nullptr, 0);
    SyntheticGame text;
    // The constructor has already built the usual game; cutting back to the 8 header bytes
    // discards it. The new name then lands at 8, the source at 16, the record at 28 and the chunk
    // at 36.
    text.form.resize(8);
    const uint32_t name = text.Text("scrText");
    const uint32_t source = text.Text("return 1");
    const uint32_t record = text.Words({name, source});
    text.chunkStart = text.Words({1, record});
    ASSERT_TRUE(text.Load());

    std::string logged;
    // The sink holds a reference to the local string, so the previous sink goes back before the
    // test ends. The check in between is an EXPECT, which cannot return early and skip that step.
    auto previous = DebugConsole().SetSink([&](std::string_view line) { logged.append(line); });
    EXPECT_FALSE(Script_Prepare()) << "no compiler is installed";
    DebugConsole().SetSink(std::move(previous));
    EXPECT_EQ(logged.rfind("ERROR!!! :: COMPILATION ERROR in Script: scrText\n", 0), 0u);
    EXPECT_TRUE(CodeErrorState.aborting);
    EXPECT_STREQ(Script_Get(0)->GetCode()->GetText(), "return 1");
}

TEST_F(ScriptRun, ADamagedScriptChunkIsRejected) {
    std::vector<uint8_t> chunk = {0xff, 0xff, 0, 0};  // 65535 scripts in a 4-byte chunk
    EXPECT_FALSE(Script_LoadChunk(chunk.data(), 4, game.form.data(), game.form.size()));
    // SetUp had loaded five scripts, so a rejected chunk leaves an empty table and not the old
    // one.
    EXPECT_EQ(Script_Count(), 0);
    // The chunk is well formed, one script in eight bytes; only the record offset points outside
    // the image.
    const uint32_t outside[] = {1, 0xfffffff0u};
    EXPECT_FALSE(Script_LoadChunk(reinterpret_cast<const uint8_t*>(outside), 8, game.form.data(),
                                  game.form.size()));
}

class ScriptFunctions : public ScriptRun {
protected:
    void SetUp() override {
        Code_Function_FreeAll();  // before the base counts its blocks
        ScriptRun::SetUp();
        Script_RegisterFunctions();
    }
    // The builtins go before the base tears down, mirroring SetUp, where they are registered after
    // the base is set up.
    void TearDown() override {
        Code_Function_FreeAll();
        ScriptRun::TearDown();
    }
    // The result of a call; the arguments are released.
    static VMValue CallWith(const char* name, std::vector<VMValue> args) {
        std::vector<VMValue*> pointers;
        for (VMValue& a : args)
            pointers.push_back(&a);
        VMValue result = CallBuiltin(name, pointers);
        for (VMValue& a : args)
            VMValue_Free(&a);
        return result;
    }
    CQuietErrors quiet_;
};

TEST_F(ScriptFunctions, ExecutePassesAtMostFifteenArgumentsAndRestoresTheCount) {
    // Twenty values: the script number and nineteen arguments, of which fifteen get through.
    // Positions shift by one, so args[3] becomes the script's argument 2 and its argument 14 is
    // 15.
    std::vector<VMValue> args = {Real(0.4)};  // rounds to script 0
    for (int i = 1; i < 20; ++i)
        args.push_back(Real(i));
    args[3] = Str("three");
    Argument_Count = 7;
    VMValue result = CallWith("script_execute", std::move(args));
    EXPECT_EQ(g_seen.argc, 15);
    EXPECT_EQ(g_seen.arguments[2], "s:three");
    EXPECT_EQ(g_seen.arguments[14], "r:15");
    EXPECT_EQ(g_seen.arguments[15], "r:0");
    EXPECT_EQ(result.Kind(), KIND_REAL);
    EXPECT_EQ(result.real, 15);
    EXPECT_EQ(Argument_Count, 7);
}

TEST_F(ScriptFunctions, MissingScriptsAndTheirQueries) {
    for (std::vector<VMValue> args :
         {std::vector<VMValue>{Real(2)}, std::vector<VMValue>{Str("0")}, std::vector<VMValue>{}}) {
        // Clears the previous round's error, so each of the three bad calls (an empty slot, a
        // string, no argument) has to raise its own.
        Code_Error_Reset();
        VMValue result = CallWith("script_execute", std::move(args));
        EXPECT_EQ(result.Kind(), KIND_UNDEFINED);
        EXPECT_TRUE(LastErrorHas("Trying to execute non-existing script."));
    }
    // Rounding would give 2, the empty slot, and the answer would be 0.
    VMValue exists = CallWith("script_exists", {Real(1.9)});  // truncated to 1
    EXPECT_EQ(exists.real, 1);
    exists = CallWith("script_exists", {Real(2)});
    EXPECT_EQ(exists.real, 0);
    VMValue name = CallWith("script_get_name", {Real(3)});
    EXPECT_STREQ(name.str, "scrAssign");
    VMValue_Free(&name);
    VMValue text = CallWith("script_get_text", {Real(3)});  // compiled: no source text
    EXPECT_STREQ(text.str, "");
    VMValue_Free(&text);
}

}  // namespace
