// The sound_ builtins of the legacy sound layer and the cd_ and MCI_command builtins, in
// registration order. With the newer engine in use (or audio off) the legacy ones return at
// once, except the three 3D ones, which always look the sound up.
#include <cstdlib>
#include <cstring>

#include "engine/base/command_line.h"
#include "engine/base/game_options.h"
#include "engine/code/code_error.h"
#include "engine/sound/legacy_sound.h"
#include "engine/sound/sound_args.h"
#include "engine/sound/sound_functions.h"

namespace {

// Translates script calls into calls on the legacy sound table. Handlers that name a sound mostly
// follow one path: the idle test, a lookup by the first argument, GetHandle on the record found,
// then a Sound_ call with that handle. Where Lookup finds nothing it reports a non-fatal error and
// the handler ends. The volume set by sound_volume is kept in the sound record, where later plays
// find it. The CD and MCI handlers touch no sound record and skip the idle test.
bool LegacyIdle() {
    return g_GameOptions.NewAudio() || CommandLine_Options().noAudio;
}

// The index is rounded half to even, so 2.5 looks up sound 2 and 3.5 sound 4. Null comes back
// after the report, and callers must test for it.
CSound* Lookup(VMValue* args) {
    CSound* sound = Sound_Data(SoundArg_Int(args, 0));
    if (!sound) Code_Error_Report("Sound does not exist.", false);
    return sound;
}

void PlayLegacy(VMValue* args, bool loop) {
    if (LegacyIdle()) return;
    CSound* sound = Lookup(args);
    if (!sound) return;
    const int32_t handle = sound->GetHandle();
    Sound_Play(sound->fileName, handle, loop);
    // Sent after the play on the same handle and taken from the record, so a volume chosen by
    // sound_volume is applied to each new play.
    Sound_SetVolume(handle, sound->volume, 1);
}

CODE_BUILTIN(F_SoundPlay) {
    PlayLegacy(args, false);
}
CODE_BUILTIN(F_SoundLoop) {
    PlayLegacy(args, true);
}
CODE_BUILTIN(F_SoundStop) {
    if (LegacyIdle()) return;
    if (CSound* sound = Lookup(args)) Sound_Stop(sound->fileName, sound->GetHandle());
}
CODE_BUILTIN(F_SoundStopAll) {
    if (!LegacyIdle()) Sound_StopAll();
}
CODE_BUILTIN(F_SoundIsPlaying) {
    if (LegacyIdle()) return;
    // The answer is 0 before the lookup, so an unknown sound reads as not playing, without an
    // error report.
    VMValue_SetReal(result, 0);
    CSound* sound = Sound_Data(SoundArg_Int(args, 0));
    if (sound) VMValue_SetReal(result, Sound_IsPlaying(sound->fileName, sound->GetHandle()));
}
CODE_BUILTIN(F_SoundVolume) {
    if (LegacyIdle()) return;
    CSound* sound = Lookup(args);
    if (!sound) return;
    // Stored as well as sent, because PlayLegacy reads it back at the next play.
    sound->volume = SoundArg_Real(args, 1);
    Sound_SetVolume(sound->GetHandle(), sound->volume, 1);
}
CODE_BUILTIN(F_SoundFade) {
    if (LegacyIdle()) return;
    // The target volume is not stored in the record, so the next play applies the record's own
    // volume again.
    if (CSound* sound = Lookup(args))
        Sound_SetVolume(sound->GetHandle(), SoundArg_Real(args, 1), SoundArg_Int(args, 2));
}
CODE_BUILTIN(F_SoundNothing) {}
CODE_BUILTIN(F_SoundGlobalVolume) {
    if (!LegacyIdle()) Sound_SetMasterVolume(SoundArg_Real(args, 0));
}
CODE_BUILTIN(F_SoundPan) {
    if (LegacyIdle()) return;
    if (CSound* sound = Lookup(args)) Sound_SetPan(sound->GetHandle(), SoundArg_Real(args, 1));
}
CODE_BUILTIN(F_SoundEffectSet) {
    if (LegacyIdle()) return;
    if (CSound* sound = Lookup(args)) Sound_SetEffect(sound->GetHandle(), SoundArg_Int(args, 1));
}
// Effect parameters and 3D placement have no effect here, but still name a sound and prepare
// it.
CODE_BUILTIN(F_SoundLookupOnly) {
    if (LegacyIdle()) return;
    if (CSound* sound = Lookup(args)) sound->GetHandle();
}
CODE_BUILTIN(F_Sound3DLookup) {
    // No idle test, so velocity, distance and cone report a missing sound under the newer engine
    // too, while position goes through F_SoundLookupOnly.
    if (CSound* sound = Lookup(args)) sound->GetHandle();
}

// CD audio: no disc is ever present, so the queries answer no or 0 and the commands do nothing.
CODE_BUILTIN(F_CdNoResult) {}
CODE_BUILTIN(F_CdPresent) {
    VMValue_SetReal(result, CDAudio_Present() ? 1 : 0);
}
CODE_BUILTIN(F_CdPlaying) {
    VMValue_SetReal(result, CDAudio_Playing() ? 1 : 0);
}
CODE_BUILTIN(F_CdZero) {
    CDAudio_Present();
    VMValue_SetReal(result, 0);
}

CODE_BUILTIN(F_MciCommand) {
    // One byte more than the 255 passed on, which leaves room for the terminator; with no command
    // sent the result is an empty string.
    char answer[256] = {0};
    // Only a string is a command; anything else sends nothing.
    if (args[0].Kind() == KIND_STRING && args[0].str) Mci_SendString(args[0].str, answer, 255);
    VMValue_SetString(result, answer);
}

}  // namespace

