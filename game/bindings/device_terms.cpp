// The words of the device terms: keys first, then the mouse words after their prefix, then
// the gamepad and joystick words with device numbers and short forms.
#include "game/bindings/device_terms.h"

#include <charconv>
#include <initializer_list>
#include <unordered_map>

#include "engine/code/value_rules.h"
#include "game/bindings/key_names.h"

namespace {

// Turns a word of the binding language into an SDeviceTerm, a small record of the device, the
// control and the kind of reading, without touching any device. DeviceTerms_Resolve looks among
// the words it remembers and otherwise asks ResolveAnew, which tries keys, then the mouse, then
// gamepads and joysticks. ShortForm folds long spellings into the few that kControls lists, where
// one row serves both gamepad and joystick. A word that fits nowhere comes back as kUnknown. The
// hat functions work on a direction already read.
constexpr int kFace1 = 32769, kFace2 = 32770, kFace3 = 32771, kFace4 = 32772;
constexpr int kShoulderL = 32773, kShoulderR = 32774, kShoulderLB = 32775, kShoulderRB = 32776;
constexpr int kSelect = 32777, kStart = 32778;
constexpr int kPadU = 32781, kPadD = 32782, kPadL = 32783, kPadR = 32784;
constexpr int kAxisLH = 32785, kAxisLV = 32786, kAxisRH = 32787, kAxisRV = 32788;

// rfind starting at position 0 can match only at the start, so the rest of the text is not
// searched.
bool Begins(const std::string& text, const char* word) {
    return text.rfind(word, 0) == 0;
}

bool OneOf(const std::string& t, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (t == w) return true;
    return false;
}

// Characters counted as the engine's string length counts them (UTF-8 characters).
int Characters(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is two bytes but counts
    // 1, and so takes the single-character path in ResolveAnew.
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// Expects the lower-cased word with its mouse prefix removed. Buttons put their number in first,
// the other readings set the kind alone, and a word that matches no branch leaves the default
// kUnknown.
SDeviceTerm Mouse(const std::string& r) {
    SDeviceTerm t;
    if (OneOf(r, {"b1", "bl", "b_left", "left"}))
        t = {ETermKind::kMouseButton, 0, 1};
    else if (OneOf(r, {"b2", "br", "b_right", "right"}))
        t = {ETermKind::kMouseButton, 0, 2};
    else if (OneOf(r, {"b3", "bm", "b_middle", "middle"}))
        t = {ETermKind::kMouseButton, 0, 3};
    else if (OneOf(r, {"wu", "wheelup"}))
        t.kind = ETermKind::kWheelUp;
    else if (OneOf(r, {"wd", "wheeldown"}))
        t.kind = ETermKind::kWheelDown;
    else if (OneOf(r, {"w", "wheel"}))
        t.kind = ETermKind::kWheel;
    else if (r == "x")
        t.kind = ETermKind::kMouseX;
    else if (r == "y")
        t.kind = ETermKind::kMouseY;
    else if (OneOf(r, {"dx", "vx", "vecx", "vector_x"}))
        t.kind = ETermKind::kVectorX;
    else if (OneOf(r, {"dy", "vy", "vecy", "vector_y"}))
        t.kind = ETermKind::kVectorY;
    return t;
}

// The control word's short form: "shoulder_rb" is "srb", "button3" "b3", "pad_up" "pup".
std::string ShortForm(std::string t) {
    // The length is taken before any rewriting, and each test asks for at least one character
    // after the long word, so a bare "button" stays as it is.
    const size_t l = t.size();
    if (l > 8 && Begins(t, "shoulder")) t = "s" + t.substr(8);
    if (l > 6 && Begins(t, "button")) t = "b" + t.substr(6);
    if (l > 4) {
        if (Begins(t, "face"))
            t = "f" + t.substr(4);
        else if (Begins(t, "axis"))
            t = "a" + t.substr(4);
    }
    if (l > 3) {
        if (Begins(t, "btn"))
            t = "b" + t.substr(3);
        else if (Begins(t, "pad"))
            t = "p" + t.substr(3);
    }
    if (l > 2 && Begins(t, "bt")) t = "b" + t.substr(2);
    // This runs last because the rewrites above are what bring the underscore to second place:
    // "axis_lh" is "a_lh" by now and leaves as "alh".
    if (t.size() >= 2 && t[1] == '_') t = t.substr(0, 1) + t.substr(2);
    return t;
}

// The short forms of one control, then its reading on a gamepad, then on a joystick. Joystick
// buttons count from 1 but axes from 0. The difference kinds use both numbers, as first minus
// second.
struct SControl {
    std::initializer_list<const char*> words;
    ETermKind padKind;
    int padFirst, padSecond;
    ETermKind joyKind;
    int joyFirst, joySecond;
};

// Words are compared whole after ShortForm, so a new row must list the shortened spelling;
// "button1" here would never match. In the difference rows the order sets the sign: "py" is down
// minus up, so down is positive.
const SControl kControls[] = {
    {{"f1", "b1", "ba", "bcross"}, ETermKind::kPadButton, kFace1, 0, ETermKind::kJoyButton, 1, 0},
    {{"f2", "b2", "bb", "bcircle"}, ETermKind::kPadButton, kFace2, 0, ETermKind::kJoyButton, 2, 0},
    {{"f3", "b3", "bx", "bsquare"}, ETermKind::kPadButton, kFace3, 0, ETermKind::kJoyButton, 3, 0},
    {{"f4", "b4", "by", "btriangle"},
     ETermKind::kPadButton,
     kFace4,
     0,
     ETermKind::kJoyButton,
     4,
     0},
    {{"sr", "b5"}, ETermKind::kPadButton, kShoulderR, 0, ETermKind::kJoyButton, 5, 0},
    {{"srb", "b6", "srt"}, ETermKind::kPadButton, kShoulderRB, 0, ETermKind::kJoyButton, 6, 0},
    {{"sl", "b7"}, ETermKind::kPadButton, kShoulderL, 0, ETermKind::kJoyButton, 7, 0},
    {{"slb", "b8", "slt"}, ETermKind::kPadButton, kShoulderLB, 0, ETermKind::kJoyButton, 8, 0},
    {{"select", "b9"}, ETermKind::kPadButton, kSelect, 0, ETermKind::kJoyButton, 9, 0},
    {{"start", "b10", "b0"}, ETermKind::kPadButton, kStart, 0, ETermKind::kJoyButton, 10, 0},
    {{"fx", "bfx"}, ETermKind::kPadDiff, kFace2, kFace3, ETermKind::kJoyDiff, 2, 3},
    {{"fy", "bfy"}, ETermKind::kPadDiff, kFace1, kFace4, ETermKind::kJoyDiff, 1, 4},
    {{"pu", "pup"}, ETermKind::kPadButton, kPadU, 0, ETermKind::kHatUp, 0, 0},
    {{"pl", "pleft"}, ETermKind::kPadButton, kPadL, 0, ETermKind::kHatLeft, 0, 0},
    {{"pr", "pright"}, ETermKind::kPadButton, kPadR, 0, ETermKind::kHatRight, 0, 0},
    {{"pd", "pdown"}, ETermKind::kPadButton, kPadD, 0, ETermKind::kHatDown, 0, 0},
    {{"px", "ph"}, ETermKind::kPadDiff, kPadR, kPadL, ETermKind::kHatAcross, 0, 0},
    {{"py", "pv"}, ETermKind::kPadDiff, kPadD, kPadU, ETermKind::kHatUpDown, 0, 0},
    {{"alh", "alx", "x"}, ETermKind::kPadAxis, kAxisLH, 0, ETermKind::kJoyAxis, 0, 0},
    {{"alv", "aly", "y"}, ETermKind::kPadAxis, kAxisLV, 0, ETermKind::kJoyAxis, 1, 0},
    {{"arh", "arx", "r"}, ETermKind::kPadAxis, kAxisRH, 0, ETermKind::kJoyAxis, 3, 0},
    {{"arv", "ary", "z"}, ETermKind::kPadAxis, kAxisRV, 0, ETermKind::kJoyAxis, 2, 0},
    {{"u"}, ETermKind::kZero, 0, 0, ETermKind::kJoyAxis, 4, 0},
    {{"v"}, ETermKind::kZero, 0, 0, ETermKind::kJoyAxis, 5, 0},
};

// Reads prefix, optional "_", optional device number, optional "_", then the control word. n is
// the length of the whole word, prefix included.
SDeviceTerm PadOrJoystick(const std::string& s, int n) {
    struct {
        const char* word;
        int longer;  // n must exceed this
        bool pad;
    } const kPrefixes[] = {{"gamepad", 7, true},   {"gp", 2, true},   {"g", 1, true},
                           {"joystick", 8, false}, {"joy", 3, false}, {"j", 1, false}};
    // The first prefix that fits decides, so longer ones must stand before shorter ones. "gpx" is
    // "gp" with "x", the left horizontal axis, and is not tried again as "g" with "px".
    for (const auto& prefix : kPrefixes) {
        if (n <= prefix.longer || !Begins(s, prefix.word)) continue;
        std::string t = s.substr(std::char_traits<char>::length(prefix.word));
        if (!t.empty() && t[0] == '_') t.erase(0, 1);
        size_t digits = 0;
        while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9')
            ++digits;
        // A word without a number means the first device: "g_start" gives gamepad index 0,
        // "j_start" joystick id 1.
        double number = 1;
        if (digits > 0) {
            std::from_chars(t.data(), t.data() + digits, number);
            t.erase(0, digits);
            if (!t.empty() && t[0] == '_') t.erase(0, 1);
        }
        t = ShortForm(t);
        for (const SControl& control : kControls) {
            if (!OneOf(t, control.words)) continue;
            // Words count gamepads from 1 but the term holds an index from 0: "gp2_start" gives
            // device 1, while "j2_start" below keeps id 2 with button 10.
            if (prefix.pad)
                return {control.padKind, number - 1, control.padFirst, control.padSecond};
            return {control.joyKind, number, control.joyFirst, control.joySecond};
        }
        return {};
    }
    return {};
}

SDeviceTerm ResolveAnew(const std::string& term) {
    const int n = Characters(term);
    // A single character is settled here as a key or as kNothing, so a lone "m" or "x" never
    // reaches the mouse or axis words.
    if (n == 1) {
        const double k = KeyNames_CharToKey(term);
        if (k < 0) return {ETermKind::kNothing};
        return {ETermKind::kKey, k};
    }
    // Key names come before the prefixes, or a key name beginning with "m", "g" or "j" would be
    // taken for a device. The lookup gets the word as written; only the later steps use lower
    // case.
    if (const double k = KeyNames_NameToKey(term); k >= 0) return {ETermKind::kKey, k};
    const std::string s = KeyNames_Lower(term);
    // The longest prefix is tried first and something must follow it: "mouse_left" drops 6
    // characters and passes "left". Once a prefix fits, Mouse has the last word, even when it
    // answers kUnknown.
    int p = 0;
    if (n > 6 && Begins(s, "mouse_"))
        p = 6;
    else if (n > 5 && Begins(s, "mouse"))
        p = 5;
    else if (n > 1 && Begins(s, "m"))
        p = 1;
    if (p > 0) return Mouse(s.substr(size_t(p)));
    return PadOrJoystick(s, n);
}

}  // namespace

// A word's term depends on the word alone; the bindings' words are read every frame, so each
// is worked out once (up to a bound no set of bindings comes near).
SDeviceTerm DeviceTerms_Resolve(const std::string& term) {
    constexpr size_t kMostRemembered = 1024;
    // Keyed by the word as written, so two spellings that differ in case take two entries. Unknown
    // words are remembered too. When the map is full, new words still resolve, but are worked out
    // on each call.
    static std::unordered_map<std::string, SDeviceTerm> remembered;
    if (const auto found = remembered.find(term); found != remembered.end()) return found->second;
    const SDeviceTerm resolved = ResolveAnew(term);
    if (remembered.size() < kMostRemembered) remembered.emplace(term, resolved);
    return resolved;
}

// The sectors include their bounds, so a diagonal holds two directions: 45 is both up and right.
// Up spans the wrap at 0, hence the "or", and needs the test for -1 because a centred hat would
// pass as 45 or less.
bool DeviceTerms_HatUp(double h) {
    return Real_CompiledNe(h, -1) && (Real_CompiledGe(h, 315) || Real_CompiledLe(h, 45));
}
// Here and in the two below, the lower bound already rules out the centred -1.
bool DeviceTerms_HatRight(double h) {
    return Real_CompiledGe(h, 45) && Real_CompiledLe(h, 135);
}
bool DeviceTerms_HatDown(double h) {
    return Real_CompiledGe(h, 135) && Real_CompiledLe(h, 225);
}
bool DeviceTerms_HatLeft(double h) {
    return Real_CompiledGe(h, 225) && Real_CompiledLe(h, 315);
}

// An SDeviceTerm does not carry its word, so the caller passes the term again for the message.
std::string DeviceTerms_Unrecognised(const std::string& term) {
    return "Input " + term + " is not recognized.";
}
