// The achievement, score-posting and cloud builtins: a front that checks its arguments for a
// platform service layer that has nothing behind it here, so nothing is posted or saved.
#include <string>

#include "engine/async/async_requests.h"
#include "engine/code/builtin_check.h"
#include "engine/code/code_function.h"
#include "engine/ondo/achievement_cache.h"
#include "engine/ondo/ondo_functions.h"
#include "engine/platform/console_log.h"
#include "engine/support/load_save_files.h"

namespace {

// Registers script builtins that mostly check their arguments and answer 0. Each handler that
// checks arguments stores 0 first, so a failed check leaves a defined result. The exceptions are
// the availability query, which reads the flag held by the achievement cache, and the cloud
// requests, which answer with an upcoming async id. Achievement_RegisterFunctions binds the names
// to the handlers, several names often sharing one.
CODE_BUILTIN(F_NoArguments) {
    VMValue_SetReal(result, 0);
    Builtin_CheckCount(argc, 0);
}

// A wrong argument count gives 0, the same answer as when achievements are unavailable.
CODE_BUILTIN(F_Available) {
    VMValue_SetReal(result, 0);
    if (Builtin_CheckCount(argc, 0)) VMValue_SetReal(result, Achievements_Available() ? 1 : 0);
}

// name and a number; the post, increment or score goes to the platform only while
// achievements are available, which they never are here.
CODE_BUILTIN(F_NameAndNumber) {
    VMValue_SetReal(result, 0);
    Builtin_CheckArgs(argc, args, "sr");
}

// The arguments are not looked at; the call leaves its trace on the console and answers 0.
CODE_BUILTIN(F_AchievementEvent) {
    RunnerConsole().Output("Calling F_Ondo_AchievementEvent\n");
    VMValue_SetReal(result, 0);
}

CODE_BUILTIN(F_MapAchievement) {
    VMValue_SetReal(result, 0);
    // The outcome of the check is not needed here, since 0 is the answer either way.
    Builtin_CheckCount(argc, 2);
}

CODE_BUILTIN(F_MapLeaderboard) {
    VMValue_SetReal(result, 0);
    // Two or three arguments pass. Any other count, such as 1 or 4, goes to the check against 3,
    // which it cannot meet.
    if (argc != 2 && argc != 3) Builtin_CheckCount(argc, 3);
}

// Reads neither the arguments nor their count, which lets one handler serve names registered with
// anything from 0 to 5 arguments.
CODE_BUILTIN(F_Zero) {
    VMValue_SetReal(result, 0);
}

// The cloud requests take no record: their id is the one the next request of any kind gets.
CODE_BUILTIN(F_CloudStringSave) {
    VMValue_SetReal(result, 0);
    // The id is looked at, not used up, so two saves in a row with no other request between them
    // answer the same id.
    if (Builtin_CheckArgs(argc, args, "ss")) VMValue_SetReal(result, Async_PeekNextId());
}

CODE_BUILTIN(F_CloudFileSave) {
    VMValue_SetReal(result, 0);
    // This must come before args[0] is read, since the call may have been made with fewer
    // arguments or other types.
    if (!Builtin_CheckArgs(argc, args, "ss")) return;
    // A string argument may hold a null pointer; it is treated as the empty name.
    const char* name = args[0].str ? args[0].str : "";
    const std::string path = LoadSave_ExistingPath(name);
    // No path was found, so the message can show just the name as given; the later failure shows
    // the resolved path.
    if (path.empty()) {
        RunnerConsole().Output("ERROR!!! :: Failed to open file: %s\n", name);
        return;
    }
    // The contents are read only to prove that the file can be read, then discarded. A failure
    // leaves the result at 0, so the caller can tell it from a request id.
    if (!LoadSave_ReadWholeFile(path)) {
        RunnerConsole().Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        return;
    }
    VMValue_SetReal(result, Async_PeekNextId());
}

// Takes no arguments and checks none, so the id is the answer whatever was passed.
CODE_BUILTIN(F_CloudSynchronise) {
    VMValue_SetReal(result, Async_PeekNextId());
}

}  // namespace

// The older Ondo_ names and the achievement_ names must stay bound to the same handler to behave
// alike.
void Achievement_RegisterFunctions() {
    Code_Function_Register("achievement_login", F_NoArguments, 0);
    Code_Function_Register("Ondo_LoginAchievements", F_NoArguments, 0);
    Code_Function_Register("achievement_logout", F_NoArguments, 0);
    Code_Function_Register("Ondo_LogoutAchievements", F_NoArguments, 0);
    Code_Function_Register("achievement_available", F_Available, 0);
    Code_Function_Register("Ondo_AchievementsAvailable", F_Available, 0);
    Code_Function_Register("achievement_login_status", F_NoArguments, 0);
    Code_Function_Register("Ondo_OF_IsOnline", F_NoArguments, 0);
    Code_Function_Register("achievement_post", F_NameAndNumber, 2);
    Code_Function_Register("Ondo_PostAchievement", F_NameAndNumber, 2);
    Code_Function_Register("achievement_increment", F_NameAndNumber, 2);
    Code_Function_Register("achievement_post_score", F_NameAndNumber, 2);
    Code_Function_Register("Ondo_PostScore", F_NameAndNumber, 2);
    Code_Function_Register("achievement_event", F_AchievementEvent, 1);
    Code_Function_Register("achievement_map_achievement", F_MapAchievement, 2);
    Code_Function_Register("Ondo_OF_AddAchievement", F_MapAchievement, 2);
    // Registered with 3, although the handler itself also accepts 2.
    Code_Function_Register("achievement_map_leaderboard", F_MapLeaderboard, 3);
    Code_Function_Register("Ondo_OF_AddLeaderboard", F_MapLeaderboard, 3);
    Code_Function_Register("achievement_show", F_Zero, 2);
    Code_Function_Register("achievement_load_leaderboard", F_Zero, 4);
    Code_Function_Register("achievement_get_pic", F_Zero, 1);
    Code_Function_Register("achievement_get_info", F_Zero, 1);
    Code_Function_Register("achievement_send_challenge", F_Zero, 5);
    Code_Function_Register("achievement_show_challenge_notifications", F_Zero, 3);
    Code_Function_Register("achievement_show_achievements", F_Zero, 0);
    Code_Function_Register("achievement_show_leaderboards", F_Zero, 0);
    Code_Function_Register("achievement_load_friends", F_Zero, 0);
    Code_Function_Register("achievement_load_progress", F_Zero, 0);
    Code_Function_Register("achievement_get_challenges", F_Zero, 0);
    Code_Function_Register("achievement_reset", F_Zero, 0);
    Code_Function_Register("cloud_file_save", F_CloudFileSave, 2);
    Code_Function_Register("cloud_string_save", F_CloudStringSave, 2);
    Code_Function_Register("cloud_synchronise", F_CloudSynchronise, 0);
}
