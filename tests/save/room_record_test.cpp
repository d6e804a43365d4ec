// The room and instance records of a saved game: a written room reads back equal, and the
// writes after a second read repeat the first byte for byte.
#include <gtest/gtest.h>

#include "engine/code/buffer_fields.h"
#include "tests/save/save_fixture.h"

namespace {

std::vector<uint8_t> Written(const CRoomData& room) {
    CSaveBuffer buffer;
    room.WriteToBuffer(&buffer);
    return buffer.Bytes();
}

// A new detached room read from the bytes; null when the read fails.
std::unique_ptr<CRoomData> ReadBack(const std::vector<uint8_t>& bytes) {
    CSaveBuffer buffer(bytes);
    auto room = std::make_unique<CRoomData>();
    const bool ok = room->ReadFromBuffer(&buffer);
    EXPECT_TRUE(buffer.AtEnd());
    if (ok) return room;
    room->DiscardDetachedInstances();
    return nullptr;
}

void Discard(std::unique_ptr<CRoomData>& room) {
    if (room) room->DiscardDetachedInstances();
    room.reset();
}

class RoomRecord : public SaveTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoomRecord, WriteReadGivesEqualStateAndTheThirdWriteRepeatsTheFirst) {
    const int slots = GetParam();  // 0: named-variable lists, else compiled slots
    Instance_SetSlotCount(slots);
    first_.creationCodeText = "score = 1";  // as room_set_code leaves it in the definition
    Start();
    CRoomData* room = Room_Current();
    CObjectInstance* first = Instance_Lookup(100001);
    CObjectInstance* second = Instance_Lookup(100002);
    ASSERT_TRUE(first && second);
    first->SetPosition(12.5f, -3.25f);
    first->SetAlarm(3, 77);
    first->hspeed = 1.5f;
    first->imageBlend = 0x123456;
    first->timelineLoop = true;
    if (slots == 0) {
        // Names 64 places apart in the table share a bucket: their order in it is what
        // a read turns round.
        SetVar(first, "hp", Real(4));
        for (int i = 0; i < 63; ++i)
            Code_Variable_FindOrAdd(("filler" + std::to_string(i)).c_str());
        SetVar(first, "v64", Real(64));
        SetVar(first, "name", Str("Tun"));
        VMValue element = Real(9);
        Variable_SetInstanceVar(first, Code_Variable_FindOrAdd("loot"), 1, &element);
    } else {
        VMValue_SetReal(first->WritableSlot(0), 4);
        VMValue_TakeString(first->WritableSlot(1), VM_DuplicateString("Tun"));
    }
    second->deactivated = true;
    Room_UpdateActivation(&room->lists);

    const std::vector<uint8_t> write1 = Written(*room);
    std::unique_ptr<CRoomData> read1 = ReadBack(write1);
    ASSERT_TRUE(read1);
    ASSERT_EQ(read1->lists.active.count, 2);
    ASSERT_EQ(read1->lists.deactivated.count, 1);
    const CObjectInstance* back = read1->lists.active.first;
    if (back->id != 100001) back = back->next;
    EXPECT_EQ(back->id, 100001);
    EXPECT_EQ(back->x, 12.5f);
    EXPECT_EQ(back->y, -3.25f);
    EXPECT_EQ(back->GetAlarm(3), 77);
    EXPECT_EQ(back->hspeed, 1.5f);
    EXPECT_EQ(back->imageBlend, 0x123456);
    EXPECT_TRUE(back->timelineLoop);
    EXPECT_EQ(back->ListedIn(), nullptr);  // detached until a load enters it
    EXPECT_EQ(read1->lists.deactivated.first->id, 100002);
    EXPECT_TRUE(read1->lists.deactivated.first->deactivated);
    EXPECT_EQ(read1->layers.views[0].xview, 10.0f);  // the fraction is not saved
    EXPECT_TRUE(read1->layers.viewsEnabled);
    EXPECT_EQ(read1->creationCodeText, "score = 1");
    EXPECT_EQ(read1->layers.backgrounds[1].index, 3);
    ASSERT_EQ(read1->layers.tiles.size(), 1u);
    EXPECT_EQ(read1->layers.tiles[0].id, 10000001);
    EXPECT_EQ(read1->layers.tiles[0].x, 16.0f);
    EXPECT_EQ(read1->layers.tiles[0].blend, 0xff0000);
    if (slots == 0) {
        CObjectInstance* mutableBack = const_cast<CObjectInstance*>(back);
        EXPECT_EQ(Var(mutableBack, "hp"), 4);
        EXPECT_EQ(Var(mutableBack, "v64"), 64);
        ReadValue text;
        Variable_GetInstanceVar(mutableBack, Code_Variable_Find("name"), 0, &text);
        EXPECT_EQ(text.Text(), "Tun");
        ReadValue element;
        Variable_GetInstanceVar(mutableBack, Code_Variable_Find("loot"), 1, &element);
        EXPECT_EQ(element.Real(), 9);
    } else {
        ASSERT_EQ(back->slotCount, slots);
        EXPECT_EQ(back->slots[0].real, 4);
        EXPECT_STREQ(back->slots[1].str, "Tun");
    }

