// Helpers for value tests: a fixture that fails on any memory-manager block left behind,
// and small builders of values.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/code/vm_value.h"
#include "engine/platform/memory_manager.h"

class ValueTest : public ::testing::Test {
protected:
    void SetUp() override { blocks_ = MemoryManager_TotalBlocks(); }
    void TearDown() override {
        EXPECT_EQ(MemoryManager_TotalBlocks(), blocks_) << "memory-manager blocks leaked";
    }

private:
    int64_t blocks_ = 0;
};

inline VMValue Real(double x) {
    VMValue v;
    VMValue_SetReal(&v, x);
    return v;
}

inline VMValue Str(const char* text) {
    VMValue v;
    VMValue_SetString(&v, text);
    return v;
}

inline VMValue Undefined() {
    VMValue v;
    VMValue_SetUndefined(&v);
    return v;
}

// The text form; the value is left as it was.
inline std::string TextOf(const VMValue& v) {
    char* text = Math_ValueToString(&v);
    std::string result(text);
    VM_Free(text);
    return result;
}

#include <cstdio>

#include "engine/platform/console_log.h"

// Death tests match standard error: send the debug console there in the child.
inline void LogErrorsToStderr() {
    DebugConsole().SetSink(
        [](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stderr); });
}
