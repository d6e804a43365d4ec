// What game code uses of the engine's runtime: an owned script value, builtins and variables
// reached by name (game variables in the compiled slots, built-in ones and builtins through
// the ids bound at load), scripts called through the code table, `with` over a target, and
// argument access that reads undefined past the count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/base/profile_markers.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/code/vm_value.h"
#include "engine/object/instance_variables.h"
#include "engine/object/object_instance.h"
#include "engine/variable/variable_access.h"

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

struct SBinding;

inline constexpr int32_t kSlotUnresolved = -3;

// A call site's game slot kept with the literal it was resolved for, in one word: the text's
// address shifted up past the slot, which takes the low 16 bits. A pass xors its own literal's
// shifted address in: the slot is left when the texts agree, and a number past every slot
// count (below 2^16) when they do not, so one unsigned compare tests the text and the bound.
inline constexpr int kSiteTextShift = 16;
inline constexpr int32_t kSiteSlotLimit = int32_t(1) << kSiteTextShift;

inline uint64_t SiteText(const char* text) {
    return uint64_t(reinterpret_cast<uintptr_t>(text)) << kSiteTextShift;
}
// The key of a slot found for a text: 0 for none, which leaves every text's shifted address,
// and for an address that would lose bits to the shift.
inline uint64_t SiteKey(const char* text, int32_t slot) {
    const auto address = reinterpret_cast<uintptr_t>(text);
    if (slot < 0 || slot >= kSiteSlotLimit || address >> (64 - kSiteTextShift)) return 0;
    return SiteText(text) | uint64_t(slot);
}
// The slot a key holds for this text; a value of 2^16 or more when the key is another text's
// or holds none.
inline uint64_t SiteKeySlot(uint64_t key, const char* text) {
    return key ^ SiteText(text);
}

// What a call site keeps of the name it passes: the literal it resolved, the binding found for
// it and the game slots that binding gave, so every later pass goes to the slot directly.
// A load forgets what every site kept, as it binds the names again.
struct SNameSite {
    const char* text = nullptr;  // null until the site first runs
    SBinding* binding = nullptr;
    // A game variable's slot in instances and among the globals with the text it was found
    // for (SiteKey), once used so; 0 until then, and no slot for a built-in variable or one
    // without a slot.
    uint64_t instanceKey = 0;
    uint64_t globalKey = 0;
    // The plain field of the built-in variable the binding reads, once read so; null until
    // then and for any other name.
    const SPlainGetterField* field = nullptr;
    // The builtin table's index of the function the binding names, once a direct call found
    // one for this site's literal; -1 until then and for a name that is no builtin's.
    int32_t builtin = -1;
    SNameSite* next = nullptr;  // the sites resolved before this one
};

template <typename Site>
struct NameSiteOf {
    static inline SNameSite site;
};

// A variable or builtin name as game code writes it. A literal brings a record of its own call
// site (the default template argument makes a new type at every use), so the name is looked up
// once per site; a name held in a pointer or in a writable array is looked up at every use.
class Name {
public:
    template <size_t N, typename Site = decltype([] {})>
    constexpr Name(const char (&text)[N]) : text_(text), site_(&NameSiteOf<Site>::site) {}
    template <size_t N>
    Name(char (&text)[N]) : text_(text), site_(nullptr) {}
    template <typename T>
    requires(std::is_same_v<T, const char*> || std::is_same_v<T, char*>) Name(T text)
        : text_(text ? text : ""), site_(nullptr) {}

    constexpr const char* Text() const { return text_; }
    // The call site's record, or null for a name with none. A site that passes different
    // literals (a helper converting its own argument) is known by the text it resolved.
    SNameSite* Site() const { return site_; }

    // FNV-1a over the text up to its end or `limit` bytes.
    static constexpr uint64_t Hash(const char* text, size_t limit) {
        uint64_t h = 0xcbf29ce484222325ull;
        for (size_t k = 0; k < limit && text[k]; ++k)
            h = (h ^ static_cast<unsigned char>(text[k])) * 0x100000001b3ull;
        return h;
    }

private:
    const char* text_;
    SNameSite* site_;
};

