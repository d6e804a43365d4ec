// The folder helpers on full paths that other modules take file kinds from.
#include "engine/support/load_save_files.h"

#include <gtest/gtest.h>

namespace {

// Only a dot in the file part starts an extension, which keeps its dot and its case.
TEST(LoadSaveFiles, AnExtensionIsTheFilePartFromItsLastDot) {
    const struct {
        const char* path;
        const char* extension;
    } cases[] = {
        {"/area/hero.zqs", ".zqs"},
        {"/area/hero.PNG", ".PNG"},
        {"/area/pack.tar.gz", ".gz"},
        {"/area/readme", ""},
        {"/home/.local/readme", ""},
        {"C:\\games\\v1.2\\hero", ""},
        {"C:\\games\\hero.json", ".json"},
        {"/area/hero.", "."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(File_GetExtension(c.path), c.extension) << c.path;
}

}  // namespace
