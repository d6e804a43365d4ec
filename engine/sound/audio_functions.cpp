// The audio_ builtins of listeners, emitters, voices and audio groups, in registration order:
// each converts its arguments and calls the audio engine, which owns every check.
#include "engine/sound/sound_functions.h"

#include <cstring>

#include "engine/buffer/buffer_args.h"
#include "engine/platform/console_log.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/sound_args.h"

bool SoundArg_Check(int argc, VMValue* args, const char* pattern) {
    return BufferArgs_Check(argc, args, pattern);
}

namespace {

void SetReal(VMValue* result, double value) {
    VMValue_SetReal(result, value);
}

CODE_BUILTIN(F_ListenerPosition) {
    Audio_ListenerSetPosition(0, SoundArg_Float(args, 0), SoundArg_Float(args, 1),
                              SoundArg_Float(args, 2));
}
CODE_BUILTIN(F_ListenerVelocity) {
    Audio_ListenerSetVelocity(0, SoundArg_Float(args, 0), SoundArg_Float(args, 1),
                              SoundArg_Float(args, 2));
}
CODE_BUILTIN(F_ListenerOrientation) {
    Audio_ListenerSetOrientation(0, SoundArg_Float(args, 0), SoundArg_Float(args, 1),
                                 SoundArg_Float(args, 2), SoundArg_Float(args, 3),
                                 SoundArg_Float(args, 4), SoundArg_Float(args, 5));
}
CODE_BUILTIN(F_EmitterPosition) {
    Audio_EmitterPosition(SoundArg_Int(args, 0), SoundArg_Float(args, 1), SoundArg_Float(args, 2),
                          SoundArg_Float(args, 3));
}
CODE_BUILTIN(F_EmitterVelocity) {
    Audio_EmitterVelocity(SoundArg_Int(args, 0), SoundArg_Float(args, 1), SoundArg_Float(args, 2),
                          SoundArg_Float(args, 3));
}
CODE_BUILTIN(F_System) {
    SetReal(result, Audio_System() ? 1 : 0);
}
CODE_BUILTIN(F_EmitterCreate) {
    SetReal(result, Audio_EmitterCreate());
}
CODE_BUILTIN(F_EmitterFree) {
    Audio_EmitterFree(SoundArg_Int(args, 0));
}
CODE_BUILTIN(F_PlaySound) {
    SetReal(result, -1);
    if (!SoundArg_Check(argc, args, "nnn")) return;
    SetReal(result, Audio_PlaySimpleSound(SoundArg_Int(args, 0), SoundArg_Real(args, 1),
                                          SoundArg_Flag(args, 2)));
}
CODE_BUILTIN(F_PlaySoundOn) {
    SetReal(result, Audio_PlaySoundOn(SoundArg_Int(args, 0), SoundArg_Int(args, 1),
                                      SoundArg_Flag(args, 2), SoundArg_Real(args, 3)));
}
CODE_BUILTIN(F_PlaySoundAt) {
    SetReal(result, Audio_PlaySoundAt(
                        SoundArg_Int(args, 0), SoundArg_Float(args, 1), SoundArg_Float(args, 2),
                        SoundArg_Float(args, 3), SoundArg_Float(args, 4), SoundArg_Float(args, 5),
                        SoundArg_Float(args, 6), SoundArg_Flag(args, 7), SoundArg_Real(args, 8)));
}
CODE_BUILTIN(F_FalloffSetModel) {
    Audio_SetFalloffModel(SoundArg_Int(args, 0));
}
CODE_BUILTIN(F_StopSound) {
    Audio_StopSound(SoundArg_Int(args, 0));
}
CODE_BUILTIN(F_PauseSound) {
    Audio_PauseSound(SoundArg_Int(args, 0));
}
CODE_BUILTIN(F_ResumeSound) {
    Audio_ResumeSound(SoundArg_Int(args, 0));
}
CODE_BUILTIN(F_PauseAll) {
    Audio_PauseAll();
}
CODE_BUILTIN(F_ResumeAll) {
    Audio_ResumeAll();
}
CODE_BUILTIN(F_IsPlaying) {
    SetReal(result, Audio_IsPlaying(SoundArg_Int(args, 0)) ? 1 : 0);
}
CODE_BUILTIN(F_IsPaused) {
    SetReal(result, Audio_IsPaused(SoundArg_Int(args, 0)) ? 1 : 0);
}
CODE_BUILTIN(F_Exists) {
    SetReal(result, Audio_Exists(SoundArg_Int(args, 0)) ? 1 : 0);
}
CODE_BUILTIN(F_MasterGain) {
    Audio_SetMasterGain(0, SoundArg_Real(args, 0));
}
CODE_BUILTIN(F_EmitterExists) {
    SetReal(result, Audio_EmitterExists(SoundArg_Int(args, 0)) ? 1 : 0);
}
CODE_BUILTIN(F_GetType) {
    SetReal(result, Audio_GetType(SoundArg_Int(args, 0)));
}
CODE_BUILTIN(F_EmitterGain) {
    Audio_EmitterGain(SoundArg_Int(args, 0), SoundArg_Real(args, 1));
}
CODE_BUILTIN(F_EmitterPitch) {
    Audio_EmitterPitch(SoundArg_Int(args, 0), SoundArg_Real(args, 1));
}
CODE_BUILTIN(F_EmitterFalloff) {
    Audio_EmitterFalloff(SoundArg_Int(args, 0), SoundArg_Float(args, 1), SoundArg_Float(args, 2),
                         SoundArg_Float(args, 3));
}
CODE_BUILTIN(F_ChannelNum) {
    Audio_SetChannelCount(SoundArg_Int(args, 0));
}

// The music builtins of an older release only say so.
template <const char* Line, bool Answers>
void DeprecatedMusic(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    RunnerConsole().Output("%s", Line);
    if (Answers) SetReal(result, 0);
}
constexpr char kPlayMusic[] = "audio_play_music :: deprecated function\n";
constexpr char kStopMusic[] = "audio_stop_music :: deprecated function\n";
constexpr char kPauseMusic[] = "audio_pause_music :: deprecated function\n";
constexpr char kResumeMusic[] = "audio_resume_music :: deprecated function\n";
constexpr char kMusicIsPlaying[] = "audio_music_is_playing :: deprecated function\n";
constexpr char kMusicGain[] = "audio_music_gain :: deprecated function\n";

CODE_BUILTIN(F_SoundGain) {
    Audio_SoundGain(SoundArg_Int(args, 0), SoundArg_Real(args, 1), SoundArg_Real(args, 2));
}
CODE_BUILTIN(F_SoundPitch) {
    Audio_SoundPitch(SoundArg_Int(args, 0), SoundArg_Real(args, 1));
}
CODE_BUILTIN(F_StopAll) {
    Audio_StopAll(false);
}
CODE_BUILTIN(F_SoundLength) {
    SetReal(result, Audio_SoundLength(SoundArg_Int(args, 0)));
}
CODE_BUILTIN(F_EmitterGetGain) {
    SetReal(result, Audio_EmitterGetGain(SoundArg_Int(args, 0)));
}
CODE_BUILTIN(F_EmitterGetPitch) {
    SetReal(result, Audio_EmitterGetPitch(SoundArg_Int(args, 0)));
}
template <int Axis>
void EmitterGetPosition(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue* args) {
    float out[3] = {0, 0, 0};
    Audio_EmitterGetPosition(SoundArg_Int(args, 0), out);
    SetReal(result, out[Axis]);
}
template <int Axis>
void EmitterGetVelocity(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue* args) {
    float out[3] = {0, 0, 0};
    Audio_EmitterGetVelocity(SoundArg_Int(args, 0), out);
    SetReal(result, out[Axis]);
}
CODE_BUILTIN(F_ListenerSetPosition) {
    Audio_ListenerSetPosition(SoundArg_Int(args, 0), SoundArg_Float(args, 1),
                              SoundArg_Float(args, 2), SoundArg_Float(args, 3));
}
CODE_BUILTIN(F_ListenerSetVelocity) {
    Audio_ListenerSetVelocity(SoundArg_Int(args, 0), SoundArg_Float(args, 1),
                              SoundArg_Float(args, 2), SoundArg_Float(args, 3));
}
CODE_BUILTIN(F_ListenerSetOrientation) {
    Audio_ListenerSetOrientation(SoundArg_Int(args, 0), SoundArg_Float(args, 1),
                                 SoundArg_Float(args, 2), SoundArg_Float(args, 3),
                                 SoundArg_Float(args, 4), SoundArg_Float(args, 5),
                                 SoundArg_Float(args, 6));
}
CODE_BUILTIN(F_ListenerGetData) {
    SetReal(result, Audio_ListenerGetData(SoundArg_Int(args, 0)));
}
CODE_BUILTIN(F_SetMasterGain) {
    Audio_SetMasterGain(SoundArg_Int(args, 0), SoundArg_Real(args, 1));
}
CODE_BUILTIN(F_GetMasterGain) {
    SetReal(result, Audio_GetMasterGain(SoundArg_Int(args, 0)));
}
CODE_BUILTIN(F_SoundGetGain) {
    SetReal(result, Audio_SoundGetGain(SoundArg_Int(args, 0)));
}
CODE_BUILTIN(F_SoundGetPitch) {
    SetReal(result, Audio_SoundGetPitch(SoundArg_Int(args, 0)));
}
CODE_BUILTIN(F_GetName) {
    VMValue_SetString(result, Audio_GetName(SoundArg_Int(args, 0)).c_str());
}
CODE_BUILTIN(F_SetTrackPosition) {
    Audio_SetTrackPosition(SoundArg_Int(args, 0), SoundArg_Real(args, 1));
}
CODE_BUILTIN(F_GetTrackPosition) {
    SetReal(result, Audio_GetTrackPos(SoundArg_Int(args, 0)));
}
CODE_BUILTIN(F_GroupLoad) {
    SetReal(result, Audio_GroupLoad(SoundArg_Int(args, 0)) ? 1 : 0);
}
CODE_BUILTIN(F_GroupUnload) {
    SetReal(result, Audio_GroupUnload(SoundArg_Int(args, 0)) ? 1 : 0);
}
CODE_BUILTIN(F_GroupIsLoaded) {
    SetReal(result, Audio_GroupIsLoaded(SoundArg_Int(args, 0)) ? 1 : 0);
}
CODE_BUILTIN(F_GroupLoadProgress) {
    SetReal(result, Audio_GroupLoadProgress(SoundArg_Int(args, 0)));
}
CODE_BUILTIN(F_GroupName) {
    VMValue_SetString(result, Audio_GroupName(SoundArg_Int(args, 0)).c_str());
}
CODE_BUILTIN(F_GroupStopAll) {
    Audio_StopGroup(SoundArg_Int(args, 0));
}
CODE_BUILTIN(F_GroupSetGain) {
    if (!SoundArg_Check(argc, args, "nnn")) return;
    Audio_GroupSetGain(SoundArg_Int(args, 0), SoundArg_Real(args, 1), SoundArg_Real(args, 2));
}

}  // namespace

