// The text interface's shared helpers: value comparisons, kept draw state, the caret's blink
// and script settings.
#include <cmath>
#include <cstring>

#include "game/textui/textui.h"

namespace texty {

namespace {

// The flag is separate from the result because 0 alone could not tell equal values from a pair
// that has no order.
int Order(const Value& a, const Value& b, bool* ordered) {
    *ordered = true;
    if (a.IsReal() && b.IsReal()) {
        const double d = a.Real() - b.Real();
        return d < -MathEpsilon ? -1 : (d > MathEpsilon ? 1 : 0);
    }
    // Null text must not reach strcmp, so a string without text falls through to unordered and is
    // not even equal to itself.
    if (a.IsString() && b.IsString() && a.Raw()->str && b.Raw()->str)
        return std::strcmp(a.Raw()->str, b.Raw()->str);
    *ordered = false;
    return 0;
}

}  // namespace

bool Ge(const Value& a, const Value& b) {
    bool ordered;
    const int order = Order(a, b, &ordered);
    return ordered && order >= 0;
}

// Not the negation of Ge: for a real against a string both answer false, so a loop running while
// Lt holds ends on a mismatched bound.
bool Lt(const Value& a, const Value& b) {
    bool ordered;
    const int order = Order(a, b, &ordered);
    return ordered && order < 0;
}

bool Eq(const Value& a, const Value& b) {
    bool ordered;
    const int order = Order(a, b, &ordered);
    return ordered && order == 0;
}

bool IsEmpty(const Value& v) {
    // The zero test is exact, without the epsilon Eq allows.
    return v.Is("") || (v.IsReal() && v.Real() == 0);
}

// There is no destructor that restores, so the owner has to call Restore on every path out.
CDrawState::CDrawState(CObjectInstance* dp)
    : dp_(dp),
      colour_(gm::Call(dp, dp, "draw_get_color").Real()),
      alpha_(gm::Call(dp, dp, "draw_get_alpha").Real()) {}

void CDrawState::Restore() const {
    SetColour(dp_, colour_);
    SetAlpha(dp_, alpha_);
}

void SetColour(CObjectInstance* dp, double colour) {
    gm::Call(dp, dp, "draw_set_colour", {double(Real_ToInt32(colour))});
}

void SetAlpha(CObjectInstance* dp, double alpha) {
    // The round trip through float changes most fractions slightly: 0.7 is passed on as about
    // 0.69999999.
    gm::Call(dp, dp, "draw_set_alpha", {double(float(alpha))});
}

bool KeyHeld(CObjectInstance* dp, int key) {
    return gm::Call(dp, dp, "keyboard_check", {key}).Truth();
}

bool CaretOn(CObjectInstance* dp) {
    double since = gm::Call(dp, dp, "get_timer").Real() - gm::GetReal(dp, "texty_focus_flicker");
    if (std::isnan(since)) since = 0;
    // With 1,500,000 microseconds elapsed the remainder is 100,000 and the caret shows; at 800,000
    // it is hidden. Setting the start to the current time therefore shows it at once.
    return std::fmod(since, kBlinkPeriod) < kBlinkOn;
}

int NamedScript(CObjectInstance* dp, const Value& setting) {
    // Kind and sign are checked first, so script_exists is asked only about numbers that are not
    // negative.
    if (!setting.IsNumber() || Real_CompiledLt(setting.Real(), 0)) return -1;
    if (!gm::Call(dp, dp, "script_exists", {setting}).Truth()) return -1;
    return setting.Int();
}

Value Concat(const Value& a, const Value& b) {
    return gm::Plus(a, b);
}

Value ReplaceAll(CObjectInstance* dp, const Value& text, const char* what, const char* with) {
    return gm::Call(dp, dp, "string_replace_all", {text, what, with});
}

// Measured in the font set at the time of the call, so the font has to be chosen first.
double Width(CObjectInstance* dp, const Value& text) {
    return gm::Call(dp, dp, "string_width", {text}).Real();
}

double Height(CObjectInstance* dp, const Value& text) {
    return gm::Call(dp, dp, "string_height", {text}).Real();
}

void DrawText(CObjectInstance* dp, const Value& x, const Value& y, const Value& text) {
    gm::Call(dp, dp, "draw_text", {x, y, text});
}

}  // namespace texty
