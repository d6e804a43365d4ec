// Preparing the room table: creation code carried as text is compiled, in room order, and
// a failure stops the preparation; compiled games have nothing to compile.
#include "engine/room/room_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/code/code_compiled.h"
#include "engine/code/code_table.h"
#include "engine/room/room_layers.h"
#include "tests/object/object_fixture.h"
#include "tests/path/builtin_test_support.h"

namespace {

class RoomTable : public ::testing::Test {
protected:
    void SetUp() override {
        Code_SetCompiledTable(nullptr, 0);
        std::memcpy(form_ + 8, "x = ", 5);
        Code_SetGameData(form_, sizeof form_, nullptr, 0);
    }
    void TearDown() override {
        Room_TableShutdown();
        Code_FreeTable();
        Code_SetGameData(nullptr, 0, nullptr, 0);
        Code_SetCompiledTable(nullptr, 0);
    }
    // One room whose creation code is the text at the offset (0: none).
    static void LoadRoom(uint32_t textOffset) {
        RecordList<SRoomRecord> records(1);
        records[0].present = true;
        records[0].record.name = "rText";
        records[0].record.codeObject = Code_AddByIndex(int(textOffset), false);
        Room_Load(records);
        Room_SetLastInstanceID(100000);
        Room_SetLastTileID(10000000);
    }
    uint8_t form_[16] = {};
    CQuietErrors quiet_;
};

TEST_F(RoomTable, TextCreationCodeThatDoesNotCompileStopsThePreparation) {
    LoadRoom(0);
    EXPECT_TRUE(Room_Prepare());
    LoadRoom(8);
    EXPECT_FALSE(Room_Prepare()) << "no compiler is installed";
    EXPECT_TRUE(LastErrorHas("COMPILATION ERROR in room script\n"));
    static const SCompiledCodeEntry kEntries[1] = {};
    Code_SetCompiledTable(kEntries, 1);
    EXPECT_TRUE(Room_Prepare());
}

class RoomSprites : public ObjectTest {};

TEST_F(RoomSprites, InstancesShowingTheSpriteRecomputeTheirBoxInBothLists) {
    MakeObject(0);
    CObjectInstance* shown = Make(0);
    CObjectInstance* other = Make(0);
    CObjectInstance* asleep = Make(0);
    for (CObjectInstance* at : {shown, other, asleep}) {
        at->spriteIndex = at == other ? 4 : 3;
        at->bboxDirty = false;
    }
    room.active.Remove(asleep);
    room.deactivated.Append(asleep);
    EXPECT_EQ(Room_MarkSpriteBBoxesDirty(3), 0);
    EXPECT_TRUE(shown->bboxDirty);
    EXPECT_TRUE(asleep->bboxDirty);
    EXPECT_FALSE(other->bboxDirty);
}

}  // namespace
