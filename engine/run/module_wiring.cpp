// The event, named-variable and built-in variable hooks filled from the dispatcher, the
// object table, the variables, the game header and the main window; the asset finders of the
// sprite, background and font tables; the motion planner's ds_grids; the action builtins'
// text, background, sprite and mouse hooks; the mouse mapped through the views; the
// drawing layers' calls up to the surfaces, input, rooms and run, and the rooms' own up to the
// particles; the rooms' extension start and end and effect clearing; the object builtins'
// rebuild of the rooms' event lists; the text's timing bars; the error path's services; the
// results of buffers, gamepads, libraries and image downloads that wait in the asynchronous
// request list; and the runner's default hook table, which every module fills in here.
#include "engine/run/module_wiring.h"

#include <utility>

#include "engine/action/action_hooks.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_host.h"
#include "engine/async/async_engine_events.h"
#include "engine/async/async_requests.h"
#include "engine/background/background.h"
#include "engine/base/command_line.h"
#include "engine/base/game_options.h"
#include "engine/base/message_pump.h"
#include "engine/base/program_paths.h"
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/base/timer.h"
#include "engine/buffer/buffer_async.h"
#include "engine/buffer/buffer_functions.h"
#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/constants.h"
#include "engine/code/value_rules.h"
#include "engine/debug/debug_link.h"
#include "engine/debug/debug_overlay.h"
#include "engine/debug/event_names.h"
#include "engine/debug/profiler.h"
#include "engine/debug/timing_bars.h"
#include "engine/extension/dll_call.h"
#include "engine/extension/extension_package.h"
#include "engine/font/font_table.h"
#include "engine/font/text.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/display_helpers.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/graphics_hooks.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/screen_capture_functions.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/vertex/vertex_buffer.h"
#include "engine/graphics/vertex/vertex_format.h"
#include "engine/graphics/view_mapping.h"
#include "engine/graphics/window_state.h"
#include "engine/highscore/highscore_functions.h"
#include "engine/host/dialogs.h"
#include "engine/host/paths.h"
#include "engine/host/window.h"
#include "engine/io/dialog_box_screen.h"
#include "engine/io/gamepad.h"
#include "engine/io/input_query.h"
#include "engine/io/io_main.h"
#include "engine/io/io_state.h"
#include "engine/io/virtual_buttons.h"
#include "engine/io/window_input.h"
#include "engine/loader/game_data.h"
#include "engine/loader/game_loader.h"
#include "engine/loader/loader_services.h"
#include "engine/motion/ds_grid_target.h"
#include "engine/motion/motion_functions.h"
#include "engine/motion/motion_grid.h"
#include "engine/networking/http_client.h"
#include "engine/networking/networking_manager.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/event_functions.h"
#include "engine/object/instance_directory.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_paths.h"
#include "engine/object/instance_variables.h"
#include "engine/object/object_functions.h"
#include "engine/object/object_hooks.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/ondo/ondo.h"
#include "engine/particle/particle.h"
#include "engine/path/path_table.h"
#include "engine/physics/physics.h"
#include "engine/platform/console_log.h"
#include "engine/room/application_surface.h"
#include "engine/room/collision.h"
#include "engine/room/event_lists.h"
#include "engine/room/instance_commands.h"
#include "engine/room/room_data.h"
#include "engine/room/room_definitions.h"
#include "engine/room/room_draw.h"
#include "engine/room/room_hooks.h"
#include "engine/room/room_switch.h"
#include "engine/room/tile_functions.h"
#include "engine/room/transition.h"
#include "engine/room/view_mouse.h"
#include "engine/run/builtin_registration.h"
#include "engine/run/game_functions.h"
#include "engine/run/game_loop.h"
#include "engine/run/image_downloads.h"
#include "engine/run/named_variable_functions.h"
#include "engine/run/resource_tables.h"
#include "engine/save/game_save.h"
#include "engine/script/compiler/compiler.h"
#include "engine/script/interpreter/code_engine.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/script/interpreter/vm_context.h"
#include "engine/script/interpreter/vm_exec.h"
#include "engine/script/interpreter/vm_report.h"
#include "engine/script/script_table.h"
#include "engine/sound/audio_debug_views.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/legacy_sound.h"
#include "engine/sound/sound.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_services.h"
#include "engine/sprite/sprite_table.h"
#include "engine/steam/steam.h"
#include "engine/support/crc32.h"
#include "engine/support/ds_map.h"
#include "engine/support/file_functions.h"
#include "engine/support/system_services.h"
#include "engine/texture/texture_table.h"
#include "engine/timeline/timeline_table.h"
#include "engine/variable/builtin_game_hooks.h"
#include "engine/variable/builtin_game_variables.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/instance_directory.h"
#include "engine/variable/script_arguments.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_list.h"

