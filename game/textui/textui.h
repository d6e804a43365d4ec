// What the text interface's scripts share: the script comparisons between values of any kind,
// the empty-text test, the draw colour and alpha kept and put back, the caret's blink and
// script settings that may name no script.
#pragma once

#include "game/netplay/netplay.h"

namespace texty {

using gm::Value;

inline constexpr int kCursorDefault = 0, kCursorBeam = -4, kCursorHand = -21;
inline constexpr double kBlinkPeriod = 1400000, kBlinkOn = 700000;  // microseconds

// Ordering between two values: only two reals (within the epsilon) or two strings (by
// bytes) order; any other pair never does.
bool Ge(const Value& a, const Value& b);
bool Lt(const Value& a, const Value& b);
// Equality: the same kind, reals within the epsilon, strings by text.
bool Eq(const Value& a, const Value& b);
// Equal to the empty string: the empty string itself, or the real 0.
bool IsEmpty(const Value& v);

// The draw colour and alpha when made; Restore sets both back (alpha in single precision).
class CDrawState {
public:
    explicit CDrawState(CObjectInstance* dp);
    void Restore() const;
    double Colour() const { return colour_; }
    double Alpha() const { return alpha_; }

private:
    CObjectInstance* dp_;
    double colour_, alpha_;
};
void SetColour(CObjectInstance* dp, double colour);
void SetAlpha(CObjectInstance* dp, double alpha);

// The key is held in this step's keyboard state.
bool KeyHeld(CObjectInstance* dp, int key);
inline constexpr int kKeyEnter = 13;

// The caret shows in the first 0.7 s of every 1.4 s counted from `texty_focus_flicker`.
bool CaretOn(CObjectInstance* dp);

// The script a setting names, or -1 when it is below 0 or names none.
int NamedScript(CObjectInstance* dp, const Value& setting);

// Text builtins the scripts use often.
Value Concat(const Value& a, const Value& b);
Value ReplaceAll(CObjectInstance* dp, const Value& text, const char* what, const char* with);
double Width(CObjectInstance* dp, const Value& text);
double Height(CObjectInstance* dp, const Value& text);
void DrawText(CObjectInstance* dp, const Value& x, const Value& y, const Value& text);

}  // namespace texty
