// The audio engine's one state record and the helpers its files share: the sound and voice
// lookups, the fade length and the OpenAL source calls. Internal to the audio module.
#pragma once

#include <AL/al.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sound/audio_types.h"

struct SAudioEngine {
    bool off = false;    // -noaudio or no device: every operation fails at once
    bool inUse = false;  // the newer engine plays the game's sounds
    std::vector<ALuint> sources;
    int voiceLimit = 0;
    std::vector<std::unique_ptr<SAudioVoice>> voices;
    uint32_t nextVoiceId = kAudioFirstVoiceId + 1;
    uint32_t listenerMask = 1;
    std::unique_ptr<SAudioListener> listener;
    std::vector<std::unique_ptr<SAudioEmitter>> emitters;
    std::vector<std::unique_ptr<SAudioSound>> sounds;  // null: no sound at that index
    std::vector<std::string> names;
    std::vector<bool> named;
    std::vector<std::unique_ptr<SAudioSound>> bufferSounds, queues, streams;
    // Destroyed streams whose stream thread may still read them: freed once no voice of that
    // id plays or stops any more.
    std::vector<std::pair<int32_t, std::unique_ptr<SAudioSound>>> retiredStreams;
};

SAudioEngine& Audio_State();
inline bool Audio_Active() {
    const SAudioEngine& a = Audio_State();
    return !a.off && a.inUse;
}

SAudioSound* Audio_GetSound(int32_t id);
SAudioVoice* Audio_FindVoice(int32_t voiceId);
bool Audio_IsQueueId(int32_t id);
bool Audio_VoiceIsPlaying(const SAudioVoice* voice);
bool Audio_VoiceIsPaused(const SAudioVoice* voice);
void Audio_StopVoice(SAudioVoice* voice, bool immediate);
void Audio_ReleaseVoice(SAudioVoice* voice);
void Audio_PauseVoice(SAudioVoice* voice);
void Audio_ResumeVoice(SAudioVoice* voice);
void Audio_SetVoiceGain(SAudioVoice* voice, double gain, double milliseconds);
void Audio_ApplyVoiceGain(SAudioVoice* voice);
void Audio_ApplySoundGain(int32_t soundId);
SAudioVoice* Audio_AllocVoice(SAudioSound* sound, int32_t soundId, float priority);
bool Audio_StartVoice(SAudioSound* sound, SAudioVoice* voice);
// Frames a fade of that many milliseconds takes at the current room speed (at least 1).
int Audio_FadeFrames(double milliseconds);
// Steps every running sound fade once (clamped to 0..1).
void Audio_StepSoundFades();
// Steps voice fades and stop countdowns and sets every voice's source gain.
void Audio_UpdateVoices();
// Copies emitter positions to their voices and clears voices that no longer play.
void Audio_UpdateEmitters();
void Audio_UpdateListener();
// Ensures a streamed sound's file is looked up in the program folder.
void Audio_ResolveStreamPath(SAudioSound* sound);
// Prepares one sound of a group: a buffer for WAV data, the Ogg data pointers otherwise.
void Audio_PrepareSound(SAudioSound* sound, int32_t group);
// Checks a RIFF WAVE image before it is handed to the decoder; false with a reason.
bool Audio_CheckWave(const uint8_t* data, uint32_t size, std::string* reason);
// One AUDO entry as a view: the sound file image and its size; null data for none.
struct SAudioEntryView {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
};
// Binds every sound of the group (every sound when no groups are declared) to its entry.
void Audio_WAVs(const std::vector<SAudioEntryView>& entries, int32_t group);
// Unqueues the processed buffers of a play queue's voice, frees their buffer sounds and posts
// one playback event per buffer when the voice plays a queue.
void Audio_UnqueueProcessed(SAudioVoice* voice, int32_t queueId, bool shutdown);
// The voice a play queue plays on; null before its first buffer or after the voice was taken.
SAudioVoice* Audio_QueueVoice(int32_t queueId);
// Per frame: finished queue buffers reported, destroyed streams freed once silent.
void Audio_UpdateRuntimeSounds();
// At shut-down, after the stream threads ended: engine buffers given back, retired streams freed.
void Audio_ReleaseRuntimeSounds();
// A source that plays at the listener: relative, at the origin, unmoving, at the far distance.
void Audio_SetListenerSource(ALuint source, float gain, float pitch);
// Clears the pending OpenAL error; true when there was one (its code in *code).
bool Audio_TakeALError(ALenum* code);
