// Fixture for the ds_* builtins: the DS group registered into an empty table, every
// container destroyed and the precision reset around each test, errors recorded quietly.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/ds_functions.h"
#include "engine/support/ds_tables.h"
#include "engine/support/ds_values.h"
#include "tests/path/builtin_test_support.h"

class DSTest : public BuiltinTest {
protected:
    DSTest() : BuiltinTest(InitDSFunctions) {}
    void SetUp() override {
        DS_DestroyAll();
        DS_SetPrecision(0.00000001);
        BuiltinTest::SetUp();
    }
    void TearDown() override {
        DS_DestroyAll();
        DS_SetPrecision(0.00000001);
        BuiltinTest::TearDown();
    }
    // Calls with any values; the result is the caller's to release.
    VMValue Do(const char* name, std::vector<VMValue> args) { return Call(name, std::move(args)); }
    double Num(const char* name, std::vector<VMValue> args) {
        VMValue r = Call(name, std::move(args));
        EXPECT_EQ(r.kind, KIND_REAL) << name;
        const double x = r.real;
        VMValue_Free(&r);
        return x;
    }
    // The text form of a result, "undefined" included; the result is released.
    std::string Text(VMValue r) {
        std::string t = r.kind == KIND_STRING ? "\"" + TextOf(r) + "\"" : TextOf(r);
        VMValue_Free(&r);
        return t;
    }
    bool MissingReported() {
        const bool reported = LastErrorHas(kDSMissingError);
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        return reported;
    }
};
