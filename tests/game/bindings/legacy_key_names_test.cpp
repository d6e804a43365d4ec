// The older key naming: names to codes, labels and typed characters, joystick labels.
#include "tests/game/bindings/bindings_fixture.h"

namespace game_test {
namespace {

using LegacyKeyNames = BindingsTest;

TEST_F(LegacyKeyNames, NamesLabelsAndCharacters) {
    StartBindings();
    // The three lambdas run one script each; the text answers are copied into std::string so that
    // EXPECT_EQ compares contents and not pointers.
    auto code = [&](const char* name) { return Run(res::script::scrGetCode, {name}).Real(); };
    auto label = [&](double c) { return std::string(Run(res::script::scrGetKey, {c}).Text()); };
    auto character = [&](double c) {
        return std::string(Run(res::script::scrGetChar, {c}).Text());
    };
    EXPECT_EQ(code("LEFT"), 37);
    EXPECT_EQ(code("ARRL"), 37);
    EXPECT_EQ(code("A"), 65);
    EXPECT_EQ(code("7"), 55);
    EXPECT_EQ(code("`"), 192);
    // A name this lookup does not find gives 0, where KeyNames_NameToKey gives -1.
    EXPECT_EQ(code("F1"), 0);
    EXPECT_EQ(code(""), 0);
    EXPECT_EQ(code("CONTROL"), 17);
    EXPECT_EQ(label(97), "NUM1");
    EXPECT_EQ(label(123), "F12");
    // A code without a label of its own is shown as KEY, a space and the number.
    EXPECT_EQ(label(136), "KEY 136");
    EXPECT_EQ(label(9), "KEY 9");
    EXPECT_EQ(label(44), "PRTSCR");
    EXPECT_EQ(character(65), "A");
    EXPECT_EQ(character(186), "");
    EXPECT_EQ(character(50), "2");
    // Shift stays down from here on, and the frame lets the press register before the characters
    // are read again: 50 changes from 2 to @.
    KeyDown(16);
    Frames(1);
    EXPECT_EQ(character(50), "@");
    EXPECT_EQ(character(51), "") << "Shift+3 types nothing";
    EXPECT_STREQ(Run(res::script::scrGetJoy, {10}).Text(), "B10");
    // The fraction is cut off, not rounded: 2.7 gives B2.
    EXPECT_STREQ(Run(res::script::scrGetJoy, {2.7}).Text(), "B2");
    EXPECT_STREQ(Run(res::script::scrGetJoy, {-1}).Text(), "B-1");
}

}  // namespace
}  // namespace game_test
