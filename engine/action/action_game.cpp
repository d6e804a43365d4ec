// Game and resource actions: ending and restarting, saving and loading, replacing a sprite,
// sound or background from a file, the cursor, full screen and the screen snapshot.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/action/action_builtins.h"
#include "engine/action/action_hooks.h"
#include "engine/base/game_options.h"
#include "engine/base/program_paths.h"
#include "engine/base/run_state.h"
#include "engine/code/code_error.h"
#include "engine/host/paths.h"
#include "engine/object/instance_resources.h"
#include "engine/room/instance_commands.h"
#include "engine/save/game_save.h"

namespace {

// The checks every replacement makes first: the resource, then the file (read from the
// game's folder, never outside it). Answers the file's full path when both pass.
std::optional<std::string> ReplacementFile(bool resourceExists, const char* file) {
    if (!resourceExists) {
        Code_Error_Report("Trying to replace non-existing resource.", false);
        return std::nullopt;
    }
    std::optional<std::string> path =
        file ? host::ResolveInside(GetGameDirectory(), file) : std::nullopt;
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error)) {
        Code_Error_Report("File does not exist.", false);
        return std::nullopt;
    }
    return path;
}

// A save file is named by text only; any other value names no file.
const char* FileNameArg(const VMValue* args) {
    if (args[0].Kind() != KIND_STRING) return nullptr;
    return args[0].str ? args[0].str : "";
}

}  // namespace

CODE_BUILTIN(F_ActionEndGame) {
    F_GameEnd_Direct();
}

CODE_BUILTIN(F_ActionRestartGame) {
    F_GameRestart_Direct();
}

// Unlike game_save and game_load, the actions answer nothing.
CODE_BUILTIN(F_ActionSaveGame) {
    if (const char* file = FileNameArg(args)) GameSave_ToFile(file);
}

CODE_BUILTIN(F_ActionLoadGame) {
    if (const char* file = FileNameArg(args)) GameLoad_FromFile(file);
}

CODE_BUILTIN(F_ActionReplaceSprite) {
    const int32_t sprite = ActionRounded(args, 0);
    SSpriteFacts facts;
    const auto path =
        ReplacementFile(Instance_SpriteFacts(sprite, &facts), Code_GetArgString(args, 1));
    const auto& replace = Action_Hooks().resources.spriteReplace;
    if (path && replace) replace(sprite, *path, ActionRounded(args, 2));
}

CODE_BUILTIN(F_ActionReplaceSound) {
    const SActionResourceHooks& hooks = Action_Hooks().resources;
    const int32_t sound = ActionRounded(args, 0);
    const bool exists = hooks.soundExists && hooks.soundExists(sound);
    const auto path = ReplacementFile(exists, Code_GetArgString(args, 1));
    if (path && hooks.soundReplace) hooks.soundReplace(sound, *path);
}

CODE_BUILTIN(F_ActionReplaceBackground) {
    const SActionResourceHooks& hooks = Action_Hooks().resources;
    const int32_t background = ActionRounded(args, 0);
    const bool exists = hooks.backgroundExists && hooks.backgroundExists(background);
    const auto path = ReplacementFile(exists, Code_GetArgString(args, 1));
    if (path && hooks.backgroundReplace) hooks.backgroundReplace(background, *path);
}

// The cursor sprite, and the system arrow shown or hidden with the game option.
CODE_BUILTIN(F_ActionSetCursor) {
    g_RunGlobals.cursorSprite = ActionRounded(args, 0);
    const bool show = ActionFlag(args, 1);
    if (show)
        g_GameOptions.flags |= option_flag::kShowCursor;
    else
        g_GameOptions.flags &= ~option_flag::kShowCursor;
    const auto& setCursor = Action_Hooks().system.setCursor;
    if (setCursor) setCursor(show ? 0 : -1);
}

// 1 windowed, 2 full screen, anything else the opposite of what it is now.
CODE_BUILTIN(F_ActionFullscreen) {
    const SActionSystemHooks& hooks = Action_Hooks().system;
    if (!hooks.setFullscreen) return;
    const int32_t mode = ActionRounded(args, 0);
    if (mode == 1 || mode == 2) return hooks.setFullscreen(mode == 2);
    hooks.setFullscreen(!(hooks.getFullscreen && hooks.getFullscreen()));
}

CODE_BUILTIN(F_ActionSnapshot) {
    const auto& save = Action_Hooks().system.screenSave;
    // A name that is no text goes on as null: the screen save reports it.
    if (save) save(Code_GetArgString(args, 0));
}
