// The path table: names, empty slots, assignment and the PATH chunk reader.
#include "engine/path/path_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/path/builtin_test_support.h"

namespace {

// Checks the global path table directly: adding, deleting, copying and loading from a chunk.
// Path_Init and Path_FreeAll bracket each test, because the table outlives a single test. An index
// stays bound to its slot, and a deleted path leaves that slot empty. Errors are recorded quietly
// through quiet_, so a test can read the last message.
class PathTable : public ::testing::Test {
protected:
    void SetUp() override { Path_Init(); }
    void TearDown() override { Path_FreeAll(); }
    CQuietErrors quiet_;
};

TEST_F(PathTable, AddNamesByIndexAndDeleteLeavesTheSlotEmpty) {
    EXPECT_EQ(Path_Add(), 0);
    EXPECT_EQ(Path_Add(), 1);
    EXPECT_STREQ(Path_GetName(1), "__newpath1");
    EXPECT_TRUE(Path_Data(0)->GetClosed());
    EXPECT_EQ(Path_Find("__newpath1"), 1);

    EXPECT_TRUE(Path_Delete(0));
    // Deleting an empty slot fails, so only the first call reports success.
    EXPECT_FALSE(Path_Delete(0));
    EXPECT_FALSE(Path_Exists(0));
    EXPECT_EQ(Path_Data(0), nullptr);
    EXPECT_STREQ(Path_GetName(0), "<undefined>");
    EXPECT_EQ(Path_Find("__newpath0"), -1);
    EXPECT_EQ(Path_Add(), 2);
    EXPECT_FALSE(Path_Exists(0));
    EXPECT_STREQ(Path_GetName(-1), "<undefined>");
    EXPECT_EQ(Path_Data(99), nullptr);
}

TEST_F(PathTable, DuplicateAndAssign) {
    const int a = Path_Add();
    Path_Data(a)->AddPoint(0, 0, 100);
    Path_Data(a)->AddPoint(30, 40, 100);
    Path_Data(a)->SetClosed(false);
    const int b = Path_Duplicate(a);
    EXPECT_EQ(b, 1);
    // The copy is named after its own index; the name of the source is not carried over.
    EXPECT_STREQ(Path_GetName(b), "__newpath1");
    // The open state is copied too: one leg of 30, 40 is 50 long, where a closed copy would give
    // 100.
    EXPECT_FLOAT_EQ(Path_Data(b)->GetLength(), 50.0f);
    EXPECT_EQ(Path_Duplicate(7), -1);

    EXPECT_TRUE(Path_Delete(b));
    EXPECT_TRUE(Path_Assign(b, a));  // an empty target slot gets a new path
    EXPECT_EQ(Path_Data(b)->GetNumber(), 2);
    // Index 5 lies beyond the table, so it is refused, unlike the empty slot 1 above.
    EXPECT_FALSE(Path_Assign(5, a));
    EXPECT_FALSE(Path_Assign(a, 5));
}

TEST_F(PathTable, SelfAssignmentIsReportedAndChangesNothing) {
    for (int i = 0; i < 4; ++i)
        Path_Add();
    Path_Data(3)->AddPoint(1, 2, 100);
    EXPECT_FALSE(Path_Assign(3, 3));
    EXPECT_TRUE(LastErrorHas("ERROR: Can not assign a path to itself!"));
    // The point must survive; clearing the target before copying would have lost it.
    EXPECT_EQ(Path_Data(3)->GetNumber(), 1);
}

// A FORM image: [chunk: count, offsets][record][name text].
std::vector<uint8_t> MakeForm(size_t* chunkOffset) {
    std::vector<uint8_t> form(128, 0);
    *chunkOffset = 8;
    // Offsets count from the start of the FORM, not of the chunk.
    const uint32_t list[3] = {2, 0, 40};  // slot 0 empty, slot 1 at offset 40
    std::memcpy(form.data() + 8, list, sizeof list);
    const int32_t record[5] = {100, 0, 1, 4, 2};  // name at 100, straight, closed, 2 points
    std::memcpy(form.data() + 40, record, sizeof record);
    // The points follow the 20-byte record header directly: 40 + 20 = 60.
    const float points[6] = {0, 0, 100, 10, 0, 100};
    std::memcpy(form.data() + 60, points, sizeof points);
    // Eleven bytes are ten letters and the terminating zero.
    std::memcpy(form.data() + 100, "pathPatrol", 11);
    return form;
}

TEST_F(PathTable, LoadsChunkWithEmptySlots) {
    size_t chunk = 0;
    const std::vector<uint8_t> form = MakeForm(&chunk);
    // The chunk size of 12 covers the count and its two offsets.
    ASSERT_TRUE(Path_Load(form.data() + chunk, 12, form.data(), form.size()));
    EXPECT_EQ(Path_Count(), 2);
    // Offset 0 stands for an empty slot, which still takes up an index, so the loaded path is
    // number 1.
    EXPECT_FALSE(Path_Exists(0));
    EXPECT_STREQ(Path_GetName(1), "pathPatrol");
    EXPECT_EQ(Path_Find("pathPatrol"), 1);
    // The record is closed, so the length is 10 out and 10 back.
    EXPECT_FLOAT_EQ(Path_Data(1)->GetLength(), 20.0f);
    EXPECT_EQ(Path_Add(), 2);
}

TEST_F(PathTable, DamagedChunkIsRefusedAndKeepsTheTable) {
    // This path is in the table before the loads and must outlast all three refusals.
    Path_Add();
    size_t chunk = 0;
    std::vector<uint8_t> form = MakeForm(&chunk);
    // The count claims more offsets than the chunk holds.
    EXPECT_FALSE(Path_Load(form.data() + chunk, 8, form.data(), form.size()));
    // A record offset past the FORM.
    const uint32_t far = 4000;
    // Byte 16 holds the second offset: 8 for the chunk start, then the count and the first offset.
    // 4000 exceeds the 128 bytes of the form.
    std::memcpy(form.data() + 16, &far, 4);
    EXPECT_FALSE(Path_Load(form.data() + chunk, 12, form.data(), form.size()));
    // An unterminated name.
    form = MakeForm(&chunk);
    const uint32_t nameAtEnd = static_cast<uint32_t>(form.size() - 1);
    // The name starts on the last byte, which is no longer zero, so the text would run past the
    // end.
    form.back() = 'x';
    std::memcpy(form.data() + 40, &nameAtEnd, 4);
    EXPECT_FALSE(Path_Load(form.data() + chunk, 12, form.data(), form.size()));
    EXPECT_EQ(Path_Count(), 1);
    EXPECT_STREQ(Path_GetName(0), "__newpath0");
}

}  // namespace
