// The game library is the one list of compiled functions: the build's code list is derived
// from it, the data's records bind to its entries, and formpack refuses a record naming a
// function the library lacks.
#include <cstring>
#include <fstream>

#include "engine/loader/game_data.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "tests/game/game_harness.h"
#include "tests/test_paths.h"
#include "tools/formpack/manifest.h"

namespace game_test {
namespace {

// Hands back the result slot untouched. The duplicate-name test only needs an address to register
// and never runs it, so one body serves each entry.
VMValue* Nothing(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

TEST(GameCode, TheBuildsCodeListIsTheLibrarysTableInOrder) {
    std::vector<std::string> errors;
    std::ifstream in(DELVANIX_CODE_LIST);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const SManifestFile list = Manifest_Parse("code.txt", text, errors);
    ASSERT_TRUE(errors.empty());
    const auto& table = GameCode_Table();
    // Ends the test on a mismatch, since the loop reads table[k] for each parsed record and would
    // run past a shorter table.
    ASSERT_EQ(list.records.size(), table.size());
    for (size_t k = 0; k < table.size(); ++k) {
        EXPECT_EQ(list.records[k].index, int(k));
        EXPECT_EQ(list.records[k].name, table[k].name);
        // Strictly less, so this checks the sort order and the absence of repeats at once. k == 0
        // is tested first so that table[k - 1] isn't read before the start.
        EXPECT_TRUE(k == 0 || std::strcmp(table[k - 1].name, table[k].name) < 0);
        // Exactly one of the two pointers is set in an entry: both null or both set makes the
        // sides equal and fails.
        EXPECT_NE(table[k].script != nullptr, table[k].code != nullptr) << table[k].name;
    }
}

TEST(GameCode, ATableWithARepeatedNameIsRefused) {
    CGameCodeTable table;
    table.AddScript("qvs_Script_b", Nothing);
    table.AddScript("qvs_Script_a", Nothing);
    std::string duplicate;
    // Finish sorts: b was added before a, yet a comes first afterwards. A finished table still
    // takes entries, and the next Finish names the repeat.
    EXPECT_TRUE(table.Finish(&duplicate));
    EXPECT_STREQ(table.Entries()[0].name, "qvs_Script_a");
    table.AddScript("qvs_Script_a", Nothing);
    EXPECT_FALSE(table.Finish(&duplicate));
    EXPECT_EQ(duplicate, "qvs_Script_a");
}

TEST(GameCode, FormpackRefusesARecordNamingAMissingFunction) {
    std::vector<std::string> errors;
    SManifestSet set;
    set.code = Manifest_Parse("code.txt", "[0 qvs_Script_README]\n", errors);
    set.scripts = Manifest_Parse("scripts.txt", "[0 README]\n[1 scrLater]\n", errors);
    set.objects = Manifest_Parse("objects.txt", "[0 oA]\nevent = Step\n", errors);
    SPackGame game;
    EXPECT_FALSE(Manifest_Build(set, game, errors));
    // The parses share this vector, so a count of two also means they reported nothing. README
    // finds entry 0 and raises no error, and the build goes on past its first failure.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "objects.txt:2: compiled function qvs_Object_oA_Step_0 does not exist");
    EXPECT_EQ(errors[1], "scripts.txt:2: compiled function qvs_Script_scrLater does not exist");
}

using GameCodeBinding = GameHarness;

// Scripts of the data run the library's functions: their code index is the entry's position.
TEST_F(GameCodeBinding, ScriptRecordsNameTheirLibraryEntries) {
    StartRealData();
    const SGameData& d = GameData();
    const auto& table = GameCode_Table();
    int bound = 0, held = 0;
    for (size_t k = 0; k < d.scripts.size(); ++k) {
        const SScriptChunkRecord& s = d.scripts[k].record;
        if (s.codeIndex < 0) {  // a held slot
            ++held;
            continue;
        }
        // Negative indexes were skipped above, so the cast can't wrap; the assert guards the table
        // read that follows.
        ASSERT_LT(size_t(s.codeIndex), table.size());
        EXPECT_EQ("qvs_Script_" + s.name, table[size_t(s.codeIndex)].name);
        ++bound;
    }
    EXPECT_EQ(bound + held, int(d.scripts.size()));
    EXPECT_GT(bound, 0);
    EXPECT_EQ(d.scripts[0].record.name, "README");
    EXPECT_EQ(d.scripts[6].record.name, "dp_main_menu");
    EXPECT_EQ(d.scripts[34].record.name, "setCollisionBounds");
    EXPECT_EQ(res::script::dp_main_menu, 6);
}

}  // namespace
}  // namespace game_test
