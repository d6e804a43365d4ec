// ds_map builtins: add, set, replace, keys of different kinds, bucket order, find next and
// previous, owned lists and maps, and the engine's maps of named fields.
#include "engine/support/ds_map.h"
#include "tests/support/ds_test_support.h"

namespace {

class DSMap : public DSTest {};

TEST_F(DSMap, AddSetReplaceResults) {
    const double m = Num("ds_map_create", {});
    EXPECT_EQ(Num("ds_map_add", {Real(m), Str("k"), Real(1)}), 1);
    EXPECT_EQ(Num("ds_map_add", {Real(m), Str("k"), Real(2)}), 0);
    EXPECT_EQ(Num("ds_map_find_value", {Real(m), Str("k")}), 1);
    EXPECT_EQ(Num("ds_map_replace", {Real(m), Str("n"), Real(3)}), 0);  // added
    EXPECT_EQ(Num("ds_map_replace", {Real(m), Str("n"), Real(4)}), 1);
    EXPECT_EQ(Text(Do("ds_map_set_post", {Real(m), Str("new"), Real(5)})), "5");
    EXPECT_EQ(Text(Do("ds_map_set_post", {Real(m), Str("new"), Real(6)})), "5");
    EXPECT_EQ(Text(Do("ds_map_set_pre", {Real(m), Str("new"), Real(7)})), "7");
    EXPECT_EQ(Text(Do("ds_map_set_pre", {Real(99), Str("new"), Real(7)})), "7");
    EXPECT_TRUE(MissingReported());
    EXPECT_EQ(Text(Do("ds_map_add", {Real(99), Str("a"), Real(1)})), "0");
    EXPECT_TRUE(MissingReported());
    EXPECT_EQ(Num("ds_map_size", {Real(m)}), 3);
    CallNone("ds_map_delete", {m, 12345});
    Do("ds_map_delete", {Real(m), Str("k")});
    EXPECT_EQ(Num("ds_map_exists", {Real(m), Str("k")}), 0);
    EXPECT_EQ(Text(Do("ds_map_find_value", {Real(m), Str("k")})), "undefined");
}

TEST_F(DSMap, KeysAreDistinctByKindAndBits) {
    const double m = Num("ds_map_create", {});
    Do("ds_map_add", {Real(m), Real(1), Str("real")});
    Do("ds_map_add", {Real(m), Str("1"), Str("text")});
    Do("ds_map_add", {Real(m), Real(0.1 + 0.2), Str("sum")});
    Do("ds_map_add", {Real(m), Real(0.3), Str("point3")});
    EXPECT_EQ(Num("ds_map_size", {Real(m)}), 4);
    EXPECT_EQ(Text(Do("ds_map_find_value", {Real(m), Real(1)})), "\"real\"");
    EXPECT_EQ(Text(Do("ds_map_find_value", {Real(m), Str("1")})), "\"text\"");
    EXPECT_EQ(Text(Do("ds_map_find_value", {Real(m), Real(0.3)})), "\"point3\"");
}

TEST_F(DSMap, KeysSharingAHashStayApart) {
    VMValue a = Str("k97872"), b = Str("k15860000");
    ASSERT_EQ(CDS_KeyMap::HashOf(&a), CDS_KeyMap::HashOf(&b));
    VMValue_Free(&a);
    VMValue_Free(&b);
    const double m = Num("ds_map_create", {});
    Do("ds_map_set", {Real(m), Str("k97872"), Real(1)});
    Do("ds_map_set", {Real(m), Str("k15860000"), Real(2)});
    EXPECT_EQ(Num("ds_map_size", {Real(m)}), 2);
    Do("ds_map_delete", {Real(m), Str("k15860000")});
    EXPECT_EQ(Num("ds_map_find_value", {Real(m), Str("k97872")}), 1);
    EXPECT_EQ(Num("ds_map_size", {Real(m)}), 1);
}

TEST_F(DSMap, IterationFollowsBucketsThenInsertion) {
    // With two buckets the keys' hash bits decide the order, not the order of adding.
    const double m = Num("ds_map_create", {Real(2)});
    std::vector<std::string> keys = {"a", "b", "c", "d", "e"};
    for (const std::string& k : keys)
        Do("ds_map_add", {Real(m), Str(k.c_str()), Real(0)});
    std::vector<std::string> expected;
    for (int bucket = 0; bucket < 2; ++bucket)
        for (const std::string& k : keys) {
            VMValue key = Str(k.c_str());
            if ((CDS_KeyMap::HashOf(&key) & 1u) == static_cast<uint32_t>(bucket))
                expected.push_back("\"" + k + "\"");
            VMValue_Free(&key);
        }
    std::vector<std::string> walked;
    VMValue key = Do("ds_map_find_first", {Real(m)});
    while (key.kind != KIND_UNDEFINED) {
        walked.push_back(Text(key));
        key = Do("ds_map_find_next", {Real(m), Str(walked.back().substr(1, 1).c_str())});
    }
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(Text(Do("ds_map_find_last", {Real(m)})), expected.back());
    EXPECT_EQ(Text(Do("ds_map_find_previous", {Real(m), Str(expected[1].substr(1, 1).c_str())})),
              expected[0]);
    EXPECT_EQ(Text(Do("ds_map_find_previous", {Real(m), Str(expected[0].substr(1, 1).c_str())})),
              "undefined");
    EXPECT_EQ(Text(Do("ds_map_find_next", {Real(m), Str("zz")})), "undefined");
}

TEST_F(DSMap, OwnedListsAndMaps) {
    const double m = Num("ds_map_create", {});
    const double l = Num("ds_list_create", {});
    const double inner = Num("ds_map_create", {});
    EXPECT_EQ(Num("ds_map_add_list", {Real(m), Str("a"), Real(l)}), 1);
    EXPECT_EQ(Num("ds_map_find_value", {Real(m), Str("a")}), l);  // unmarked
    EXPECT_EQ(Num("ds_map_add_list", {Real(m), Str("s"), Str("x")}), 0);
    EXPECT_TRUE(LastErrorHas("Invalid list index for value"));
    EXPECT_EQ(Num("ds_map_replace_map", {Real(m), Str("b"), Real(77)}), 0);
    EXPECT_TRUE(LastErrorHas("Invalid map index for value"));
    EXPECT_EQ(Num("ds_map_replace_map", {Real(m), Str("b"), Real(inner)}), 0);
    EXPECT_EQ(Num("ds_map_size", {Real(m)}), 2);

    const double keep = Num("ds_list_create", {});
    Do("ds_map_add_list", {Real(m), Str("keep"), Real(keep)});
    Do("ds_map_delete", {Real(m), Str("keep")});
    EXPECT_EQ(CallReal("ds_exists", {keep, kDSTypeList}), 1);  // delete leaves it alive
    CallNone("ds_map_destroy", {m});
    EXPECT_EQ(CallReal("ds_exists", {l, kDSTypeList}), 0);
    EXPECT_EQ(CallReal("ds_exists", {inner, kDSTypeMap}), 0);
    // A map owning itself ends its destroy.
    const double self = Num("ds_map_create", {});
    Do("ds_map_add_map", {Real(self), Str("me"), Real(self)});
    CallNone("ds_map_destroy", {self});
    EXPECT_EQ(CallReal("ds_exists", {self, kDSTypeMap}), 0);
}

TEST_F(DSMap, CopyAndMapsOfNamedFields) {
    const SMapPair pairs[] = {{"id", 3, nullptr}, {"status", 0, "ok"}, {"id", 9, nullptr}};
    const int made = DS_CreateMapFromPairs(3, pairs);
    EXPECT_EQ(Num("ds_map_size", {Real(made)}), 2);
    EXPECT_EQ(Num("ds_map_find_value", {Real(made), Str("id")}), 3);  // first value kept
    EXPECT_TRUE(DS_MapAddReal(made, "x", 1.5));
    EXPECT_TRUE(DS_MapAddString(made, "y", "t"));
    const double copy = Num("ds_map_create", {});
    Do("ds_map_add", {Real(copy), Str("old"), Real(1)});
    CallNone("ds_map_copy", {copy, static_cast<double>(made)});
    CallNone("ds_map_copy", {copy, copy});
    EXPECT_EQ(Num("ds_map_size", {Real(copy)}), 4);
    EXPECT_EQ(Text(Do("ds_map_find_value", {Real(copy), Str("status")})), "\"ok\"");
    DS_DestroyMap(made);
    EXPECT_EQ(CallReal("ds_exists", {static_cast<double>(made), kDSTypeMap}), 0);
    DS_DestroyMap(50);
    EXPECT_TRUE(MissingReported());
}

TEST_F(DSMap, WriteFormAndDuplicateKeysOnRead) {
    const double m = Num("ds_map_create", {});
    Do("ds_map_add", {Real(m), Str("a"), Real(1)});
    EXPECT_EQ(Text(Do("ds_map_write", {Real(m)})), "\"1:61:3FF0\"");
    const double e = Num("ds_map_create", {});
    EXPECT_EQ(Text(Do("ds_map_write", {Real(e)})), "\"\"");
    CallNone("ds_map_clear", {e});
    Do("ds_map_read", {Real(e), Str("3:6B:78,3:6B:79")});
    EXPECT_EQ(Num("ds_map_size", {Real(e)}), 2);
    EXPECT_EQ(Text(Do("ds_map_find_value", {Real(e), Str("k")})), "\"x\"");
    Do("ds_map_read", {Real(e), Str("0::3FE0")});  // real key 0, value 0.5
    EXPECT_EQ(Num("ds_map_find_value", {Real(e), Real(0)}), 0.5);
}

// A read empties the map and then takes the text field by field, whatever its shape: the
// character after the type is skipped unread, a digit pair makes a byte (an odd last digit
// is dropped), a field that is missing reads as 0, and bits 0 and 1 of the type say which
// side is a string.
TEST_F(DSMap, ReadTakesAnyTextFieldByField) {
    struct Case {
        const char* text;
        const char* key;
        const char* value;  // ds_map_find_value of the key, as text
    };
    const Case cases[] = {
        {"1:616:3FF0", "a", "1"},     // the key's odd last digit dropped
        {"1-61:3FF0", "a", "1"},      // the character after the type is not read
        {"5:61:3FF0", "a", "1"},      // '5' - '0' has bit 0 set and bit 1 clear
        {"1:61", "a", "0"},           // no value field
        {"3:6100:62", "a", "\"b\""},  // a text ends at a zero byte
    };
    for (const Case& c : cases) {
        const double m = Num("ds_map_create", {});
        Do("ds_map_add", {Real(m), Str("old"), Real(1)});
        Do("ds_map_read", {Real(m), Str(c.text)});
        EXPECT_EQ(Num("ds_map_size", {Real(m)}), 1) << c.text;
        EXPECT_EQ(Text(Do("ds_map_find_value", {Real(m), Str(c.key)})), c.value) << c.text;
        CallNone("ds_map_destroy", {m});
    }
}

}  // namespace
