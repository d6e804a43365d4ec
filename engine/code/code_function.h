// The builtin-function table: registration, lookup of a name as a function id, dispatch by
// index from compiled code, and the argument helpers of builtin implementations.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

class CObjectInstance;
class TConsole;

// Builtins write their result into *result, which the caller has freed.
using TBuiltinFunction = void (*)(VMValue* result, CObjectInstance* self, CObjectInstance* other,
                                  int argc, VMValue* args);
// Compiled scripts take pointers to their arguments and return the result they were given.
using TScriptFunction = VMValue* (*)(CObjectInstance* self, CObjectInstance* other, VMValue* result,
                                     int argc, VMValue** args);
// Compiled events and code.
using TEventFunction = void (*)(CObjectInstance* self, CObjectInstance* other);

// Defines a builtin with the builtin signature; a builtin reads only what it needs of it.
#define CODE_BUILTIN(name)                                                              \
    void name([[maybe_unused]] VMValue* result, [[maybe_unused]] CObjectInstance* self, \
              [[maybe_unused]] CObjectInstance* other, [[maybe_unused]] int argc,       \
              [[maybe_unused]] VMValue* args)

inline constexpr int kBuiltinNameSize = 64;  // 63 characters and the terminator

struct SBuiltinFunction {
    char name[kBuiltinNameSize];
    TBuiltinFunction function;
    int32_t argCount;   // -1: any number
    int32_t callCount;  // -1 at registration; the code-tree interpreter's profile counts here
};

// Function ids.
inline constexpr int kFunctionIdNone = -1;
inline constexpr int kFunctionIdScriptBase = 100000;
inline constexpr int kFunctionIdScriptExecute = 499999;
inline constexpr int kFunctionIdExtensionBase = 500000;
inline constexpr int kFunctionArgCountUnknown = -100;

// The table; entries keep their index from registration to shut-down.
extern SBuiltinFunction* BuiltinFunctions;
extern int BuiltinFunctionCount;
extern int BuiltinFunctionCapacity;
// The entry most recently dispatched; its name heads the argument helpers' messages.
extern SBuiltinFunction* CurrentBuiltin;

// Names of scripts and extension functions, which hide builtins of the same name; set by
// the script and extension modules.
struct SFunctionResolvers {
    int (*findScript)(const char* name) = nullptr;     // script index or -1
    int (*findExtension)(const char* name) = nullptr;  // extension function id or -1
    int (*extensionArgCount)(int id) = nullptr;        // -100 for an unknown id
    // Whether the game's code was compiled ahead of time (null: it was); when it was not,
    // "script_execute" is a call form of its own, which the bytecode call resolves.
    bool (*compiledAheadOfTime)() = nullptr;
};
void Code_Function_SetResolvers(const SFunctionResolvers& resolvers);

// Appends one entry; returns the new count. The table grows by 500 entries.
int Code_Function_Register(const char* name, TBuiltinFunction function, int argCount);
// Registers one group: a function that calls Code_Function_Register once per builtin.
inline void Code_Function_RegisterGroup(void (*registrar)()) {
    registrar();
}
// Gives the first entry of that name a new implementation; unknown names change nothing.
void Code_Function_Replace(const char* name, TBuiltinFunction function);
// The function id of a name: script, extension function, then the first builtin of that name.
bool Code_Function_Lookup(const char* name, int* id);
// The index of the first builtin of that name (scripts and extensions aside), or -1.
int Code_Function_FindBuiltin(const char* name);
int Code_Function_GetArgCount(int id);
void Code_Function_FreeAll();

// Binds one function reference of the compiled game. A name the engine lacks is bound to a
// stub entry that name lookup never returns and that raises a run-time error naming the
// function when called; so a compiled reference is never left at -1.
int Code_Function_BindReference(const char* name);
// Logs the names bound to stubs; returns how many there are.
int Code_Function_LogUnbound(TConsole& console);
// True for an entry made by Code_Function_BindReference for a missing name.
bool Code_Function_IsStub(int index);

// Calls a builtin by index with copies of the arguments kept on the native stack.
VMValue* VM_CallBuiltin(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                        int index, VMValue** args);

// Argument helpers (index 0-based); a wrong kind raises
// "%s argument %d incorrect type expecting a ..." and, only while errors are suppressed,
// returns the fallback (0, 0.0, -1, null).
int32_t Code_GetArgInt(VMValue* args, int index);
double Code_GetArgReal(VMValue* args, int index);
int64_t Code_GetArgPointer(VMValue* args, int index);
const char* Code_GetArgString(VMValue* args, int index);
// Round-to-nearest-even integer argument of a real (builtins that take counts or indices).
int32_t Code_GetArgRoundedInt(VMValue* args, int index);
