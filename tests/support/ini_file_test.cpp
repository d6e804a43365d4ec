// Ini parsing: sections, case-insensitive names, integer conversion and defaults.
#include "engine/support/ini_file.h"

#include <gtest/gtest.h>

namespace {

TEST(IniFile, SectionsKeysAndDefaults) {
    IniFile ini;
    ini.Parse(
        "; comment\n[DEFAULT]\n  Key = value with = sign \r\nNum=-12abc\n[Other]\nNum=3\n"
        "stray line\n[unclosed\nx=1");
    EXPECT_EQ(ini.ReadString("default", "KEY", "d"), "value with = sign");
    EXPECT_EQ(ini.ReadInt("DEFAULT", "Num", 0), -12);
    EXPECT_EQ(ini.ReadInt("Other", "Num", 0), 3);
    EXPECT_EQ(ini.ReadInt("Other", "Missing", 7), 7);
    EXPECT_EQ(ini.FindKey("Missing", "Num"), nullptr);
    EXPECT_EQ(ini.ReadInt("unclosed", "x", 0), 1);
}

}  // namespace
