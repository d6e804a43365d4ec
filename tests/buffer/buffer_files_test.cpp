// Buffer files: save and load round trips, ranges, the program folder as fallback, and
// names that would leave the save area refused.
#include <cstring>

#include "tests/buffer/buffer_fixture.h"

namespace {

TEST_F(BufferTest, SaveThenLoadRoundTripsAndRanges) {
    CBuffer b(6, eBufferKind_Fixed, 1);
    std::memcpy(b.GetData(), "abcdef", 6);
    ASSERT_TRUE(b.Save("whole.bin", 0, -1));
    ASSERT_TRUE(b.Save("sub\\part.bin", 2, 3));  // a backslash separates folders
    EXPECT_EQ(ReadSaved("whole.bin"), Bytes(b));
    EXPECT_EQ(ReadSaved("sub/part.bin"), (std::vector<uint8_t>{'c', 'd', 'e'}));
    // Nothing is left beside the file from the temporary write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SaveArea()),
                            std::filesystem::directory_iterator()),
              2);

    CBuffer loaded;
    ASSERT_TRUE(loaded.Load("whole.bin", 0, -1, 0));
    EXPECT_EQ(Bytes(loaded), Bytes(b));
    // Part of a file into a fixed buffer at an offset.
    CBuffer fixed(4, eBufferKind_Fixed, 1);
    ASSERT_TRUE(fixed.Load("whole.bin", 1, 2, 1));
    EXPECT_EQ(Bytes(fixed), (std::vector<uint8_t>{0, 'b', 'c', 0}));
    EXPECT_EQ(fixed.Position(), 0);
}

TEST_F(BufferTest, LoadsFallBackToTheProgramFolder) {
    const std::filesystem::path program = root_ / "program";
    std::filesystem::create_directories(program);
    std::ofstream(program / "shipped.dat", std::ios::binary) << "xyz";
    const std::string previous = std::exchange(g_Runner.gamePath, (program / "game.win").string());
    Paths_ForgetGameDirectory();
    CBuffer b;
    EXPECT_TRUE(b.Load("shipped.dat", 0, -1, 0));
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{'x', 'y', 'z'}));
    WriteSaved("shipped.dat", {'s'});  // the save area's copy wins
    CBuffer saved;
    EXPECT_TRUE(saved.Load("shipped.dat", 0, -1, 0));
    EXPECT_EQ(Bytes(saved), (std::vector<uint8_t>{'s'}));
    g_Runner.gamePath = previous;
    Paths_ForgetGameDirectory();
}

TEST_F(BufferTest, NamesOutsideTheSaveAreaAreRefused) {
    CBuffer b(2, eBufferKind_Fixed, 1);
    const std::string outside = (root_ / "outside.bin").string();
    for (const std::string& name : {std::string("../outside.bin"), outside,
                                    std::string("a/../../outside.bin"), std::string("")}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(b.Save(name, 0, -1));
        EXPECT_NE(TakeLog().find("Error! not allowing save with filename"), std::string::npos);
        EXPECT_FALSE(b.Load(name, 0, -1, 0));
    }
    EXPECT_FALSE(std::filesystem::exists(root_ / "outside.bin"));
    // Web addresses are never fetched.
    EXPECT_FALSE(b.Load("https://example.invalid/x", 0, -1, 0));
    EXPECT_FALSE(b.Load("missing.bin", 0, -1, 0));
}

}  // namespace
