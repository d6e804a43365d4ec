// Voices: allocation with priorities and stealing, starting a sound on a voice, the plain and
// positional plays, soft and hard stops, pause and resume, and the playing queries.
#include "engine/platform/console_log.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/audio_groups.h"
#include "engine/sound/audio_state.h"
#include "engine/sound/ogg_streams.h"

namespace {

// Finds a voice for each play, sets up its OpenAL source and later stops, pauses or queries it. A
// play checks the sound and its group, takes a voice from Audio_AllocVoice, gives it a fresh id,
// writes the source's properties and hands over to Audio_StartVoice. Plain sounds and queues are
// driven directly on the source, while Ogg sounds go through the OggAudio calls, so their stops
// finish later. Voices and sources sit in the shared engine state, where voice->source is an index
// into the source table, not an OpenAL name. Ids from kAudioFirstVoiceId up name one voice; lower
// ids name a sound and so reach each voice playing it.
ALuint SourceOf(const SAudioVoice* voice) {
    return Audio_State().sources[size_t(voice->source)];
}

ALint SourceState(const SAudioVoice* voice) {
    // A failed query leaves the value untouched, so such a source reads as never played.
    ALint state = AL_INITIAL;
    alGetSourcei(SourceOf(voice), AL_SOURCE_STATE, &state);
    return state;
}

// Logs a pending OpenAL error with a text of its own that takes the code.
void CheckWith(const char* format) {
    ALenum code = AL_NO_ERROR;
    if (Audio_TakeALError(&code)) RunnerConsole().Output(format, int(code));
}

// The count includes buffers already played but not yet unqueued.
ALint QueuedBuffers(const SAudioVoice* voice) {
    ALint queued = 0;
    alGetSourcei(SourceOf(voice), AL_BUFFERS_QUEUED, &queued);
    return queued;
}

// The voice's fields for a new play; the listener mask is the caller's matter.
void SetUpVoice(SAudioVoice* voice, int32_t sound, bool loop, double priority) {
    SAudioEngine& a = Audio_State();
    // A new id for each play means an id kept from an earlier play on this voice no longer matches
    // it.
    voice->id = a.nextVoiceId++;
    voice->soundId = sound;
    voice->loop = loop;
    voice->priority = float(priority);
    voice->gain = 1.0f;
    voice->gainStep = 0.0f;
    voice->gainSteps = 0;
}

template <class Test>
bool AnyVoice(int32_t id, Test test) {
    // For example, 400001 is looked up as a single voice, while 12 is matched against the sound of
    // each voice.
    if (id >= kAudioFirstVoiceId) {
        const SAudioVoice* voice = Audio_FindVoice(id);
        return voice && test(voice);
    }
    // A soft-stopped voice is silent from the stop on: by its sound, as by its id, it no longer
    // counts, though its source runs until the next tick.
    for (const auto& voice : Audio_State().voices) {
        if (voice->soundId == id && voice->stopCountdown == 0 && test(voice.get())) return true;
    }
    return false;
}

template <class Action>
void ForVoices(int32_t id, Action action) {
    if (id >= kAudioFirstVoiceId) {
        if (SAudioVoice* voice = Audio_FindVoice(id)) action(voice);
        return;
    }
    // Unlike AnyVoice, this also reaches voices in a soft stop.
    for (auto& voice : Audio_State().voices) {
        if (voice->soundId == id) action(voice.get());
    }
}

}  // namespace

void Audio_SetListenerSource(ALuint source, float gain, float pitch) {
    alSourcef(source, AL_MAX_DISTANCE, kAudioDefaultMaxDistance);
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    // Relative to the listener and at its origin, the sound is neither panned nor weakened by
    // distance. Position and velocity are written each time because an earlier positional play may
    // have left its own on this source.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
}

bool Audio_TakeALError(ALenum* code) {
    // Reading the error also clears it, so a second call does not report the same one again.
    const ALenum error = alGetError();
    if (code) *code = error;
    return error != AL_NO_ERROR;
}

