// The built-in variable table as the runner fills it, and the game-wide variables' getters,
// setters and side effects over doubles of the room, input and event modules.
#include "engine/variable/builtin_game_variables.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/program_paths.h"
#include "engine/base/run_state.h"
#include "engine/base/runner_hooks.h"
#include "engine/code/vm_array.h"
#include "engine/object/instance_variables.h"
#include "engine/run/game_loop.h"
#include "engine/variable/builtin_game_hooks.h"
#include "engine/variable/variable_builtin_table.h"
#include "tests/support/variable_test_support.h"

namespace {

// Drives the built-in variables by name through the same table lookup, getter and setter calls,
// with a null instance since game-wide variables need none. SetUp clears the process-wide run
// globals, loop state and hooks, then fills the table. A test installs lambdas over its own locals
// as the room, input or event module, writes with Set, and reads back with GetReal or GetText or
// looks at what the lambda received. TearDown clears the shared state again, so tests do not
// depend on their order.
class GameVariablesTest : public VariableTest {
protected:
    void SetUp() override {
        VariableTest::SetUp();
        // Run globals and loop state outlive a test, so a score, a pending room or a transition
        // kind left behind would show up in the next test's reads.
        g_RunGlobals = SRunGlobals{};
        g_GameLoop = SGameLoopState{};
        Variable_GameHooks() = SGameVariableHooks{};
        // Runner_SetHooks hands back the hooks it replaces. They are kept for TearDown, and the
        // test starts with none installed.
        previousRunnerHooks_ = Runner_SetHooks(SRunnerHooks{});
        // The program directory is taken only from the first path given, so it has to be forgotten
        // before a test can set one of its own.
        Paths_ForgetProgramDirectory();
        DebugConsole().SetEchoToStdout(false);
        RunnerConsole().SetEchoToStdout(false);
        // Comes after the resets, so the table is filled against cleared state. The instance
        // variables' registration is passed in because their entries take the lowest ids, from x
        // at 0. The count must come out at 205 here even after a test that filled the table to its
        // limit.
        Variable_InitBuiltIns(Instance_RegisterVariables);
    }
    void TearDown() override {
        // The installed lambdas refer to locals of the test body, which are already gone when
        // TearDown runs, so the hooks are dropped before the rest of the cleanup.
        Variable_GameHooks() = SGameVariableHooks{};
        Runner_SetHooks(std::move(previousRunnerHooks_));
        Paths_ForgetProgramDirectory();
        g_RunGlobals = SRunGlobals{};
        g_GameLoop = SGameLoopState{};
        DebugConsole().SetEchoToStdout(true);
        RunnerConsole().SetEchoToStdout(true);
        VariableTest::TearDown();
    }

    // An unknown name gives -1. The check reports it with the name, which the failing read or
    // write after it would not show by itself.
    static int Id(const char* name) {
        const int id = Variable_FindBuiltIn(name);
        EXPECT_GE(id, 0) << name;
        return id;
    }
    // Takes over the value and frees it whether or not the write was accepted, so a caller can
    // pass a fresh string or array inline but must not use or free it afterwards. The result is
    // the setter's answer: false for a read-only variable or a refused value.
    bool Set(const char* name, VMValue value, int32_t index = ARRAY_NO_INDEX) {
        const bool done = Variable_SetInstanceVar(nullptr, Id(name), index, &value);
        VMValue_Free(&value);
        return done;
    }
    // The kind is checked as well as the number, so a variable that starts to answer with text or
    // a pointer fails under its own name.
    double GetReal(const char* name, int32_t index = ARRAY_NO_INDEX) {
        ReadValue value;
        EXPECT_TRUE(Variable_GetInstanceVar(nullptr, Id(name), index, &value)) << name;
        EXPECT_EQ(value.value.kind, KIND_REAL) << name;
        return value.Real();
    }
    // Text variables are read without an index here. As in GetReal, a wrong kind is reported with
    // the variable's name.
    std::string GetText(const char* name) {
        ReadValue value;
        EXPECT_TRUE(Variable_GetInstanceVar(nullptr, Id(name), ARRAY_NO_INDEX, &value)) << name;
        EXPECT_EQ(value.value.kind, KIND_STRING) << name;
        return value.Text();
    }

