// The constant table: built-in values, the two lookups, asset names, game constants.
#include "engine/code/constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/game_options.h"
#include "engine/code/vm_array.h"
#include "engine/host/dialogs.h"
#include "engine/platform/console_log.h"
#include "tests/code/value_test_support.h"

namespace {

// Gives each test an empty constant table and a captured console log. The table, the asset finders
// and the game options are global, so TearDown clears all three, whether or not the test touched
// them.
class ConstantsTest : public ValueTest {
protected:
    void SetUp() override {
        ValueTest::SetUp();
        host::SetHeadless(true);
        // The sink appends to this object's log, so the previous sink must be back before the
        // fixture goes away.
        previousSink_ = DebugConsole().SetSink([this](std::string_view line) { log_ += line; });
        DebugConsole().SetEchoToStdout(false);
    }
    void TearDown() override {
        Code_Constant_FreeAll();
        // Runs up to kCount, so an asset kind added to the enum is cleared without a change here.
        for (int k = 0; k < static_cast<int>(EConstantAssetKind::kCount); ++k)
            Code_Constant_SetAssetFinder(static_cast<EConstantAssetKind>(k), nullptr);
        Option_Init();
        DebugConsole().SetSink(previousSink_);
        DebugConsole().SetEchoToStdout(true);
        ValueTest::TearDown();
    }
    // The real stored under a name (case-insensitive lookup); NaN when absent.
    static double RealOf(const char* name) {
        const VMValue* v = Code_Constant_Lookup(name);
        // NaN compares unequal to everything, itself included, so a missing name or a value that
        // is not a real fails whatever number the test expects.
        return v && v->kind == KIND_REAL ? v->real : std::nan("");
    }
    std::string log_;

private:
    TConsole::Sink previousSink_;
};

TEST_F(ConstantsTest, BuiltInsHaveTheirExactValuesInOrder) {
    Code_Constant_InitBuiltIns(false);
    // Indices 0 to 367 are the 368 general constants and 368 to 449 the 82 system ones, 450
    // together. Inserting a constant shifts the indices after it and breaks the checks below.
    ASSERT_EQ(Code_Constant_Count(), 450);
    EXPECT_STREQ(Code_Constant_NameAt(0), "self");
    EXPECT_STREQ(Code_Constant_NameAt(367), "timezone_utc") << "last before the system group";
    EXPECT_STREQ(Code_Constant_NameAt(368), "os_unknown") << "system constants follow";
    EXPECT_STREQ(Code_Constant_NameAt(449), "fb_login_forcing_safari");
    for (int i = 0; i < Code_Constant_Count(); ++i)
        EXPECT_EQ(Code_Constant_ValueAt(i)->kind, KIND_REAL) << Code_Constant_NameAt(i);

    // A sample of names, picked out by value. Some values break a run, such as local at -7 after
    // global at -5, and two names may share one, as c_silver and c_ltgray do.
    const struct {
        const char* name;
        double value;
    } cases[] = {
        {"self", -1},
        {"other", -2},
        {"all", -3},
        {"noone", -4},
        {"global", -5},
        {"local", -7},
        {"true", 1},
        {"pi", static_cast<double>(static_cast<float>(M_PI))},
        {"pr_trianglefan", 6},
        {"c_orange", 4235519},
        {"c_silver", 12632256},
        {"c_ltgray", 12632256},
        {"bm_zero", 1},
        {"bm_src_alpha_sat", 11},
        {"mb_any", -1},
        {"vk_left", 37},
        {"vk_ralt", 165},
        {"gp_axisrv", 32788},
        {"ev_user15", 25},
        {"ev_gui", 64},
        {"dll_stdcall", 1},
        {"cr_size_nesw", -6},
        {"cr_size_all", -22},
        {"phy_joint_angle", 8},
        {"phy_joint_motor_speed", 7},
        {"phy_debug_render_collision_pairs", 64},
        {"os_windows", 0},
        {"os_llvm_winphone", 65543},
        {"device_tablet", 2},
        {"browser_ie_mobile", 10},
        {"achievement_challenge_launched", 1011},
        {"asset_timeline", 8},
        {"ds_type_priority", 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RealOf(c.name), c.value) << c.name;
    // The table holds pi at float precision. The literal pins the resulting double, independently
    // of the cast used in the case above.
    EXPECT_EQ(RealOf("pi"), 3.1415927410125732);
    for (int i = 0; i < Code_Constant_Count(); ++i) {
        // Applies to every name with the cursor prefix, so a cursor added later is covered as
        // well.
        if (std::strncmp(Code_Constant_NameAt(i), "cr_", 3) == 0) {
            EXPECT_NE(Code_Constant_ValueAt(i)->real, -5) << "the cursors skip -5";
        }
    }
}

TEST_F(ConstantsTest, SteamSupportLeavesOutTheCallingConventions) {
    Code_Constant_InitBuiltIns(true);
    // Two fewer than the 450 without Steam support, namely the two dll_ names looked up next.
    // Other constants keep their values.
    EXPECT_EQ(Code_Constant_Count(), 448);
    EXPECT_EQ(Code_Constant_Lookup("dll_cdecl"), nullptr);
    EXPECT_EQ(Code_Constant_Lookup("dll_stdcall"), nullptr);
    EXPECT_EQ(RealOf("ty_string"), 1);
    EXPECT_EQ(RealOf("fa_readonly"), 1);
}

TEST_F(ConstantsTest, LookupIgnoresCaseButNameResolutionDoesNot) {
    Code_Constant_InitBuiltIns(false);
    EXPECT_EQ(RealOf("VK_LEFT"), 37);
    // Starts as undefined so that a failed resolution can be shown to leave it alone.
    VMValue out = Undefined();
    EXPECT_FALSE(Code_Constant_ResolveName("VK_LEFT", &out));
    EXPECT_EQ(out.kind, KIND_UNDEFINED) << "left untouched";
    ASSERT_TRUE(Code_Constant_ResolveName("vk_left", &out));
    EXPECT_EQ(out.kind, KIND_REAL);
    EXPECT_EQ(out.real, 37);
    EXPECT_EQ(Code_Constant_Lookup("no_such_constant"), nullptr);
    EXPECT_EQ(Code_Constant_Lookup(nullptr), nullptr);
    EXPECT_FALSE(Code_Constant_ResolveName(nullptr, &out));
}

// The finders follow the resolver's contract: an asset index when the name matches exactly,
// otherwise -1.
int FindObject(const char* name) {
    return std::strcmp(name, "shared") == 0 ? 4 : -1;
}
int FindSprite(const char* name) {
    return std::strcmp(name, "shared") == 0 || std::strcmp(name, "sOnly") == 0 ? 9 : -1;
}
// Returns index 0 for its one room, the value that a test for "greater than zero" would wrongly
// take as missing.
int FindRoomCaseSensitive(const char* name) {
    return std::strcmp(name, "rTitle") == 0 ? 0 : -1;
}

TEST_F(ConstantsTest, AssetNamesComeBeforeConstantsInSearchOrder) {
    // The constants get values no finder returns, so 77 or 78 in a result would show that the
    // constant table was asked before the assets.
    Code_Constant_AddReal("shared", 77);
    Code_Constant_AddReal("sOnly", 78);
    // Installed in the order room, sprite, object, while "shared" must still resolve to the
    // object. The search order thus comes from the asset kind and not from the order of these
    // calls.
    Code_Constant_SetAssetFinder(EConstantAssetKind::kRoom, FindRoomCaseSensitive);
    Code_Constant_SetAssetFinder(EConstantAssetKind::kSprite, FindSprite);
    Code_Constant_SetAssetFinder(EConstantAssetKind::kObject, FindObject);
    const struct {
        const char* name;
        bool found;
        double value;
    } cases[] = {
        {"shared", true, 4},  // object before sprite before constant
        {"sOnly", true, 9},   // sprite before constant
        {"rTitle", true, 0},  // index 0 counts as found
        {"rtitle", false, 0},
    };
    for (const auto& c : cases) {
        VMValue out = Undefined();
        EXPECT_EQ(Code_Constant_ResolveName(c.name, &out), c.found) << c.name;
        // On a miss the output is not written, so its real is read only for names that were found.
        if (c.found) {
            EXPECT_EQ(out.real, c.value) << c.name;
        }
    }
}

TEST_F(ConstantsTest, TheNewestOfTwoEqualNamesWins) {
    Code_Constant_AddReal("twice", 1);
    Code_Constant_AddReal("twice", 2);
    // The older entry stays in the table and is merely hidden. Both the lookup that ignores case
    // and the exact resolution must agree on the newer one.
    EXPECT_EQ(Code_Constant_Count(), 2);
    EXPECT_EQ(RealOf("TWICE"), 2);
    VMValue out = Undefined();
    ASSERT_TRUE(Code_Constant_ResolveName("twice", &out));
    EXPECT_EQ(out.real, 2);
}

TEST_F(ConstantsTest, ValuesAreCopiedByKindAndFreedWithTheTable) {
    VMValue text = Str("hello");
    Code_Constant_Add("greeting", &text);
    // The source is altered and then freed before the constant is read, so the check passes only
    // if the table took its own copy of the characters.
    text.str[0] = 'J';
    VMValue_Free(&text);

    VMValue array = Undefined();
    // Writing to an undefined value turns it into an array, here with the single element 5.
    VMValue_SetReal(Code_ArrayElementForWrite(&array, 0), 5);
    Code_Constant_Add("numbers", &array);
    // Unlike the string, the array is shared: one reference belongs to this variable and one to
    // the table.
    EXPECT_EQ(array.arr->refCount, 2);

    int marker = 0;
    VMValue pointer;
    VMValue_SetPointer(&pointer, &marker);
    Code_Constant_Add("where", &pointer);

    const VMValue* stored = Code_Constant_Lookup("greeting");
    ASSERT_EQ(stored->kind, KIND_STRING);
    EXPECT_STREQ(stored->str, "hello");
    VMValue resolved = Undefined();
    ASSERT_TRUE(Code_Constant_ResolveName("greeting", &resolved));
    EXPECT_NE(resolved.str, stored->str) << "resolution hands out its own copy";
    // The resolved copy belongs to the caller and is freed here, whereas the looked-up value stays
    // the property of the table.
    VMValue_Free(&resolved);
    EXPECT_EQ(Code_Constant_Lookup("where")->ptr, &marker) << "all 8 pointer bytes kept";

    // Drops the table's reference, which takes the array's count from 2 back to 1. The variable's
    // own reference still has to be released.
    Code_Constant_FreeAll();
    EXPECT_EQ(Code_Constant_Count(), 0);
    EXPECT_EQ(array.arr->refCount, 1);
    VMValue_Free(&array);
}

TEST_F(ConstantsTest, NameRules) {
    // A name needs a letter or underscore first, with digits allowed after that. The last case is
    // refused because of its two bytes outside ASCII.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"KEY_CONF", true}, {"_x9", true},    {"a", true},
        {"", false},        {nullptr, false}, {"9lives", false},
        {"a-b", false},     {"a b", false},   {"caf\xc3\xa9", false},  // only ASCII letters count
    };
    for (const auto& c : cases)
        EXPECT_EQ(Code_Constant_IsValidName(c.text), c.valid) << (c.text ? c.text : "(null)");
}

TEST_F(ConstantsTest, TextNamesAreTrimmedAndInvalidOnesReported) {
    EXPECT_TRUE(Code_Constant_AddFromText(" \t KEY_JUMP\r\n", "5"));
    EXPECT_STREQ(Code_Constant_NameAt(0), "KEY_JUMP");
    EXPECT_EQ(RealOf("KEY_JUMP"), 0) << "the value text is not read";
    EXPECT_TRUE(log_.empty());

    // The blanks around the name are trimmed before the message is built. The double space in it
    // belongs to the wording, as the report for "bad-name" further down has it too.
    EXPECT_FALSE(Code_Constant_AddFromText("  1st ", "1"));
    EXPECT_NE(log_.find("Constant name 1st  is not valid."), std::string::npos) << log_;
    EXPECT_EQ(Code_Constant_Count(), 1);
}

TEST_F(ConstantsTest, PrepareDefinesTheGameConstantsInOrder) {
    const char* names[] = {"KEY_CONF",     "KEY_BUY",  "KEY_RUN", "KEY_ITEM",
                           "KEY_ATTACK",   "KEY_JUMP", "dt",      "ALOT",
                           "FIND_NEAREST", "FIND_HOR", "FIND_UP", "FIND_DOWN"};
    const char* values[] = {"14",     "11",         "8",  "7",  "6",  "5",
                            "1 / 30", "2147483647", "-1", "-2", "-3", "-4"};
    SOptionRecord record;
    for (int i = 0; i < 12; ++i)
        record.constants.push_back({names[i], values[i]});
    Option_Apply(record, 14);
    Code_Constant_InitBuiltIns(false);
    ASSERT_TRUE(Code_Constant_Prepare());
    // The 12 game constants are appended to the 450 built-ins, so the first one has index 450.
    ASSERT_EQ(Code_Constant_Count(), 462);
    for (int i = 0; i < 12; ++i) {
        EXPECT_STREQ(Code_Constant_NameAt(450 + i), names[i]);
        // Each is stored as 0, even KEY_CONF with the text "14", because the value text is not
        // evaluated at this stage.
        EXPECT_EQ(RealOf(names[i]), 0) << names[i];
    }

    // An invalid name stops the preparation; what came before it stays defined.
    Code_Constant_FreeAll();
    // Only "first" is defined. The bad second name ends the loop, so "never" is not reached and
    // the count stays at 1.
    record.constants = {{"first", "1"}, {"bad-name", "2"}, {"never", "3"}};
    Option_Apply(record, 14);
    EXPECT_FALSE(Code_Constant_Prepare());
    EXPECT_EQ(Code_Constant_Count(), 1);
    EXPECT_NE(log_.find("Constant name bad-name  is not valid."), std::string::npos);

    // An absent name is reported as an empty one.
    Code_Constant_FreeAll();
    record.constants = {{std::nullopt, "1"}};
    Option_Apply(record, 14);
    EXPECT_FALSE(Code_Constant_Prepare());

    Code_Constant_FreeAll();
    // Resets the options, which still hold the record with the absent name, so that preparing has
    // no constants to go through and succeeds.
    Option_Init();
    EXPECT_TRUE(Code_Constant_Prepare()) << "no constants: nothing to do";
    EXPECT_EQ(Code_Constant_Count(), 0);
}

}  // namespace
