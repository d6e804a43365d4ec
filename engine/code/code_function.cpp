// The builtin table, name lookup, the stubs of missing functions and the dispatcher.
#include "engine/code/code_function.h"

#include <cstring>

#include "engine/code/builtin_dispatch.h"
#include "engine/code/code_error.h"
#include "engine/code/value_rules.h"
#include "engine/platform/console_log.h"
#include "engine/platform/memory_manager.h"

// These start null and zero, so the first registration takes the growth path and sizes the table.
// Compiled code refers to entries by index, so entries are appended and never reordered or removed
// singly.
SBuiltinFunction* BuiltinFunctions = nullptr;
int BuiltinFunctionCount = 0;
int BuiltinFunctionCapacity = 0;
SBuiltinFunction* CurrentBuiltin = nullptr;

namespace {

constexpr int kTableGrowth = 500;
// With no hooks set, lookup finds builtins alone, because each hook is tested for null before it
// is called.
SFunctionResolvers g_resolvers;

// The implementation every stub entry shares; the dispatcher has set CurrentBuiltin.
void F_UnboundFunction(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    VM_RuntimeError("function %s is not available in this runner",
                    CurrentBuiltin ? CurrentBuiltin->name : "<unknown>");
}

// A stub is recognised by its shared function pointer, not by its name or a flag. Giving an entry
// another implementation would therefore end its stub status.
bool IsStubEntry(const SBuiltinFunction& entry) {
    return entry.function == F_UnboundFunction;
}

// The first real (non-stub) entry of that name, or -1.
int FindBuiltin(const char* name) {
    // The scan runs in registration order, so the earliest of several entries with one name wins.
    // Skipping stubs lets a missing name stay unresolved for lookup even after a reference to it
    // has been bound.
    for (int i = 0; i < BuiltinFunctionCount; ++i) {
        const SBuiltinFunction& entry = BuiltinFunctions[i];
        if (!IsStubEntry(entry) && std::strcmp(entry.name, name) == 0) return i;
    }
    return -1;
}

const char* CurrentName() {
    // The empty text keeps a null pointer out of the %s of the helpers' messages when no builtin
    // has been dispatched.
    return CurrentBuiltin ? CurrentBuiltin->name : "";
}

}  // namespace

void Code_Function_SetResolvers(const SFunctionResolvers& resolvers) {
    // The whole set is replaced, so a hook left null in the new set switches that kind of lookup
    // off.
    g_resolvers = resolvers;
}

int Code_Function_Register(const char* name, TBuiltinFunction function, int argCount) {
    // Growth happens before the slot is taken: with 500 of 500 entries used, the capacity becomes
    // 1000 and the new entry gets index 500.
    if (BuiltinFunctionCount >= BuiltinFunctionCapacity) {
        BuiltinFunctionCapacity += kTableGrowth;
        MEM_RESIZE(BuiltinFunctions,
                   sizeof(SBuiltinFunction) * static_cast<size_t>(BuiltinFunctionCapacity));
    }
    SBuiltinFunction& entry = BuiltinFunctions[BuiltinFunctionCount++];
    // Names are the engine's own; one longer than the field is cut, never overrun.
    std::strncpy(entry.name, name ? name : "", kBuiltinNameSize - 1);
    // strncpy writes no terminator when the name fills all 63 characters, so the last byte is set
    // by hand.
    entry.name[kBuiltinNameSize - 1] = '\0';
    entry.function = function;
    entry.argCount = argCount;
    entry.callCount = -1;
    // The new entry's index is one less than this count.
    return BuiltinFunctionCount;
}

void Code_Function_Replace(const char* name, TBuiltinFunction function) {
    if (!name) return;
    const int index = FindBuiltin(name);
    // Only the function pointer changes; index, name and argument count stay, so references
    // already bound by index call the new implementation. Stubs are not found here and keep
    // raising their error.
    if (index >= 0) BuiltinFunctions[index].function = function;
}

int Code_Function_FindBuiltin(const char* name) {
    return name ? FindBuiltin(name) : -1;
}

// The id ranges tell the caller what was found: script 7 gives 100007, extension function 3 gives
// 500003, and a builtin gives its plain table index. The order of the steps is what makes scripts
// hide extension functions, and both hide builtins. On failure the id stays -1.
bool Code_Function_Lookup(const char* name, int* id) {
    *id = kFunctionIdNone;
    if (!name || !*name) return false;
    if (g_resolvers.findScript) {
        if (const int script = g_resolvers.findScript(name); script >= 0) {
            *id = kFunctionIdScriptBase + script;
            return true;
        }
    }
    if (g_resolvers.findExtension) {
        if (const int extension = g_resolvers.findExtension(name); extension >= 0) {
            *id = kFunctionIdExtensionBase + extension;
            return true;
        }
    }
    // A missing hook counts as compiled ahead of time, and script_execute is then looked up like
    // any other builtin.
    const bool compiled = !g_resolvers.compiledAheadOfTime || g_resolvers.compiledAheadOfTime();
    if (!compiled && std::strcmp(name, "script_execute") == 0) {
        *id = kFunctionIdScriptExecute;
        return true;
    }
    if (const int builtin = FindBuiltin(name); builtin >= 0) {
        *id = builtin;
        return true;
    }
    return false;
}

