// Sounds made at run time: buffer sounds of raw samples from an engine buffer, play queues of
// buffer sounds with a playback event per finished buffer, and streams of Ogg files named at
// run time.
#include <AL/al.h>

#include <algorithm>

#include "engine/async/async_requests.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_error.h"
#include "engine/platform/console_log.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/audio_state.h"
#include "engine/support/ds_map.h"

namespace {

// Sample formats as scripts pass them: unsigned 8-bit and signed 16-bit. Other values are refused
// both for buffer sounds and for queues.
constexpr int32_t kFormatU8 = 1, kFormatS16 = 4;
// Layouts run from 0 to 2, and only this one has two channels; the other two are stored as mono.
constexpr int32_t kLayoutStereo = 1;

using SoundTable = std::vector<std::unique_ptr<SAudioSound>>;

// The first empty slot, else the table grows by that many slots; answers the slot.
size_t TakeSlot(SoundTable& table, size_t growBy) {
    // Freed slots are used again, so an id can come back for a different sound. With 16 full slots
    // and growBy 16 the answer is 16 and the table holds 32. The slot stays empty until the caller
    // stores into it, and growing moves only the owning pointers, so SAudioSound pointers stay
    // valid.
    for (size_t k = 0; k < table.size(); ++k) {
        if (!table[k]) return k;
    }
    const size_t slot = table.size();
    table.resize(slot + growBy);
    return slot;
}

// Takes an index, not an id: callers subtract the base of their id range first. An id below that
// base turns negative and gives null, as does a freed slot. The table keeps ownership.
SAudioSound* Slot(SoundTable& table, int32_t n) {
    if (n < 0 || size_t(n) >= table.size()) return nullptr;
    return table[size_t(n)].get();
}

bool ValidLayout(int32_t layout) {
    return layout >= 0 && layout <= 2;
}

// A voice holds an index into the source pool, not an OpenAL name. The index must not be negative;
// Audio_UnqueueProcessed tests that before it calls this.
ALuint SourceOf(const SAudioVoice* voice) {
    return Audio_State().sources[size_t(voice->source)];
}

// Several voices may play the same sound, so the search goes on after the first match.
void StopVoicesOf(int32_t id) {
    for (auto& voice : Audio_State().voices) {
        if (voice->soundId == id && voice->active) Audio_StopVoice(voice.get(), true);
    }
}

// Queues and streams hold 0 here and own no OpenAL buffer. The sound keeps its old buffer number,
// so the caller must drop the sound afterwards.
void DeleteALBuffer(const SAudioSound& sound) {
    const int32_t buffer = sound.alBuffer.load();
    if (buffer <= 0) return;
    const ALuint name = ALuint(buffer);
    if (alIsBuffer(name)) alDeleteBuffers(1, &name);
    // Clears the error flag, so that a refused deletion is not blamed on a later OpenAL call.
    alGetError();
}

// Tells scripts that a queue is done with a buffer. buffer_id is the engine buffer the samples
// came from, not the id of the buffer sound, so a script knows which buffer it may fill again.
void PostPlayback(int32_t queueId, int32_t bufferId, bool shutdown) {
    const SMapPair pairs[] = {{"queue_id", double(queueId), nullptr},
                              {"buffer_id", double(bufferId), nullptr},
                              {"queue_shutdown", shutdown ? 1.0 : 0.0, nullptr}};
    Async_PostEvent(DS_CreateMapFromPairs(3, pairs), kAsyncEventPlayback);
}

// The buffer sound whose OpenAL buffer that is; -1 when none.
int32_t FindBufferSound(ALuint buffer) {
    const SoundTable& table = Audio_State().bufferSounds;
    for (size_t k = 0; k < table.size(); ++k) {
        if (table[k] && table[k]->alBuffer.load() == int32_t(buffer))
            return kAudioBufferSoundBase + int32_t(k);
    }
    return -1;
}

// A voice that is still stopping counts as sounding, because its Ogg playback may still need the
// sound. Audio_UpdateRuntimeSounds uses this to decide when a destroyed stream can be freed.
bool StreamIsSilent(int32_t id) {
    for (const auto& voice : Audio_State().voices) {
        if (voice->soundId == id && voice->ogg && (voice->active || voice->stopping)) return false;
    }
    return true;
}

}  // namespace

