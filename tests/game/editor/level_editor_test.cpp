// The level editor: a typed name loads its file, the cursor follows the mouse on the grid,
// erasing, the palette's reach and wheel, the save question and Y, door targets' length, and
// the Test button with the return from a test.
#include <algorithm>
#include <filesystem>
#include <string>

#include "game/editor/level_file.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/editor/editor_room.h"

namespace game_test {
namespace {

constexpr int kEscape = 27, kKeyY = 89, kKeyN = 78, kKey4 = 52, kKeyE = 69, kBackspace = 8;

class LevelEditor : public EditorRoom {
protected:
    // A turn of the wheel and the step that sees it.
    void Wheel(int notches) {
        MouseWheel(notches);
        Frames(1);
    }
    void OpenLevel(const std::string& name) {
        Type(name + "\n");
        ASSERT_EQ(GetReal(Editor(), "status"), 1);
    }
    // The mouse over the Test button's middle; the button, or null when there is none.
    CObjectInstance* PointAtTestButton() {
        CObjectInstance* test = First(res::object::oTestButton);
        if (test)
            PointAt((GetReal(test, "bbox_left") + GetReal(test, "bbox_right")) / 2,
                    (GetReal(test, "bbox_top") + GetReal(test, "bbox_bottom")) / 2);
        return test;
    }
};

TEST_F(LevelEditor, ATypedNameOpensItsFileAndEntersEditWithTheButtons) {
    Enter(res::room::rLevelEditor);
    WriteSaved("levels/cave1.lvl",
               LevelText({"1X"}, {"A", "CAVE", "4", "4", "4", "NONE"}, {"DEEPER"}, {}));
    EXPECT_EQ(GetReal(Editor(), "status"), 0);
    EXPECT_EQ(CallReal("window_get_cursor"), -1);
    Type("CAVE1\n");
    EXPECT_EQ(GetReal(Editor(), "status"), 1);
    EXPECT_EQ(gm::Get(Editor(), "levelName").Str(), "CAVE1");
    for (int button : {res::object::oEditButton, res::object::oNewButton, res::object::oTestButton})
        EXPECT_EQ(InstanceCount(button), 1);
    EXPECT_EQ(Cell(Editor(), 0, 0), "1");
    ASSERT_EQ(InstanceCount(res::object::oExit), 1);
    EXPECT_EQ(gm::Get(First(res::object::oExit), "leadsTo").Str(), "DEEPER");
    EXPECT_EQ(CallReal("window_get_cursor"), 0);
    EXPECT_TRUE(gm::Get(First(res::object::oCursObj), "visible").Truth());
}

TEST_F(LevelEditor, TheCursorSnapsHalvesToEvenAndARightClickErasesABlock) {
    Enter(res::room::rLevelEditor);
    OpenLevel("NEW");
    CObjectInstance* cursor = First(res::object::oCursObj);
    PointAt(48, 100);
    EXPECT_EQ(GetReal(cursor, "x"), 32);
    PointAt(64, 100);
    EXPECT_EQ(GetReal(cursor, "x"), 64);
    // A block painted at (64, 96), erased cleanly.
    gm::Script(Editor(), Editor(), res::script::scrCreateTile, {"1", 64, 96});
    gm::Set(Editor(), "levelArray", "1", LevelCell(3, 5));
    PointAt(70, 100);
    EXPECT_EQ(GetGlobalReal("cleanSolids"), 1);
    const int rubble = InstanceCount(res::object::oRubble);
    Click(2);
    EXPECT_EQ(
        gm::Call(Editor(), Editor(), "instance_position", {72, 104, res::object::oBrick}).Real(),
        -4);
    EXPECT_EQ(InstanceCount(res::object::oRubble), rubble);
    EXPECT_EQ(Cell(Editor(), 3, 5), "0");
}

TEST_F(LevelEditor, ThePaletteReachFollowsProgressAndTheWheelWraps) {
    struct SCase {
        double tunnel1, tunnel2, reach;
    } const cases[] = {{0, 0, 23}, {0, 5, 18}, {3, 0, 21}, {2, 2, 10}, {0, -1, 10}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.tunnel1 * 10 + c.tunnel2);
        Enter(res::room::rLevelEditor, c.tunnel1, c.tunnel2);
        EXPECT_EQ(GetReal(Editor(), "dropMax"), c.reach);
        Stop();
    }
    Enter(res::room::rLevelEditor);
    // The wheel waits for a name.
    Wheel(1);
    EXPECT_EQ(GetReal(Editor(), "dropVal"), 0);
    OpenLevel("W");
    Key(kKey4);
    EXPECT_EQ(GetReal(Editor(), "dropMax"), 30);
    EXPECT_EQ(GetReal(First(res::object::oCursObj), "sprite_index"), res::sprite::sGoldBarTile);
    Wheel(-1);
    EXPECT_EQ(GetReal(Editor(), "dropVal"), 30);
    EXPECT_EQ(GetReal(First(res::object::oCursObj), "sprite_index"), res::sprite::sJetpackTile);
    Wheel(1);
    EXPECT_EQ(GetReal(Editor(), "dropVal"), 0);
}

TEST_F(LevelEditor, EscapeAsksToSaveAndYWritesTheFileAndLeavesForTheTitle) {
    Enter(res::room::rLevelEditor);
    OpenLevel("MINE");
    gm::Script(Editor(), Editor(), res::script::scrCreateTile, {"@", 16, 16});
    gm::Set(Editor(), "levelArray", "@", LevelCell(0, 0));
    WriteSaved("levels/test.tmp", "old");
    Key(kEscape);
    EXPECT_EQ(GetReal(Editor(), "status"), 9);
    EXPECT_EQ(InstanceCount(res::object::oEditButton), 0);
    TakeTexts();
    Frames(1);
    const std::vector<std::string> texts = TakeTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "92 116 SAVE LEVEL? (Y/N)"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "92 132 WARNING: NO EXIT!"), texts.end());
    Key(kKeyY);
    EXPECT_EQ(GetReal(Dp(), "room"), res::room::rTitle);
    EXPECT_EQ(ReadSaved("levels/mine.lvl").substr(0, 41), "@" + std::string(39, '0') + "\n");
    EXPECT_FALSE(Saved("levels/test.tmp"));
    EXPECT_EQ(GetGlobalReal("titleStart"), 2);
}

