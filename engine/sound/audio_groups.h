// The audio group table as the rest of the audio module sees it: whether groups exist,
// which are loaded, the per-frame update and the end of the table.
#pragma once

#include <cstdint>

bool AudioGroup_InUse();
// Lists every sound of the sound table in its group (Audio_Prepare).
void AudioGroup_AssignSounds();
bool AudioGroup_IsLoaded(int32_t group);
// Finished loads become loaded (with their event); unloads free their data once idle.
void AudioGroup_Update();
// Waits for running loaders and frees every group.
void AudioGroup_Clear();
// True while a group's loader thread still runs.
bool AudioGroup_LoaderBusy(int32_t group);