namespace {

void PerformInstance(CObjectInstance* self, CObjectInstance* other, int type, int number) {
    PerformInstanceEvent(self, other, type, number);
}

void PerformObject(CObjectInstance* self, CObjectInstance* other, int object, int type,
                   int number) {
    PerformObjectEvent(self, other, object, type, number);
}

int ObjectParent(int object) {
    const CObjectType* type = Object_Lookup(object);
    return type ? type->parentIndex : -1;
}

// An instance that keeps its variables in compiled slots has no named variables at all: the
// by-name builtins find nothing there (reads stay undefined, exists gives 0).
bool GetNamedInstanceVar(CObjectInstance* self, int32_t id, int32_t index, VMValue* out) {
    if (id >= kVariableBuiltinLimit) {
        IInstanceDirectory* directory = Variable_InstanceDirectory();
        if (!self || !directory || !directory->Variables(self).list) return false;
    }
    return Variable_GetInstanceVar(self, id, index, out);
}

void InstallAssetFinders() {
    using K = EConstantAssetKind;
    Code_Constant_SetAssetFinder(K::kSprite, Sprite_Find);
    Code_Constant_SetAssetFinder(K::kSound, Sound_Find);
    Code_Constant_SetAssetFinder(K::kBackground,
                                 [](const char* name) { return Background_Find(name); });
    Code_Constant_SetAssetFinder(K::kFont, [](const char* name) { return Font_Find(name); });
    Code_Constant_SetAssetFinder(K::kAudio,
                                 [](const char* name) { return int(Audio_FindSound(name)); });
}

void DrawBackgroundTiled(int32_t background, float x, float y, float xscale, float yscale,
                         bool tileHorizontal, bool tileVertical, float left, float top, float width,
                         float height, uint32_t colour, float alpha) {
    const CBackground* data = Background_Data(background);
    if (!data) return;
    data->DrawTiled(x, y, xscale, yscale, tileHorizontal, tileVertical, Real_ToInt32(left),
                    Real_ToInt32(top), Real_ToInt32(width), Real_ToInt32(height), colour, alpha);
}

// The file is read again with the sprite's own loading flags and origin.
void ReplaceSprite(int32_t sprite, const std::string& path, int32_t images) {
    const CSprite* data = Sprite_Data(sprite);
    if (!data) return;
    Sprite_Replace(sprite, path.c_str(), images, data->precise, data->transparent, data->smooth,
                   data->preload, data->xorigin, data->yorigin);
}

void InstallActionHooks() {
    SActionTextHooks& text = Action_Hooks().text;
    text.draw = [](float x, float y, const char* line) { Text_Draw(x, y, line, -1, -1); };
    text.drawTransformed = [](float x, float y, const char* line, float xscale, float yscale,
                              float angle) {
        Text_DrawTransformed(x, y, line, -1, -1, xscale, yscale, angle);
    };
    text.setFont = Text_SetFont;
    text.setHAlign = Text_SetHAlign;

    SActionResourceHooks& resources = Action_Hooks().resources;
    resources.backgroundExists = Background_Exists;
    resources.backgroundDrawTiled = DrawBackgroundTiled;
    resources.spriteReplace = ReplaceSprite;
    resources.soundExists = Sound_Exists;
    resources.soundReplace = [](int32_t sound, const std::string& path) {
        if (const CSound* data = Sound_Data(sound))
            Sound_Replace(sound, path.c_str(), data->kind, data->preload);
    };
    resources.backgroundReplace = [](int32_t background, const std::string& path) {
        if (const CBackground* data = Background_Data(background))
            Background_Replace(background, path.c_str(), data->GetTransparent(), data->GetSmooth(),
                               data->GetPreload());
    };

    SActionSystemHooks& system = Action_Hooks().system;
    system.mouseButtonDown = [](int32_t button) { return IO_ButtonDown(button, 0) != 0; };
    system.mouseButtonReleased = [](int32_t button) { return IO_ButtonReleased(button, 0) != 0; };
    system.mouseCurrentButton = [] { return IO_GetCurrentButton(0); };
    system.getFullscreen = Window_GetFullscreen;
    system.setFullscreen = Window_SetFullscreen;
    system.setCursor = Window_SetCursor;
    system.screenSave = Command_ScreenSave;
}

// Only while a room runs; otherwise the window position stands.
bool WindowToRoom(int x, int y, double* roomX, double* roomY) {
    if (!Room_Current()) return false;
    Window_MouseToRoom(x, y, roomX, roomY);
    return true;
}

// The code-object names copy the text at once, so one kept buffer serves every call.
const char* ShortEventName(int type, int number) {
    static std::string name;
    name = Event_GetShortName(type, number);
    return name.c_str();
}

// An aborting error ends the game at the end of this frame and wakes the loop.
void AbortGame() {
    g_GameLoop.pendingRoom = kRoomEndRun;
    PostQuitToMainWindow();
}

// The running code's locals and its self's named variables, then the globals.
void DumpReportVariables() {
    const SVMContext* context = VM_CurrentContext;
    const CVariableList* self = nullptr;
    if (context && context->self)
        if (IInstanceDirectory* directory = Variable_InstanceDirectory())
            self = directory->Variables(context->self).list;
    Variable_DumpForReport(DebugConsole(), context ? context->locals : nullptr, self);
}

}  // namespace

