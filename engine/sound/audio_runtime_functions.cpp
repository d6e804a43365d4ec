// The later audio_ builtins, in registration order: buffer sounds, play queues and recording,
// the listener masks, sync groups, streams and the debug view switch.
#include "engine/sound/sound_functions.h"

#include "engine/sound/audio_debug_views.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/sound_args.h"

namespace {

void SetReal(VMValue* result, double value) {
    VMValue_SetReal(result, value);
}

// The result is preset to -1, so a failed argument check leaves the script with an id that
// Audio_GetSound turns down like any negative one. The pattern has one letter per argument: six
// here, matching the 6 in the registration table.
CODE_BUILTIN(F_CreateBufferSound) {
    SetReal(result, -1);
    if (!SoundArg_Check(argc, args, "nnnnnn")) return;
    SetReal(result, Audio_CreateBufferSound(SoundArg_Int(args, 0), SoundArg_Int(args, 1),
                                            SoundArg_Int(args, 2), SoundArg_Int(args, 3),
                                            SoundArg_Int(args, 4), SoundArg_Int(args, 5)));
}
CODE_BUILTIN(F_FreeBufferSound) {
    SetReal(result, Audio_FreeBufferSound(SoundArg_Int(args, 0)));
}
// Same scheme as for buffer sounds: -1 stands until the three arguments pass the check, since 0 is
// an id in the plain sound table and could be mistaken for a result.
CODE_BUILTIN(F_CreatePlayQueue) {
    SetReal(result, -1);
    if (!SoundArg_Check(argc, args, "nnn")) return;
    SetReal(result, Audio_CreatePlayQueue(SoundArg_Int(args, 0), SoundArg_Int(args, 1),
                                          SoundArg_Int(args, 2)));
}
CODE_BUILTIN(F_FreePlayQueue) {
    SetReal(result, 0);
    if (!SoundArg_Check(argc, args, "n")) return;
    SetReal(result, Audio_FreePlayQueue(SoundArg_Int(args, 0)));
}
// The preset 0 is what a script sees when one of the four arguments is not accepted; after that
// the engine's own answer replaces it.
CODE_BUILTIN(F_QueueSound) {
    SetReal(result, 0);
    if (!SoundArg_Check(argc, args, "nnnn")) return;
    SetReal(result, Audio_QueueSound(SoundArg_Int(args, 0), SoundArg_Int(args, 1),
                                     SoundArg_Int(args, 2), SoundArg_Int(args, 3)));
}
CODE_BUILTIN(F_StartRecording) {
    SetReal(result, 0);
    if (!SoundArg_Check(argc, args, "n")) return;
    SetReal(result, Audio_StartRecording(SoundArg_Int(args, 0)));
}
CODE_BUILTIN(F_StopRecording) {
    SetReal(result, 0);
    if (!SoundArg_Check(argc, args, "n")) return;
    SetReal(result, Audio_StopRecording(SoundArg_Int(args, 0)));
}
CODE_BUILTIN(F_GetRecorderCount) {
    SetReal(result, Audio_GetRecorderCount());
}
CODE_BUILTIN(F_GetRecorderInfo) {
    SetReal(result, 0);
    if (!SoundArg_Check(argc, args, "n")) return;
    SetReal(result, Audio_GetRecorderInfo(SoundArg_Int(args, 0)));
}
// The id is read with SoundArg_Mask and then converted to int32_t, whereas the mask in the
// matching setter is passed on just as SoundArg_Mask delivers it. Keep the two forms apart when
// adding a mask builtin.
CODE_BUILTIN(F_SoundGetListenerMask) {
    SetReal(result, Audio_SoundGetListenerMask(int32_t(SoundArg_Mask(args, 0))));
}
// Nothing is written to the result here, so it keeps the value it had when the builtin was called.
// The other two mask setters do the same.
CODE_BUILTIN(F_SoundSetListenerMask) {
    Audio_SoundSetListenerMask(int32_t(SoundArg_Mask(args, 0)), SoundArg_Mask(args, 1));
}
CODE_BUILTIN(F_EmitterGetListenerMask) {
    SetReal(result, Audio_EmitterGetListenerMask(int32_t(SoundArg_Mask(args, 0))));
}
CODE_BUILTIN(F_EmitterSetListenerMask) {
    Audio_EmitterSetListenerMask(int32_t(SoundArg_Mask(args, 0)), SoundArg_Mask(args, 1));
}
// The value reaches the script as a double, which holds 32-bit integers exactly, so no mask bit is
// lost on the way.
CODE_BUILTIN(F_GetListenerMask) {
    SetReal(result, Audio_GetListenerMask());
}
CODE_BUILTIN(F_SetListenerMask) {
    Audio_SetListenerMask(SoundArg_Mask(args, 0));
}
CODE_BUILTIN(F_GetListenerInfo) {
    SetReal(result, Audio_GetListenerInfo(int(SoundArg_Mask(args, 0))));
}
CODE_BUILTIN(F_GetListenerCount) {
    SetReal(result, Audio_GetListenerCount());
}

// Sync groups: every argument checked as a real, the result preset to 0.
bool SyncArgs(VMValue* result, int argc, VMValue* args, const char* pattern) {
    // Set before the check, so the zero covers two cases: arguments that fail, and group calls
    // such as start or stop that have no result of their own.
    SetReal(result, 0);
    return SoundArg_Check(argc, args, pattern);
}
// With a good argument the result is the new group's index, or -1 from the engine when audio is
// inactive or has no sources.
CODE_BUILTIN(F_CreateSyncGroup) {
    if (SyncArgs(result, argc, args, "n"))
        SetReal(result, Audio_CreateSyncGroup(SoundArg_Flag(args, 0)));
}
// Destroying a group waits for its thread to end, so this call can block for the rest of a thread
// pass, including its sleep. The result stays 0.
CODE_BUILTIN(F_DestroySyncGroup) {
    if (SyncArgs(result, argc, args, "n")) Audio_DestroySyncGroup(SoundArg_Int(args, 0));
}
// The engine answers -1 when audio is inactive or the sound is missing, not Ogg or in an audio
// group that is not loaded. It answers 0 when the sound was added, and also when the group is
// unknown or full, so 0 alone does not prove that the sound joined.
CODE_BUILTIN(F_PlayInSyncGroup) {
    if (SyncArgs(result, argc, args, "nn"))
        SetReal(result, Audio_PlayInSyncGroup(SoundArg_Int(args, 0), SoundArg_Int(args, 1)));
}
// This leaves a request for the group's thread, which acts on it in its next pass; the music has
// not necessarily begun when the call returns. Stop, pause and resume work the same way.
CODE_BUILTIN(F_StartSyncGroup) {
    if (SyncArgs(result, argc, args, "n")) Audio_StartSyncGroup(SoundArg_Int(args, 0));
}
CODE_BUILTIN(F_PauseSyncGroup) {
    if (SyncArgs(result, argc, args, "n")) Audio_PauseSyncGroup(SoundArg_Int(args, 0));
}
CODE_BUILTIN(F_ResumeSyncGroup) {
    if (SyncArgs(result, argc, args, "n")) Audio_ResumeSyncGroup(SoundArg_Int(args, 0));
}
CODE_BUILTIN(F_StopSyncGroup) {
    if (SyncArgs(result, argc, args, "n")) Audio_StopSyncGroup(SoundArg_Int(args, 0));
}
// The position is in seconds. An unknown index gives -1 from the engine, while an argument that
// fails the check gives the preset 0.
CODE_BUILTIN(F_SyncGroupGetTrackPos) {
    if (SyncArgs(result, argc, args, "n"))
        SetReal(result, Audio_SyncGroupGetTrackPos(SoundArg_Int(args, 0)));
}
CODE_BUILTIN(F_SyncGroupDebug) {
    if (SyncArgs(result, argc, args, "n")) Audio_SetSyncDebug(SoundArg_Int(args, 0));
}
// Answers from the last start or stop request and not from the OpenAL source, so a paused group
// still reports 1.
CODE_BUILTIN(F_SyncGroupIsPlaying) {
    if (SyncArgs(result, argc, args, "n"))
        SetReal(result, Audio_SyncGroupIsPlaying(SoundArg_Int(args, 0)) ? 1 : 0);
}
// The str member is read after the "s" pattern has been accepted, because the value must be known
// to be a string before its text is used.
CODE_BUILTIN(F_CreateStream) {
    SetReal(result, 0);
    if (!SoundArg_Check(argc, args, "s")) return;
    SetReal(result, Audio_CreateStream(args[0].str));
}
CODE_BUILTIN(F_DestroyStream) {
    SetReal(result, 0);
    if (!SoundArg_Check(argc, args, "n")) return;
    SetReal(result, Audio_DestroyStream(SoundArg_Int(args, 0)));
}
// The result is 0 whether or not the switch was changed, so a script learns nothing from it.
CODE_BUILTIN(F_Debug) {
    SetReal(result, 0);
    if (!SoundArg_Check(argc, args, "n")) return;
    Audio_SetDebug(SoundArg_Flag(args, 0));
}

}  // namespace

