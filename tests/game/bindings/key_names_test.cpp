// Key names: the table, the prefix names, the display names, and the round trip of every code.
#include "game/bindings/key_names.h"

#include <gtest/gtest.h>

namespace {

// Each table pairs an input with the code expected, and -1 stands for no key. The prefix names add
// a number to a base: F10 is 111 + 10 = 121, num5 is 96 + 5 = 101, dig5 is 48 + 5 = 53. Outside
// the prefix's range, as with f25 or num10, the answer is -1, while key300 passes through
// uncapped.
TEST(KeyNames, NamesAndCharactersGiveTheirCodes) {
    const std::pair<const char*, double> names[] = {
        {"Shift", 16}, {"SHIFT", 16}, {"LeftShift", 160}, {"F10", 121},  {"f24", 135},
        {"f25", -1},   {"f0", -1},    {"f1x", -1},        {"num5", 101}, {"n5", 101},
        {"dig5", 53},  {"d5", 53},    {"digit5", 53},     {"num10", -1}, {"key65", 65},
        {"k65", 65},   {"65", 65},    {"key300", 300},    {"5f", -1},    {"abc", -1},
        {"", -1},      {"tilde", 192}};
    for (const auto& [name, code] : names)
        EXPECT_EQ(KeyNames_NameToKey(name), code) << name;
    const std::pair<const char*, double> characters[] = {
        {"z", 90}, {"Z", 90}, {"7", 55}, {"-", 109}, {"<", 188}, {",", -1}, {" ", -1}, {"`", 192}};
    for (const auto& [character, code] : characters)
        EXPECT_EQ(KeyNames_CharToKey(character), code) << character;
}

TEST(KeyNames, DisplayNamesReadBackToEveryCode) {
    EXPECT_EQ(KeyNames_KeyToName(16), "Shift");
    // The fraction is dropped, so 16.7 names code 16.
    EXPECT_EQ(KeyNames_KeyToName(16.7), "Shift");
    EXPECT_EQ(KeyNames_KeyToName(53), "Dig5");
    EXPECT_EQ(KeyNames_KeyToName(90), "Z");
    EXPECT_EQ(KeyNames_KeyToName(121), "F10");
    EXPECT_EQ(KeyNames_KeyToName(135), "F24");
    // One past F24, so the name falls back to Key and the number.
    EXPECT_EQ(KeyNames_KeyToName(136), "Key136");
    EXPECT_EQ(KeyNames_KeyToName(101), "Num5");
    EXPECT_EQ(KeyNames_KeyToName(0), "Key0");
    for (int code = 0; code < 256; ++code) {
        const std::string name = KeyNames_KeyToName(code);
        // One-character names such as Z are read as typed characters, longer ones as names.
        const double back = name.size() == 1 ? KeyNames_CharToKey(name) : KeyNames_NameToKey(name);
        EXPECT_EQ(back, code) << name;
    }
}

}  // namespace