void Runner_InstallErrorHooks() {
    SCodeErrorHooks hooks;
    hooks.eventName = Event_GetDisplayName;
    hooks.objectName = [](int index) { return std::string(Object_GetName(index)); };
    hooks.timelineName = [](int index) { return std::string(TimeLine_GetName(index)); };
    hooks.interpreterContext = VM_DescribeContext;
    hooks.dumpVariables = DumpReportVariables;
    hooks.debuggerTakeError = Debug_TakeError;
    hooks.leaveFullscreen = Display_LeaveFullscreen;
    hooks.clearInput = IO_Clear;
    hooks.onAbort = AbortGame;
    Code_Error_SetHooks(hooks);
    Event_SetShortNameHook(ShortEventName);
}

void Runner_InstallDrawingHooks() {
    // A device reset loses render targets: every surface goes, and the application surface
    // is made again at the next drawn frame.
    GR_D3D_SetSurfaceFreeHook([] {
        AppSurface_Free();
        Surface_FreeAll();
    });
    // Frozen buffers' device buffers carry their format's id: both go with the device.
    GR_D3D_SetVertexFormatFreeHook([] {
        VertexBuffer_ReleaseDeviceBuffers();
        VertexFormat_FreeAll();
    });
    GR_D3D_SetMessageHook(Dialog_ShowMessage);
    SGraphicsHooks& graphics = Graphics_Hooks();
    graphics.applicationSurfaceId = &g_RunGlobals.applicationSurfaceId;
    graphics.applicationSurfaceWidth = &g_RunGlobals.applicationSurfaceWidth;
    graphics.applicationSurfaceHeight = &g_RunGlobals.applicationSurfaceHeight;
    graphics.noApplicationSurface = kNoApplicationSurface;
    graphics.resizeApplicationSurface = [](int width, int height) {
        SApplicationSurface& app = AppSurface_State();
        app.resizePending = true;
        app.requestedWidth = width;
        app.requestedHeight = height;
    };
    graphics.applicationSurfaceRect = Display_GetAppSurfaceRect;
    graphics.reapplyGuiView = [] {
        if (!GUI_IsDrawing()) return false;
        GUI_BeginDraw();
        return true;
    };
    graphics.roomSize = [](int* width, int* height) {
        const CRoomData* room = Room_Current();
        if (!room) return false;
        *width = room->width;
        *height = room->height;
        return true;
    };
    graphics.windowToRoom = View_WindowToRoom;
    graphics.mouseWindow = [](int* x, int* y) {
        *x = IO_State().step.deviceX[0];
        *y = IO_State().step.deviceY[0];
    };
    graphics.mouseRoom = [](double* x, double* y) { IO_MouseToRoom(x, y, 0); };
    graphics.roomToWindow = [](double roomX, double roomY, int* x, int* y) {
        View_RoomToWindow(g_RunGlobals.viewCurrent, roomX, roomY, x, y);
    };
    graphics.windowColour = &g_GameOptions.windowColour;
    graphics.drawEventsEnabled = &g_RunGlobals.drawEventsEnabled;
    graphics.setSpriteViewCulling = Sprite_SetViewCullingSwitch;
    // The particle systems drawn among the room's instances and tiles.
    SRoomDrawServices& roomDraw = RoomDraw_Services();
    roomDraw.firstParticleDepth = ParticleSystem_FirstDrawDepth;
    roomDraw.nextParticleDepth = ParticleSystem_NextDrawDepth;
    roomDraw.drawParticles = ParticleSystem_DrawAtDepth;
    roomDraw.spriteViewCulling = [](bool on) {
        const bool was = Sprite_ViewCullingSwitch();
        Sprite_SetViewCullingSwitch(on);
        return was;
    };
    // The cursor sprite follows device 0 in window pixels.
    roomDraw.windowMouse = [](int* x, int* y) {
        *x = Window_GetMouseX();
        *y = Window_GetMouseY();
        return true;
    };
}

