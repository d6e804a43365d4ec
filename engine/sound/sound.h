// The sound module's start, frame and end as the runner calls them: the sound device opened
// once per pass (or the silent run when there is none), the per-frame update, and the hand-off
// of the game data's sound chunks to the audio engine.
#pragma once

#include <cstdint>

struct SRunnerHooks;

// Opens the default device and context and starts the audio engine on it. Under -noaudio,
// or when no device opens, the run goes on silent after one console line.
void Sound_CreateHardware();
// Stops the audio engine and closes the device (when it opened); always true.
bool Sound_QuitHardware();
// Once per frame before the game step.
void Sound_Update();
// The sound chunks of the walk go to the engine the game options chose.
void Sound_LoadChunk(unsigned tag);
// Installs the sound steps of the loader (chunk hand-off, preparation).
void Sound_InstallLoaderServices();
void Sound_InstallRunnerHooks(SRunnerHooks& hooks);

// The sound actions, in whichever engine the game options chose. Play and stop answer false
// only when the legacy table has no such sound (the newer engine reports its own errors).
bool Sound_ActionPlay(int32_t sound, bool loop);
bool Sound_ActionStop(int32_t sound);
bool Sound_ActionIsPlaying(int32_t sound);
// The CD actions' questions: there is no CD player on this platform.
bool Sound_CdPresent();
bool Sound_CdPlaying();
// The CD player's commands: each does nothing without a disc, and the media control stand-in
// never has one.
void CDAudio_Play(int32_t first, int32_t last);
void CDAudio_Stop();
void CDAudio_Pause();
void CDAudio_Resume();
