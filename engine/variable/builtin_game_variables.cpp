// The game-wide built-in variables over the run globals, the clock, the event being
// performed and the error state; the table's filling in id order; the working directory.
#include "engine/variable/builtin_game_variables.h"

#include <sys/utsname.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "engine/base/game_loop_state.h"
#include "engine/base/program_paths.h"
#include "engine/base/run_state.h"
#include "engine/base/timer.h"
#include "engine/code/code_error.h"
#include "engine/code/date_time.h"
#include "engine/code/event_context.h"
#include "engine/platform/console_log.h"
#include "engine/variable/builtin_game_hooks.h"
#include "engine/variable/builtin_game_sections.h"
#include "engine/variable/builtin_variable_helpers.h"
#include "engine/variable/script_arguments.h"
#include "engine/variable/variable_builtin_table.h"

using namespace builtin_var;

namespace {

// Supplies the getters and setters of the built-in variables that belong to the whole game, and
// registers them by name. Values come from shared state (run globals, loop state, event context,
// error state) or from other modules through the hook table. With a hook unset, reads give a
// neutral value and writes are dropped, except that a write to `room` is left pending. The
// instance argument is ignored, and only instance_id uses the array index. Registration order sets
// the ids, so it is part of the contract.
constexpr int kEventOther = 7;
constexpr int kOtherNoMoreLives = 6;
constexpr int kOtherNoMoreHealth = 9;
// What instance_id reads when the index names no entry.
constexpr int kNoInstance = -4;

// Calling an empty std::function throws, so each hook is tested before use; this covers the int
// getters.
int HookInt(const std::function<int()>& hook, int fallback) {
    return hook ? hook() : fallback;
}

// ---- fixed values: their getters release what out holds first

bool GetDebugMode(CObjectInstance*, int32_t, VMValue* out) {
    VMValue_Free(out);
    const auto& hook = Variable_GameHooks().headerFirstWord;
    // Without the hook the word is 0 and debug_mode reads 1. Only the lowest bit counts: a word of
    // 2 reads 1, a word of 3 reads 0.
    const unsigned word = hook ? hook() : 0u;
    return Number(out, (word & 1u) == 0 ? 1 : 0);
}
bool GetPointerInvalid(CObjectInstance*, int32_t, VMValue* out) {
    VMValue_Free(out);
    // The invalid pointer has all bits set, which keeps it distinct from pointer_null.
    VMValue_SetPointer(out, reinterpret_cast<void*>(static_cast<intptr_t>(-1)));
    return true;
}
bool GetPointerNull(CObjectInstance*, int32_t, VMValue* out) {
    VMValue_Free(out);
    VMValue_SetPointer(out, nullptr);
    return true;
}
bool GetUndefined(CObjectInstance*, int32_t, VMValue* out) {
    VMValue_Free(out);
    VMValue_SetUndefined(out);
    return true;
}
// One getter for several names that have a constant 0, such as secure_mode and os_type.
bool GetZero(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, 0);
}
bool GetNoText(CObjectInstance*, int32_t, VMValue* out) {
    return NoText(out);
}

// ---- room and transitions

bool GetRoom(CObjectInstance*, int32_t, VMValue* out) {
    // While a room change is pending this still gives the old index: a script that assigns `room`
    // with no hook set and reads it back at once does not see its own value.
    return Number(out, g_GameLoop.currentRoomIndex);
}
bool SetRoom(CObjectInstance*, int32_t, VMValue* in) {
    const int room = InRounded(in);
    const auto& hook = Variable_GameHooks().roomGoto;
    if (hook) {
        hook(room);
    } else {
        // The change waits for the end of the step.
        g_GameLoop.pendingRoom = room;
        g_RunGlobals.transitionKind = 0;
    }
    return true;
}
bool GetRoomFirst(CObjectInstance*, int32_t, VMValue* out) {
    // -1 stands for no room here, as 0 is a possible room index.
    return Number(out, HookInt(Variable_GameHooks().roomFirst, -1));
}
bool GetRoomLast(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, HookInt(Variable_GameHooks().roomLast, -1));
}
bool GetTransitionKind(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, g_RunGlobals.transitionKind);
}
// Transitions are not drawn: the kind is taken, logged and put back to 0.
bool SetTransitionKind(CObjectInstance*, int32_t, VMValue* in) {
    g_RunGlobals.transitionKind = InRounded(in);
    // Logged on every write, even a write of 0, and the variable reads 0 afterwards whatever was
    // assigned.
    RunnerConsole().Output(
        "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn "
        "SV_TransitionKind() .\n");
    g_RunGlobals.transitionKind = 0;
    return true;
}
bool GetTransitionSteps(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, HookInt(Variable_GameHooks().transitionSteps, 0));
}
// Reports success even without a hook; the value is then lost and transition_steps goes on reading
// 0.
bool SetTransitionSteps(CObjectInstance*, int32_t, VMValue* in) {
    const auto& hook = Variable_GameHooks().setTransitionSteps;
    if (hook) hook(InRounded(in));
    return true;
}