void Runner_InstallModuleHooks() {
    Runner_InstallDrawingHooks();
    Paths_SetGameNameSource([] { return GameData().header.gameName; });
    SkeletonHost_SetRoomSpeedSource([](int32_t* speed) {
        const CRoomData* room = Room_Current();
        if (room) *speed = room->speed;
        return room != nullptr;
    });
    InstallAssetFinders();
    // The buffer builtins read vertex buffers' bytes through the graphics module.
    SBufferGraphicsHooks bufferGraphics = Buffer_GraphicsHooks();
    bufferGraphics.vertexBuffer = [](int32_t id, SBufferVertexSource* source) {
        const SVertexBuilderBuffer* b = VertexBuffer_Get(id);
        if (!b) return false;
        source->data = b->data.empty() ? nullptr : b->data.data();
        source->vertexCount = b->vertexCount;
        source->vertexSize = b->contents ? b->contents->stride : 0;
        source->frozen = b->frozen;
        return true;
    };
    Buffer_SetGraphicsHooks(bufferGraphics);
    // The frame's timing bars start with the scene; the overlay ends it, and the boxes in the
    // window come over everything.
    Text_SetTimingBars({TimingBar_Begin, TimingBar_End});
    GR_D3D_SetOverlayHooks(TimingBar_Reset, [] {
        Debug_DrawOverlay();
        DialogBox_Draw();
    });
    Debug_SetAudioViewDrawer(Audio_DrawDebugViews);
    InstallActionHooks();
    MP_Hooks().findDSGrid = DSGrid_FindTarget;
    MP_Hooks().fillRectangle = [](int x1, int y1, int x2, int y2, int colour) {
        const auto c = static_cast<uint32_t>(colour);
        Draw_RectangleColour(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                             static_cast<float>(y2), c, c, c, c, false);
    };
    IO_SetWindowToRoom(WindowToRoom);
    IO_SetWindowPauseEvent(Ondo_RaisePauseEvent);
    // Scripts, then extension functions, hide builtins of the same name; the bytecode calls
    // them by id.
    SFunctionResolvers resolvers;
    resolvers.findScript = Script_IndexOf;
    resolvers.findExtension = Extension_FindFunction;
    resolvers.extensionArgCount = Extension_GetArgCount;
    resolvers.compiledAheadOfTime = [] { return Code_Source() == ECodeSource::kCompiled; };
    Code_Function_SetResolvers(resolvers);
    // The interpreter's long runs and break instructions reach the debugger link.
    VM_Debugger.update = Debug_Update;
    VM_Debugger.waitWhilePaused = [] { Debug_WaitWhilePaused(); };
    VM_Debugger.pauseProfiler = [] { Profiler::SetPaused(true); };
    VM_Debugger.nowMicros = Timer_GetMicroseconds;
    // A modal box holds the main thread: the debugger is answered from a thread meanwhile.
    static bool keptAlive = false;
    host::SetModalHooks(
        [] {
            keptAlive = Debug_IsConnected();
            if (keptAlive) Debug_StartKeepAlive();
        },
        [] {
            if (keptAlive) Debug_StopKeepAlive();
            keptAlive = false;
        });
    SVMHooks vm;
    vm.callExtension = Extension_CallByIndex;
    vm.callExtensionFor = Extension_Call;
    // A long loop of code compiled at run time keeps the window answering, and a close ends it.
    vm.pumpMessages = [] { ProcessMessages(); };
    VM_SetHooks(vm);
    Physics_InstallModuleHooks();
    // Buffer requests and gamepad changes wait in the request list for the Async stage.
    SBufferAsyncHooks bufferAsync;
    bufferAsync.fileRequest = Async_FileBufferRequest;
    BufferAsync_SetHooks(std::move(bufferAsync));
    Gamepad_SetConnectionListener(Async_PostGamepadChange);
    SDllCallbackHooks library;
    library.postAsyncEvent = [](int map, int subtype) { Async_PostEvent(map, subtype); };
    library.createMap = [] { return DS_CreateMapFromPairs(0, nullptr); };
    library.mapAddReal = [](int map, const char* key, double value) {
        DS_MapAddReal(map, key, value);
    };
    library.mapAddString = [](int map, const char* key, const char* value) {
        DS_MapAddString(map, key, value);
    };
    DLL_SetCallbackHooks(library);
    // Images named by web addresses come through the HTTP client.
    Sprite_SetDownloadStarter(ImageDownload_StartSprite);
    Background_SetDownloadStarter(ImageDownload_StartBackground);

    SEventFunctionHooks events;
    events.performInstanceEvent = PerformInstance;
    events.performObjectEvent = PerformObject;
    events.objectIsDefined = Object_IsDefined;
    events.objectParent = ObjectParent;
    Event_SetFunctionHooks(events);
    Object_SetEventListsRebuild(ObjectLists_Build);
    SRoomSwitchServices& roomSwitch = RoomSwitch_Services();
    roomSwitch.startExtensions = Extension_RunInitFunctions;
    roomSwitch.endExtensions = Extension_RunFinalFunctions;
    roomSwitch.clearEffects = Effect_Clear;
    roomSwitch.clearVirtualButtons = IO_ClearVirtualButtons;
    IO_SetGuiInverse(GUI_GetInverse);

    SNamedVariableHooks variables;
    variables.lookup = Code_Variable_Lookup;
    variables.getGlobal = Variable_GetGlobalVar;
    variables.setGlobal = Variable_SetGlobalVar;
    variables.getInstance = GetNamedInstanceVar;
    variables.setInstance = Variable_SetInstanceVar;
    NamedVariable_SetHooks(variables);

    SOptionHooks options;
    options.setUninitialisedIsError = VariableList_SetUninitialisedIsError;
    Option_SetHooks(options);

    SGameVariableHooks& game = Variable_GameHooks();
    game.performEventAll = PerformEventAll;
    game.asyncLoad = Async_CurrentMap;
    game.tempDirectory = File_GetTempDirectory;
    game.transitionSteps = Transition_GetSteps;
    // The ends of the room order; -1 when the data gives none.
    game.roomFirst = [] { return Room_Order().empty() ? -1 : int(Room_Order().front()); };
    game.roomLast = [] { return Room_Order().empty() ? -1 : int(Room_Order().back()); };
    game.setTransitionSteps = Transition_SetSteps;
    game.roomGoto = Command_RoomGoto;
    game.instanceCount = [] {
        const SRoomInstanceLists* room = Room_CurrentInstanceLists();
        return room ? room->active.count : 0;
    };
    // Counted over every entry, deactivated and marked ones too, until the list is updated.
    game.instanceId = [](int n) {
        const SRoomInstanceLists* room = Room_CurrentInstanceLists();
        const CObjectInstance* instance = room ? room->active.first : nullptr;
        for (; instance && n > 0; --n)
            instance = instance->next;
        return instance ? instance->id : -4;
    };
    // The header's first word: its low byte is the debug flags.
    game.headerFirstWord = [] { return unsigned(GameData().header.debugFlags); };
    game.displayName = [] { return GameData().header.displayName; };
    game.projectName = [] { return GameData().header.gameName; };
    game.windowSize = [](int* width, int* height) {
        const host::Window* window = Window_Get();
        if (!window) return false;
        *width = window->Width();
        *height = window->Height();
        return true;
    };
}

