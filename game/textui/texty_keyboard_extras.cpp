// The keyboard picture's "Extras" tab: Print Screen, Scroll Lock and Pause; the navigation
// block; the arrows as an inverted T; and the number pad with its tall "+" and Enter keys.
#include "game/shared/game_code.h"
#include "game/textui/texty_keyboard.h"

namespace {

using namespace texty;

constexpr int kSmallLabel = 1, kOwnShape = -1;

struct SExtraKey {
    const char* label;
    const char* binding;
    int shape;
    double columns = 1;  // the "0" key spans two columns and the gap between them
    bool tall = false;   // "+" and Enter cover their row and the one below
};

// A row from row_x: the first key there, each next one a gap after the one before.
void Row(const SKeyboard& k, double width, std::initializer_list<SExtraKey> keys) {
    double x = k.rowX;
    for (const SExtraKey& key : keys) {
        const double w = key.columns * width + (key.columns - 1) * k.gapX;
        Keyboard_Key(k, x, k.rowY, key.label, key.binding, w, key.tall ? k.keyH + k.stepY : k.keyH,
                     key.shape);
        x = Keyboard_Right(k) + k.gapX;
    }
}

}  // namespace

namespace texty {

void Keyboard_ExtraKeys(SKeyboard& k) {
    const double wide = Keyboard_Round(k, k.keyW * 1.5);
    Row(k, wide,
        {{"Print#Screen", "PrintScreen", kSmallLabel},
         {"Scroll#Lock", "ScrollLock", kSmallLabel},
         {"Pause", "Pause", kSmallLabel}});
    k.rowY += k.stepY + k.gapY;
    const double navY = k.rowY;
    Row(k, wide,
        {{"Insert", "Insert", kSmallLabel},
         {"Home", "Home", kSmallLabel},
         {"Page#Up", "PageUp", kSmallLabel}});
    k.rowY += k.stepY;
    Row(k, wide,
        {{"Del", "Delete", kSmallLabel},
         {"End", "End", kSmallLabel},
         {"Page#Down", "PageDown", kSmallLabel}});
    // One empty row, Up on the next, and Left, Down, Right below it.
    k.rowY += 3 * k.stepY;
    Row(k, wide, {{"Left", "Left", kSmallLabel}, {"Down", "Down", kSmallLabel}});
    Keyboard_Key(k, Keyboard_Left(k), k.rowY - k.stepY, "Up", "Up", wide, k.keyH, kSmallLabel);
    Keyboard_Key(k, Keyboard_Right(k) + k.gapX, k.rowY, "Right", "Right", wide, k.keyH,
                 kSmallLabel);

    k.rowX = Keyboard_Right(k) + np::R(k.self, "ui_hpad");
    k.rowY = navY;
    const double pad = Keyboard_Round(k, k.keyW * 1.35);
    Row(k, pad,
        {{"Num#Lock", "NumLock", kSmallLabel},
         {"/", "Div", kOwnShape},
         {"*", "Mul", kOwnShape},
         {"-", "Sub", kOwnShape}});
    k.rowY += k.stepY;
    Row(k, pad,
        {{"7", "Num7", kOwnShape},
         {"8", "Num8", kOwnShape},
         {"9", "Num9", kOwnShape},
         {"+", "Add", kOwnShape, 1, true}});
    k.rowY += k.stepY;
    Row(k, pad, {{"4", "Num4", kOwnShape}, {"5", "Num5", kOwnShape}, {"6", "Num6", kOwnShape}});
    k.rowY += k.stepY;
    Row(k, pad,
        {{"1", "Num1", kOwnShape},
         {"2", "Num2", kOwnShape},
         {"3", "Num3", kOwnShape},
         {"Enter", "Enter", kSmallLabel, 1, true}});
    k.rowY += k.stepY;
    Row(k, pad, {{"0", "Num0", kOwnShape, 2}, {".", "NumDot", kOwnShape}});
}

}  // namespace texty