TEST_F(LevelEditor, ARefusedSaveSaysSoBelowTheWarningsAndTheQuestionStays) {
    Enter(res::room::rLevelEditor);
    OpenLevel("GOOD");
    // Written by hand: the name entry lets no name through that opens no file, so no input
    // reaches a refused save.
    gm::Set(Editor(), "levelName", "A..B");
    Key(kEscape);
    Key(kKeyY);
    EXPECT_EQ(GetReal(Editor(), "status"), 9);
    TakeTexts();
    Frames(1);
    const std::vector<std::string> texts = TakeTexts();
    for (const char* line : {"92 116 SAVE LEVEL? (Y/N)", "76 132 WARNING: NO ENTRANCE!",
                             "92 140 WARNING: NO EXIT!", "76 148 COULD NOT SAVE LEVEL!"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << line;
    // The warnings' offset is not raised after the last warning.
    EXPECT_EQ(GetReal(Editor(), "m"), 24);
    // The question goes on working: N leaves for the title without the file.
    Key(kKeyN);
    EXPECT_EQ(GetReal(Dp(), "room"), res::room::rTitle);
}

// A folder standing where the level's file goes: the save says so and the level stays in
// the editor, and once the folder is gone the same Y writes it.
TEST_F(LevelEditor, ASaveBlockedByAFolderSaysSoAndTheLevelStaysForTheNextSave) {
    Enter(res::room::rLevelEditor);
    OpenLevel("MINE");
    PointAt(24, 24);
    Click();
    const std::string painted = Cell(Editor(), 0, 0);
    ASSERT_NE(painted, "0");
    const std::string blocker = SaveArea() + "levels/mine.lvl";
    std::filesystem::create_directories(blocker);
    Key(kEscape);
    Key(kKeyY);
    EXPECT_EQ(GetReal(Dp(), "room"), res::room::rLevelEditor);
    EXPECT_EQ(GetReal(Editor(), "status"), 9);
    TakeTexts();
    Frames(1);
    const std::vector<std::string> texts = TakeTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "76 140 COULD NOT SAVE LEVEL!"), texts.end());
    EXPECT_EQ(Cell(Editor(), 0, 0), painted);
    std::filesystem::remove(blocker);
    Key(kKeyY);
    EXPECT_EQ(GetReal(Dp(), "room"), res::room::rTitle);
    EXPECT_EQ(ReadSaved("levels/mine.lvl").substr(0, 41), painted + std::string(39, '0') + "\n");
}