// A name and the real it is given, for tables of defaults: each entry written as a literal
// keeps a call site of its own.
struct SNamedReal {
    Name name;
    double value;
};

// Writes the value as a script's result and returns the result pointer.
VMValue* Return(VMValue* result, const Value& value);

// Argument k of a compiled script's arguments; undefined when k is past the count. In line:
// scripts read their arguments so on every call.
inline Value Arg(int argc, VMValue** args, int k) {
    if (k < 0 || k >= argc || !args || !args[k]) return Value();
    return Value::Copy(args[k]);
}
inline double ArgReal(int argc, VMValue** args, int k) {
    if (k < 0 || k >= argc || !args || !args[k]) return 0;
    return VMValue_AsNumber(args[k], 0.0);
}

// A builtin by name, with the arguments as given; a name the engine lacks raises the
// run error of an unknown function and gives undefined.
Value Call(CObjectInstance* self, CObjectInstance* other, Name builtin,
           std::initializer_list<Value> args = {});

// A builtin that game code calls directly, with the numbers it would pass, where no values
// need making nor arguments copying: while the scope lasts the builtin is the current one and
// the profiler times it, as a call through the builtin table does. Bound() is false for a name
// that is not a builtin's (a script's or none), which takes Call as before.
class DirectBuiltin {
public:
    // In line: the call sites draw sprites and ask collisions by the hundred thousand a run, and
    // a site that has found its builtin reads the index it keeps.
    explicit DirectBuiltin(Name builtin) {
        const SNameSite* site = builtin.Site();
        index_ = site && site->text == builtin.Text() && site->builtin >= 0 ? site->builtin
                                                                            : Resolve(builtin);
        if (index_ < 0) return;
        CurrentBuiltin = &BuiltinFunctions[index_];
        profile_.emplace(kProfileBuiltin, index_);
    }
    DirectBuiltin(const DirectBuiltin&) = delete;
    DirectBuiltin& operator=(const DirectBuiltin&) = delete;
    bool Bound() const { return index_ >= 0; }

private:
    // The builtin's index through the binding (-1 for none), kept by the site when found.
    static int32_t Resolve(const Name& builtin);

    int32_t index_;
    std::optional<SProfileScope> profile_;  // opened only for a bound builtin
};

// Whether a collision query of the builtin against the object finds nothing wherever it looks,
// known without making it: the name is a builtin's and no instance is listed under the object
// or its descendants. The steps ask several such queries each against objects most rooms lack
// (lava, water, spear traps). False for a target that is no object index.
bool FindsNone(Name builtin, int object);

// A builtin of one argument called once for each value, in order, as a run of Call(self,
// other, builtin, {values[k]}) is; the name is resolved once for the run. For builtins that do
// not change the values while the run lasts.
void CallEach(CObjectInstance* self, CObjectInstance* other, Name builtin, const VMValue* values,
              int count);

// A script of the game by its resource index (`res::script::...`), through the code table.
Value Script(CObjectInstance* self, CObjectInstance* other, int script,
             std::initializer_list<Value> args = {});

// Instance variables by name: built-in variables through their getters and setters, the
// game's own in the instance's slots, where one never written reads the real 0. Array
// elements take index = row * 32000 + column.
inline Value Get(CObjectInstance* instance, Name name, int32_t index = kNoIndex);
inline double GetReal(CObjectInstance* instance, Name name, int32_t index = kNoIndex);
inline void Set(CObjectInstance* instance, Name name, const Value& value, int32_t index = kNoIndex);
// A number written as a real, without a value made for it on the way to a resolved slot.
inline void Set(CObjectInstance* instance, Name name, double value, int32_t index = kNoIndex);
// A text written as a string, as Set with the text's value writes it. A resolved slot holding
// no array takes a copy in place, in its own text block when that is large enough, with no
// value made for it on the way.
inline void SetText(CObjectInstance* instance, Name name, const char* text);

// Elements 0 to count - 1 of an instance variable's array given the reals, as a run of
// Set(instance, name, values[k], k) from k = 0 leaves them; the name is resolved once.
void SetElements(CObjectInstance* instance, Name name, const double* values, int count);

