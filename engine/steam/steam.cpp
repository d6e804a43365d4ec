// Steam start-up, the callback pump, shut-down, and the overlay, user and screenshot
// builtins.
#include "engine/steam/steam.h"

#include <cstdio>
#include <string>

#include "engine/base/program_paths.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/builtin_check.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/loader/game_data.h"
#include "engine/platform/console_log.h"
#include "engine/steam/steam_internal.h"
#include "engine/support/load_save_files.h"

namespace {

// The code a missing module gives; nothing else can be said about an absent library.
constexpr int kModuleNotFound = 126;

// Leaves both the backend and the list of missing exports empty, the combination LoadAndStart
// reports as a library that failed to load.
SSteamLoadResult NoLibrary() {
    SSteamLoadResult result;
    result.loadError = kModuleNotFound;
    return result;
}

// While initialised is true, backend is set. startFailed remembers a failed attempt so that
// Steam_Init does not try again.
struct SSteamState {
    std::unique_ptr<ISteamBackend> backend;
    bool initialised = false;
    bool startFailed = false;
    bool overlayActive = false;
    bool screenshotRequested = false;
};
SSteamState g_steam;
// Never null: Steam_SetLoader puts NoLibrary in place of a null argument, so LoadAndStart calls it
// unchecked.
TSteamLoader g_loader = NoLibrary;

void WarningHook(int, const char* text) {
    // The text goes in as an argument, not as the format, so percent signs in a client warning
    // print as they are.
    RunnerConsole().Output("%s", text ? text : "");
}

// The executable's folder: the text before its path's last separator.
std::string ExecutableFolder() {
    // A forward slash counts only when the path has no backslash at all. "C:\games\run.exe" gives
    // "C:\games", and a bare file name gives ".".
    const std::string& path = GetExecutablePath();
    size_t slash = path.rfind('\\');
    if (slash == std::string::npos) slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The client library reads the application id from this file when the game was not launched by
// Steam, so it has to be written before the API starts. Failing to open it is only logged and
// start-up goes on.
void WriteAppIdFile(int32_t appId) {
    const std::string path = ExecutableFolder() + "/steam_appid.txt";
    RunnerConsole().Output("steamfile:%s\n", path.c_str());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        RunnerConsole().Output("Failed to open %s\n", path.c_str());
        return;
    }
    std::fprintf(file, "%d", appId);
    std::fclose(file);
}

// Steps 3 and 4 of the start-up: the library, its entry points and the API; the reason of
// a failure, empty on success.
std::string LoadAndStart() {
    RunnerConsole().Output("Steam_Init\n");
    SSteamLoadResult loaded = g_loader();
    // No backend and no missing names means the library itself was not found; missing names mean
    // it was found but is incomplete. This test comes first so the two get different messages.
    if (!loaded.backend && loaded.missingExports.empty()) {
        RunnerConsole().Output("ERROR: Failed to load steam_api.dll error %d\n", loaded.loadError);
        return "Error loading steam_api.dll";
    }
    if (!loaded.missingExports.empty()) {
        for (const std::string& name : loaded.missingExports)
            RunnerConsole().Output("ERROR: Failed to find function %s error %d\n", name.c_str(),
                                   loaded.loadError);
        return "Failed to find steam api functions";
    }
    // On failure the backend is still owned by the local result and is destroyed on return, so
    // g_steam never holds one that did not start.
    if (!loaded.backend->Init()) {
        RunnerConsole().Output("SteamAPI_Init() failed\n");
        return "Steam must be running to play this game (SteamAPI_Init() failed)";
    }
    g_steam.backend = std::move(loaded.backend);
    return "";
}

// Holds no data of its own: it sets flags in g_steam or passes the event to the statistics,
// leaderboard or storage code. That is why Steam_Update can make a new one for each pump.
class CSteamCallbacks : public ISteamCallbacks {
public:
    void OnOverlayActivated(bool active) override {
        g_steam.overlayActive = active;
        RunnerConsole().Output(active ? "Steam overlay now active\n"
                                      : "Steam overlay now inactive\n");
    }
    // The flag stays set until a script reads it through F_IsScreenshotRequested, so a request
    // between two reads is kept.
    void OnScreenshotRequested() override { g_steam.screenshotRequested = true; }
    void OnStatsReceived(uint64_t gameId, int result) override {
        SteamStats_OnStatsReceived(gameId, result);
    }
    void OnStatsStored(uint64_t gameId, int result) override {
        SteamStats_OnStatsStored(gameId, result);
    }
    void OnAchievementStored(uint64_t gameId) override { SteamStats_OnAchievementStored(gameId); }
    void OnLeaderboardFound(SteamCall call, bool ioFailure, bool found,
                            SteamHandle leaderboard) override {
        SteamLeaderboard_OnFound(call, ioFailure, found, leaderboard);
    }
    void OnScoreUploaded(SteamCall call, bool ioFailure, bool success, bool changed, int32_t score,
                         SteamHandle leaderboard) override {
        SteamLeaderboard_OnUploaded(call, ioFailure, success, changed, score, leaderboard);
    }
    void OnScoresDownloaded(SteamCall call, bool ioFailure, SteamHandle leaderboard,
                            SteamHandle entries, int32_t count) override {
        SteamLeaderboard_OnDownloaded(call, ioFailure, leaderboard, entries, count);
    }
    void OnFileShared(SteamCall call, bool ioFailure, int result) override {
        SteamStorage_OnFileShared(call, ioFailure, result);
    }
    void OnWorkshopPublished(SteamCall call, bool ioFailure, int result) override {
        SteamStorage_OnPublished(call, ioFailure, result);
    }
};

// ---- builtins

constexpr auto Ready = Steam_BuiltinReady;

CODE_BUILTIN(F_SteamInitialised) {
    // Does not go through Ready, so without Steam the answer is 0 and not -1.
    VMValue_SetReal(result, g_steam.initialised ? 1 : 0);
}

// The position is the number a script passes, from 0 for "Friends" to 5 for "Achievements"; the
// range check in F_ActivateOverlay must follow the length of this list.
constexpr const char* kOverlayDialogs[] = {"Friends",  "Community",         "Players",
                                           "Settings", "OfficialGameGroup", "Achievements"};

CODE_BUILTIN(F_ActivateOverlay) {
    // Ready has already stored -1 in the result, so a bare return reports -1. An unusable index or
    // missing friends service gives 0 instead, which lets a script tell the cases apart.
    if (!Ready(result, argc, args, "r")) return;
    const int32_t index = Real_ToInt32(args[0].real);
    ISteamBackend& steam = *g_steam.backend;
    if (!steam.HasFriends() || index < 0 || index > 5) {
        VMValue_SetReal(result, 0);
        return;
    }
    steam.ActivateGameOverlay(kOverlayDialogs[index]);
    VMValue_SetReal(result, 1);
}

CODE_BUILTIN(F_IsOverlayEnabled) {
    if (!Ready(result, argc, args, "")) return;
    ISteamBackend& steam = *g_steam.backend;
    // The overlay is asked about only when the utilities service is there; without it the answer
    // is 0.
    VMValue_SetReal(result, steam.HasUtils() && steam.IsOverlayEnabled() ? 1 : 0);
}

CODE_BUILTIN(F_IsOverlayActivated) {
    if (Ready(result, argc, args, "")) VMValue_SetReal(result, g_steam.overlayActive ? 1 : 0);
}

CODE_BUILTIN(F_PersonaName) {
    // Ready would leave the number -1 behind, but this builtin returns text, so it makes the same
    // two checks itself and answers with an empty string.
    if (!Builtin_CheckArgs(argc, args, "") || !g_steam.initialised) {
        VMValue_SetString(result, "");
        return;
    }
    ISteamBackend& steam = *g_steam.backend;
    // The string returned by PersonaName lives until the end of this statement, so the pointer
    // stays valid for the whole call.
    VMValue_SetString(result, steam.HasFriends() ? steam.PersonaName().c_str() : "Unknown");
}

CODE_BUILTIN(F_IsUserLoggedOn) {
    if (Ready(result, argc, args, "")) VMValue_SetReal(result, g_steam.backend->LoggedOn() ? 1 : 0);
}

CODE_BUILTIN(F_UserSteamId) {
    if (Ready(result, argc, args, ""))
        VMValue_SetReal(result, static_cast<double>(g_steam.backend->SteamId()));
}

CODE_BUILTIN(F_IsScreenshotRequested) {
    if (!Ready(result, argc, args, "")) return;
    VMValue_SetReal(result, g_steam.screenshotRequested ? 1 : 0);
    // Reading clears the flag, so each request is reported once; several requests before a read
    // count as one.
    g_steam.screenshotRequested = false;
}

CODE_BUILTIN(F_SendScreenshot) {
    if (!Ready(result, argc, args, "srr")) return;
    const char* name = args[0].str ? args[0].str : "";
    const std::string path = LoadSave_ExistingPath(name);
    if (path.empty()) {
        RunnerConsole().Output("steam_send_screenshot: failed to find file %s\n", name);
        // The result keeps the -1 stored by Ready, which marks the missing file for the script.
        return;
    }
    const uint32_t handle = g_steam.backend->AddScreenshotToLibrary(
        path, Real_RoundToInt32(args[1].real), Real_RoundToInt32(args[2].real));
    VMValue_SetReal(result, handle);
}

}  // namespace

