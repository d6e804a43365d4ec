// The sound_ resource builtins. With the newer audio engine in use only sound_exists answers
// (for the engine's sounds and live voices); the others belong to the legacy sound table and
// do nothing. With the legacy system they answer for its table, which holds no sounds until
// the legacy layer reads them.
#include "engine/sound/sound_functions.h"

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/run/game_options.h"
#include "engine/sound/audio_engine.h"

namespace {

int32_t Rounded(VMValue* args, int i) {
    return Real_RoundToInt32(VMValue_AsNumber(&args[i], 0));
}

bool Legacy() {
    return !g_GameOptions.NewAudio();
}

CODE_BUILTIN(F_SoundExists) {
    const int32_t sound = Rounded(args, 0);
    VMValue_SetReal(result, !Legacy() && Audio_SoundExists(sound) ? 1 : 0);
}

CODE_BUILTIN(F_SoundGetName) {
    if (Legacy()) VMValue_SetString(result, "<undefined>");
}

// The legacy facts: -1 for a sound the table does not hold.
CODE_BUILTIN(F_SoundFact) {
    if (Legacy()) VMValue_SetReal(result, -1);
}

CODE_BUILTIN(F_SoundNothing) {}

CODE_BUILTIN(F_SoundAdd) {
    if (Legacy()) VMValue_SetReal(result, -1);
}

CODE_BUILTIN(F_SoundReplace) {
    if (!Legacy()) return;
    Code_Error_Report("Trying to replace non-existing sound.", false);
    VMValue_SetReal(result, 0);
}

CODE_BUILTIN(F_SoundDelete) {
    if (!Legacy()) return;
    Code_Error_Report("Trying to delete non-existing sound.", false);
    VMValue_SetReal(result, 0);
}

}  // namespace

void Sound_RegisterResourceFunctions() {
    Code_Function_Register("sound_exists", F_SoundExists, 1);
    Code_Function_Register("sound_get_name", F_SoundGetName, 1);
    Code_Function_Register("sound_name", F_SoundGetName, 1);
    Code_Function_Register("sound_get_kind", F_SoundFact, 1);
    Code_Function_Register("sound_get_preload", F_SoundFact, 1);
    Code_Function_Register("sound_discard", F_SoundNothing, 1);
    Code_Function_Register("sound_restore", F_SoundNothing, 1);
    Code_Function_Register("sound_add", F_SoundAdd, 3);
    Code_Function_Register("sound_replace", F_SoundReplace, 4);
    Code_Function_Register("sound_delete", F_SoundDelete, 1);
}
