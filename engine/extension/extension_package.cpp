// The extension package table, its preparation, its calls and its start and end functions.
#include "engine/extension/extension_package.h"

#include <cstdio>
#include <memory>

#include "engine/code/code_error.h"
#include "engine/code/code_object.h"
#include "engine/code/code_run.h"
#include "engine/code/constants.h"
#include "engine/code/random.h"
#include "engine/code/value_rules.h"
#include "engine/extension/dll_call.h"
#include "engine/form/chunk_records.h"
#include "engine/object/object_instance.h"
#include "engine/script/script_table.h"
#include "engine/variable/script_arguments.h"

namespace {

// The engine maker's own packages are never prepared.
constexpr const char* kMakerFolder = "OndoWorks";

enum EMarker : uint8_t { kMarkerLibrary = 0, kMarkerScript = 1, kMarkerNothing = 2 };

struct SIdEntry {
    int dllIndex = -1;
    EMarker marker = kMarkerLibrary;
    std::unique_ptr<CCode> code;
    const CExtensionFunction* function = nullptr;
};

std::vector<std::unique_ptr<CExtensionPackage>> g_packages;
std::vector<SIdEntry> g_ids;

template <class Visit>
const CExtensionFunction* FirstFunction(Visit matches) {
    for (const auto& package : g_packages) {
        if (!package) continue;
        for (const CExtensionFile& file : package->files)
            for (const CExtensionFunction& f : file.functions)
                if (matches(f)) return &f;
    }
    return nullptr;
}

bool CompileScript(const CExtensionPackage& package, CExtensionFunction& f, SIdEntry& entry) {
    // The code object reads the text it was made from; the function keeps it alive.
    entry.code = std::make_unique<CCode>(f.code.c_str(), false);
    char name[512];
    std::snprintf(name, sizeof name, "Extension.%s.%s", package.name.c_str(), f.name.c_str());
    if (entry.code->Compile(name)) {
        entry.marker = kMarkerScript;
        return true;
    }
    Code_Error_Show(
        "COMPILATION ERROR in extension package " + package.name + "\n" + CodeErrorState.errorText,
        true);
    return false;
}

// A temporary instance at (0, 0), id 0, object 0, in no list, as self and other.
bool RunStartOrEndFunctions(bool init) {
    for (const auto& package : g_packages) {
        if (!package) continue;
        for (const CExtensionFile& file : package->files) {
            const std::string& name = init ? file.initFunction : file.finalFunction;
            if (name.empty()) continue;
            CObjectInstance temporary(0, 0, 0, 0, false);
            VMValue result;
            VMValue_SetReal(&result, 0);
            bool ok = true;
            if (const int script = Script_IndexOf(name.c_str()); script >= 0) {
                ok = Script_Run(script, &temporary, &temporary, 0, &result, nullptr);
                if (!ok) Code_Error_Show(CodeErrorState.errorText, true);
            } else {
                const CExtensionFunction* f = nullptr;
                for (const CExtensionFile& other : package->files)
                    for (const CExtensionFunction& candidate : other.functions)
                        if (!f && candidate.name == name) f = &candidate;
                if (!f) {
                    Code_Error_Show(std::string(init ? "Could not locate initialization function "
                                                     : "Could not locate finalization function ") +
                                        name,
                                    true);
                    ok = false;
                } else {
                    Extension_CallByIndex(f->id, 0, nullptr, &result);
                }
            }
            VMValue_Free(&result);
            if (!ok) return false;
        }
    }
    return true;
}

}  // namespace

void Extension_Load(const std::vector<SRecordSlot<SExtensionPackageRecord>>& records) {
    Extension_FreeAll();
    g_packages.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i].present) continue;
        const SExtensionPackageRecord& record = records[i].record;
        auto package = std::make_unique<CExtensionPackage>();
        // A new package's folder is "temp" and a draw below 999 (one draw of the engine's
        // sequence per package), which the record's folder then replaces.
        package->folder = "temp" + std::to_string(Real_ToInt32(Random_Real(999)));
        package->folder = record.firstName;
        package->name = record.name;
        package->className = record.thirdName;
        for (const SExtensionFileRecord& fileRecord : record.files) {
            CExtensionFile file;
            file.fileName = fileRecord.fileName;
            file.finalFunction = fileRecord.finalFunction;
            file.initFunction = fileRecord.initFunction;
            file.kind = fileRecord.kind;
            for (const SExtensionFunctionRecord& fr : fileRecord.functions) {
                CExtensionFunction f;
                f.name = fr.name;
                f.id = fr.id;
                f.callKind = fr.kind;
                f.resultKind = fr.returnKind;
                f.externalName = fr.externalName;
                f.argCount = fr.argumentCount;
                for (size_t k = 0; k < fr.argumentKinds.size() && k < kExtensionMaxArguments; ++k)
                    f.argKinds[k] = fr.argumentKinds[k];
                file.functions.push_back(std::move(f));
            }
            package->files.push_back(std::move(file));
        }
        g_packages[i] = std::move(package);
    }
}