// Returning the previous loader lets a caller install its own for a while and put the old one
// back. It takes effect at the next start-up and leaves a running backend alone.
TSteamLoader Steam_SetLoader(TSteamLoader loader) {
    TSteamLoader previous = g_loader;
    g_loader = loader ? loader : NoLibrary;
    return previous;
}

TSteamLoader Steam_Loader() {
    return g_loader;
}

bool Steam_BuiltinReady(VMValue* result, int argc, const VMValue* args, const char* pattern) {
    // Stored before the checks so that every builtin that simply returns on false answers -1. The
    // caller overwrites it on success.
    VMValue_SetReal(result, -1);
    return Builtin_CheckArgs(argc, args, pattern) && g_steam.initialised;
}

ISteamBackend* Steam_Backend() {
    // Null before start-up has finished and again after shut-down, so callers must test the
    // result.
    return g_steam.initialised ? g_steam.backend.get() : nullptr;
}

bool Steam_IsInitialised() {
    return g_steam.initialised;
}

void Steam_Init() {
    // A failed attempt blocks later ones just as a successful one does; only Steam_Reset clears
    // startFailed.
    if (g_steam.initialised || g_steam.startFailed) {
        RunnerConsole().Output("Steam already initialised\n");
        return;
    }
    const int32_t appId = GameData().header.steamAppId;
    // An id of 0 means the game does not use Steam, and neither flag is set. A negative id still
    // starts the API but writes no id file.
    if (appId == 0) return;
    if (appId > 0) WriteAppIdFile(appId);
    const std::string reason = LoadAndStart();
    if (!reason.empty()) {
        g_steam.startFailed = true;
        RunnerConsole().Output("SteamInit failed: %s\n", reason.c_str());
        g_steam.backend.reset();
        return;
    }
    g_steam.backend->SetWarningHook(WarningHook);
    // Set before the statistics and storage set-up so that Steam_Backend already returns the
    // backend during those calls.
    g_steam.initialised = true;
    SteamStats_Create();
    SteamStorage_CreatePublishHandler();
    g_steam.screenshotRequested = false;
    // With the hook on, Steam leaves taking the screenshot to the game and sends a request, which
    // arrives as OnScreenshotRequested.
    g_steam.backend->HookScreenshots(true);
    g_steam.overlayActive = false;
}

