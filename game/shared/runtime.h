// What game code uses of the engine's runtime: an owned script value, builtins and variables
// reached by name (game variables in the compiled slots, built-in ones and builtins through
// the ids bound at load), scripts called through the code table, `with` over a target, and
// argument access that reads undefined past the count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/code/vm_value.h"
#include "engine/variable/variable_access.h"

class CObjectInstance;

namespace gm {

inline constexpr int32_t kNoIndex = ARRAY_NO_INDEX;
inline constexpr int32_t kNoone = kTargetNoone;

// A script value owned by game code: copied and released like the engine's values.
class Value {
public:
    Value() { VMValue_SetUndefined(&v_); }
    Value(double x) { VMValue_SetReal(&v_, x); }
    Value(int x) { VMValue_SetReal(&v_, x); }
    Value(bool x) { VMValue_SetReal(&v_, x ? 1 : 0); }
    Value(const char* text) {
        VMValue_SetUndefined(&v_);
        VMValue_SetString(&v_, text);
    }
    Value(const std::string& text) : Value(text.c_str()) {}
    Value(const Value& other) { VMValue_Copy(&v_, &other.v_); }
    Value(Value&& other) noexcept : v_(other.v_) { VMValue_SetUndefined(&other.v_); }
    Value& operator=(const Value& other) {
        if (this != &other) VMValue_Assign(&v_, &other.v_);
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            VMValue_Free(&v_);
            v_ = other.v_;
            VMValue_SetUndefined(&other.v_);
        }
        return *this;
    }
    ~Value() { VMValue_Free(&v_); }

    // Takes over what `raw` holds and leaves it undefined.
    static Value Take(VMValue* raw) {
        Value value;
        value.v_ = *raw;
        VMValue_SetUndefined(raw);
        return value;
    }
    static Value Copy(const VMValue* raw) {
        Value value;
        VMValue_Copy(&value.v_, raw);
        return value;
    }

    uint32_t Kind() const { return v_.Kind(); }
    bool IsReal() const { return Kind() == KIND_REAL; }
    bool IsNumber() const {
        return Kind() == KIND_REAL || Kind() == KIND_INT32 || Kind() == KIND_INT64;
    }
    bool IsString() const { return Kind() == KIND_STRING; }
    bool IsArray() const { return Kind() == KIND_ARRAY; }
    bool IsUndefined() const { return Kind() == KIND_UNDEFINED; }
    // A string holding exactly this text.
    bool Is(const char* text) const { return IsString() && std::strcmp(Text(), text) == 0; }

    // Numbers as a double; other kinds read as 0.
    double Real() const { return VMValue_AsNumber(&v_, 0.0); }
    // The compiled code's truth test (above 0.5).
    bool Truth() const { return Value_TruthCompiled(Real()); }
    // Truncated toward zero, the low 32 bits kept, as compiled code converts.
    int32_t Int() const { return Real_ToInt32(Real()); }
    // A string's text ("" for none); other kinds give "".
    const char* Text() const { return IsString() && v_.str ? v_.str : ""; }
    // The value as `string()` prints it: a string as it stands, a whole real without
    // decimals, any other real with two.
    std::string Str() const;

    VMValue* Raw() { return &v_; }
    const VMValue* Raw() const { return &v_; }

private:
    VMValue v_;
};

// A variable or builtin name as game code writes it. A literal's hash is worked out by the
// compiler, so finding the name's slot or bound id reads neither its text nor a hash table
// keyed by text; a name held in a pointer is hashed when it is used.
class Name {
public:
    template <size_t N>
    constexpr Name(const char (&text)[N]) : text_(text), hash_(HashArray<N>(text)) {}
    template <typename T>
    requires(std::is_same_v<T, const char*> || std::is_same_v<T, char*>) Name(T text)
        : text_(text ? text : ""), hash_(Hash(text_, SIZE_MAX)) {}

    constexpr const char* Text() const { return text_; }
    constexpr uint64_t Key() const { return hash_; }

    // FNV-1a over the text up to its end or `limit` bytes.
    static constexpr uint64_t Hash(const char* text, size_t limit) {
        uint64_t h = 0xcbf29ce484222325ull;
        for (size_t k = 0; k < limit && text[k]; ++k)
            h = (h ^ static_cast<unsigned char>(text[k])) * 0x100000001b3ull;
        return h;
    }
    // The same over an array of known length, with no early exit, so the optimiser folds a
    // literal's hash to a constant.
    template <size_t N>
    static constexpr uint64_t HashArray(const char (&text)[N]) {
        uint64_t h = 0xcbf29ce484222325ull;
        bool ended = false;
#pragma GCC unroll 64
        for (size_t k = 0; k + 1 < N; ++k) {
            ended = ended || text[k] == 0;
            const uint64_t next = (h ^ static_cast<unsigned char>(text[k])) * 0x100000001b3ull;
            h = ended ? h : next;
        }
        return h;
    }

private:
    const char* text_;
    uint64_t hash_;
};

