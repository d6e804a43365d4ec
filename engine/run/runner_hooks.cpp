// The hook table and its defaults.
#include "engine/run/runner_hooks.h"

#include "engine/animation/skeleton_animation.h"
#include "engine/async/async_engine_events.h"
#include "engine/background/background.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/constants.h"
#include "engine/debug/debug_link.h"
#include "engine/debug/debug_overlay.h"
#include "engine/debug/profiler.h"
#include "engine/extension/dll_call.h"
#include "engine/font/font_table.h"
#include "engine/font/text.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/vertex/vertex_buffer.h"
#include "engine/highscore/highscore_functions.h"
#include "engine/host/window.h"
#include "engine/io/io_main.h"
#include "engine/loader/game_data.h"
#include "engine/loader/game_loader.h"
#include "engine/loader/loader_services.h"
#include "engine/loader/resource_tables.h"
#include "engine/networking/networking_manager.h"
#include "engine/object/instance_directory.h"
#include "engine/object/instance_paths.h"
#include "engine/object/object_hooks.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/ondo/ondo.h"
#include "engine/particle/particle.h"
#include "engine/physics/physics.h"
#include "engine/room/room_hooks.h"
#include "engine/run/builtin_registration.h"
#include "engine/run/command_line.h"
#include "engine/run/game_options.h"
#include "engine/run/module_wiring.h"
#include "engine/run/run_state.h"
#include "engine/save/game_save.h"
#include "engine/script/interpreter/code_engine.h"
#include "engine/sound/sound.h"
#include "engine/sprite/sprite_services.h"
#include "engine/sprite/sprite_table.h"
#include "engine/steam/steam.h"
#include "engine/support/file_functions.h"
#include "engine/support/system_services.h"
#include "engine/texture/texture_table.h"
#include "engine/variable/builtin_game_variables.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/variable_access.h"

namespace {

// What the loader asks of the code and variable modules while it reads the game data.
void InstallLoaderServices() {
    SLoaderServices& services = Loader_Services();
    services.registerBuiltins = InitQVSFunctions;
    services.variableLookup = Code_Variable_Lookup;
    services.functionLookup = Code_Function_Lookup;
    Loader_InstallResourceTables();
    Sound_InstallLoaderServices();
    // The slots outlive restarts: made again only when the count changes.
    services.createGlobalSlots = [](int count) {
        // With 200 slots in place, a game asking for 200 causes no call, and one asking for 250
        // does.
        if (Variable_GlobalSlotCount() != count) Variable_AllocGlobalSlots(count);
    };
    services.setInstanceSlots = Instance_SetSlotCount;
    Sprite_InstallServices();
    Skeleton_InstallServices();
}

// The header pre-scan over this pass's copy of the game data; it registers the builtins.
void ReadLoadedGameHeader() {
    // The services go in first, because the scan registers the builtins through them. The hook
    // runs on each pass of the restart loop, so they are set again for each game.
    InstallLoaderServices();
    SLoaderState& loader = Loader_State();
    // The scan only borrows the bytes; the loader state stays their owner. Runner_Start calls
    // loadGame before this hook, which is what puts the data in place.
    ReadGameHeader(loader.gameData.get(), loader.gameSize);
}

// The caller passes its defaults in and they stay unless both header sizes are positive: a header
// of 1024 by 0 leaves Runner_Start's 640 by 480.
void HeaderWindowSize(int* width, int* height) {
    const SGameHeader& header = GameData().header;
    if (header.windowWidth <= 0 || header.windowHeight <= 0) return;
    *width = header.windowWidth;
    *height = header.windowHeight;
}

// Needs the header already read, for the flags and the caption. The size it is given serves as
// both the window's size and the game's.
bool CreateMainWindow(int width, int height) {
    const SGameHeader& header = GameData().header;
    SWindowConfig config;
    config.headerFlags = header.infoFlags;
    config.gameWidth = width;
    config.gameHeight = height;
    config.caption = header.displayName;
    if (!Window_Create(width, height, config)) return false;
    // Events are routed only once the window exists; a failed creation leaves the handler as it
    // was.
    host::SetEventHandler(Window_HandleHostEvent);
    return true;
}

}  // namespace

// Puts the graphics, texture and font services in place and then runs InitGraphics, whose answer
// becomes the hook's result. A false one makes Runner_Start fail the start-up.
bool Runner_InitMainGraphics() {
    SLoaderServices& services = Loader_Services();
    services.graphicsInit = [](int width, int height, uint32_t flags) {
        // The window is looked up when the service runs, so createWindow has to come before
        // initGraphics. The texture table is set up only after the device was made.
        if (!GR_D3D_Init(Window_Get(), width, height, flags)) return false;
        Texture_Init();
        return true;
    };
    services.textureLoadChunk = Texture_LoadChunk;
    services.fontInitTextures = Font_InitTextures;
    return InitGraphics();
}

