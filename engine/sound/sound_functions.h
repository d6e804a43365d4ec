// The sound module's builtins: the sound_ names of the resource group.
#pragma once

// Registered by the resource group between the background_ and font_ names.
void Sound_RegisterResourceFunctions();

// The sound group, in its registration order: the legacy sound_, cd_ and MCI_command
// builtins, then the audio_ builtins of the newer engine.
void InitSoundFunctions();
void Sound_RegisterLegacyFunctions();
void Audio_RegisterPlaybackFunctions();
void Audio_RegisterRuntimeFunctions();
