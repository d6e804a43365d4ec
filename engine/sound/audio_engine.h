// The audio engine's operations as the rest of the runner and the sound builtins call them:
// start and end, the sound table, voices, gains and pitch, track positions, the listener,
// emitters, falloff models, audio groups and the per-frame tick. Ids follow one space: sound
// indices from 0, buffer sounds from 100000, play queues from 200000, streams from 300000
// and voices from 400001.
#pragma once

#include <cstdint>
#include <string>

// ---- start and end
// Marks the engine not in use under audio off; otherwise makes the listener and the sources.
void Audio_Init();
void Audio_CreateSources(int count);
void Audio_SetChannelCount(int count);
void Audio_Shutdown();
void Audio_Tick();
// Logs a pending OpenAL error with the label (null: none) and clears it.
void Audio_CheckALError(const char* label);
// Audio off: -noaudio, or no sound device could be opened.
void Audio_SetOff(bool off);
bool Audio_IsOff();
// 1 when the newer engine plays the game's sounds.
bool Audio_System();

// ---- the sound table (filled from the game data's SOND, AUDO and AGRP records)
void Audio_Load();
void Audio_BindGameEntries();
void Audio_Prepare();
int Audio_SoundCount();
int32_t Audio_FindSound(const char* name);
std::string Audio_GetName(int32_t id);
int Audio_GetType(int32_t id);
double Audio_SoundLength(int32_t id);
bool Audio_SoundExists(int32_t id);

// ---- playing
int32_t Audio_PlaySimpleSound(int32_t sound, double priority, bool loop);
int32_t Audio_PlaySoundAt(int32_t sound, float x, float y, float z, float referenceDistance,
                          float maxDistance, float factor, bool loop, double priority);
int32_t Audio_PlaySoundOn(int32_t emitter, int32_t sound, bool loop, double priority);

// ---- stopping, pausing
void Audio_StopSound(int32_t id);
void Audio_StopAll(bool immediate);
void Audio_StopGroup(int32_t group);
void Audio_PauseSound(int32_t id);
void Audio_ResumeSound(int32_t id);
void Audio_PauseAll();
void Audio_ResumeAll();

// ---- queries
bool Audio_IsPlaying(int32_t id);
bool Audio_IsPaused(int32_t id);
bool Audio_Exists(int32_t id);

// ---- gain, pitch, position
void Audio_SoundGain(int32_t id, double gain, double milliseconds);
double Audio_SoundGetGain(int32_t id);
void Audio_SoundPitch(int32_t id, double pitch);
double Audio_SoundGetPitch(int32_t id);
void Audio_SetTrackPosition(int32_t id, double seconds);
double Audio_GetTrackPos(int32_t id);

// ---- listener and masks
void Audio_ListenerSetPosition(int listener, float x, float y, float z);
void Audio_ListenerSetVelocity(int listener, float vx, float vy, float vz);
void Audio_ListenerSetOrientation(int listener, float atX, float atY, float atZ, float upX,
                                  float upY, float upZ);
// A new ds_map of the listener's values, -1 for any listener but 0.
int Audio_ListenerGetData(int listener);
void Audio_SetMasterGain(int listener, double gain);
double Audio_GetMasterGain(int listener);
int Audio_GetListenerCount();
int Audio_GetListenerInfo(int index);
uint32_t Audio_GetListenerMask();
void Audio_SetListenerMask(uint32_t mask);
uint32_t Audio_SoundGetListenerMask(int32_t voiceId);
void Audio_SoundSetListenerMask(int32_t voiceId, uint32_t mask);
uint32_t Audio_EmitterGetListenerMask(int32_t emitter);
void Audio_EmitterSetListenerMask(int32_t emitter, uint32_t mask);
void Audio_SetFalloffModel(int model);

// ---- emitters
int32_t Audio_EmitterCreate();
void Audio_EmitterFree(int32_t emitter);
bool Audio_EmitterExists(int32_t emitter);
void Audio_EmitterPosition(int32_t emitter, float x, float y, float z);
void Audio_EmitterVelocity(int32_t emitter, float vx, float vy, float vz);
void Audio_EmitterGetPosition(int32_t emitter, float out[3]);
void Audio_EmitterGetVelocity(int32_t emitter, float out[3]);
void Audio_EmitterFalloff(int32_t emitter, float referenceDistance, float maxDistance,
                          float factor);
void Audio_EmitterGain(int32_t emitter, double gain);
double Audio_EmitterGetGain(int32_t emitter);
void Audio_EmitterPitch(int32_t emitter, double pitch);
double Audio_EmitterGetPitch(int32_t emitter);

// ---- audio groups
void AudioGroup_Load();
bool Audio_GroupLoad(int32_t group);
bool Audio_GroupUnload(int32_t group);
bool Audio_GroupIsLoaded(int32_t group);
double Audio_GroupLoadProgress(int32_t group);
std::string Audio_GroupName(int32_t group);
void Audio_GroupSetGain(int32_t group, double gain, double milliseconds);
bool Audio_GroupIsIdle(int32_t group);

// ---- sounds made at run time: buffer sounds, play queues and streams
// Formats are buffer_u8 (1) and buffer_s16 (4); layouts 0 mono, 1 stereo, 2 3D (mono).
int32_t Audio_CreateBufferSound(int32_t buffer, int32_t format, int32_t rate, int32_t offset,
                                int32_t length, int32_t layout);
int Audio_FreeBufferSound(int32_t id);
int32_t Audio_CreatePlayQueue(int32_t format, int32_t rate, int32_t layout);
// The queue's voice id, -1 when nothing was queued.
int32_t Audio_QueueSound(int32_t queue, int32_t buffer, int32_t offset, int32_t length);
int Audio_FreePlayQueue(int32_t queue);
int32_t Audio_CreateStream(const char* fileName);
int Audio_DestroyStream(int32_t id);

// ---- sync groups: Ogg sounds played in lock-step by a thread of the group's own
// -1 when the engine is not in use.
int32_t Audio_CreateSyncGroup(bool loop);
// 0 when added (or the group does not exist), -1 for a sound that cannot join.
int Audio_PlayInSyncGroup(int32_t group, int32_t sound);
void Audio_StartSyncGroup(int32_t group);
void Audio_StopSyncGroup(int32_t group);
void Audio_PauseSyncGroup(int32_t group);
void Audio_ResumeSyncGroup(int32_t group);
bool Audio_SyncGroupIsPlaying(int32_t group);
// Seconds played; -1 for no such group.
double Audio_SyncGroupGetTrackPos(int32_t group);
void Audio_DestroySyncGroup(int32_t group);

// ---- recording from capture devices (16 kHz, 16-bit mono)
// Refreshes the device list; answers its length.
int Audio_EnumerateRecorders();
int Audio_GetRecorderCount();
// A new ds_map describing the device, -1 for an index the last list does not hold.
int Audio_GetRecorderInfo(int index);
// The recorder's slot, -1 on failure.
int Audio_StartRecording(int index);
// 0, or -1 when that slot is not recording.
int Audio_StopRecording(int slot);
