/*
 * Exercises variable access through a target, which may be an instance id, an object index, all or
 * noone, and the storage of global variables. A read takes its value from one matching instance,
 * while a write through an object or all goes to the active instances that match. The tests shape
 * a fake directory by marking instances deactivated or destroyed, or by queueing pending changes,
 * and then check what is reached. Results also show in process-wide state: the lookup-failed flag,
 * the error state and the globals.
 */
#include "engine/variable/variable_access.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/base/exit_codes.h"
#include "engine/code/code_error.h"
#include "engine/platform/console_log.h"
#include "tests/support/fake_instances.h"
#include "tests/support/memory_buffer.h"
#include "tests/support/variable_test_support.h"

namespace {

class VariableTargets : public VariableTest {
protected:
    void SetUp() override {
        VariableTest::SetUp();
        // The first name added after the base set-up, so its id is 100000, as the dump test at the
        // end expects.
        hp = Code_Variable_FindOrAdd("hp");
    }
    void TearDown() override {
        // Suppression is process-wide; left on, it would let a later test's script errors pass
        // without stopping anything.
        CodeErrorState.suppressed = false;
        VariableTest::TearDown();
    }
    // Reads the instance's own list and so bypasses the target search, which keeps the check
    // independent of the code being tested.
    double ReadHp(FakeInstance* instance) {
        ReadValue out;
        EXPECT_TRUE(instance->list.GetVar(hp, ARRAY_NO_INDEX, &out));
        return out.Real();
    }
    void SetHp(FakeInstance* instance, double x) {
        VMValue v = Real(x);
        instance->list.SetVar(hp, ARRAY_NO_INDEX, &v);
    }

