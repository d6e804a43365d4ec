// ds_list builtins: positions, growth by set, find, marks and nested destroy, sort, shuffle.
#include "engine/code/random.h"
#include "tests/support/ds_test_support.h"

namespace {

// Runs the list builtins by name and compares the whole list as text after each change. Lists live
// in a table and are known by numeric id, and an element can be marked as owning the list or map
// whose id it holds. Much of the file follows that ownership: which calls destroy the marked
// structure, which leave it alive, and how cycles end. Shuffle and sort are checked for their
// exact effect, down to the number of random draws and the order of equal elements.
class DSList : public DSTest {
protected:
    // The elements as text, position 0 first.
    std::string Items(double list) {
        std::string out;
        const double size = Num("ds_list_size", {Real(list)});
        for (int i = 0; i < size; ++i)
            out += (i ? "," : "") + Text(Do("ds_list_find_value", {Real(list), Real(i)}));
        return out;
    }
};

TEST_F(DSList, PositionEdits) {
    const double l = Num("ds_list_create", {});
    CallNone("ds_list_add", {l, 1, 2, 3});
    // The steps run in order on one list, each starting from the text the step before it expects,
    // so none can be moved or dropped alone.
    struct {
        const char* builtin;
        std::vector<double> args;
        std::string after;
    } steps[] = {
        {"ds_list_insert", {3, 9}, "1,2,3,9"},  // at the size: appends
        {"ds_list_insert", {5, 8}, "1,2,3,9"},  // beyond it: nothing
        {"ds_list_insert", {-1, 8}, "1,2,3,9"},
        {"ds_list_insert", {0.5, 7}, "7,1,2,3,9"},  // 0.5 rounds to 0
        {"ds_list_replace", {4, 0}, "7,1,2,3,0"},
        {"ds_list_replace", {5, 6}, "7,1,2,3,0"},
        {"ds_list_delete", {0}, "1,2,3,0"},
        {"ds_list_delete", {4}, "1,2,3,0"},
        {"ds_list_set", {5, 4}, "1,2,3,0,0,4"},  // grows; the gap reads real 0
        {"ds_list_set", {-1, 4}, "1,2,3,0,0,4"},
        {"ds_list_set", {2147483647, 4}, "1,2,3,0,0,4"},  // no storage could hold it
    };
    for (auto& s : steps) {
        std::vector<VMValue> args{Real(l)};
        for (double a : s.args)
            args.push_back(Real(a));
        VMValue r = Do(s.builtin, std::move(args));
        VMValue_Free(&r);
        EXPECT_EQ(Items(l), s.after) << s.builtin;
    }
    // The list has six elements by now, so position 6 is the first one past the end.
    EXPECT_EQ(Text(Do("ds_list_find_value", {Real(l), Real(6)})), "undefined");
    EXPECT_EQ(Num("ds_list_empty", {Real(l)}), 0);
}

TEST_F(DSList, SetAfterClearLeavesReleasedSlotsUndefined) {
    const double l = Num("ds_list_create", {});
    CallNone("ds_list_add", {l, 1, 2, 3});
    CallNone("ds_list_clear", {l});
    // The clear leaves the three old slots behind as undefined. Setting position 4 grows the list
    // over them: 0 to 2 read undefined, 3 was never used and reads 0, and 4 holds the 5.
    CallNone("ds_list_set", {l, 4, 5});
    EXPECT_EQ(Items(l), "undefined,undefined,undefined,0,5");

    const double m = Num("ds_list_create", {});
    CallNone("ds_list_add", {m, 1});
    // Position 2 does not exist yet; the list grows first and the old value returned is the 0 of
    // the new slot. A negative position returns undefined from the post form, but the given value
    // from the pre form.
    EXPECT_EQ(Text(Do("ds_list_set_post", {Real(m), Real(2), Real(9)})), "0");
    EXPECT_EQ(Text(Do("ds_list_set_post", {Real(m), Real(2), Real(8)})), "9");
    EXPECT_EQ(Text(Do("ds_list_set_post", {Real(m), Real(-1), Real(8)})), "undefined");
    EXPECT_EQ(Text(Do("ds_list_set_pre", {Real(m), Real(-1), Str("v")})), "\"v\"");
}

TEST_F(DSList, FindIndexUsesThePrecisionAndSkipsMarks) {
    const double l = Num("ds_list_create", {});
    // This must be the second list made: the search below expects its id to equal the real stored
    // at position 1, about 1, so another list created before it would break the test.
    const double inner = Num("ds_list_create", {});
    CallNone("ds_list_add", {l, 5, 1.000000001, 1});
    // Position 1 is within the precision and wins over the exact 1 at position 2.
    EXPECT_EQ(Num("ds_list_find_index", {Real(l), Real(1)}), 1);
    EXPECT_EQ(Num("ds_list_find_index", {Real(l), Str("1")}), -1);
    CallNone("ds_list_replace", {l, 0, inner});
    EXPECT_EQ(Text(Do("ds_list_mark_as_list", {Real(l), Real(0)})), "1");
    // The marked element at 0 is passed over; the search goes on to the equal real at 1.
    EXPECT_EQ(Num("ds_list_find_index", {Real(l), Real(inner)}), 1);
    EXPECT_EQ(Text(Do("ds_list_find_value", {Real(l), Real(0)})), "1");  // unmarked copy
    EXPECT_EQ(Text(Do("ds_list_mark_as_map", {Real(l), Real(9)})), "undefined");
    CallNone("ds_list_destroy", {l});
    EXPECT_EQ(CallReal("ds_exists", {inner, kDSTypeList}), 0);  // owned: destroyed with it
}

TEST_F(DSList, NestedDestroyFollowsMarksButDeleteAndReplaceDoNot) {
    const double outer = Num("ds_list_create", {});
    const double a = Num("ds_list_create", {});
    const double b = Num("ds_map_create", {});
    // The list a is held twice and later marked in both places, so deleting position 2 can show
    // that a survives, and the clear that it goes with the mark at 0.
    CallNone("ds_list_add", {outer, a, b, a});
    Do("ds_list_mark_as_list", {Real(outer), Real(0)});
    Do("ds_list_mark_as_map", {Real(outer), Real(1)});
    Do("ds_list_mark_as_list", {Real(outer), Real(2)});
    CallNone("ds_list_delete", {outer, 2});
    EXPECT_EQ(CallReal("ds_exists", {a, kDSTypeList}), 1);
    CallNone("ds_list_clear", {outer});
    EXPECT_EQ(CallReal("ds_exists", {a, kDSTypeList}), 0);
    EXPECT_EQ(CallReal("ds_exists", {b, kDSTypeMap}), 0);

    // A list that owns itself, or two that own each other, end without a fault.
    CallNone("ds_list_add", {outer, outer});
    Do("ds_list_mark_as_list", {Real(outer), Real(0)});
    CallNone("ds_list_clear", {outer});
    // Clearing empties the list but does not destroy it, even though its own element owned it.
    EXPECT_EQ(CallReal("ds_exists", {outer, kDSTypeList}), 1);
    const double other = Num("ds_list_create", {});
    // The list is empty again, so the new element lands at position 0, the one marked below.
    CallNone("ds_list_add", {outer, other});
    CallNone("ds_list_add", {other, outer});
    Do("ds_list_mark_as_list", {Real(outer), Real(0)});
    Do("ds_list_mark_as_list", {Real(other), Real(0)});
    CallNone("ds_list_destroy", {outer});
    EXPECT_EQ(CallReal("ds_exists", {outer, kDSTypeList}), 0);
    EXPECT_EQ(CallReal("ds_exists", {other, kDSTypeList}), 0);
}

TEST_F(DSList, SortKindsAndStability) {
    const double l = Num("ds_list_create", {});
    Do("ds_list_add", {Real(l), Real(3), Str("b"), Real(1), Str("a")});
    // Ascending puts reals before strings, each kind sorted within itself; descending gives the
    // exact reverse.
    CallNone("ds_list_sort", {l, 1});
    EXPECT_EQ(Items(l), "1,3,\"a\",\"b\"");
    CallNone("ds_list_sort", {l, 0});
    EXPECT_EQ(Items(l), "\"b\",\"a\",3,1");

    // Reals equal within the precision: ascending keeps them, descending swaps them.
    const double e = Num("ds_list_create", {});
    // The two differ by 1e-9, which the sort takes as equal, but the checks compare exactly and so
    // can tell which one came first.
    CallNone("ds_list_add", {e, 1.000000001, 1.000000002});
    CallNone("ds_list_sort", {e, 1});
    EXPECT_EQ(Num("ds_list_find_value", {Real(e), Real(0)}), 1.000000001);
    CallNone("ds_list_sort", {e, 0});
    EXPECT_EQ(Num("ds_list_find_value", {Real(e), Real(0)}), 1.000000002);
}

TEST_F(DSList, ShuffleDrawsEightSwapsPerElement) {
    const double l = Num("ds_list_create", {});
    CallNone("ds_list_add", {l, 42});
    Random_SetSeed(7);
    CallNone("ds_list_shuffle", {l});
    const uint32_t after = Random_Next();
    Random_SetSeed(7);
    // One element times 8 swaps times 2 draws is 16. The draws are made even though a single
    // element has nothing to swap with.
    for (int i = 0; i < 16; ++i)
        Random_Next();
    EXPECT_EQ(Random_Next(), after);
    EXPECT_EQ(Items(l), "42");
}

TEST_F(DSList, CopyAndErrors) {
    const double a = Num("ds_list_create", {});
    const double b = Num("ds_list_create", {});
    Do("ds_list_add", {Real(a), Str("x"), Real(2)});
    CallNone("ds_list_copy", {b, a});
    // A copy onto itself must keep its elements, which would be lost if the target were emptied
    // before the source was read.
    CallNone("ds_list_copy", {a, a});
    EXPECT_EQ(Items(b), "\"x\",2");
    EXPECT_EQ(Items(a), "\"x\",2");
    // An add with a list but no values is reported as an error.
    CallNone("ds_list_add", {a});
    EXPECT_TRUE(MissingReported());
    CallNone("ds_list_destroy", {a});
    CallNone("ds_list_destroy", {a});  // an empty slot inside the table: nothing
    EXPECT_FALSE(MissingReported());
    // Id 9 lies beyond the table and is reported, unlike the empty slot above.
    CallNone("ds_list_destroy", {9});
    EXPECT_TRUE(MissingReported());
    // Copying from a destroyed list is reported, although destroying it a second time was not.
    CallNone("ds_list_copy", {b, a});
    EXPECT_TRUE(MissingReported());
}

}  // namespace