namespace {

void DestroyMainWindow() {
    // The handler goes first, so that no host event reaches the window while it is being
    // destroyed.
    host::SetEventHandler(nullptr);
    // Shut-down also runs after a start-up that failed early, when there may be no window to
    // destroy.
    if (Window_Get()) Window_Destroy();
}

// The code engine and the error path's services.
void VmInit() {
    // Runs after graphics start-up and before DoTheWork, so the code engine is installed by the
    // time the game data is loaded and prepared.
    CodeEngine_Install();
    Runner_InstallErrorHooks();
}

void InstallGraphicsHooks(SRunnerHooks& hooks) {
    // The first hook Runner_InitSubsystems calls, well before there is a window or a device.
    hooks.initBuiltinImages = [] { GR_Texture_SetBuiltinImages(GR_Texture_RunnerBuiltinTable()); };
    hooks.createWindow = CreateMainWindow;
    hooks.initGraphics = Runner_InitMainGraphics;
    hooks.beginFrame = [] { GR_D3D_BeginFrame(); };
    hooks.endFrame = [](bool present) { GR_D3D_EndFrame(present); };
    hooks.resetDevice = [] { GR_D3D_Reset(); };
    hooks.applyWindowSize = GR_D3D_ApplyWindowSize;
    // Takes down text, then fonts, and the texture table last. Runner_Shutdown reaches this step
    // before its freeFonts and freeText steps.
    hooks.freeTextures = [] {
        Text_Shutdown();
        Font_Shutdown();
        Texture_Shutdown();
    };
    // Device vertex buffers go before the device that made them.
    hooks.shutdownGraphics = [] {
        VertexBuffer_ReleaseDeviceBuffers();
        GR_D3D_Shutdown();
    };
    hooks.destroyWindow = DestroyMainWindow;
    // Looks at the window state on each call, so the answer follows the current focus.
    hooks.mainWindowActive = [] { return Window_State().focus; };
    // The countdown a user resize starts is the window's.
    hooks.displayCountdown = [] { return &Window_State().resizeCountdown; };
}

}  // namespace

// Builds the full table and returns it by value. It also has effects outside the table, since
// several installers below take no hooks argument. Nothing called from here may call
// Runner_Hooks(): on first use that would enter the initialisation of its static table a second
// time, which is undefined behaviour.
SRunnerHooks Runner_DefaultHooks() {
    SRunnerHooks hooks;
    hooks.readGameHeader = ReadLoadedGameHeader;
    hooks.headerWindowSize = HeaderWindowSize;
    // Read at call time, because the table is built before any header has been scanned.
    hooks.gameName = [] { return GameData().header.gameName; };
    InstallGraphicsHooks(hooks);
    hooks.vmInit = VmInit;
    hooks.freeExtensionStrings = DLL_FreeAll;
    hooks.closeBinaryFiles = File_CloseAllBinFiles;
    hooks.createTempDir = File_InitTempDirectory;
    hooks.deleteTempDir = File_DeleteTempDirectory;
    hooks.initBuiltinVariables = Variable_InitBuiltIns;
    hooks.loadGame = RunnerLoadGame;
    hooks.loadGameData = LoadGameData;
    hooks.prepareGame = PrepareGame;
    hooks.unloadGame = RunnerUnloadGame;
    // The constants are made before the header is read, so only -steam or a game started by
    // another game counts as Steam support here.
    hooks.initConstants = [] {
        // Evaluated anew on each pass. Runner_PrepareRestart sets the launched flag when a game
        // switch carries an exit string and clears it when the exit game starts; a switch without
        // an exit string leaves it unchanged.
        Code_Constant_InitBuiltIns(CommandLine_Options().steam || g_Runner.launchedByAnotherGame);
    };
    hooks.freeConstants = Code_Constant_FreeAll;
    hooks.setErrorDisplay = Code_Error_SetDisplay;
    hooks.freezeWhenInactive = [] { return g_GameOptions.FreezeWhenInactive(); };
    hooks.freeVariables = Variable_FreeAll;
    hooks.freeBackgrounds = Background_Shutdown;
    Runner_InstallModuleHooks();
    // The installers share one table, so where two assign the same hook the later call wins. Keep
    // that in mind when moving a line here.
    Object_InstallRunnerHooks(hooks);
    Instance_InstallDirectory();
    Async_InstallRunnerHooks(hooks);
    Network_InstallRunnerHooks(hooks);
    Instance_InstallPathTable();
    hooks.freeSprites = Sprite_Shutdown;
    Room_InstallRunnerHooks(hooks);
    Physics_InstallRunnerHooks(hooks);
    Particle_InstallRunnerHooks(hooks);
    // Fills the hooks that run a queued load, queue the kept file name and forget that name.
    Save_InstallRunnerHooks(hooks);
    HighScore_InstallRunnerHooks(hooks);
    Loader_InstallTableHooks(hooks);
    IO_InstallRunnerHooks(hooks);
    Sound_InstallRunnerHooks(hooks);
    Ondo_InstallRunnerHooks(hooks);
    Steam_InstallRunnerHooks(hooks);
    Profiler::InstallRunnerHooks(hooks);
    DebugOverlay_InstallRunnerHooks(hooks);
    DebugLink_InstallRunnerHooks(hooks);
    return hooks;
}

SRunnerHooks& Runner_Hooks() {
    // Built on the first call and kept for the whole process, restarts included. Callers hold
    // references to this one object.
    static SRunnerHooks hooks = Runner_DefaultHooks();
    return hooks;
}

// Puts a new table in place and hands back the old one, so a caller can restore it later. If the
// table was never used, the defaults are built first and returned. References taken earlier from
// Runner_Hooks() then see the new hooks, as the object itself stays the same.
SRunnerHooks Runner_SetHooks(SRunnerHooks hooks) {
    SRunnerHooks previous = std::move(Runner_Hooks());
    Runner_Hooks() = std::move(hooks);
    return previous;
}
