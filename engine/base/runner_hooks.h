// The subsystems around the runner shell, as it calls them: one table of functions, filled
// in at start-up by the modules that own each step. An empty entry is skipped; an empty
// entry that answers a bool counts as success. Tests install doubles. The table stands below
// the modules that fill it and the run above them that calls it; the wiring fills it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class CObjectInstance;

struct SRunnerHooks {
    using Step = std::function<void()>;
    using Check = std::function<bool()>;

    // ---- first-stage start-up (Runner_InitSubsystems), in call order
    Step initBuiltinImages;     // GR_Texture_SetBuiltinImages
    Step clearInputState;       // the input state block zeroed (also before every pass)
    Step initCrcTable;          // the CRC-32 table
    Step createTempDir;         // File_CreateTempDir
    Step setCirclePrecision;    // Draw_SetCirclePrecisionDefault (24)
    Step initConstants;         // the built-in constants
    Step clearViewMappings;     // View_ClearMappings
    Step initParticles;         // Particle_Init
    Step initPlatformSound;     // Sound_InitPlatform
    Step initBuiltinVariables;  // the built-in variable table
    Step initPaths;             // Path_Init: the path table reset
    Step initHighScores;        // HighScore_Init

    // ---- second stage (Runner_Start)
    // RunnerLoadGame: takes the game data; may end the process (no game).
    std::function<bool(const char* gamePath)> loadGame;
    Step readGameHeader;  // ReadGameHeader, with builtin registration
    // The header's window size; left alone when the header gave none.
    std::function<void(int* width, int* height)> headerWindowSize;
    std::function<bool(int width, int height)> createWindow;  // Window_Create
    Check initGraphics;                                       // InitGraphics
    Step ioInit;                                              // IO_Init
    Step beginFrame;            // GR_D3D_BeginFrame (also every frame)
    Step initParticleTextures;  // Particle_InitTextures
    Step vmInit;                // VM_Init
    Step focusMainWindow;       // SetFocus on the main window after the start

    // ---- DoTheWork and Run_Start
    Check loadGameData;  // LoadGameData
    Step createGlobals;  // the global variable slots
    Check prepareGame;   // PrepareGame
    Check startGame;     // StartGame: false when no room could start
    std::function<void(const std::string& file, int seconds)> profilerInit;
    // The show-error-dialog flag of the error reports; applied after the command line and
    // again after the game options were read, which reset it.
    std::function<void(bool display)> setErrorDisplay;

    // ---- the frame
    Step copyInputToPrevious;  // the previous-frame copy of the input state
    Step profilerBeginFrame;
    Step profilerEndFrame;
    std::function<int64_t()> profilerFrameOverhead;  // the profiler's own time last frame
    std::function<void(const char* section)> profilerBeginMarker;
    Step profilerEndMarker;
    // The current room's speed; false without a room. setRoomSpeed stores a corrected one.
    std::function<bool(int* speed)> roomSpeed;
    std::function<void(int speed)> setRoomSpeed;
    Step soundUpdate;                            // Sound_Update
    Step applyWindowSize;                        // GR_D3D_ApplyWindowSize
    std::function<int*()> displayCountdown;      // the window's; empty: the loop's own
    Step resetDevice;                            // GR_D3D_Reset
    Step drawVirtualButtons;                     // IO_DrawVirtualButtons
    std::function<void(bool present)> endFrame;  // GR_D3D_EndFrame
    Step debugUpdate;                            // Debug_Update: may pause or resume
    Step clearInput;                             // IO_Clear
    Step loadGameFromFile;                       // GameLoad_FromFile with the name game_load kept
    Step forgetLoadName;                         // RunGlobals_Free: that name released
    Step gameEnd;                                // Game_End
    std::function<void(int room)> changeRoom;    // ChangeRoom

