// The game-code runtime helpers: game variables in the compiled slots, built-in variables
// and builtins through the ids bound at load, each found through the call site's binding.
#include "game/shared/runtime.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/code/builtin_dispatch.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_operators.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/script/compiled_call.h"
#include "engine/script/interpreter/instance_walk.h"
#include "engine/variable/code_variable.h"
#include "game/shared/runtime_bindings.h"

namespace gm {
namespace {

// The instance's slot of a game variable, or null when it has no slots (a game run without
// compiled slots keeps its variables in named lists).
VMValue* InstanceSlot(CObjectInstance* instance, SBinding& b) {
    // A built-in variable is settled before the instance is looked at: its getter may not
    // read the instance at all.
    const int32_t slot = GameInstanceSlot(b);
    if (slot < 0 || !instance->slots || slot >= instance->slotCount) return nullptr;
    return instance->WritableSlot(slot);  // taken to read or to write
}

VMValue* GlobalSlot(SBinding& b) {
    const int32_t slot = GameGlobalSlot(b);
    if (slot < 0 || slot >= Variable_GlobalSlotCount()) return nullptr;
    return &Variable_GlobalSlots()[slot];
}

// The binding of a name, with the call site's slot in that role resolved for later passes.
SBinding& InstanceBinding(const Name& name) {
    SBinding& b = Binding(name);
    if (SNameSite* site = name.Site(); site && site->text == name.Text())
        site->instanceKey = SiteKey(site->text, GameInstanceSlot(b));
    return b;
}

SBinding& GlobalBinding(const Name& name) {
    SBinding& b = Binding(name);
    if (SNameSite* site = name.Site(); site && site->text == name.Text())
        site->globalKey = SiteKey(site->text, GameGlobalSlot(b));
    return b;
}

// What a write hands on: the value itself, or a copy where the store may adopt an array.
VMValue* Source(const Value& value, Value* copy) {
    if (!value.IsArray()) return const_cast<VMValue*>(value.Raw());
    *copy = value;
    return copy->Raw();
}

// The argument pointers of a call: on the stack up to a count no call here comes near, with
// no container made or released on the way.
class CArguments {
public:
    explicit CArguments(std::initializer_list<Value> args)
        : count_(static_cast<int>(args.size())),
          data_(args.size() > kOnStack ? new VMValue*[args.size()] : onStack_) {
        VMValue** to = data_;
        for (const Value& arg : args)
            *to++ = const_cast<VMValue*>(arg.Raw());
    }
    ~CArguments() {
        if (data_ != onStack_) delete[] data_;
    }
    CArguments(const CArguments&) = delete;
    CArguments& operator=(const CArguments&) = delete;
    VMValue** Data() { return data_; }
    int Count() const { return count_; }

private:
    static constexpr size_t kOnStack = 16;
    VMValue* onStack_[kOnStack];
    int count_;
    VMValue** data_;
};

// The instances a `with` at each depth of nesting visits, kept from one use to the next: a
// `with` over an object then gathers them with no allocation. Lists live as the process does.
class CWithLevel {
public:
    CWithLevel() : list_(Take()) {}
    ~CWithLevel() { --depth_; }
    CWithLevel(const CWithLevel&) = delete;
    CWithLevel& operator=(const CWithLevel&) = delete;
    std::vector<CObjectInstance*>& List() const { return list_; }

private:
    static std::vector<CObjectInstance*>& Take() {
        if (depth_ == lists_.size()) lists_.emplace_back();
        std::vector<CObjectInstance*>& list = lists_[depth_++];
        list.clear();
        return list;
    }
    static inline std::deque<std::vector<CObjectInstance*>> lists_;  // never moves a list
    static inline size_t depth_ = 0;
    std::vector<CObjectInstance*>& list_;
};

}  // namespace

std::string Value::Str() const {
    if (IsString()) return Text();
    return Call(nullptr, nullptr, "string", {*this}).Text();
}

VMValue* Return(VMValue* result, const Value& value) {
    VMValue_Assign(result, value.Raw());
    return result;
}

Value Call(CObjectInstance* self, CObjectInstance* other, Name builtin,
           std::initializer_list<Value> args) {
    SBinding& b = Binding(builtin);
    const int32_t id = BoundFunction(b);
    Value result;
    if (id >= 0 && id < kFunctionIdScriptBase) [[likely]] {
        // The table's dispatch, its copies made straight from the values given.
        const Value* given = args.begin();
        Code_DispatchBuiltinOf<true>(self, other, result.Raw(), static_cast<int>(args.size()), id,
                                     [given](int k) { return given[k].Raw(); });
        return result;
    }
    CArguments pointers(args);
    if (id >= kFunctionIdScriptBase && id < kFunctionIdExtensionBase)
        VM_CallScript(self, other, result.Raw(), pointers.Count(), id - kFunctionIdScriptBase,
                      pointers.Data());
    else
        VM_RuntimeError("unable to call function %s: the runner has none of that name", b.name);
    return result;
}

int32_t DirectBuiltin::Resolve(const Name& builtin) {
    const int32_t id = BoundFunction(Binding(builtin));
    const int32_t index = id >= 0 && id < kFunctionIdScriptBase ? id : -1;
    // A name found to be no builtin's is asked again each time, as a later lookup may find it.
    if (SNameSite* site = builtin.Site(); site && site->text == builtin.Text())
        site->builtin = index;
    return index;
}

bool FindsNone(Name builtin, int object) {
    const int32_t id = BoundFunction(Binding(builtin));
    if (id < 0 || id >= kFunctionIdScriptBase || object < 0 || object >= kTargetFirstInstanceId)
        return false;
    // The queries walk the object's family list, or take the index's candidates of the
    // family, which that list then holds.
    const CObjectType* type = Object_Lookup(object);
    return !type || !type->familyInstances.first;
}

void CallEach(CObjectInstance* self, CObjectInstance* other, Name builtin, const VMValue* values,
              int count) {
    SBinding& b = Binding(builtin);
    const int32_t id = BoundFunction(b);
    if (id < 0 || id >= kFunctionIdScriptBase) {
        // Scripts and unknown names take the whole call each time.
        for (int k = 0; k < count; ++k)
            Call(self, other, builtin, {Value::Copy(&values[k])});
        return;
    }
    for (int k = 0; k < count; ++k) {
        Value arg = Value::Copy(&values[k]);
        VMValue* pointer = arg.Raw();
        Value result;
        VM_CallBuiltin(self, other, result.Raw(), 1, id, &pointer);
    }
}

Value Script(CObjectInstance* self, CObjectInstance* other, int script,
             std::initializer_list<Value> args) {
    CArguments pointers(args);
    Value result;
    VM_CallScript(self, other, result.Raw(), pointers.Count(), script, pointers.Data());
    return result;
}

namespace {

// The variable's value into `out` (undefined on entry), from the instance's slot or through
// the built-in variable's getter.
void ReadInstanceVariable(CObjectInstance* instance, SBinding& b, int32_t index, Value* out) {
    if (VMValue* slot = InstanceSlot(instance, b)) {
        Code_ReadIndexed(out->Raw(), slot, index);
        return;
    }
    if (PFUNC_VARIABLE_GET getter = BuiltInGetter(b)) {
        getter(instance, index, out->Raw());
        return;
    }
    Variable_GetInstanceVar(instance, BoundVariable(b), index, out->Raw());
}

// The plain field a built-in variable's getter reads, to be read where it lies: the binding
// of a site already resolved, whose game slot (none, for a built-in variable) is already kept.
// The site keeps the field, so that its later reads take it in line.
const SPlainGetterField* PlainField(const Name& name, int32_t index) {
    SNameSite* site = name.Site();
    if (!site || site->text != name.Text() || index != kNoIndex) return nullptr;
    const SBinding& b = *site->binding;
    // A field is kept only with its getter known, and forgotten with it.
    if (b.field.kind == SPlainGetterField::kNone) return nullptr;
    site->field = &b.field;
    return &b.field;
}

// An element of the array in the game slot the call site has resolved, read in place where
// the whole read would change nothing (the slot already marked, the array already owned) and
// report nothing (the index inside the array); null for every other case.
const VMValue* SiteElement(CObjectInstance* instance, const Name& name, int32_t index) {
    const SNameSite* site = name.Site();
    if (!site || index < 0) return nullptr;
    const uint64_t slot = SiteKeySlot(site->instanceKey, name.Text());
    if (slot >= uint32_t(instance->slotCount)) return nullptr;
    const VMValue* value = SlotOfBlock(instance->slots, slot);
    return value->spare == kSlotMarked ? Array_OwnedElement(*value, index) : nullptr;
}

}  // namespace

Value GetAnyway(CObjectInstance* instance, Name name, int32_t index) {
    if (!instance) return Value();
    if (const SPlainGetterField* field = PlainField(name, index)) return field->Read(*instance);
    if (const VMValue* element = SiteElement(instance, name, index);
        element && element->Kind() != KIND_ARRAY)
        return Value::Copy(element);
    Value out;
    ReadInstanceVariable(instance, InstanceBinding(name), index, &out);
    return out;
}

double GetRealAnyway(CObjectInstance* instance, Name name, int32_t index) {
    if (!instance) return 0;  // undefined, read as a number
    if (const SPlainGetterField* field = PlainField(name, index)) return field->Read(*instance);
    if (const VMValue* element = SiteElement(instance, name, index);
        element && element->Kind() == KIND_REAL)
        return element->real;
    SBinding& b = InstanceBinding(name);
    if (index == kNoIndex) {
        // A real in a slot is read in place, with no value made and released.
        if (const VMValue* slot = InstanceSlot(instance, b); slot && slot->Kind() == KIND_REAL)
            return slot->real;
    }
    if (PFUNC_VARIABLE_GET getter = BuiltInGetter(b)) {
        // A built-in variable straight from its getter, with no value made and released.
        VMValue out;
        VMValue_SetUndefined(&out);
        getter(instance, index, &out);
        const double real = VMValue_AsNumber(&out, 0.0);
        VMValue_Free(&out);
        return real;
    }
    Value out;
    ReadInstanceVariable(instance, b, index, &out);
    return out.Real();
}

const VMValue* PeekAnyway(CObjectInstance* instance, Name name) {
    if (!instance) return nullptr;
    const int32_t slot = GameInstanceSlot(InstanceBinding(name));
    if (slot < 0 || !instance->slots || slot >= instance->slotCount) return nullptr;
    return &instance->slots[slot];
}

const VMValue* PeekGlobalElement(Name name, int32_t index) {
    const VMValue* slot = GlobalSlot(GlobalBinding(name));
    return slot ? Array_OwnedElement(*slot, index) : nullptr;
}

void SetAnyway(CObjectInstance* instance, Name name, const Value& value, int32_t index) {
    if (!instance) return;
    SBinding& b = InstanceBinding(name);
    Value copy;
    if (VMValue* slot = InstanceSlot(instance, b)) {
        Code_WriteIndexed(slot, Source(value, &copy), index);
        return;
    }
    copy = value;  // the setter may take over what it is given
    Variable_SetInstanceVar(instance, BoundVariable(b), index, copy.Raw());
}

void SetElements(CObjectInstance* instance, Name name, const double* values, int count) {
    if (!instance) return;
    SBinding& b = InstanceBinding(name);
    VMValue* slot = InstanceSlot(instance, b);
    if (!slot) {
        for (int k = 0; k < count; ++k) {
            Value element(values[k]);
            Variable_SetInstanceVar(instance, BoundVariable(b), k, element.Raw());
        }
        return;
    }
    if (count <= 0) return;
    // The first write makes the array the variable's own, unshared, as a run's first write
    // does; the row then grows once to the run's end and takes the rest in place.
    Value first(values[0]);
    Code_WriteIndexed(slot, first.Raw(), 0);
    // An index past a row's width lies in the next row: only row 0's part of the run is
    // written in place, the rest element by element.
    const int inRow = std::min(count, int(ARRAY_ROW_STRIDE));
    if (inRow > 1 && Code_ArrayElementForWrite(slot, inRow - 1)) {
        VMValue* row = slot->arr->rows[0].elements;
        // Reals over reals is the common run (the same array written again each time): one
        // pass finds nothing to release, and the writes are then plain stores.
        uint32_t kinds = 0;
        for (int k = 1; k < inRow; ++k)
            kinds |= row[k].kind & KIND_MASK;
        if (kinds == KIND_REAL) {
            for (int k = 1; k < inRow; ++k)
                VMValue_SetReal(&row[k], values[k]);
        } else {
            for (int k = 1; k < inRow; ++k) {
                VMValue_Free(&row[k]);
                VMValue_SetReal(&row[k], values[k]);
            }
        }
    }
    for (int k = inRow; k < count; ++k) {
        Value element(values[k]);
        Code_WriteIndexed(slot, element.Raw(), k);
    }
}

Value GlobalAnyway(Name name, int32_t index) {
    Value out;
    SBinding& b = GlobalBinding(name);
    if (VMValue* slot = GlobalSlot(b)) {
        Code_ReadIndexed(out.Raw(), slot, index);
        return out;
    }
    Variable_GetGlobalVar(BoundVariable(b), index, out.Raw());
    return out;
}

double GlobalRealAnyway(Name name, int32_t index) {
    if (index == kNoIndex)
        if (const VMValue* slot = GlobalSlot(GlobalBinding(name));
            slot && slot->Kind() == KIND_REAL)
            return slot->real;
    return GlobalAnyway(name, index).Real();
}

void SetGlobalAnyway(Name name, const Value& value, int32_t index) {
    SBinding& b = GlobalBinding(name);
    Value copy;
    if (VMValue* slot = GlobalSlot(b)) {
        Code_WriteIndexed(slot, Source(value, &copy), index);
        return;
    }
    copy = value;
    Variable_SetGlobalVar(BoundVariable(b), index, copy.Raw());
}

void SetRealOverSlot(CObjectInstance* instance, Name name, VMValue* slot, double value) {
    if (VMValue_IsHeavy(slot->kind)) return SetRealAnyway(instance, name, value, kNoIndex);
    instance->WritableSlot(slot)->kind = KIND_REAL;
    slot->real = value;
}

// SetAnyway with the real's value, which is itself the copy a setter is handed: a real holds
// nothing for the setter to take over, and nobody reads the value after.
void SetRealAnyway(CObjectInstance* instance, Name name, double value, int32_t index) {
    if (!instance) return;
    SBinding& b = InstanceBinding(name);
    Value real(value);
    if (VMValue* slot = InstanceSlot(instance, b)) {
        Code_WriteIndexed(slot, real.Raw(), index);
        return;
    }
    Variable_SetInstanceVar(instance, BoundVariable(b), index, real.Raw());
}

void SetGlobalRealAnyway(Name name, double value, int32_t index) {
    SetGlobalAnyway(name, Value(value), index);
}

void AddGlobal(Name name, int32_t n) {
    const Value before = Global(name);
    Value sum;
    VMValue_AddInt(sum.Raw(), before.Raw(), n);
    SetGlobal(name, sum);
}

bool ReadOn(int32_t target, Name name, Value* out, int32_t index) {
    SBinding& b = Binding(name);
    const int32_t id = BoundVariable(b);
    if (!IsBuiltInVariable(id) && Instance_SlotCount() > 0) {
        const int32_t slot = InstanceSlotOf(b);
        return slot >= 0 && Variable_GetSlotOnTarget(target, slot, index, out->Raw());
    }
    return Variable_GetOnTarget(target, id, index, out->Raw());
}

Value GetOn(int32_t target, Name name, int32_t index) {
    Value out;
    ReadOn(target, name, &out, index);
    return out;
}

void SetOn(int32_t target, Name name, const Value& value, int32_t index) {
    SBinding& b = Binding(name);
    const int32_t id = BoundVariable(b);
    Value copy;
    if (!IsBuiltInVariable(id) && Instance_SlotCount() > 0) {
        // A game variable where there is no instance is written nowhere, without an error.
        const int32_t slot = InstanceSlotOf(b);
        if (slot >= 0) Variable_SetSlotOnTargets(target, slot, index, Source(value, &copy));
        return;
    }
    copy = value;
    Variable_SetOnTargets(target, id, index, copy.Raw());
}

CObjectInstance* Instance(int32_t id) {
    return Instance_Lookup(id);
}

int32_t Id(CObjectInstance* instance) {
    return instance ? instance->id : kNoone;
}

void WithTargets(int32_t target, CObjectInstance* self, CObjectInstance* other,
                 bool (*visit)(void* context, CObjectInstance* self, CObjectInstance* other),
                 void* context) {
    if (target == kTargetSelf || target == kTargetNotWritten) {
        visit(context, self, self);
        return;
    }
    if (target == kTargetOther) {
        if (other) visit(context, other, self);
        return;
    }
    const CWithLevel level;
    std::vector<CObjectInstance*>& instances = level.List();
    With_CollectTargets(target, &instances);
    for (auto it = instances.rbegin(); it != instances.rend(); ++it)
        if (!visit(context, *it, self)) return;
}

}  // namespace gm

namespace gm {

Value Plus(const Value& a, const Value& b) {
    Value out;
    VMValue_Add(out.Raw(), a.Raw(), b.Raw());
    return out;
}

Value Plus(const Value& a, double n) {
    Value out;
    VMValue_AddReal(out.Raw(), a.Raw(), n);
    return out;
}

Value Minus(const Value& a, double n) {
    Value out;
    VMValue_SubReal(out.Raw(), a.Raw(), n);
    return out;
}

Value Minus(const Value& a, const Value& b) {
    Value out;
    VMValue_Sub(out.Raw(), a.Raw(), b.Raw());
    return out;
}

Value Times(const Value& a, double n) {
    Value out;
    VMValue_MulReal(out.Raw(), a.Raw(), n);
    return out;
}

void Increase(CObjectInstance* instance, Name name, double n) {
    Set(instance, name, Plus(Get(instance, name), n));
}

void Decrease(CObjectInstance* instance, Name name, double n) {
    Set(instance, name, Minus(Get(instance, name), n));
}

void Multiply(CObjectInstance* instance, Name name, double n) {
    Set(instance, name, Times(Get(instance, name), n));
}

}  // namespace gm