// Tries the cheapest choice first: the queue's own voice, then a free or finished one, then a new
// one, and last a voice of lower priority. Null means that audio is off or that no voice could be
// taken.
SAudioVoice* Audio_AllocVoice(SAudioSound* sound, int32_t soundId, float priority) {
    SAudioEngine& a = Audio_State();
    if (a.off) return nullptr;
    const bool newOgg = sound->UsesOgg();
    if (sound->isQueue) {
        for (auto& voice : a.voices) {
            // A queue must go on with the voice that its buffers are queued on.
            if (voice->soundId == soundId && voice->stopCountdown == 0) return voice.get();
        }
    }
    for (auto& owned : a.voices) {
        SAudioVoice* voice = owned.get();
        // Even an inactive voice is passed over while its queue still has buffers on the source.
        if (Audio_IsQueueId(voice->soundId) && QueuedBuffers(voice) > 0) continue;
        if (!voice->active) return voice;
        if (!voice->ogg) {
            const ALint state = SourceState(voice);
            // A paused source does not count as finished, so its voice is kept.
            if (state == AL_STOPPED || state == AL_INITIAL) {
                Audio_ReleaseVoice(voice);
                return voice;
            }
        } else if (voice->stopping && voice->stopCountdown == 0 && newOgg) {
            // An Ogg voice in a hard stop can pass only to another Ogg sound. Audio_ReleaseVoice
            // is not called on this path, so the emitter link is undone here.
            if (voice->emitter) voice->emitter->RemoveVoice(voice);
            return voice;
        }
    }
    if (int(a.voices.size()) < a.voiceLimit) {
        auto voice = std::make_unique<SAudioVoice>();
        // The voice's place in the table doubles as its source index, so the source table needs an
        // entry for each voice up to voiceLimit.
        voice->source = int32_t(a.voices.size());
        voice->listenerMask = a.listenerMask;
        a.voices.push_back(std::move(voice));
        return a.voices.back().get();
    }
    SAudioVoice* lowest = nullptr;
    for (auto& owned : a.voices) {
        SAudioVoice* voice = owned.get();
        // A plain sound cannot take an Ogg voice, because the hard stop of one is not complete
        // when Audio_StopVoice returns.
        if (voice->ogg && !newOgg) continue;
        // Only a strictly lower priority gives way: a play at 5 against voices at 5, 3 and 2 takes
        // the one at 2, and against 5 alone gets none.
        if (voice->priority < priority && (!lowest || voice->priority < lowest->priority))
            lowest = voice;
    }
    if (lowest) Audio_StopVoice(lowest, true);
    return lowest;
}

// Returns false when audio is off, the Ogg start fails or a plain sound has no buffer; the voice's
// flags then stay as they were.
bool Audio_StartVoice(SAudioSound* sound, SAudioVoice* voice) {
    if (Audio_IsOff()) return false;
    const ALuint source = SourceOf(voice);
    bool started = false;
    if (sound->isQueue) {
        // A queue's buffers are already on the source, so none is attached here.
        alSourcePlay(source);
        started = true;
    } else if (sound->UsesOgg()) {
        Audio_ResolveStreamPath(sound);
        started = OggAudio_PlaySound(voice->source, sound, voice->loop, sound->startPosition, -1);
    } else if (sound->alBuffer.load() > 0) {
        alSourcei(source, AL_BUFFER, ALint(sound->alBuffer.load()));
        CheckWith("Error setting sample buffer\n");
        alSourcei(source, AL_LOOPING, voice->loop ? AL_TRUE : AL_FALSE);
        // The offset applies to the attached buffer, so it comes after AL_BUFFER; 1.5 starts the
        // sound one and a half seconds in.
        if (sound->startPosition > 0.0f) {
            alSourcef(source, AL_SEC_OFFSET, sound->startPosition);
            Audio_CheckALError("set track position offset failed");
        }
        alSourcePlay(source);
        started = true;
    }
    if (started) {
        // A voice taken over during a hard stop still has this flag set, and Audio_FindVoice would
        // go on hiding it.
        voice->stopping = false;
        voice->ogg = sound->UsesOgg();
        voice->active = true;
    }
    return started;
}

