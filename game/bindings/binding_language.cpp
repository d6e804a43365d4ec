// The binding language's scanner and evaluator: operands are evaluated as they are read,
// operators are reduced per bracket level from the tightest level, left to right.
#include "game/bindings/binding_language.h"

#include <charconv>
#include <cmath>

#include "engine/code/value_rules.h"

namespace {

// The character tests take a view, not a char, because the scanner's At gives an empty view
// outside the text. An empty view fails all three tests, which ends the loops that scan names and
// numbers.
bool IsSpace(std::string_view c) {
    return c == "\t" || c == "\n" || c == "\r" || c == " ";
}
// The size test keeps out multi-byte characters, so an unquoted name is ASCII only.
bool IsLetter(std::string_view c) {
    return c.size() == 1 &&
           (c[0] == '_' || (c[0] >= 'a' && c[0] <= 'z') || (c[0] >= 'A' && c[0] <= 'Z'));
}
bool IsDigit(std::string_view c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

// The longest decimal number at the start: "1.2.3" is 1.2, "." is 0.
double LeadingNumber(const std::string& text) {
    size_t end = 0;
    bool dot = false;
    // A second dot stops the run, which leaves at most one dot for the conversion below.
    while (end < text.size() && (IsDigit(text.substr(end, 1)) || (text[end] == '.' && !dot))) {
        if (text[end] == '.') dot = true;
        ++end;
    }
    double value = 0;
    // On failure from_chars leaves the value untouched, so a lone dot or a number too large for a
    // double gives 0.
    std::from_chars(text.data(), text.data() + end, value);
    return value;
}

bool IsZero(double x) {
    return Real_CompiledEq(x, 0);
}

// Truncation is towards zero, so the fraction keeps the sign: -1.25 gives -0.25.
double Fraction(double x) {
    return x - std::trunc(x);
}

// How many arguments a function takes: -2 for "two or more", -1 when the name is unknown.
int Arity(const std::string& name) {
    static const struct {
        const char* name;
        int count;
    } kFunctions[] = {{"abs", 1},   {"sign", 1},  {"clamp", 3}, {"lerp", 3},     {"frac", 1},
                      {"round", 1}, {"floor", 1}, {"ceil", 1},  {"sqr", 1},      {"sqrt", 1},
                      {"pow", 2},   {"power", 2}, {"dist", 4},  {"distance", 4}, {"min", -2},
                      {"max", -2},  {"within", 3}};
    for (const auto& f : kFunctions)
        if (name == f.name) return f.count;
    return -1;
}

// Indexes the arguments without checking, so the caller must have matched their count against
// Arity first. A name added there needs a branch here as well, or it falls through to the range
// test at the end.
double ApplyFunction(const std::string& name, const std::vector<double>& a) {
    if (name == "abs") return std::fabs(a[0]);
    if (name == "sign") return a[0] > 0 ? 1 : (a[0] < 0 ? -1 : 0);
    // The upper bound is applied last and wins if the bounds are crossed: clamp(5, 8, 3) is 3.
    if (name == "clamp") return std::min(std::max(a[0], a[1]), a[2]);
    if (name == "lerp") return a[0] + (a[1] - a[0]) * a[2];
    if (name == "frac") return Fraction(a[0]);
    if (name == "round") return Real_RoundHalfEven(a[0]);
    if (name == "floor") return std::floor(a[0]);
    if (name == "ceil") return std::ceil(a[0]);
    if (name == "sqr") return a[0] * a[0];
    if (name == "sqrt") return a[0] < 0 ? 0 : std::sqrt(a[0]);
    // A negative base with a fractional exponent has no real result and would give NaN, so it
    // yields 0. Whole exponents pass: pow(-2, 3) is -8.
    if (name == "pow" || name == "power")
        return Real_CompiledLt(a[0], 0) && Real_CompiledNe(Fraction(a[1]), 0)
                   ? 0
                   : std::pow(a[0], a[1]);
    if (name == "dist" || name == "distance") return std::hypot(a[2] - a[0], a[3] - a[1]);
    if (name == "min" || name == "max") {
        double folded = a[0];
        for (size_t k = 1; k < a.size(); ++k)
            folded = name == "min" ? std::min(folded, a[k]) : std::max(folded, a[k]);
        return folded;
    }
    // within
    return Real_CompiledGe(a[0], a[1]) && Real_CompiledLe(a[0], a[2]) ? 1 : 0;
}

// One view per UTF-8 character, into the text the scanner keeps.
std::vector<std::string_view> SplitCharacters(const std::string& text) {
    // The views point into the caller's string, which must outlive them unchanged.
    std::vector<std::string_view> chars;
    chars.reserve(text.size());
    for (size_t k = 0; k < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[k]);
        // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 6, so two bytes.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
        // A continuation byte without its lead, or a sequence cut off by the end of the text,
        // counts as one character. That keeps each view inside the text and moves the loop on.
        if ((lead & 0xC0) == 0x80 || k + length > text.size()) length = 1;  // a stray byte
        chars.push_back(std::string_view(text).substr(k, length));
        k += length;
    }
    return chars;
}

}  // namespace