// ---- score, lives, health

void PerformEventAll(int type, int subtype) {
    // With no dispatcher installed the event is dropped, while the new lives or health value stays
    // stored.
    const auto& hook = Variable_GameHooks().performEventAll;
    if (hook) hook(type, subtype);
}

bool GetScore(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, g_RunGlobals.score);
}
bool SetScore(CObjectInstance*, int32_t, VMValue* in) {
    // Unlike lives and health, score has no limit that raises an event.
    g_RunGlobals.score = InRounded(in);
    return true;
}
bool GetLives(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, g_RunGlobals.lives);
}
bool SetLives(CObjectInstance*, int32_t, VMValue* in) {
    // Kept so that the event fires only on the way down through 1: 3 to 0 fires, 0 to -1 does not,
    // and 0 to 2 does not.
    const int before = g_RunGlobals.lives;
    g_RunGlobals.lives = InRounded(in);
    // The new count is stored before the event runs, so handlers read the value that set it off
    // and may assign lives again, which comes back through this setter.
    if (before > 0 && g_RunGlobals.lives < 1) PerformEventAll(kEventOther, kOtherNoMoreLives);
    return true;
}
bool GetHealth(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, g_RunGlobals.health);
}
bool SetHealth(CObjectInstance*, int32_t, VMValue* in) {
    const double before = g_RunGlobals.health;
    // Health is not rounded, so 0.4 is still above zero and raises nothing, whereas lives set to
    // 0.4 would round to 0. Going from 0.4 to 0 then fires once.
    g_RunGlobals.health = InReal(in);
    if (before > 0 && g_RunGlobals.health <= 0) PerformEventAll(kEventOther, kOtherNoMoreHealth);
    return true;
}

// ---- the game and its folders

bool GetGameId(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, g_RunGlobals.gameId);
}
bool GetDisplayName(CObjectInstance*, int32_t, VMValue* out) {
    const auto& hook = Variable_GameHooks().displayName;
    return Text(out, hook ? hook() : std::string("Made with Quarvel: Vantor"));
}
bool GetProjectName(CObjectInstance*, int32_t, VMValue* out) {
    const auto& hook = Variable_GameHooks().projectName;
    // Gives an empty text without the hook, not the no-text value that temp_directory falls back
    // to.
    return Text(out, hook ? hook() : std::string());
}
bool GetSaveId(CObjectInstance*, int32_t, VMValue* out) {
    // Only a missing prefix reads as no text; a prefix that is present but empty is passed on as
    // text.
    const std::optional<std::string> prefix = GetSavePrePend();
    return prefix ? Text(out, *prefix) : NoText(out);
}
bool GetWorkingDirectory(CObjectInstance*, int32_t, VMValue* out) {
    return Paths_ProgramDirectoryKnown() ? Text(out, Paths_ProgramDirectory()) : NoText(out);
}
bool GetTempDirectory(CObjectInstance*, int32_t, VMValue* out) {
    const auto& hook = Variable_GameHooks().tempDirectory;
    const std::string folder = hook ? hook() : std::string();
    // The hook signals that there is no folder by an empty string, which is turned into the
    // no-text value here.
    return folder.empty() ? NoText(out) : Text(out, folder);
}
bool GetProgramDirectory(CObjectInstance*, int32_t, VMValue* out) {
    std::string folder = File_GetDirectory(GetExecutablePath());
    // Drops one trailing separator of either kind, so "/opt/game/" becomes "/opt/game". A folder
    // of just "/" becomes empty. The empty test comes first because back() needs at least one
    // character.
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return Text(out, folder);
}

