// The fuzz targets' shared process set-up and builtin calls.
#include "fuzz/support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/run_state.h"
#include "engine/code/code_error.h"
#include "engine/platform/console_log.h"
#include "engine/run/builtin_registration.h"
#include "engine/run/module_wiring.h"

const std::string& Fuzz_Init() {
    static const std::string saveArea = [] {
        const auto root = std::filesystem::temp_directory_path() /
                          ("delvanix_fuzz_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "save");
        // The folder goes with the process, whichever way it ends normally.
        static const std::string rootText = root.string();
        std::atexit([] { std::filesystem::remove_all(rootText); });
        g_Runner.savePrefix = (root / "save").string() + "/";
        for (TConsole* console : {&RunnerConsole(), &DebugConsole()}) {
            console->SetEchoToStdout(false);
            console->SetSink([](std::string_view) {});
        }
        Code_Error_SetDisplay(false);
        // Every builtin, in the program's order, so targets call readers by their names.
        InitQVSFunctions(Runner_RoomRegistrars());
        return *g_Runner.savePrefix;
    }();
    Code_Error_Reset();
    return saveArea;
}

void Fuzz_Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

FuzzArgs::~FuzzArgs() {
    for (VMValue* v : owned_) {
        VMValue_Free(v);
        delete v;
    }
}

VMValue* FuzzArgs::Add() {
    auto* v = new VMValue;
    v->kind = KIND_UNDEFINED;
    owned_.push_back(v);
    all.push_back(v);
    return v;
}

VMValue* FuzzArgs::Real(double x) {
    VMValue* v = Add();
    VMValue_SetReal(v, x);
    return v;
}

VMValue* FuzzArgs::Text(std::string_view text) {
    VMValue* v = Add();
    VMValue_SetString(v, std::string(text).c_str());
    return v;
}

VMValue Fuzz_Call(const char* name, const std::vector<VMValue*>& args) {
    VMValue result;
    VMValue_SetUndefined(&result);
    int id = -1;
    Fuzz_Check(Code_Function_Lookup(name, &id) && id >= 0, name);
    std::vector<VMValue*> list = args;
    VM_CallBuiltin(nullptr, nullptr, &result, static_cast<int>(list.size()), id, list.data());
    return result;
}

double Fuzz_CallReal(const char* name, const std::vector<VMValue*>& args) {
    VMValue result = Fuzz_Call(name, args);
    const double x = result.Kind() == KIND_REAL ? result.real : -999;
    VMValue_Free(&result);
    return x;
}

std::string Fuzz_CallText(const char* name, const std::vector<VMValue*>& args) {
    VMValue result = Fuzz_Call(name, args);
    std::string text = result.Kind() == KIND_STRING && result.str ? result.str : "";
    VMValue_Free(&result);
    return text;
}

void Fuzz_WriteSaved(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path path(Fuzz_Init() + name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
