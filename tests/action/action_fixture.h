// A fixture for action tests: the object fixture's room and objects, only the action
// builtins registered, reported errors kept quietly, and calls made for a self instance.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/action_functions.h"
#include "engine/action/action_hooks.h"
#include "engine/variable/script_arguments.h"
#include "tests/object/object_fixture.h"
#include "tests/path/builtin_test_support.h"

class ActionTest : public ObjectTest {
protected:
    void SetUp() override {
        Code_Function_FreeAll();  // before the base counts its blocks
        ObjectTest::SetUp();
        Code_Function_SetResolvers({});
        InitActionFunctions();
        previousHooks_ = Action_SetHooks({});
        Argument_Relative = false;
    }
    void TearDown() override {
        Argument_Relative = false;
        Action_SetHooks(previousHooks_);
        Code_Function_FreeAll();
        ObjectTest::TearDown();
    }

    // The action's result; the arguments are released afterwards.
    VMValue Act(const char* name, std::vector<VMValue> args, CObjectInstance* self = nullptr) {
        std::vector<VMValue*> pointers;
        for (VMValue& a : args)
            pointers.push_back(&a);
        VMValue result = CallBuiltin(name, pointers, self);
        for (VMValue& a : args)
            VMValue_Free(&a);
        return result;
    }
    VMValue Act(const char* name, std::initializer_list<double> reals,
                CObjectInstance* self = nullptr) {
        std::vector<VMValue> args;
        for (double r : reals)
            args.push_back(Real(r));
        return Act(name, std::move(args), self);
    }
    // A condition action's answer.
    bool Holds(const char* name, std::initializer_list<double> reals,
               CObjectInstance* self = nullptr) {
        const VMValue result = Act(name, reals, self);
        EXPECT_EQ(result.kind, KIND_REAL) << name;
        return result.real == 1.0;
    }
    static VMValue Text(const char* text) {
        VMValue value;
        VMValue_SetString(&value, text);
        return value;
    }
    // Whether the last report since the previous check holds the text; clears it.
    static bool Reported(const std::string& text) {
        const bool found = CodeErrorState.lastError.find(text) != std::string::npos;
        CodeErrorState.lastError.clear();
        return found;
    }

private:
    CQuietErrors quiet_;
    SActionHooks previousHooks_;
};
