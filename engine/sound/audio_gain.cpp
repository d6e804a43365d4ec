// Gains and their fades counted in frames at the room speed, pitches, and track positions.
#include <cmath>

#include "engine/code/value_rules.h"
#include "engine/platform/console_log.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/audio_state.h"
#include "engine/sound/ogg_decoder.h"
#include "engine/sound/ogg_streams.h"

namespace {

// Keeps the result within 0 to 1. StepFade relies on this so that rounding in the repeated float
// additions cannot carry a gain past either end.
float Clamp01(float v) {
    return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
}

// The voice's source field is an index into the source table, not an OpenAL name. It must be zero
// or more, since a negative index cast to size_t lands far outside the table.
ALuint SourceOf(const SAudioVoice* voice) {
    return Audio_State().sources[size_t(voice->source)];
}

// The gain the source hears is the product of the voice, sound and emitter gains: 0.5 for the
// voice, 0.8 for the sound and 0.5 for the emitter give 0.2. A missing sound or emitter counts as
// 1.
float VoiceSourceGain(const SAudioVoice* voice) {
    const SAudioSound* sound = Audio_GetSound(voice->soundId);
    float gain = voice->gain * (sound ? sound->gain : 1.0f);
    if (voice->emitter) gain *= voice->emitter->gain;
    return gain;
}

// Starts a fade of value towards target, or sets it at once for a time of 0. False when a
// time of 0 meets an unchanged value and no running fade: nothing to apply.
bool SetFaded(float& value, float& step, int32_t& steps, double target, double milliseconds) {
    // A fade only records its step and frame count here. False tells the caller to leave the
    // source alone, because the per-frame functions move the value and write it out.
    if (milliseconds != 0.0) {
        const int frames = Audio_FadeFrames(milliseconds);
        // The step is spread evenly from the current value, so a new fade takes over smoothly from
        // a running one. From 1.0 to 0.0 over 30 frames it is about -0.033.
        step = float((target - double(value)) / frames);
        steps = frames;
        return false;
    }
    // The target is narrowed to float before comparing, since a double such as 0.1 would not equal
    // its stored float. With a fade still running the call goes on even for an equal value, so
    // that the fade is cancelled.
    if (float(target) == value && steps == 0) return false;
    value = float(target);
    steps = 0;
    return true;
}

// Call it only while steps is above 0; the count falls by one per call, and the fade ends when it
// reaches 0.
void StepFade(float& value, float step, int32_t& steps) {
    value = Clamp01(value + step);
    --steps;
}

}  // namespace

// Turns a time into whole frames using integer milliseconds per frame. At speed 30 a frame is 33
// ms, so 1000 ms gives 30 frames; at speed 60 it is 16 ms, giving 62. Without a room, or with a
// speed of 0 or less, 30 is used.
int Audio_FadeFrames(double milliseconds) {
    const CRoomData* room = Room_Current();
    int speed = room ? room->speed : 30;
    if (speed <= 0) speed = 30;
    int msPerFrame = 1000 / speed;
    // A speed above 1000 divides down to 0 ms, which would make the next division fail.
    if (msPerFrame < 1) msPerFrame = 1;
    const int frames = Real_ToInt32(milliseconds) / msPerFrame;
    // At least one frame, because SetFaded divides by this count: 10 ms at speed 30 would
    // otherwise give 0.
    return frames < 1 ? 1 : frames;
}

// Writes the combined gain to the source at once. Voices that are inactive, in their stop
// countdown or without a source are skipped, so a later gain change cannot disturb a voice being
// stopped.
void Audio_ApplyVoiceGain(SAudioVoice* voice) {
    if (!voice->active || voice->stopCountdown != 0 || voice->source < 0) return;
    alSourcef(SourceOf(voice), AL_GAIN, VoiceSourceGain(voice));
}

void Audio_ApplySoundGain(int32_t soundId) {
    for (auto& voice : Audio_State().voices) {
        if (voice->soundId == soundId) Audio_ApplyVoiceGain(voice.get());
    }
}

