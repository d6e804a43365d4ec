// The level file's bytes, its round trip and CR LF reading, the repaired writer (blank cells,
// doors without an instance), bounded counts, and the tile codes in the editor and in play.
#include <algorithm>
#include <string>

#include "game/editor/level_file.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/editor/editor_room.h"

namespace game_test {
namespace {

using gm::Value;

// Drives the level editor's writer and reader through files in the save area, comparing bytes,
// editor variables and instances. The fixture enters the editor room and fills six text fields.
// Tests then paint cells, set texts on the painted instances, and write the level or read one back
// into the same editor instance. A cell lives in two places, the editor's levelArray and an
// instance at its pixel position, and tests set them together or apart to see what the file takes
// from each. The last two tests leave files aside and check the scripts that turn tile codes into
// instances.
constexpr const char* kFields[] = {"author",    "music",     "lifeStart",
                                   "bombStart", "ropeStart", "nextLevel"};
// Pairs with kFields by index, and this is also the order of the lines in the file. The three
// start values are held as text, which is how they are compared after a read.
constexpr const char* kInfo[] = {"ME", "ICE", "3", "2", "1", "NEXT"};

class LevelFile : public EditorRoom {
protected:
    void SetUp() override {
        Enter(res::room::rLevelEditor);
        editor_ = Editor();
        ASSERT_NE(editor_, nullptr);
        for (int k = 0; k < 6; ++k)
            gm::Set(editor_, kFields[k], kInfo[k]);
    }
    // Cell (i, j) maps to pixel (16 + 16 * i, 16 + 16 * j), so cell (39, 31) lies at (640, 512).
    // The grid entry is set here as well, so that grid and instance agree.
    void Paint(const char* code, int i, int j) {
        gm::Script(editor_, editor_, res::script::scrCreateTile, {code, 16 + 16 * i, 16 + 16 * j});
        gm::Set(editor_, "levelArray", code, LevelCell(i, j));
    }
    // Needs an instance of the object already at the cell, so Paint comes first. A miss fails the
    // ASSERT, which leaves this helper but not the calling test.
    void SetOnAt(int object, int i, int j, const char* name, const char* text) {
        const Value found =
            gm::Call(editor_, editor_, "instance_position", {16 + 16 * i, 16 + 16 * j, object});
        ASSERT_TRUE(found.Truth());
        gm::SetOn(found.Int(), name, text);
    }
    // Each call writes levels/out.lvl again. The file stays behind, and the round trip test reads
    // it a second time by name.
    std::string Written() {
        EXPECT_TRUE(LevelFile_Write(editor_, editor_, "levels/out.lvl"));
        return ReadSaved("levels/out.lvl");
    }
    // A handle of 0.5 or less counts as a failed open, and the read is then skipped.
    void ReadBack(const std::string& name) {
        const double file = LevelFile_Open(editor_, editor_, name.c_str());
        ASSERT_GT(file, 0.5);
        LevelFile_Read(editor_, editor_, file);
    }
    std::vector<std::string> Info() { return {std::begin(kInfo), std::end(kInfo)}; }

