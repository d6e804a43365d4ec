// The listener with the master gain, the emitters that voices can be attached to, the
// listener masks and the choice of the distance model.
#include <AL/alc.h>

#include "engine/platform/console_log.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/audio_state.h"
#include "engine/support/ds_map.h"

namespace {

SAudioEmitter* EmitterAt(int32_t index) {
    auto& emitters = Audio_State().emitters;
    if (index < 0 || size_t(index) >= emitters.size()) return nullptr;
    return emitters[size_t(index)].get();
}

// The emitter for a setter or getter: none with the engine not in use.
SAudioEmitter* UsableEmitter(int32_t index) {
    return Audio_Active() ? EmitterAt(index) : nullptr;
}

SAudioListener* Listener(int index) {
    return index == 0 ? Audio_State().listener.get() : nullptr;
}

ALuint SourceOf(const SAudioVoice* voice) {
    return Audio_State().sources[size_t(voice->source)];
}

bool Attached(const SAudioVoice* voice) {
    return voice && voice->active && voice->stopCountdown == 0 && voice->source >= 0;
}

}  // namespace

void SAudioEmitter::AddVoice(SAudioVoice* voice) {
    voice->emitter = this;
    voice->listenerMask = listenerMask;
    for (auto& slot : voices) {
        if (!slot || !slot->active) {
            slot = voice;
            return;
        }
    }
    voices.push_back(voice);
}

void SAudioEmitter::RemoveVoice(SAudioVoice* voice) {
    for (auto& slot : voices) {
        if (slot == voice) {
            slot = nullptr;
            voice->emitter = nullptr;
        }
    }
}

void SAudioEmitter::Reset(uint32_t globalMask) {
    *this = SAudioEmitter{};
    listenerMask = globalMask;
}

void Audio_ListenerSetPosition(int listener, float x, float y, float z) {
    if (SAudioListener* l = Listener(listener)) {
        l->x = x;
        l->y = y;
        l->z = z;
    }
}

void Audio_ListenerSetVelocity(int listener, float vx, float vy, float vz) {
    if (SAudioListener* l = Listener(listener)) {
        l->vx = vx;
        l->vy = vy;
        l->vz = vz;
    }
}

void Audio_ListenerSetOrientation(int listener, float atX, float atY, float atZ, float upX,
                                  float upY, float upZ) {
    if (SAudioListener* l = Listener(listener)) {
        l->atX = atX;
        l->atY = atY;
        l->atZ = atZ;
        l->upX = upX;
        l->upY = upY;
        l->upZ = upZ;
    }
}

int Audio_ListenerGetData(int listener) {
    const SAudioListener* l = Listener(listener);
    if (!l) return -1;
    const SMapPair pairs[] = {
        {"x", l->x, nullptr},          {"y", l->y, nullptr},          {"z", l->z, nullptr},
        {"vx", l->vx, nullptr},        {"vy", l->vy, nullptr},        {"vz", l->vz, nullptr},
        {"lookat_x", l->atX, nullptr}, {"lookat_y", l->atY, nullptr}, {"lookat_z", l->atZ, nullptr},
        {"up_x", l->upX, nullptr},     {"up_y", l->upY, nullptr},     {"up_z", l->upZ, nullptr},
    };
    return DS_CreateMapFromPairs(int(sizeof pairs / sizeof pairs[0]), pairs);
}

void Audio_SetMasterGain(int listener, double gain) {
    SAudioListener* l = Listener(listener);
    if (!Audio_Active() || !l) return;
    l->gain = float(gain < 0.0 ? 0.0 : gain);
    alListenerf(AL_GAIN, l->gain);
}

double Audio_GetMasterGain(int listener) {
    const SAudioListener* l = Listener(listener);
    return l ? l->gain : 0.0;
}

int Audio_GetListenerCount() {
    return 1;
}

int Audio_GetListenerInfo(int index) {
    if (index != 0) return -1;
    const SMapPair pairs[] = {{"name", 0, "default"}, {"mask", 1, nullptr}, {"index", 0, nullptr}};
    return DS_CreateMapFromPairs(3, pairs);
}

void Audio_UpdateListener() {
    const SAudioListener* l = Audio_State().listener.get();
    if (!l || !alcGetCurrentContext()) return;
    ALenum code = AL_NO_ERROR;
    alListener3f(AL_POSITION, l->x, l->y, l->z);
    if (Audio_TakeALError(&code))
        RunnerConsole().Output("Error setting listener position %d\n", int(code));
    alListener3f(AL_VELOCITY, l->vx, l->vy, l->vz);
    if (Audio_TakeALError(&code))
        RunnerConsole().Output("Error setting listener velocity %d\n", int(code));
    const ALfloat orientation[6] = {l->atX, l->atY, l->atZ, l->upX, l->upY, l->upZ};
    alListenerfv(AL_ORIENTATION, orientation);
    if (Audio_TakeALError(&code))
        RunnerConsole().Output("Error setting listener orientation %d\n", int(code));
}

uint32_t Audio_GetListenerMask() {
    return Audio_State().listenerMask;
}

void Audio_SetListenerMask(uint32_t mask) {
    Audio_State().listenerMask = mask;
}

uint32_t Audio_SoundGetListenerMask(int32_t voiceId) {
    if (!Audio_Active() || voiceId < kAudioFirstVoiceId) return 1;
    const SAudioVoice* voice = Audio_FindVoice(voiceId);
    return voice ? voice->listenerMask : 1;
}

void Audio_SoundSetListenerMask(int32_t voiceId, uint32_t mask) {
    if (!Audio_Active() || voiceId < kAudioFirstVoiceId) return;
    if (SAudioVoice* voice = Audio_FindVoice(voiceId)) voice->listenerMask = mask;
}