// Takes a null voice, which lets Audio_SoundGain pass on the result of Audio_FindVoice unchecked.
void Audio_SetVoiceGain(SAudioVoice* voice, double gain, double milliseconds) {
    if (!voice) return;
    if (SetFaded(voice->gain, voice->gainStep, voice->gainSteps, gain, milliseconds))
        Audio_ApplyVoiceGain(voice);
}

// Ids from kAudioFirstVoiceId up name a single playing voice, lower ones a sound. A sound's gain
// is a separate factor, so changing it reaches its voices without altering their own gains.
void Audio_SoundGain(int32_t id, double gain, double milliseconds) {
    if (!Audio_Active()) return;
    if (id >= kAudioFirstVoiceId) {
        Audio_SetVoiceGain(Audio_FindVoice(id), gain, milliseconds);
        return;
    }
    SAudioSound* sound = Audio_GetSound(id);
    if (!sound) return;
    if (SetFaded(sound->gain, sound->gainStep, sound->gainSteps, gain, milliseconds))
        Audio_ApplySoundGain(id);
}

// Gives the voice's or sound's own factor, not the product sent to the source. During a fade it is
// the value reached so far, not the target.
double Audio_SoundGetGain(int32_t id) {
    if (!Audio_Active()) return 0.0;
    if (id >= kAudioFirstVoiceId) {
        const SAudioVoice* voice = Audio_FindVoice(id);
        return voice ? voice->gain : 0.0;
    }
    const SAudioSound* sound = Audio_GetSound(id);
    return sound ? sound->gain : 0.0;
}

// Moves the fades of sounds, buffer sounds and queues by one frame but writes nothing to OpenAL.
// The new gains are heard when Audio_UpdateVoices recomputes each voice's product.
void Audio_StepSoundFades() {
    SAudioEngine& a = Audio_State();
    for (auto* table : {&a.sounds, &a.bufferSounds, &a.queues}) {
        for (auto& sound : *table) {
            if (sound && sound->gainSteps > 0)
                StepFade(sound->gain, sound->gainStep, sound->gainSteps);
        }
    }
}

void Audio_UpdateVoices() {
    for (auto& owned : Audio_State().voices) {
        SAudioVoice* voice = owned.get();
        if (!voice->active) continue;
        // A voice in its countdown gets no fade step and no gain write. A count of 1 becomes 2 on
        // this pass and the voice is stopped; a count of 2 becomes 3 and returns to 0, which ends
        // the countdown.
        if (voice->stopCountdown != 0) {
            ++voice->stopCountdown;
            if (voice->stopCountdown == 2) {
                Audio_StopVoice(voice, true);
            } else if (voice->stopCountdown == 3) {
                voice->stopCountdown = 0;
            }
            continue;
        }
        if (voice->gainSteps > 0) StepFade(voice->gain, voice->gainStep, voice->gainSteps);
        // Written every frame even without a voice fade, since the sound's or emitter's gain may
        // have changed.
        if (voice->source >= 0) alSourcef(SourceOf(voice), AL_GAIN, VoiceSourceGain(voice));
    }
}

void Audio_SoundPitch(int32_t id, double pitch) {
    if (!Audio_Active()) return;
    // Limits the pitch to 0.0039 up to 256, so zero and negative values never reach AL_PITCH.
    const float p = float(pitch < 0.0039 ? 0.0039 : pitch > 256.0 ? 256.0 : pitch);
    if (id >= kAudioFirstVoiceId) {
        SAudioVoice* voice = Audio_FindVoice(id);
        if (!voice) return;
        voice->pitch = p;
        if (voice->source >= 0) alSourcef(SourceOf(voice), AL_PITCH, p);
        return;
    }
    SAudioSound* sound = Audio_GetSound(id);
    if (!sound) return;
    sound->pitch = p;
    // The sound's active voices follow at once, each multiplied by its emitter's pitch: 2.0 with
    // an emitter at 0.5 plays at 1.0. Voices in their stop countdown are left alone.
    for (auto& voice : Audio_State().voices) {
        if (!voice->active || voice->stopCountdown != 0 || voice->soundId != id) continue;
        const float emitterPitch = voice->emitter ? voice->emitter->pitch : 1.0f;
        alSourcef(SourceOf(voice.get()), AL_PITCH, p * emitterPitch);
    }
}

