// json_encode and json_decode: the written form, wrapping of texts that are not objects,
// malformed texts, round trips of nested lists and maps, and integers beyond 32 bits.
#include "engine/support/json_functions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/support/ds_list.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"
#include "tests/buffer/buffer_fixture.h"

namespace {

// Runs json_encode and json_decode through the builtin call interface against the shared tables of
// lists and maps. Encoding takes a map id and returns text, while decoding takes text and returns
// a new map id, or -1 on failure. Nested containers are values whose real part is the id of
// another list or map and whose kind carries a mark bit. Since ids live in global tables, those
// are emptied before and after each test.
class JsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        int id;
        // Registration lasts for the whole process, so the lookup keeps later tests from
        // registering the functions twice.
        if (!Code_Function_Lookup("json_encode", &id)) Json_RegisterFunctions();
        DS_DestroyAll();
    }
    void TearDown() override { DS_DestroyAll(); }
    std::string Encode(int map) { return CallText("json_encode", {a_.Real(map)}); }
    int Decode(const char* text) {
        return static_cast<int>(CallReal("json_decode", {a_.Text(text)}));
    }
    // Gives null both for an unknown map and for an absent key. The result points into the map's
    // own entry, so it must not be used after the map is destroyed.
    static const VMValue* Member(int map, const char* key) {
        VMValue k;
        VMValue_SetString(&k, key);
        const SMapEntry* e = DS_GetMap(map) ? DS_GetMap(map)->Find(&k) : nullptr;
        VMValue_Free(&k);
        return e ? &e->value : nullptr;
    }
    Args a_;
};

TEST_F(JsonTest, AMapEncodesInThePlainForm) {
    // A pair holds a key, a real and a text. A null text selects the real, so this member is the
    // number 1, while the next pair gives the string a/b.
    const SMapPair one[] = {{"x", 1, nullptr}};
    EXPECT_EQ(Encode(DS_CreateMapFromPairs(1, one)), "{ \"x\": 1.000000 }");
    const SMapPair slash[] = {{"s", 0, "a/b"}};
    EXPECT_EQ(Encode(DS_CreateMapFromPairs(1, slash)), "{ \"s\": \"a\\/b\" }");
    EXPECT_EQ(Encode(DS_CreateMapFromPairs(0, nullptr)), "{ }");
    // No map has this id, since the tables were emptied before the test, and the result is an
    // empty text.
    EXPECT_EQ(Encode(987), "");
}

TEST_F(JsonTest, NestedListsAndMapsRoundTrip) {
    const char* text =
        "{ \"list\": [ 1.500000, \"two\", { \"deep\": [ ] } ], \"map\": { \"k\": 2.000000 } }";
    const int map = Decode(text);
    ASSERT_GE(map, 0);
    const std::string encoded = Encode(map);
    const int again = Decode(encoded.c_str());
    // Two encodings are compared, not the source text, so the check does not depend on members
    // keeping their source order.
    EXPECT_EQ(Encode(again), encoded);
    // Both members came back as marked containers.
    const VMValue* list = Member(map, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->kind & KIND_MARK_LIST);
    EXPECT_EQ(DS_GetList(static_cast<int64_t>(list->real))->Size(), 3);
    EXPECT_NE(encoded.find("\"k\": 2.000000"), std::string::npos);
    EXPECT_NE(encoded.find("\"deep\": [ ]"), std::string::npos);
}

TEST_F(JsonTest, IntegersBeyond32BitsDecodeExactly) {
    // Signed 32 bits end at 2147483647 and -2147483648, so the first two values would be clipped
    // or wrapped on such a path. A double holds both exactly.
    const int map = Decode("{ \"big\": 3000000000, \"neg\": -5000000000, \"small\": 7 }");
    ASSERT_GE(map, 0);
    EXPECT_EQ(Member(map, "big")->real, 3000000000.0);
    EXPECT_EQ(Member(map, "neg")->real, -5000000000.0);
    EXPECT_EQ(Member(map, "small")->real, 7.0);
}

TEST_F(JsonTest, LargeRealsEncodeWholeAndDecodeToThemselves) {
    // The last value is the largest finite double, with 309 digits before the point. Finding the
    // six decimals and the closing brace shows that the text was not cut short.
    for (double x : {1e56, -1e100, 1e308, 1.7976931348623157e308}) {
        const SMapPair pair[] = {{"r", x, nullptr}};
        const std::string encoded = Encode(DS_CreateMapFromPairs(1, pair));
        EXPECT_NE(encoded.find(".000000 }"), std::string::npos) << encoded;
        const int again = Decode(encoded.c_str());
        ASSERT_GE(again, 0);
        EXPECT_EQ(Member(again, "r")->real, x);
    }
}

TEST_F(JsonTest, TextsThatAreNotObjectsAreWrappedAndMalformedOnesFailCleanly) {
    struct Case {
        const char* text;
        const char* defaultText;  // the "default" string; null: -1 expected
    };
    // A text that does not parse is kept whole as a string, spaces included. Both an unclosed
    // array and one with a bracket too many take this path.
    const Case cases[] = {
        {"hello", "hello"},      {"  {bad}  ", "  {bad}  "},  // not JSON as an object: kept as text
        {"[1,2", "[1,2"},        {"[1,2]]", "[1,2]]"},       {"", ""},
        {"{\"a\":", nullptr},  // quotes make the text wrap fail as well
        {"say \"hi\"", nullptr},
    };
    for (const Case& c : cases) {
        const int map = Decode(c.text);
        if (!c.defaultText) {
            EXPECT_EQ(map, -1) << c.text;
            continue;
        }
        ASSERT_GE(map, 0) << c.text;
        const VMValue* value = Member(map, "default");
        ASSERT_NE(value, nullptr) << c.text;
        EXPECT_EQ(std::string(value->str ? value->str : ""), c.defaultText);
    }
    // An array becomes a list under "default"; a real becomes its text with two decimals.
    const VMValue* list = Member(Decode("[1,2]"), "default");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->kind & KIND_MARK_LIST);
    const VMValue* number =
        Member(static_cast<int>(CallReal("json_decode", {a_.Real(3.14159)})), "default");
    ASSERT_NE(number, nullptr);
    EXPECT_STREQ(number->str, "3.14");
    // Null members are left out; a null element is the real 0.
    const int nulls = Decode("{ \"a\": null, \"b\": [ null ] }");
    EXPECT_EQ(Member(nulls, "a"), nullptr);
    // The null element keeps its place in the list, so item 0 exists and can be read.
    EXPECT_EQ(DS_GetList(static_cast<int64_t>(Member(nulls, "b")->real))->GetItem(0)->real, 0.0);
}

}  // namespace
