// Room transitions: the built-in kinds, the steps, and the table of defined kinds.
#include "engine/room/transition.h"

#include <gtest/gtest.h>

#include "engine/code/code_function.h"
#include "engine/room/transition_functions.h"
#include "engine/variable/builtin_game_hooks.h"
#include "tests/support/variable_test_support.h"

namespace {

// The tests need only a name in the function table to define kinds with; they never run the
// function.
void Nothing(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {}

// Calls the two transition builtins directly, with null instances. The step count and the table of
// kinds are shared by the process, so both are reset before and after each test.
class Transitions : public VariableTest {
protected:
    void SetUp() override {
        // The teardown frees the function table, so the count of blocks starts without one
        // that suites run before in the same process left registered.
        Code_Function_FreeAll();
        VariableTest::SetUp();
        Transition_Reset();
    }
    void TearDown() override {
        Transition_Reset();
        Code_Function_FreeAll();
        VariableTest::TearDown();
    }
    static double Exists(double kind) {
        VMValue argument = Real(kind), result{};
        F_TransitionExists(&result, nullptr, nullptr, 1, &argument);
        return result.real;
    }
    static double Define(double kind, const char* name) {
        VMValue args[2] = {Real(kind), Str(name)};
        VMValue result{};
        F_TransitionDefine(&result, nullptr, nullptr, 2, args);
        // The string argument belongs to this helper, so it is freed once the call is done.
        VMValue_Free(&args[1]);
        return result.real;
    }
};

// The built-in range is 1 to 21 inclusive. Kind 30 is defined first to show that a user's
// definition does not make a kind exist.
TEST_F(Transitions, OnlyTheBuiltInKindsExist) {
    Code_Function_Register("fade_script", Nothing, 0);
    ASSERT_EQ(Define(30, "fade_script"), 1.0);
    const struct {
        double kind;
        double exists;
    } cases[] = {{1, 1}, {21, 1}, {20.6, 1}, {0, 0}, {22, 0}, {-3, 0}, {30, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Exists(c.kind), c.exists) << c.kind;
}

// 80 is the count after a reset; zero and negative counts are raised to 1.
TEST_F(Transitions, StepsBelowOneReadBackAsOne) {
    EXPECT_EQ(Transition_GetSteps(), 80);
    for (auto [set, got] : {std::pair{12, 12}, {0, 1}, {-5, 1}}) {
        Transition_SetSteps(set);
        EXPECT_EQ(Transition_GetSteps(), got) << set;
    }
}

TEST_F(Transitions, DefiningKindsGrowsTheTableAndUnknownNamesStoreNothing) {
    int id = -1;
    Code_Function_Register("fade_script", Nothing, 0);
    ASSERT_TRUE(Code_Function_Lookup("fade_script", &id));
    EXPECT_EQ(Define(5, "fade_script"), 1.0);
    // A definition past the end grows the table to the kind plus 1000: 5 gives 1005 and 1500 gives
    // 2500.
    EXPECT_EQ(TransitionTable_Size(), 1005);
    EXPECT_EQ(Define(1500, "fade_script"), 1.0);
    EXPECT_EQ(TransitionTable_Size(), 2500);
    EXPECT_EQ(TransitionTable_Function(5), id);
    EXPECT_EQ(*TransitionTable_Name(1500), "fade_script");
    // Kind 700 is inside the table but was never defined, which reads as -1 and a null name.
    EXPECT_EQ(TransitionTable_Function(700), -1);
    EXPECT_EQ(TransitionTable_Name(700), nullptr);

    EXPECT_EQ(Define(7, "no_such_script"), 0.0);
    EXPECT_EQ(TransitionTable_Name(7), nullptr);
    // Neither index may be stored or grow the table, so the size stays 2500.
    for (int outside : {0, 1000000}) {
        TransitionTable_Set(outside, "x", 1);
        EXPECT_EQ(TransitionTable_Size(), 2500);
    }
    // A null name clears the stored one, while the function index is still written.
    TransitionTable_Set(5, nullptr, 3);
    EXPECT_EQ(TransitionTable_Name(5), nullptr);
    EXPECT_EQ(TransitionTable_Function(5), 3);
}

}  // namespace