    const std::vector<uint8_t> write2 = Written(*read1);
    EXPECT_EQ(write2.size(), write1.size());
    if (slots > 0)
        EXPECT_EQ(write2, write1);
    else
        EXPECT_NE(write2, write1);  // the shared bucket came back the other way round
    std::unique_ptr<CRoomData> read2 = ReadBack(write2);
    ASSERT_TRUE(read2);
    EXPECT_EQ(Written(*read2), write1);
    Discard(read1);
    Discard(read2);
}

INSTANTIATE_TEST_SUITE_P(VariableForms, RoomRecord, ::testing::Values(0, 3));

// The text room_set_code gave the definition goes with the running room into a save, after
// the room's caption, size, speed and colour fields, and comes back with it.
TEST_F(SaveTest, TheRoomsCreationCodeTextIsSavedAndReadBack) {
    first_.creationCodeText = "score = 5";
    Start();
    const std::vector<uint8_t> bytes = Written(*Room_Current());
    CSaveBuffer buffer(bytes);
    std::string caption, codeText;
    int32_t whole = 0;
    uint32_t colour = 0;
    bool flag = false;
    ASSERT_TRUE(Field_ReadText(&buffer, &caption));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Field_ReadInt(&buffer, &whole));
    ASSERT_TRUE(Field_ReadFlag(&buffer, &flag) && Field_ReadUnsigned(&buffer, &colour) &&
                Field_ReadFlag(&buffer, &flag) && Field_ReadText(&buffer, &codeText));
    EXPECT_EQ(codeText, "score = 5");
    std::unique_ptr<CRoomData> back = ReadBack(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(Written(*back), bytes);
    Discard(back);
}

TEST_F(SaveTest, InstanceSlotCountMismatchWarnsAndKeepsTheStreamInStep) {
    Instance_SetSlotCount(4);
    Start();
    CObjectInstance* first = Instance_Lookup(100001);
    for (int i = 0; i < 4; ++i)
        VMValue_SetReal(first->WritableSlot(i), i + 1);
    const std::vector<uint8_t> bytes = Written(*Room_Current());
    for (int slots : {2, 6}) {
        Instance_SetSlotCount(slots);
        TakeLog();
        std::unique_ptr<CRoomData> back = ReadBack(bytes);
        ASSERT_TRUE(back) << slots;
        EXPECT_NE(TakeLog().find("WARNING! game_load variable mismatch - unpredictable results!"),
                  std::string::npos);
        const CObjectInstance* read = back->lists.active.first;
        while (read->id != 100001)
            read = read->next;
        ASSERT_EQ(read->slotCount, slots);
        for (int i = 0; i < slots; ++i)
            EXPECT_EQ(read->slots[i].real, i < 4 ? i + 1 : 0) << slots << " slot " << i;
        Discard(back);
    }
}

}  // namespace
