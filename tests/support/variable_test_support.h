// A fixture for variable, code and script tests: every table these modules keep starts
// empty, is emptied again afterwards, and no memory-manager block may be left behind.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_run.h"
#include "engine/code/code_table.h"
#include "engine/code/vm_array.h"
#include "engine/platform/memory_manager.h"
#include "engine/script/script_table.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/script_arguments.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_list.h"
#include "tests/code/value_test_support.h"

inline void ResetVariableState() {
    Script_Free();
    Code_FreeTable();
    Code_FreeArgumentValues();
    for (VMValue& value : Argument_Values)
        VMValue_SetReal(&value, 0.0);
    Argument_Count = 0;
    Code_SetCompiledTable(nullptr, 0);
    Code_SetGameData(nullptr, 0, nullptr, 0);
    Code_SetEngineHooks(SCodeEngineHooks{});
    Code_SetBytecodeGeneration(true);
    Variable_FreeAll();
    Code_Variable_Reset();
    VariableList_SetUninitialisedIsError(false);
    Code_Error_SetDisplay(false);
    Code_Error_Reset();
}

class VariableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetVariableState();
        blocks_ = MemoryManager_TotalBlocks();
    }
    void TearDown() override {
        ResetVariableState();
        EXPECT_EQ(MemoryManager_TotalBlocks(), blocks_) << "memory-manager blocks leaked";
    }

private:
    int64_t blocks_ = 0;
};

// Holds a value read back and releases it at the end of the scope.
struct ReadValue {
    VMValue value{};
    ReadValue() { VMValue_SetUndefined(&value); }
    ~ReadValue() { VMValue_Free(&value); }
    VMValue* operator&() { return &value; }
    double Real() const { return value.real; }
    std::string Text() const { return value.str ? value.str : "<null>"; }
};
