// The sound device's start and end through the utility toolkit, the silent run without a
// device, the frame update, the sound steps the loader and the runner call, and the sound
// and CD actions.
#include "engine/sound/sound.h"

#include <AL/alut.h>

#include "engine/base/command_line.h"
#include "engine/base/game_options.h"
#include "engine/base/runner_hooks.h"
#include "engine/form/form_layout.h"
#include "engine/loader/loader_services.h"
#include "engine/platform/console_log.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/legacy_sound.h"

namespace {

// Brings the sound device up and down and routes chunks, preparation and sound actions to one of
// two engines, chosen by g_GameOptions.NewAudio(). The loader's prepare step opens the device, the
// frame hook ticks both engines, and the quit hook takes them down. This flag records that
// alutInit succeeded, so an open device is not opened again and alutExit is called only when there
// is one to close.
bool g_HardwareInitialised = false;

}  // namespace

void Sound_CreateHardware() {
    Audio_SetOff(false);
    if (CommandLine_Options().noAudio) {
        RunnerConsole().Output("Sound: audio is off (-noaudio); the game runs silent\n");
        Audio_SetOff(true);
    } else if (!g_HardwareInitialised) {
        // An argument count of 0 with a null-terminated list gives alutInit no command-line
        // options to read.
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
    // Reached in the silent case too, so the slots and the audio engine are set up whether or not
    // a device opened.
    Sound_ResetSlots();
    Audio_Init();
}

bool Sound_QuitHardware() {
    // The slots and the engine are taken down while the context still exists, since alutExit
    // destroys it.
    Sound_ResetSlots();
    Audio_Shutdown();
    if (g_HardwareInitialised) alutExit();
    g_HardwareInitialised = false;
    return true;
}

void Sound_Update() {
    // Returns before the begin marker, so the profiler markers stay paired.
    if (Audio_IsOff()) return;
    const SRunnerHooks& hooks = Runner_Hooks();
    Hook_Call(hooks.profilerBeginMarker, "SoundTick");
    SoundHardware_Tick();
    Audio_Tick();
    Hook_Call(hooks.profilerEndMarker);
}

void Sound_LoadChunk(unsigned tag) {
    namespace L = form_layout;
    if (!g_GameOptions.NewAudio()) {
        if (tag == L::kSond) {
            Sound_Init();
        } else if (tag == L::kAudo) {
            Wave_Init();
        }
        return;
    }
    if (tag == L::kSond) {
        AudioGroup_Load();
        Audio_Load();
    } else if (tag == L::kAgrp) {
        AudioGroup_Load();
    } else if (tag == L::kAudo) {
        Audio_BindGameEntries();
    }
}

void Sound_InstallLoaderServices() {
    SLoaderServices& services = Loader_Services();
    auto previous = services.loadTable;
    // Wraps the handler installed before: that one runs first, and its false ends the step before
    // the sounds see the chunk. Installing twice would hand each chunk over twice.
    services.loadTable = [previous](uint32_t tag, uint32_t at, uint32_t size) {
        if (previous && !previous(tag, at, size)) return false;
        Sound_LoadChunk(tag);
        return true;
    };
    auto clearPrevious = services.clearTable;
    services.clearTable = [clearPrevious](uint32_t tag) {
        // Clearing runs the other way round, the sounds first and the earlier handler after them.
        if (tag == form_layout::kSond) Sound_Clear();
        if (clearPrevious) clearPrevious(tag);
    };
    services.soundPrepare = [] {
        // Opening the device has to be tried before the legacy sounds are prepared.
        Sound_CreateHardware();
        if (!g_GameOptions.NewAudio()) Sound_PrepareSounds();
        return true;
    };
    services.audioPrepare = Audio_Prepare;
}

void Sound_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.soundUpdate = Sound_Update;
    hooks.soundQuitHardware = Sound_QuitHardware;
    // The table of legacy sounds outlives the device: it is emptied after the game data goes.
    hooks.freeSounds = Sound_Shutdown;
}

bool Sound_ActionPlay(int32_t sound, bool loop) {
    if (g_GameOptions.NewAudio()) {
        Audio_PlaySimpleSound(sound, 1, loop);
        return true;
    }
    CSound* legacy = Sound_Data(sound);
    if (!legacy) return false;
    Sound_Play(legacy->fileName, legacy->GetHandle(), loop);
    return true;
}

bool Sound_ActionStop(int32_t sound) {
    if (g_GameOptions.NewAudio()) {
        Audio_StopSound(sound);
        return true;
    }
    CSound* legacy = Sound_Data(sound);
    if (!legacy) return false;
    Sound_Stop(legacy->fileName, legacy->GetHandle());
    return true;
}

bool Sound_ActionIsPlaying(int32_t sound) {
    if (g_GameOptions.NewAudio()) return Audio_IsPlaying(sound);
    CSound* legacy = Sound_Data(sound);
    // The null test comes first, so an unknown sound answers false and no handle is requested.
    return legacy && Sound_IsPlaying(legacy->fileName, legacy->GetHandle());
}

bool Sound_CdPresent() {
    return CDAudio_Present();
}

bool Sound_CdPlaying() {
    return CDAudio_Playing();
}
