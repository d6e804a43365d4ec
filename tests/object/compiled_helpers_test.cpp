// The small helpers compiled code calls: direct script calls, text joining and bounded
// length, the hash walk, and the grid cell store.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/code/compiled_strings.h"
#include "engine/code/vm_array.h"
#include "engine/platform/hash.h"
#include "engine/script/compiled_call.h"
#include "engine/script/script.h"
#include "engine/script/script_table.h"
#include "engine/support/ds_value_grid.h"
#include "tests/support/variable_test_support.h"

namespace {

class CompiledHelpers : public VariableTest {};

VMValue* SumScript(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    double sum = 0;
    for (int i = 0; i < argc; ++i)
        sum += args[i]->real;
    VMValue_SetReal(result, sum);
    return result;
}

TEST_F(CompiledHelpers, ACallByScriptIndexReachesTheCompiledFunctionWithItsArguments) {
    static const SCompiledCodeEntry entries[] = {{"qvs_Script_scrSum", nullptr, &SumScript}};
    Code_SetCompiledTable(entries, 1);
    auto* script = new CScript("scrSum");
    script->Load(SScriptRecord{"scrSum", 0, nullptr});
    ASSERT_TRUE(script->Bind());
    const int index = Script_Add(script, "scrSum");
    VMValue a, b, result;
    VMValue_SetReal(&a, 2);
    VMValue_SetReal(&b, 3.5);
    VMValue_SetUndefined(&result);
    VMValue* args[] = {&a, &b};
    EXPECT_EQ(VM_CallScript(nullptr, nullptr, &result, 2, index, args), &result);
    EXPECT_EQ(result.real, 5.5);
}

VMValue* TwiceScript(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    VMValue_SetReal(result, argc > 0 ? 2 * args[0]->real : -1);
    return result;
}

// Each step comes after a call, so a call that kept what it found of the table would reach a
// stale script: the table's changes (a script bound to other code, one added, one without
// compiled code, the table emptied as a load does) reach the next call.
TEST_F(CompiledHelpers, ACallByScriptIndexFollowsTheScriptTableAsItChanges) {
    static const SCompiledCodeEntry first[] = {{"qvs_Script_a", nullptr, &SumScript},
                                               {"qvs_Script_b", nullptr, &TwiceScript}};
    static const SCompiledCodeEntry second[] = {{"qvs_Script_a", nullptr, &TwiceScript},
                                                {"qvs_Script_b", nullptr, &SumScript}};
    const auto add = [](uint32_t code) {
        auto* script = new CScript("s");
        script->Load(SScriptRecord{"s", code, nullptr});
        EXPECT_TRUE(script->Bind());
        return Script_Add(script, "s");
    };
    const auto call = [](int index) {
        VMValue a, b, result;
        VMValue_SetReal(&a, 4);
        VMValue_SetReal(&b, 1);
        VMValue_SetReal(&result, 99);  // left as it is where no script runs
        VMValue* args[] = {&a, &b};
        EXPECT_EQ(VM_CallScript(nullptr, nullptr, &result, 2, index, args), &result);
        return result.real;
    };
    Code_SetCompiledTable(first, 2);
    const int a = add(0);
    EXPECT_EQ(call(a), 5);
    const int b = add(1);
    EXPECT_EQ(call(b), 8) << "a script added";
    EXPECT_EQ(call(b + 1), 99) << "past the table";
    EXPECT_EQ(call(-1), 99);
    Code_SetCompiledTable(second, 2);
    EXPECT_EQ(call(a), 5) << "the old entry until the script is bound again";
    ASSERT_TRUE(Script_Get(a)->Bind());
    EXPECT_EQ(call(a), 8) << "bound to other code";
    const int none = add(7);  // a code index the table lacks
    EXPECT_EQ(call(none), 99);
    Script_Free();
    EXPECT_EQ(call(a), 99) << "the table emptied";
}

TEST_F(CompiledHelpers, JoiningTreatsANullSideAsAbsent) {
    char* both = VM_ConcatStrings("ab", "cd");
    char* left = VM_ConcatStrings(nullptr, "ab");
    char* right = VM_ConcatStrings("ab", nullptr);
    EXPECT_STREQ(both, "abcd");
    EXPECT_STREQ(left, "ab");
    EXPECT_STREQ(right, "ab");
    EXPECT_EQ(VM_ConcatStrings(nullptr, nullptr), nullptr);
    for (char* text : {both, left, right})
        VM_Free(text);
}

TEST_F(CompiledHelpers, TheBoundedLengthNeverReadsAtOrPastItsLimit) {
    // Exactly four bytes on the heap and no terminator: a read past them is caught.
    auto four = std::make_unique<char[]>(4);
    std::memcpy(four.get(), "abcd", 4);
    EXPECT_EQ(VM_BoundedStrLen(four.get(), 4), 4u);
    EXPECT_EQ(VM_BoundedStrLen("abcdefghij", 4), 4u);
    EXPECT_EQ(VM_BoundedStrLen("ab", 10), 2u);
    EXPECT_EQ(VM_BoundedStrLen("ab", 0), 0u);
}

TEST_F(CompiledHelpers, AHashWalkGoesByBucketThenChainAndSurvivesRemoval) {
    Hash<int> hash(4);
    int values[6] = {0, 1, 2, 3, 4, 5};
    for (int key : {5, 2, 1, 9, 6, 13})  // buckets 1, 2, 1, 1, 2, 1
        hash.Insert(key, &values[key % 6]);
    EXPECT_TRUE(hash.Remove(9, false));
    EXPECT_FALSE(hash.Remove(9, false));
    std::vector<int> walk;
    HashIterator<int> it(&hash);
    for (int* v = it.SeekBucket(); v; v = it.Next())
        walk.push_back(*v);
    EXPECT_EQ(walk, (std::vector<int>{5, 1, 1, 2, 0}));  // 5, 1, 13 | 2, 6
    EXPECT_EQ(it.Next(), nullptr);
    EXPECT_EQ(hash.Count(), 5);

    Hash<int> empty(8);
    HashIterator<int> none(&empty);
    EXPECT_EQ(none.SeekBucket(), nullptr);
    EXPECT_EQ(none.bucket, -1);
}

TEST_F(CompiledHelpers, AGridCellTakesACopyOfTheValue) {
    CDS_ValueGrid grid(3, 2);
    VMValue text;
    VMValue_SetString(&text, "gem");
    grid.SetCell(2, 1, &text);
    EXPECT_NE(grid.Cell(2, 1)->str, text.str);  // duplicated
    EXPECT_STREQ(grid.Cell(2, 1)->str, "gem");
    grid.SetCell(2, 1, grid.Cell(2, 1));  // into itself: kept
    EXPECT_STREQ(grid.Cell(2, 1)->str, "gem");

    VMValue array;
    VMValue_SetUndefined(&array);
    Code_WriteIndexed(&array, &text, 0);
    grid.SetCell(0, 0, &array);
    EXPECT_EQ(grid.Cell(0, 0)->arr, array.arr);  // shared
    EXPECT_EQ(array.arr->refCount, 2);
    grid.SetCell(0, 0, &text);  // the old cell lets its reference go
    EXPECT_EQ(array.arr->refCount, 1);
    EXPECT_EQ(grid.Cell(1, 0)->real, 0.0);
    VMValue_Free(&array);
    VMValue_Free(&text);
}

}  // namespace