SRoomRegistrars Runner_RoomRegistrars() {
    SRoomRegistrars rooms;
    rooms.gameGroup = InitGameFunctions;
    rooms.tileFunctions = Tile_RegisterFunctions;
    return rooms;
}

void Runner_InstallResourceServices() {
    Sprite_InstallServices();
    Loader_Services().backgroundInitTextures = Background_InitTextures;
    Loader_Services().spriteInitTextures = Sprite_InitTextures;
    Skeleton_InstallServices();
    Collision_SetMasks(&Sprite_CollisionMasks());
    Collision_SetSkeletons(&Skeleton_Collisions());
}

namespace {

// What the loader asks of the code and variable modules while it reads the game data.
void InstallLoaderServices() {
    SLoaderServices& services = Loader_Services();
    services.registerBuiltins = [] { InitQVSFunctions(Runner_RoomRegistrars()); };
    services.variableLookup = Code_Variable_Lookup;
    services.functionLookup = Code_Function_Lookup;
    Runner_InstallResourceTables();
    Sound_InstallLoaderServices();
    // The slots outlive restarts: made again only when the count changes.
    services.createGlobalSlots = [](int count) {
        if (Variable_GlobalSlotCount() != count) Variable_AllocGlobalSlots(count);
    };
    services.setInstanceSlots = Instance_SetSlotCount;
    Runner_InstallResourceServices();
}

// The header pre-scan over this pass's copy of the game data; it registers the builtins.
void ReadLoadedGameHeader() {
    InstallLoaderServices();
    SLoaderState& loader = Loader_State();
    ReadGameHeader(loader.gameData.get(), loader.gameSize);
}

void HeaderWindowSize(int* width, int* height) {
    const SGameHeader& header = GameData().header;
    if (header.windowWidth <= 0 || header.windowHeight <= 0) return;
    *width = header.windowWidth;
    *height = header.windowHeight;
}

bool CreateMainWindow(int width, int height) {
    const SGameHeader& header = GameData().header;
    SWindowConfig config;
    config.headerFlags = header.infoFlags;
    config.gameWidth = width;
    config.gameHeight = height;
    config.caption = header.displayName;
    if (!Window_Create(width, height, config)) return false;
    host::SetEventHandler(Window_HandleHostEvent);
    return true;
}

}  // namespace

