// Sound actions in whichever audio engine the game options chose, and the CD actions, which
// find no CD player on this platform.
#include "engine/action/action_builtins.h"
#include "engine/code/code_error.h"
#include "engine/sound/sound.h"

CODE_BUILTIN(F_ActionSound) {
    if (!Sound_ActionPlay(ActionRounded(args, 0), ActionFlag(args, 1)))
        Code_Error_Report("Trying to play non-existing sound.", false);
}

CODE_BUILTIN(F_ActionEndSound) {
    if (!Sound_ActionStop(ActionRounded(args, 0)))
        Code_Error_Report("Trying to stop non-existing sound.", false);
}

CODE_BUILTIN(F_ActionIfSound) {
    Action_SetCondition(result, Sound_ActionIsPlaying(ActionRounded(args, 0)));
}

CODE_BUILTIN(F_ActionCdPresent) {
    Action_SetCondition(result, Sound_CdPresent());
}

CODE_BUILTIN(F_ActionCdPlaying) {
    Action_SetCondition(result, Sound_CdPlaying());
}
