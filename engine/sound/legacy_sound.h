// The legacy sound layer: the table of legacy sound resources (filled from the game data when
// its options do not select the newer engine, or by sound_add at run time), the playback slots
// over the sound device with per-frame volume fades, and the music and CD players, which find
// no multimedia command interface on this platform.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SLegacySample;

struct CSound {
    int32_t kind = -1;
    std::string extension;           // with the dot, as ".wav"
    std::string fileName;            // without folders
    std::vector<uint8_t> fileBytes;  // sounds loaded from a file
    bool preload = true;
    int32_t effects = 0;
    double volume = 1.0;
    double pan = 0.0;
    int32_t handle = -1;                // playback slot; -1: not prepared
    const uint8_t* embedded = nullptr;  // the game data's sound file image
    uint32_t embeddedSize = 0;
    int32_t audioIndex = -1;

    void Clear();
    // Loads the slot on first use; the slot, still -1 when nothing could be made.
    int32_t GetHandle();
    void Prepare();
    // Gives the slot back, so the sound is prepared again when next used.
    void Discard();
};

// ---- the table
void Sound_Clear();
// The game data's sound records and their AUDO entries (legacy games only).
void Sound_Init();
void Wave_Init();
void Sound_PrepareSounds();
int Sound_Count();
bool Sound_Exists(int32_t index);
CSound* Sound_Data(int32_t index);
int32_t Sound_Find(const char* name);
std::string Sound_GetName(int32_t index);
// -1 when the file cannot be loaded (the slot stays, as the table's count does).
int32_t Sound_Add(const char* path, int32_t kind, bool preload);
bool Sound_Replace(int32_t index, const char* path, int32_t kind, bool preload);
bool Sound_Delete(int32_t index);
void Sound_Shutdown();

// ---- the playback slots and the device
// The first free slot, else one more; a multimedia kind (3) is kept as kind 1, left to the
// music player.
int32_t Sound_AllocSlot(int32_t kind);
int32_t Sound_LoadFromMemory(const uint8_t* data, uint32_t size, int32_t kind);
int32_t Sound_LoadFromStream(const uint8_t* data, uint32_t size, int32_t kind);
void Sound_ResetSlots();
// Cuts or grows the table to this many slots, freeing the samples of slots cut off (0 frees it).
void Sound_SetSlotCount(int32_t count);
// Stops and frees a slot's sample and lets the slot be allocated again; other slots ignored.
void Sound_ReleaseSlot(int32_t slot);
void Sound_Play(const std::string& fileName, int32_t slot, bool loop);
void Sound_Stop(const std::string& fileName, int32_t slot);
bool Sound_IsPlaying(const std::string& fileName, int32_t slot);
void Sound_StopAll();
void Sound_SetVolume(int32_t slot, double volume, int32_t milliseconds);
void Sound_SetMasterVolume(double volume);
// Pan and effect flags, the release of a handle and the platform's sound start-up: this device
// has nothing to do for them (a slot stays taken until the device resets).
void Sound_SetPan(int32_t slot, double pan);
void Sound_SetEffect(int32_t slot, int32_t effects);
void Sound_FreeHandle(int32_t slot);
void Sound_InitPlatform();
// The per-frame fade step.
void SoundHardware_Tick();
// Every sample's sources and buffers deleted (before the device closes).
void SoundHardware_FreeSamples();

// ---- the multimedia command interface, absent here: every command answers "" and fails
int Mci_SendString(const char* command, char* answer, int answerSize);
bool CDAudio_Present();
bool CDAudio_Playing();