bool Runner_InitMainGraphics() {
    SLoaderServices& services = Loader_Services();
    services.graphicsInit = [](int width, int height, uint32_t flags) {
        if (!GR_D3D_Init(Window_Get(), width, height, flags)) return false;
        Texture_Init();
        // The table's first entry, id 0, is the device's white default texture: the game's
        // pages and every texture made later come after it.
        const uint32_t white = 0xFFFFFFFFu;
        const int id = Texture_Create(1, 1, reinterpret_cast<const uint8_t*>(&white), 4);
        GR_D3D_SetDefaultTexture(Texture_GetDeviceTexture(id), [id] { Texture_Free(id); });
        return true;
    };
    services.textureLoadChunk = Texture_LoadChunk;
    services.fontInitTextures = Font_InitTextures;
    // The start-up mode switch asks the desktop; a refused mode is ignored there.
    services.setDisplayMode = [](int depthBits, int width, int height, int refreshHz) {
        Display_SetMode(width, height, refreshHz, depthBits);
    };
    if (!InitGraphics()) return false;
    Graphics_FinishInit();
    return true;
}

namespace {

void DestroyMainWindow() {
    host::SetEventHandler(nullptr);
    if (Window_Get()) Window_Destroy();
}

// The interpreter starts with no breakpoint (a previous game's would patch freed code) and a
// zero instruction count, then gets the code engine and the error path's services.
void VmInit() {
    VM_Init();
    CodeEngine_Install();
    Runner_InstallErrorHooks();
}

void InstallGraphicsHooks(SRunnerHooks& hooks) {
    hooks.initBuiltinImages = [] { GR_Texture_SetBuiltinImages(GR_Texture_RunnerBuiltinTable()); };
    hooks.createWindow = CreateMainWindow;
    hooks.initGraphics = Runner_InitMainGraphics;
    hooks.beginFrame = [] { GR_D3D_BeginFrame(); };
    hooks.endFrame = [](bool present) { GR_D3D_EndFrame(present); };
    hooks.resetDevice = [] { GR_D3D_Reset(); };
    hooks.applyWindowSize = GR_D3D_ApplyWindowSize;
    // The surfaces go with the textures: their ids would name the next game's textures.
    hooks.freeTextures = [] {
        Texture_Shutdown();
        Surface_FreeAll();
    };
    // Fonts and the text state go after the scripts and variables; the textures they held are
    // gone by then, so giving them back finds nothing to free twice.
    hooks.freeFonts = Font_Shutdown;
    hooks.freeText = Text_Shutdown;
    // Device vertex buffers go before the device that made them, and the vertex formats with
    // the graphics layer whatever freed them before.
    hooks.shutdownGraphics = [] {
        VertexBuffer_ReleaseDeviceBuffers();
        VertexFormat_FreeAll();
        GR_D3D_Shutdown();
    };
    hooks.freeVertexFormats = VertexFormat_FreeAll;
    hooks.destroyWindow = DestroyMainWindow;
    hooks.focusMainWindow = [] {
        if (host::Window* window = Window_Get()) window->Focus();
    };
    hooks.mainWindowActive = [] { return Window_State().focus; };
    // The countdown a user resize starts is the window's.
    hooks.displayCountdown = [] { return &Window_State().resizeCountdown; };
}

}  // namespace

