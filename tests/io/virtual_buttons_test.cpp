// Virtual buttons: read from options.ini, touched through the left button's pointer record,
// and kept in a saved game.
#include "engine/io/virtual_buttons.h"

#include "engine/save/save_services.h"
#include "engine/support/ini_file.h"
#include "tests/io/io_fixture.h"

namespace {

class VirtualButtons : public IOTest {
protected:
    void SetUp() override {
        IOTest::SetUp();
        IO_InitVirtualButtons();
    }
    void TearDown() override {
        IO_FreeVirtualButtons();
        Save_Services() = SSaveServices{};
        IOTest::TearDown();
    }
    // One frame: the window's pointer records are taken, then the step runs.
    static void Frame() {
        IO_CopyTouchPoints();
        IO_Update();
    }
    static void Touch(int x, int y) {
        IO_OnMouseMove(x, y);
        IO_OnMouseDown(1, x, y);
    }
};

TEST_F(VirtualButtons, OptionsFileGivesRectanglesAndKeys) {
    IniFile ini;
    ini.Parse(
        "[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=3\nTEXTURE=pad.png\n"
        "[IO_BUTTON_0]\nX=10\nY=10\nW=50\nH=30\nKEY=%\n"
        "[IO_BUTTON_1]\nX=1\nKEY=A\nBUTTON=left\n"
        "[IO_BUTTON_2]\nKEY=MB_LEFT\n");
    IO_LoadVirtualButtons(ini);
    EXPECT_EQ(IO_VirtualButtonTexture(), "pad.png");
    const SVirtualButton* b = IO_VirtualButton(0);
    EXPECT_EQ(b->flags, kVirtualButtonInUse);
    EXPECT_EQ(b->right, 60);
    EXPECT_EQ(b->bottom, 40);
    EXPECT_EQ(b->key, '%');
    EXPECT_EQ(IO_VirtualButton(1)->key, 'A');
    EXPECT_EQ(IO_VirtualButton(1)->mouseButton, 0);
    EXPECT_EQ(IO_VirtualButton(2)->key, 0);  // a button name is no key
    EXPECT_EQ(IO_VirtualButton(3)->flags, 0);
    EXPECT_EQ(IO_AllocVirtualButton(), IO_VirtualButton(3));
}

TEST_F(VirtualButtons, TouchEdgesAndTheExclusiveRightAndBottom) {
    SVirtualButton* arrow = IO_AllocVirtualButton();
    *arrow = SVirtualButton{kVirtualButtonInUse, 0, 10, 10, 60, 40, 50, 30, 0, 0, 37, 0};
    SVirtualButton* far = IO_VirtualButton(40);
    *far = SVirtualButton{kVirtualButtonInUse, 40, 0, 0, 500, 500, 500, 500, 0, 0, 'F', 0};
    struct Case {
        const char* what;
        void (*input)();
        int held, pressed, released;
    };
    const Case cases[] = {
        {"first touch", [] { Touch(10, 10); }, 0, 1, 0},
        {"second step", [] {}, 1, 0, 0},
        {"third step", [] {}, 1, 0, 0},
        {"lifted", [] { IO_OnMouseUp(1, 10, 10); }, 0, 0, 1},
        {"on the right edge", [] { Touch(60, 20); }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        c.input();
        Frame();
        EXPECT_EQ(IO_KeyDown(37), c.held) << c.what;
        EXPECT_EQ(IO_KeyPressed(37), c.pressed) << c.what;
        EXPECT_EQ(IO_KeyReleased(37), c.released) << c.what;
        EXPECT_EQ(IO_KeyDown('F') + IO_KeyPressed('F'), 0) << c.what;  // slot 40 never counts
    }
}

// A slot counts as a button by its in-use bit alone: one a saved game left visible but not in use
// raises nothing.
TEST_F(VirtualButtons, OnlyASlotInUseIsTouched) {
    *IO_VirtualButton(0) =
        SVirtualButton{kVirtualButtonVisible, 0, 0, 0, 20, 20, 20, 20, 0, 0, 'V', 0};
    *IO_VirtualButton(1) = SVirtualButton{
        kVirtualButtonInUse | kVirtualButtonVisible, 1, 0, 0, 20, 20, 20, 20, 0, 0, 'U', 0};
    Touch(5, 5);
    Frame();
    EXPECT_EQ(IO_KeyPressed('V'), 0);
    EXPECT_EQ(IO_KeyPressed('U'), 1);
}

// The touch reaches GUI coordinates through the inverse GUI matrix in its own single precision:
// 30 x 0.7f is 21 in floats (20.9999996 in doubles), on a button whose left edge is 21.
TEST_F(VirtualButtons, ATouchMapsToTheGuiInSinglePrecision) {
    IO_SetGuiInverse([](float m[16]) { m[0] = m[5] = 0.7f; });
    *IO_AllocVirtualButton() =
        SVirtualButton{kVirtualButtonInUse, 0, 21, 21, 40, 40, 19, 19, 0, 0, 'G', 0};
    Touch(30, 30);
    Frame();
    IO_SetGuiInverse(nullptr);
    EXPECT_EQ(IO_KeyPressed('G'), 1);
}

TEST_F(VirtualButtons, AButtonWithoutKeyRaisesItsMouseButtonAndTheTableIsSaved) {
    SVirtualButton* b = IO_AllocVirtualButton();
    *b = SVirtualButton{
        kVirtualButtonInUse | kVirtualButtonVisible, 0, 0, 0, 20, 20, 20, 20, 3, 4, 0, 2};
    Touch(5, 5);
    Frame();
    EXPECT_EQ(IO_ButtonPressed(2, 0), 1);
    EXPECT_EQ(IO_ButtonPressed(1, 0), 1);  // the real left button that touched it

    const std::vector<SVirtualButtonSlot> saved = Save_Services().virtualButtons();
    ASSERT_EQ(saved.size(), 128u);
    EXPECT_EQ(saved[0].words[0], 3);
    EXPECT_EQ(saved[5].words[1], 5);
    EXPECT_EQ(saved[0].fields[9], 2);
    IO_ClearVirtualButtons();
    EXPECT_EQ(IO_VirtualButton(0)->flags, 0);
    Save_Services().setVirtualButtons({saved.begin(), saved.begin() + 2});
    EXPECT_EQ(IO_VirtualButtonCount(), 2);
    EXPECT_EQ(IO_VirtualButton(0)->mouseButton, 2);
    EXPECT_EQ(IO_VirtualButton(0)->v, 4);
}

}  // namespace