// The value a game variable holds in the instance's slot, read in place with no copy made
// (an array is not shared for the read); null for a built-in variable, a name without a slot
// or no instance, which Get reads instead. Valid until the variable is next written.
inline const VMValue* Peek(CObjectInstance* instance, Name name);

// An element of a global's array read in place with no copy made, where Global would read it
// without a report or a change to the array: null for an index outside the array, a global
// holding no array or one without a slot, which Global reads instead.
const VMValue* PeekGlobalElement(Name name, int32_t index);

// Globals by name, in the global slots (a global never written reads the real 0).
inline Value Global(Name name, int32_t index = kNoIndex);
inline double GlobalReal(Name name, int32_t index = kNoIndex);
inline void SetGlobal(Name name, const Value& value, int32_t index = kNoIndex);
inline void SetGlobal(Name name, double value, int32_t index = kNoIndex);

// The whole of each of the above, which the inline forms below hand every case but a plain
// value in a slot the call site has resolved; it resolves the site's slot on the way.
Value GetAnyway(CObjectInstance* instance, Name name, int32_t index);
double GetRealAnyway(CObjectInstance* instance, Name name, int32_t index);
void SetAnyway(CObjectInstance* instance, Name name, const Value& value, int32_t index);
Value GlobalAnyway(Name name, int32_t index);
double GlobalRealAnyway(Name name, int32_t index);
void SetGlobalAnyway(Name name, const Value& value, int32_t index);
void SetRealAnyway(CObjectInstance* instance, Name name, double value, int32_t index);
void SetGlobalRealAnyway(Name name, double value, int32_t index);
const VMValue* PeekAnyway(CObjectInstance* instance, Name name);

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

