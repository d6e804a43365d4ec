// The game-code runtime helpers: names resolved once per call site text and checked on use,
// so a table rebuilt by a new game start is never read through a stale id.
#include "game/shared/runtime.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/code/code_function.h"
#include "engine/code/value_operators.h"
#include "engine/object/instance_table.h"
#include "engine/script/compiled_call.h"
#include "engine/script/interpreter/instance_walk.h"
#include "engine/variable/code_variable.h"

namespace gm {
namespace {

// Keyed by the name's address: game code passes string literals, so each call site
// hashes a pointer, and the check by text catches a reused address or a rebuilt table.
int BuiltinId(const char* name) {
    static std::unordered_map<const char*, int> cache;
    auto found = cache.find(name);
    if (found != cache.end()) {
        const int id = found->second;
        if (id >= 0 && id < BuiltinFunctionCount &&
            std::strcmp(BuiltinFunctions[id].name, name) == 0)
            return id;
    }
    int id = Code_Function_FindBuiltin(name);
    if (id < 0) id = Code_Function_BindReference(name);  // raises a run error when called
    cache[name] = id;
    return id;
}

int VariableId(const char* name) {
    static std::unordered_map<const char*, int> cache;
    auto found = cache.find(name);
    if (found != cache.end() && std::strcmp(Code_Variable_GetName(found->second), name) == 0)
        return found->second;
    const int id = Code_Variable_Lookup(name);
    cache[name] = id;
    return id;
}

// The argument pointers a compiled call takes.
std::vector<VMValue*> Pointers(std::initializer_list<Value> args) {
    std::vector<VMValue*> pointers;
    pointers.reserve(args.size());
    for (const Value& arg : args)
        pointers.push_back(const_cast<VMValue*>(arg.Raw()));
    return pointers;
}

}  // namespace

std::string Value::Str() const {
    if (IsString()) return Text();
    return Call(nullptr, nullptr, "string", {*this}).Text();
}

VMValue* Return(VMValue* result, const Value& value) {
    VMValue_Assign(result, value.Raw());
    return result;
}

Value Arg(int argc, VMValue** args, int k) {
    if (k < 0 || k >= argc || !args || !args[k]) return Value();
    return Value::Copy(args[k]);
}

double ArgReal(int argc, VMValue** args, int k) {
    if (k < 0 || k >= argc || !args || !args[k]) return 0;
    return VMValue_AsNumber(args[k], 0.0);
}

Value Call(CObjectInstance* self, CObjectInstance* other, const char* builtin,
           std::initializer_list<Value> args) {
    std::vector<VMValue*> pointers = Pointers(args);
    Value result;
    VM_CallBuiltin(self, other, result.Raw(), static_cast<int>(pointers.size()), BuiltinId(builtin),
                   pointers.data());
    return result;
}

Value Script(CObjectInstance* self, CObjectInstance* other, int script,
             std::initializer_list<Value> args) {
    std::vector<VMValue*> pointers = Pointers(args);
    Value result;
    VM_CallScript(self, other, result.Raw(), static_cast<int>(pointers.size()), script,
                  pointers.data());
    return result;
}

Value Get(CObjectInstance* instance, const char* name, int32_t index) {
    Value out;
    if (instance) Variable_GetInstanceVar(instance, VariableId(name), index, out.Raw());
    return out;
}

double GetReal(CObjectInstance* instance, const char* name, int32_t index) {
    return Get(instance, name, index).Real();
}

void Set(CObjectInstance* instance, const char* name, const Value& value, int32_t index) {
    if (!instance) return;
    Value copy = value;  // the setter may take over what it is given
    Variable_SetInstanceVar(instance, VariableId(name), index, copy.Raw());
}

Value Global(const char* name, int32_t index) {
    Value out;
    Variable_GetGlobalVar(VariableId(name), index, out.Raw());
    return out;
}

double GlobalReal(const char* name, int32_t index) {
    return Global(name, index).Real();
}

void SetGlobal(const char* name, const Value& value, int32_t index) {
    Value copy = value;
    Variable_SetGlobalVar(VariableId(name), index, copy.Raw());
}

void AddGlobal(const char* name, int32_t n) {
    const Value before = Global(name);
    Value sum;
    VMValue_AddInt(sum.Raw(), before.Raw(), n);
    SetGlobal(name, sum);
}

Value GetOn(int32_t target, const char* name, int32_t index) {
    Value out;
    if (!Variable_GetOnTarget(target, VariableId(name), index, out.Raw())) return Value();
    return out;
}

void SetOn(int32_t target, const char* name, const Value& value, int32_t index) {
    Value copy = value;
    Variable_SetOnTargets(target, VariableId(name), index, copy.Raw());
}

CObjectInstance* Instance(int32_t id) {
    return Instance_Lookup(id);
}

int32_t Id(CObjectInstance* instance) {
    return instance ? Get(instance, "id").Int() : kNoone;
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
    std::vector<CObjectInstance*> instances;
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

void Increase(CObjectInstance* instance, const char* name, double n) {
    Set(instance, name, Plus(Get(instance, name), n));
}

void Decrease(CObjectInstance* instance, const char* name, double n) {
    Set(instance, name, Minus(Get(instance, name), n));
}

void Multiply(CObjectInstance* instance, const char* name, double n) {
    Set(instance, name, Times(Get(instance, name), n));
}

}  // namespace gm