double Audio_SoundGetPitch(int32_t id) {
    if (!Audio_Active()) return 1.0;
    if (id >= kAudioFirstVoiceId) {
        const SAudioVoice* voice = Audio_FindVoice(id);
        return voice ? voice->pitch : 1.0;
    }
    const SAudioSound* sound = Audio_GetSound(id);
    return sound ? sound->pitch : 1.0;
}

// For a voice this seeks now; for a sound it only stores a start position. Negative times become
// 0. Streamed voices go to the ogg decoder, as their source holds only a few buffers of the track.
void Audio_SetTrackPosition(int32_t id, double seconds) {
    if (!Audio_Active()) return;
    if (seconds < 0.0) seconds = 0.0;
    if (id >= kAudioFirstVoiceId) {
        SAudioVoice* voice = Audio_FindVoice(id);
        if (!voice) return;
        if (voice->ogg) {
            OggAudio_SetTrackPosition(voice->source, float(seconds));
        } else if (Audio_VoiceIsPlaying(voice)) {
            alSourcef(SourceOf(voice), AL_SEC_OFFSET, float(seconds));
            Audio_CheckALError("Set track position failed");
        }
        return;
    }
    if (Audio_IsQueueId(id)) {
        RunnerConsole().Output(
            "Error: audio_sound_set_track_position not supported on sound queues.\n");
        return;
    }
    SAudioSound* sound = Audio_GetSound(id);
    // A position at or past the sound's length is ignored, and the earlier start position stays.
    if (sound && seconds < Audio_SoundLength(id)) sound->startPosition = float(seconds);
}

// A queue id is answered through the voice that plays it, while a plain sound returns its stored
// start position.
double Audio_GetTrackPos(int32_t id) {
    if (!Audio_Active()) return 0.0;
    SAudioVoice* voice = nullptr;
    if (id >= kAudioFirstVoiceId) {
        voice = Audio_FindVoice(id);
    } else if (Audio_IsQueueId(id)) {
        const SAudioSound* queue = Audio_GetSound(id);
        if (queue && queue->queueVoice >= 0) voice = Audio_FindVoice(queue->queueVoice);
    } else {
        const SAudioSound* sound = Audio_GetSound(id);
        return sound ? sound->startPosition : 0.0;
    }
    if (!voice) return 0.0;
    SAudioSound* sound = Audio_GetSound(voice->soundId);
    if (!sound) return 0.0;
    const ALuint source = SourceOf(voice);
    // A voice that is not streamed has its whole sound in the source, so OpenAL's own offset is
    // the answer.
    if (!voice->ogg) {
        float offset = 0.0f;
        alGetSourcef(source, AL_SEC_OFFSET, &offset);
        return offset;
    }
    if (voice->stopping) return 0.0;
    // The rate is the divisor below, so it is read first if still 0; if it stays 0, the function
    // returns 0 before dividing.
    if (sound->rate == 0) Ogg_ReadSoundInfo(sound);
    ALint sampleOffset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &sampleOffset);
    Audio_CheckALError("Audio_GetTrackPos");
    SOggChannelView channel;
    if (!OggAudio_FindChannel(voice->source, &channel) || sound->rate == 0) return 0.0;
    // Frames of 16-bit samples in one 65536-byte stream buffer: 16384 for stereo, 32768 for mono.
    const double framesPerBuffer = double(65536 / (sound->channels * 2));
    // The source's offset counts only within the buffers it still holds, so those already played
    // are added. Stereo at 44100 with 3 buffers played and an offset of 8000 gives 57152 / 44100,
    // about 1.3 seconds, plus the stream's start.
    double position = (framesPerBuffer * channel.buffersPlayed + sampleOffset) / sound->rate +
                      channel.startSeconds;
    const double length = sound->length;
    if (length > 0.0 && position > length)
        position = voice->loop ? std::fmod(position, length) : length;
    return position;
}