// The Edit button asks the level's seven questions, one Enter each; New asks to save and N
// starts the editor again; a press dragged off a button does nothing.
TEST_F(LevelEditor, EditAsksTheQuestionsInTurnAndNewStartsAgain) {
    Enter(res::room::rLevelEditor);
    OpenLevel("W");
    const auto press = [this](int object, bool release) {
        CObjectInstance* button = First(object);
        ASSERT_NE(button, nullptr);
        PointAt((GetReal(button, "bbox_left") + GetReal(button, "bbox_right")) / 2,
                (GetReal(button, "bbox_top") + GetReal(button, "bbox_bottom")) / 2);
        MouseButton(1, true);
        Frames(1);
        if (!release) PointAt(160, 120);  // off the button, held
        MouseButton(1, false);
        Frames(2);
    };
    press(res::object::oEditButton, false);
    EXPECT_EQ(GetReal(Editor(), "status"), 1);
    EXPECT_EQ(GetReal(First(res::object::oEditButton), "sprite_index"), res::sprite::sEditButton);
    press(res::object::oEditButton, true);
    EXPECT_EQ(GetReal(Editor(), "status"), 2);
    for (int button : {res::object::oEditButton, res::object::oNewButton, res::object::oTestButton})
        EXPECT_EQ(InstanceCount(button), 0) << button;
    // Each field keeps its text and takes what is typed after it; one Enter, one question.
    const struct {
        const char* typed;
        const char* field;
        const char* value;
    } answers[] = {
        {"X\n", "levelName", "WX"},         {"\n", "author", "ANONYMOUS"}, {"\n", "music", "CAVE"},
        {"\b5\n", "lifeStart", "5"},        {"9\n", "bombStart", "49"},    {"\n", "ropeStart", "4"},
        {"\b\b\b\bB2\n", "nextLevel", "B2"}};
    double status = 2;
    for (const auto& answer : answers) {
        for (const char* c = answer.typed; *c; ++c)
            Key(*c == '\n' ? 13 : *c == '\b' ? kBackspace : int(*c));
        EXPECT_EQ(gm::Get(Editor(), answer.field).Str(), answer.value) << answer.field;
        EXPECT_EQ(GetReal(Editor(), "status"), status == 8 ? 1 : ++status) << answer.field;
    }
    EXPECT_EQ(InstanceCount(res::object::oNewButton), 1);

    press(res::object::oNewButton, true);
    EXPECT_EQ(GetReal(Editor(), "status"), 10);
    TakeTexts();
    Frames(1);
    const std::vector<std::string> texts = TakeTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "92 116 SAVE LEVEL? (Y/N)"), texts.end());
    Key(kKeyN);
    Frames(1);
    EXPECT_EQ(GetReal(Dp(), "room"), res::room::rLevelEditor);
    EXPECT_EQ(GetReal(Editor(), "status"), 0);
    EXPECT_EQ(gm::Get(Editor(), "levelName").Str(), "");
}

TEST_F(LevelEditor, ADoorTargetTakesThirtyEightCharacters) {
    Enter(res::room::rLevelEditor);
    OpenLevel("D");
    gm::Script(Editor(), Editor(), res::script::scrCreateTile, {"X", 64, 96});
    PointAt(70, 100);
    Key(kKeyE);
    ASSERT_EQ(GetReal(Editor(), "status"), 11);
    EXPECT_EQ(InstanceCount(res::object::oTestButton), 0);
    Type(std::string(37, 'A') + "BC");
    EXPECT_EQ(gm::Get(Editor(), "textEdit").Str(), std::string(37, 'A') + "B");
    Key(kBackspace);
    Type("Z\n");
    EXPECT_EQ(GetReal(Editor(), "status"), 1);
    EXPECT_EQ(gm::Get(First(res::object::oExit), "leadsTo").Str(), std::string(37, 'A') + "Z");
    EXPECT_EQ(InstanceCount(res::object::oTestButton), 1);
}