// The code divided by 16 is the operator's precedence level, which Values relies on when reducing:
// 0 to 2 are level 0, 16 and 17 level 1, and so on up to 80 at level 5. A new operator must take a
// code in the block of its level.
double Binding_ApplyOperator(int code, double a, double b) {
    switch (code) {
        case 0:
            return a * b;
        case 1:
            // Division by zero gives 0, as does the remainder below, so no infinity or NaN comes
            // from a zero divisor.
            return IsZero(b) ? 0 : a / b;
        case 2:
            // The remainder takes the sign of the dividend: -7 % 3 is -7 - 3 * -2 = -1.
            return IsZero(b) ? 0 : a - b * std::trunc(a / b);
        case 16:
            return a + b;
        case 17:
            return a - b;
        case 32:
            return Real_CompiledLt(a, b) ? 1 : 0;
        case 33:
            return Real_CompiledLe(a, b) ? 1 : 0;
        case 34:
            return Real_CompiledGt(a, b) ? 1 : 0;
        case 35:
            return Real_CompiledGe(a, b) ? 1 : 0;
        case 48:
            return Real_EqualStrict(a, b) ? 1 : 0;
        case 49:
            return Real_EqualStrict(a, b) ? 0 : 1;
        case 64:
            // And gives its right operand, not 1, and or gives the first non-zero one: 2 & 3 is 3,
            // 0 | 5 is 5. Both sides are already evaluated by now, so nothing is short-circuited.
            return !IsZero(a) && !IsZero(b) ? b : 0;
        default:
            return !IsZero(a) ? a : b;  // 80, or
    }
}

// The characters are split from the member text_, not from the parameter, so the views last as
// long as the scanner. This needs text_ declared before chars_ in the class, since members are
// initialised in declaration order.
CBindingScanner::CBindingScanner(const std::string& text, int position, TTermReader readTerm)
    : text_(text),
      chars_(SplitCharacters(text_)),
      position_(position),
      readTerm_(std::move(readTerm)) {}

// Positions count characters from 1. Outside the text the empty view equals no operator or
// bracket, so callers may look one character ahead without a bounds check.
std::string_view CBindingScanner::At(int position) const {
    return position >= 1 && position <= Length() ? chars_[position - 1] : std::string_view();
}

// The end is exclusive: Slice(1, 3) of "abc" is "ab".
std::string CBindingScanner::Slice(int from, int to) const {
    std::string out;
    for (int k = from; k < to; ++k)
        out += At(k);
    return out;
}

