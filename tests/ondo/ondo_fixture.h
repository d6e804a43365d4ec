// The maker group registered alone, with error reports and the runner console captured.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/ondo/achievement_cache.h"
#include "engine/ondo/ondo_functions.h"
#include "engine/platform/console_log.h"
#include "tests/code/builtin_call.h"
#include "tests/support/file_area_fixture.h"

// One argument: a real or a string.
struct SArg {
    SArg(double r) : real(r) {}  // NOLINT: a table of mixed arguments reads naturally
    SArg(int i) : real(i) {}     // NOLINT: 0 is a number here, never a null text
    SArg(const char* s) : text(s), isText(true) {}  // NOLINT
    double real = 0;
    const char* text = nullptr;
    bool isText = false;
};

// Calls of builtins by name with mixed arguments, and the error they reported.
struct OndoCalls {
    // The result of a call; strings as text, reals as numbers, undefined as "<undefined>".
    struct SResult {
        bool isText = false;
        double real = 0;
        std::string text;
        bool undefined = false;
    };
    static SResult Call(const char* name, std::vector<SArg> args = {}) {
        std::vector<VMValue> values(args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i].isText)
                VMValue_SetString(&values[i], args[i].text);
            else
                VMValue_SetReal(&values[i], args[i].real);
        }
        std::vector<VMValue*> pointers;
        for (VMValue& v : values)
            pointers.push_back(&v);
        VMValue out = CallBuiltin(name, pointers);
        SResult r;
        r.undefined = out.Kind() == KIND_UNDEFINED;
        r.isText = out.Kind() == KIND_STRING;
        if (r.isText) r.text = out.str ? out.str : "";
        if (out.Kind() == KIND_REAL) r.real = out.real;
        VMValue_Free(&out);
        for (VMValue& v : values)
            VMValue_Free(&v);
        return r;
    }
    static double Real(const char* name, std::vector<SArg> args = {}) {
        SResult r = Call(name, std::move(args));
        EXPECT_FALSE(r.isText) << name;
        return r.real;
    }
    static std::string Text(const char* name, std::vector<SArg> args = {}) {
        SResult r = Call(name, std::move(args));
        EXPECT_TRUE(r.isText) << name;
        return r.text;
    }
    // The last error reported since the previous call of this, then forgotten.
    static std::string TakeError() {
        std::string error = CodeErrorState.lastError;
        CodeErrorState.lastError.clear();
        return error;
    }
};

// The maker group registered alone in a save area and program folder of the test's own.
class OndoGroup : public ::testing::Test, public OndoCalls {
protected:
    void SetUp() override {
        Code_Function_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        AchievementCache_Clear();
        InitPushFunctions();
        InitOndoFunctions();
        InitWin8Functions();
        areas_.ClearLog();
    }
    void TearDown() override {
        AchievementCache_Clear();
        Code_Function_FreeAll();
        Code_Error_Reset();
    }
    std::string TakeLog() {
        std::string log = areas_.Log();
        areas_.ClearLog();
        return log;
    }
    CFileAreas areas_;
};