// Checks everything before it takes a slot or an OpenAL name, so a refused call leaves nothing
// behind. The samples are copied into an OpenAL buffer, and the id is the slot plus
// kAudioBufferSoundBase. Misuse of format or layout is a script error; trouble with the buffer or
// its data is only a console line.
int32_t Audio_CreateBufferSound(int32_t bufferId, int32_t format, int32_t rate, int32_t offset,
                                int32_t length, int32_t layout) {
    if (format != kFormatU8 && format != kFormatS16) {
        Code_Error_Report(
            "audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)", false);
        return -1;
    }
    CBuffer* buffer = Buffer_Get(bufferId);
    if (!buffer) {
        RunnerConsole().Output("audio_create_buffer_sound: Invalid buffer id: %d\n", bufferId);
        return -1;
    }
    const int32_t used = buffer->UsedSize();
    if (used <= 0) {
        RunnerConsole().Output("audio_create_buffer_sound: not queueing data, buffer %d is empty\n",
                               bufferId);
        return -1;
    }
    // Out-of-range rates are pulled in silently: 96000 is played as 48000, and the sound then
    // lasts twice as long as its data would suggest.
    rate = std::clamp(rate, 1000, 48000);
    if (!ValidLayout(layout)) {
        Code_Error_Report(
            "audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d",
            false);
        return -1;
    }
    if (offset < 0) offset = 0;
    // Widened: an offset and a length near the int limit must not wrap past the check.
    if (length < 0 || int64_t(used) < int64_t(offset) + int64_t(length)) {
        RunnerConsole().Output(
            "audio_create_buffer_sound: not enough data in buffer to create sound with offset %d "
            "length %d",
            offset, length);
        return -1;
    }
    // Zero means the rest of the buffer: with 1000 bytes used and an offset of 200, length becomes
    // 800. This must follow the range check, which has by then ruled out an offset past the used
    // size.
    if (length == 0) length = used - offset;
    const int channels = layout == kLayoutStereo ? 2 : 1;
    // Bytes per sample. Stereo 16-bit has frames of 2 * 2 = 4 bytes, so a length of 1003 is cut to
    // 1000.
    const int width = format == kFormatS16 ? 2 : 1;
    // OpenAL takes whole sample frames only.
    length -= length % (channels * width);

    SoundTable& table = Audio_State().bufferSounds;
    const size_t slot = TakeSlot(table, 16);
    ALuint name = 0;
    // Drops an older error, so that the check below reports only the creation of this buffer.
    alGetError();
    alGenBuffers(1, &name);
    Audio_CheckALError("Audio_CreateBufferSound(1)");
    const ALenum alFormat = width == 2 ? (channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16)
                                       : (channels == 2 ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8);
    alBufferData(name, alFormat, buffer->GetData() + offset, ALsizei(length), ALsizei(rate));
    Audio_CheckALError("Audio_CreateBufferSound(2)");

    auto sound = std::make_unique<SAudioSound>();
    sound->alBuffer = int32_t(name);
    sound->channels = channels;
    sound->rate = rate;
    // Seconds of sound: 176400 bytes at 44100 Hz, 2 bytes and 2 channels last 1.0. It uses the
    // trimmed length and the clamped rate.
    sound->length = float(double(length) / (double(rate) * width * channels));
    sound->bufferId = bufferId;
    // Kept next to the id so that the use is later given back to this very buffer, even if the id
    // has come to name another one.
    sound->engineBuffer = buffer;
    // Must be matched by one ReleaseUse, made in Audio_FreeBufferSound or, at shut-down, in
    // Audio_ReleaseRuntimeSounds.
    buffer->AddUse();
    table[slot] = std::move(sound);
    return kAudioBufferSoundBase + int32_t(slot);
}

// Answers 1 when the sound existed and 0 otherwise. Voices are stopped first, because OpenAL
// refuses to delete a buffer that a source still holds.
int Audio_FreeBufferSound(int32_t id) {
    SoundTable& table = Audio_State().bufferSounds;
    SAudioSound* sound = Slot(table, id - kAudioBufferSoundBase);
    if (!sound) return 0;
    StopVoicesOf(id);
    CBuffer* buffer = Buffer_Get(sound->bufferId);
    // The id may be gone or may name a newer buffer; comparing the pointers keeps that buffer's
    // use count from being lowered by mistake.
    if (buffer && buffer == sound->engineBuffer) buffer->ReleaseUse();
    DeleteALBuffer(*sound);
    table[size_t(id - kAudioBufferSoundBase)].reset();
    return 1;
}

