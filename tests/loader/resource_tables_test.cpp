// The walked game data in the resource tables: every table the walk hands its chunk to, the
// asset lookups over them, and the game built from data/ prepared and started.
#include "engine/run/resource_tables.h"
#include "engine/graphics/surface.h"
#include "engine/texture/texture_table.h"

#include <gtest/gtest.h>

#include <string_view>

#include <algorithm>

#include "engine/base/runner_hooks.h"
#include "engine/code/code_compiled.h"
#include "engine/code/code_function.h"
#include "engine/code/code_table.h"
#include "engine/code/constants.h"
#include "engine/loader/game_loader.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/path/path_table.h"
#include "engine/room/room_data.h"
#include "engine/room/room_definitions.h"
#include "engine/room/room_draw.h"
#include "engine/room/room_layers.h"
#include "engine/room/room_switch.h"
#include "engine/room/room_table.h"
#include "engine/run/builtin_registration.h"
#include "engine/script/script_table.h"
#include "engine/sprite/sprite_table.h"
#include "engine/timeline/timeline.h"
#include "engine/timeline/timeline_table.h"
#include "tests/code/builtin_call.h"
#include "tests/code/value_test_support.h"
#include "tests/loader/loader_fixture.h"
#include "tests/test_paths.h"

using namespace loader_test;