// Ties each script name to its function and argument count. The count must agree with the highest
// argument the function reads and with the length of its check pattern: audio_queue_sound has 4
// and checks "nnnn". The array is static, so it stays in place after this function returns.
void Audio_RegisterRuntimeFunctions() {
    static constexpr SSoundBuiltin kEntries[] = {
        {"audio_create_buffer_sound", F_CreateBufferSound, 6},
        {"audio_free_buffer_sound", F_FreeBufferSound, 1},
        {"audio_create_play_queue", F_CreatePlayQueue, 3},
        {"audio_free_play_queue", F_FreePlayQueue, 1},
        {"audio_queue_sound", F_QueueSound, 4},
        {"audio_start_recording", F_StartRecording, 1},
        {"audio_stop_recording", F_StopRecording, 1},
        {"audio_get_recorder_count", F_GetRecorderCount, 0},
        {"audio_get_recorder_info", F_GetRecorderInfo, 1},
        {"audio_sound_get_listener_mask", F_SoundGetListenerMask, 1},
        {"audio_sound_set_listener_mask", F_SoundSetListenerMask, 2},
        {"audio_emitter_get_listener_mask", F_EmitterGetListenerMask, 1},
        {"audio_emitter_set_listener_mask", F_EmitterSetListenerMask, 2},
        {"audio_get_listener_mask", F_GetListenerMask, 0},
        {"audio_set_listener_mask", F_SetListenerMask, 1},
        {"audio_get_listener_info", F_GetListenerInfo, 1},
        {"audio_get_listener_count", F_GetListenerCount, 0},
        {"audio_create_sync_group", F_CreateSyncGroup, 1},
        {"audio_destroy_sync_group", F_DestroySyncGroup, 1},
        {"audio_play_in_sync_group", F_PlayInSyncGroup, 2},
        {"audio_start_sync_group", F_StartSyncGroup, 1},
        {"audio_pause_sync_group", F_PauseSyncGroup, 1},
        {"audio_resume_sync_group", F_ResumeSyncGroup, 1},
        {"audio_stop_sync_group", F_StopSyncGroup, 1},
        {"audio_sync_group_get_track_pos", F_SyncGroupGetTrackPos, 1},
        {"audio_sync_group_debug", F_SyncGroupDebug, 1},
        {"audio_sync_group_is_playing", F_SyncGroupIsPlaying, 1},
        {"audio_create_stream", F_CreateStream, 1},
        {"audio_destroy_stream", F_DestroyStream, 1},
        {"audio_debug", F_Debug, 1},
    };
    SoundArg_RegisterAll(kEntries);
}