namespace {

// The sound and group checks every play makes; 0 or -1 (failure value) or 1 to go on.
int CheckPlayable(int32_t id, SAudioSound** out, int32_t groupFailure) {
    // A missing sound gives 0 from every play. An unloaded group gives the caller's value: -1 from
    // Audio_PlaySimpleSound, 0 from the two positional plays. The out pointer is written only when
    // the result is 1.
    SAudioSound* sound = Audio_GetSound(id);
    if (!sound) {
        RunnerConsole().Output("Error: no sound exists for soundid %d\n", id);
        return 0;
    }
    if (!AudioGroup_IsLoaded(sound->group)) {
        RunnerConsole().Output("%s: Audio Group %d is not loaded\n", Audio_GetName(id).c_str(),
                               sound->group);
        return groupFailure;
    }
    *out = sound;
    return 1;
}

}  // namespace

int32_t Audio_PlaySimpleSound(int32_t id, double priority, bool loop) {
    if (!Audio_Active()) return -1;
    SAudioSound* sound = nullptr;
    const int check = CheckPlayable(id, &sound, -1);
    if (check != 1) return check;
    SAudioVoice* voice = Audio_AllocVoice(sound, id, float(priority));
    if (!voice) return -1;
    const ALuint source = SourceOf(voice);
    if (Audio_IsQueueId(id)) {
        // Asked before SetUpVoice, so a queue that is already playing keeps its voice id and is
        // not started again.
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return -1;
    }
    CheckWith("Error before playing sample %d\n");
    SetUpVoice(voice, id, loop, priority);
    // Ties the queue to this play's voice id.
    if (sound->isQueue) sound->queueVoice = int32_t(voice->id);
    // A reused voice may still carry another mask, so the current global one is written.
    voice->listenerMask = Audio_State().listenerMask;
    Audio_SetListenerSource(source, sound->gain, sound->pitch);
    Audio_StartVoice(sound, voice);
    CheckWith("Error playing simple sound %d\n");
    return int32_t(voice->id);
}

// Plays at a fixed point in the world. The position is written once here, and no emitter is
// attached to move it later.
int32_t Audio_PlaySoundAt(int32_t id, float x, float y, float z, float referenceDistance,
                          float maxDistance, float factor, bool loop, double priority) {
    if (!Audio_Active()) return -1;
    SAudioSound* sound = nullptr;
    const int check = CheckPlayable(id, &sound, 0);
    if (check != 1) return check;
    SAudioVoice* voice = Audio_AllocVoice(sound, id, float(priority));
    if (!voice) return -1;
    const ALuint source = SourceOf(voice);
    SetUpVoice(voice, id, loop, priority);
    CheckWith("Error prior to playing sample\n");
    // Sources are reused, so a relative flag left by Audio_PlaySimpleSound has to be undone, or
    // the position would count from the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(source, AL_GAIN, sound->gain);
    alSourcef(source, AL_PITCH, sound->pitch);
    CheckWith("Error setting sample buffer\n");
    alSourcef(source, AL_MAX_DISTANCE, maxDistance);
    CheckWith("Error playing sample\n");
    alSourcef(source, AL_REFERENCE_DISTANCE, referenceDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, factor);
    alSource3f(source, AL_POSITION, x, y, z);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    CheckWith("Error updating sample position\n");
    Audio_StartVoice(sound, voice);
    return int32_t(voice->id);
}

