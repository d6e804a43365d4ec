// The sound device's start and end through the utility toolkit, the silent run without a
// device, the frame update, the sound steps the loader and the runner call, and the sound
// actions.
#include "engine/sound/sound.h"

#include <AL/alut.h>

#include "engine/debug/console.h"
#include "engine/loader/form_layout.h"
#include "engine/loader/loader_services.h"
#include "engine/run/command_line.h"
#include "engine/run/game_options.h"
#include "engine/run/runner_hooks.h"
#include "engine/sound/audio_engine.h"

namespace {

bool g_HardwareInitialised = false;

}  // namespace

void Sound_CreateHardware() {
    Audio_SetOff(false);
    if (CommandLine_Options().noAudio) {
        RunnerConsole().Output("Sound: audio is off (-noaudio); the game runs silent\n");
        Audio_SetOff(true);
    } else if (!g_HardwareInitialised) {
        int argc = 0;
        char empty[1] = {0};
        char* argv[] = {empty, nullptr};
        if (alutInit(&argc, argv) != AL_TRUE) {
            RunnerConsole().Output(
                "Sound: no sound device could be opened (%s); the game runs "
                "silent\n",
                alutGetErrorString(alutGetError()));
            Audio_SetOff(true);
        } else {
            g_HardwareInitialised = true;
        }
    }
    Audio_Init();
}

void Sound_QuitHardware() {
    if (!g_HardwareInitialised) {
        Audio_Shutdown();
        return;
    }
    Audio_Shutdown();
    alutExit();
    g_HardwareInitialised = false;
}

void Sound_Update() {
    if (Audio_IsOff()) return;
    const SRunnerHooks& hooks = Runner_Hooks();
    Hook_Call(hooks.profilerBeginMarker, "SoundTick");
    Audio_CheckALError("SoundHardware::Tick");
    Audio_Tick();
    Hook_Call(hooks.profilerEndMarker);
}

void Sound_LoadChunk(unsigned tag) {
    namespace L = form_layout;
    // The legacy layer keeps its own table; only the newer engine reads these here.
    if (!g_GameOptions.NewAudio()) return;
    if (tag == L::kSond) {
        AudioGroup_LoadRecords();
        Audio_LoadSoundRecords();
    } else if (tag == L::kAgrp) {
        AudioGroup_LoadRecords();
    } else if (tag == L::kAudo) {
        Audio_BindGameEntries();
    }
}

void Sound_InstallLoaderServices() {
    SLoaderServices& services = Loader_Services();
    auto previous = services.loadTable;
    services.loadTable = [previous](uint32_t tag, uint32_t at, uint32_t size) {
        if (previous && !previous(tag, at, size)) return false;
        Sound_LoadChunk(tag);
        return true;
    };
    services.soundPrepare = [] {
        Sound_CreateHardware();
        return true;
    };
    services.audioPrepare = Audio_Prepare;
}

void Sound_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.soundUpdate = Sound_Update;
    hooks.soundQuitHardware = Sound_QuitHardware;
}

bool Sound_ActionPlay(int32_t sound, bool loop) {
    if (!g_GameOptions.NewAudio()) return false;
    Audio_PlaySimpleSound(sound, 1, loop);
    return true;
}

bool Sound_ActionStop(int32_t sound) {
    if (!g_GameOptions.NewAudio()) return false;
    Audio_StopSound(sound);
    return true;
}

bool Sound_ActionIsPlaying(int32_t sound) {
    return g_GameOptions.NewAudio() && Audio_IsPlaying(sound);
}
