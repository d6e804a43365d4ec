// The engine's start and end: the switches, the source pool and its rebuild, the per-frame
// tick and the shut-down.
#include <AL/al.h>

#include "engine/base/game_options.h"
#include "engine/platform/console_log.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/audio_groups.h"
#include "engine/sound/audio_recording.h"
#include "engine/sound/audio_state.h"
#include "engine/sound/audio_sync_groups.h"
#include "engine/sound/ogg_streams.h"

// Only stores the switch, which Audio_Init reads when it decides whether audio is in use. Nothing
// is stopped or freed here.
void Audio_SetOff(bool off) {
    Audio_State().off = off;
}

bool Audio_IsOff() {
    return Audio_State().off;
}

bool Audio_System() {
    return Audio_Active();
}

// Reports a pending OpenAL error, if there is one. The label may be null and then is left out of
// the line.
void Audio_CheckALError(const char* label) {
    ALenum code = AL_NO_ERROR;
    if (!Audio_TakeALError(&code)) return;
    if (label) {
        RunnerConsole().Output("OpenAL error: %d (%s)\n", int(code), label);
    } else {
        RunnerConsole().Output("OpenAL error: %d\n", int(code));
    }
}

namespace {
// Declared ahead because Audio_Init needs them before their definitions further down.
void DeleteSources();
void DeleteVoices();
}  // namespace

void Audio_Init() {
    SAudioEngine& a = Audio_State();
    // A pass that ended without its shut-down leaves its sources and voices: start afresh.
    if (!a.sources.empty()) {
        Audio_StopAll(true);
        SyncGroup_DestroyAll();
        OggAudio_Shutdown();
        DeleteSources();
        DeleteVoices();
    }
    // Decided after the clean-up, so old sources are removed even when audio is now switched off.
    a.inUse = !a.off && g_GameOptions.NewAudio();
    if (!a.inUse) return;
    if (!a.listener) a.listener = std::make_unique<SAudioListener>();
    Audio_CreateSources(kAudioDefaultSources);
    // Without the clamping that OpenAL's default model has.
    alDistanceModel(AL_INVERSE_DISTANCE);
    *a.listener = SAudioListener{};
    a.listener->atZ = 1.0f;
    a.listener->upY = 1.0f;
    a.listener->upZ = 0.0f;
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    // The look direction first, then up: (0, 0, 1) and (0, 1, 0), the same as the listener fields
    // set above. OpenAL's own default looks along -z, so without this call the two would disagree.
    const ALfloat orientation[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
    Audio_CheckALError("Audio_Init");
}

// Fills the pool with up to count sources and sizes the Ogg playback and the voice limit by what
// was really made. If 128 are asked for and the device gives 64, the limit is 64. The earlier
// sources must already be deleted, as assign overwrites their names.
void Audio_CreateSources(int count) {
    SAudioEngine& a = Audio_State();
    a.sources.assign(size_t(count), 0);
    alGetError();
    alGenSources(ALsizei(count), a.sources.data());
    ALenum code = AL_NO_ERROR;
    if (Audio_TakeALError(&code)) {
        RunnerConsole().Output("Error creating audio sources %d\n", int(code));
        // Fewer sources may still exist one by one; keep those that could be made.
        a.sources.clear();
        for (int k = 0; k < count; ++k) {
            ALuint source = 0;
            alGenSources(1, &source);
            if (alGetError() != AL_NO_ERROR) break;
            a.sources.push_back(source);
        }
    }
    OggAudio_Init(4, int(a.sources.size()));
    a.voiceLimit = int(a.sources.size());
    // The voice table never grows past the limit, so playing never allocates once full.
    a.voices.reserve(size_t(a.voiceLimit));
    Audio_CheckALError("Audio_CreateSources");
}

namespace {

// Detaching the buffers lets FreeSoundTable delete them later. The stop comes first, because
// OpenAL does not allow the buffer of a playing source to be changed.
void DeleteSources() {
    SAudioEngine& a = Audio_State();
    for (ALuint source : a.sources) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    if (!a.sources.empty()) alDeleteSources(ALsizei(a.sources.size()), a.sources.data());
    a.sources.clear();
}

void DeleteVoices() {
    SAudioEngine& a = Audio_State();
    for (auto& voice : a.voices) {
        // The emitter keeps a pointer to the voice, which would dangle once the voices are
        // cleared.
        if (voice->emitter) voice->emitter->RemoveVoice(voice.get());
    }
    a.voices.clear();
}

// Deletes the OpenAL buffers and then the sounds. Run it after DeleteSources, as a buffer still
// attached to a source cannot be deleted. Entries with buffer 0, such as queues and streams, only
// lose their sound.
void FreeSoundTable(std::vector<std::unique_ptr<SAudioSound>>& table) {
    for (auto& sound : table) {
        if (!sound) continue;
        const int32_t buffer = sound->alBuffer.load();
        if (buffer > 0 && alIsBuffer(ALuint(buffer))) {
            const ALuint name = ALuint(buffer);
            alDeleteBuffers(1, &name);
        }
    }
    table.clear();
}

}  // namespace

// Rebuilds the pool, which stops whatever is playing; the sound tables are kept. Counts below 2
// become 2. The comparison is with the sources that exist, so a request the device could not fully
// meet is tried again when repeated.
void Audio_SetChannelCount(int count) {
    SAudioEngine& a = Audio_State();
    if (!Audio_Active()) return;
    if (count < 2) count = 2;
    if (size_t(count) == a.sources.size()) return;
    RunnerConsole().Output("Audio setting channel count to %d\n", count);
    Audio_StopAll(true);
    // Shut down before its sources are deleted; Audio_CreateSources starts it again with the new
    // count.
    OggAudio_Shutdown();
    DeleteSources();
    DeleteVoices();
    Audio_CreateSources(count);
}

void Audio_Tick() {
    if (!Audio_Active()) return;
    AudioGroup_Update();
    Audio_UpdateListener();
    // Reports errors left by earlier calls under their own label, apart from those the steps below
    // cause.
    Audio_CheckALError("Audio_Tick Start");
    OggAudio_Update();
    Audio_UpdateRuntimeSounds();
    Audio_StepSoundFades();
    Audio_UpdateVoices();
    Audio_UpdateEmitters();
    Audio_UpdateRecorders();
    Audio_CheckALError("Audio_Tick End");
}

// Takes things down in order of dependence: playback first, then sources and voices, and last the
// sounds whose buffers they used.
void Audio_Shutdown() {
    SAudioEngine& a = Audio_State();
    if (!Audio_Active()) return;
    Audio_StopAll(true);
    SyncGroup_DestroyAll();
    Audio_FreeRecorders();
    OggAudio_Shutdown();
    AudioGroup_Clear();
    for (auto& emitter : a.emitters) {
        if (emitter) emitter->voices.clear();
    }
    a.emitters.clear();
    DeleteSources();
    DeleteVoices();
    // Has to come before the tables are freed: it reads the buffer sounds to give back their uses
    // of engine buffers.
    Audio_ReleaseRuntimeSounds();
    FreeSoundTable(a.sounds);
    FreeSoundTable(a.bufferSounds);
    FreeSoundTable(a.queues);
    FreeSoundTable(a.streams);
    a.names.clear();
    a.named.clear();
    a.listener.reset();
    // Numbering and the listener mask start again here, as Audio_Init does not set them.
    a.nextVoiceId = kAudioFirstVoiceId + 1;
    a.listenerMask = 1;
    a.voiceLimit = 0;
    a.inUse = false;
}
