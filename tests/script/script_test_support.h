// A fixture for compiler and interpreter tests: the code engine installed, a few test
// builtins, the argument variables, a fake room with a self instance, and helpers to
// compile and run text on either interpreter.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/code_object.h"
#include "engine/code/code_run.h"
#include "engine/code/constants.h"
#include "engine/script/interpreter/code_engine.h"
#include "engine/script/interpreter/tree_exec.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/script/interpreter/vm_exec.h"
#include "engine/script/interpreter/vm_translate.h"
#include "engine/script/script.h"
#include "engine/script/script_table.h"
#include "engine/variable/script_arguments.h"
#include "engine/variable/variable_builtin_table.h"
#include "tests/support/fake_instances.h"
#include "tests/support/variable_test_support.h"

// The bytecode interpreter with its translation, on the stored words alone, with neither the
// translation nor the fast steps, and the tree.
enum class EInterpreter { kBytecode, kStoredWords, kPlainBytecode, kTree };

inline const char* InterpreterName(EInterpreter which) {
    switch (which) {
        case EInterpreter::kBytecode:
            return "bytecode";
        case EInterpreter::kStoredWords:
            return "storedwords";
        case EInterpreter::kPlainBytecode:
            return "plain_bytecode";
        case EInterpreter::kTree:
            break;
    }
    return "tree";
}

class ScriptEngineTest : public VariableTest {
protected:
    void SetUp() override {
        // Before the count of blocks is taken: the tables an earlier test's game left live on,
        // and its asset names and constants would read as constants in these programs.
        Code_Function_FreeAll();
        Code_Constant_FreeAll();
        for (int kind = 0; kind < static_cast<int>(EConstantAssetKind::kCount); ++kind)
            Code_Constant_SetAssetFinder(static_cast<EConstantAssetKind>(kind), nullptr);
        VariableTest::SetUp();
        // The runner registers its constants (self, true, pi ...) at start-up, before any compile.
        Code_Constant_InitBuiltIns(false);
        SFunctionResolvers resolvers;
        resolvers.findScript = Script_IndexOf;
        resolvers.compiledAheadOfTime = [] { return false; };
        Code_Function_SetResolvers(resolvers);
        Code_Function_Register("test_sum", F_Sum, -1);
        Code_Function_Register("test_pair", F_Sum, 2);
        Code_Function_Register("test_tag", F_Tag, 1);
        Variable_InitGlobals();
        Variable_RegisterArgumentVariables();
        Variable_RegisterBuiltIn("test_builtin", GetBuiltin, nullptr);
        CodeEngine_Install();
        VM_Init();
        room = std::make_unique<FakeInstanceDirectory>();
        self = room->Add(100001, 0);
        SuppressedMessage().clear();
        Code_Error_SetSuppressedObserver([](const std::string& message) {
            if (!CodeErrorState.errorFlag) SuppressedMessage() = message;
        });
    }
    void TearDown() override {
        Code_Error_SetSuppressedObserver(nullptr);
        VM_Accelerated = true;
        Script_Free();
        room.reset();
        VM_DisarmBreakpoints();
        VM_SetTranslationEnabled(true);
        VM_Init();
        VM_FreeLocalsPool();
        CodeErrorState.suppressed = false;
        Code_Function_FreeAll();
        Code_Function_SetResolvers(SFunctionResolvers{});
        Code_Constant_FreeAll();
        VariableTest::TearDown();
    }

    static void F_Sum(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                      VMValue* args) {
        double sum = 0;
        for (int i = 0; i < argc; ++i)
            sum += VMValue_AsNumber(&args[i], 0.0);
        VMValue_SetReal(result, sum);
    }
    static void F_Tag(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue* args) {
        const std::string text =
            std::string("<") + (args[0].Kind() == KIND_STRING && args[0].str ? args[0].str : "?") +
            ">";
        VMValue_SetString(result, text.c_str());
    }
    static bool GetBuiltin(CObjectInstance*, int32_t, VMValue* out) {
        VMValue_SetReal(out, 42.0);
        return true;
    }

    // The first message of an error raised under suppression since the error flag was clear.
    static std::string& SuppressedMessage() {
        static std::string message;
        return message;
    }
    // What a failed run said: the recorded compile or tree error text, else the message of
    // the error that suppression kept out of the error state.
    static std::string ErrorSaid() {
        return CodeErrorState.errorText.empty() ? SuppressedMessage() : CodeErrorState.errorText;
    }

    void UseInterpreter(EInterpreter which) {
        Code_SetBytecodeGeneration(which != EInterpreter::kTree);
        VM_SetTranslationEnabled(which == EInterpreter::kBytecode);
        VM_Accelerated = which != EInterpreter::kPlainBytecode;
    }

    // Adds scripts (name, body) and binds them all, so that scripts may call each other.
    void AddScripts(const std::vector<std::pair<const char*, const char*>>& scripts) {
        std::vector<int> indices;
        for (const auto& [name, body] : scripts) {
            auto* script = new CScript(name);
            script->Load(SScriptRecord{name, 0, body});
            indices.push_back(Script_Add(script, name));
        }
        for (int index : indices)
            ASSERT_TRUE(Script_Get(index)->Bind()) << CodeErrorState.errorText;
    }

    // Compiles and runs statements on self (self is also other); false on a compile or run error.
    bool Run(const char* text) {
        CCode code(text, false);
        if (!code.Compile("test")) return false;
        VMValue result;
        VMValue_SetUndefined(&result);
        const bool ok = Code_Run(Self(), Self(), &code, &result);
        VMValue_Free(&result);
        return ok;
    }

    CObjectInstance* Self() { return FakeInstanceDirectory::Handle(self); }

    // A named variable of an instance (self by default), read as a value the caller frees.
    VMValue Read(const char* name, FakeInstance* instance = nullptr) {
        VMValue value;
        VMValue_SetUndefined(&value);
        Variable_GetInstanceVar(FakeInstanceDirectory::Handle(instance ? instance : self),
                                Code_Variable_Lookup(name), ARRAY_NO_INDEX, &value);
        return value;
    }
    double ReadReal(const char* name, FakeInstance* instance = nullptr) {
        VMValue value = Read(name, instance);
        const double x = value.Kind() == KIND_REAL ? value.real : -999999.0;
        VMValue_Free(&value);
        return x;
    }
    std::string ReadText(const char* name, FakeInstance* instance = nullptr) {
        VMValue value = Read(name, instance);
        std::string text =
            value.Kind() == KIND_STRING ? (value.str ? value.str : "") : "<not a string>";
        VMValue_Free(&value);
        return text;
    }

    std::unique_ptr<FakeInstanceDirectory> room;
    FakeInstance* self = nullptr;
};