// ---- the current room's instance list

int InstanceCount() {
    // Also the upper bound for instance_id, so both variables agree on the length of the list.
    return HookInt(Variable_GameHooks().instanceCount, 0);
}
bool GetInstanceCount(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, InstanceCount());
}
bool GetInstanceId(CObjectInstance*, int32_t index, VMValue* out) {
    const auto& hook = Variable_GameHooks().instanceId;
    // The hook expects an index from 0 to count - 1, so the range is checked here first: with 3
    // entries, 0 to 2 reach the hook while -1 and 3 give -4. The count is asked for on each read,
    // since instances may come and go between two reads.
    if (index < 0 || index >= InstanceCount() || !hook) return Number(out, kNoInstance);
    return Number(out, hook(index));
}

// ---- cursor, score display and captions

bool GetCursorSprite(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, g_RunGlobals.cursorSprite);
}
bool SetCursorSprite(CObjectInstance*, int32_t, VMValue* in) {
    g_RunGlobals.cursorSprite = InRounded(in);
    return true;
}

// The flag is a member pointer fixed at compile time, so one body serves each show_ variable and
// the registration line picks the field.
template <bool SRunGlobals::*Flag>
bool GetFlag(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, g_RunGlobals.*Flag ? 1 : 0);
}
template <bool SRunGlobals::*Flag>
bool SetFlag(CObjectInstance*, int32_t, VMValue* in) {
    g_RunGlobals.*Flag = InFlag(in);
    return true;
}
bool SetShowScore(CObjectInstance*, int32_t, VMValue* in) {
    g_RunGlobals.showScore = InFlag(in);
    // Set on any write, so assigning false to show_score also marks the caption as shown.
    g_RunGlobals.captionShown = true;
    return true;
}

// Works like the flag pair: the registration line names the string field to use.
template <std::string SRunGlobals::*Caption>
bool GetCaption(CObjectInstance*, int32_t, VMValue* out) {
    return Text(out, g_RunGlobals.*Caption);
}
template <std::string SRunGlobals::*Caption>
bool SetCaption(CObjectInstance*, int32_t, VMValue* in) {
    // A value that yields no text clears the caption instead of keeping the old one.
    g_RunGlobals.*Caption = InText(in).value_or("");
    return true;
}

// ---- time

bool GetFps(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, g_GameLoop.fps);
}
bool GetFpsReal(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, g_GameLoop.fpsReal);
}
bool GetCurrentTime(CObjectInstance*, int32_t, VMValue* out) {
    // Microseconds are turned into milliseconds: 2,500,000 reads as 2500.
    return Number(out, static_cast<double>(Timer_GetMicroseconds() / 1000));
}
// Offset makes up for the way tm counts: years from 1900 and months from 0, so a tm_year of 124
// reads 2024 and a tm_mon of 0 reads 1. The other fields need no shift; tm_wday is 0 on Sunday.
template <int tm::*Field, int Offset>
bool GetDateField(CObjectInstance*, int32_t, VMValue* out) {
    // The time is asked for again on each read, so a script reading minute and second one after
    // the other may get them from either side of a minute change.
    const tm now = Date_CurrentTime();
    return Number(out, now.*Field + Offset);
}

// ---- events and errors

bool GetEventType(CObjectInstance*, int32_t, VMValue* out) {
    // The same globals that timeline compiling writes; during that pass they name the moment being
    // compiled.
    return Number(out, Event_CurrentType);
}
bool GetEventNumber(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, Event_CurrentNumber);
}
bool GetEventObject(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, Event_CurrentObject);
}
bool GetEventAction(CObjectInstance*, int32_t, VMValue* out) {
    // Reads 0 while no dispatcher has filled the hook.
    return Number(out, HookInt(Variable_GameHooks().eventAction, 0));
}
bool GetErrorOccurred(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, CodeErrorState.errorOccurred ? 1 : 0);
}
// Not rounded: 0.5 already counts.
bool SetErrorOccurred(CObjectInstance*, int32_t, VMValue* in) {
    CodeErrorState.errorOccurred = InReal(in) >= 0.5;
    return true;
}
bool GetErrorLast(CObjectInstance*, int32_t, VMValue* out) {
    return Text(out, CodeErrorState.lastError);
}
bool SetErrorLast(CObjectInstance*, int32_t, VMValue* in) {
    // As with captions, a value without text empties the stored message.
    CodeErrorState.lastError = InText(in).value_or("");
    return true;
}
bool GetApplicationSurface(CObjectInstance*, int32_t, VMValue* out) {
    return Number(out, static_cast<int32_t>(g_RunGlobals.applicationSurfaceId));
}