// Error texts show the whole input with an @ before the offending character: position 3 of "1+*2"
// gives "1+@*2". Clamping to one past the end lets errors at the end of the text be marked too.
std::string CBindingScanner::Marked(int position) const {
    const int at = std::max(1, std::min(position, Length() + 1));
    return Slice(1, at) + "@" + Slice(at, Length() + 1);
}

// Mode 0 reads to the end of the text, 1 reads a group whose opening bracket is already taken, and
// 2 reads one function argument. A group consumes its closing bracket; an argument leaves its
// comma or bracket for Function to read.
SBindingValue CBindingScanner::Values(double mode) {
    const int start = position_;
    // Stays true while a terminator is still owed, and is checked once the text runs out.
    bool open = mode > 1e-10;
    const bool argument = Real_CompiledEq(mode, 2);
    bool go = true;
    std::vector<double> values;
    std::vector<int> operators;
    // Each pass reads an operand and then the operator after it. An operator is stored only if
    // text remains, so the next pass must supply its right operand or fail. On leaving the loop
    // there is thus one value more than there are operators.
    while (go && position_ <= Length()) {
        SBindingValue v = Value();
        if (v.failed) return v;
        values.push_back(v.real);
        int code = -1;
        bool whitespace = true;
        while (whitespace && position_ <= Length()) {
            const std::string_view c = At(position_++);
            whitespace = false;
            if (IsSpace(c)) {
                whitespace = true;
            } else if (c == "*" || c == "/" || c == "%") {
                code = c == "*" ? 0 : (c == "/" ? 1 : 2);
            } else if (c == "+" || c == "-") {
                code = c == "+" ? 16 : 17;
            } else if (c == "<" || c == "=" || c == ">") {
                // The second character is taken on trial and given back if it forms no pair. A
                // single = means equality like ==, and => means the same as >=. Inequality is <>,
                // because ! is accepted only as a prefix.
                const std::string_view next = At(position_++);
                if (c == "<" && next == ">")
                    code = 49;
                else if (c == "<" && next == "=")
                    code = 33;
                else if (c == "=" && next == ">")
                    code = 35;
                else if (c == "=" && next == "=")
                    code = 48;
                else if (c == ">" && next == "=")
                    code = 35;
                else {
                    code = c == "<" ? 32 : (c == "=" ? 48 : 34);
                    --position_;
                }
            } else if (c == "&" || c == "|") {
                if (At(position_) == c) ++position_;
                code = c == "&" ? 64 : 80;
            } else if (c == ")") {
                if (!open)
                    return SBindingValue::Error("Unexpected `)` at `" + Marked(position_ - 1) +
                                                "`0");
                open = false;
                go = false;
                // The bracket is put back because Function ends its argument list on it.
                if (argument) --position_;
            } else if (c == ",") {
                if (!argument)
                    return SBindingValue::Error("Unexpected `,` at `" + Marked(position_) + "`");
                --position_;
                go = false;
                open = false;
            } else {
                return SBindingValue::Error("Unexpected `" + std::string(c) + "` at `" +
                                            Marked(position_ - 1) + "`");
            }
        }
        // An operator that ends the text is dropped: "1+" is 1.
        if (position_ > Length())
            go = false;
        else if (go)
            operators.push_back(code);
    }
    if (open)
        return SBindingValue::Error("Expected a closing bracket past `" + Marked(start) + "`");
    // Tightest level first: 1+2*3 holds values 1, 2, 3 and operators 16, 0. Level 0 turns them
    // into 1, 6 and 16, then level 1 gives 7.
    for (int level = 0; level < 6 && !operators.empty(); ++level) {
        for (size_t i = 0; i < operators.size();) {
            // The index stays put after a reduction because the next operator has moved into its
            // place. That makes equal levels group from the left: 8-3-2 becomes 5-2, then 3.
            if (operators[i] / 16 == level) {
                values[i] = Binding_ApplyOperator(operators[i], values[i], values[i + 1]);
                values.erase(values.begin() + long(i) + 1);
                operators.erase(operators.begin() + long(i));
            } else {
                ++i;
            }
        }
    }
    // No values means the text was empty, which counts as 0.
    return SBindingValue::Real(values.empty() ? 0 : values[0]);
}

