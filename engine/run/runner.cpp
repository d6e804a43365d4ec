// Entry, start-up, shut-down and restart of the runner.
#include "engine/run/runner.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/command_line.h"
#include "engine/base/exit_codes.h"
#include "engine/base/message_pump.h"
#include "engine/base/program_paths.h"
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/base/timer.h"
#include "engine/code/code_error.h"
#include "engine/debug/out_of_memory.h"
#include "engine/host/fatal_signal.h"
#include "engine/host/paths.h"
#include "engine/host/quit_signal.h"
#include "engine/object/instance_changes.h"
#include "engine/platform/console_log.h"
#include "engine/run/at_path_files.h"
#include "engine/run/game_loop.h"
#include "engine/run/runner_version.h"

namespace {

constexpr int kDefaultWindowWidth = 640;
constexpr int kDefaultWindowHeight = 480;

void Log(const char* line) {
    RunnerConsole().Output("%s", line);
}

// "data.win" beside the executable, when it can be opened.
std::string GamePathBesideExecutable() {
    const std::string path = host::ExecutableDirectory() + "data.win";
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
        return path;
    }
    return std::string();
}

// The error-dialog flag follows -noerrors; the game options reset it, so it is applied
// again once they are read.
void ApplyErrorDisplay() {
    Hook_Call(Runner_Hooks().setErrorDisplay, !CommandLine_Options().noErrors);
}

void StartupFailed(int exitCode = exit_code::kStartupFailed) {
    g_Runner.startupFailed = true;
    g_Runner.failureExitCode = exitCode;
    g_RunGlobals.running = false;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A run that ends says why on stderr, so that an end a player did not ask for can be told
// from one the game made: a signal from outside, or the game itself ending (its quit, its
// window closed). A start-up failure and a fatal script error have said why already; a crash
// says it in the fatal signal's report.
void SayWhyTheRunEnds(int code) {
    if (const char* signal = host::QuitSignalName())
        std::fprintf(stderr, "The program ends on %s, sent from outside (exit code %d).\n", signal,
                     code);
    else if (code == exit_code::kClean)
        std::fprintf(stderr, "The program ends: the game ended (exit code %d).\n", code);
}

}  // namespace

int Runner_Main(int argc, const char* const* argv) {
    Memory_InstallNewHandler();
    // A termination signal asks the main loop to end, as closing the window does.
    host::InstallQuitSignalHandlers();
    host::InstallFatalSignalReports();
    const int code = Runner_Run(CommandLine_FromArguments(argc, argv));
    SayWhyTheRunEnds(code);
    return code;
}

int Runner_Run(const std::string& commandLine) {
    g_Runner.commandLine = commandLine;
    MoveAtPathFiles();
    do {
        g_Runner.restartRequested = false;
        g_Runner.startupFailed = false;

        std::string gamePath = GamePathBesideExecutable();
        CommandLine_Parse(g_Runner.commandLine, &gamePath);
        if (!gamePath.empty()) gamePath = host::FullPath(gamePath);
        g_Runner.gamePath = gamePath;
        const SCommandLineOptions& options = CommandLine_Options();
        RunnerConsole().SetMirrorFile(options.debugOutputFile);
        DebugConsole().SetMirrorFile(options.outputFile);
        ApplyErrorDisplay();

        if (!Runner_InitSubsystems()) break;
        Runner_Start();
        Hook_Call(Runner_Hooks().focusMainWindow);

        while (g_RunGlobals.running)
            Run_MainLoopPass();

        Hook_Call(Runner_Hooks().gameEnd);
        Runner_PreShutdown();
        PostQuitToMainWindow();
        Runner_Shutdown();
        Runner_PrepareRestart();
        RunGlobals_Free();
    } while (g_Runner.restartRequested);
    if (g_Runner.startupFailed) return g_Runner.failureExitCode;
    return CodeErrorState.aborting ? exit_code::kFatalScriptError : exit_code::kClean;
}

bool Runner_InitSubsystems() {
    const SRunnerHooks& h = Runner_Hooks();
    Hook_Call(h.initBuiltinImages);
    Timer_Init();
    Hook_Call(h.clearInputState);
    Hook_Call(h.initCrcTable);
    Hook_Call(h.createTempDir);
    Hook_Call(h.setCirclePrecision);
    Hook_Call(h.initConstants);
    Hook_Call(h.clearViewMappings);
    Hook_Call(h.initParticles);
    RunGlobals_Init();
    g_GameLoop.pendingRoom = kRoomNothingPending;
    Hook_Call(h.initPlatformSound);
    Hook_Call(h.initBuiltinVariables);
    Hook_Call(h.initPaths);
    Hook_Call(h.initHighScores);
    Run_ObjectChanges().Clear();
    Run_DepthChanges().Clear();
    ProcessMessages();
    return true;
}