    // ---- the game step (DoAStep), in call order
    Step runQueuedGameLoad;    // GameLoad_RunQueued
    Step ioUpdate;             // IO_Update
    Step ondoStep;             // the maker-service step
    Check freezeWhenInactive;  // the game option (empty: off)
    Check mainWindowActive;    // the main window is the active one (empty: yes)
    std::function<void(const char* name)> timingBarBegin;
    Step timingBarEnd;
    // Image advance over the room's instance list; reports whether any instance runs a
    // timeline and whether any follows a path.
    std::function<void(bool* anyTimeline, bool* anyPath)> advanceImages;
    std::function<void(int kind)> handleStep;  // 0 step, 1 begin step, 2 end step
    Step networkPoll;                          // Network_Poll
    Step steamUpdate;                          // Steam_Update
    Step handleTimelines;
    Step handleAlarm;
    Step handleKeyboard;
    Step handleJoysticks;
    Step handleMouse;
    // The motion stage; true when it stepped the room's physics world.
    std::function<bool(bool anyPath)> handleInstanceMovement;
    Step handleOther;
    Step handleAsync;
    Step handleCollision;
    Step updateParticleSystems;  // ParticleSystem_UpdateAll
    Step removeDestroyed;        // CRoomData::RemoveDestroyed
    Step drawRoom;               // DrawRoom
    Step scrollBackgrounds;      // CRoomData::ScrollBackgrounds

    // ---- the pending change lists (UpdateActiveLists)
    std::function<void(CObjectInstance*)> relinkToNewObject;  // instance_change takes effect
    std::function<bool(CObjectInstance*)> isDeactivated;
    std::function<void(CObjectInstance*)> unlinkFromRoom;
    std::function<void(CObjectInstance*)> insertSorted;  // SInstanceList::InsertSorted
    Step updateActivation;  // CRoomData::UpdateActivation over Run_ActivationChanges()

    // ---- shut-down: Runner_PreShutdown, then Runner_Shutdown, in call order
    Step ioShutdown;
    Step soundQuitHardware;
    Step profilerFinalDump;
    Step ondoShutdown;
    Step networkDestroyAll;
    Step steamShutdown;
    Step saveHighScores;
    Step freeConstants;
    Step freeBuiltinFunctions;
    Step freeArgumentValues;
    Step freeCompiler;       // Code_Phase_Free: the runtime compiler keeps nothing to free
    Step freeVariableNames;  // Code_Variable_Free: the names live until the process ends
    Step freeMotionGrids;
    Step freeRooms;
    Step freeInstances;
    Step freeCarriedInstances;
    Step freeObjectLists;
    Step freeObjects;
    Step freeParticles;
    Step freeSprites;
    Step deleteTempDir;  // File_DeleteTempDir
    Step freeVertexFormats;
    Step printFpsSummary;  // Display_PrintFPSSummary
    Step freeBackgrounds;
    Step freeTextures;
    Step freeScripts;
    Step freeVariables;
    Step freeFonts;
    Step freeText;
    Step freeExtensionStrings;
    Step closeBinaryFiles;
    Step freeTimelines;
    Step unloadGame;  // RunnerUnloadGame
    Step freeSounds;
    Step freeProfiler;
    Step shutdownGraphics;  // GR_D3D_Shutdown
    Step destroyWindow;     // Window_Destroy, when the main window exists
};

// The table in use; starts as Runner_DefaultHooks().
SRunnerHooks& Runner_Hooks();
// Replaces the whole table (tests restore the previous one).
SRunnerHooks Runner_SetHooks(SRunnerHooks hooks);
// The table with this tree's own pieces: the game loader and the header facts it keeps,
// and the built-in variable table (filled in the run's wiring, module_wiring.cpp).
SRunnerHooks Runner_DefaultHooks();
// The program's graphics start-up (its initGraphics hook): the device on the main window, an
// empty texture table, and the texture-page reader for the walk over the game data.
bool Runner_InitMainGraphics();

// Calls a hook when it is filled in.
template <class Hook, class... Args>
void Hook_Call(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}
// A check that is not filled in passes.
inline bool Hook_Check(const std::function<bool()>& hook) {
    return !hook || hook();
}