// Reads one operand with its prefixes: a group, a number, a function call or a term handed to
// readTerm_. Prefixes are applied here, before any operator, so -2*3 negates the 2 first.
SBindingValue CBindingScanner::Value() {
    bool go = true;
    // Applied from the last read to the first, so the one nearest the operand acts first: -!0 is
    // 1, then -1.
    std::vector<bool> prefix;  // true: negation, false: not
    bool isNumber = false;
    bool named = false;
    std::string name;
    double value = 0;
    while (go && position_ <= Length()) {
        const std::string_view c = At(position_++);
        if (IsSpace(c)) continue;
        if (c == "!" || c == "~") {
            prefix.push_back(false);
        } else if (c == "-") {
            prefix.push_back(true);
        } else if (c == "\"" || c == "'") {
            const int start = position_;
            // Only the same quote closes the string, so the other kind may appear inside. There
            // are no escapes. Quoting lets a term's name hold spaces and other characters a bare
            // name cannot.
            while (position_ <= Length() && At(position_) != c)
                ++position_;
            if (position_ > Length())
                return SBindingValue::Error("Unclosed string starting at " + Marked(start));
            name = Slice(start, position_);
            named = true;
            ++position_;
            go = false;
        } else if (c == "(") {
            // The group returns directly, so a bracket following it is not taken for a call.
            SBindingValue group = Values(1);
            if (group.failed) return group;
            value = group.real;
            for (auto p = prefix.rbegin(); p != prefix.rend(); ++p)
                value = *p ? -value : (IsZero(value) ? 1 : 0);
            return SBindingValue::Real(value);
        } else if (IsLetter(c)) {
            const int start = position_ - 1;
            while (IsLetter(At(position_)) || IsDigit(At(position_)))
                ++position_;
            name = Slice(start, position_);
            named = true;
            go = false;
        } else if (IsDigit(c) || c == ".") {
            const int start = position_ - 1;
            // Every further dot is swallowed, though LeadingNumber stops at the second one;
            // otherwise the rest of "1.2.3" would be met as a stray character.
            while (IsDigit(At(position_)) || At(position_) == ".")
                ++position_;
            value = LeadingNumber(Slice(start, position_));
            isNumber = true;
            go = false;
        } else {
            return SBindingValue::Error("Unexpected `" + std::string(c) + "` at `" +
                                        Marked(position_ - 1) + "`");
        }
    }
    // Still looking here means that only spaces or prefixes were found, as in "-".
    if (go) return SBindingValue::Error("Unexpected end of input in `" + text_ + "`");
    // The bracket must follow at once: "abs (1)" reads abs as a term. A number before a bracket
    // passes a null name, which Function refuses.
    if (At(position_) == "(") {
        SBindingValue called = Function(named ? &name : nullptr);
        if (called.failed) return called;
        value = called.real;
    } else if (!isNumber) {
        SBindingValue read = readTerm_(name);
        if (read.failed) return read;
        value = read.real;
    }
    for (auto p = prefix.rbegin(); p != prefix.rend(); ++p)
        value = *p ? -value : (IsZero(value) ? 1 : 0);
    return SBindingValue::Real(value);
}

