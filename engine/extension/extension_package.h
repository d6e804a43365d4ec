// Extension packages from the game data: their files, functions and constants, preparation
// (library functions defined, script code compiled), lookup by name, calls by id, and the
// initialisation and finalisation functions run at game start and end.
#pragma once

#include <string>
#include <vector>

#include "engine/code/vm_value.h"

class CCode;
class CObjectInstance;
struct SExtensionPackageRecord;
template <class T>
struct SRecordSlot;

inline constexpr int kExtensionKindLibrary = 1;
inline constexpr int kExtensionKindScript = 2;
inline constexpr int kExtensionKindNothing = 4;
inline constexpr int kExtensionMaxArguments = 16;
inline constexpr int kExtensionArgCountUnknown = -100;

struct CExtensionPackage;

struct CExtensionFunction {
    std::string name, externalName;
    int32_t callKind = 0;
    int32_t id = 0;
    int32_t argCount = -1;
    int32_t argKinds[kExtensionMaxArguments] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    int32_t resultKind = 2;
    std::string code;  // the code text of a script file's function
    CExtensionPackage* package = nullptr;
};

struct CExtensionConstant {
    std::string definition, value;
};

struct CExtensionFile {
    std::string fileName, initFunction, finalFunction;
    int32_t kind = 0;
    std::vector<CExtensionFunction> functions;
    std::vector<CExtensionConstant> constants;
};

struct CExtensionPackage {
    std::string name, folder, className;
    std::vector<CExtensionFile> files;
};

// Builds the package table from the EXTN records (an empty slot stays empty). Each new
// package draws once from the engine's generator, as the folder name starts as "temp%d".
void Extension_Load(const std::vector<SRecordSlot<SExtensionPackageRecord>>& records);
// Drops the engine maker's own packages, defines the constants, defines the library
// functions and compiles the script functions; false when a script function does not compile.
bool Extension_Prepare();
// Forgets every package and table (shut-down, tests).
void Extension_FreeAll();

int Extension_PackageCount();                          // slots, empty ones included
const CExtensionPackage* Extension_Package(int slot);  // null for an empty slot

// The id of the first function of that exact name, or -1.
int Extension_FindFunction(const char* name);
int Extension_GetArgCount(int id);              // kExtensionArgCountUnknown when there is none
std::string Extension_GetFunctionName(int id);  // empty when none

// The bytecode interpreter's path: library functions are called, kind-4 functions do
// nothing; false for an unknown id or compiled script code.
bool Extension_CallByIndex(int id, int argc, VMValue* args, VMValue* result);
// The code-tree evaluator's path: script functions run too, with the argument globals
// saved and restored around the run.
bool Extension_Call(int id, CObjectInstance* self, CObjectInstance* other, int argc, VMValue* args,
                    VMValue* result);

// Run at game start and end: each file's function of that name, a script of the name first.
bool Extension_RunInitFunctions();
bool Extension_RunFinalFunctions();