// ---- platform

bool GetMinusOne(CObjectInstance*, int32_t, VMValue* out) {
    // Shared by os_device and os_browser.
    return Number(out, -1);
}
// major x 65536 + minor of the kernel release; -1 when it cannot be read.
bool GetOsVersion(CObjectInstance*, int32_t, VMValue* out) {
    utsname names{};
    int major = 0;
    int minor = 0;
    // Both numbers must parse, so a release with no minor part gives -1. Scanning stops after the
    // minor: "6.8.0-45-generic" yields 6 and 8, and the variable reads 6 x 65536 + 8 = 393224.
    if (uname(&names) != 0 || std::sscanf(names.release, "%d.%d", &major, &minor) != 2)
        return Number(out, -1);
    // The double constant keeps the multiplication out of int range limits.
    return Number(out, major * 65536.0 + minor);
}
template <bool Height>
bool GetWindowSize(CObjectInstance*, int32_t, VMValue* out) {
    int width = 0;
    int height = 0;
    const auto& hook = Variable_GameHooks().windowSize;
    // A hook that fails may already have written one of the two, so both are put back to 0.
    if (!hook || !hook(&width, &height)) width = height = 0;
    // Height picks the half to return; browser_width and browser_height each query the hook
    // separately.
    return Number(out, Height ? height : width);
}

}  // namespace

SGameVariableHooks& Variable_GameHooks() {
    // Built on the first call, so a module can fill its hooks during start-up whatever the order
    // of static initialisation. Every caller gets the same object, and a replaced hook takes
    // effect on the next read.
    static SGameVariableHooks hooks;
    return hooks;
}