// Starts on the opening bracket and, once the closing one is met, leaves the position just past
// it.
SBindingValue CBindingScanner::Function(const std::string* name) {
    ++position_;
    std::vector<double> args;
    bool afterComma = false;
    bool go = true;
    while (go && position_ <= Length()) {
        const std::string_view c = At(position_);
        if (IsSpace(c)) {
            ++position_;
        } else if (c == ",") {
            if (afterComma)
                return SBindingValue::Error("Unexpected `,` at `" + Marked(position_) + "`");
            afterComma = true;
            ++position_;
        } else if (c == ")") {
            if (afterComma)
                return SBindingValue::Error("Unexpected `)` at `" + Marked(position_) + "`");
            ++position_;
            go = false;
        } else {
            // Parses a full expression, nested calls included, and stops on the comma or bracket
            // that the next pass reads.
            SBindingValue v = Values(2);
            if (v.failed) return v;
            args.push_back(v.real);
            afterComma = false;
        }
    }
    const std::string shown = name ? *name : std::string();
    // The name is looked up only after the arguments are read, so an error inside an argument is
    // reported before an unknown function.
    const int arity = name ? Arity(*name) : -1;
    if (arity == -1) return SBindingValue::Error("`" + shown + "` is not a known function.");
    const int count = int(args.size());
    // This check is what makes ApplyFunction's unchecked indexing valid.
    if ((arity == -2 && count < 2) || (arity >= 0 && count != arity))
        return SBindingValue::Error("Function `" + shown + "` takes " +
                                    (arity == -2 ? std::string("2+") : std::to_string(arity)) +
                                    " arguments (" + std::to_string(count) + " provided).");
    return SBindingValue::Real(ApplyFunction(shown, args));
}

// Recognises text that is one bare name with optional spaces around it; " jump " gives the name
// "jump". Quotes, operators, brackets and a leading digit all answer false and leave the term
// unwritten. The name is a view into the text, so it must not outlive it.
bool Binding_LoneTerm(std::string_view text, SLoneTerm* term) {
    const auto space = [&](size_t k) { return IsSpace(text.substr(k, 1)); };
    const auto letter = [&](size_t k) { return IsLetter(text.substr(k, 1)); };
    size_t from = 0;
    while (from < text.size() && space(from))
        ++from;
    if (from == text.size() || !letter(from)) return false;
    size_t to = from + 1;
    while (to < text.size() && (letter(to) || IsDigit(text.substr(to, 1))))
        ++to;
    for (size_t k = to; k < text.size(); ++k)
        if (!space(k)) return false;
    // Only single-byte characters: positions count bytes as the scanner counts characters.
    *term = {text.substr(from, to - from), int(to) + 1, int(text.size())};
    return true;
}

SBindingValue Binding_Scan(const std::string& text, const CBindingScanner::TTermReader& readTerm,
                           int* end) {
    // A lone name needs no operators or brackets, so it goes straight to the reader without
    // splitting the text into characters. Both roads write the end position, so the pointer must
    // not be null.
    if (SLoneTerm lone; Binding_LoneTerm(text, &lone)) {
        SBindingValue read = readTerm(std::string(lone.name));
        *end = lone.End(read);
        return read;
    }
    CBindingScanner scanner(text, 1, readTerm);
    SBindingValue r = scanner.Values(0);
    *end = scanner.Position();
    return r;
}

// Failure and a true zero both return 0; the error string tells them apart, being empty on
// success. Empty text returns 0 before anything is read and leaves the error string as it was.
double Binding_Exec(const std::string& text, const CBindingScanner::TTermReader& readTerm,
                    std::string* error) {
    if (text.empty()) return 0;
    int end = 0;
    const SBindingValue r = Binding_Scan(text, readTerm, &end);
    *error = r.failed ? r.error : std::string();
    return r.failed ? 0 : r.real;
}

// Turns an analog value into a button state: half way or more counts as held, and negative values
// do not.
double Binding_ButtonOf(double value) {
    return Real_CompiledGe(value, 0.5) ? 1 : 0;
}

// Limits the value to the range -1 to 1, so a sum such as 1.7 becomes 1.
double Binding_AxisOf(double value) {
    return std::min(std::max(value, -1.0), 1.0);
}

// Moves a position by the change, then holds it within its bounds: 90 plus 20 in 0 to 100 stops at
// 100.
double Binding_PosOf(double current, double change, double min, double max) {
    return std::min(std::max(current + change, min), max);
}
