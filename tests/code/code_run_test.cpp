/*
 * Checks how a code object is built and run along each of its routes: a compiled function from the
 * game's table, a folded constant, bytecode, or the tree interpreter. Which route is taken depends
 * on the compiled table, the game data, the engine hooks and the generation switch, all global
 * state that a test sets before it creates or runs a CCode. Fake compiler phases and a counting
 * interpreter stand in for the engine, so the tests can see which route was used. The last test
 * covers the table that stores code objects by index.
 */
#include "engine/code/code_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_object.h"
#include "engine/code/code_table.h"
#include "tests/support/variable_test_support.h"

namespace {

CObjectInstance* g_seenSelf = nullptr;
CObjectInstance* g_seenOther = nullptr;
int g_calls = 0;

// Records the instances it was called with. It has no result parameter, which is why a value
// prepared by the caller survives the run.
void CompiledEvent(CObjectInstance* self, CObjectInstance* other) {
    g_seenSelf = self;
    g_seenOther = other;
    ++g_calls;
}

// Position matters: CCode(1, false) takes the name and function of the second entry.
const SCompiledCodeEntry kEntries[] = {
    {"qvs_Object_oTest_Create_0", CompiledEvent, nullptr},
    {"qvs_Object_oTest_Step_0", CompiledEvent, nullptr},
    {"qvs_RoomCC_rTest_0", CompiledEvent, nullptr},
};

// Gives a distinct, aligned, non-null address for each small non-zero n. No object lives there, so
// it may be compared and passed on but never dereferenced.
CObjectInstance* Fake(uintptr_t n) {
    return reinterpret_cast<CObjectInstance*>(n * 16);
}

class CodeRun : public VariableTest {
protected:
    void SetUp() override {
        VariableTest::SetUp();
        g_seenSelf = g_seenOther = nullptr;
        g_calls = 0;
    }
};

TEST_F(CodeRun, ACompiledEntryIsCalledWithSelfAndOtherAndLeavesTheResult) {
    Code_SetCompiledTable(kEntries, 3);
    CCode code(1, false);
    EXPECT_STREQ(code.name, "qvs_Object_oTest_Step_0");
    EXPECT_TRUE(code.compiled);
    EXPECT_STREQ(code.GetText(), "");
    EXPECT_EQ(code.debugSource, code.GetText()) << "the debug text is the object's own text";
    // A recognisable value put in beforehand, so any write to the result would show.
    VMValue result = Real(42);
    EXPECT_TRUE(Code_RunForResult(Fake(1), Fake(2), &code, &result));
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_seenSelf, Fake(1));
    EXPECT_EQ(g_seenOther, Fake(2));
    EXPECT_EQ(result.real, 42) << "a compiled entry never writes the result";

    // Under the tree interpreter the compiled game still runs its entries.
    Code_SetBytecodeGeneration(false);
    // Nil instances are accepted here, whereas the tree interpreter refuses them for code without
    // a compiled entry.
    EXPECT_TRUE(Code_Run(nullptr, nullptr, &code, &result));
    EXPECT_EQ(g_calls, 2);
}

TEST_F(CodeRun, AConstantGivesEachRunItsOwnCopy) {
    // The object is made a finished constant by hand, skipping Compile, so only the run is
    // exercised. The three string pointers must all differ, because each result is freed
    // separately from the stored constant.
    CCode code("\"gem\"", true);
    code.kind = eCode_Constant;
    code.compiled = true;
    VMValue_SetString(&code.constant, "gem");
    VMValue first{}, second{};
    ASSERT_TRUE(Code_Run(nullptr, nullptr, &code, &first));
    ASSERT_TRUE(Code_Run(nullptr, nullptr, &code, &second));
    EXPECT_STREQ(first.str, "gem");
    EXPECT_NE(first.str, second.str);
    EXPECT_NE(first.str, code.constant.str);
    VMValue_Free(&first);
    VMValue_Free(&second);
}

// Fake compiler phases: statements compile to a one-byte program, "12" folds to a constant.
bool BuildTree(CCode* code) {
    // The text "bad" stands for a syntax error: the phase records the message itself and returns
    // false, which makes Compile fail.
    if (std::strcmp(code->GetText(), "bad") == 0) {
        Code_Error_SetCompileError(code->GetText(), code->kind, 0, "unexpected symbol");
        return false;
    }
    if (code->kind == eCode_Expression && std::strcmp(code->GetText(), "12") == 0) {
        // Folding changes the kind in place, and the generator then looks at that kind to decide
        // whether to emit anything.
        code->kind = eCode_Constant;
        VMValue_SetReal(&code->constant, 12);
    }
    return true;
}
void Generate(CCode* code, VMBuffer** bytecode, VMBuffer** lines) {
    *bytecode = nullptr;
    *lines = nullptr;
    // Both outputs were nulled first, so a constant leaves with no bytecode and no line table.
    if (code->kind == eCode_Constant) return;  // as the real generator: nothing to emit
    // Empty text yields a buffer of size 0, not a null pointer, so the test can see that Compile
    // itself drops an empty program.
    const bool empty = std::strcmp(code->GetText(), "") == 0;
    auto* data = static_cast<uint8_t*>(MEM_ALLOC(1));
    *bytecode = new VMBuffer(data, empty ? 0 : 1, true);
}
// Counts runs that reach the bytecode interpreter. A successful run that leaves it unchanged took
// another route.
int g_interpreted = 0;
bool Execute(CCode*, CObjectInstance*, CObjectInstance*, VMValue*) {
    ++g_interpreted;
    return true;
}