// Only records how the queue's data is to be read. The voice is made by the first
// Audio_QueueSound, and format, rate and layout then apply to whatever is queued.
int32_t Audio_CreatePlayQueue(int32_t format, int32_t rate, int32_t layout) {
    if (!ValidLayout(layout)) {
        Code_Error_Report(
            "audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d",
            false);
        return -1;
    }
    // The lower limit is set here and the upper one where the rate is stored, so the queue's rate
    // ends up within 1000..48000.
    if (rate < 1000) rate = 1000;
    if (format != kFormatU8 && format != kFormatS16) {
        Code_Error_Report("audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)",
                          false);
        return -1;
    }
    SoundTable& table = Audio_State().queues;
    const size_t slot = TakeSlot(table, 1);
    auto queue = std::make_unique<SAudioSound>();
    queue->alBuffer = 0;
    // The same for every layout; the one the script asked for is kept in queueLayout and used for
    // the queued sounds.
    queue->channels = 1;
    queue->length = 0.0f;
    queue->rate = std::min(rate, 48000);
    queue->queueFormat = format;
    queue->queueLayout = layout;
    queue->isQueue = true;
    table[slot] = std::move(queue);
    const int32_t id = kAudioQueueBase + int32_t(slot);
    RunnerConsole().Output("create queue %d\n", id);
    return id;
}

// Finds the voice by sound id whether or not it is active. Null is normal for a queue that has had
// nothing queued yet.
SAudioVoice* Audio_QueueVoice(int32_t queueId) {
    for (auto& voice : Audio_State().voices) {
        if (voice->soundId == queueId) return voice.get();
    }
    return nullptr;
}

// Copies a piece of the engine buffer into a buffer sound of its own and appends that to the
// queue's source. The answer is the voice id, the same for later pieces while the queue keeps its
// voice. The buffer sound lives until Audio_UnqueueProcessed finds it played.
int32_t Audio_QueueSound(int32_t queueId, int32_t bufferId, int32_t offset, int32_t length) {
    SAudioEngine& a = Audio_State();
    if (!Audio_Active()) return -1;
    SAudioSound* queue = Slot(a.queues, queueId - kAudioQueueBase);
    if (!queue || !Audio_IsQueueId(queueId)) {
        RunnerConsole().Output("audio_queue_buffer_sound : Invalid queue id: %d\n", queueId);
        return -1;
    }
    const int32_t soundId = Audio_CreateBufferSound(bufferId, queue->queueFormat, queue->rate,
                                                    offset, length, queue->queueLayout);
    SAudioSound* sound = Audio_GetSound(soundId);
    if (!sound) {
        RunnerConsole().Output("audio_queue_buffer_sound : Invalid buffer sound id: %d\n", soundId);
        return -1;
    }
    // One voice serves the whole queue: the first piece sets it up with the queue's gain and
    // pitch, and later pieces only add to its source.
    SAudioVoice* voice = Audio_QueueVoice(queueId);
    if (!voice) {
        voice = Audio_AllocVoice(queue, queueId, 10.0f);
        if (!voice) return -1;
        voice->id = a.nextVoiceId++;
        voice->soundId = queueId;
        voice->gain = 1.0f;
        voice->gainStep = 0.0f;
        voice->gainSteps = 0;
        voice->listenerMask = a.listenerMask;
        voice->loop = false;
        voice->priority = 10.0f;
        Audio_SetListenerSource(SourceOf(voice), queue->gain, queue->pitch);
        queue->queueVoice = int32_t(voice->id);
    }
    const ALuint source = SourceOf(voice);
    const int32_t buffer = sound->alBuffer.load();
    if (buffer > 0) {
        const ALuint name = ALuint(buffer);
        alGetError();
        alSourceQueueBuffers(source, 1, &name);
        if (Audio_TakeALError(nullptr))
            RunnerConsole().Output("audio_queue_buffer_sound : OpenAL Error queueing buffer\n");
        // OpenAL does not count the buffers of a looping source as processed, so with looping on
        // they would never be unqueued or freed.
        alSourcei(source, AL_LOOPING, AL_FALSE);
    }
    if (Audio_TakeALError(nullptr))
        RunnerConsole().Output("audio_queue_buffer_sound : OpenAL Error playing queued sound\n");
    return int32_t(voice->id);
}

// Takes finished buffers off the voice's source, frees their buffer sounds and posts an event for
// each when the voice belongs to a queue. With four buffers queued and two played through, two
// events go out and two buffers stay. A null voice is accepted, as Audio_UpdateRuntimeSounds
// passes one for a queue without a voice.
void Audio_UnqueueProcessed(SAudioVoice* voice, int32_t queueId, bool shutdown) {
    if (!voice || voice->source < 0) return;
    const ALuint source = SourceOf(voice);
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint k = 0; k < processed; ++k) {
        ALuint buffer = 0;
        // OpenAL hands buffers back in the order they were queued. The buffer has to leave the
        // source before its sound is freed, or it could not be deleted.
        alSourceUnqueueBuffers(source, 1, &buffer);
        if (alGetError() != AL_NO_ERROR) break;
        const int32_t soundId = FindBufferSound(buffer);
        int32_t engineBuffer = -1;
        if (const SAudioSound* sound = Audio_GetSound(soundId)) {
            // Copied now because the next call destroys the sound, while the event still needs the
            // id. If no sound is found, the event carries -1.
            engineBuffer = sound->bufferId;
            Audio_FreeBufferSound(soundId);
        }
        if (Audio_IsQueueId(voice->soundId)) PostPlayback(queueId, engineBuffer, shutdown);
    }
}