void Audio_RegisterPlaybackFunctions() {
    static constexpr SSoundBuiltin kEntries[] = {
        {"audio_listener_position", F_ListenerPosition, 3},
        {"audio_listener_velocity", F_ListenerVelocity, 3},
        {"audio_listener_orientation", F_ListenerOrientation, 6},
        {"audio_emitter_position", F_EmitterPosition, 4},
        {"audio_emitter_velocity", F_EmitterVelocity, 4},
        {"audio_system", F_System, 0},
        {"audio_emitter_create", F_EmitterCreate, 0},
        {"audio_emitter_free", F_EmitterFree, 1},
        {"audio_play_sound", F_PlaySound, 3},
        {"audio_play_sound_on", F_PlaySoundOn, 4},
        {"audio_play_sound_at", F_PlaySoundAt, 9},
        {"audio_falloff_set_model", F_FalloffSetModel, 1},
        {"audio_stop_sound", F_StopSound, 1},
        {"audio_pause_sound", F_PauseSound, 1},
        {"audio_resume_sound", F_ResumeSound, 1},
        {"audio_pause_all", F_PauseAll, 0},
        {"audio_resume_all", F_ResumeAll, 0},
        {"audio_is_playing", F_IsPlaying, 1},
        {"audio_is_paused", F_IsPaused, 1},
        {"audio_exists", F_Exists, 1},
        {"audio_master_gain", F_MasterGain, 1},
        {"audio_emitter_exists", F_EmitterExists, 1},
        {"audio_get_type", F_GetType, 1},
        {"audio_emitter_gain", F_EmitterGain, 2},
        {"audio_emitter_pitch", F_EmitterPitch, 2},
        {"audio_emitter_falloff", F_EmitterFalloff, 4},
        {"audio_channel_num", F_ChannelNum, 1},
        {"audio_play_music", DeprecatedMusic<kPlayMusic, false>, 2},
        {"audio_stop_music", DeprecatedMusic<kStopMusic, false>, 0},
        {"audio_pause_music", DeprecatedMusic<kPauseMusic, false>, 0},
        {"audio_resume_music", DeprecatedMusic<kResumeMusic, false>, 0},
        {"audio_music_is_playing", DeprecatedMusic<kMusicIsPlaying, true>, 0},
        {"audio_music_gain", DeprecatedMusic<kMusicGain, false>, 2},
        {"audio_sound_gain", F_SoundGain, 3},
        {"audio_sound_pitch", F_SoundPitch, 2},
        {"audio_stop_all", F_StopAll, 0},
        {"audio_sound_length", F_SoundLength, 1},
        {"audio_emitter_get_gain", F_EmitterGetGain, 1},
        {"audio_emitter_get_pitch", F_EmitterGetPitch, 1},
        {"audio_emitter_get_x", EmitterGetPosition<0>, 1},
        {"audio_emitter_get_y", EmitterGetPosition<1>, 1},
        {"audio_emitter_get_z", EmitterGetPosition<2>, 1},
        {"audio_emitter_get_vx", EmitterGetVelocity<0>, 1},
        {"audio_emitter_get_vy", EmitterGetVelocity<1>, 1},
        {"audio_emitter_get_vz", EmitterGetVelocity<2>, 1},
        {"audio_listener_set_position", F_ListenerSetPosition, 4},
        {"audio_listener_set_velocity", F_ListenerSetVelocity, 4},
        {"audio_listener_set_orientation", F_ListenerSetOrientation, 7},
        {"audio_listener_get_data", F_ListenerGetData, 1},
        {"audio_set_master_gain", F_SetMasterGain, 2},
        {"audio_get_master_gain", F_GetMasterGain, 1},
        {"audio_sound_get_gain", F_SoundGetGain, 1},
        {"audio_sound_get_pitch", F_SoundGetPitch, 1},
        {"audio_get_name", F_GetName, 1},
        {"audio_sound_set_track_position", F_SetTrackPosition, 2},
        {"audio_sound_get_track_position", F_GetTrackPosition, 1},
        {"audio_group_load", F_GroupLoad, 1},
        {"audio_group_unload", F_GroupUnload, 1},
        {"audio_group_is_loaded", F_GroupIsLoaded, 1},
        {"audio_group_load_progress", F_GroupLoadProgress, 1},
        {"audio_group_name", F_GroupName, 1},
        {"audio_group_stop_all", F_GroupStopAll, 1},
        {"audio_group_set_gain", F_GroupSetGain, 3},
    };
    SoundArg_RegisterAll(kEntries);
}