void Steam_Update() {
    if (!g_steam.initialised) return;
    CSteamCallbacks callbacks;
    // Callbacks run first, so statistics that arrive in this step are handled before the check for
    // changes to store.
    g_steam.backend->RunCallbacks(callbacks);
    SteamStats_StoreIfChanged();
}

void Steam_Shutdown() {
    if (!g_steam.initialised) return;
    RunnerConsole().Output("Steam_Shutdown\n");
    // The statistics and storage parts are taken down while initialised is still true, so
    // Steam_Backend works for them. The API is shut down next, and the backend object is destroyed
    // last.
    SteamStats_Destroy();
    SteamStorage_DestroyPublishHandler();
    g_steam.backend->Shutdown();
    g_steam.initialised = false;
    g_steam.backend.reset();
}

void Steam_Reset() {
    // Must come before the assignment below, which would otherwise destroy a running backend
    // without calling its Shutdown. The installed loader is not part of the state and stays.
    Steam_Shutdown();
    g_steam = SSteamState{};
}

void InitSteamFunctions() {
    // The result is not checked: the builtins are registered with or without Steam, so scripts can
    // call them either way and get the not-ready answers.
    Steam_Init();
    Code_Function_Register("steam_initialised", F_SteamInitialised, 0);
    Code_Function_Register("steam_activate_overlay", F_ActivateOverlay, 1);
    Code_Function_Register("steam_is_overlay_enabled", F_IsOverlayEnabled, 0);
    Code_Function_Register("steam_is_overlay_activated", F_IsOverlayActivated, 0);
    Code_Function_Register("steam_get_persona_name", F_PersonaName, 0);
    Code_Function_Register("steam_is_user_logged_on", F_IsUserLoggedOn, 0);
    Code_Function_Register("steam_get_user_steam_id", F_UserSteamId, 0);
    Code_Function_Register("steam_is_screenshot_requested", F_IsScreenshotRequested, 0);
    Code_Function_Register("steam_send_screenshot", F_SendScreenshot, 3);
    SteamStorage_RegisterFunctions();
    SteamStats_RegisterFunctions();
}

void Steam_InstallRunnerHooks(SRunnerHooks& hooks) {
    // Both functions return at once when Steam is not initialised, so the hooks can be installed
    // whether or not start-up succeeded.
    hooks.steamUpdate = Steam_Update;
    hooks.steamShutdown = Steam_Shutdown;
}
