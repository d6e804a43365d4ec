// The external function table over dlopen: definitions, calls and library release.
#include "engine/extension/dll_call.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/base/command_line.h"
#include "engine/extension/dll_native_call.h"
#include "engine/host/paths.h"
#include "engine/platform/console_log.h"

namespace {

struct SExternalFunction {
    std::string path;        // the resolved library path
    void* module = nullptr;  // null once the library was freed
    std::string name;
    void* entry = nullptr;
    bool decorated = false;  // found only under "_%s@%d"
    int argCount = 0;
    uint32_t textMask = 0;  // bit i set: argument i is a text
    bool resultIsString = false;
};

struct SLoadedLibrary {
    std::string path;
    void* handle = nullptr;  // null once freed; a later definition loads it again
};

std::vector<SExternalFunction> g_functions;
std::vector<SLoadedLibrary> g_libraries;
SDllCallbackHooks g_callbackHooks;

// Native code is loaded only from inside the program folder, by bare name or by a path
// that leads there. The save area is never searched (scripts write files there), and the
// system's library search is never used: either would run code the game does not ship.
// Both sides are made canonical so a symbolic link cannot lead out of the folder.
std::optional<std::string> ResolveLibrary(const std::string& name) {
    const std::string folder = host::ExecutableDirectory();
    const auto inProgram = host::ResolveInside(folder, name);
    if (!inProgram) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(*inProgram, ec);
    if (ec || !std::filesystem::is_regular_file(real, ec)) return std::nullopt;
    const std::filesystem::path base = std::filesystem::canonical(folder, ec);
    if (ec || !host::ResolveInside(base.string(), real.string())) return std::nullopt;
    return real.string();
}

SLoadedLibrary* FindLoaded(const std::string& path) {
    for (SLoadedLibrary& library : g_libraries)
        if (library.path == path && library.handle) return &library;
    return nullptr;
}

void* LoadLibrary(const std::string& path) {
    if (SLoadedLibrary* loaded = FindLoaded(path)) return loaded->handle;
    // A library's start-up code may change the current folder; the process keeps its own.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!ec) std::filesystem::current_path(folder, ec);
    if (!handle) return nullptr;
    for (SLoadedLibrary& library : g_libraries) {
        if (library.path == path) {
            library.handle = handle;
            return handle;
        }
    }
    g_libraries.push_back({path, handle});
    return handle;
}

void PostAsyncEvent(int map, int subtype) {
    if (g_callbackHooks.postAsyncEvent) g_callbackHooks.postAsyncEvent(map, subtype);
}

// (count, then count groups of key text, number, text or null): the text when given, else
// the number.
int CreateMapFromPairs(int count, ...) {
    const int map = g_callbackHooks.createMap ? g_callbackHooks.createMap() : -1;
    va_list pairs;
    va_start(pairs, count);
    for (int i = 0; i < count; ++i) {
        const char* key = va_arg(pairs, const char*);
        const double number = va_arg(pairs, double);
        const char* text = va_arg(pairs, const char*);
        if (map < 0 || !key) continue;
        if (text) {
            if (g_callbackHooks.mapAddString) g_callbackHooks.mapAddString(map, key, text);
        } else if (g_callbackHooks.mapAddReal) {
            g_callbackHooks.mapAddReal(map, key, number);
        }
    }
    va_end(pairs);
    return map;
}

void MapAddReal(int map, const char* key, double value) {
    if (g_callbackHooks.mapAddReal && key) g_callbackHooks.mapAddReal(map, key, value);
}

void MapAddString(int map, const char* key, const char* value) {
    if (g_callbackHooks.mapAddString && key && value) g_callbackHooks.mapAddString(map, key, value);
}

using RegisterCallbacksFunction = void (*)(void (*)(int, int), int (*)(int, ...),
                                           void (*)(int, const char*, double),
                                           void (*)(int, const char*, const char*));

}  // namespace

