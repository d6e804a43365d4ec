// dp_texty_layout_keyboard: the keyboard picture's set-up, name, key metrics from the font,
// the tab bar Main / Extras / Custom, and the Custom tab's list of the keys held now.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/texty_keyboard.h"

namespace texty {

// Runs the keyboard picture: sizes are measured, the tab bar is drawn, and the chosen tab then
// fills the area below. An SKeyboard carries the origin, key sizes and a row cursor through
// Measure, TabBar and the tab's drawing function, while the Keyboard_ helpers serve the key
// blocks. Items are chained through the ui_ fields that the last drawn item leaves behind. The
// selected tab and the size settings are kept on the instance between calls.
void Keyboard_Key(const SKeyboard& k, double x, double y, const Value& label, const Value& binding,
                  double width, double height, int shape) {
    // A negative shape leaves the seventh argument out altogether, so the button script sees a
    // shorter argument count rather than a shape number.
    if (shape < 0)
        gm::Script(k.self, k.other, res::script::dp_texty_layout_button,
                   {x, y, label, binding, width, height});
    else
        gm::Script(k.self, k.other, res::script::dp_texty_layout_button,
                   {x, y, label, binding, width, height, shape});
}

// The edge of the last item drawn, so read it before drawing another one.
double Keyboard_Right(const SKeyboard& k) {
    return np::R(k.self, "ui_right");
}

double Keyboard_Left(const SKeyboard& k) {
    return np::R(k.self, "ui_left");
}

double Keyboard_Round(const SKeyboard& k, double v) {
    return gm::Call(k.self, k.other, "round", {v}).Real();
}

}  // namespace texty

namespace {

using namespace texty;
using np::R;

constexpr int kFirstKey = 2, kLastKey = 255;  // 0 and 1 are "no key" and "any key"

void Setup(CObjectInstance* self) {
    gm::Set(self, "texty_layout_keyboard_tab", 0);
    const char* names[] = {"Main", "Extras", "Custom"};
    for (int i = 0; i < 3; ++i)
        gm::Set(self, "texty_layout_keyboard_tab_name", names[i], i);
    // TabBar loops up to this count and reads a name for each index, so a further tab needs both.
    // LayoutKeyboard has drawing code for 0 to 2; a higher tab shows the bar alone.
    gm::Set(self, "texty_layout_keyboard_tabs", 3);
    for (const char* size : {"texty_layout_keyboard_key_width", "texty_layout_keyboard_key_height",
                             "texty_layout_keyboard_space_x", "texty_layout_keyboard_space_y"})
        gm::Set(self, size, -1);
}

// A size setting below 0 is not set: the font gives the size, anew in every call.
double SizeOr(CObjectInstance* self, const char* setting, double (*fallback)(CObjectInstance*)) {
    // A size of 0 is accepted as given; just negative values ask the font. The fallback is a
    // function, so no text is measured when a setting exists.
    const double value = R(self, setting);
    return Real_CompiledLt(value, 0) ? fallback(self) : value;
}

SKeyboard Measure(CObjectInstance* self, CObjectInstance* other, int argc, VMValue** args) {
    // Filled by position, so the order must follow the fields of SKeyboard. The zeros are replaced
    // below and in TabBar.
    SKeyboard k{
        self, other, gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1), 0, 0, 0, 0, 0, 0,
        0,    0};
    // A default key is as wide as two characters.
    k.keyW = SizeOr(self, "texty_layout_keyboard_key_width",
                    [](CObjectInstance* dp) { return Width(dp, "Q7"); });
    k.keyH = SizeOr(self, "texty_layout_keyboard_key_height",
                    [](CObjectInstance* dp) { return Height(dp, "Q"); });
    k.gapX = SizeOr(self, "texty_layout_keyboard_space_x", [](CObjectInstance* dp) {
        // Half a character between columns and a quarter of a line between rows: a Q 10 wide and
        // 16 high gives gaps of 5 and 4.
        return gm::Call(dp, dp, "round", {Width(dp, "Q") * 0.5}).Real();
    });
    k.gapY = SizeOr(self, "texty_layout_keyboard_space_y", [](CObjectInstance* dp) {
        return gm::Call(dp, dp, "round", {Height(dp, "Q") * 0.25}).Real();
    });
    // The distance from one key's start to the next, so a key 20 wide with a gap of 5 steps by 25.
    // Needs the final sizes from above.
    k.stepX = k.keyW + k.gapX;
    k.stepY = k.keyH + k.gapY;
    return k;
}

// The captions show the selection as it stood; the key area below already follows a click.
void TabBar(SKeyboard& k) {
    CObjectInstance* self = k.self;
    int clicked = -1;
    // The loop places buttons at ui_right plus ui_hpad, so this start value puts the first one
    // exactly at originX.
    gm::Set(self, "ui_right", k.originX - R(self, "ui_hpad"));
    for (int i = 0; Real_CompiledLt(i, R(self, "texty_layout_keyboard_tabs")); ++i) {
        const double level = Real_CompiledEq(R(self, "texty_layout_keyboard_tab"), i) ? 1 : 0.25;
        if (gm::Script(self, k.other, res::script::dp_texty_button,
                       {R(self, "ui_right") + R(self, "ui_hpad"), k.originY,
                        gm::Get(self, "texty_layout_keyboard_tab_name", i), level})
                .Truth())
            clicked = i;
    }
    // Stored after the loop, so a click cannot change which caption is highlighted halfway along
    // the bar.
    if (clicked >= 0) gm::Set(self, "texty_layout_keyboard_tab", clicked);
    // The cursor starts one row below the tabs; the tab's own drawing goes on from here.
    k.rowX = k.originX;
    k.rowY = k.originY + k.stepY;
}

void HeldKeys(SKeyboard& k) {
    gm::Script(k.self, k.other, res::script::dp_texty_label,
               {k.rowX, k.rowY, "Currently pressed keys:", 0.5});
    for (int code = kFirstKey; code <= kLastKey; ++code) {
        if (!KeyHeld(k.self, code)) continue;
        // Stepped before drawing, so the first key lands under the heading and keys that are not
        // held leave no gaps.
        k.rowY += k.stepY;
        const Value name = gm::Script(k.self, k.other, res::script::dp_input_key_to_name, {code});
        // The name is both caption and binding, so a click on the entry hands over that key's
        // name.
        gm::Script(k.self, k.other, res::script::dp_texty_layout_button,
                   {k.rowX, k.rowY, name, name});
    }
}

VMValue* LayoutKeyboard(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                        VMValue** args) {
    if (np::F(self, "texty_layout_init")) {
        Setup(self);
        return gm::Return(result, 1);
    }
    // A group of -1 stores the name and answers 0 without drawing or measuring.
    if (Real_CompiledEq(gm::ArgReal(argc, args, 2), -1)) {
        gm::Set(self, "texty_layout_name", "Keyboard");
        return gm::Return(result, 0);
    }
    SKeyboard k = Measure(self, other, argc, args);
    // Has to come before the switch: it may change the tab and it sets the row cursor that
    // HeldKeys starts from.
    TabBar(k);
    switch (Real_ToInt32(R(self, "texty_layout_keyboard_tab"))) {
        case 0:
            Keyboard_MainBlock(k);
            break;
        case 1:
            Keyboard_ExtraKeys(k);
            break;
        case 2:
            HeldKeys(k);
            break;
        default:
            break;
    }
    return gm::Return(result, 1);
}

}  // namespace

void Textui_RegisterLayoutKeyboard(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_layout_keyboard", LayoutKeyboard);
}
