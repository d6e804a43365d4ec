// Sound actions through the audio module's hooks, and the CD actions, which find no CD
// player on this platform.
#include "engine/action/action_builtins.h"
#include "engine/action/action_hooks.h"
#include "engine/code/code_error.h"

CODE_BUILTIN(F_ActionSound) {
    const auto& play = Action_Hooks().sound.play;
    if (play && !play(ActionRounded(args, 0), ActionFlag(args, 1)))
        Code_Error_Report("Trying to play non-existing sound.", false);
}

CODE_BUILTIN(F_ActionEndSound) {
    const auto& stop = Action_Hooks().sound.stop;
    if (stop && !stop(ActionRounded(args, 0)))
        Code_Error_Report("Trying to stop non-existing sound.", false);
}

CODE_BUILTIN(F_ActionIfSound) {
    const auto& isPlaying = Action_Hooks().sound.isPlaying;
    Action_SetCondition(result, isPlaying && isPlaying(ActionRounded(args, 0)));
}

// There is no disc: present and playing both answer no; the rest do nothing.
CODE_BUILTIN(F_ActionCdAbsent) {
    Action_SetCondition(result, false);
}