int DLL_Define(const char* library, const char* function, int /*callType*/, int argCount,
               const int* argTypes, bool resultIsString) {
    if (argCount < 0 || argCount > kDllMaxArguments || !library || !function) return -1;
    uint32_t textMask = 0;
    int argumentBytes = 0;
    for (int i = 0; i < argCount; ++i) {
        const bool text = argTypes && argTypes[i] == 1;
        if (text) textMask |= 1u << i;
        argumentBytes += text ? 4 : 8;
    }
    if (argCount > kDllMaxMixedArguments && textMask != 0) return -1;

    const std::optional<std::string> resolved = ResolveLibrary(library);
    if (!resolved) {
        DebugConsole().Output(
            "external_define: \"%s\" is not a library in the program folder; "
            "it is not loaded\n",
            library);
        return -1;
    }
    const std::string& path = *resolved;
    void* module = LoadLibrary(path);
    if (!module) return -1;

    SExternalFunction record;
    record.path = path;
    record.module = module;
    record.name = function;
    record.entry = dlsym(module, function);
    if (!record.entry) {
        char decorated[512];
        std::snprintf(decorated, sizeof(decorated), "_%s@%d", function, argumentBytes);
        record.entry = dlsym(module, decorated);
        record.decorated = true;
    }
    // The library stays loaded: later definitions from it may succeed.
    if (!record.entry) return -1;
    record.argCount = argCount;
    record.textMask = textMask;
    record.resultIsString = resultIsString;
    g_functions.push_back(record);

    if (std::strstr(function, "RegisterCallbacks")) {
        reinterpret_cast<RegisterCallbacksFunction>(record.entry)(
            PostAsyncEvent, CreateMapFromPairs, MapAddReal, MapAddString);
    }
    return static_cast<int>(g_functions.size()) - 1;
}

void DLL_Call(int id, int argCount, const VMValue* args, VMValue* result) {
    VMValue_SetReal(result, 0.0);
    if (id < 0 || id >= static_cast<int>(g_functions.size())) return;
    const SExternalFunction& record = g_functions[id];
    if (argCount != record.argCount || !record.module) return;
    if (CommandLine_Options().noExternalCalls) return;

    UDllArgument native[kDllMaxArguments];
    for (int i = 0; i < argCount; ++i) {
        const VMValue& value = args[i];
        if ((record.textMask >> i) & 1u) {
            // Only a string's own text is ever passed as an address.
            native[i].text = value.Kind() == KIND_STRING && value.str ? value.str : "";
        } else {
            native[i].real = VMValue_AsNumber(&value, 0.0);
        }
    }
    SDllReturn returned;
    if (!DllNative_Call(record.entry, argCount, record.textMask, record.resultIsString, native,
                        &returned))
        return;
    if (record.resultIsString)
        VMValue_SetString(result, returned.text);
    else
        VMValue_SetReal(result, returned.real);
}

void DLL_Free(const char* library) {
    if (!library) return;
    // Only the full path of a loaded library frees it, never the bare name it was defined
    // by; the path is compared in the canonical form the definitions keep.
    const std::string given = library;
    std::string full = given;
    std::error_code ec;
    if (std::filesystem::path(given).is_absolute()) {
        const std::filesystem::path real = std::filesystem::canonical(given, ec);
        if (!ec) full = real.string();
    }
    for (SLoadedLibrary& loaded : g_libraries) {
        if ((loaded.path != given && loaded.path != full) || !loaded.handle) continue;
        for (SExternalFunction& record : g_functions)
            if (record.path == loaded.path) record.module = nullptr;
        dlclose(loaded.handle);
        loaded.handle = nullptr;
    }
}

void DLL_FreeAll() {
    for (SLoadedLibrary& loaded : g_libraries)
        if (loaded.handle) dlclose(loaded.handle);
    g_libraries.clear();
    g_functions.clear();
}

int DLL_DefinitionCount() {
    return static_cast<int>(g_functions.size());
}

void DLL_SetCallbackHooks(const SDllCallbackHooks& hooks) {
    g_callbackHooks = hooks;
}
