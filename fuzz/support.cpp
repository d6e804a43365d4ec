// The fuzz targets' shared process set-up and builtin calls.
#include "fuzz/support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "engine/base/command_line.h"
#include "engine/base/message_pump.h"
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/code_error.h"
#include "engine/host/clock.h"
#include "engine/host/dialogs.h"
#include "engine/host/window.h"
#include "engine/object/instance_table.h"
#include "engine/platform/console_log.h"
#include "engine/run/builtin_registration.h"
#include "engine/run/game_loop.h"
#include "engine/run/module_wiring.h"
#include "engine/run/runner.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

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
    // The lookup compares the name with every builtin's, and under the fuzzer each compare is
    // traced: done once per name, not once per call, it neither costs nor floods the fuzzer's
    // table of compared values with builtin names.
    static std::unordered_map<std::string, int> ids;
    auto [known, added] = ids.try_emplace(name, -1);
    if (added) Fuzz_Check(Code_Function_Lookup(name, &known->second) && known->second >= 0, name);
    const int id = known->second;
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

CObjectInstance* Fuzz_BootGame() {
    static const bool booted = [] {
        Fuzz_Init();
        // Headless as the tests run: no window, no sound device, dialogs take their default.
        for (const auto& [name, value] :
             {std::pair{"SDL_VIDEODRIVER", "offscreen"}, std::pair{"SDL_AUDIODRIVER", "dummy"},
              std::pair{"ALSOFT_DRIVERS", "null"}, std::pair{"DELVANIX_HEADLESS", "1"}})
            ::setenv(name, value, 0);
        host::SetHeadless(true);
        static host::DisplayMode desktop;
        desktop.width = 320;
        desktop.height = 240;
        desktop.refreshRate = 60;
        desktop.bitsPerPixel = 32;
        host::SetStandInDesktop(&desktop);
        // Frames take no wall time: a waiting step only moves this clock on. The pacing's
        // last millisecond is spun out in one step of the clock, not a thousand: each spin
        // polls the window system's events.
        static host::FakeClock clock{1'000'000, 1'000};
        host::SetActiveClock(&clock);
        // Without error dialogs, as the program runs with -noerrors: headless, a dialog
        // answers abort, and the first script error an input raised would end the game for
        // every input after it.
        std::string gamePath;
        CommandLine_Parse("-noerrors", &gamePath);
        Fuzz_Check(Runner_InitSubsystems(), "the runner starts");
        Runner_Start();
        Fuzz_Check(!g_Runner.startupFailed && g_RunGlobals.running, "the game starts");
        // The boot's rooms up to the netplay controller's menu.
        for (int k = 0; k < 12; ++k)
            Fuzz_Step();
        // The game ends as the program ends it, before the tables it lives in go.
        std::atexit([] {
            Hook_Call(Runner_Hooks().gameEnd);
            Runner_PreShutdown();
            Runner_Shutdown();
            RunGlobals_Free();
        });
        return true;
    }();
    (void)booted;
    Code_Error_Reset();
    CObjectInstance* dp = gm::Instance(gm::GetOn(res::object::dp, "id").Int());
    Fuzz_Check(dp != nullptr, "the netplay controller exists");
    return dp;
}

void Fuzz_Step() {
    Hook_Call(Runner_Hooks().copyInputToPrevious);
    Run_Frame();
    ProcessMessages();
    Fuzz_Check(g_RunGlobals.running, "the game runs on");
}

FuzzInstanceMark::FuzzInstanceMark() : highest_(Instance_LastId()) {}

FuzzInstanceMark::~FuzzInstanceMark() {
    // A destroyed instance's Destroy event may make more; a few rounds take those too. Solid
    // blocks go without their debris, as the level editor clears them.
    const gm::Value cleanSolids = gm::Global("cleanSolids");
    gm::SetGlobal("cleanSolids", 1);
    for (int round = 0; round < 4; ++round) {
        bool any = false;
        gm::With(kTargetAll, nullptr, nullptr, [&](CObjectInstance* self, CObjectInstance* other) {
            if (gm::Id(self) <= highest_) return;
            any = true;
            gm::Call(self, other, "instance_destroy");
        });
        if (!any) break;
    }
    gm::SetGlobal("cleanSolids", cleanSolids);
    // A room asked for is not taken; one step then clears away what the input left behind
    // (the destroyed instances, the depth and object changes it queued), as the game steps
    // after every event.
    g_GameLoop.pendingRoom = kRoomNothingPending;
    Fuzz_Step();
    g_GameLoop.pendingRoom = kRoomNothingPending;
}