TEST_F(CodeRun, RuntimeCompiledCodeGoesThroughTheHooks) {
    SCodeEngineHooks hooks;
    hooks.buildTree = BuildTree;
    hooks.generateBytecode = Generate;
    hooks.executeBytecode = Execute;
    Code_SetEngineHooks(hooks);
    g_interpreted = 0;

    CCode statements("x = 1", false);
    ASSERT_TRUE(statements.Compile("Script. my\tscript"));
    // Blanks and tabs in the given name become underscores, while the dot stays.
    EXPECT_STREQ(statements.name, "Script._my_script");
    ASSERT_NE(statements.bytecode, nullptr);
    EXPECT_STREQ(statements.debugSource, "x = 1");
    VMValue result{};
    EXPECT_TRUE(Code_Run(Fake(1), Fake(1), &statements, &result));
    EXPECT_EQ(g_interpreted, 1);

    // A code object can be compiled once. A second attempt fails with an internal error.
    EXPECT_FALSE(statements.Compile("again"));
    EXPECT_NE(CodeErrorState.errorText.find("Internal Error: Recompiling compiled code."),
              std::string::npos);
    CodeErrorState.errorFlag = false;

    CCode nothing("", false);
    ASSERT_TRUE(nothing.Compile("empty"));
    EXPECT_EQ(nothing.bytecode, nullptr) << "an empty program is dropped";
    EXPECT_TRUE(Code_Run(Fake(1), Fake(1), &nothing, &result));
    // Still 1: running the dropped program succeeds without calling the interpreter.
    EXPECT_EQ(g_interpreted, 1);

    CCode folded("12", true);
    ASSERT_TRUE(folded.Compile("expr"));
    EXPECT_EQ(folded.kind, eCode_Constant);
    EXPECT_EQ(folded.bytecode, nullptr);
    EXPECT_STREQ(folded.debugSource, "12");
    EXPECT_TRUE(Code_Run(nullptr, nullptr, &folded, &result));
    EXPECT_EQ(result.real, 12);

    CCode bad("bad", false);
    EXPECT_FALSE(bad.Compile("bad"));
    EXPECT_NE(CodeErrorState.errorText.find("unexpected symbol"), std::string::npos);
}

// A code object made by index in a bytecode game takes its source text and line table from
// the debug side file, in place; without the file its text is empty and it has no lines.
TEST_F(CodeRun, BytecodeObjectsTakeTextAndLinesFromTheDebugSideFile) {
    std::vector<uint8_t> form(64, 0);
    const uint32_t offsets[] = {16};
    const uint32_t record[] = {0, 4};
    std::memcpy(&form[16], record, sizeof(record));
    Code_SetGameData(form.data(), form.size(), offsets, 1);
    std::vector<uint8_t> side(72, 0);
    // Byte 16 holds 32, where the count 2 is followed by the line data at byte 36, two four-byte
    // words or 8 bytes. Byte 20 holds 48, and the word there, 56, is where the text starts.
    const uint32_t words[] = {32, 48, 0, 0, 2, 0, 3, 0, 56, 0};  // tables at 16 and 20
    std::memcpy(&side[16], words, sizeof(words));
    std::memcpy(&side[56], "x = 1\ny = 2", 12);
    Code_SetDebugSide({side.data(), side.size(), &side[16], 1, &side[20], 1});
    {
        CCode code(0, false);
        EXPECT_STREQ(code.GetText(), "x = 1\ny = 2");
        EXPECT_EQ(code.debugSource, code.GetText());
        ASSERT_NE(code.debugLines, nullptr);
        ASSERT_EQ(code.debugLines->Size(), 8);
        // The line buffer points into the side file instead of holding a copy, so the file's bytes
        // must outlive the code object.
        EXPECT_EQ(code.debugLines->Data(), &side[36]);
    }
    // A table entry past the file gives neither.
    const uint32_t past = 70;
    // The tables are read in place when a CCode is made, so changing these bytes is enough and the
    // side file need not be set again. Offset 70 leaves only 2 of the 72 bytes, too few for a
    // four-byte word.
    std::memcpy(&side[16], &past, 4);
    std::memcpy(&side[20], &past, 4);
    {
        CCode code(0, false);
        EXPECT_STREQ(code.GetText(), "");
        EXPECT_EQ(code.debugLines, nullptr);
    }
    {
        CCode outside(1, false);  // no CODE record of that index
        EXPECT_EQ(outside.name, nullptr);
        EXPECT_EQ(outside.bytecode, nullptr);
        EXPECT_STREQ(outside.GetText(), "");
        EXPECT_EQ(outside.debugSource, outside.GetText());
    }
    Code_SetDebugSide({});
    CCode without(0, false);
    EXPECT_STREQ(without.GetText(), "");
    EXPECT_EQ(without.debugSource, nullptr);
    EXPECT_EQ(without.debugLines, nullptr);
    Code_SetGameData(nullptr, 0, nullptr, 0);
}

