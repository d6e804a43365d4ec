// The shared text scripts: placeholder formatting (sfmt, string_print), 1-based substrings,
// left padding, durations, compact number text and splitting into the split globals.
#include <cmath>
#include <cstdint>
#include <string>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// At most this many placeholders are filled; any further "%" stay.
constexpr int kMostReplacements = 15;

double Length(const Value& text) {
    return gm::Call(nullptr, nullptr, "string_length", {text}).Real();
}
double Pos(const Value& needle, const Value& text) {
    return gm::Call(nullptr, nullptr, "string_pos", {needle, text}).Real();
}
Value Copy(const Value& text, double index, double count) {
    return gm::Call(nullptr, nullptr, "string_copy", {text, index, count});
}
// string_sub: from start to the end (inclusive), 1-based.
Value Sub(const Value& text, double start, double end) {
    return Copy(text, start, end - start + 1);
}
Value Sub(const Value& text, double start) {
    return Sub(text, start, Length(text));
}
Value Joined(const Value& a, const Value& b, const Value& c) {
    return Value(a.Str() + b.Str() + c.Str());
}

// The shared loop of sfmt and string_print: each "%" (searched from the start each time, so
// one brought in by a value is found first) takes the next value. The values stop the loop
// when they run out, so no argument past the count is ever read.
Value Replaced(int argc, VMValue** args, int firstValue) {
    Value text = gm::Arg(argc, args, 0);
    const Value mark("%");
    int next = firstValue;
    for (int k = 0; k < kMostReplacements && next < argc; ++k, ++next) {
        const double p = Pos(mark, text);
        if (p == 0) break;
        text =
            Joined(Copy(text, 1, p - 1), Value(gm::Arg(argc, args, next).Str()), Sub(text, p + 1));
    }
    return text;
}

// sfmt and string_print: once the values stop the loop, string_print's only difference (it
// went on reading past the last value) is gone, so both are this one function.
VMValue* FillPlaceholders(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                          VMValue** args) {
    return gm::Return(result, Replaced(argc, args, 1));
}

VMValue* StringSub(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const Value text = gm::Arg(argc, args, 0);
    const double start = gm::ArgReal(argc, args, 1);
    const double end = argc > 2 ? gm::ArgReal(argc, args, 2) : Length(text);
    return gm::Return(result, Sub(text, start, end));
}

Value LeftPadded(const Value& text, double width, const Value& pad) {
    const double n = Length(text);
    if (Real_CompiledGe(n, width)) return text;
    const Value padding = gm::Call(nullptr, nullptr, "string_repeat", {pad, width - n});
    return Value(padding.Str() + text.Str());
}

VMValue* StringLpad(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    return gm::Return(result, LeftPadded(gm::Arg(argc, args, 0), gm::ArgReal(argc, args, 1),
                                         gm::Arg(argc, args, 2)));
}

// m:ss below an hour, h:mm:ss from one hour on; hours are not wrapped and a negative duration
// is not clamped.
VMValue* StringElapsed(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                       VMValue** args) {
    const double t = std::floor(gm::ArgReal(argc, args, 0));
    const double seconds = std::fmod(t, 60);
    const int64_t whole = Real_ToInt64(t);
    const double minutes = std::fmod(double(whole / 60), 60);
    const int64_t hours = whole / 3600;
    const Value zero("0");
    const std::string ss = LeftPadded(Value(Value(seconds).Str()), 2, zero).Str();
    if (hours > 0) {
        const std::string mm = LeftPadded(Value(Value(minutes).Str()), 2, zero).Str();
        return gm::Return(result, Value(Value(double(hours)).Str() + ":" + mm + ":" + ss));
    }
    return gm::Return(result, Value(Value(minutes).Str() + ":" + ss));
}

// Sixteen decimals with the trailing zeros, and then a trailing point, taken off.
VMValue* StringFormatAuto(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                          VMValue** args) {
    const Value text = gm::Call(nullptr, nullptr, "string_format", {gm::Arg(argc, args, 0), 0, 16});
    double n = Length(text);
    std::string c;
    while (n > 0) {
        c = gm::Call(nullptr, nullptr, "string_char_at", {text, n}).Str();
        if (c != "0") break;
        n -= 1;
    }
    if (c == ".") n -= 1;
    return gm::Return(result, Copy(text, 1, n));
}

// Splits `text` at `separator`, handing each part to `store` with its number. A separator at
// the start gives no part, and only its first character is consumed at a match.
template <typename Store>
int Split(Value text, const Value& separator, Store&& store) {
    int count = 0;
    for (;;) {
        const double p = Pos(separator, text);
        if (p == 0) break;
        if (p > 1) store(count++, Copy(text, 1, p - 1));
        text = Copy(text, p + 1, Length(text) - p);
    }
    if (text.Str() != "") store(count++, text);
    return count;
}

Value SeparatorArg(int argc, VMValue** args, int k) {
    return argc > k ? gm::Arg(argc, args, k) : Value(" ");
}

VMValue* StringSplit(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    const int count = Split(gm::Arg(argc, args, 0), SeparatorArg(argc, args, 1),
                            [](int k, const Value& part) { gm::SetGlobal("splitParts", part, k); });
    return gm::Return(result, Value(count));
}

VMValue* StringSplit2(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    const int32_t row = Real_ToInt32(gm::ArgReal(argc, args, 1));
    const int count =
        Split(gm::Arg(argc, args, 0), SeparatorArg(argc, args, 2), [row](int k, const Value& part) {
            gm::SetGlobal("splitTable", part, row * ARRAY_ROW_STRIDE + k);
        });
    return gm::Return(result, Value(count));
}

}  // namespace

void Shared_RegisterTextScripts(CGameCodeTable& table) {
    table.AddScript("qvs_Script_sfmt", FillPlaceholders);
    table.AddScript("qvs_Script_string_print", FillPlaceholders);
    table.AddScript("qvs_Script_string_sub", StringSub);
    table.AddScript("qvs_Script_string_lpad", StringLpad);
    table.AddScript("qvs_Script_string_elapsed", StringElapsed);
    table.AddScript("qvs_Script_string_format_auto", StringFormatAuto);
    table.AddScript("qvs_Script_string_split", StringSplit);
    table.AddScript("qvs_Script_string_split2", StringSplit2);
}
