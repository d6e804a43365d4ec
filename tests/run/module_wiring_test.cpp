// The misc builtins and the built-in variable hooks reach the real dispatcher and variables;
// the object builtins rebuild the rooms' event lists, a room start clears the effects'
// particles and text draws open the overlay's timing bars; mp_grid_to_ds_grid writes into a
// real ds_grid.
#include "engine/run/module_wiring.h"

#include <gtest/gtest.h>

#include "engine/base/command_line.h"
#include "engine/base/game_options.h"
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/code_compiled.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/debug/timing_bars.h"
#include "engine/font/font_table.h"
#include "engine/font/text.h"
#include "engine/form/chunk_records.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/view_mapping.h"
#include "engine/host/window.h"
#include "engine/io/io_main.h"
#include "engine/io/io_state.h"
#include "engine/io/virtual_buttons.h"
#include "engine/io/window_input.h"
#include "engine/motion/motion_functions.h"
#include "engine/motion/motion_grid.h"
#include "engine/object/event.h"
#include "engine/object/event_functions.h"
#include "engine/object/object_functions.h"
#include "engine/particle/particle.h"
#include "engine/path/path_table.h"
#include "engine/room/event_lists.h"
#include "engine/room/room_data.h"
#include "engine/room/room_definitions.h"
#include "engine/room/room_draw.h"
#include "engine/room/room_switch.h"
#include "engine/room/room_table.h"
#include "engine/room/transition.h"
#include "engine/run/misc_functions.h"
#include "engine/run/named_variable_functions.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/script/interpreter/vm_fast.h"
#include "engine/script/script.h"
#include "engine/script/script_functions.h"
#include "engine/script/script_table.h"
#include "engine/sound/legacy_sound.h"
#include "engine/variable/builtin_game_hooks.h"
#include "engine/variable/script_arguments.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_list.h"
#include "tests/code/builtin_call.h"
#include "tests/code/value_test_support.h"
#include "tests/object/object_fixture.h"
#include "tests/support/ds_test_support.h"