bool Extension_Prepare() {
    int highest = -1;
    for (auto& package : g_packages) {
        if (!package) continue;
        if (package->folder == kMakerFolder) {
            package.reset();
            continue;
        }
        for (const CExtensionFile& file : package->files) {
            for (const CExtensionConstant& constant : file.constants)
                Code_Constant_AddFromText(constant.definition.c_str(), constant.value.c_str());
            for (const CExtensionFunction& f : file.functions)
                if (f.id > highest) highest = f.id;
        }
    }
    g_ids.clear();
    g_ids.resize(static_cast<size_t>(highest + 1));
    for (auto& package : g_packages) {
        if (!package) continue;
        for (CExtensionFile& file : package->files) {
            for (CExtensionFunction& f : file.functions) {
                f.package = package.get();
                if (f.id < 0) continue;
                SIdEntry& entry = g_ids[static_cast<size_t>(f.id)];
                entry.function = &f;
                if (file.kind == kExtensionKindLibrary) {
                    int kinds[kExtensionMaxArguments] = {};
                    const int count = f.argCount < 0                        ? 0
                                      : f.argCount > kExtensionMaxArguments ? kExtensionMaxArguments
                                                                            : f.argCount;
                    for (int k = 0; k < count; ++k)
                        kinds[k] = f.argKinds[k] == 1 ? 1 : 0;
                    // Libraries load from the program folder only (DLL_Define).
                    entry.dllIndex = DLL_Define(file.fileName.c_str(), f.externalName.c_str(),
                                                f.callKind, count, kinds, f.resultKind == 1);
                    entry.marker = kMarkerLibrary;
                } else if (file.kind == kExtensionKindScript) {
                    if (!f.code.empty() && !CompileScript(*package, f, entry)) return false;
                } else if (file.kind == kExtensionKindNothing) {
                    f.code.clear();
                    entry.marker = kMarkerNothing;
                }
            }
        }
    }
    return true;
}

void Extension_FreeAll() {
    g_ids.clear();
    g_packages.clear();
}

int Extension_PackageCount() {
    return static_cast<int>(g_packages.size());
}

const CExtensionPackage* Extension_Package(int slot) {
    if (slot < 0 || slot >= Extension_PackageCount()) return nullptr;
    return g_packages[static_cast<size_t>(slot)].get();
}

int Extension_FindFunction(const char* name) {
    if (!name) return -1;
    const CExtensionFunction* f =
        FirstFunction([name](const CExtensionFunction& f) { return f.name == name; });
    return f ? f->id : -1;
}

int Extension_GetArgCount(int id) {
    const CExtensionFunction* f =
        FirstFunction([id](const CExtensionFunction& f) { return f.id == id; });
    return f ? f->argCount : kExtensionArgCountUnknown;
}

std::string Extension_GetFunctionName(int id) {
    const CExtensionFunction* f =
        FirstFunction([id](const CExtensionFunction& f) { return f.id == id; });
    return f ? f->name : std::string();
}

bool Extension_CallByIndex(int id, int argc, VMValue* args, VMValue* result) {
    if (id < 0 || id >= static_cast<int>(g_ids.size())) return false;
    const SIdEntry& entry = g_ids[static_cast<size_t>(id)];
    switch (entry.marker) {
        case kMarkerLibrary:
            DLL_Call(entry.dllIndex, argc, args, result);
            return true;
        case kMarkerNothing:
            return true;
        case kMarkerScript:
            return false;
    }
    return false;
}

bool Extension_Call(int id, CObjectInstance* self, CObjectInstance* other, int argc, VMValue* args,
                    VMValue* result) {
    if (id < 0 || id >= static_cast<int>(g_ids.size())) return false;
    const SIdEntry& entry = g_ids[static_cast<size_t>(id)];
    if (entry.marker != kMarkerScript) return Extension_CallByIndex(id, argc, args, result);
    if (!entry.code) return false;
    if (argc < 0 || argc > kScriptArgumentCount) return false;

    VMValue saved[kScriptArgumentCount];
    for (int i = 0; i < kScriptArgumentCount; ++i)
        VMValue_Copy(&saved[i], &Argument_Values[i]);
    VMValue filled[kScriptArgumentCount];
    for (int i = 0; i < kScriptArgumentCount; ++i) {
        if (i < argc)
            VMValue_Copy(&filled[i], &args[i]);
        else
            VMValue_SetReal(&filled[i], 0);
    }
    for (int i = 0; i < kScriptArgumentCount; ++i) {
        VMValue_Free(&Argument_Values[i]);
        Argument_Values[i] = filled[i];
    }
    const bool ok = Code_RunForResult(self, other, entry.code.get(), result);
    if (!ok)
        CodeErrorState.errorText =
            "In extension function " + entry.function->name + ": \n" + CodeErrorState.errorText;
    for (int i = 0; i < kScriptArgumentCount; ++i) {
        VMValue_Free(&Argument_Values[i]);
        Argument_Values[i] = saved[i];
    }
    return ok;
}

bool Extension_RunInitFunctions() {
    return RunStartOrEndFunctions(true);
}

bool Extension_RunFinalFunctions() {
    return RunStartOrEndFunctions(false);
}