TEST_F(LevelEditor, TheTestButtonWritesTheTestCopyAndTheReturnReloadsIt) {
    Enter(res::room::rLevelEditor);
    OpenLevel("TRY");
    // The palette's first code, the entrance, painted with a click on the second cell.
    PointAt(40, 40);
    Click();
    ASSERT_EQ(Cell(Editor(), 1, 1), "@");
    // The Test button clicked: the mouse over its middle, pressed, then let go.
    CObjectInstance* test = PointAtTestButton();
    ASSERT_NE(test, nullptr);
    MouseButton(1, true);
    Frames(1);
    EXPECT_EQ(GetReal(test, "sprite_index"), res::sprite::sTestButtonPressed);
    MouseButton(1, false);
    bool played = false;
    for (int k = 0; k < 3 && !played; ++k) {
        Frames(1);
        played = GetReal(Dp(), "room") == res::room::rLoadLevel;
    }
    EXPECT_TRUE(played);
    EXPECT_EQ(ReadSaved("levels/test.tmp").substr(41, 42), "0@" + std::string(38, '0') + "\n0");
    EXPECT_EQ(gm::Global("testLevel").Str(), "TRY");
    GoTo(res::room::rLevelEditor);
    EXPECT_EQ(GetReal(Editor(), "status"), 1);
    EXPECT_EQ(Cell(Editor(), 1, 1), "@");
    EXPECT_EQ(InstanceCount(res::object::oEntrance), 1);
    EXPECT_EQ(InstanceCount(res::object::oNewButton), 1);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// A test copy that cannot be written (a folder stands at its path) keeps the editor and the
// typed level, says so as a refused save does, and the next Test once the path is free plays.
TEST_F(LevelEditor, ATestBlockedByAFolderStaysInTheEditorWithTheLevel) {
    Enter(res::room::rLevelEditor);
    OpenLevel("TRY");
    PointAt(40, 40);
    Click();
    ASSERT_EQ(Cell(Editor(), 1, 1), "@");
    const std::string blocker = SaveArea() + kTestLevelPath;
    std::filesystem::create_directories(blocker);
    const auto clickTest = [&] {
        ASSERT_NE(PointAtTestButton(), nullptr);
        MouseButton(1, true);
        Frames(1);
        MouseButton(1, false);
        Frames(3);
    };
    ASSERT_NO_FATAL_FAILURE(clickTest());
    EXPECT_EQ(GetReal(Dp(), "room"), res::room::rLevelEditor);
    EXPECT_EQ(GetReal(Editor(), "status"), 1);
    EXPECT_EQ(gm::Global("testLevel").Str(), "");
    EXPECT_EQ(Cell(Editor(), 1, 1), "@");
    TakeTexts();
    Frames(1);
    const std::vector<std::string> texts = TakeTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "76 116 COULD NOT SAVE LEVEL!"), texts.end());
    std::filesystem::remove(blocker);
    ASSERT_NO_FATAL_FAILURE(clickTest());
    EXPECT_EQ(GetReal(Dp(), "room"), res::room::rLoadLevel);
    EXPECT_EQ(ReadSaved(kTestLevelPath).substr(41, 2), "0@");
}

TEST_F(LevelEditor, ATestPlayStartsWithTheTypedValuesUnclamped) {
    StubScript("scrPlayerLife");
    StubScript("scrPlayerBombs");
    StubScript("scrPlayerRopes");
    Enter(res::room::rLevelEditor);
    OpenLevel("T");
    gm::Set(Editor(), "lifeStart", "0");
    gm::Set(Editor(), "bombStart", "150");
    gm::Set(Editor(), "ropeStart", "7");
    const size_t before = StubCalls().size();
    gm::Script(Editor(), Editor(), res::script::scrTestLevel);
    std::vector<std::string> starts;
    for (const SStubCall& call :
         std::vector<SStubCall>(StubCalls().begin() + long(before), StubCalls().end()))
        if (call.arguments.size() == 2 && call.arguments[0] == -1)
            starts.push_back(call.script + " " + std::to_string(int(call.arguments[1])));
    EXPECT_EQ(starts, (std::vector<std::string>{"scrPlayerLife 0", "scrPlayerBombs 150",
                                                "scrPlayerRopes 7"}));
    EXPECT_EQ(gm::Global("nextCustomLevel").Str(), "T");
    EXPECT_EQ(GetGlobalReal("customLevel"), 1);
    EXPECT_TRUE(Saved("levels/test.tmp"));
}

}  // namespace
}  // namespace game_test