void Sound_RegisterLegacyFunctions() {
    // The number in each row is the argument count, and a handler may read no further: sound_fade
    // has 3 and reads args 0 to 2. A handler shared by several rows must fit the smallest count
    // among them.
    static constexpr SSoundBuiltin kEntries[] = {
        {"sound_play", F_SoundPlay, 1},
        {"sound_loop", F_SoundLoop, 1},
        {"sound_stop", F_SoundStop, 1},
        {"sound_stop_all", F_SoundStopAll, 0},
        {"sound_isplaying", F_SoundIsPlaying, 1},
        {"sound_volume", F_SoundVolume, 2},
        {"sound_fade", F_SoundFade, 3},
        {"sound_pan", F_SoundPan, 2},
        {"sound_background_tempo", F_SoundNothing, 1},
        {"sound_global_volume", F_SoundGlobalVolume, 1},
        {"sound_set_search_directory", F_SoundNothing, 1},
        {"sound_effect_set", F_SoundEffectSet, 2},
        {"sound_effect_chorus", F_SoundLookupOnly, 8},
        {"sound_effect_compressor", F_SoundLookupOnly, 7},
        {"sound_effect_echo", F_SoundLookupOnly, 6},
        {"sound_effect_flanger", F_SoundLookupOnly, 8},
        {"sound_effect_gargle", F_SoundLookupOnly, 3},
        {"sound_effect_equalizer", F_SoundLookupOnly, 4},
        {"sound_effect_reverb", F_SoundLookupOnly, 5},
        {"sound_3d_set_sound_position", F_SoundLookupOnly, 4},
        {"sound_3d_set_sound_velocity", F_Sound3DLookup, 4},
        {"sound_3d_set_sound_distance", F_Sound3DLookup, 3},
        {"sound_3d_set_sound_cone", F_Sound3DLookup, 7},
        {"cd_init", F_CdNoResult, 0},
        {"cd_present", F_CdPresent, 0},
        {"cd_number", F_CdZero, 0},
        {"cd_playing", F_CdPlaying, 0},
        {"cd_paused", F_CdZero, 0},
        {"cd_track", F_CdZero, 0},
        {"cd_length", F_CdZero, 0},
        {"cd_track_length", F_CdZero, 1},
        {"cd_position", F_CdZero, 0},
        {"cd_track_position", F_CdZero, 0},
        {"cd_play", F_CdNoResult, 2},
        {"cd_stop", F_CdNoResult, 0},
        {"cd_pause", F_CdNoResult, 0},
        {"cd_resume", F_CdNoResult, 0},
        {"cd_set_position", F_CdNoResult, 1},
        {"cd_set_track_position", F_CdNoResult, 1},
        {"cd_open_door", F_CdNoResult, 0},
        {"cd_close_door", F_CdNoResult, 0},
        {"MCI_command", F_MciCommand, 1},
    };
    SoundArg_RegisterAll(kEntries);
}
