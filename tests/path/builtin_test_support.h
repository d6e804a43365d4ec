// Test support for paths, motion planning and dates: reported errors recorded without a
// dialog, and builtins called by name the way compiled code calls them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/platform/console_log.h"
#include "tests/code/builtin_call.h"
#include "tests/code/value_test_support.h"

// While it lives, error reports are recorded in CodeErrorState without a dialog or output.
class CQuietErrors {
public:
    CQuietErrors() {
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        DebugConsole().SetEchoToStdout(false);
    }
    ~CQuietErrors() {
        Code_Error_Reset();
        Code_Error_SetDisplay(true);
        DebugConsole().SetEchoToStdout(true);
    }
    CQuietErrors(const CQuietErrors&) = delete;
    CQuietErrors& operator=(const CQuietErrors&) = delete;
};

inline bool LastErrorHas(const std::string& text) {
    return CodeErrorState.lastError.find(text) != std::string::npos;
}

// Registers one group into an empty table.
class BuiltinTest : public ValueTest {
protected:
    explicit BuiltinTest(void (*registrar)()) : registrar_(registrar) {}
    void SetUp() override {
        Code_Function_FreeAll();
        Code_Function_SetResolvers({});
        registrar_();
        ValueTest::SetUp();
    }
    void TearDown() override {
        ValueTest::TearDown();
        Code_Function_FreeAll();
    }
    // The result of the builtin; the arguments stay owned by the caller.
    VMValue Call(const char* name, std::vector<VMValue> args) {
        std::vector<VMValue*> pointers;
        for (VMValue& a : args)
            pointers.push_back(&a);
        VMValue result = CallBuiltin(name, pointers, self_);
        for (VMValue& a : args)
            VMValue_Free(&a);
        return result;
    }
    static std::vector<VMValue> Reals(std::initializer_list<double> args) {
        std::vector<VMValue> values;
        for (double a : args)
            values.push_back(Real(a));
        return values;
    }
    // The real result of a call with real arguments.
    double CallReal(const char* name, std::initializer_list<double> args) {
        VMValue result = Call(name, Reals(args));
        EXPECT_EQ(result.kind, KIND_REAL) << name;
        return result.real;
    }
    // A builtin without a result: the result stays undefined.
    void CallNone(const char* name, std::initializer_list<double> args) {
        VMValue result = Call(name, Reals(args));
        EXPECT_EQ(result.kind, KIND_UNDEFINED) << name;
        VMValue_Free(&result);
    }
    std::string CallText(const char* name, std::vector<VMValue> args) {
        VMValue result = Call(name, std::move(args));
        EXPECT_EQ(result.kind, KIND_STRING) << name;
        std::string text = result.str != nullptr ? result.str : "";
        VMValue_Free(&result);
        return text;
    }

    // The instance the calls run for; none unless a test sets one.
    CObjectInstance* self_ = nullptr;

private:
    CQuietErrors quiet_;
    void (*registrar_)();
};
