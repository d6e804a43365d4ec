// The binding language: a scanner that evaluates an expression as it reads it (operators by
// precedence per bracket level, fifteen functions, device terms through a callback), and
// reports a bad expression by its error text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A real, or the text of an error message.
struct SBindingValue {
    bool failed = false;
    double real = 0;
    std::string error;

    static SBindingValue Real(double x) { return {false, x, {}}; }
    static SBindingValue Error(std::string text) { return {true, 0, std::move(text)}; }
};

class CBindingScanner {
public:
    // A device term's reading: a real, or an error text.
    using TTermReader = std::function<SBindingValue(const std::string& term)>;

    // position is 1-based: the index of the next character to read.
    CBindingScanner(const std::string& text, int position, TTermReader readTerm);
    // The characters are views into the scanner's own text.
    CBindingScanner(const CBindingScanner&) = delete;
    CBindingScanner& operator=(const CBindingScanner&) = delete;

    // One bracket level: 0 the whole expression, 1 a bracket group, 2 a function argument.
    SBindingValue Values(double mode);
    // One operand with its prefix operators.
    SBindingValue Value();
    // A call: the position is on the "(" after the name; a number before it gives no name.
    SBindingValue Function(const std::string* name);

    int Position() const { return position_; }
    int Length() const { return int(chars_.size()); }

private:
    // The character at a 1-based position; "" past either end.
    std::string_view At(int position) const;
    // The text with "@" before the character at the position (at the end past it).
    std::string Marked(int position) const;
    std::string Slice(int from, int to) const;  // characters from..to-1

    std::string text_;
    std::vector<std::string_view> chars_;  // one UTF-8 character each, into text_
    int position_;
    TTermReader readTerm_;
};

// A text of one term with nothing but spaces around it ("left", " k_37 "): the scanner reads
// that term alone, gives its reading, and stops past the text, or just past the name when the
// reading fails. The bindings are such texts, evaluated many times a frame: they are read
// without the scanner.
struct SLoneTerm {
    std::string_view name;  // into the text
    int nameEnd;            // the 1-based position just past the name
    int length;             // the text's characters

    // Where the scan stops after the reading.
    int End(const SBindingValue& read) const { return read.failed ? nameEnd : length + 1; }
};
bool Binding_LoneTerm(std::string_view text, SLoneTerm* term);

// The whole text scanned from its first character as the scanner scans it: the value or the
// error, and the position the scan stopped at.
SBindingValue Binding_Scan(const std::string& text, const CBindingScanner::TTermReader& readTerm,
                           int* end);

// The value of an operator code (level × 16 + place) on two reals.
double Binding_ApplyOperator(int code, double a, double b);

// An evaluation as the entry point makes it: 0 for the empty text (error untouched), the
// value on success (error emptied), 0 with the message in error on failure.
double Binding_Exec(const std::string& text, const CBindingScanner::TTermReader& readTerm,
                    std::string* error);
// The wrappers' rules over an evaluated value: held from 0.5 on; an axis within -1..1; a
// position moved by the value and kept within min..max.
double Binding_ButtonOf(double value);
double Binding_AxisOf(double value);
double Binding_PosOf(double current, double change, double min, double max);