// Answers 1 when the queue existed, else 0. A queue that never got a voice only gives up its slot
// and posts no events.
int Audio_FreePlayQueue(int32_t queueId) {
    SoundTable& table = Audio_State().queues;
    const int32_t slot = queueId - kAudioQueueBase;
    if (!Audio_IsQueueId(queueId) || !Slot(table, slot)) return 0;
    if (SAudioVoice* voice = Audio_QueueVoice(queueId)) {
        // Played and stopped at once, every queued buffer counts as processed.
        const ALuint source = SourceOf(voice);
        alSourcePlay(source);
        alSourceStop(source);
        // Has to run while the voice still carries the queue's id: Audio_UnqueueProcessed tests
        // that id before it posts, and would otherwise free the buffers without telling the
        // script.
        Audio_UnqueueProcessed(voice, queueId, true);
        Audio_StopVoice(voice, true);
        // The slot, and with it the id, can go to the next queue created; a stale id here would
        // let Audio_QueueVoice find this old voice for it.
        voice->soundId = -1;  // the voice no longer belongs to a queue
    }
    table[size_t(slot)].reset();
    return 1;
}

// Stores the name only: the file is not opened here, so a missing file still gets an id. A null
// name is kept as an empty one.
int32_t Audio_CreateStream(const char* fileName) {
    SoundTable& table = Audio_State().streams;
    const size_t slot = TakeSlot(table, 1);
    auto stream = std::make_unique<SAudioSound>();
    stream->alBuffer = 0;
    stream->channels = 1;
    stream->length = 0.0f;
    stream->streamed = stream->compressed = true;
    stream->fileName = fileName ? fileName : "";
    table[slot] = std::move(stream);
    const int32_t id = kAudioStreamBase + int32_t(slot);
    RunnerConsole().Output("create stream %d\n", id);
    return id;
}

// The stream leaves the table at once, but its sound lives on in retiredStreams until no Ogg voice
// uses it. Answers 1, or -1 for an id outside the stream range or an empty slot.
int Audio_DestroyStream(int32_t id) {
    SAudioEngine& a = Audio_State();
    if (id < kAudioStreamBase || id >= kAudioFirstVoiceId) {
        RunnerConsole().Output("audio_destroy_stream : Invalid stream id: %d\n", id);
        return -1;
    }
    if (!Slot(a.streams, id - kAudioStreamBase)) return -1;
    StopVoicesOf(id);
    a.retiredStreams.emplace_back(id, std::move(a.streams[size_t(id - kAudioStreamBase)]));
    // Frees the sound right away if it is already silent; otherwise the per-frame tick tries
    // again. The call also serves the play queues, so playback events can be posted from here.
    Audio_UpdateRuntimeSounds();
    return 1;
}

// Runs in each tick: it collects finished queue buffers and lets go of retired streams that have
// fallen silent.
void Audio_UpdateRuntimeSounds() {
    SAudioEngine& a = Audio_State();
    for (size_t k = 0; k < a.queues.size(); ++k) {
        if (!a.queues[k]) continue;
        const int32_t id = kAudioQueueBase + int32_t(k);
        Audio_UnqueueProcessed(Audio_QueueVoice(id), id, false);
    }
    std::erase_if(a.retiredStreams,
                  [](const auto& retired) { return StreamIsSilent(retired.first); });
}

// Gives back the uses taken on engine buffers, but leaves the sounds in their table. It must run
// before that table is emptied, since the sounds hold the ids and pointers needed here.
void Audio_ReleaseRuntimeSounds() {
    SAudioEngine& a = Audio_State();
    for (size_t k = 0; k < a.bufferSounds.size(); ++k) {
        const SAudioSound* sound = a.bufferSounds[k].get();
        if (!sound) continue;
        CBuffer* buffer = Buffer_Get(sound->bufferId);
        if (buffer && buffer == sound->engineBuffer) buffer->ReleaseUse();
    }
    // Cleared without asking whether they are silent, so the Ogg playback must have been shut down
    // before; Audio_Shutdown does so.
    a.retiredStreams.clear();
}
