// dp_texty_layout_button: one bindable input of a device picture, a shape and a label whose
// alpha shows whether the input is held and the pointer is over it; a click hands the input's
// expression to the page.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/textui/textui.h"

namespace {

using namespace texty;
using np::R;

// Draws one key of a device picture and reports whether it was clicked. LayoutButton settles the
// size, tests the pointer and the input, and derives one alpha from both before Shape draws the
// body and KeyLabel the text. Shape prefers a configured script or background and falls back to
// plain lines, with numbers outside this enum drawn as rectangles. The final rectangle is left in
// the ui_ fields, from which the pictures place what comes next.
enum { kUp = 2, kLeft = 3, kRight = 4, kDown = 5, kRound = 6 };

// A whole number halved toward zero, as the shapes' centres and apexes are placed.
double Half(double v) {
    // Integer division drops the remainder: 15 gives 7 and -3 gives -1. KeyLabel can pass a
    // negative number when the text is larger than the key.
    return double(Real_ToInt32(v) / 2);
}

// Width and height can arrive as 0 or less, meaning "take it from the label"; LayoutButton
// replaces them before Shape or KeyLabel reads them. The alpha already includes the page's alpha.
struct SKey {
    double x, y, width, height, alpha;
};

// Any number from 0 up counts as set, including index 0, and a negative one as unset. The value is
// written to out in both cases, so callers use it just when the answer is true.
bool Setting(CObjectInstance* self, const char* name, Value* out) {
    *out = gm::Get(self, name);
    return Real_CompiledGe(out->Real(), 0);
}

// The image gets its alpha as an argument, while the line shapes take the current draw alpha;
// LayoutButton sets both to the same number so a key looks alike either way.
void NineSlice(CObjectInstance* self, const Value& back, const SKey& k, const Value& border) {
    gm::Script(self, self, res::script::draw_background_9slice,
               {back, k.x, k.y, k.width, k.height, -1, k.alpha, border});
}

void Triangle(CObjectInstance* self, const SKey& k, const char* back, const char* pad,
              std::initializer_list<Value> corners) {
    // The pad is read just when there is a background, and the corners serve the line drawing
    // alone; the image fills the key's whole rectangle.
    Value background;
    if (Setting(self, back, &background))
        NineSlice(self, background, k, gm::Get(self, pad));
    else
        gm::Script(self, self, res::script::draw_polyline, corners);
}

// The shape by kind; answers whether a rectangle hook asked for no label.
bool Shape(CObjectInstance* self, const SKey& k, int kind, const Value& label, int level) {
    const double x = k.x, y = k.y, w = k.width, h = k.height;
    Value back;
    switch (kind) {
        case kUp:
            Triangle(self, k, "texty_layout_button_up_back", "texty_layout_button_up_pad",
                     {x + Half(w), y, x, y + h, x + w, y + h});
            return false;
        case kLeft:
            Triangle(self, k, "texty_layout_button_left_back", "texty_layout_button_left_pad",
                     {x, y + Half(h), x + w, y, x + w, y + h});
            return false;
        case kRight:
            Triangle(self, k, "texty_layout_button_right_back", "texty_layout_button_right_pad",
                     {x, y, x, y + h, x + w, y + Half(h)});
            return false;
        case kDown:  // inset by half a pixel, unlike the other three
            Triangle(self, k, "texty_layout_button_down_back", "texty_layout_button_down_pad",
                     {x + 0.5, y + 0.5, x + w - 0.5, y + 0.5, x + Half(w), y + h - 0.5});
            return false;
        case kRound:
            // A square key is drawn as a circle and has its own background setting, without
            // falling back to the round one. So 20 by 20 is a circle, 24 by 20 a rounded
            // rectangle.
            if (Real_CompiledEq(w, h)) {
                // Above 0.5, not 0 or more: a background of index 0 is not taken here.
                back = gm::Get(self, "texty_layout_button_circle_back");
                if (back.Truth())
                    NineSlice(self, back, k, 0);
                else
                    gm::Script(self, self, res::script::draw_circle_px,
                               {x + Half(w), y + Half(h), Half(w), 1});
            } else if (Setting(self, "texty_layout_button_round_back", &back)) {
                NineSlice(self, back, k, gm::Get(self, "texty_layout_button_round_pad"));
            } else {
                // The shorter side is the corner size, so 24 by 16 uses 16. This matches the axis
                // track, which passes its full thickness of 2 * s.
                const double r = w < h ? w : h;
                gm::Call(self, self, "draw_roundrect_ext", {x, y, x + w, y + h, r, r, 1});
            }
            return false;
        default:
            // The hook comes before any background and draws the body itself. It gets the label
            // and a level of 0 to 2, held plus hovered, and a true result tells LayoutButton to
            // skip the text.
            if (Setting(self, "texty_layout_button_rect_script", &back))
                return gm::Call(self, self, "script_execute", {back, x, y, w, h, label, level})
                    .Truth();
            if (Setting(self, "texty_layout_button_rect_back", &back))
                NineSlice(self, back, k, gm::Get(self, "texty_layout_button_rect_pad"));
            else
                gm::Script(self, self, res::script::draw_rectangle_px, {x, y, w, h, 1});
            return false;
    }
}

double Round(CObjectInstance* self, double v) {
    return gm::Call(self, self, "round", {v}).Real();
}

// Kind 0 keeps the caller's font while the label fits; every other label takes the small font
// when there is one (and no room there draws nothing), else half size.
void KeyLabel(CObjectInstance* self, const SKey& k, const Value& label, double kind, double sw,
              double sh) {
    // Leaves at least one pixel on both sides: a key 30 wide takes text up to 28. Height is not
    // tested.
    if (Real_CompiledEq(kind, 0) && Real_CompiledLe(sw, k.width - 2)) {
        DrawText(self, k.x + Round(self, (k.width - sw) / 2),
                 k.y + Round(self, (k.height - sh) / 2), label);
        return;
    }
    const Value small = gm::Get(self, "ui_font_small");
    if (!Real_CompiledEq(small.Real(), -1)) {
        gm::Call(self, self, "draw_set_font", {small});
        // The sizes passed in were measured in the caller's font and no longer hold after the
        // switch.
        sw = Width(self, label);
        sh = Height(self, label);
        if (Real_CompiledLt(sw, k.width))
            DrawText(self, k.x + Round(self, (k.width - sw) / 2),
                     k.y + Round(self, (k.height - sh) / 2), label);
        // Without this the next button would measure its label in the small font.
        gm::Call(self, self, "draw_set_font", {gm::Get(self, "ui_font")});
        return;
    }
    // Drawn at half scale, so the measured size is halved before centring.
    gm::Call(self, self, "draw_text_transformed",
             {k.x + Half(k.width - sw * 0.5), k.y + Half(k.height - sh * 0.5), label, 0.5, 0.5, 0});
}

VMValue* LayoutButton(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                      VMValue** args) {
    SKey k{gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1), gm::ArgReal(argc, args, 4),
           gm::ArgReal(argc, args, 5), 0};
    Value label = gm::Arg(argc, args, 2);
    const Value input = gm::Arg(argc, args, 3);
    const double kind = gm::ArgReal(argc, args, 6);
    // Measured before anything changes the font, since these sizes also decide an automatic key
    // size.
    const double sw = Width(self, label), sh = Height(self, label);
    // One space of margin on both sides: text 40 wide with a space of 5 gives 50. The mouse
    // picture's position lines pass 0 to get this.
    if (Real_CompiledLe(k.width, 0)) k.width = sw + 2 * Width(self, " ");
    if (Real_CompiledLe(k.height, 0)) k.height = sh;
    const double mx = R(self, "ui_mouse_x"), my = R(self, "ui_mouse_y");
    const double a0 = gm::Call(self, other, "draw_get_alpha").Real();
    // The threshold lets an analog input count as held from half its travel.
    const bool held =
        Real_CompiledGe(gm::Script(self, other, res::script::dp_input_exec, {input}).Real(), 0.5);
    // Half-open: the left and top edges are inside, the right and bottom edges are not.
    const bool hovered = Real_CompiledGe(mx, k.x) && Real_CompiledGe(my, k.y) &&
                         Real_CompiledLt(mx, k.x + k.width) && Real_CompiledLt(my, k.y + k.height);
    const bool clicked = hovered && Real_ToInt64(R(self, "ui_active")) > 0 &&
                         Real_ToInt64(R(self, "ui_clicked")) > 0;
    if (clicked) gm::Set(self, "texty_layout_result", input);
    // Indexed by hovered, then held: neither gives the inactive factor, either one alone the
    // active factor, both together the hover factor.
    static constexpr const char* kFactors[2][2] = {{"texty_alpha_inactive", "texty_alpha_active"},
                                                   {"texty_alpha_active", "texty_alpha_hover"}};
    // Multiplied by the page's alpha, so callers must restore their own alpha before drawing keys,
    // or the keys fade with it.
    k.alpha = a0 * R(self, kFactors[hovered][held]);
    SetAlpha(self, k.alpha);
    if (Shape(self, k, Real_ToInt32(kind), label, int(held) + int(hovered))) label = "";
    if (!label.Is("")) KeyLabel(self, k, label, kind, sw, sh);
    // Published after the size is settled, so a caller sees the real edges even when it passed 0.
    // Gamepad_Shoulders and Keyboard_Right read these, and the next button overwrites them.
    gm::Set(self, "ui_left", k.x);
    gm::Set(self, "ui_top", k.y);
    gm::Set(self, "ui_right", k.x + k.width);
    gm::Set(self, "ui_bottom", k.y + k.height);
    gm::Set(self, "ui_width", k.width);
    gm::Set(self, "ui_height", k.height);
    gm::Set(self, "ui_over", hovered);
    if (hovered) gm::Set(self, "ui_cursor", kCursorHand);
    SetAlpha(self, a0);
    return gm::Return(result, clicked);
}

}  // namespace

void Textui_RegisterLayoutButton(CGameCodeTable& table) {
    table.AddScript("qvs_Script_dp_texty_layout_button", LayoutButton);
}