TEST_F(CodeRun, MissingInterpretersAreReportedAsErrors) {
    // Bytecode from the game data, with no interpreter installed.
    std::vector<uint8_t> form(64, 0);
    const uint32_t offsets[] = {16};
    std::memcpy(&form[8], "gml_x", 6);
    // The record holds the name's offset, 8, and the bytecode length, 4. The offsets table says
    // that the record itself starts at byte 16.
    const uint32_t record[] = {8, 4};
    std::memcpy(&form[16], record, sizeof(record));
    Code_SetGameData(form.data(), form.size(), offsets, 1);
    CCode code(0, false);
    EXPECT_STREQ(code.name, "gml_x");
    ASSERT_NE(code.bytecode, nullptr);
    EXPECT_EQ(code.bytecode->Size(), 4);
    VMValue result{};
    EXPECT_FALSE(Code_RunForResult(nullptr, nullptr, &code, &result));
    // A failed run leaves a string in the result, which the caller has to free.
    EXPECT_STREQ(result.str, "ERROR");
    EXPECT_NE(CodeErrorState.errorText.find("not available"), std::string::npos);
    VMValue_Free(&result);

    // A record that runs past the data has no bytecode and runs as nothing.
    const uint32_t past[] = {60};
    Code_SetGameData(form.data(), form.size(), past, 1);
    CCode outside(0, false);
    EXPECT_EQ(outside.bytecode, nullptr);
    EXPECT_TRUE(Code_Run(nullptr, nullptr, &outside, &result));

    // The tree interpreter refuses uncompiled code and nil instances.
    Code_SetBytecodeGeneration(false);
    CCode text("x = 1", false);
    EXPECT_FALSE(Code_Run(Fake(1), Fake(1), &text, &result));
    EXPECT_NE(CodeErrorState.errorText.find("Executing non-compiled code"), std::string::npos);
    // Marked by hand to get past the first check. The reset matters too, because a later compile
    // error does not replace an earlier one.
    text.compiled = true;
    Code_Error_Reset();
    EXPECT_FALSE(Code_Run(nullptr, Fake(1), &text, &result));
    EXPECT_NE(CodeErrorState.errorText.find("Executing code for nil instance."), std::string::npos);
}

TEST_F(CodeRun, TheCodeTableFirstTakesTheGameEntryCountThenGrowsByHalf) {
    Code_SetCompiledTable(kEntries, 3);
    EXPECT_EQ(Code_AddByIndex(2, false), 0);
    EXPECT_EQ(Code_TableCapacity(), 3);
    // Index -1 still uses up a slot but puts no object in it, so the indexed count below is 3
    // although four slots were handed out.
    EXPECT_EQ(Code_AddByIndex(-1, false), 1);
    EXPECT_EQ(Code_GetByIndex(1), nullptr) << "an empty slot";
    EXPECT_EQ(Code_AddByIndex(0, false), 2);
    EXPECT_EQ(Code_AddByIndex(1, false), 3);
    // The fourth entry no longer fits in 3, and half as much again, 4.5, is rounded up to 5. Slot
    // 4 then exists but is unused and reads as null.
    EXPECT_EQ(Code_TableCapacity(), 5);
    EXPECT_STREQ(Code_GetByIndex(3)->name, "qvs_Object_oTest_Step_0");
    EXPECT_EQ(Code_GetByIndex(4), nullptr);
    EXPECT_EQ(Code_IndexedCount(), 3);
    Code_FreeTable();
    EXPECT_EQ(Code_IndexedCount(), 0);

    // Code as text has no entry count; its table still grows.
    Code_SetCompiledTable(nullptr, 0);
    EXPECT_EQ(Code_AddByIndex(0, false), 0);
    EXPECT_EQ(Code_AddByIndex(0, false), 1);
    EXPECT_EQ(Code_GetByIndex(1)->GetText(), nullptr);
}

}  // namespace
