// Golden images of draw_text on the software device: the built-in default font and a font of
// our FORM, in the three alignments, a wrapped text, a line separation and four colours.
// DELVANIX_UPDATE_GOLDENS=1 rewrites the images under tests/fixtures/graphics/.
#include "tests/font/font_fixture.h"

namespace {

using font_test::FontTest;

class TextDrawGoldenTest : public FontTest {
protected:
    void SetUp() override {
        FontTest::SetUp();
        LoadFonts();
        GR_D3D_Clear(0xFF202020u, 1.0f, 7);
        Draw_SetColour(0xFFFFFF);
    }
    void Align(int h) {
        VMValue v = CallBuiltin("draw_set_halign", {static_cast<double>(h)});
        VMValue_Free(&v);
    }
    // A one-pixel marker at the alignment point, so the image shows where the text starts.
    void Marker(float x, float y) { Point(x - 1, y, Argb(0xFF0000)); }
};

TEST_F(TextDrawGoldenTest, DefaultFontInEachAlignment) {
    Text_SetFont(-1);
    const char* texts[3] = {"Left", "Mid", "Right"};
    for (int h = 0; h < 3; ++h) {
        Align(h);
        Marker(48, 2 + 15.0f * h);
        DrawText("draw_text", 48, 2 + 15.0f * h, texts[h]);
    }
    Align(0);
    DrawText("draw_text", 2, 47, 3.14159);  // a real is drawn as its text form
    CheckGolden("text_default_font", kWidth, kHeight);
}

TEST_F(TextDrawGoldenTest, FormFontAlignmentsWrapAndSeparation) {
    Text_SetFont(0);
    const char* texts[3] = {"LEFT", "MID", "RIGHT"};
    for (int h = 0; h < 3; ++h) {
        Align(h);
        Marker(30, 2 + 14.0f * h);
        DrawText("draw_text", 30, 2 + 14.0f * h, texts[h]);
    }
    Align(0);
    // Wrapped at 30 pixels into three lines, then two lines 9 pixels apart in the tiny font.
    DrawText("draw_text_ext", 62, 2, "AB CD EF", {-1, 30});
    Text_SetFont(1);
    DrawText("draw_text_ext", 62, 44, "TOP#LOW", {9, -1});
    Text_SetFont(0);
    DrawText("draw_text_colour", 2, 46, "COLOUR", {0x0000FF, 0xFF0000, 0xFF0000, 0x0000FF, 1});
    CheckGolden("text_form_font", kWidth, kHeight);
}

}  // namespace
