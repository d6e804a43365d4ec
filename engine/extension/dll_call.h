// Calls into shared objects that scripts name at run time: the table of defined external
// functions, their definition, the marshalled call and the release of a library.
#pragma once

#include <cstdint>
#include <string>

#include "engine/code/vm_value.h"

inline constexpr int kDllMaxArguments = 16;
// Above this many arguments a definition takes reals only.
inline constexpr int kDllMaxMixedArguments = 4;
inline constexpr int kDllArgumentFlagCount = kDllMaxArguments + 1;

// Defines a function of a library: the library is looked up in the program folder, else as
// given (never in the save area, which scripts can write), loaded once per resolved path,
// and the function found under its name or the decorated form "_%s@%d". argTypes holds one
// flag per argument, 1 for a string; callType is accepted and not used. A function whose
// name contains "RegisterCallbacks" is called at once with the four engine callbacks.
// Returns the definition id (from 0, in order of definition) or -1.
int DLL_Define(const char* library, const char* function, int callType, int argCount,
               const int* argTypes, bool resultIsString);

// Sets *result to real 0, then calls the definition when the id is defined, the count is
// its count, its library is loaded and external calls are on (not -ext). Each argument goes
// as its declared kind; a value of the other kind goes as 0 or as the empty text.
void DLL_Call(int id, int argCount, const VMValue* args, VMValue* result);

// Releases the library of that path (as given, or as DLL_Define resolves the name) once and
// disables every definition that used it.
void DLL_Free(const char* library);

// Releases every loaded library and forgets every definition (shut-down, tests).
void DLL_FreeAll();
int DLL_DefinitionCount();

// The engine functions handed to a library's "RegisterCallbacks" export work on the
// ds_map table and the asynchronous events, which belong to other modules; they fill these
// in. An empty entry makes the callback do nothing (and answer -1 where it answers).
struct SDllCallbackHooks {
    void (*postAsyncEvent)(int map, int subtype) = nullptr;
    int (*createMap)() = nullptr;  // a new empty ds_map, -1 when none could be made
    void (*mapAddReal)(int map, const char* key, double value) = nullptr;
    void (*mapAddString)(int map, const char* key, const char* value) = nullptr;
};
void DLL_SetCallbackHooks(const SDllCallbackHooks& hooks);
