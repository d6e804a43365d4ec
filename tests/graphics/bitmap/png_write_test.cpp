// The save-area PNG writer: what it stores, what it says when a step fails, and that a failed
// write leaves an older file whole.
#include "engine/graphics/bitmap/png_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/bitmap/image_decode.h"
#include "tests/support/file_area_fixture.h"

namespace {

TEST(PngWrite, WritesIntoNewFoldersOfTheSaveAreaAndReadsBack) {
    CFileAreas areas;
    const uint8_t rgba[8] = {255, 0, 0, 255, 0, 0, 255, 128};
    const std::string path = areas.Save("a/b/shot.png");
    ASSERT_TRUE(write_png_file(path, rgba, 2, 1));
    const std::string bytes = CFileAreas::Read(path);
    SDecodedImage image;
    ASSERT_TRUE(Image_LoadPNG(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image));
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFFFF0000u, 0x800000FFu}));
    EXPECT_EQ(areas.Log(), "");
}

// A name that cannot be opened fails quietly; a step libpng refuses says which and stores
// nothing, so the file written before stays as it was.
TEST(PngWrite, AFailedStepSaysWhichAndLeavesTheOlderFile) {
    CFileAreas areas;
    const uint8_t rgba[16] = {1, 2, 3, 4};
    const std::string old = areas.Save("old.png");
    CFileAreas::Write(old, "old contents");
    struct SCase {
        const char* what;
        std::optional<std::string> path;
        int width, height;
        const char* line;
    };
    const SCase cases[] = {
        {"a refused name", std::nullopt, 1, 1, ""},
        {"a folder by that name", areas.Save("a"), 1, 1, ""},
        {"no columns", old, 0, 1, "[write_png_file] Error during writing header\n"},
        {"wider than the format allows", old, 2000000, 1,
         "[write_png_file] Error during writing header\n"},
    };
    std::filesystem::create_directories(areas.Save("a"));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        areas.ClearLog();
        EXPECT_FALSE(write_png_file(c.path, rgba, c.width, c.height));
        EXPECT_EQ(areas.Log(), c.line);
        EXPECT_EQ(CFileAreas::Read(old), "old contents");
    }
}

}  // namespace