int32_t Audio_PlaySoundOn(int32_t emitterIndex, int32_t id, bool loop, double priority) {
    SAudioEngine& a = Audio_State();
    if (!Audio_Active()) return -1;
    CheckWith("Error prior to playing sample 2 %d\n");
    // The emitter is checked before the sound, so a bad index gives -1 whatever the sound id is.
    if (emitterIndex < 0 || size_t(emitterIndex) >= a.emitters.size()) return -1;
    SAudioEmitter* emitter = a.emitters[size_t(emitterIndex)].get();
    if (!emitter || !emitter->active) {
        RunnerConsole().Output("Audio_PlaySound Attempting to play sound on inactive emitter %d\n",
                               emitterIndex);
        return -1;
    }
    SAudioSound* sound = nullptr;
    const int check = CheckPlayable(id, &sound, 0);
    if (check != 1) return check;
    SAudioVoice* voice = Audio_AllocVoice(sound, id, float(priority));
    if (!voice) return -1;
    SetUpVoice(voice, id, loop, priority);
    // Audio_ReleaseVoice undoes this link when the voice is freed.
    emitter->AddVoice(voice);
    CheckWith("Error prior to playing sample %d\n");
    const ALuint source = SourceOf(voice);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(source, AL_MAX_DISTANCE, emitter->maxDistance);
    // Sound and emitter gains multiply: 0.5 and 0.8 play at 0.4. Pitch combines the same way.
    alSourcef(source, AL_GAIN, sound->gain * emitter->gain);
    alSourcef(source, AL_PITCH, emitter->pitch * sound->pitch);
    alSourcef(source, AL_REFERENCE_DISTANCE, emitter->referenceDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, emitter->falloffFactor);
    alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
    alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
    Audio_StartVoice(sound, voice);
    CheckWith("Error playing sample %d\n");
    return int32_t(voice->id);
}

// A soft stop mutes the voice and leaves the source running for now. An immediate stop frees a
// plain voice before returning, but only asks an Ogg voice to end.
void Audio_StopVoice(SAudioVoice* voice, bool immediate) {
    if (Audio_IsOff() || !voice) return;
    // A queue voice goes on even when inactive, since buffers may be queued on it before it has
    // ever played.
    if (!voice->active && !Audio_IsQueueId(voice->soundId)) return;
    if (immediate) {
        voice->stopping = true;
        if (voice->ogg) {
            // Not released here, because the stream may still be using the source; the stopping
            // flag hides the voice meanwhile.
            OggAudio_StopSound(voice->source);
            return;
        }
        // The source must be stopped before the release: OpenAL refuses to change the buffer of a
        // playing source, and stopping marks the queued buffers as processed so they can be
        // unqueued.
        alSourceStop(SourceOf(voice));
        ALenum code = AL_NO_ERROR;
        if (Audio_TakeALError(&code))
            RunnerConsole().Output("Error stopping sound %d error code %d\n", voice->soundId,
                                   int(code));
        Audio_ReleaseVoice(voice);
        return;
    }
    // A repeated soft stop does not start the countdown again.
    if (voice->stopCountdown != 0) return;
    voice->stopCountdown = 1;
    voice->gain = 0.0f;
    // Low enough to make this voice the first choice when Audio_AllocVoice has to take one.
    voice->priority = -1000000000.0f;
    alSourcef(SourceOf(voice), AL_GAIN, 0.0f);
}

void Audio_ReleaseVoice(SAudioVoice* voice) {
    // Queue buffers come off first, while the voice still names its queue.
    if (Audio_IsQueueId(voice->soundId)) Audio_UnqueueProcessed(voice, voice->soundId, true);
    voice->active = false;
    voice->stopCountdown = 0;
    voice->stopping = false;
    if (voice->emitter) voice->emitter->RemoveVoice(voice);
    // Detaching matters beyond this voice, as OpenAL will not delete a buffer that is still
    // attached to a source.
    alSourcei(SourceOf(voice), AL_BUFFER, 0);
}

void Audio_StopSound(int32_t id) {
    if (!Audio_Active()) return;
    if (id >= kAudioFirstVoiceId) {
        // An unknown or already stopping id gives null, which Audio_StopVoice ignores.
        Audio_StopVoice(Audio_FindVoice(id), false);
        return;
    }
    for (auto& voice : Audio_State().voices) {
        if (voice->soundId == id && !voice->stopping) Audio_StopVoice(voice.get(), false);
    }
}

void Audio_StopAll(bool immediate) {
    if (Audio_IsOff()) return;
    for (auto& voice : Audio_State().voices)
        Audio_StopVoice(voice.get(), immediate);
}

void Audio_StopGroup(int32_t group) {
    if (!Audio_Active()) return;
    for (auto& voice : Audio_State().voices) {
        const SAudioSound* sound = Audio_GetSound(voice->soundId);
        // An inactive voice keeps the id of its last sound, so the group alone would not show that
        // it is in use.
        if (voice->active && sound && sound->group == group) Audio_StopVoice(voice.get(), false);
    }
}