int Code_Function_GetArgCount(int id) {
    // The ranges are tested from the highest base down, since an extension id also passes the
    // script test. Id 499999 for script_execute falls in the script range and gives -1, any
    // number. A negative id or an index past the table gives -100.
    if (id >= kFunctionIdExtensionBase)
        return g_resolvers.extensionArgCount
                   ? g_resolvers.extensionArgCount(id - kFunctionIdExtensionBase)
                   : kFunctionArgCountUnknown;
    if (id >= kFunctionIdScriptBase) return -1;
    if (id >= 0 && id < BuiltinFunctionCount) return BuiltinFunctions[id].argCount;
    return kFunctionArgCountUnknown;
}

void Code_Function_FreeAll() {
    VM_Free(BuiltinFunctions);
    // Resetting the pointer together with count and capacity lets a later registration build a new
    // table from nothing. The resolvers stay set.
    BuiltinFunctions = nullptr;
    BuiltinFunctionCount = 0;
    BuiltinFunctionCapacity = 0;
    CurrentBuiltin = nullptr;
}

int Code_Function_BindReference(const char* name) {
    int id;
    if (Code_Function_Lookup(name, &id)) return id;
    const char* shown = (name && *name) ? name : "<unnamed>";
    char stored[kBuiltinNameSize];
    // The name is cut exactly as registration cuts it, before the comparison. Otherwise a missing
    // name of 70 characters would never match its stored 63, and each reference to it would add
    // another stub.
    std::strncpy(stored, shown, kBuiltinNameSize - 1);
    stored[kBuiltinNameSize - 1] = '\0';
    for (int i = 0; i < BuiltinFunctionCount; ++i) {
        // References to the same missing name share one stub, so the log names it once.
        if (IsStubEntry(BuiltinFunctions[i]) && std::strcmp(BuiltinFunctions[i].name, stored) == 0)
            return i;
    }
    // Registration returns the new count, so subtracting 1 gives the stub's index. The count of -1
    // accepts calls with any number of arguments.
    return Code_Function_Register(stored, F_UnboundFunction, -1) - 1;
}

int Code_Function_LogUnbound(TConsole& console) {
    int count = 0;
    for (int i = 0; i < BuiltinFunctionCount; ++i) {
        if (!IsStubEntry(BuiltinFunctions[i])) continue;
        console.Output("Unknown function referenced by the game: %s\n", BuiltinFunctions[i].name);
        ++count;
    }
    return count;
}

bool Code_Function_IsStub(int index) {
    return index >= 0 && index < BuiltinFunctionCount && IsStubEntry(BuiltinFunctions[index]);
}

VMValue* VM_CallBuiltin(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                        int index, VMValue** args) {
    return Code_DispatchBuiltin<true>(self, other, result, argc, index, args);
}

int32_t Code_GetArgInt(VMValue* args, int index) {
    const VMValue& arg = args[index];
    switch (arg.Kind()) {
        case KIND_REAL:
            return Real_ToInt32(arg.real);
        case KIND_INT64:
        case KIND_INT32:
            // Only the low 32 bits are kept: the int64 value 4294967297, which is 2^32 + 1, gives
            // 1.
            return static_cast<int32_t>(static_cast<uint32_t>(arg.v64));
        default:
            // Messages count arguments from 1, so index 0 is reported as argument 1.
            VM_RuntimeError("%s argument %d incorrect type expecting a Number", CurrentName(),
                            index + 1);
            return 0;
    }
}

int32_t Code_GetArgRoundedInt(VMValue* args, int index) {
    if (args[index].Kind() == KIND_REAL) {
        // Most such arguments are whole already (indices, counts), and need no rounding.
        const double real = args[index].real;
        // Converting a double outside the int32 range is undefined in C++, so the range is tested
        // before the cast. NaN fails both comparisons and goes on to the rounding call.
        if (real > -2147483648.0 && real < 2147483648.0) {
            const int32_t whole = static_cast<int32_t>(real);
            // 3.0 casts to 3 and compares equal, so it returns here. 2.5 casts to 2, differs, and
            // is rounded below to the even neighbour 2.
            if (static_cast<double>(whole) == real) return whole;
        }
        return Real_RoundToInt32(real);
    }
    // Integer kinds need no rounding, and the wrong kinds get their error raised there.
    return Code_GetArgInt(args, index);
}

double Code_GetArgReal(VMValue* args, int index) {
    const VMValue& arg = args[index];
    switch (arg.Kind()) {
        case KIND_REAL:
            return arg.real;
        case KIND_INT64:
            // A double holds integers exactly only up to 2^53, so 9007199254740993 becomes
            // 9007199254740992.
            return static_cast<double>(arg.v64);
        case KIND_INT32:
            return static_cast<double>(arg.v32);
        default:
            VM_RuntimeError("%s argument %d incorrect type expecting a Number", CurrentName(),
                            index + 1);
            return 0.0;
    }
}

int64_t Code_GetArgPointer(VMValue* args, int index) {
    const VMValue& arg = args[index];
    switch (arg.Kind()) {
        case KIND_REAL:
            return Real_ToInt64(arg.real);
        case KIND_INT64:
            return static_cast<int32_t>(static_cast<uint32_t>(arg.v64));
        case KIND_INT32:
            return arg.v32;
        case KIND_PTR:
            return static_cast<int64_t>(reinterpret_cast<intptr_t>(arg.ptr));
        default:
            VM_RuntimeError("%s argument %d incorrect type expecting a Number or Pointer",
                            CurrentName(), index + 1);
            return -1;
    }
}

const char* Code_GetArgString(VMValue* args, int index) {
    // This is the argument's own pointer, not a copy, so it must not be used after that value is
    // released.
    if (args[index].Kind() == KIND_STRING) return args[index].str;
    VM_RuntimeError("%s argument %d incorrect type expecting a String", CurrentName(), index + 1);
    return nullptr;
}