namespace {

int FindSprite(const char* name) {
    return std::string(name) == "oWall" || std::string(name) == "sBox" ? 3 : -1;
}

class ResourceTables : public ::testing::Test {
protected:
    // The throwing exit goes in after the reset, so the reset cannot replace it. From then on a
    // loader exit shows up as an SExitCalled exception in the test instead of ending the whole
    // test process.
    void SetUp() override {
        Loader_ResetServices();
        InstallThrowingExit();
        Runner_InstallResourceTables();
    }
    // The tables, constants and services are reached through free functions and outlive the
    // fixture object, so whatever one test leaves would be seen by the next. This undoes what the
    // tests may have set, whether or not the one just run did so.
    void TearDown() override {
        Code_Function_FreeAll();
        Code_Constant_FreeAll();
        Code_Constant_SetAssetFinder(EConstantAssetKind::kSprite, nullptr);
        Script_Free();
        Object_FreeAll();
        Runner_FreeResourceTables();
        Room_Shutdown();
        Code_FreeTable();
        Code_SetCompiledTable(nullptr, 0);
        Loader_ResetServices();
    }
    // Calls a builtin with one string and returns its numeric answer. The argument is freed here,
    // not by the builtin. A result of another kind is reported, but its real member is still
    // returned, so a lookup that yields a string has to go through CallBuiltin directly.
    static double Asset(const char* builtin, const char* name) {
        VMValue arg = Str(name);
        VMValue result = CallBuiltin(builtin, {&arg});
        VMValue_Free(&arg);
        EXPECT_EQ(result.Kind(), KIND_REAL) << builtin << " " << name;
        return result.real;
    }
};

TEST_F(ResourceTables, TheWalkFillsEveryTableFromItsChunk) {
    // Static because the table is handed over by pointer: a local array would be gone by the time
    // TearDown replaces it.
    static const SCompiledCodeEntry kEntries[16] = {};
    Code_SetCompiledTable(kEntries, 16);
    std::vector<uint8_t> image = FormPack_Write(FixtureGame());
    CLogCapture log;
    ASSERT_TRUE(Walk(image));
    EXPECT_STREQ(Object_GetName(1), "oWall");
    ASSERT_NE(Object_Lookup(4), nullptr);
    // The fixture gives oPlayer the parent index 1. After the walk that index must have become a
    // pointer to the same object the table returns for 1.
    EXPECT_EQ(Object_Lookup(4)->parent, Object_Lookup(1));
    EXPECT_STREQ(Script_GetName(2), "scr_move");
    EXPECT_STREQ(Path_GetName(0), "pathLine");
    EXPECT_EQ(Path_Data(0)->GetNumber(), 3);
    ASSERT_TRUE(TimeLine_Exists(0));
    EXPECT_STREQ(TimeLine_GetName(0), "tlIntro");
    // The fixture's moments are at steps 10 and 20, so index 1 is the second moment and not a step
    // number.
    EXPECT_EQ(TimeLine_Data(0)->GetTime(1), 20);
    EXPECT_NE(TimeLine_Data(0)->GetEvent(0)->event, nullptr);
    EXPECT_EQ(Room_Find("rEmpty"), 1);
    EXPECT_EQ(Room_Data(0)->instances.size(), 2u);
    // The placed instances have ids 100001 and 100002, so 100010 can come from the header alone
    // and not from the highest id in use. The next tile id is likewise one past the header's
    // 10000005.
    EXPECT_EQ(Instance_LastId(), 100010);
    EXPECT_EQ(Room_NextTileId(), 10000006);
    // A placed instance's creation code became a code object in the code table.
    EXPECT_NE(Code_GetByIndex(Room_Data(0)->instances[0].codeObject), nullptr);
    // The fixture gives this instance -1 for its creation code, so there must be no code object to
    // find.
    EXPECT_EQ(Code_GetByIndex(Room_Data(0)->instances[1].codeObject), nullptr);
}

// Gives every chunk tagged `from` the tag `to`, which the walk accepts and skips.
void RetagChunks(std::vector<uint8_t>& image, const char* from, const char* to) {
    // Starts at 8, past the FORM tag and its length. Each chunk is a 4-byte tag, a 4-byte size and
    // the data, so a chunk at 8 with size 20 puts the next one at 36. Tags are overwritten in
    // place, which leaves every size and offset in the image valid.
    for (size_t at = 8; at + 8 <= image.size();) {
        uint32_t size = 0;
        std::memcpy(&size, image.data() + at + 4, 4);
        if (std::memcmp(image.data() + at, from, 4) == 0) std::memcpy(image.data() + at, to, 4);
        at += 8 + size;
    }
}

TEST_F(ResourceTables, EveryTableIsEmptiedBeforeAWalkEvenWithoutItsChunk) {
    std::vector<uint8_t> first = FormPack_Write(FixtureGame());
    // Copied before the first walk, because a walk patches the image it is given and the second
    // one needs the bytes as packed.
    std::vector<uint8_t> second = first;
    CLogCapture log;
    ASSERT_TRUE(Walk(first));
    // Without something in the tables first, the zero counts at the end would prove nothing.
    ASSERT_GT(Sprite_Count(), 0);
    ASSERT_GT(Object_Count(), 0);
    GUI_SetSize(100, 80);
    for (const char* tag : {"SPRT", "PATH", "SCPT", "TMLN", "OBJT", "ROOM"})
        RetagChunks(second, tag, "HELP");
    // 5 and 7 differ from the header's values, so finding the header's values after the walk shows
    // that the counters were set again.
    Instance_SetLastId(5);
    Room_SetLastTileID(7);
    ASSERT_TRUE(Walk(second));
    EXPECT_EQ(Instance_LastId(), 100010) << "the id counters are the header's";
    EXPECT_EQ(Room_LastTileId(), 10000005);
    const std::pair<const char*, int> counts[] = {
        {"sprites", Sprite_Count()},     {"paths", Path_Count()},     {"scripts", Script_Count()},
        {"timelines", TimeLine_Count()}, {"objects", Object_Count()}, {"rooms", Room_Count()},
    };
    // A count above zero here is left over from the first walk, since the second image has no
    // chunk with that table's tag.
    for (const auto& [what, count] : counts)
        EXPECT_EQ(count, 0) << what;
    int width = 0, height = 0;
    GUI_GetSize(&width, &height);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(height, -1);
}

TEST_F(ResourceTables, AssetLookupsSearchTheTablesThenTheConstants) {
    std::vector<uint8_t> image = FormPack_Write(FixtureGame());
    CLogCapture log;
    ASSERT_TRUE(Walk(image));
    Code_Function_FreeAll();
    InitResourceFunctions();
    Code_Constant_SetAssetFinder(EConstantAssetKind::kSprite, FindSprite);
    Code_Constant_AddReal("KEY_JUMP", 5);
    VMValue text = Str("seven");
    // The text is freed right after it is added, yet the lookup further down still expects
    // "seven", so the constant must not depend on the caller's value.
    Code_Constant_Add("KEY_NAME", &text);
    VMValue_Free(&text);
    struct SCase {
        const char* name;
        double index, type;
    };
    // Constants have a value but no asset type: KEY_JUMP gives 5 as its index and -1 as its type.
    // Names are case-sensitive, so key_jump is unknown to both builtins.
    const SCase cases[] = {
        {"oWall", 1, 0},  // an object and a sprite share the name: the object wins
        {"sBox", 3, 1},   {"pathLine", 0, 5},  {"tlIntro", 0, 8},    {"scr_move", 2, 6},
        {"rEmpty", 1, 3}, {"KEY_JUMP", 5, -1}, {"key_jump", -1, -1}, {"nothing", -1, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Asset("asset_get_index", c.name), c.index);
        EXPECT_EQ(Asset("asset_get_type", c.name), c.type);
    }
    // A constant is copied with its kind; a call that is not one string answers -1.
    VMValue arg = Str("KEY_NAME");
    // The returned string belongs to the caller and is freed apart from the argument.
    VMValue named = CallBuiltin("asset_get_index", {&arg});
    EXPECT_STREQ(named.str, "seven");
    VMValue_Free(&named);
    VMValue_Free(&arg);
    VMValue number = Real(1);
    VMValue bad = CallBuiltin("asset_get_index", {&number});
    EXPECT_EQ(bad.real, -1);
}

TEST_F(ResourceTables, TheGroupRegistersItsFamiliesInOrder) {
    Code_Function_FreeAll();
    InitResourceFunctions();
    // The sprite and background families register themselves among these.
    int ours = 0;
    for (int i = 0; i < BuiltinFunctionCount; ++i) {
        const std::string_view name = BuiltinFunctions[i].name;
        if (name == "font_set_cache_size") continue;  // among the sprite names
        // None of these prefixes begins with another, so a name is counted at most once.
        for (const char* prefix :
             {"font_", "path_", "script_", "timeline_", "object_", "room_", "asset_"})
            if (name.starts_with(prefix)) ++ours;
    }
    // The terms follow the order of the prefixes above and add up to 111. A failure shows the
    // total alone, so the family that changed has to be found by hand.
    EXPECT_EQ(ours, 16 + 33 + 5 + 11 + 23 + 21 + 2);
    // Ids may start at 0, so the comparison starts one below. Each family's first builtin must
    // then have a higher id than the one before it.
    int previous = -1;
    for (const char* first :
         {"background_exists", "font_exists", "path_exists", "script_exists", "timeline_exists",
          "object_exists", "room_exists", "asset_get_index"}) {
        int id = -1;
        ASSERT_TRUE(Code_Function_Lookup(first, &id)) << first;
        EXPECT_GT(id, previous) << first;
        previous = id;
    }
    EXPECT_STREQ(BuiltinFunctions[BuiltinFunctionCount - 1].name, "asset_get_type");
}

TEST_F(ResourceTables, TheGameOfDataIsInItsTablesAfterPrepareAndStarts) {
    const SRunnerHooks hooks = Runner_DefaultHooks();
    CLogCapture log;
    // Each hook works on what the one before it left behind, so the order is fixed and a failure
    // stops the test at once.
    ASSERT_TRUE(hooks.loadGame(DELVANIX_DATA_WIN));
    hooks.readGameHeader();
    ASSERT_TRUE(hooks.loadGameData());
    ASSERT_TRUE(hooks.prepareGame());
    const SGameData& d = GameData();
    int objects = 0;
    for (size_t i = 0; i < d.objects.size(); ++i) {
        // Absent objects keep their slot: they are skipped here, yet the table's count must equal
        // the full size of the list, so that indices mean the same in both.
        if (!d.objects[i].present) continue;
        ++objects;
        EXPECT_EQ(Object_GetName(int(i)), d.objects[i].record.name);
    }
    EXPECT_GT(objects, 0);
    EXPECT_EQ(Object_Count(), int(d.objects.size()));
    EXPECT_EQ(Script_Count(), int(d.scripts.size()));
    // An ASSERT, because the loop below uses the table's count to index the loaded rooms.
    ASSERT_EQ(Room_Count(), int(d.rooms.size()));
    for (int i = 0; i < Room_Count(); ++i)
        EXPECT_EQ(Room_GetName(i), d.rooms[size_t(i)].record.name);
    EXPECT_EQ(Code_Source(), ECodeSource::kCompiled);

    ASSERT_TRUE(StartGame());
    ASSERT_NE(Room_Current(), nullptr);
    std::vector<std::string> placed;
    // Collects the object name of each instance in the current room's active list, to compare with
    // the definition of the first room.
    for (CObjectInstance* at = Room_Current()->lists.active.first; at; at = at->next)
        placed.push_back(Object_GetName(at->objectIndex));
    std::vector<std::string> expected;
    for (const SRoomInstance& made : Room_Data(Room_First())->instances)
        expected.push_back(Object_GetName(made.object));
    // The start-up's Create events make the gamepad reader beside the placed instances.
    expected.push_back("oGamepad");
    // The active list need not follow the order of placement, so both sides are sorted. Duplicates
    // stay, so an object placed twice must also be found twice.
    std::sort(placed.begin(), placed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_FALSE(placed.empty());
    EXPECT_EQ(placed, expected);
    hooks.gameEnd();
    // The runner's shut-down steps for what the started game made, in their order: the game's
    // end carried its persistent instances, which would otherwise outlive their objects.
    for (const SRunnerHooks::Step* step :
         {&hooks.freeRooms, &hooks.freeInstances, &hooks.freeCarriedInstances})
        (*step)();
    // The start-up's screen surfaces are the runner's to free at shut-down.
    Surface_FreeAll();
    Texture_Shutdown();
    RunnerUnloadGame();
}

}  // namespace