    CObjectInstance* editor_ = nullptr;
};

TEST_F(LevelFile, TheBytesAreTheRowsTheSixLinesAndTheCountedNamesWithNothingAfter) {
    EXPECT_EQ(Written(), LevelText({}, Info(), {}, {}));
    EXPECT_EQ(Written().substr(Written().size() - 3), "0\n0");
    Paint("I", 0, 0);
    Paint("I", 39, 31);
    SetOnAt(res::object::oMsgSign, 0, 0, "message", "HELLO THERE");
    SetOnAt(res::object::oMsgSign, 39, 31, "message", "BYE");
    std::vector<std::string> rows(32, "");
    rows[0] = "I";
    // Thirty-nine empty cells and the sign fill the 40 columns of the last row.
    rows[31] = std::string(39, '0') + "I";
    const std::string expected = LevelText(rows, Info(), {}, {"HELLO THERE", "BYE"});
    EXPECT_EQ(Written(), expected);
    // The tail is 19 characters: 4 for the two counts with their line breaks, 11 for the first
    // text, 1 line break and 3 for BYE.
    EXPECT_EQ(expected.substr(expected.size() - 19), "0\n2\nHELLO THERE\nBYE");
}

TEST_F(LevelFile, ARoundTripAndACrLfCopyGiveTheSameGridFieldsDoorsAndSigns) {
    Paint("@", 2, 1);
    Paint("X", 5, 3);
    Paint("I", 7, 3);
    Paint("$", 8, 3);
    // Entrances and exits share one name list. The entrance at (2, 1) comes before the exit at (5,
    // 3), which makes BACK entry 0 and ON entry 1.
    SetOnAt(res::object::oEntrance, 2, 1, "leadsTo", "BACK");
    SetOnAt(res::object::oExit, 5, 3, "leadsTo", "ON");
    SetOnAt(res::object::oMsgSign, 7, 3, "message", "READ ME");
    const std::string text = Written();
    std::string crlf;
    // A reader that kept the carriage return would leave it on the end of the texts, and the
    // comparisons below would fail.
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteSaved("levels/crlf.lvl", crlf);
    for (const std::string name : {"levels/out.lvl", "levels/crlf.lvl"}) {
        SCOPED_TRACE(name);
        // The painted values are still in the editor, so the grid is overwritten first; otherwise
        // a read that did nothing would pass the cell checks.
        for (int j = 0; j < kLevelRows; ++j)
            for (int i = 0; i < kLevelColumns; ++i)
                gm::Set(editor_, "levelArray", "?", LevelCell(i, j));
        gm::Set(editor_, "author", "");
        ReadBack(name);
        EXPECT_EQ(Cell(editor_, 2, 1), "@");
        EXPECT_EQ(Cell(editor_, 5, 3), "X");
        EXPECT_EQ(Cell(editor_, 8, 3), "$");
        EXPECT_EQ(Cell(editor_, 39, 31), "0");
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(gm::Get(editor_, kFields[k]).Str(), kInfo[k]);
        EXPECT_EQ(GetReal(editor_, "exitNamesNum"), 2);
        EXPECT_EQ(gm::Get(editor_, "exitNames", 0).Str(), "BACK");
        EXPECT_EQ(gm::Get(editor_, "exitNames", 1).Str(), "ON");
        EXPECT_EQ(GetReal(editor_, "signNamesNum"), 1);
        EXPECT_EQ(gm::Get(editor_, "signNames", 0).Str(), "READ ME");
    }
}

TEST_F(LevelFile, BlankCellsAndDoorsWithoutAnInstanceKeepTheRowsAndNamesInStep) {
    // An empty cell and a cell of two characters are each written as a single 0, so the row stays
    // one character per column and starts 00XX.
    gm::Set(editor_, "levelArray", "", LevelCell(0, 0));
    gm::Set(editor_, "levelArray", "XY", LevelCell(1, 0));
    // Door and sign codes painted without their instances still take their lines.
    gm::Set(editor_, "levelArray", "X", LevelCell(2, 0));
    Paint("X", 3, 0);
    SetOnAt(res::object::oExit, 3, 0, "leadsTo", "SECOND");
    std::vector<std::string> rows(32, "");
    rows[0] = "00XX";
    // The door at (2, 0) has no instance to ask for a name and gets an empty line. Without that
    // line SECOND would move up to the wrong door.
    EXPECT_EQ(Written(), LevelText(rows, Info(), {"", "SECOND"}, {}));
}

TEST_F(LevelFile, CountsAreBoundedAndStopAtTheEndOfTheFile) {
    // The tail starts at the door count, and the expected numbers are names actually read. The
    // cases share one editor, so the empty tail also shows that the counts of 2 and 2 before it
    // are reset.
    struct SCase {
        const char* tail;
        double doors, signs;
    } const cases[] = {
        {"99999999\nA\nB", 2, 0},      // the names there are, not the count
        {"-3\n1\nS", 0, 1},            // a negative count reads nothing
        {"2\nA\nB\n3\nS1\nS2", 2, 2},  // fewer signs than stated
        {"", 0, 0},                    // the file ends after the next level
        {"0\n2\nS1\n", 0, 2},          // the last sign's text is empty
        {"2\nA\n\n1\n", 2, 1},         // so are the last door's and the only sign's
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.tail);
        std::string text = Grid({});
        for (const char* line : kInfo)
            text += std::string(line) + "\n";
        text += c.tail;
        WriteSaved("levels/counts.lvl", text);
        ReadBack("levels/counts.lvl");
        EXPECT_EQ(GetReal(editor_, "exitNamesNum"), c.doors);
        EXPECT_EQ(GetReal(editor_, "signNamesNum"), c.signs);
    }
}

TEST_F(LevelFile, TileCodesInTheEditorClearTheCellAndSetTheDepth) {
    Paint("b", 0, 0);
    ASSERT_EQ(InstanceCount(res::object::oBatTile), 1);
    Paint("1", 0, 0);
    // The bat tile is counted after a full frame, by which time the replaced instance is gone.
    Frames(1);
    EXPECT_EQ(InstanceCount(res::object::oBatTile), 0);
    CObjectInstance* brick = nullptr;
    int bricks = 0;
    gm::With(res::object::oBrick, editor_, editor_, [&](CObjectInstance* s, CObjectInstance*) {
        if (gm::GetReal(s, "x") == 16 && gm::GetReal(s, "y") == 16) {
            brick = s;
            ++bricks;
        }
    });
    ASSERT_EQ(bricks, 1);
    EXPECT_EQ(GetReal(brick, "sprite_index"), res::sprite::sBrick);
    EXPECT_EQ(GetReal(brick, "depth"), 100);
    Paint("@", 0, 5);
    EXPECT_EQ(GetReal(gm::Instance(gm::Get(editor_, "obj").Int()), "depth"), 59);
    Paint("@", 39, 5);
    // Column 39 gives 98 where column 0 gave 59: 39 columns apart and 39 deeper.
    EXPECT_EQ(GetReal(gm::Instance(gm::Get(editor_, "obj").Int()), "depth"), 98);
    // A large tile goes only from its origin cell.
    Paint("Y", 10, 10);
    Paint("1", 11, 10);
    EXPECT_EQ(InstanceCount(res::object::oYetiKingTile), 1);
    Paint("1", 10, 10);
    Frames(1);
    EXPECT_EQ(InstanceCount(res::object::oYetiKingTile), 0);
}

TEST_F(LevelFile, TileCodesInPlayMakeTheirObjectsAtTheirOffsets) {
    // Runs the in-play script at (16, 16) and returns the instance whose id it left in the
    // editor's obj, so the positions below are 16 plus an offset: the bar's (24, 28) is (8, 12).
    auto play = [&](const char* code) {
        gm::Script(editor_, editor_, res::script::scrCreateTileObj, {code, 16, 16});
        return gm::Instance(gm::Get(editor_, "obj").Int());
    };
    CObjectInstance* bar = play("$");
    EXPECT_EQ(GetReal(bar, "object_index"), res::object::oGoldBar);
    EXPECT_EQ(GetReal(bar, "x"), 24);
    EXPECT_EQ(GetReal(bar, "y"), 28);
    CObjectInstance* rope = play("R");
    EXPECT_EQ(GetReal(rope, "object_index"), res::object::oRopePile);
    EXPECT_EQ(GetReal(rope, "x"), 24);
    EXPECT_EQ(GetReal(rope, "y"), 27);
    EXPECT_EQ(GetReal(rope, "cost"), 0);
    EXPECT_EQ(GetReal(rope, "forSale"), 0);
    // The rock's x may fall anywhere from 22 to 26, so several are made to test the range; its y
    // is fixed.
    for (int k = 0; k < 8; ++k) {
        CObjectInstance* rock = play("r");
        EXPECT_EQ(GetReal(rock, "object_index"), res::object::oRock);
        EXPECT_GE(GetReal(rock, "x"), 22);
        EXPECT_LE(GetReal(rock, "x"), 26);
        EXPECT_EQ(GetReal(rock, "y"), 28);
    }
    CObjectInstance* jaws = play("{");
    EXPECT_EQ(GetReal(jaws, "object_index"), res::object::oJaws);
    EXPECT_EQ(InstanceCount(res::object::oJaws), 1);
    EXPECT_EQ(InstanceCount(res::object::oWaterSwim), 8);
    // Adding 15 gives a tile's last pixel, so the bounds are inclusive. From 16 to 79 is 64 pixels
    // and from 16 to 47 is 32, which eight 16-pixel tiles fill as four by two.
    double left = 1e9, top = 1e9, right = 0, bottom = 0;
    gm::With(res::object::oWaterSwim, editor_, editor_, [&](CObjectInstance* s, CObjectInstance*) {
        left = std::min(left, gm::GetReal(s, "x"));
        top = std::min(top, gm::GetReal(s, "y"));
        right = std::max(right, gm::GetReal(s, "x") + 15);
        bottom = std::max(bottom, gm::GetReal(s, "y") + 15);
    });
    EXPECT_EQ(left, 16);
    EXPECT_EQ(top, 16);
    EXPECT_EQ(right, 79);
    EXPECT_EQ(bottom, 47);
    // A code of neither table leaves obj alone.
    gm::Set(editor_, "obj", 7);
    play("0");
    EXPECT_EQ(GetReal(editor_, "obj"), 7);
}

}  // namespace
}  // namespace game_test
