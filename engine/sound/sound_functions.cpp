// The sound_ resource builtins and the sound group's registration. With the newer audio
// engine in use only sound_exists answers (for the engine's sounds and live voices) and
// sound_get_name finds no name; the others belong to the legacy sound table and do nothing. With
// the legacy system the queries answer for its table.
#include "engine/sound/sound_functions.h"

#include "engine/base/game_options.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/legacy_sound.h"

namespace {

int32_t Rounded(VMValue* args, int i) {
    return Real_RoundToInt32(VMValue_AsNumber(&args[i], 0));
}

// A switch is on from 0.5 up.
bool Flag(VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0) >= 0.5;
}

bool Legacy() {
    return !g_GameOptions.NewAudio();
}

CODE_BUILTIN(F_SoundExists) {
    const int32_t sound = Rounded(args, 0);
    const bool exists = Legacy() ? Sound_Exists(sound) : Audio_SoundExists(sound);
    VMValue_SetReal(result, exists ? 1 : 0);
}

// The newer engine's sounds are not in the legacy table, so they have no name here.
CODE_BUILTIN(F_SoundGetName) {
    VMValue_SetString(result, Legacy() ? Sound_GetName(Rounded(args, 0)).c_str() : "<undefined>");
}

// The legacy facts: -1 for a sound the table does not hold.
CODE_BUILTIN(F_SoundKind) {
    if (!Legacy()) return;
    const CSound* sound = Sound_Data(Rounded(args, 0));
    VMValue_SetReal(result, sound ? sound->kind : -1);
}

CODE_BUILTIN(F_SoundPreload) {
    if (!Legacy()) return;
    const CSound* sound = Sound_Data(Rounded(args, 0));
    VMValue_SetReal(result, sound ? (sound->preload ? 1 : 0) : -1);
}

CODE_BUILTIN(F_SoundDiscard) {
    if (!Legacy()) return;
    if (CSound* sound = Sound_Data(Rounded(args, 0))) sound->Discard();
}

// A sound still prepared keeps its slot: preparing it twice would hold two.
CODE_BUILTIN(F_SoundRestore) {
    if (!Legacy()) return;
    if (CSound* sound = Sound_Data(Rounded(args, 0))) sound->GetHandle();
}

// A file name only as a string; anything else names no file.
const char* FileName(VMValue* args, int i) {
    return args[i].Kind() == KIND_STRING ? args[i].str : nullptr;
}

CODE_BUILTIN(F_SoundAdd) {
    if (!Legacy()) return;
    VMValue_SetReal(result, Sound_Add(FileName(args, 0), Rounded(args, 1), Flag(args, 2)));
}

CODE_BUILTIN(F_SoundReplace) {
    if (!Legacy()) return;
    const int32_t index = Rounded(args, 0);
    if (!Sound_Exists(index)) {
        Code_Error_Report("Trying to replace non-existing sound.", false);
        VMValue_SetReal(result, 0);
        return;
    }
    const bool loaded = Sound_Replace(index, FileName(args, 1), Rounded(args, 2), Flag(args, 3));
    VMValue_SetReal(result, loaded ? 1 : 0);
}

CODE_BUILTIN(F_SoundDelete) {
    if (!Legacy()) return;
    if (Sound_Delete(Rounded(args, 0))) {
        VMValue_SetReal(result, 1);
        return;
    }
    Code_Error_Report("Trying to delete non-existing sound.", false);
    VMValue_SetReal(result, 0);
}

}  // namespace

void Sound_RegisterResourceFunctions() {
    Code_Function_Register("sound_exists", F_SoundExists, 1);
    Code_Function_Register("sound_get_name", F_SoundGetName, 1);
    Code_Function_Register("sound_name", F_SoundGetName, 1);
    Code_Function_Register("sound_get_kind", F_SoundKind, 1);
    Code_Function_Register("sound_get_preload", F_SoundPreload, 1);
    Code_Function_Register("sound_discard", F_SoundDiscard, 1);
    Code_Function_Register("sound_restore", F_SoundRestore, 1);
    Code_Function_Register("sound_add", F_SoundAdd, 3);
    Code_Function_Register("sound_replace", F_SoundReplace, 4);
    Code_Function_Register("sound_delete", F_SoundDelete, 1);
}

void InitSoundFunctions() {
    Sound_RegisterLegacyFunctions();
    Audio_RegisterPlaybackFunctions();
    Audio_RegisterRuntimeFunctions();
}
