// Container tables, the index rule, ds_exists, the value comparison, combination and the
// byte and hexadecimal forms shared by every ds_* kind.
#include <cmath>

#include "engine/code/code_function.h"
#include "engine/code/vm_array.h"
#include "engine/support/byte_stream.h"
#include "tests/support/ds_test_support.h"

namespace {

// These tests cover the ground the container kinds share, partly through the builtins and partly
// by calling the C++ helpers directly. Values built by hand are released by hand, while containers
// and the comparison precision are reset by the fixture. Most tests walk a table of cases, and the
// byte tests write values to a stream, turn it into hexadecimal text and read it back in the same
// order.
class DSValues : public DSTest {};

TEST_F(DSValues, GroupRegistersItsBuiltinsInOrder) {
    EXPECT_EQ(BuiltinFunctionCount, 128);
    // Each pair is the first and last builtin of one family. As each first id must exceed the
    // previous last id, the families cannot overlap or swap places; starting at -1 lets the first
    // family begin at id 0.
    const char* expected[][2] = {
        {"ds_set_precision", "ds_exists"},       {"ds_stack_create", "ds_stack_read"},
        {"ds_queue_create", "ds_queue_read"},    {"ds_list_create", "ds_list_set_pre"},
        {"ds_map_create", "ds_map_secure_load"}, {"ds_priority_create", "ds_priority_read"},
        {"ds_grid_create", "ds_grid_sort"}};
    int id0 = 0, id1 = 0, previous = -1;
    for (auto& family : expected) {
        ASSERT_TRUE(Code_Function_Lookup(family[0], &id0));
        ASSERT_TRUE(Code_Function_Lookup(family[1], &id1));
        EXPECT_GT(id0, previous) << family[0];
        EXPECT_GE(id1, id0) << family[1];
        previous = id1;
    }
    EXPECT_STREQ(BuiltinFunctions[0].name, "ds_set_precision");
    EXPECT_STREQ(BuiltinFunctions[127].name, "ds_grid_sort");
}

TEST_F(DSValues, LowestFreeSlotIsReusedAndIndicesRoundHalfToEven) {
    EXPECT_EQ(Num("ds_list_create", {}), 0);
    EXPECT_EQ(Num("ds_list_create", {}), 1);
    CallNone("ds_list_destroy", {0});
    EXPECT_EQ(Num("ds_list_create", {}), 0);
    EXPECT_EQ(Num("ds_list_create", {}), 2);
    EXPECT_EQ(Num("ds_list_create", {}), 3);
    EXPECT_EQ(Num("ds_list_create", {}), 4);
    // Lists 1 and 3 stay empty, so a wrongly rounded index shows up as size 0. Index 2.5 goes to
    // list 2 with one entry, 3.5 to list 4 with two, -0.4 to list 0, and -0.6 to -1, which is
    // missing.
    CallNone("ds_list_add", {2, 20});
    CallNone("ds_list_add", {4, 40, 41});
    CallNone("ds_list_add", {0, 1});
    struct {
        double index;
        double size;  // -1: missing
    } cases[] = {{2.5, 1}, {3.5, 2}, {-0.4, 1}, {-0.6, -1}, {99, -1}};
    for (auto& c : cases) {
        VMValue r = Call("ds_list_size", Reals({c.index}));
        if (c.size < 0) {
            EXPECT_EQ(r.kind, KIND_UNDEFINED) << c.index;
            // MissingReported also clears the recorded error, so each case starts fresh.
            EXPECT_TRUE(MissingReported()) << c.index;
        } else {
            EXPECT_EQ(r.real, c.size) << c.index;
        }
        VMValue_Free(&r);
    }
}

TEST_F(DSValues, ExistsNamesOnlyLiveContainersOfTheKind) {
    const double list = Num("ds_list_create", {});
    const double grid = Num("ds_grid_create", {Real(2), Real(2)});
    EXPECT_EQ(CallReal("ds_exists", {list, kDSTypeList}), 1);
    EXPECT_EQ(CallReal("ds_exists", {grid, kDSTypeGrid}), 1);
    // An id is not enough by itself: the list's id asked about as a map answers 0, and so does the
    // unknown kind 7.
    EXPECT_EQ(CallReal("ds_exists", {list, kDSTypeMap}), 0);
    EXPECT_EQ(CallReal("ds_exists", {list, 7}), 0);
    CallNone("ds_list_destroy", {list});
    EXPECT_EQ(CallReal("ds_exists", {list, kDSTypeList}), 0);
}

TEST_F(DSValues, ComparisonTable) {
    VMValue arr = Undefined();
    VMValue one = Real(1);
    Code_WriteIndexed(&arr, &one, 0);
    VMValue marked = Real(7);
    // The mark is an extra bit in the kind field, so a marked real no longer has the plain real
    // kind although its number is unchanged.
    marked.kind |= KIND_MARK_LIST;
    VMValue i64;
    VMValue_SetInt64(&i64, 5);
    VMValue noText;
    // This makes a value of string kind whose text pointer is null, which is not the same as an
    // empty text.
    VMValue_TakeString(&noText, nullptr);
    struct {
        VMValue a, b;
        int expected;
        const char* what;
    } cases[] = {
        {Real(16777216), Real(16777217), 0, "equal as 32-bit floats"},
        {Real(0.1), Real(0.10000001), 0, "within the precision"},
        {Real(1), Real(2), -1, "smaller"},
        {Real(2), Real(1), 1, "larger"},
        {Real(1), Str("a"), -1, "real before string"},
        {Str("a"), Real(1), 1, "string after real"},
        {Str("a"), Str("b"), -1, "bytes"},
        {Str("\xc3"), Str("a"), 1, "unsigned bytes"},
        {Str("a"), Str("a"), 0, "same text"},
        {noText, Str("a"), 1, "no text"},
        {Undefined(), Undefined(), 1, "undefined never equal"},
        {i64, i64, 1, "int64 never equal"},
        {marked, Real(7), 1, "marked real is no plain real"},
        {Real(7), marked, -1, "plain real before marked"},
        {arr, arr, 1, "arrays never equal"},
    };
    // A result of 1 does not always mean larger: it is also the answer for values that cannot be
    // equal, even to themselves. 16777217 has no 32-bit float form and rounds to 16777216; as
    // floats, 0.1 and 0.10000001 lie about 7.5e-9 apart, under the precision of 1e-8.
    for (auto& c : cases)
        EXPECT_EQ(DS_CompareValues(&c.a, &c.b), c.expected) << c.what;
    // Each Str call made its own text, so each is released once. The array is shared by both sides
    // of its case and is released once after the loop.
    for (auto& c : cases) {
        if (c.a.Kind() == KIND_STRING && c.a.str != noText.str) VMValue_Free(&c.a);
        if (c.b.Kind() == KIND_STRING) VMValue_Free(&c.b);
    }
    VMValue_Free(&arr);

    CallNone("ds_set_precision", {0});
    VMValue x = Real(3);
    // A difference must be strictly below the precision to count as equal, and 0 is not below 0.
    EXPECT_EQ(DS_CompareValues(&x, &x), 1);  // nothing is equal at precision 0
    CallNone("ds_set_precision", {-0.5});
    // A negative precision is stored without its sign.
    EXPECT_EQ(DS_Precision(), 0.5);
}

TEST_F(DSValues, CombineSetAddMultiply) {
    struct {
        int op;
        VMValue cell, value;
        std::string expected;
    } cases[] = {
        {kDSCombineSet, Real(1), Str("t"), "t"},
        {kDSCombineAdd, Real(2), Real(3), "5"},
        {kDSCombineAdd, Str("ab"), Str("cd"), "abcd"},
        {kDSCombineAdd, Real(2), Str("x"), "x"},  // mixed: as set
        {kDSCombineMultiply, Real(2), Real(4), "8"},
        {kDSCombineMultiply, Str("s"), Real(4), "s"},
        {9, Real(2), Real(4), "2"},
    };
    // The cell is changed in place. The unknown operation 9 and the multiplication of a text leave
    // it as it was.
    for (auto& c : cases) {
        DS_CombineValues(c.op, &c.cell, &c.value);
        EXPECT_EQ(TextOf(c.cell), c.expected);
        // Cell and value are released separately, so after a set the cell must hold its own copy
        // of the text, not the value's pointer.
        VMValue_Free(&c.cell);
        VMValue_Free(&c.value);
    }
    VMValue longCell = Str(std::string(1500, 'a').c_str());
    VMValue more = Str(std::string(1500, 'b').c_str());
    DS_CombineValues(kDSCombineAdd, &longCell, &more);  // no fixed buffer to overflow
    EXPECT_EQ(TextOf(longCell).size(), 3000u);
    VMValue_Free(&longCell);
    VMValue_Free(&more);
}

TEST_F(DSValues, HexTextReadsEitherCaseAndDropsAnOddTail) {
    EXPECT_EQ(DS_HexToBytes("2d01aB"), (std::vector<uint8_t>{0x2d, 0x01, 0xab}));
    EXPECT_EQ(DS_HexToBytes("2D0"), (std::vector<uint8_t>{0x2d}));
    EXPECT_TRUE(DS_HexToBytes("").empty());
    CByteStream stream;
    stream.WriteInt32(0xab);
    // The integer is written lowest byte first and in upper case, AB 00 00 00. The text belongs to
    // the caller and goes back through VM_Free.
    char* hex = DS_StreamToHex(stream);
    EXPECT_STREQ(hex, "AB000000");
    VM_Free(hex);
}

TEST_F(DSValues, ByteFormKeepsKindsAndRefusesDamage) {
    VMValue arr = Undefined();
    VMValue s = Str("in");
    // The index packs row and column as row * 32000 + column, so 32001 is 1 * 32000 + 1. The array
    // keeps its own copy of the text, which is why s is still released below.
    Code_WriteIndexed(&arr, &s, 32001);  // row 1, column 1
    VMValue empty = Str("");
    VMValue marked = Real(4);
    marked.kind |= KIND_MARK_MAP;
    VMValue values[] = {Real(2.5), s, empty, arr, Undefined(), marked};
    CByteStream stream;
    for (VMValue& v : values)
        DS_WriteValue(stream, &v);
    char* hex = DS_StreamToHex(stream);
    CDSReader reader(DS_HexToBytes(hex));
    std::vector<std::string> read;
    // The stream holds no positions, so values must be read in the order they were written; a
    // failed read stops the test because the rest would be out of step.
    for (size_t i = 0; i < std::size(values); ++i) {
        VMValue v = Undefined();
        ASSERT_TRUE(reader.ReadValue(&v, false)) << i;
        // Kind and text are joined so that a lost mark or changed kind shows. The marked real
        // comes back as "0:4", a plain real.
        read.push_back(std::to_string(v.kind) + ":" + TextOf(v));
        if (i == 2) {
            EXPECT_EQ(v.str, nullptr);  // a string of length 0 comes back without text
        }
        if (i == 3) {
            EXPECT_NE(v.arr, arr.arr);  // arrays come back as new copies
        }
        VMValue_Free(&v);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"0:2.50", "1:in", "1:", "2:" + TextOf(arr),
                                              "5:undefined", "0:4"}));
    // The mark is written as its plain number: a reader never owns what it names.
    VMValue_Free(&arr);
    VMValue_Free(&s);
    VMValue_Free(&empty);

    struct {
        const char* hex;
        const char* what;
    } damaged[] = {{"01000000FFFFFFFF", "negative text length"},
                   {"0100000010000000", "text longer than the bytes"},
                   {"0200000001000000", "row without its length"},
                   {"07000000", "unknown kind"},
                   {"01000040", "mark on a string"},
                   {"00000000", "real without its bytes"}};
    // Lengths and counts have to be checked against the bytes that remain. The second text claims
    // 16 bytes and has none left; the fifth, read lowest byte first, is kind 0x40000001, a string
    // with a mark bit.
    for (auto& d : damaged) {
        CDSReader bad(DS_HexToBytes(d.hex));
        VMValue v = Undefined();
        EXPECT_FALSE(bad.ReadValue(&v, false)) << d.what;
        // A refused read must still leave the value in a state that can be released.
        VMValue_Free(&v);
    }
    VM_Free(hex);
}

TEST_F(DSValues, LegacyRecordsCarryARealAndATextEach) {
    // Kind 1 keeps the text, kind 0 the real; a list of the two read with the legacy flag.
    const std::string text = std::string("2D010000") + "02000000" +  // marker, count
                             "01000000" + "0000000000000000" + "02000000" + "6869" + "00000000" +
                             "0000000000000440" + "00000000";
    const double l = Num("ds_list_create", {});
    // The final argument 1 selects the legacy layout: kind, eight bytes of real, text length,
    // text. The first record is kind 1, real 0, length 2 and bytes 68 69, "hi"; the second is kind
    // 0 with the real 2.5 and length 0. Both fields are present whichever kind is used.
    VMValue r = Do("ds_list_read", {Real(l), Str(text.c_str()), Real(1)});
    VMValue_Free(&r);
    ASSERT_EQ(Num("ds_list_size", {Real(l)}), 2);
    EXPECT_EQ(Text(Do("ds_list_find_value", {Real(l), Real(0)})), "\"hi\"");
    EXPECT_EQ(Num("ds_list_find_value", {Real(l), Real(1)}), 2.5);
}

}  // namespace