SRunnerHooks Runner_DefaultHooks() {
    SRunnerHooks hooks;
    hooks.readGameHeader = ReadLoadedGameHeader;
    hooks.headerWindowSize = HeaderWindowSize;
    InstallGraphicsHooks(hooks);
    hooks.vmInit = VmInit;
    hooks.freeExtensionStrings = DLL_FreeAll;
    hooks.closeBinaryFiles = File_CloseAllBinFiles;
    hooks.createTempDir = File_CreateTempDir;
    hooks.deleteTempDir = File_DeleteTempDir;
    hooks.initPlatformSound = Sound_InitPlatform;
    hooks.initBuiltinVariables = [] { Variable_InitBuiltIns(Instance_RegisterVariables); };
    hooks.loadGame = RunnerLoadGame;
    // The run takes the data's game id when it loads (a loaded save may replace it later), so
    // replays and the game_id variable name the game that runs.
    hooks.loadGameData = [] {
        if (!LoadGameData()) return false;
        g_RunGlobals.gameId = GameData().header.gameId;
        return true;
    };
    // Each game starts with an empty global list and the 10,000 globalvar flags.
    hooks.createGlobals = Variable_InitGlobals;
    hooks.prepareGame = PrepareGame;
    hooks.unloadGame = RunnerUnloadGame;
    // The constants are made before the header is read, so only -steam or a game started by
    // another game counts as Steam support here.
    // Each pass of the restart loop starts with the default circle precision, no view mapping
    // of the last game and an empty path table.
    hooks.setCirclePrecision = Draw_SetCirclePrecisionDefault;
    hooks.clearViewMappings = View_ClearMappings;
    hooks.initPaths = Path_Init;
    hooks.initConstants = [] {
        Code_Constant_InitBuiltIns(CommandLine_Options().steam || g_Runner.launchedByAnotherGame);
    };
    hooks.freeConstants = Code_Constant_FreeAll;
    // The next pass of the restart loop registers every builtin again and starts with no grid.
    hooks.freeBuiltinFunctions = Code_Function_FreeAll;
    hooks.freeMotionGrids = MPGrid_FreeAll;
    hooks.freeArgumentValues = Code_FreeArgumentValues;
    hooks.freeCompiler = Code_Phase_Free;
    hooks.freeVariableNames = Code_Variable_Free;
    // The CRC table is built at start-up, ahead of the first map key hashed; the platform's
    // sound step has nothing to do with OpenAL, so that entry stays empty.
    hooks.initCrcTable = Crc_BuildTable;
    hooks.setErrorDisplay = Code_Error_SetDisplay;
    hooks.freezeWhenInactive = [] { return g_GameOptions.FreezeWhenInactive(); };
    hooks.freeVariables = Variable_FreeAll;
    hooks.freeBackgrounds = Background_Shutdown;
    Runner_InstallModuleHooks();
    Object_InstallRunnerHooks(hooks);
    Instance_InstallDirectory();
    Async_InstallRunnerHooks(hooks);
    Network_InstallRunnerHooks(hooks);
    // Before the Async stage walks its records: the maker service's queued script calls, then
    // finished HTTP workers complete their records.
    Async_SetStepService([] {
        Ondo_RunQueuedScriptCalls();
        HTTP_PollWorkers();
    });
    Instance_InstallPathTable();
    hooks.freeSprites = [] {
        Sprite_ShutdownStub();
        Sprite_Shutdown();
    };
    Room_InstallRunnerHooks(hooks);
    Physics_InstallRunnerHooks(hooks);
    Particle_InstallRunnerHooks(hooks);
    Save_InstallRunnerHooks(hooks);
    HighScore_InstallRunnerHooks(hooks);
    Runner_InstallTableHooks(hooks);
    IO_InstallRunnerHooks(hooks);
    Sound_InstallRunnerHooks(hooks);
    Ondo_InstallRunnerHooks(hooks);
    Steam_InstallRunnerHooks(hooks);
    Profiler::InstallRunnerHooks(hooks);
    DebugOverlay_InstallRunnerHooks(hooks);
    DebugLink_InstallRunnerHooks(hooks);
    return hooks;
}
