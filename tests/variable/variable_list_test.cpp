/*
 * Tests the list that stores variables by id: reading unset ones, creating arrays, copying,
 * saving, loading and dumping. Nodes freed by a list go to a shared pool from which later inserts
 * take them. A save records names rather than relying on ids, so loading goes through the name
 * table as it stands at that moment. SetVar leaves the caller's value with the caller, which is
 * why strings are freed after being stored.
 */
#include "engine/variable/variable_list.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/console_log.h"
#include "tests/support/memory_buffer.h"
#include "tests/support/variable_test_support.h"

namespace {

using VariableList = VariableTest;

// Captures one console's lines for the scope.
struct ConsoleCapture {
    TConsole& console;
    std::string text;
    // The sink that was in place before, handed back when the scope ends.
    TConsole::Sink previous;
    explicit ConsoleCapture(TConsole& c) : console(c) {
        // The lambda holds this object's address, so the object must stay where it is for as long
        // as the sink is installed.
        previous = console.SetSink([this](std::string_view line) { text.append(line); });
        console.SetEchoToStdout(false);
    }
    ~ConsoleCapture() {
        // Must happen before text is destroyed, or the next console line would be appended to a
        // dead string.
        console.SetSink(std::move(previous));
        console.SetEchoToStdout(true);
    }
};

TEST_F(VariableList, AnUnsetVariableFollowsTheUninitialisedOption) {
    CVariableList list;
    ReadValue out;
    EXPECT_TRUE(list.GetVar(100000, ARRAY_NO_INDEX, &out));
    EXPECT_EQ(out.value.kind, KIND_REAL);
    EXPECT_EQ(out.Real(), 0.0);

    VariableList_SetUninitialisedIsError(true);
    EXPECT_FALSE(list.GetVar(100000, ARRAY_NO_INDEX, &out));
    // A failed read still fills the result, with a marker value in place of the 0 given when the
    // option is off.
    EXPECT_EQ(out.Real(), kUninitialisedVariableValue);

    VMValue set = Real(3);
    list.SetVar(100000, ARRAY_NO_INDEX, &set);
    EXPECT_TRUE(list.GetVar(100000, ARRAY_NO_INDEX, &out)) << "a set variable reads either way";
    EXPECT_EQ(out.Real(), 3);
    // Ids 64 apart share a bucket, so finding a variable has to compare the whole id and not stop
    // at the bucket.
    EXPECT_FALSE(list.HasVar(100064)) << "same bucket, other id";
}

TEST_F(VariableList, AnElementWriteCreatesTheVariableAsAnArray) {
    CVariableList list;
    VMValue five = Real(5);
    // An index packs row and column as row * stride + column; this one is row 1, column 2.
    list.SetVar(100003, 1 * ARRAY_ROW_STRIDE + 2, &five);
    ReadValue out;
    ASSERT_TRUE(list.GetVar(100003, ARRAY_ROW_STRIDE + 2, &out));
    EXPECT_EQ(out.Real(), 5);
    ASSERT_TRUE(list.GetVar(100003, ARRAY_NO_INDEX, &out));
    EXPECT_EQ(out.value.Kind(), KIND_ARRAY);
    // Writing to row 1 also creates row 0, which makes two rows.
    EXPECT_EQ(out.value.arr->rowCount, 2);
}

TEST_F(VariableList, ACopyIsDeepAndAnEmptiedListReusesItsNodes) {
    CVariableList source;
    VMValue text = Str("gold");
    source.SetVar(100000, ARRAY_NO_INDEX, &text);
    VMValue_Free(&text);
    for (int id = 100001; id < 100010; ++id) {
        VMValue n = Real(id);
        source.SetVar(id, ARRAY_NO_INDEX, &n);
    }

    CVariableList copy;
    copy.CopyFrom(source);
    VMValue other = Str("rubies");
    // Overwrites the string in the copy only. If the two lists shared storage, the source would
    // now read "rubies".
    copy.SetVar(100000, ARRAY_NO_INDEX, &other);
    VMValue_Free(&other);
    ReadValue out;
    source.GetVar(100000, ARRAY_NO_INDEX, &out);
    EXPECT_EQ(out.Text(), "gold");
    EXPECT_EQ(copy.Count(), 10);

    // Taken while both lists are full. Clearing the copy returns its ten nodes, and copying again
    // takes ten back, so the count ends where it began.
    const int freeBefore = VariableList_FreeNodeCount();
    copy.Clear();
    EXPECT_EQ(VariableList_FreeNodeCount(), freeBefore + 10);
    copy.CopyFrom(source);
    EXPECT_EQ(VariableList_FreeNodeCount(), freeBefore) << "refilling took the freed nodes";
}

TEST_F(VariableList, SerialisedListsComeBackByNameAndUnknownNamesAreDropped) {
    const int hp = Code_Variable_FindOrAdd("hp");
    const int name = Code_Variable_FindOrAdd("title");
    const int gone = Code_Variable_FindOrAdd("gone");
    const int grid = Code_Variable_FindOrAdd("grid");
    CVariableList list;
    VMValue v = Real(2.5);
    list.SetVar(hp, ARRAY_NO_INDEX, &v);
    VMValue t = Str("Delver");
    list.SetVar(name, ARRAY_NO_INDEX, &t);
    VMValue_Free(&t);
    v = Real(1);
    list.SetVar(gone, ARRAY_NO_INDEX, &v);
    VMValue nested = Real(9);
    list.SetVar(grid, 2, &nested);  // a one-row array

    TestMemoryBuffer buffer;
    list.Serialise(&buffer);

    // The save is read by a later run whose name table lacks "gone" and orders the rest
    // differently.
    list.Clear();
    // Forgets the names, so it has to come after Serialise, which needs them. The ids then change:
    // grid goes from 100003 to 100000 and hp from 100000 to 100002. Loading by old id would give
    // hp's number to grid.
    Code_Variable_Reset();
    const int grid2 = Code_Variable_FindOrAdd("grid");
    const int title2 = Code_Variable_FindOrAdd("title");
    const int hp2 = Code_Variable_FindOrAdd("hp");

    // Has to be in place before the load, which prints the warning for the unknown name.
    ConsoleCapture capture(RunnerConsole());
    CVariableList loaded;
    ASSERT_TRUE(loaded.Deserialise(&buffer));
    EXPECT_EQ(capture.text, "WARNING: Load game failed to find variable \"gone\"\n");
    EXPECT_EQ(loaded.Count(), 3);
    ReadValue out;
    loaded.GetVar(hp2, ARRAY_NO_INDEX, &out);
    EXPECT_EQ(out.Real(), 2.5);
    loaded.GetVar(title2, ARRAY_NO_INDEX, &out);
    EXPECT_EQ(out.Text(), "Delver");
    ASSERT_TRUE(loaded.GetVar(grid2, 2, &out));
    EXPECT_EQ(out.Real(), 9);
    loaded.GetVar(grid2, ARRAY_NO_INDEX, &out);
    // The owner must be the value inside the new node, not a temporary used while loading.
    EXPECT_EQ(out.value.arr->owner, &loaded.Find(grid2)->value) << "the node owns its array";
}

TEST_F(VariableList, ADamagedSaveLeavesTheListAsItWas) {
    const int hp = Code_Variable_FindOrAdd("hp");
    CVariableList list;
    VMValue v = Real(4);
    list.SetVar(hp, ARRAY_NO_INDEX, &v);
    TestMemoryBuffer buffer;
    list.Serialise(&buffer);
    // A double takes eight bytes, so five are left and the load fails in the middle of a value.
    for (int i = 0; i < 3; ++i)
        buffer.bytes.pop_back();  // cut inside the last double

    // Differs from the saved 4, so the last check can tell an untouched list from a partly loaded
    // or emptied one.
    VMValue kept = Real(8);
    list.SetVar(hp, ARRAY_NO_INDEX, &kept);
    EXPECT_FALSE(list.Deserialise(&buffer));
    ReadValue out;
    list.GetVar(hp, ARRAY_NO_INDEX, &out);
    EXPECT_EQ(out.Real(), 8);
}

TEST_F(VariableList, DumpNamesEachVariableWithItsId) {
    const int hp = Code_Variable_FindOrAdd("hp");
    CVariableList list;
    VMValue v = Real(12);
    list.SetVar(hp, ARRAY_NO_INDEX, &v);
    ConsoleCapture capture(DebugConsole());
    list.Dump(DebugConsole());
    // A whole number is printed without decimals, and each variable ends with its own line break.
    EXPECT_EQ(capture.text, "hp(100000) = 12\n");
}

}  // namespace
