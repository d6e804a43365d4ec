// Custom levels in rLoadLevel: the browser's list, pages and missing-file message, start values
// clamped from the browser, the entrance chosen by the previous level, and the end of a run.
#include <algorithm>
#include <string>

#include "game/editor/level_file.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/editor/editor_room.h"

namespace game_test {
namespace {

// Plays saved levels through rLoadLevel, which is reached in two ways: by typing a name in the
// browser, or with the customLevel globals set as if a level had just been left. Tests that need
// level files write them before entering a room. Drawn messages are checked through DrawnNow,
// whose lines hold position and text together, and the built level through instance counts,
// positions and globals.
constexpr int kEnter = 13, kDown = 40;

class CustomPlay : public EditorRoom {
protected:
    // The info lines are author, music, life, bombs, ropes and next level, in that order, so
    // starts needs three entries. File names are in lower case here, while the browser shows and
    // takes capitals.
    void SaveLevel(const std::string& name, const std::vector<std::string>& rows,
                   const std::vector<std::string>& starts = {"4", "4", "4"},
                   const std::vector<std::string>& doors = {}) {
        WriteSaved(
            "levels/" + name + ".lvl",
            LevelText(rows, {"ME", "CAVE", starts[0], starts[1], starts[2], "NONE"}, doors, {}));
    }
    // Texts from earlier frames are thrown away first; otherwise an old line could pass for one
    // still drawn.
    std::vector<std::string> DrawnNow() {
        TakeTexts();
        Frames(1);
        return TakeTexts();
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& line) {
        return std::find(texts.begin(), texts.end(), line) != texts.end();
    }
};

TEST_F(CustomPlay, TheBrowserListsTenToAPageAndHidesBangNames) {
    for (int k = 0; k < 10; ++k)
        SaveLevel("l" + std::to_string(k), {});
    SaveLevel("!secret", {});
    // Neither this nameless file nor !secret is counted, which leaves ten levels and a single
    // page.
    WriteSaved("levels/.lvl", "");
    Enter(res::room::rLoadLevel);
    EXPECT_EQ(GetReal(Browser(), "numLevels"), 10);
    EXPECT_TRUE(Has(DrawnNow(), "224 96 1/1"));
    Stop();
    RemoveSaveArea();
    // l10 to l20 all have two digits, so sorting as text keeps them in number order and L20 comes
    // eleventh, alone on page two.
    for (int k = 0; k < 11; ++k)
        SaveLevel("l" + std::to_string(k + 10), {});
    Enter(res::room::rLoadLevel);
    EXPECT_TRUE(Has(DrawnNow(), "224 96 1/2"));
    Key(kDown);
    const std::vector<std::string> texts = DrawnNow();
    EXPECT_TRUE(Has(texts, "224 96 2/2"));
    // Names are listed sorted, so the last on the second page.
    EXPECT_TRUE(Has(texts, "40 112 L20"));
    EXPECT_FALSE(Has(texts, "40 120 L19"));
}

TEST_F(CustomPlay, AMissingLevelShowsTheMessageForSixtySteps) {
    Enter(res::room::rLoadLevel);
    Type("NOPE\n");
    EXPECT_TRUE(Has(DrawnNow(), "32 224 NO SUCH LEVEL EXISTS!"));
    EXPECT_EQ(InstanceCount(res::object::oMenuSel), 10);
    Frames(60);
    EXPECT_TRUE(Has(DrawnNow(), "32 224 PRESS ESCAPE TO RETURN TO TITLE."));
    // A name that could be a path is refused the same way.
    gm::Set(Browser(), "levelName", "../X");
    // The message shares its place with the prompt seen just before, so finding it again proves a
    // new refusal.
    Key(kEnter);
    EXPECT_TRUE(Has(DrawnNow(), "32 224 NO SUCH LEVEL EXISTS!"));
}

TEST_F(CustomPlay, TheBrowserClampsTheStartValuesAndBuildsTheLevel) {
    StubScript("scrPlayerLife");
    StubScript("scrPlayerBombs");
    StubScript("scrPlayerRopes");
    // Life 0 is raised to 1, bombs 150 are lowered to 99 and ropes 7 are kept.
    SaveLevel("start", {"@0X", "1111"}, {"0", "150", "7"});
    Enter(res::room::rLoadLevel);
    Type("START\n");
    EXPECT_EQ(GetReal(Browser(), "status"), 1);
    EXPECT_EQ(InstanceCount(res::object::oMenuSel), 0);
    EXPECT_EQ(InstanceCount(res::object::oLoadButton), 0);
    EXPECT_EQ(CallReal("window_get_cursor"), -1);
    EXPECT_EQ(InstanceCount(res::object::oLevel), 1);
    EXPECT_EQ(InstanceCount(res::object::oGame), 1);
    EXPECT_GE(InstanceCount(res::object::oBrick), 4);
    std::vector<std::string> calls;
    // The calls looked for have -1 first and the start value second; others are passed over.
    for (const SStubCall& call : StubCalls())
        if (call.arguments.size() == 2 && call.arguments[0] == -1)
            calls.push_back(call.script + " " + std::to_string(int(call.arguments[1])));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "scrPlayerLife 1"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "scrPlayerBombs 99"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "scrPlayerRopes 7"), calls.end());
    EXPECT_EQ(gm::Global("nextCustomLevel").Str(), "NONE");
    EXPECT_EQ(gm::Global("prevCustomLevel").Str(), "START");
}

TEST_F(CustomPlay, ADoorOfLevelALeadsToTheEntranceOfBThatLeadsBackToA) {
    // Row 0: an entrance with no target nearest the corner; row 20: the one back to A.
    std::vector<std::string> rows(32, "");
    rows[0] = "00@";
    rows[20] = std::string(30, '0') + "@X";
    // Targets belong to the doors in reading order: none for the entrance in row 0, A for the one
    // in row 20, C for the exit beside it.
    SaveLevel("b", rows, {"4", "4", "4"}, {"", "A", "C"});
    Enter(res::room::rLevelEditor);
    gm::SetGlobal("customLevel", 1);
    gm::SetGlobal("nextCustomLevel", "B");
    gm::SetGlobal("prevCustomLevel", "A");
    GoTo(res::room::rLoadLevel);
    CObjectInstance* player = First(res::object::oPlayer);
    ASSERT_NE(player, nullptr);
    // Column 30, row 20 gives (504, 344); the entrance in row 0 would have given (56, 24).
    EXPECT_EQ(GetReal(player, "x"), 16 + 16 * 30 + 8);
    EXPECT_EQ(GetReal(player, "y"), 16 + 16 * 20 + 8);
    // The next level has no file: the run ends.
    gm::SetGlobal("nextCustomLevel", "GONE");
    Call("room_goto", {double(res::room::rLoadLevel)});
    Frames(2);
    EXPECT_EQ(GetReal(Dp(), "room"), res::room::rEndCustom);
}

}  // namespace
}  // namespace game_test