namespace gm {

// A slot below its block's count. A block of one slot or more is never null: told so, the
// compiler drops the callers' test of the pointer, which the bound has made.
inline VMValue* SlotOfBlock(VMValue* block, uint64_t slot) {
    VMValue* found = block + slot;
    if (!found) __builtin_unreachable();
    return found;
}

// The slot a read or write goes to straight from its call site: a site that has resolved the
// name as a game variable, no index, and an instance (or the globals) holding that slot. A
// write to an instance's slot marks it (WritableSlot), as the instance's release clears only
// the regions marked.
inline VMValue* SiteSlot(CObjectInstance* instance, const Name& name, int32_t index) {
    const SNameSite* site = name.Site();
    if (!site || !instance || index != kNoIndex) return nullptr;
    // One unsigned test covers another text, a site without a slot and a slot past the block.
    const uint64_t slot = SiteKeySlot(site->instanceKey, name.Text());
    return slot < uint32_t(instance->slotCount) ? SlotOfBlock(instance->slots, slot) : nullptr;
}
inline VMValue* SiteGlobalSlot(const Name& name, int32_t index) {
    const SNameSite* site = name.Site();
    if (!site || index != kNoIndex) return nullptr;
    const uint64_t slot = SiteKeySlot(site->globalKey, name.Text());
    return slot < uint32_t(Variable_GlobalSlotCount()) ? SlotOfBlock(Variable_GlobalSlots(), slot)
                                                       : nullptr;
}
// A write of a plain value over a plain value: its two words copied.
inline bool WritePlain(VMValue* slot, const Value& value) {
    const auto kind = slot->kind;
    if (VMValue_IsHeavy(kind) || VMValue_IsHeavy(value.Raw()->kind)) return false;
    if (kind != value.Raw()->kind) slot->kind = value.Raw()->kind;
    slot->v64 = value.Raw()->v64;
    return true;
}

// A real written over a plain value. The kind is stored only when it changes: writes in a row
// to one slot then make no chain of a store and the next write's load of that word.
inline bool WriteReal(VMValue* slot, double value) {
    if (const auto kind = slot->kind; kind != KIND_REAL) [[unlikely]] {
        if (VMValue_IsHeavy(kind)) return false;
        slot->kind = KIND_REAL;
    }
    slot->real = value;
    return true;
}

// A real written from a call site into its instance's slot where the slot is not yet marked
// or holds another kind than a real: marked and stored over a plain value, the whole write
// over a string or an array. Out of line, so the common pass needs no register for the
// block's start, which only the mark uses, nor keeps the value past a call.
void SetRealOverSlot(CObjectInstance* instance, Name name, VMValue* slot, double value);

// The plain field a built-in variable's read goes to straight from its call site: a site that
// has read it so for its own literal, no index, and an instance.
inline const SPlainGetterField* SiteField(const CObjectInstance* instance, const Name& name,
                                          int32_t index) {
    const SNameSite* site = name.Site();
    if (!site || !site->field || !instance || index != kNoIndex || site->text != name.Text())
        return nullptr;
    return site->field;
}

inline Value Get(CObjectInstance* instance, Name name, int32_t index) {
    if (const VMValue* slot = SiteSlot(instance, name, index); slot && slot->Kind() != KIND_ARRAY)
        return Value::Copy(slot);
    if (const SPlainGetterField* field = SiteField(instance, name, index))
        return Value(field->Read(*instance));
    return GetAnyway(instance, name, index);
}
// The reads of a real ask for the slot's pass to be laid out straight: without the hint the
// compiler put the call in line and the pass jumped over it, a taken jump more each read.
inline double GetReal(CObjectInstance* instance, Name name, int32_t index) {
    if (const VMValue* slot = SiteSlot(instance, name, index); slot && slot->Kind() == KIND_REAL)
        [[likely]]
        return slot->real;
    if (const SPlainGetterField* field = SiteField(instance, name, index))
        return field->Read(*instance);
    return GetRealAnyway(instance, name, index);
}
inline void Set(CObjectInstance* instance, Name name, const Value& value, int32_t index) {
    if (VMValue* slot = SiteSlot(instance, name, index);
        slot && WritePlain(instance->WritableSlot(slot), value))
        return;
    SetAnyway(instance, name, value, index);
}
inline void Set(CObjectInstance* instance, Name name, double value, int32_t index) {
    VMValue* slot = SiteSlot(instance, name, index);
    if (!slot) return SetRealAnyway(instance, name, value, index);
    // The slot's mark and kind tested together: one compare for a slot already marked that
    // holds a real, the common pass.
    static_assert(offsetof(VMValue, spare) + 4 == offsetof(VMValue, kind));
    constexpr uint64_t kMarkedReal = uint64_t(KIND_REAL) << 32 | kSlotMarked;
    uint64_t markAndKind;
    std::memcpy(&markAndKind, reinterpret_cast<const char*>(slot) + offsetof(VMValue, spare),
                sizeof markAndKind);
    if (markAndKind != kMarkedReal) [[unlikely]]
        return SetRealOverSlot(instance, name, slot, value);
    slot->real = value;
}
inline void SetText(CObjectInstance* instance, Name name, const char* text) {
    if (VMValue* slot = SiteSlot(instance, name, kNoIndex);
        slot && text && slot->Kind() != KIND_ARRAY) {
        VMValue borrowed{};  // the caller's text, only read by the copy
        VMValue_TakeString(&borrowed, const_cast<char*>(text));
        VMValue_Assign(instance->WritableSlot(slot), &borrowed);
        return;
    }
    Set(instance, name, Value(text), kNoIndex);
}
inline const VMValue* Peek(CObjectInstance* instance, Name name) {
    if (const VMValue* slot = SiteSlot(instance, name, kNoIndex)) return slot;
    return PeekAnyway(instance, name);
}
inline Value Global(Name name, int32_t index) {
    if (const VMValue* slot = SiteGlobalSlot(name, index); slot && slot->Kind() != KIND_ARRAY)
        return Value::Copy(slot);
    return GlobalAnyway(name, index);
}
inline double GlobalReal(Name name, int32_t index) {
    if (const VMValue* slot = SiteGlobalSlot(name, index); slot && slot->Kind() == KIND_REAL)
        [[likely]]
        return slot->real;
    return GlobalRealAnyway(name, index);
}
inline void SetGlobal(Name name, const Value& value, int32_t index) {
    if (VMValue* slot = SiteGlobalSlot(name, index); slot && WritePlain(slot, value)) return;
    SetGlobalAnyway(name, value, index);
}
inline void SetGlobal(Name name, double value, int32_t index) {
    if (VMValue* slot = SiteGlobalSlot(name, index); slot && WriteReal(slot, value)) return;
    SetGlobalRealAnyway(name, value, index);
}

}  // namespace gm