// Writes the value as a script's result and returns the result pointer.
VMValue* Return(VMValue* result, const Value& value);

// Argument k of a compiled script's arguments; undefined when k is past the count.
Value Arg(int argc, VMValue** args, int k);
double ArgReal(int argc, VMValue** args, int k);

// A builtin by name, with the arguments as given; a name the engine lacks raises the
// run error of an unknown function and gives undefined.
Value Call(CObjectInstance* self, CObjectInstance* other, Name builtin,
           std::initializer_list<Value> args = {});

// A script of the game by its resource index (`res::script::...`), through the code table.
Value Script(CObjectInstance* self, CObjectInstance* other, int script,
             std::initializer_list<Value> args = {});

// Instance variables by name: built-in variables through their getters and setters, the
// game's own in the instance's slots, where one never written reads the real 0. Array
// elements take index = row * 32000 + column.
Value Get(CObjectInstance* instance, Name name, int32_t index = kNoIndex);
double GetReal(CObjectInstance* instance, Name name, int32_t index = kNoIndex);
void Set(CObjectInstance* instance, Name name, const Value& value, int32_t index = kNoIndex);

// Globals by name, in the global slots (a global never written reads the real 0).
Value Global(Name name, int32_t index = kNoIndex);
double GlobalReal(Name name, int32_t index = kNoIndex);
void SetGlobal(Name name, const Value& value, int32_t index = kNoIndex);

// Adds a whole number to a global as compiled `+=` does: a real grows, a string there
// raises "unable to add a number to string" and stays.
void AddGlobal(Name name, int32_t n);

// Variables on a target (object index, instance id, or the negative codes): the read takes
// the first instance and gives undefined when there is none; the write reaches every one.
// A game variable written where there is no instance changes nothing; a built-in one raises
// "Unable to find any instance for object index '%d'".
Value GetOn(int32_t target, Name name, int32_t index = kNoIndex);
void SetOn(int32_t target, Name name, const Value& value, int32_t index = kNoIndex);
// The read into a value of the caller's: false, and `out` as it was, when no instance is
// found.
bool ReadOn(int32_t target, Name name, Value* out, int32_t index = kNoIndex);

// The instance of an id, or null.
CObjectInstance* Instance(int32_t id);
int32_t Id(CObjectInstance* instance);

// Runs body(self, other) once per instance of the target as the engine's `with` does:
// self/other targets swap roles in place; an object or id visits the instances gathered
// before the body runs, last found first. The body returns false to break out.
template <typename Body>
void With(int32_t target, CObjectInstance* self, CObjectInstance* other, Body&& body);

// Implementation of With: the instances `with` visits, in visiting order.
void WithTargets(int32_t target, CObjectInstance* self, CObjectInstance* other,
                 bool (*visit)(void* context, CObjectInstance* self, CObjectInstance* other),
                 void* context);

template <typename Body>
void With(int32_t target, CObjectInstance* self, CObjectInstance* other, Body&& body) {
    auto visit = [](void* context, CObjectInstance* s, CObjectInstance* o) -> bool {
        Body& run = *static_cast<std::remove_reference_t<Body>*>(context);
        if constexpr (std::is_void_v<decltype(run(s, o))>) {
            run(s, o);
            return true;
        } else {
            return run(s, o);
        }
    };
    WithTargets(target, self, other, visit, &body);
}

}  // namespace gm

namespace gm {

// The compiled value operators: a + b (a real left adds b read as a real, a string left
// concatenates), a + n and a - n (a string left raises "unable to add a number to string";
// every kind but a real is kept as it is).
Value Plus(const Value& a, const Value& b);
Value Plus(const Value& a, double n);
Value Minus(const Value& a, double n);
// a - b: two reals subtract; any other pair keeps a as it is.
Value Minus(const Value& a, const Value& b);
// a * n: a real scales; any other kind raises "invalid type for *=" and is kept.
Value Times(const Value& a, double n);
// The compound forms on an instance variable: v += n, v -= n, v *= n.
void Increase(CObjectInstance* instance, Name name, double n);
void Decrease(CObjectInstance* instance, Name name, double n);
void Multiply(CObjectInstance* instance, Name name, double n);

}  // namespace gm
