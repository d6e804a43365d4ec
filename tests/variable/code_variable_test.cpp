/*
 * Checks how names become variable ids and how those ids reach getters and setters. Built-in names
 * take indices from 0 in a table of fixed size, while other names take ids from 100000 in the
 * order they are first added. Lookup asks the built-in table first and falls back to the named
 * ids. The exact numbers expected here hold only when a test starts with both tables empty.
 */
#include "engine/variable/code_variable.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/variable/variable_builtin_table.h"
#include "tests/support/variable_test_support.h"

namespace {

// Ignores the instance and the index, so it can be called with a null instance; the 7 shows that
// the getter ran.
bool GetTest(CObjectInstance*, int32_t, VMValue* out) {
    VMValue_SetReal(out, 7);
    return true;
}

using VariableNames = VariableTest;

TEST_F(VariableNames, NamedIdsStartAtTheBaseAndNeverMove) {
    EXPECT_EQ(Code_Variable_FindOrAdd("speedX"), 100000);
    EXPECT_EQ(Code_Variable_FindOrAdd("speedY"), 100001);
    EXPECT_EQ(Code_Variable_FindOrAdd("speedX"), 100000);
    EXPECT_EQ(Code_Variable_Find("SPEEDX"), -1) << "names are case-sensitive";
    EXPECT_EQ(Code_Variable_Count(), 2) << "Find adds nothing";
    EXPECT_STREQ(Code_Variable_GetName(100001), "speedY");
    EXPECT_STREQ(Code_Variable_GetName(100002), "<unknown variable>");
    // Ids below 100000 are taken as built-in indices, which is why this one gets the other
    // fallback text.
    EXPECT_STREQ(Code_Variable_GetName(99999), "<unknown built-in variable>");
}

TEST_F(VariableNames, ABuiltInNameAlwaysWinsOverANamedVariable) {
    Variable_RegisterBuiltIn("x", GetTest, nullptr);
    Variable_RegisterBuiltIn("y", GetTest, nullptr);
    // FindOrAdd does not consult the built-in table, so y now has both a named id and built-in
    // index 1. Lookup has to choose the built-in.
    const int named = Code_Variable_FindOrAdd("y");
    EXPECT_EQ(named, 100000);
    EXPECT_EQ(Code_Variable_Lookup("x"), 0);
    EXPECT_EQ(Code_Variable_Lookup("y"), 1);
    EXPECT_STREQ(Code_Variable_GetName(1), "y");
    EXPECT_EQ(Code_Variable_Lookup("z"), 100001) << "an unknown name is added";
}

TEST_F(VariableNames, TheBuiltInTableHoldsFiveHundredEntries) {
    for (int i = 0; i < kBuiltinVariableMax; ++i)
        Variable_RegisterBuiltIn(("v" + std::to_string(i)).c_str(), GetTest, nullptr);
    EXPECT_EQ(Variable_FindBuiltIn("v499"), 499);
    // A full table drops the registration: the count stays the same and the name cannot be found.
    Variable_RegisterBuiltIn("one_too_many", GetTest, nullptr);
    EXPECT_EQ(Variable_BuiltInCount(), kBuiltinVariableMax);
    EXPECT_EQ(Variable_FindBuiltIn("one_too_many"), -1);
}

TEST_F(VariableNames, ABuiltInNameKeepsItsFirstIndexUntilTheTableIsFreed) {
    Variable_RegisterBuiltIn("x", GetTest, nullptr);
    Variable_RegisterBuiltIn("y", GetTest, nullptr);
    // This adds a third entry instead of replacing the first, hence the count of 3 below.
    Variable_RegisterBuiltIn("x", GetTest, nullptr);
    EXPECT_EQ(Variable_FindBuiltIn("x"), 0) << "registered again: the first entry answers";
    EXPECT_EQ(Variable_FindBuiltIn("y"), 1);
    EXPECT_EQ(Variable_BuiltInCount(), 3);
    Variable_FreeBuiltIns();
    EXPECT_EQ(Variable_FindBuiltIn("x"), -1) << "a freed table finds nothing";
    // y had index 1 before the table was freed and gets 0 now, so an index kept across a free may
    // mean another variable.
    Variable_RegisterBuiltIn("y", GetTest, nullptr);
    EXPECT_EQ(Variable_FindBuiltIn("y"), 0) << "the next table's indices start again";
    EXPECT_EQ(Variable_FindBuiltIn("x"), -1);
}

TEST_F(VariableNames, InstanceAccessByIdReachesGetterAndSetter) {
    Variable_RegisterBuiltIn("fixed", GetTest, nullptr);
    ReadValue out;
    EXPECT_TRUE(Variable_GetInstanceVar(nullptr, 0, ARRAY_NO_INDEX, &out));
    EXPECT_EQ(out.Real(), 7);
    VMValue in = Real(1);
    // The null setter given at registration is what makes the variable read-only.
    EXPECT_FALSE(Variable_SetInstanceVar(nullptr, 0, ARRAY_NO_INDEX, &in)) << "read-only";
    EXPECT_FALSE(Variable_GetInstanceVar(nullptr, 5, ARRAY_NO_INDEX, &out))
        << "an index past the table reaches no getter";
}

}  // namespace
