// Sound actions in whichever audio engine the game options chose, and the CD actions, which
// find no CD player on this platform.
#include "engine/action/action_builtins.h"
#include "engine/code/code_error.h"
#include "engine/sound/sound.h"

namespace {

// In the newer audio engine a simple sound of priority 1; in the legacy one the sound's own
// play, reporting a sound that does not exist.
void Action_PlaySound(int32_t sound, bool loop) {
    if (!Sound_ActionPlay(sound, loop))
        Code_Error_Report("Trying to play non-existing sound.", false);
}

}  // namespace

CODE_BUILTIN(F_ActionSound) {
    Action_PlaySound(ActionRounded(args, 0), ActionFlag(args, 1));
}

CODE_BUILTIN(F_ActionEndSound) {
    if (!Sound_ActionStop(ActionRounded(args, 0)))
        Code_Error_Report("Trying to stop non-existing sound.", false);
}

CODE_BUILTIN(F_ActionIfSound) {
    Action_SetCondition(result, Sound_ActionIsPlaying(ActionRounded(args, 0)));
}

CODE_BUILTIN(F_ActionCdPlay) {
    CDAudio_Play(ActionRounded(args, 0), ActionRounded(args, 1));
}

CODE_BUILTIN(F_ActionCdStop) {
    CDAudio_Stop();
}

CODE_BUILTIN(F_ActionCdPause) {
    CDAudio_Pause();
}

CODE_BUILTIN(F_ActionCdResume) {
    CDAudio_Resume();
}

CODE_BUILTIN(F_ActionCdPresent) {
    Action_SetCondition(result, Sound_CdPresent());
}

CODE_BUILTIN(F_ActionCdPlaying) {
    Action_SetCondition(result, Sound_CdPlaying());
}