uint32_t Audio_EmitterGetListenerMask(int32_t emitter) {
    const SAudioEmitter* e = UsableEmitter(emitter);
    return e ? e->listenerMask : 1;
}

void Audio_EmitterSetListenerMask(int32_t emitter, uint32_t mask) {
    if (SAudioEmitter* e = UsableEmitter(emitter)) e->listenerMask = mask;
}

void Audio_SetFalloffModel(int model) {
    if (Audio_IsOff()) return;
    static constexpr ALenum kModels[] = {
        AL_NONE,
        AL_INVERSE_DISTANCE,
        AL_INVERSE_DISTANCE_CLAMPED,
        AL_LINEAR_DISTANCE,
        AL_LINEAR_DISTANCE_CLAMPED,
        AL_EXPONENT_DISTANCE,
        AL_EXPONENT_DISTANCE_CLAMPED,
    };
    if (model < 0 || model > 6) {
        RunnerConsole().Output("Attempting to set audio falloff to unknown model\n");
        return;
    }
    alDistanceModel(kModels[model]);
}

int32_t Audio_EmitterCreate() {
    SAudioEngine& a = Audio_State();
    if (!Audio_Active()) return -1;
    size_t slot = 0;
    for (; slot < a.emitters.size(); ++slot) {
        if (!a.emitters[slot] || !a.emitters[slot]->active) break;
    }
    if (slot == a.emitters.size()) a.emitters.resize(a.emitters.size() + 8);
    if (!a.emitters[slot]) {
        a.emitters[slot] = std::make_unique<SAudioEmitter>();
        a.emitters[slot]->Reset(a.listenerMask);
    }
    a.emitters[slot]->active = true;
    return int32_t(slot);
}

void Audio_EmitterFree(int32_t emitter) {
    SAudioEmitter* e = UsableEmitter(emitter);
    if (!e) return;
    for (SAudioVoice* voice : e->voices) {
        if (Attached(voice)) Audio_StopSound(int32_t(voice->id));
    }
    e->active = false;
}

bool Audio_EmitterExists(int32_t emitter) {
    if (Audio_IsOff()) return false;
    const SAudioEmitter* e = EmitterAt(emitter);
    return e && e->active;
}

void Audio_EmitterPosition(int32_t emitter, float x, float y, float z) {
    if (SAudioEmitter* e = UsableEmitter(emitter)) {
        e->x = x;
        e->y = y;
        e->z = z;
    }
}

void Audio_EmitterVelocity(int32_t emitter, float vx, float vy, float vz) {
    if (SAudioEmitter* e = UsableEmitter(emitter)) {
        e->vx = vx;
        e->vy = vy;
        e->vz = vz;
    }
}

void Audio_EmitterGetPosition(int32_t emitter, float out[3]) {
    const SAudioEmitter* e = UsableEmitter(emitter);
    out[0] = e ? e->x : 0.0f;
    out[1] = e ? e->y : 0.0f;
    out[2] = e ? e->z : 0.0f;
}

void Audio_EmitterGetVelocity(int32_t emitter, float out[3]) {
    const SAudioEmitter* e = UsableEmitter(emitter);
    out[0] = e ? e->vx : 0.0f;
    out[1] = e ? e->vy : 0.0f;
    out[2] = e ? e->vz : 0.0f;
}

void Audio_EmitterFalloff(int32_t emitter, float referenceDistance, float maxDistance,
                          float factor) {
    SAudioEmitter* e = UsableEmitter(emitter);
    if (!e) return;
    e->referenceDistance = referenceDistance;
    e->maxDistance = maxDistance;
    e->falloffFactor = factor;
    for (SAudioVoice* voice : e->voices) {
        if (!voice || !Audio_VoiceIsPlaying(voice)) continue;
        const ALuint source = SourceOf(voice);
        alSourcef(source, AL_MAX_DISTANCE, maxDistance);
        alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance);
        alSourcef(source, AL_ROLLOFF_FACTOR, factor);
        if (Audio_TakeALError(nullptr)) RunnerConsole().Output("Error updating emitter\n");
    }
}

void Audio_EmitterGain(int32_t emitter, double gain) {
    SAudioEmitter* e = UsableEmitter(emitter);
    if (e && gain >= 0.0) e->gain = float(gain);
}

double Audio_EmitterGetGain(int32_t emitter) {
    const SAudioEmitter* e = UsableEmitter(emitter);
    return e ? e->gain : 0.0;
}

void Audio_EmitterPitch(int32_t emitter, double pitch) {
    SAudioEmitter* e = UsableEmitter(emitter);
    if (!e || pitch < 0.0) return;
    e->pitch = float(pitch);
    for (SAudioVoice* voice : e->voices) {
        if (!Attached(voice)) continue;
        const SAudioSound* sound = Audio_GetSound(voice->soundId);
        alSourcef(SourceOf(voice), AL_PITCH, e->pitch * (sound ? sound->pitch : 1.0f));
    }
}

double Audio_EmitterGetPitch(int32_t emitter) {
    const SAudioEmitter* e = UsableEmitter(emitter);
    return e ? e->pitch : 1.0;
}

void Audio_UpdateEmitters() {
    for (auto& emitter : Audio_State().emitters) {
        if (!emitter || !emitter->active) continue;
        for (SAudioVoice*& voice : emitter->voices) {
            if (!voice) continue;
            if (voice->active && (voice->ogg || Audio_VoiceIsPlaying(voice))) {
                const ALuint source = SourceOf(voice);
                alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
                alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
                if (Audio_TakeALError(nullptr)) RunnerConsole().Output("Error updating emitter\n");
            } else {
                voice->active = false;
                voice->stopCountdown = 0;
                voice->stopping = false;
                voice->emitter = nullptr;
                voice = nullptr;
            }
        }
    }
}