void Audio_PauseVoice(SAudioVoice* voice) {
    // A voice whose sound is no longer in the table is left as it is.
    if (!voice || !voice->active || !Audio_GetSound(voice->soundId)) return;
    if (voice->ogg) {
        OggAudio_PauseSound(voice->source);
    } else if (SourceState(voice) == AL_PLAYING) {
        alSourcePause(SourceOf(voice));
        ALenum code = AL_NO_ERROR;
        if (Audio_TakeALError(&code))
            RunnerConsole().Output("Error pausing sound %d error code %d\n", voice->soundId,
                                   int(code));
    }
}

void Audio_ResumeVoice(SAudioVoice* voice) {
    if (!voice || !voice->active || !Audio_GetSound(voice->soundId)) return;
    if (voice->ogg) {
        OggAudio_ResumeSound(voice->source);
    } else if (SourceState(voice) == AL_PAUSED) {
        // Only a paused source is played, since alSourcePlay on one that is already playing would
        // restart it from the beginning.
        alSourcePlay(SourceOf(voice));
        ALenum code = AL_NO_ERROR;
        if (Audio_TakeALError(&code))
            RunnerConsole().Output("Error resuming sound %d error code %d\n", voice->soundId,
                                   int(code));
    }
}

void Audio_PauseSound(int32_t id) {
    if (Audio_Active()) ForVoices(id, Audio_PauseVoice);
}

void Audio_ResumeSound(int32_t id) {
    if (Audio_Active()) ForVoices(id, Audio_ResumeVoice);
}

void Audio_PauseAll() {
    if (!Audio_Active()) return;
    // Goes by the active flag alone, so it also reaches voices in a soft stop, which a pause by
    // voice id does not.
    for (auto& voice : Audio_State().voices) {
        if (voice->active) Audio_PauseVoice(voice.get());
    }
}

void Audio_ResumeAll() {
    if (!Audio_Active()) return;
    // No note is kept of which call paused a voice, so those paused singly are resumed as well.
    for (auto& voice : Audio_State().voices) {
        if (voice->active) Audio_ResumeVoice(voice.get());
    }
}

// A voice that is stopping is gone for scripts at once, though an Ogg voice stays active
// until its stream thread lets go of it.
SAudioVoice* Audio_FindVoice(int32_t voiceId) {
    for (auto& voice : Audio_State().voices) {
        if (voice->active && !voice->stopping && voice->stopCountdown == 0 &&
            voice->id == uint32_t(voiceId))
            return voice.get();
    }
    return nullptr;
}

bool Audio_VoiceIsPlaying(const SAudioVoice* voice) {
    if (!voice->active || voice->stopping) return false;
    // An Ogg voice counts as playing for as long as it is active, without a look at its source.
    if (voice->ogg) return true;
    const ALint state = SourceState(voice);
    // A paused voice still counts as playing, so Audio_IsPlaying and Audio_IsPaused can both be
    // true for it.
    return state == AL_PLAYING || state == AL_PAUSED;
}

bool Audio_VoiceIsPaused(const SAudioVoice* voice) {
    return voice->active && SourceState(voice) == AL_PAUSED;
}

bool Audio_IsPlaying(int32_t id) {
    return Audio_Active() && AnyVoice(id, Audio_VoiceIsPlaying);
}

bool Audio_IsPaused(int32_t id) {
    return Audio_Active() && AnyVoice(id, Audio_VoiceIsPaused);
}

// For a voice id this asks whether the voice still plays or is paused; for a sound id, whether its
// table slot is filled, playing or not. Negative ids and those past the table give false.
bool Audio_Exists(int32_t id) {
    if (Audio_IsOff()) return false;
    if (id >= kAudioFirstVoiceId) {
        const SAudioVoice* voice = Audio_FindVoice(id);
        return voice && Audio_VoiceIsPlaying(voice);
    }
    const auto& sounds = Audio_State().sounds;
    return id >= 0 && size_t(id) < sounds.size() && sounds[size_t(id)];
}