    // A current room whose fields live in a map.
    void InstallRoom() {
        // The map's operator[] creates a missing entry as 0, so a field no test has set reads as 0
        // and the hook can always report success.
        Variable_GameHooks().roomValue = [this](ERoomVariable field, int element, double* v) {
            *v = room_[{field, element}];
            return true;
        };
        // Stores what the setter passes on, after rounding and clamping. Tests look into room_
        // directly to see which element was really written.
        Variable_GameHooks().setRoomValue = [this](ERoomVariable field, int element, double v) {
            room_[{field, element}] = v;
        };
    }
    // Keyed by field and element, so background_visible[0] and background_visible[3] are separate
    // entries. Values are held as doubles to keep any fraction a setter lets through.
    std::map<std::pair<ERoomVariable, int>, double> room_;

private:
    // Holds the hooks from before the test between SetUp and TearDown, which moves them back.
    SRunnerHooks previousRunnerHooks_;
};

// Checks the table's size, that no name occurs twice, which entries have no setter, and a sample
// of ids. Adding, removing or moving a variable, or giving one a setter, has to be matched here.
TEST_F(GameVariablesTest, TableHoldsTheGroupsInOrderWithTheirReadOnlyEntries) {
    EXPECT_EQ(Variable_BuiltInCount(),
              kBuiltinInstanceGroupCount + kBuiltinGameGroupCount + kBuiltinPlatformGroupCount);
    // The sum above moves along with the group constants; the literal does not, so a change in any
    // group's size shows up here.
    EXPECT_EQ(Variable_BuiltInCount(), 205);
    // Sets drop duplicates: two entries under one name would leave 204 names for 205 ids.
    std::set<std::string> names;
    std::set<std::string> readOnly;
    for (int i = 0; i < Variable_BuiltInCount(); ++i) {
        names.insert(Variable_BuiltInName(i));
        // An entry is read-only when it was registered without a setter; there is no separate flag
        // to keep in step.
        if (!Variable_BuiltInEntry(i)->hasSetter) readOnly.insert(Variable_BuiltInName(i));
    }
    EXPECT_EQ(names.size(), 205u) << "every name is unique";
    const std::set<std::string> expected = {"object_index",
                                            "id",
                                            "bbox_left",
                                            "bbox_right",
                                            "bbox_top",
                                            "bbox_bottom",
                                            "image_number",
                                            "sprite_width",
                                            "sprite_height",
                                            "sprite_xoffset",
                                            "sprite_yoffset",
                                            "path_index",
                                            "async_load",
                                            "phy_mass",
                                            "phy_inertia",
                                            "phy_com_x",
                                            "phy_com_y",
                                            "phy_speed",
                                            "phy_dynamic",
                                            "phy_kinematic",
                                            "phy_sleeping",
                                            "phy_position_xprevious",
                                            "phy_position_yprevious",
                                            "phy_collision_points",
                                            "phy_collision_x",
                                            "phy_collision_y",
                                            "phy_col_normal_x",
                                            "phy_col_normal_y",
                                            "display_aa",
                                            "delta_time",
                                            "webgl_enabled",
                                            "argument_relative",
                                            "argument_count",
                                            "debug_mode",
                                            "pointer_invalid",
                                            "pointer_null",
                                            "undefined",
                                            "room_first",
                                            "room_last",
                                            "game_id",
                                            "game_guid",
                                            "game_display_name",
                                            "game_project_name",
                                            "game_save_id",
                                            "working_directory",
                                            "temp_directory",
                                            "program_directory",
                                            "instance_count",
                                            "instance_id",
                                            "background_width",
                                            "background_height",
                                            "view_current",
                                            "mouse_x",
                                            "mouse_y",
                                            "fps",
                                            "fps_real",
                                            "current_time",
                                            "current_year",
                                            "current_month",
                                            "current_day",
                                            "current_weekday",
                                            "current_hour",
                                            "current_minute",
                                            "current_second",
                                            "event_type",
                                            "event_number",
                                            "event_object",
                                            "event_action",
                                            "secure_mode",
                                            "application_surface",
                                            "os_type",
                                            "os_device",
                                            "os_version",
                                            "os_browser",
                                            "browser_width",
                                            "browser_height"};
    // Guards the list itself: a name typed twice would collapse in the set and leave fewer than
    // 76.
    EXPECT_EQ(expected.size(), 76u);
    EXPECT_EQ(readOnly, expected);

    // Ids that compiled code binds by position.
    const std::vector<std::pair<const char*, int>> ids = {{"x", 0},
                                                          {"async_load", 51},
                                                          {"webgl_enabled", 82},
                                                          {"argument_relative", 83},
                                                          {"argument0", 85},
                                                          {"argument_count", 101},
                                                          {"room", 106},
                                                          {"lives", 112},
                                                          {"instance_id", 123},
                                                          {"room_width", 124},
                                                          {"view_surface_id", 165},
                                                          {"keyboard_string", 173},
                                                          {"application_surface", 198},
                                                          {"os_type", 199},
                                                          {"browser_height", 204}};
    // One name inserted early moves every later id. For example, argument0 to argument15 take 85
    // to 100, which puts argument_count at 101; a seventeenth argument would push it, and room at
    // 106, up by one.
    for (const auto& [name, id] : ids)
        EXPECT_EQ(Variable_FindBuiltIn(name), id) << name;
}

TEST_F(GameVariablesTest, ReadOnlyVariablesRefuseWrites) {
    // Differs from the 5 written below, so the read after the loop can tell a refused write from
    // one that was carried out but reported as failed.
    g_GameLoop.fps = 30;
    for (const char* name : {"fps", "room_first", "instance_count", "mouse_x", "os_type",
                             "delta_time", "game_display_name"})
        EXPECT_FALSE(Set(name, Real(5))) << name;
    EXPECT_EQ(GetReal("fps"), 30.0);
    // Instance variables need an instance: without one nothing is read or written.
    ReadValue x;
    // x is in the table, so Id succeeds; it is the null instance that makes both the read and the
    // write answer false.
    EXPECT_FALSE(Variable_GetInstanceVar(nullptr, Id("x"), ARRAY_NO_INDEX, &x));
    EXPECT_FALSE(Set("x", Real(1)));
}

// The event belongs to the crossing from above zero to zero or below, not to the value itself: a
// write that starts at 0 performs nothing, however low it goes.
TEST_F(GameVariablesTest, LivesAndHealthPerformTheirEventsOnTheWayDown) {
    std::vector<std::pair<int, int>> performed;
    // Records each event instead of running it, so the test sees both the type and subtype and how
    // many times it was performed.
    Variable_GameHooks().performEventAll = [&](int type, int subtype) {
        performed.emplace_back(type, subtype);
    };
    struct Case {
        const char* name;
        double before, after;
        bool performs;
    };
    // Lives are rounded before the comparison, health is not. Lives 1 -> 0.4 stores 0 and performs
    // the event, while health 10 -> 0.1 is still above zero and performs none.
    const Case cases[] = {
        {"lives", 3, 0, true},   {"lives", 0, -1, false},  {"lives", 1, 0.4, true},
        {"lives", 2, 1, false},  {"lives", 1, 0.5, true},  // 0.5 rounds to 0
        {"health", 10, 0, true}, {"health", 0, -5, false}, {"health", 10, 0.1, false},
    };
    for (const Case& c : cases) {
        performed.clear();
        // Written straight to the globals, past the setters, so that preparing a case cannot
        // perform an event itself. Both are set because the case may be about either one.
        g_RunGlobals.lives = static_cast<int>(c.before);
        g_RunGlobals.health = c.before;
        EXPECT_TRUE(Set(c.name, Real(c.after)));
        // Both events have type 7; subtype 6 goes with lives and 9 with health.
        const int subtype = std::string(c.name) == "lives" ? 6 : 9;
        const std::vector<std::pair<int, int>> wanted =
            c.performs ? std::vector<std::pair<int, int>>{{7, subtype}}
                       : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(performed, wanted) << c.name << " " << c.before << " -> " << c.after;
    }
    g_RunGlobals.lives = 3;
    Set("lives", Real(0.4));
    EXPECT_EQ(GetReal("lives"), 0.0);
    Set("health", Real(12.75));
    EXPECT_EQ(GetReal("health"), 12.75);  // health is kept unrounded
    // Score is rounded with halves going to the even number, so 2.5 becomes 2 and not 3.
    Set("score", Real(2.5));
    EXPECT_EQ(GetReal("score"), 2.0);
}

// Writing room only files a request: the current room index stays as it is and pendingRoom
// receives the number. This is the path taken while no roomGoto hook is installed.
TEST_F(GameVariablesTest, RoomRequestsTheRoundedRoomAtTheEndOfTheStep) {
    g_GameLoop.currentRoomIndex = 1;
    // Any value other than 0 would do; it makes the reset by the room write visible.
    g_RunGlobals.transitionKind = 5;
    EXPECT_TRUE(Set("room", Real(3.5)));
    EXPECT_EQ(g_GameLoop.pendingRoom, 4);
    EXPECT_EQ(g_RunGlobals.transitionKind, 0);
    EXPECT_EQ(GetReal("room"), 1.0);  // still the current room
    // Together with 3.5 -> 4 above this pins halves to the even neighbour: plain rounding up would
    // give 3 here, and cutting off the fraction would have given 3 there.
    Set("room", Real(2.5));
    EXPECT_EQ(g_GameLoop.pendingRoom, 2);

    std::vector<int> gotos;
    // With this hook installed the request goes to it, already rounded: 6.5 arrives as 6.
    Variable_GameHooks().roomGoto = [&](int room) { gotos.push_back(room); };
    Set("room", Real(6.5));
    EXPECT_EQ(gotos, std::vector<int>{6});

    // transition_kind is taken, logged and put back to 0.
    std::vector<std::string> lines;
    // SetSink returns the sink it replaces. Each line is copied into a string so it can be
    // examined after the write, and the old sink goes back before lines goes out of scope.
    auto previous = RunnerConsole().SetSink([&](std::string_view l) { lines.emplace_back(l); });
    Set("transition_kind", Real(3));
    RunnerConsole().SetSink(std::move(previous));
    EXPECT_EQ(GetReal("transition_kind"), 0.0);
    // An ASSERT, because the next check indexes lines[0] and must not run on an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("BUG: Room transitions don't function well"), std::string::npos);
}

// Each room setter converts in its own way before the value reaches the room: flags and ports are
// rounded, alpha passes through float, colours read back unsigned. InstallRoom has to come first,
// since the room's fields are answered from its map.
TEST_F(GameVariablesTest, RoomFieldsConvertAndClampTheirElement) {
    InstallRoom();
    Set("background_visible", Real(1), 9);  // outside 0..7: background 0
    EXPECT_EQ((room_[{ERoomVariable::kBackgroundVisible, 0}]), 1.0);
    room_[{ERoomVariable::kViewX, 0}] = 48;
    EXPECT_EQ(GetReal("view_xview"), 48.0);  // no index: view 0
    // The half rounds to 0, so the flag stays off. Not every flag does this: error_occurred takes
    // 0.5 as 1.
    Set("room_persistent", Real(0.5));
    EXPECT_EQ(GetReal("room_persistent"), 0.0);
    // Element 3 is in range and is kept, while 10.5 is rounded to the even 10.
    Set("view_xport", Real(10.5), 3);
    EXPECT_EQ((room_[{ERoomVariable::kPortX, 3}]), 10.0);
    // Alpha is narrowed to float on the way, and 0.1f widened back to double is not equal to 0.1,
    // hence the cast in the expected value.
    Set("background_alpha", Real(0.1), 2);
    EXPECT_EQ((room_[{ERoomVariable::kBackgroundAlpha, 2}]), static_cast<double>(0.1f));
    // As 32 bits, -1 has every bit set, which read without a sign is 2^32 - 1.
    Set("background_colour", Real(-1));
    EXPECT_EQ(GetReal("background_color"), 4294967295.0);  // both spellings, unsigned

    // Only background 4 exists in this double; for others it returns false and leaves the sizes
    // untouched, and the variable must then read 0.
    Variable_GameHooks().backgroundSize = [](int background, int* w, int* h) {
        if (background != 4) return false;
        *w = 64;
        *h = 32;
        return true;
    };
    // The size is looked up through the index: element 1 now holds 4, so its height is 32. Element
    // 2 was never set, so the map gives index 0, for which the double has no size.
    Set("background_index", Real(4), 1);
    EXPECT_EQ(GetReal("background_height", 1), 32.0);
    EXPECT_EQ(GetReal("background_width", 2), 0.0);  // background 0 shows no resource
}

// Room speed goes through the runner hooks rather than the game variable hooks, so a local speed
// stands behind both directions here.
TEST_F(GameVariablesTest, RoomSpeedBelowOneIsRefusedWithAnError) {
    int speed = 30;
    SRunnerHooks hooks;
    hooks.roomSpeed = [&](int* s) {
        *s = speed;
        return true;
    };
    hooks.setRoomSpeed = [&](int s) { speed = s; };
    // Replaces the empty set installed by SetUp. The lambdas refer to the local speed; TearDown
    // swaps them out before anything else can call them.
    Runner_Hooks() = hooks;
    // The limit applies to the rounded value: 0.4 becomes 0 and is refused, although it is above
    // zero as written.
    EXPECT_FALSE(Set("room_speed", Real(0.4)));
    EXPECT_NE(CodeErrorState.lastError.find("Trying to set the room speed to a value <= 0."),
              std::string::npos);
    // The refusal comes before the hook is called, so the old speed stays in force.
    EXPECT_EQ(speed, 30);
    EXPECT_TRUE(Set("room_speed", Real(59.5)));
    EXPECT_EQ(GetReal("room_speed"), 60.0);
}

// With a count of 2 the valid indexes are 0 and 1. The id double would answer 100003 for index 2,
// so reading -4 shows that the getter checks the range itself. Unlike background elements, a wrong
// index is not turned into element 0.
TEST_F(GameVariablesTest, InstanceIdOutsideTheListIsNoone) {
    Variable_GameHooks().instanceCount = [] { return 2; };
    Variable_GameHooks().instanceId = [](int n) { return 100001 + n; };
    EXPECT_EQ(GetReal("instance_id", 1), 100002.0);
    EXPECT_EQ(GetReal("instance_id", 2), -4.0);  // instance_id[instance_count]
    EXPECT_EQ(GetReal("instance_id", -1), -4.0);
}

TEST_F(GameVariablesTest, TextsFlagsAndErrors) {
    // A character code above 127, chosen because its text form takes two bytes: 0xE9 is encoded in
    // UTF-8 as C3 A9, which the first read expects.
    int lastChar = 0xE9;
    Variable_GameHooks().inputValue = [&](EInputVariable f) {
        return f == EInputVariable::kKeyboardLastChar ? lastChar : 0;
    };
    Variable_GameHooks().setInputValue = [&](EInputVariable f, int v) {
        if (f == EInputVariable::kKeyboardLastChar) lastChar = v;
    };
    EXPECT_EQ(GetText("keyboard_lastchar"), "\xC3\xA9");
    Set("keyboard_lastchar", Str(nullptr));  // no text: nothing changes
    EXPECT_EQ(lastChar, 0xE9);
    // Only the first character is kept; the rest of the text is dropped.
    Set("keyboard_lastchar", Str("Zq"));
    EXPECT_EQ(lastChar, 'Z');

    // Any fraction could have been lost to rounding; 0.5 reads back as 1, where room_persistent
    // gives 0 for the same value.
    Set("error_occurred", Real(0.5));
    EXPECT_EQ(GetReal("error_occurred"), 1.0);
    Set("error_last", Str("broken"));
    EXPECT_EQ(GetText("error_last"), "broken");

    Set("caption_score", Str("Gold: "));
    EXPECT_EQ(GetText("caption_score"), "Gold: ");
    Set("show_score", Real(0.6));
    EXPECT_EQ(GetReal("show_score"), 1.0);
    EXPECT_TRUE(g_RunGlobals.captionShown);

    EXPECT_EQ(GetText("game_display_name"), "Made with Quarvel: Vantor");
    // Without a headerFirstWord hook debug mode reads as on. The hook's value 1 turns it off, and
    // the second read sees that at once, so the answer is not cached.
    EXPECT_EQ(GetReal("debug_mode"), 1.0);
    Variable_GameHooks().headerFirstWord = [] { return 1u; };
    EXPECT_EQ(GetReal("debug_mode"), 0.0);
    ReadValue pointer;
    // Read without GetReal, which would fail on the kind: this is a pointer value with all 64 bits
    // set, not the number -1.
    Variable_GetInstanceVar(nullptr, Id("pointer_invalid"), ARRAY_NO_INDEX, &pointer);
    EXPECT_EQ(pointer.value.kind, KIND_PTR);
    EXPECT_EQ(pointer.value.v64, -1);
}

// Pins the complete order, where the first test checks only a sample of ids. A name's position in
// the list is its id, so two swapped entries fail here even though the count and the set of names
// stay the same.
TEST_F(GameVariablesTest, EveryNameIsRegisteredAtItsIdInTableOrder) {
    const std::vector<std::string> names = {
        "x",
        "y",
        "xprevious",
        "yprevious",
        "xstart",
        "ystart",
        "hspeed",
        "vspeed",
        "direction",
        "speed",
        "friction",
        "gravity",
        "gravity_direction",
        "object_index",
        "id",
        "alarm",
        "solid",
        "visible",
        "persistent",
        "depth",
        "bbox_left",
        "bbox_right",
        "bbox_top",
        "bbox_bottom",
        "sprite_index",
        "image_index",
        "image_single",
        "image_number",
        "sprite_width",
        "sprite_height",
        "sprite_xoffset",
        "sprite_yoffset",
        "image_xscale",
        "image_yscale",
        "image_angle",
        "image_alpha",
        "image_blend",
        "image_speed",
        "mask_index",
        "path_index",
        "path_position",
        "path_positionprevious",
        "path_speed",
        "path_scale",
        "path_orientation",
        "path_endaction",
        "timeline_index",
        "timeline_position",
        "timeline_speed",
        "timeline_running",
        "timeline_loop",
        "async_load",
        "phy_rotation",
        "phy_position_x",
        "phy_position_y",
        "phy_angular_velocity",
        "phy_linear_velocity_x",
        "phy_linear_velocity_y",
        "phy_speed_x",
        "phy_speed_y",
        "phy_angular_damping",
        "phy_linear_damping",
        "phy_bullet",
        "phy_fixed_rotation",
        "phy_active",
        "phy_mass",
        "phy_inertia",
        "phy_com_x",
        "phy_com_y",
        "phy_speed",
        "phy_dynamic",
        "phy_kinematic",
        "phy_sleeping",
        "phy_position_xprevious",
        "phy_position_yprevious",
        "phy_collision_points",
        "phy_collision_x",
        "phy_collision_y",
        "phy_col_normal_x",
        "phy_col_normal_y",
        "display_aa",
        "delta_time",
        "webgl_enabled",
        "argument_relative",
        "argument",
        "argument0",
        "argument1",
        "argument2",
        "argument3",
        "argument4",
        "argument5",
        "argument6",
        "argument7",
        "argument8",
        "argument9",
        "argument10",
        "argument11",
        "argument12",
        "argument13",
        "argument14",
        "argument15",
        "argument_count",
        "debug_mode",
        "pointer_invalid",
        "pointer_null",
        "undefined",
        "room",
        "room_first",
        "room_last",
        "transition_kind",
        "transition_steps",
        "score",
        "lives",
        "health",
        "game_id",
        "game_guid",
        "game_display_name",
        "game_project_name",
        "game_save_id",
        "working_directory",
        "temp_directory",
        "program_directory",
        "instance_count",
        "instance_id",
        "room_width",
        "room_height",
        "room_caption",
        "room_speed",
        "room_persistent",
        "background_color",
        "background_showcolor",
        "background_colour",
        "background_showcolour",
        "background_visible",
        "background_foreground",
        "background_index",
        "background_x",
        "background_y",
        "background_width",
        "background_height",
        "background_htiled",
        "background_vtiled",
        "background_xscale",
        "background_yscale",
        "background_hspeed",
        "background_vspeed",
        "background_blend",
        "background_alpha",
        "view_enabled",
        "view_current",
        "view_visible",
        "view_xview",
        "view_yview",
        "view_wview",
        "view_hview",
        "view_xport",
        "view_yport",
        "view_wport",
        "view_hport",
        "view_angle",
        "view_hborder",
        "view_vborder",
        "view_hspeed",
        "view_vspeed",
        "view_object",
        "view_surface_id",
        "mouse_x",
        "mouse_y",
        "mouse_button",
        "mouse_lastbutton",
        "keyboard_key",
        "keyboard_lastkey",
        "keyboard_lastchar",
        "keyboard_string",
        "cursor_sprite",
        "show_score",
        "show_lives",
        "show_health",
        "caption_score",
        "caption_lives",
        "caption_health",
        "fps",
        "fps_real",
        "current_time",
        "current_year",
        "current_month",
        "current_day",
        "current_weekday",
        "current_hour",
        "current_minute",
        "current_second",
        "event_type",
        "event_number",
        "event_object",
        "event_action",
        "secure_mode",
        "error_occurred",
        "error_last",
        "application_surface",
        "os_type",
        "os_device",
        "os_version",
        "os_browser",
        "browser_width",
        "browser_height",
    };
    // Both sizes are asserted first, because the loop indexes the list and the table up to 204 and
    // must not run past either.
    ASSERT_EQ(names.size(), 205u);
    ASSERT_EQ(Variable_BuiltInCount(), 205);
    for (int id = 0; id < 205; ++id) {
        EXPECT_EQ(Variable_BuiltInName(id), names[id]) << "id " << id;
        // Every entry needs a getter, read-only ones included; only the setter may be absent.
        EXPECT_NE(Variable_BuiltInEntry(id)->getter, nullptr) << names[id];
    }
}

// A text variable given another kind takes the text form string() gives it; a string
// without text stays without.
TEST_F(GameVariablesTest, TextVariablesTakeTheTextFormOfOtherKinds) {
    // The dashes are texts no case expects, so a write that never reaches its hook cannot pass for
    // a correct one.
    std::string roomCaption = "-", keyboard = "-";
    int lastChar = 0;
    Variable_GameHooks().roomCaption = [&] { return roomCaption; };
    Variable_GameHooks().setRoomCaption = [&](const char* t) { roomCaption = t; };
    Variable_GameHooks().keyboardString = [&] { return keyboard; };
    // Assigning to a std::string needs a non-null pointer, so for Str(nullptr) the setter has to
    // pass an empty text, not null.
    Variable_GameHooks().setKeyboardString = [&](const char* t) { keyboard = t; };
    // The field is ignored: keyboard_lastchar is the only input variable this test touches, so one
    // integer serves all of them.
    Variable_GameHooks().inputValue = [&](EInputVariable) { return lastChar; };
    Variable_GameHooks().setInputValue = [&](EInputVariable, int v) { lastChar = v; };
    struct Case {
        const char* name;
        VMValue value;
        const char* expected;
    };
    // Whole numbers are written without decimals and others with two, so 12 gives 12 and 2.5 gives
    // 2.50. keyboard_lastchar also goes through text: 65 is not taken as the code of A but becomes
    // the text 65, whose first byte is the digit 6.
    Case cases[] = {
        {"room_caption", Real(12), "12"},
        {"room_caption", Real(2.5), "2.50"},
        {"keyboard_string", Undefined(), "undefined"},
        {"keyboard_string", Str(nullptr), ""},
        {"caption_lives", Real(-3), "-3"},
        {"caption_health", Str("HP "), "HP "},
        {"error_last", Real(7), "7"},
        {"keyboard_lastchar", Real(65), "6"},  // the first byte of "65"
    };
    for (Case& c : cases) {
        // Set frees what the value holds, so c.value is spent after this call and only the name
        // and the expected text are used.
        EXPECT_TRUE(Set(c.name, c.value)) << c.name;
        EXPECT_EQ(GetText(c.name), c.expected) << c.name;
    }
    // Starts as a plain number; writing at index 0 turns it into an array holding 4. The expected
    // text shows the nesting: the inner braces are the row, the outer ones the array.
    VMValue array = Real(0);
    VMValue element = Real(4);
    Code_WriteIndexed(&array, &element, 0);
    EXPECT_TRUE(Set("caption_score", array));  // released by Set
    EXPECT_EQ(GetText("caption_score"), "{ { 4 },  }");
}

// Fills the table from 205 entries up to the limit of 500, then tries one more. The entry over the
// limit must be refused and logged without disturbing the ones already there.
TEST_F(GameVariablesTest, TheTableHoldsFiveHundredEntries) {
    std::vector<std::string> lines;
    auto previous = DebugConsole().SetSink([&](std::string_view l) { lines.emplace_back(l); });
    // Each registration adds one entry, so the count both names the next entry and ends the loop:
    // the names run from extra205 to extra499, each matching its own id.
    while (Variable_BuiltInCount() < kBuiltinVariableMax) {
        const std::string name = "extra" + std::to_string(Variable_BuiltInCount());
        // Null getter and setter are enough, since these entries are only counted and looked up by
        // name, never read or written.
        Variable_RegisterBuiltIn(name.c_str(), nullptr, nullptr);
    }
    // Checked before the extra registration, so the error found later can only come from the 501st
    // entry.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Variable_FindBuiltIn("extra499"), 499);
    Variable_RegisterBuiltIn("one_too_many", nullptr, nullptr);
    // Put back before the checks, since the temporary sink writes into the local lines.
    DebugConsole().SetSink(std::move(previous));
    EXPECT_EQ(Variable_BuiltInCount(), 500);
    EXPECT_EQ(Variable_FindBuiltIn("one_too_many"), -1);
    std::string all;
    // The lines are joined so that the search does not depend on which of them carries the
    // message.
    for (const std::string& line : lines)
        all += line;
    EXPECT_NE(all.find("INTERNAL ERROR: Adding too many variables"), std::string::npos);
}

TEST_F(GameVariablesTest, WorkingDirectoryIsSetOnceFromTheGamePath) {
    // Read directly to look at the pointer itself: before any path is given the variable is a
    // string with null text, which differs from the empty text that a bare file name leads to
    // below.
    ReadValue before;
    Variable_GetInstanceVar(nullptr, Id("working_directory"), ARRAY_NO_INDEX, &before);
    EXPECT_EQ(before.value.kind, KIND_STRING);
    EXPECT_EQ(before.value.str, nullptr);
    // The path is cut after its last separator, whichever kind that is, and the separator is kept.
    // Here it is the slash before data.win, so the backslashes ahead of it stay as they are.
    Variable_InitProgramDirectory("C:\\games\\cave/data.win");
    Variable_InitProgramDirectory("/other/place/data.win");  // later calls do nothing
    EXPECT_EQ(GetText("working_directory"), "C:\\games\\cave/");
    // Without this the next call would be ignored and the first directory would still be read.
    Paths_ForgetProgramDirectory();
    Variable_InitProgramDirectory("C:\\games\\data.win");
    EXPECT_EQ(GetText("working_directory"), "C:\\games\\");
    Paths_ForgetProgramDirectory();
    // With no separator there is no folder part, so the directory becomes empty text rather than
    // the file name.
    Variable_InitProgramDirectory("data.win");
    EXPECT_EQ(GetText("working_directory"), "");
}

}  // namespace
