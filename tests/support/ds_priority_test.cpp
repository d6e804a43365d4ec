// ds_priority builtins: min and max, ties, mixed kinds, removals and empty answers.
#include "tests/support/ds_test_support.h"

namespace {

// Both tests talk to the queue through the registered builtins and judge it by the text or number
// they return. The first fills a queue from a table, asks for both ends, then drains it, so the
// result depends on the order entries are added. The second keeps one queue and changes it step by
// step, each check relying on the calls before it.
class DSPriority : public DSTest {};

TEST_F(DSPriority, MinMaxAndTies) {
    struct {
        std::vector<std::pair<VMValue, VMValue>> entries;
        std::string min, max, drainMin;
    } cases[] = {
        {{{Str("a"), Real(2)}, {Str("b"), Real(1)}, {Str("c"), Real(3)}},
         "\"b\"",
         "\"c\"",
         "\"b\",\"a\",\"c\""},
        // Equal priorities: first, then last (moved into the gap), then middle.
        {{{Str("a"), Real(1)}, {Str("b"), Real(1)}, {Str("c"), Real(1)}},
         "\"a\"",
         "\"a\"",
         "\"a\",\"c\",\"b\""},
        {{{Real(10), Real(5)}, {Real(20), Str("x")}}, "10", "20", "10,20"},
        // Within the precision the earlier entry wins both ways.
        {{{Str("e"), Real(1.000000001)}, {Str("l"), Real(1.000000002)}},
         "\"e\"",
         "\"e\"",
         "\"e\",\"l\""},
    };
    // In the second row, removing "a" puts "c" into slot 0, ahead of "b" in slot 1. The next
    // minimum is therefore "c", giving a,c,b rather than the order of adding.
    for (auto& c : cases) {
        const double q = Num("ds_priority_create", {});
        for (auto& [value, priority] : c.entries)
            Do("ds_priority_add", {Real(q), value, priority});
        EXPECT_EQ(Text(Do("ds_priority_find_min", {Real(q)})), c.min);
        EXPECT_EQ(Text(Do("ds_priority_find_max", {Real(q)})), c.max);
        std::string drained;
        // The loop ends only because each removal shrinks the size. Text puts quotes round strings
        // but not reals, hence 10,20 without quotes in the third row.
        while (Num("ds_priority_size", {Real(q)}) > 0)
            drained += (drained.empty() ? "" : ",") + Text(Do("ds_priority_delete_min", {Real(q)}));
        EXPECT_EQ(drained, c.drainMin);
        // The two empty answers differ: a removal gives the real 0, a search gives undefined.
        EXPECT_EQ(Num("ds_priority_delete_max", {Real(q)}), 0);
        EXPECT_EQ(Text(Do("ds_priority_find_min", {Real(q)})), "undefined");
    }
}

TEST_F(DSPriority, ValueSearches) {
    const double q = Num("ds_priority_create", {});
    Do("ds_priority_add", {Real(q), Str("v"), Real(4)});
    Do("ds_priority_add", {Real(q), Str("w"), Real(6)});
    Do("ds_priority_add", {Real(q), Str("v"), Real(5)});
    EXPECT_EQ(Num("ds_priority_find_priority", {Real(q), Str("v")}), 4);
    EXPECT_EQ(Text(Do("ds_priority_find_priority", {Real(q), Str("none")})), "undefined");
    Do("ds_priority_change_priority", {Real(q), Str("w"), Real(1)});
    EXPECT_EQ(Text(Do("ds_priority_find_min", {Real(q)})), "\"w\"");
    // One call removes one match: the "v" at 4 goes, and the "v" at 5 is what the next search
    // finds.
    Do("ds_priority_delete_value", {Real(q), Str("v")});
    EXPECT_EQ(Num("ds_priority_size", {Real(q)}), 2);
    EXPECT_EQ(Num("ds_priority_find_priority", {Real(q), Str("v")}), 5);
    CallNone("ds_priority_clear", {q});
    EXPECT_EQ(Text(Do("ds_priority_write", {Real(q)})), "\"F501000000000000\"");
    CallNone("ds_priority_destroy", {q});
    // Clearing left the id usable, destroying does not: this call has to report the missing
    // container.
    CallNone("ds_priority_size", {q});
    EXPECT_TRUE(MissingReported());
}

}  // namespace
