// PNG files are written whole or not at all.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/graphics/bitmap/image_decode.h"
#include "engine/graphics/bitmap/png_write.h"
#include "tests/loader/loader_fixture.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PngWrite : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("png_write_" + std::to_string(::getpid()));  // one per test process
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_F(PngWrite, WritesIntoNewFoldersAndReadsBack) {
    const uint8_t rgba[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    const std::string path = (folder_ / "a" / "b" / "shot.png").string();
    ASSERT_TRUE(Png_WriteFileAtomic(path, rgba, 2, 1));
    const std::string bytes = ReadText(path);
    SDecodedImage image;
    ASSERT_TRUE(Image_LoadPNG(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image));
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFFFF0000u, 0x800000FFu}));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST_F(PngWrite, AFailedWriteLeavesTheOldFileWhole) {
    // A name whose temporary companion is longer than a file name may be.
    const std::string path = (folder_ / std::string(252, 'n')).string();
    { std::ofstream(path) << "old contents"; }
    const uint8_t rgba[4] = {1, 2, 3, 4};
    loader_test::CLogCapture log;
    EXPECT_FALSE(Png_WriteFileAtomic(path, rgba, 1, 1));
    EXPECT_EQ(ReadText(path), "old contents");
    EXPECT_FALSE(Png_WriteFileAtomic((folder_ / "empty.png").string(), rgba, 0, 1));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "empty.png"));
}

}  // namespace