    FakeInstanceDirectory directory;
    int hp = 0;
};

TEST_F(VariableTargets, AllReadsTheFirstActiveAndWritesEveryActive) {
    FakeInstance* a = directory.Add(100001, 3);
    FakeInstance* b = directory.Add(100002, 4);
    FakeInstance* c = directory.Add(100003, 4);
    // a comes first in the directory, so a read that ignored the flag would look at a and not find
    // the 5 stored in b.
    a->deactivated = true;
    SetHp(b, 5);
    ReadValue out;
    ASSERT_TRUE(Variable_GetOnTarget(kTargetAll, hp, ARRAY_NO_INDEX, &out));
    EXPECT_EQ(out.Real(), 5);

    VMValue v = Real(9);
    EXPECT_TRUE(Variable_SetOnTargets(kTargetAll, hp, ARRAY_NO_INDEX, &v));
    EXPECT_EQ(ReadHp(b), 9);
    EXPECT_EQ(ReadHp(c), 9);
    EXPECT_FALSE(a->list.HasVar(hp)) << "deactivated instances are not written";
}

TEST_F(VariableTargets, ARoomWithNoActiveInstanceFailsReadsAndWrites) {
    directory.Add(100001, 3)->deactivated = true;
    ReadValue out;
    EXPECT_FALSE(Variable_GetOnTarget(kTargetAll, hp, ARRAY_NO_INDEX, &out));
    EXPECT_TRUE(Variable_LookupFailed);
    EXPECT_FALSE(Variable_GetOnTarget(kTargetNoone, hp, ARRAY_NO_INDEX, &out));

    VMValue v = Real(1);
    // Runs before errors are suppressed: a write to noone just returns false, whereas a write to
    // all with nobody active raises an error.
    EXPECT_FALSE(Variable_SetOnTargets(kTargetNoone, hp, ARRAY_NO_INDEX, &v));
    CodeErrorState.suppressed = true;  // the error only sets the flag
    Variable_SetOnTargets(kTargetAll, hp, ARRAY_NO_INDEX, &v);
    EXPECT_TRUE(CodeErrorState.errorFlag);
}

TEST(VariableTargetsDeathTest, AWriteThatFindsNoInstanceIsFatal) {
    // The statement runs in a child process, because the error ends the program. The message is
    // matched against stderr, so errors must be sent there first.
    EXPECT_EXIT(
        {
            LogErrorsToStderr();
            Code_Error_SetDisplay(false);
            FakeInstanceDirectory none;
            VMValue v = Real(1);
            Variable_SetOnTargets(7, 100000, ARRAY_NO_INDEX, &v);
        },
        ::testing::ExitedWithCode(exit_code::kFatalScriptError),
        "Unable to find any instance for object index '7'");
}

TEST_F(VariableTargets, InstanceIdsReachDeactivatedInstancesObjectsDoNot) {
    FakeInstance* a = directory.Add(100001, 3);
    a->deactivated = true;
    SetHp(a, 2);
    ReadValue out;
    ASSERT_TRUE(Variable_GetOnTarget(100001, hp, ARRAY_NO_INDEX, &out));
    EXPECT_EQ(out.Real(), 2);
    // The same instance is passed over when it is searched for by its object, because that search
    // skips deactivated instances.
    EXPECT_FALSE(Variable_GetOnTarget(3, hp, ARRAY_NO_INDEX, &out));
    // Destruction hides an instance even from a search by its id.
    a->destroyed = true;
    EXPECT_FALSE(Variable_GetOnTarget(100001, hp, ARRAY_NO_INDEX, &out));
}

TEST_F(VariableTargets, PendingChangesAreSeenBeforeTheListsAreUpdated) {
    // Changed into object 5 during the stage: read and written on 5.
    FakeInstance* changed = directory.Add(100001, 5, 0, false);
    directory.objectChanges.push_back(changed);
    // Activated during the stage: read on its object, not written.
    FakeInstance* activated = directory.Add(100002, 6, 0, false);
    directory.activationChanges.push_back(activated);
    SetHp(changed, 1);
    SetHp(activated, 2);

    ReadValue out;
    ASSERT_TRUE(Variable_GetOnTarget(5, hp, ARRAY_NO_INDEX, &out));
    EXPECT_EQ(out.Real(), 1);
    ASSERT_TRUE(Variable_GetOnTarget(6, hp, ARRAY_NO_INDEX, &out));
    EXPECT_EQ(out.Real(), 2);

    VMValue v = Real(8);
    EXPECT_TRUE(Variable_SetOnTargets(5, hp, ARRAY_NO_INDEX, &v));
    EXPECT_EQ(ReadHp(changed), 8);
    // The write to object 6 finds nobody it may write to and raises an error, which would end the
    // test run if it were not suppressed.
    CodeErrorState.suppressed = true;
    Variable_SetOnTargets(6, hp, ARRAY_NO_INDEX, &v);
    EXPECT_TRUE(CodeErrorState.errorFlag);
    EXPECT_EQ(ReadHp(activated), 2);
}

TEST_F(VariableTargets, SlotsAreReadAndWrittenOnTargetsWithoutReports) {
    FakeInstance* a = directory.Add(100001, 2, 4);
    FakeInstance* b = directory.Add(100002, 2, 4);
    VMValue v = Real(6);
    // Target 2 is an object index, so both of its instances get the value. Each has four slots,
    // and 3 is the last valid index.
    EXPECT_TRUE(Variable_SetSlotOnTargets(2, 3, ARRAY_NO_INDEX, &v));
    EXPECT_EQ(a->slots[3].real, 6);
    EXPECT_EQ(b->slots[3].real, 6);
    // Unlike a write to a named variable, a slot write that finds no instance raises no error and
    // still returns true, even though suppression is off here.
    EXPECT_TRUE(Variable_SetSlotOnTargets(100099, 3, ARRAY_NO_INDEX, &v)) << "no instance";
    EXPECT_TRUE(Variable_SetSlotOnTargets(2, 4, ARRAY_NO_INDEX, &v)) << "past the slots";

    ReadValue out;
    ASSERT_TRUE(Variable_GetSlotOnTarget(100002, 3, ARRAY_NO_INDEX, &out));
    EXPECT_EQ(out.Real(), 6);
    EXPECT_FALSE(Variable_GetSlotOnTarget(100099, 3, ARRAY_NO_INDEX, &out));

    // Without a named list a write is ignored and succeeds.
    EXPECT_TRUE(Variable_SetInstanceVar(FakeInstanceDirectory::Handle(a), hp, ARRAY_NO_INDEX, &v));
}

TEST_F(VariableTargets, GlobalsKeepTheirDeclaredFlagsThroughASave) {
    Variable_InitGlobals();
    EXPECT_EQ(Variable_GlobalDeclaredCount(), 10000);
    // An id below the first valid one has no place in the table and gets null.
    EXPECT_EQ(Variable_DeclareGlobal(kTargetFirstInstanceId - 1), nullptr);
    // The table starts with flags for offsets 0 to 9999. Offset 10000 is the first one past them,
    // so the table grows by 1000 entries to 11000.
    VMValue* value = Variable_DeclareGlobal(100000 + 10000);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(Variable_GlobalDeclaredCount(), 11000);
    EXPECT_TRUE(Variable_IsGlobalDeclared(110000));
    // Growing the table must not mark the new neighbours as declared.
    EXPECT_FALSE(Variable_IsGlobalDeclared(110001));
    VMValue_SetReal(value, 4);
    EXPECT_TRUE(Variable_IsGlobalDeclared(110000));

    VMValue s = Real(30);
    Variable_SetGlobalVar(hp, ARRAY_NO_INDEX, &s);
    TestMemoryBuffer buffer;
    Variable_SaveGlobals(&buffer);

    // Starts the globals afresh, so the values checked below can only have come from the buffer.
    Variable_InitGlobals();
    ASSERT_TRUE(Variable_LoadGlobals(&buffer));
    EXPECT_EQ(Variable_GlobalDeclaredCount(), 11000);
    EXPECT_TRUE(Variable_IsGlobalDeclared(110000));
    ReadValue out;
    Variable_GetGlobalVar(hp, ARRAY_NO_INDEX, &out);
    EXPECT_EQ(out.Real(), 30);
}

TEST_F(VariableTargets, GlobalSlotsAndTheReportDumpBelongToTheGame) {
    Variable_AllocGlobalSlots(376);
    ASSERT_EQ(Variable_GlobalSlotCount(), 376);
    // 375 is the last of the 376 slots, and slots start out as reals.
    EXPECT_EQ(Variable_GlobalSlots()[375].kind, KIND_REAL);
    VMValue_SetString(&Variable_GlobalSlots()[3], "kept until shut-down");

    std::string logged;
    // The sink refers to the local string, so the previous sink has to be put back before the
    // string is destroyed.
    auto previous = DebugConsole().SetSink([&](std::string_view line) { logged.append(line); });
    Variable_InitGlobals();
    // With no globals set, even the line of dashes and the heading are left out.
    Variable_DumpForReport(DebugConsole(), nullptr, nullptr);
    EXPECT_EQ(logged, "") << "an empty list prints nothing";
    VMValue v = Real(3);
    Variable_SetGlobalVar(hp, ARRAY_NO_INDEX, &v);
    Variable_DumpForReport(DebugConsole(), nullptr, nullptr);
    DebugConsole().SetSink(std::move(previous));
    EXPECT_EQ(logged, std::string(92, '-') + "\nGlobal Variables : \nhp(100000) = 3\n");
}

}  // namespace
