// Preparing the room table: creation code carried as text is compiled, in room order, and
// a failure stops the preparation; compiled games have nothing to compile.
#include "engine/room/room_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/code/code_compiled.h"
#include "engine/code/code_table.h"
#include "engine/loader/game_data.h"
#include "engine/platform/console_log.h"
#include "engine/room/room_definitions.h"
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
        Room_Shutdown();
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

// A placed instance whose creation code does not compile ends the preparation of its room
// only: the next room is still prepared (and reports its own failure), and the answer is
// false.
TEST_F(RoomTable, AnInstanceThatDoesNotCompileSkipsTheRestOfItsRoomOnly) {
    std::string logged;
    auto previous = DebugConsole().SetSink([&](std::string_view line) { logged.append(line); });
    RecordList<SRoomRecord> records(2);
    for (auto& entry : records) {
        entry.present = true;
        entry.record.name = "rPlaced";
        entry.record.codeObject = Code_AddByIndex(0, false);
        SRoomInstance placed;
        placed.codeObject = Code_AddByIndex(8, false);
        entry.record.instances = {placed, placed};
    }
    Room_Load(records);
    Room_SetLastInstanceID(100000);
    Room_SetLastTileID(10000000);
    EXPECT_FALSE(Room_Prepare());
    DebugConsole().SetSink(std::move(previous));
    size_t reports = 0;
    for (size_t at = logged.find("COMPILATION ERROR in room script"); at != std::string::npos;
         at = logged.find("COMPILATION ERROR in room script", at + 1))
        ++reports;
    EXPECT_EQ(reports, 2u) << logged;
}

// A game carrying its code as text keeps each room's source text as the room's creation code
// text, the text a started room carries into a save.
TEST_F(RoomTable, TextCreationCodeIsTheRoomsCreationCodeText) {
    LoadRoom(8);
    EXPECT_EQ(Room_Data(0)->creationCodeText, "x = ");
    LoadRoom(0);
    EXPECT_EQ(Room_Data(0)->creationCodeText, "");
}

// The walk's reset and the unload both leave no room order behind: a game whose header gives
// none has no neighbours in it, whatever the game before gave.
TEST_F(RoomTable, InitAndShutdownEmptyTheRoomsAndTheirOrder) {
    for (void (*empty)() : {Room_Init, Room_Shutdown}) {
        LoadRoom(0);
        GameData().header.roomOrder = {2, 0, 1};
        ASSERT_EQ(Room_Next(0), 1);
        empty();
        EXPECT_EQ(Room_Count(), 0);
        EXPECT_TRUE(GameData().header.roomOrder.empty());
        EXPECT_EQ(Room_Next(0), -1);
        EXPECT_EQ(Room_Previous(0), -1);
    }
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