// A null third argument means the variable has no setter. Inserting or moving a line shifts the
// ids of the variables after it.
void Variable_RegisterGameVariables() {
    Variable_RegisterArgumentVariables();
    Variable_RegisterBuiltIn("debug_mode", GetDebugMode, nullptr);
    Variable_RegisterBuiltIn("pointer_invalid", GetPointerInvalid, nullptr);
    Variable_RegisterBuiltIn("pointer_null", GetPointerNull, nullptr);
    Variable_RegisterBuiltIn("undefined", GetUndefined, nullptr);
    Variable_RegisterBuiltIn("room", GetRoom, SetRoom);
    Variable_RegisterBuiltIn("room_first", GetRoomFirst, nullptr);
    Variable_RegisterBuiltIn("room_last", GetRoomLast, nullptr);
    Variable_RegisterBuiltIn("transition_kind", GetTransitionKind, SetTransitionKind);
    Variable_RegisterBuiltIn("transition_steps", GetTransitionSteps, SetTransitionSteps);
    Variable_RegisterBuiltIn("score", GetScore, SetScore);
    Variable_RegisterBuiltIn("lives", GetLives, SetLives);
    Variable_RegisterBuiltIn("health", GetHealth, SetHealth);
    Variable_RegisterBuiltIn("game_id", GetGameId, nullptr);
    Variable_RegisterBuiltIn("game_guid", GetNoText, nullptr);
    Variable_RegisterBuiltIn("game_display_name", GetDisplayName, nullptr);
    Variable_RegisterBuiltIn("game_project_name", GetProjectName, nullptr);
    Variable_RegisterBuiltIn("game_save_id", GetSaveId, nullptr);
    Variable_RegisterBuiltIn("working_directory", GetWorkingDirectory, nullptr);
    Variable_RegisterBuiltIn("temp_directory", GetTempDirectory, nullptr);
    Variable_RegisterBuiltIn("program_directory", GetProgramDirectory, nullptr);
    Variable_RegisterBuiltIn("instance_count", GetInstanceCount, nullptr);
    Variable_RegisterBuiltIn("instance_id", GetInstanceId, nullptr);
    // These two sections register their variables at this point, between instance_id and
    // cursor_sprite, and must stay here for the ids to hold.
    Variable_RegisterRoomVariables();
    Variable_RegisterInputVariables();
    Variable_RegisterBuiltIn("cursor_sprite", GetCursorSprite, SetCursorSprite);
    // The getter is the shared template, but the setter is its own function because it also marks
    // the caption as shown.
    Variable_RegisterBuiltIn("show_score", GetFlag<&SRunGlobals::showScore>, SetShowScore);
    Variable_RegisterBuiltIn("show_lives", GetFlag<&SRunGlobals::showLives>,
                             SetFlag<&SRunGlobals::showLives>);
    Variable_RegisterBuiltIn("show_health", GetFlag<&SRunGlobals::showHealth>,
                             SetFlag<&SRunGlobals::showHealth>);
    Variable_RegisterBuiltIn("caption_score", GetCaption<&SRunGlobals::captionScore>,
                             SetCaption<&SRunGlobals::captionScore>);
    Variable_RegisterBuiltIn("caption_lives", GetCaption<&SRunGlobals::captionLives>,
                             SetCaption<&SRunGlobals::captionLives>);
    Variable_RegisterBuiltIn("caption_health", GetCaption<&SRunGlobals::captionHealth>,
                             SetCaption<&SRunGlobals::captionHealth>);
    Variable_RegisterBuiltIn("fps", GetFps, nullptr);
    Variable_RegisterBuiltIn("fps_real", GetFpsReal, nullptr);
    Variable_RegisterBuiltIn("current_time", GetCurrentTime, nullptr);
    Variable_RegisterBuiltIn("current_year", GetDateField<&tm::tm_year, 1900>, nullptr);
    Variable_RegisterBuiltIn("current_month", GetDateField<&tm::tm_mon, 1>, nullptr);
    Variable_RegisterBuiltIn("current_day", GetDateField<&tm::tm_mday, 0>, nullptr);
    Variable_RegisterBuiltIn("current_weekday", GetDateField<&tm::tm_wday, 0>, nullptr);
    Variable_RegisterBuiltIn("current_hour", GetDateField<&tm::tm_hour, 0>, nullptr);
    Variable_RegisterBuiltIn("current_minute", GetDateField<&tm::tm_min, 0>, nullptr);
    Variable_RegisterBuiltIn("current_second", GetDateField<&tm::tm_sec, 0>, nullptr);
    Variable_RegisterBuiltIn("event_type", GetEventType, nullptr);
    Variable_RegisterBuiltIn("event_number", GetEventNumber, nullptr);
    Variable_RegisterBuiltIn("event_object", GetEventObject, nullptr);
    Variable_RegisterBuiltIn("event_action", GetEventAction, nullptr);
    Variable_RegisterBuiltIn("secure_mode", GetZero, nullptr);
    Variable_RegisterBuiltIn("error_occurred", GetErrorOccurred, SetErrorOccurred);
    Variable_RegisterBuiltIn("error_last", GetErrorLast, SetErrorLast);
    Variable_RegisterBuiltIn("application_surface", GetApplicationSurface, nullptr);
}

// Kept apart from the game group and registered right after it, so these ids follow
// application_surface.
void Variable_RegisterPlatformVariables() {
    Variable_RegisterBuiltIn("os_type", GetZero, nullptr);
    Variable_RegisterBuiltIn("os_device", GetMinusOne, nullptr);
    Variable_RegisterBuiltIn("os_version", GetOsVersion, nullptr);
    Variable_RegisterBuiltIn("os_browser", GetMinusOne, nullptr);
    Variable_RegisterBuiltIn("browser_width", GetWindowSize<false>, nullptr);
    Variable_RegisterBuiltIn("browser_height", GetWindowSize<true>, nullptr);
}

void Variable_InitBuiltIns(void (*registerInstanceVariables)()) {
    // Emptying the table first lets this run more than once without adding the same names again.
    // The instance group then comes first, followed by the game and platform groups, which fixes
    // where each group's ids begin.
    Variable_FreeBuiltIns();
    Variable_RegisterInstanceGroup(registerInstanceVariables);
    Variable_RegisterGameVariables();
    Variable_RegisterPlatformVariables();
}
