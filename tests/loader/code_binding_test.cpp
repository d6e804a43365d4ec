// Binding of VARI and FUNC occurrence chains and of the descriptor's reference tables.
#include <gtest/gtest.h>

#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_object.h"
#include "engine/host/dialogs.h"
#include "engine/loader/code_binding.h"
#include "engine/loader/compiled_game.h"
#include "engine/loader/game_loader.h"
#include "engine/script/interpreter/vm_exec.h"
#include "tests/loader/loader_fixture.h"

using namespace loader_test;
namespace L = form_layout;

namespace {

struct SBytecodeImage {
    std::vector<uint8_t> image;
    uint32_t code = 0;  // first instruction
    uint32_t vari = 0, variSize = 0;
};

// A CODE chunk of four instruction + operand pairs, and a chunk of one reference record named
// `name` whose chain starts at instruction `first` with `count` occurrences.
SBytecodeImage Bytecode(uint32_t tag, const std::vector<uint32_t>& operands,
                        const std::string& name, int first, uint32_t count) {
    CFormWriter w;
    SBytecodeImage b;
    w.BeginChunk(L::kCode);
    b.code = w.Pos();
    for (uint32_t operand : operands) {
        w.U32(0x45000000u);
        w.U32(operand);
    }
    w.EndChunk();
    w.BeginChunk(tag);
    b.vari = w.Pos();
    w.StringRef(name);
    w.U32(count);
    w.U32(b.code + uint32_t(first) * 8);
    w.U16(0);  // a partial record is not part of the format
    b.variSize = w.Pos() - b.vari;
    w.EndChunk();
    w.WriteStringChunk();
    b.image = w.Finish();
    return b;
}

uint32_t Operand(const SBytecodeImage& b, int instruction) {
    uint32_t word = 0;
    std::memcpy(&word, b.image.data() + b.code + instruction * 8 + 4, 4);
    return word;
}

class CodeBinding : public ::testing::Test {
protected:
    void SetUp() override {
        Loader_ResetServices();
        InstallThrowingExit();
        Loader_Services().variableLookup = [](const char* name) {
            return std::string(name) == "hp" ? 5 : -1;
        };
        Loader_Services().functionLookup = [](const char* name, int* id) {
            *id = std::string(name) == "script_execute" ? 212 : -1;
            return *id >= 0;
        };
    }
    void TearDown() override { Loader_ResetServices(); }
    CLogCapture log_;
};

TEST_F(CodeBinding, VariableChainKeepsTheTopBitsAndFollowsSignedDistances) {
    // Instruction 1 -> +16 bytes -> instruction 3 -> -16 bytes (0x1ffffff0) -> instruction 2.
    SBytecodeImage b = Bytecode(L::kVari, {0, 0xe0000010u, 0x20000000u, 0x1ffffff8u}, "hp", 1, 3);
    // Instruction 3 goes back 8 bytes to instruction 2.
    ASSERT_TRUE(VARI_Load(b.image.data(), b.image.size(), b.vari, b.variSize));
    EXPECT_EQ(Operand(b, 1), 0xe0000005u);
    EXPECT_EQ(Operand(b, 3), 0x00000005u);
    EXPECT_EQ(Operand(b, 2), 0x20000005u);
    EXPECT_EQ(Operand(b, 0), 0u);
}

TEST_F(CodeBinding, SixteenBytesBack) {
    SBytecodeImage b = Bytecode(L::kVari, {0, 0, 0x1ffffff0u, 0}, "hp", 2, 2);
    ASSERT_TRUE(VARI_Load(b.image.data(), b.image.size(), b.vari, b.variSize));
    EXPECT_EQ(Operand(b, 2), 0x00000005u);
    EXPECT_EQ(Operand(b, 0), 0x00000005u);
}

TEST_F(CodeBinding, FunctionChainTakesTheWholeWord) {
    SBytecodeImage b = Bytecode(L::kFunc, {16, 0, 0, 0}, "script_execute", 0, 2);
    ASSERT_TRUE(FUNC_Load(b.image.data(), b.image.size(), b.vari, b.variSize));
    EXPECT_EQ(Operand(b, 0), 212u);
    EXPECT_EQ(Operand(b, 2), 212u);
}

TEST_F(CodeBinding, ChainsOutsideTheDataAreRefused) {
    // A distance that leaves the data, and a count far beyond what the data can hold.
    SBytecodeImage out = Bytecode(L::kVari, {0x0fffff00u, 0, 0, 0}, "hp", 0, 2);
    EXPECT_FALSE(VARI_Load(out.image.data(), out.image.size(), out.vari, out.variSize));
    SBytecodeImage loop = Bytecode(L::kVari, {0, 0, 0, 0}, "hp", 0, 0xffffffffu);
    EXPECT_FALSE(VARI_Load(loop.image.data(), loop.image.size(), loop.vari, loop.variSize));
}

TEST_F(CodeBinding, UnknownNamesAreAnAbortingRunErrorThatEndsTheProcessWithExitCodeOne) {
    struct SCase {
        uint32_t tag;
        const char* text;
        bool display;  // off under -noerrors
    };
    for (const SCase& c : {SCase{L::kVari, "Unable to find variable nosuch\n", true},
                           SCase{L::kFunc, "Unable to find function nosuch\n", true},
                           SCase{L::kVari, "Unable to find variable nosuch\n", false}}) {
        SBytecodeImage b = Bytecode(c.tag, {0, 0, 0, 0}, "nosuch", 0, 1);
        host::SetHeadless(true);
        Code_Error_Reset();
        Code_Error_SetDisplay(c.display);
        std::string logged;
        TConsole::Sink previous =
            DebugConsole().SetSink([&](std::string_view line) { logged.append(line); });
        int code = -1;
        try {
            if (c.tag == L::kVari)
                VARI_Load(b.image.data(), b.image.size(), b.vari, b.variSize);
            else
                FUNC_Load(b.image.data(), b.image.size(), b.vari, b.variSize);
        } catch (const SExitCalled& e) {
            code = e.code;
        }
        DebugConsole().SetSink(std::move(previous));
        EXPECT_EQ(code, 1) << c.text;
        EXPECT_NE(logged.find(std::string("ERROR!!! :: Error on load\n") + c.text),
                  std::string::npos)
            << logged;
        // The run-time error dialog (logged by the headless host), not a message box.
        EXPECT_EQ(logged.find("[error] Code Error") != std::string::npos, c.display) << logged;
        EXPECT_TRUE(CodeErrorState.aborting);
    }
    Code_Error_Reset();
    Code_Error_SetDisplay(true);
}

TEST_F(CodeBinding, DescriptorReferencesGetTheirIdsAndUnknownFunctionsMinusOne) {
    SCompiledVarRef hp{"hp", 0};
    SCompiledFuncRef known{"script_execute", 0}, unknown{"not_a_function", 0};
    SCompiledVarRef* vars[] = {&hp, nullptr};
    SCompiledFuncRef* funcs[] = {&known, &unknown, nullptr};
    CompiledGameDescriptor d{};
    d.variableRefs = vars;
    d.functionRefs = funcs;
    for (int pass = 0; pass < 2; ++pass) {  // a restart binds the same ids again
        Code_BindReferences(d);
        EXPECT_EQ(hp.id, 5);
        EXPECT_EQ(known.id, 212);
        EXPECT_EQ(unknown.id, -1);
    }
}

// Data carrying bytecode still runs compiled: code objects take entry i of the descriptor's
// table, the CODE records bound the valid indices and reach the code module, and nothing of
// an earlier game's table or CODE chunk is left once a game without them loads.
TEST_F(CodeBinding, BytecodeDataBindsCodeObjectsToTheCompiledTable) {
    CFormWriter w;
    w.BeginChunk(L::kCode);
    const uint32_t list = w.Pos();
    w.U32(2);
    const uint32_t first = w.Reserve(), second = w.Reserve();
    for (uint32_t at : {first, second}) {
        w.PatchHere(at);
        w.StringRef(at == first ? "gml_first" : "gml_second");
        w.U32(8);
        w.U32(0x45000000u);
        w.U32(0);
    }
    w.EndChunk();
    w.WriteStringChunk();
    std::vector<uint8_t> image = w.Finish();
    ASSERT_GT(list, 0u);

    static const SCompiledCodeEntry kEarlier[] = {{"qvs_Earlier", nullptr, nullptr}};
    static const SCompiledCodeEntry kTable[] = {{"qvs_Script_a", nullptr, nullptr},
                                                {"qvs_Script_b", nullptr, nullptr},
                                                {"qvs_Script_c", nullptr, nullptr}};
    Code_SetCompiledTable(kEarlier, 1);
    Loader_State().descriptor = std::make_unique<CompiledGameDescriptor>();
    Loader_State().descriptor->compiledEntryCount = 3;
    Loader_State().descriptor->codeTable = kTable;
    ASSERT_TRUE(Walk(image));

    EXPECT_EQ(Code_Source(), ECodeSource::kCompiled);
    EXPECT_EQ(Code_EntryCount(), 2);
    ASSERT_NE(Code_CompiledEntry(1), nullptr);
    EXPECT_STREQ(Code_CompiledEntry(1)->name, "qvs_Script_b");
    EXPECT_EQ(Code_CompiledEntry(2), nullptr);
    const char* name = nullptr;
    const uint8_t* code = nullptr;
    uint32_t length = 0;
    ASSERT_TRUE(Code_BytecodeRecord(1, &name, &code, &length));
    EXPECT_STREQ(name, "gml_second");
    EXPECT_EQ(length, 8u);

    CFormWriter plain;
    plain.WriteStringChunk();
    std::vector<uint8_t> next = plain.Finish();
    ASSERT_TRUE(Walk(next));
    EXPECT_EQ(Code_EntryCount(), 3);
    EXPECT_FALSE(Code_BytecodeRecord(0, &name, &code, &length));

    Loader_State().descriptor.reset();
    Code_SetCompiledTable(nullptr, 0);
    Code_SetGameData(nullptr, 0, nullptr, 0);
}

// The push.s operands of CODE records index the game's string pool.
TEST_F(CodeBinding, BytecodeRecordsPushTheStringsOfTheGamesPool) {
    CFormWriter w;
    w.BeginChunk(L::kCode);
    w.U32(1);
    const uint32_t record = w.Reserve();
    w.PatchHere(record);
    w.StringRef("gml_hello");  // the pool's first string
    w.U32(12);
    w.U32(0xC0060000u);  // push.s 0
    w.U32(0);
    w.U32(0x03560000u);  // conv.s.v
    w.EndChunk();
    w.WriteStringChunk();
    std::vector<uint8_t> image = w.Finish();
    ASSERT_TRUE(Walk(image));
    ASSERT_EQ(Code_Source(), ECodeSource::kBytecode);
    CCode code(0, true);
    ASSERT_NE(code.bytecode, nullptr);
    CodeErrorState.suppressed = true;
    VMValue result;
    VMValue_SetUndefined(&result);
    EXPECT_TRUE(VM_ExecuteCode(&code, nullptr, nullptr, &result)) << CodeErrorState.errorText;
    CodeErrorState.suppressed = false;
    EXPECT_STREQ(result.Kind() == KIND_STRING ? result.str : "", "gml_hello");
    VMValue_Free(&result);
    Code_SetGameData(nullptr, 0, nullptr, 0);
}

TEST(DescriptorLayout, EightFieldsWithWidePointers) {
    static_assert(sizeof(void*) == 8);
    EXPECT_EQ(offsetof(CompiledGameDescriptor, formSize), 8u);
    EXPECT_EQ(offsetof(CompiledGameDescriptor, variableRefs), 32u);
    EXPECT_EQ(sizeof(CompiledGameDescriptor), 56u);
}

}  // namespace