namespace {

class ModuleWiring : public ObjectTest {
protected:
    void SetUp() override {
        Code_Function_FreeAll();  // before the base counts its blocks
        ObjectTest::SetUp();
        Code_Function_SetResolvers({});
        InitMiscFunctions();
        Runner_InstallModuleHooks();
    }
    void TearDown() override {
        Event_SetFunctionHooks({});
        NamedVariable_SetHooks({});
        Variable_GameHooks().performEventAll = nullptr;
        Variable_GameHooks().transitionSteps = nullptr;
        Variable_GameHooks().setTransitionSteps = nullptr;
        Transition_Reset();
        Code_Function_FreeAll();
        Room_SetDefinitions(nullptr);
        ObjectTest::TearDown();
    }
    // The game's only room, empty.
    void UseOneEmptyRoom() {
        rooms_.rooms = {&empty_};
        rooms_.order = {0};
        Room_SetDefinitions(&rooms_);
    }
    SRoomRecord empty_;
    SRoomDefinitions rooms_;
    void Call(const char* name, std::vector<VMValue> args, CObjectInstance* self) {
        std::vector<VMValue*> pointers;
        for (VMValue& a : args)
            pointers.push_back(&a);
        VMValue result = CallBuiltin(name, pointers, self, self);
        VMValue_Free(&result);
        for (VMValue& a : args)
            VMValue_Free(&a);
    }
};

TEST_F(ModuleWiring, TransitionStepsReachTheTransitionState) {
    SGameVariableHooks& game = Variable_GameHooks();
    ASSERT_TRUE(game.transitionSteps && game.setTransitionSteps);
    EXPECT_EQ(game.transitionSteps(), 80);
    game.setTransitionSteps(-4);
    EXPECT_EQ(Transition_GetSteps(), 1);
}

// A script's name finds the script before a builtin or an extension function, so code compiled
// at run time calls the game's scripts by name.
TEST_F(ModuleWiring, AScriptNameFindsTheScriptBeforeABuiltin) {
    for (const char* name : {"scr_probe", "instance_create"}) {
        auto* script = new CScript(name);
        script->Load(SScriptRecord{name, 0, "return 1"});
        Script_Add(script, name);
    }
    int id = -1;
    ASSERT_TRUE(Code_Function_Lookup("scr_probe", &id));
    EXPECT_EQ(id, 100000 + Script_IndexOf("scr_probe"));
    ASSERT_TRUE(Code_Function_Lookup("instance_create", &id));
    EXPECT_EQ(id, 100000 + Script_IndexOf("instance_create"));
    Script_Free();
}

// Code the game did not bring compiled (bytecode or text) calls script_execute as a call form
// of its own, which the bytecode call resolves; a compiled game finds the builtin.
TEST_F(ModuleWiring, ScriptExecuteIsACallFormOfItsOwnOnlyForCodeNotCompiledAheadOfTime) {
    Script_RegisterFunctions();
    const int builtin = Code_Function_FindBuiltin("script_execute");
    ASSERT_GE(builtin, 0);
    static const SCompiledCodeEntry kOneEntry[1] = {};
    int id = -1;
    Code_SetCompiledTable(kOneEntry, 1);
    ASSERT_TRUE(Code_Function_Lookup("script_execute", &id));
    EXPECT_EQ(id, builtin);
    Code_SetCompiledTable(nullptr, 0);
    ASSERT_TRUE(Code_Function_Lookup("script_execute", &id));
    EXPECT_EQ(id, kFunctionIdScriptExecute);
}

// The runner's shut-down empties the builtin table and the motion-planning grids, so a game
// started after a switch registers its builtins once and numbers its grids from 0 again.
TEST_F(ModuleWiring, TheRunnersShutDownEmptiesTheBuiltinsAndTheGrids) {
    const SRunnerHooks hooks = Runner_DefaultHooks();
    ASSERT_TRUE(hooks.freeBuiltinFunctions && hooks.freeMotionGrids);
    MPGrid_Create(0, 0, 4, 4, 16, 16);
    ASSERT_EQ(MPGrid_Create(0, 0, 4, 4, 16, 16), 1);
    ASSERT_GT(BuiltinFunctionCount, 0);
    hooks.freeMotionGrids();
    hooks.freeBuiltinFunctions();
    EXPECT_EQ(MPGrid_Data(1), nullptr);
    EXPECT_EQ(MPGrid_Create(0, 0, 4, 4, 16, 16), 0);
    EXPECT_EQ(BuiltinFunctionCount, 0);
    MPGrid_FreeAll();
}

// The interpreter's pump in long loops reaches the host's events: a close waiting there ends
// the run.
TEST_F(ModuleWiring, TheInterpretersLoopPumpHandsOnTheHostsEvents) {
    g_RunGlobals.running = true;
    host::PostQuit();
    VM_PumpOnBranch();
    EXPECT_FALSE(g_RunGlobals.running);
}

// The room drawing places the cursor sprite at the mouse the window reported, in window pixels.
TEST_F(ModuleWiring, TheCursorSpriteFollowsTheWindowsMouse) {
    IO_ResetState();
    IO_Update();
    IO_OnMouseMove(37, 21);
    IO_Update();
    const auto& windowMouse = RoomDraw_Services().windowMouse;
    ASSERT_TRUE(windowMouse);
    int x = -1, y = -1;
    EXPECT_TRUE(windowMouse(&x, &y));
    EXPECT_EQ(x, 37);
    EXPECT_EQ(y, 21);
    IO_ResetState();
}

// The runner's first start-up stage resets what a game before a switch may have changed: the
// circle precision, the views' mouse mappings and the path table.
TEST_F(ModuleWiring, TheRunnersStartResetsCirclePrecisionViewMappingsAndPaths) {
    const SRunnerHooks hooks = Runner_DefaultHooks();
    ASSERT_TRUE(hooks.setCirclePrecision && hooks.clearViewMappings && hooks.initPaths);
    Draw_SetCirclePrecision(64);
    View_SetMapping(3, 0, 0, 10, 10, 0, 0, 10, 10, 0, -1);
    Path_Add();
    hooks.setCirclePrecision();
    hooks.clearViewMappings();
    hooks.initPaths();
    EXPECT_EQ(Draw_GetCirclePrecision(), 24);
    EXPECT_EQ(View_MappingCount(), 0);
    EXPECT_EQ(Path_Count(), 0);
}

// The VM Init step starts a game with no breakpoint: a slot the last game's debugger left
// would be armed over code that is gone.
TEST_F(ModuleWiring, TheVmInitStepFreesEveryBreakpoint) {
    const SRunnerHooks hooks = Runner_DefaultHooks();
    ASSERT_TRUE(hooks.vmInit);
    uint8_t lastGamesCode[8] = {};
    VM_AddBreakpoint(lastGamesCode);
    VM_AddBreakpoint(lastGamesCode + 4);
    ASSERT_EQ(VM_BreakpointCount(), 2);
    hooks.vmInit();
    EXPECT_EQ(VM_BreakpointCount(), 0);
    VM_ClearBreakpoints();
    Code_Error_SetHooks({});  // the step also installs the error path's services
    Event_SetShortNameHook(nullptr);
}

// A game starts with a fresh global list and its 10,000 globalvar flags (a saved game writes
// them all); the shut-down releases what the script arguments still hold.
TEST_F(ModuleWiring, TheRunnersStepsMakeTheGlobalsAndFreeTheArguments) {
    const SRunnerHooks hooks = Runner_DefaultHooks();
    ASSERT_TRUE(hooks.createGlobals && hooks.freeArgumentValues && hooks.initCrcTable &&
                hooks.focusMainWindow);
    VMValue* last = Variable_DeclareGlobal(100000 + 10500);  // the last game's
    ASSERT_NE(last, nullptr);
    VMValue_SetReal(last, 7);
    ASSERT_GT(Variable_GlobalDeclaredCount(), 10000);
    hooks.createGlobals();
    EXPECT_EQ(Variable_GlobalDeclaredCount(), 10000);
    EXPECT_FALSE(Variable_IsGlobalDeclared(100000 + 10500));
    VMValue read;
    VMValue_SetUndefined(&read);
    Variable_GetGlobalVar(100000 + 10500, ARRAY_NO_INDEX, &read);
    EXPECT_EQ(read.real, 0) << "the global list starts empty";
    VMValue_Free(&read);

    VMValue_SetString(&Argument_Values[3], "held by the last call");
    hooks.freeArgumentValues();
    EXPECT_EQ(Argument_Values[3].kind, KIND_UNDEFINED);
    hooks.initCrcTable();
    hooks.focusMainWindow();  // with no window: nothing
}

// The options chunk's bit 0x400000 reaches the variable lists, whose switch both interpreters
// read; the defaults leave it off.
TEST_F(ModuleWiring, TheUninitialisedOptionReachesTheVariableLists) {
    SOptionRecord record;
    record.flags = option_flag::kUninitialisedIsError;
    Option_Apply(record, 14);
    EXPECT_TRUE(VariableList_UninitialisedIsError());
    Option_Init();
    EXPECT_FALSE(VariableList_UninitialisedIsError());
}

// The shut-down frees the textures, then the scripts and variables, then the fonts and the
// text state; the legacy sounds go after the game data, not with the sound device.
TEST_F(ModuleWiring, FontsAndLegacySoundsAreFreedAtTheirOwnShutDownSteps) {
    const SRunnerHooks hooks = Runner_DefaultHooks();
    ASSERT_TRUE(hooks.freeTextures && hooks.freeFonts && hooks.freeText &&
                hooks.soundQuitHardware && hooks.freeSounds);
    Font_Shutdown();
    Sound_Shutdown();
    ASSERT_GE(Font_Add("no such font.ttf", 12, false, false, 32, 127), 0);
    Sound_Add("no such sound.wav", 0, false);
    const int fonts = Font_Count();
    ASSERT_EQ(Sound_Count(), 1);

    hooks.freeTextures();
    EXPECT_EQ(Font_Count(), fonts) << "the fonts outlive the textures' step";
    hooks.freeFonts();
    EXPECT_EQ(Font_Count(), 0);
    hooks.freeText();

    CommandLine_Options().noAudio = true;  // no device to open or quit
    hooks.soundQuitHardware();
    CommandLine_Options().noAudio = false;
    EXPECT_EQ(Sound_Count(), 1) << "the legacy sounds outlive the device";
    hooks.freeSounds();
    EXPECT_EQ(Sound_Count(), 0);
}

// The room definitions go at the rooms' own step, before the instances and the objects; the
// loader's unload, near the end, no longer finds any.
TEST_F(ModuleWiring, RoomDefinitionsAreFreedAtTheRoomsShutDownStep) {
    const SRunnerHooks hooks = Runner_DefaultHooks();
    ASSERT_TRUE(hooks.freeRooms);
    Room_Shutdown();
    Room_Add();
    Room_Add();
    ASSERT_EQ(Room_Count(), 2);
    hooks.freeRooms();
    EXPECT_EQ(Room_Count(), 0);
    EXPECT_EQ(Room_Add(), 0) << "the next game's rooms start again at index 0";
    Room_Shutdown();
}

TEST_F(ModuleWiring, EventUserPerformsTheRoundedUserEventOfTheSelfInstance) {
    CObjectType* a = MakeObject(0);
    MakeObject(1, 0);
    GiveHandler(a, kEventOther, 12, 2);
    GiveHandler(a, kEventOther, 13, 3);
    CObjectInstance* child = Make(1);

    Call("event_user", {Real(2.5)}, child);  // 2.5 ties to even: user event 2
    Call("event_user", {Real(3)}, child);
    ASSERT_EQ(runs().size(), 2u);
    EXPECT_EQ(runs()[0].handler, "h2");
    EXPECT_EQ(runs()[0].self, child);
    EXPECT_EQ(runs()[0].eventType, kEventOther);
    EXPECT_EQ(runs()[0].eventNumber, 12);
    EXPECT_EQ(runs()[0].eventObject, 0);  // found in the parent
    EXPECT_EQ(runs()[1].handler, "h3");
}

TEST_F(ModuleWiring, PerformEventAllOfTheVariablesReachesEveryInstance) {
    CObjectType* a = MakeObject(0);
    GiveHandler(a, kEventOther, 10, 1);
    CObjectInstance* first = Make(0);
    CObjectInstance* second = Make(0);
    ASSERT_TRUE(Variable_GameHooks().performEventAll);
    Variable_GameHooks().performEventAll(kEventOther, 10);
    ASSERT_EQ(runs().size(), 2u);
    EXPECT_NE(runs()[0].self, runs()[1].self);
    for (const auto& run : runs())
        EXPECT_TRUE(run.self == first || run.self == second);
}

TEST_F(ModuleWiring, AParentChangeRebuildsTheRoomsEventLists) {
    Object_RegisterFunctions();
    GiveHandler(MakeObject(0), kEventStep, 0, 0);
    MakeObject(1);
    ObjectLists_Build();
    ASSERT_EQ(ObjectLists_Count(kEventStep, 0), 1);
    Call("object_set_parent", {Real(1), Real(0)}, nullptr);
    EXPECT_EQ(ObjectLists_Count(kEventStep, 0), 2);
    ObjectLists_Free();
}

TEST_F(ModuleWiring, ARoomStartClearsTheEffectsParticles) {
    Particle_Init();
    UseOneEmptyRoom();
    Effect_Create(true, 9, 0, 0, 0, 0);
    Effect_Create(false, 8, 0, 0, 0, 0);
    ASSERT_GT(ParticleSystem_ParticleCount(Effect_BelowSystem()), 0);
    StartRoom(0, false);
    EXPECT_EQ(ParticleSystem_ParticleCount(Effect_BelowSystem()), 0);
    EXPECT_EQ(ParticleSystem_ParticleCount(Effect_AboveSystem()), 0);
    EndRoom(true);
    Room_FreeAll();
    Particle_Free();
}

// A room's end takes its virtual buttons away, the shown ones with them.
TEST_F(ModuleWiring, ARoomEndClearsTheVirtualButtons) {
    IO_InitVirtualButtons();
    UseOneEmptyRoom();
    StartRoom(0, false);
    SVirtualButton* button = IO_AllocVirtualButton();
    ASSERT_NE(button, nullptr);
    button->flags = kVirtualButtonInUse | kVirtualButtonVisible;
    EndRoom(false);
    EXPECT_EQ(button->flags, 0);
    Room_FreeAll();
    IO_FreeVirtualButtons();
}

// A touch reaches the buttons through the GUI layer as the room drawing last set it: with
// the layer at twice the window's scale, window pixel (40, 40) is GUI (20, 20).
TEST_F(ModuleWiring, AVirtualButtonIsTouchedThroughTheGuiLayerAsLastDrawn) {
    IO_ResetState();
    IO_InitVirtualButtons();
    *IO_AllocVirtualButton() =
        SVirtualButton{kVirtualButtonInUse, 0, 10, 10, 30, 30, 20, 20, 0, 0, 'G', 0};
    GUI_SetMaximise(2, 2, 0, 0);
    GUI_BeginDraw();
    IO_OnMouseMove(40, 40);
    IO_OnMouseDown(1, 40, 40);
    IO_CopyTouchPoints();
    IO_Update();
    EXPECT_EQ(IO_KeyPressed('G'), 1);
    GUI_Reset();
    IO_FreeVirtualButtons();
    IO_ResetState();
}

TEST_F(ModuleWiring, ATextDrawOpensAndClosesATextTimingBar) {
    static int64_t tick = 0;
    TimingBar_SetClock([] { return ++tick; });
    TimingBar_Reset();
    Text_Draw(0, 0, "A", -1, -1);
    ASSERT_EQ(TimingBar_Count(), 2) << "Total and the text's";
    EXPECT_STREQ(TimingBar_Get(1).name, "Text");
    EXPECT_GT(TimingBar_Get(1).end, TimingBar_Get(1).start);
    TimingBar_SetStarted(false);
    TimingBar_SetClock(nullptr);
    Text_Shutdown();
}

class MotionToDSGrid : public DSTest {
protected:
    void SetUp() override {
        DSTest::SetUp();
        MP_RegisterFunctions();
        Runner_InstallModuleHooks();
    }
    void TearDown() override {
        MPGrid_FreeAll();
        DSTest::TearDown();
    }
};

TEST_F(MotionToDSGrid, TheBlockedCellsArriveInTheDSGrid) {
    CQuietErrors quiet;
    const double grid = CallReal("mp_grid_create", {0, 0, 3, 2, 16, 16});
    CallNone("mp_grid_add_cell", {grid, 2, 1});
    const double cells = CallReal("ds_grid_create", {3, 2});
    VMValue set = Call("ds_grid_set", Reals({cells, 0, 0, 5}));
    VMValue_Free(&set);
    CallNone("mp_grid_to_ds_grid", {grid, cells});
    EXPECT_EQ(CallReal("ds_grid_get", {cells, 2, 1}), -1);
    EXPECT_EQ(CallReal("ds_grid_get", {cells, 0, 0}), 0);
    EXPECT_EQ(CodeErrorState.lastError, "");

    // A ds_grid of another size is left as it was.
    const double small = CallReal("ds_grid_create", {2, 2});
    CallNone("mp_grid_to_ds_grid", {grid, small});
    EXPECT_TRUE(LastErrorHas("grid sizes do not match"));
}

}  // namespace