void Runner_Start() {
    const SRunnerHooks& h = Runner_Hooks();
    RunnerConsole().Output(
        "\n***************************************\n*     Ondo Works Runner "
        "v%d.%d(%d)[r%d]    *\n***************************************\t \n",
        runner_version::kMajor, runner_version::kMinor, runner_version::kRelease,
        runner_version::kBuild);

    const char* gamePath = g_Runner.gamePath.empty() ? nullptr : g_Runner.gamePath.c_str();
    if (h.loadGame && !h.loadGame(gamePath)) return StartupFailed();

    Log("Get Resolution\n");
    Hook_Call(h.readGameHeader);

    Log("Create Window\n");
    int width = kDefaultWindowWidth;
    int height = kDefaultWindowHeight;
    Hook_Call(h.headerWindowSize, &width, &height);
    if (h.createWindow && !h.createWindow(width, height)) return StartupFailed();

    Log("Init Graphics\n");
    if (!Hook_Check(h.initGraphics)) return StartupFailed();

    Log("IO Init\n");
    Hook_Call(h.ioInit);
    Log("Process Messages\n");
    ProcessMessages();
    Log("Start Frame\n");
    Hook_Call(h.beginFrame);
    Log("Part Create Textures\n");
    Hook_Call(h.initParticleTextures);
    Log("Debug Init Remote Interface\n");
    Log("VM Init\n");
    Hook_Call(h.vmInit);
    Log("Create Score Form\n");
    Log("Create Load Form\n");
    Log("Create Error Form\n");
    Log("Do The Work\n");
    if (!DoTheWork() && !g_Runner.startupFailed) StartupFailed();
}

bool DoTheWork() {
    const SRunnerHooks& h = Runner_Hooks();
    // Seeded as the original start-up did, for any library code that reads the C
    // generator; script randomness has its own generator.
    std::srand(2101988);
    if (!Hook_Check(h.loadGameData)) {
        Log("Failed to load the game\n");
        // Game data that cannot be read is no game, as a missing file is.
        StartupFailed(exit_code::kNoGame);
        return false;
    }
    ApplyErrorDisplay();
    Hook_Call(h.createGlobals);
    Log("PrepareGame()\n");
    if (!Hook_Check(h.prepareGame)) return false;
    Log("Run_Start\n");
    Run_Start();
    return !g_Runner.startupFailed;
}

void Run_Start() {
    const SRunnerHooks& h = Runner_Hooks();
    if (!g_RunGlobals.running) {
        g_RunGlobals.running = true;
        if (!Hook_Check(h.startGame)) {
            Log("Failed to start the game\n");
            return StartupFailed();
        }
    }
    g_RunGlobals.running = true;
    g_RunGlobals.paused = false;
    Run_EnterMainLoop();
    const SCommandLineOptions& options = CommandLine_Options();
    if (!options.profileDumpFile.empty())
        Hook_Call(h.profilerInit, options.profileDumpFile, options.profileDumpSeconds);
}

void Runner_MarkStartFailed() {
    g_Runner.startupFailed = true;
    g_Runner.failureExitCode = exit_code::kStartupFailed;
}

void Runner_PreShutdown() {
    const SRunnerHooks& h = Runner_Hooks();
    Hook_Call(h.ioShutdown);
    Hook_Call(h.soundQuitHardware);
    Hook_Call(h.profilerFinalDump);
}

void Runner_Shutdown() {
    const SRunnerHooks& h = Runner_Hooks();
    for (const SRunnerHooks::Step* step : {
             &h.ondoShutdown,
             &h.networkDestroyAll,
             &h.steamShutdown,
             &h.saveHighScores,
             &h.freeConstants,
             &h.freeBuiltinFunctions,
             &h.freeArgumentValues,
             &h.freeCompiler,
             &h.freeVariableNames,
             &h.freeMotionGrids,
             &h.freeRooms,
             &h.freeInstances,
             &h.freeCarriedInstances,
             &h.freeObjectLists,
             &h.freeObjects,
             &h.freeParticles,
             &h.freeSprites,
             &h.deleteTempDir,
             &h.freeVertexFormats,
             &h.printFpsSummary,
             &h.freeBackgrounds,
             &h.freeTextures,
             &h.freeScripts,
             &h.freeVariables,
             &h.freeFonts,
             &h.freeText,
             &h.freeExtensionStrings,
             &h.closeBinaryFiles,
             &h.freeTimelines,
             &h.unloadGame,
             &h.freeSounds,
             &h.freeProfiler,
             &h.shutdownGraphics,
             &h.destroyWindow,
         })
        Hook_Call(*step);
}

void Runner_PrepareRestart() {
    SCommandLineOptions& options = CommandLine_Options();
    // A termination signal or an aborting error ends the whole run: neither a requested game
    // nor the exit game starts after it.
    if (host::QuitSignalReceived() || CodeErrorState.aborting) return;
    if (g_Runner.pendingSwitch) {
        const SRunnerState::GameSwitch& next = *g_Runner.pendingSwitch;
        if (!next.exitString.empty()) {
            g_Runner.commandLine =
                "-game " + Quoted(next.gamePath) + " -exit " + Quoted(next.exitString);
            std::printf("%s\n", g_Runner.commandLine.c_str());
            g_Runner.launchedByAnotherGame = true;
        } else {
            g_Runner.commandLine = "-game " + Quoted(next.gamePath);
        }
        g_Runner.restartRequested = true;
        // The launch argument names the next game's save folder: a folder below the data
        // home by its full path, or a plain folder name of it; otherwise the prefix is made
        // again on first use.
        g_Runner.savePrefix.reset();
        if (!next.launchArgument.empty()) {
            g_Runner.savePrefix = next.launchArgument[0] == '/'
                                      ? Paths_SaveAreaAt(next.launchArgument)
                                      : Paths_SaveAreaFor(next.launchArgument);
        }
        g_Runner.pendingSwitch.reset();
    } else if (!options.exitPath.empty()) {
        g_Runner.commandLine = "-game " + Quoted(options.exitPath);
        g_Runner.launchedByAnotherGame = false;
        g_Runner.restartRequested = true;
        options.exitPath.clear();
        g_Runner.savePrefix.reset();
    }
}
