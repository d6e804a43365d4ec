// The stream threads and their channels: commands taken under the lock each 16 ms pass,
// streams opened, decoded and queued on their sources, and idle channels reported back.
#include "engine/sound/ogg_streams.h"

#include <AL/al.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/timer.h"
#include "engine/platform/console_log.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/audio_state.h"
#include "engine/sound/ogg_decoder.h"
#include "engine/support/worker_thread.h"

namespace {

// Plays decoded Ogg data through OpenAL sources from worker threads. A source number picks one
// slot of one thread; the posting calls start that thread when needed and leave a command byte, a
// start time and a sound in the slot. The thread copies these under its lock, then opens, decodes
// and queues outside it. The way back is the active flag: a play sets it, the thread clears it
// once the channel is idle, and OggAudio_Update then releases the voice. OggAudio_Init has to run
// before a source can find a slot, and OggAudio_Shutdown joins the threads.
constexpr size_t kBlockBytes = 65536;
constexpr size_t kMaxLogText = 2047;
// kPlay, kLoop and kSeek are bits that combine: a looping play from an offset is 0x01 | 0x02 |
// 0x10 = 0x13. OggAudio_StopSound posts kStop as the whole byte.
constexpr uint8_t kPlay = 0x01, kLoop = 0x02, kSeek = 0x10, kStop = 8;

struct SOggChannel {
    SOggStream stream;
    ALuint buffers[2] = {0, 0};
    bool buffersMade = false;
    int source = -1;  // engine source index; -1: beyond the pool
    // Under the thread's lock.
    uint8_t command = 0;
    bool active = false;
    SAudioSound* pending = nullptr;
    // The thread's own.
    SAudioSound* sound = nullptr;
    std::atomic<int> state{0};
    int startMs = 0;
    // Read by the main thread for the track position while the thread writes them.
    std::atomic<int32_t> buffersPlayed{0};
    std::atomic<float> startSeconds{0.0f};
};

struct SOggThread {
    // The thread reads the channels and buffers below: it is stopped before they go, also when
    // the process ends by exit() with the thread still running.
    ~SOggThread() { worker.reset(); }

    int index = 0;
    bool started = false;
    std::unique_ptr<CNamedMutex> lock;
    std::unique_ptr<CWorkerThread> worker;
    std::vector<std::unique_ptr<SOggChannel>> channels;
    std::vector<uint8_t> commands;
    std::vector<uint8_t> decodeBlock;  // two 64 KiB halves
    int nextDecode = 0;
    std::string text;  // under the lock
    bool hasText = false;

    void Log(const std::string& message) {
        if (message.empty()) return;
        lock->Lock();
        hasText = true;
        // The text is capped: with 2000 characters waiting, only 47 of the next message fit, and
        // at 2047 further text is dropped until OggAudio_Update empties it.
        const size_t room = kMaxLogText > text.size() ? kMaxLogText - text.size() : 0;
        text.append(message, 0, room);
        lock->Unlock();
    }
};

struct SOggAudio {
    int threadCount = 0;
    int channelsPerThread = 0;
    std::vector<std::unique_ptr<SOggThread>> threads;
};

SOggAudio& Ogg() {
    static SOggAudio ogg;
    return ogg;
}

class CLockGuard {
public:
    explicit CLockGuard(CNamedMutex& m) : m_(m) { m_.Lock(); }
    ~CLockGuard() { m_.Unlock(); }
    CLockGuard(const CLockGuard&) = delete;
    CLockGuard& operator=(const CLockGuard&) = delete;

private:
    CNamedMutex& m_;
};

ALuint SourceName(int source) {
    const auto& sources = Audio_State().sources;
    return source >= 0 && size_t(source) < sources.size() ? sources[size_t(source)] : 0;
}

// A play posted since this pass took its commands keeps the channel active: its voice is in use.
void MarkInactive(SOggThread& t, SOggChannel& c) {
    CLockGuard guard(*t.lock);
    if (!(c.command & kPlay)) c.active = false;
}

void LogAL(SOggThread& t, const char* format) {
    // Reading the error also clears it, so a message covers the AL calls since the last read. The
    // format needs exactly one conversion, taking an unsigned.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return;
    char line[128];
    std::snprintf(line, sizeof line, format, unsigned(error));
    t.Log(line);
}

void StopChannel(SOggChannel& c) {
    if (c.state == 0) return;
    const ALuint source = SourceName(c.source);
    // Stop comes first: OpenAL refuses to change the buffer of a playing source. Setting buffer 0
    // then drops the whole queue, which frees both buffers for the next start.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    Ogg_Close(c.stream);
    c.state = 0;
    c.buffersPlayed = 0;
}

// Decodes the next block into an OpenAL buffer; 0 bytes when nothing could be decoded.
size_t DecodeInto(SOggThread& t, SOggChannel& c, ALuint buffer, bool loop) {
    // Half 0 starts at byte 0, half 1 at 65536. alBufferData copies the bytes, so a half can be
    // overwritten as soon as that call returns.
    uint8_t* half = t.decodeBlock.data() + size_t(t.nextDecode) * kBlockBytes;
    std::string log;
    const size_t bytes = Ogg_DecodeBlock(c.stream, half, kBlockBytes, loop, &log);
    t.Log(log);
    if (bytes > 0) alBufferData(buffer, Ogg_Format(c.stream), half, ALsizei(bytes), c.stream.rate);
    t.nextDecode ^= 1;
    return bytes;
}

// Decodes both buffers from the stream's current position, queues them and plays.
bool QueueFirstBlocks(SOggThread& t, SOggChannel& c, bool loop) {
    const ALuint source = SourceName(c.source);
    t.nextDecode = 0;
    // With nothing to play, the channel is closed before it is reported inactive, because
    // OggAudio_Update may release the voice as soon as the flag drops.
    if (DecodeInto(t, c, c.buffers[0], loop) == 0) {
        StopChannel(c);
        MarkInactive(t, c);
        return false;
    }
    const bool second = DecodeInto(t, c, c.buffers[1], loop) > 0;
    alSourceQueueBuffers(source, second ? 2 : 1, c.buffers);
    alSourcePlay(source);
    return true;
}

void StartChannel(SOggThread& t, SOggChannel& c, bool loop, int startMs) {
    std::string error;
    if (!c.sound || !Ogg_Open(c.stream, *c.sound, &error)) {
        t.Log(error);
        MarkInactive(t, c);
        return;
    }
    c.state = loop ? 2 : 1;
    c.buffersPlayed = 0;
    const ALuint source = SourceName(c.source);
    alSourcei(source, AL_BUFFER, 0);
    LogAL(t, "AL Error %x detaching buffer");
    // Looping is done by the decoder. With AL_LOOPING set, the source would repeat its queue and
    // never report a buffer as processed, so no refill would happen.
    alSourcei(source, AL_LOOPING, AL_FALSE);
    LogAL(t, "AL Error %x set looping to false");
    if (startMs > 0) Ogg_SeekMs(c.stream, startMs);
    QueueFirstBlocks(t, c, loop);
}

void SeekChannel(SOggThread& t, SOggChannel& c, int ms) {
    if (c.state == 0) return;
    const ALuint source = SourceName(c.source);
    ALint state = 0;
    // The paused state is read before the stop overwrites it; at the end a paused source is played
    // and paused again, so that it stays held at the new position.
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    const bool paused = state == AL_PAUSED;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    c.buffersPlayed = 0;
    Ogg_SeekMs(c.stream, ms);
    if (!QueueFirstBlocks(t, c, c.state == 2)) return;
    alSourcei(source, AL_SAMPLE_OFFSET, 0);
    if (paused) alSourcePause(source);
}

// Takes each finished buffer off the queue, decodes into it and queues it again. Once decoding
// yields 0 bytes the state becomes 3, and a buffer still queued plays out before the channel
// closes.
void RefillChannel(SOggThread& t, SOggChannel& c, bool loop) {
    const ALuint source = SourceName(c.source);
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        c.buffersPlayed.fetch_add(1);
        if (c.state == 3 || DecodeInto(t, c, buffer, loop) == 0) {
            c.state = 3;
        } else {
            alSourceQueueBuffers(source, 1, &buffer);
        }
    }
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) return;
    if (c.state == 3) {
        StopChannel(c);
        MarkInactive(t, c);
    } else {
        alSourcePlay(source);  // it ran dry while data remain
    }
}

uint32_t StreamThread(CWorkerThread* worker) {
    auto& t = *static_cast<SOggThread*>(worker->Argument());
    for (;;) {
        const int64_t passStart = Timer_GetMicroseconds();
        const bool stop = worker->StopRequested();
        {
            CLockGuard guard(*t.lock);
            // Everything a pass needs is copied in one locked step. Clearing the command here
            // means that a post made later in the pass waits for the next one instead of being
            // lost.
            for (size_t k = 0; k < t.channels.size(); ++k) {
                SOggChannel& c = *t.channels[k];
                t.commands[k] = c.command;
                c.sound = c.pending;
                c.startMs = int(c.startSeconds.load() * 1000.0f);
                c.command = 0;
            }
        }
        if (stop) break;
        for (size_t k = 0; k < t.channels.size(); ++k) {
            SOggChannel& c = *t.channels[k];
            const uint8_t command = t.commands[k];
            if (c.source < 0 || (command == 0 && c.state == 0)) continue;
            // A play on a busy channel closes the old stream and detaches its buffers before
            // StartChannel opens the new one.
            if (((command & kPlay) || command == kStop) && c.state != 0) StopChannel(c);
            if (command == kStop) {
                MarkInactive(t, c);
            } else if (command & kPlay) {
                StartChannel(t, c, (command & kLoop) != 0, (command & kSeek) ? c.startMs : 0);
            } else if (command & kSeek) {
                SeekChannel(t, c, c.startMs);
            }
            if (c.state != 0) RefillChannel(t, c, c.state == 2);
        }
        // A pass of 5 ms sleeps 11; one of 16 ms or more goes straight into the next.
        const int64_t tookMs = (Timer_GetMicroseconds() - passStart) / 1000;
        if (16 - tookMs > 0) Thread_Sleep(int(16 - tookMs));
    }
    for (auto& channel : t.channels) {
        // Detaches the buffers from their sources, so that StopThread can delete them after the
        // join: OpenAL refuses to delete a buffer that is still queued.
        if (channel->state != 0) StopChannel(*channel);
        MarkInactive(t, *channel);
    }
    return 0;
}

// With 4 threads, source 9 is slot 2 of thread 1. The thread is handed out even when it has not
// started, which is how GetChannel finds the one to start; the channel itself is null until then.
SOggChannel* ChannelOf(int source, SOggThread** thread) {
    SOggAudio& o = Ogg();
    if (source < 0 || o.threadCount == 0) return nullptr;
    SOggThread& t = *o.threads[size_t(source % o.threadCount)];
    const size_t slot = size_t(source / o.threadCount);
    if (slot >= size_t(o.channelsPerThread)) return nullptr;
    if (thread) *thread = &t;
    return t.started ? t.channels[slot].get() : nullptr;
}

void StartThread(SOggThread& t) {
    if (t.started) return;
    SOggAudio& o = Ogg();
    t.channels.clear();
    for (int i = 0; i < o.channelsPerThread; ++i) {
        auto channel = std::make_unique<SOggChannel>();
        const int source = t.index + i * o.threadCount;
        if (size_t(source) < Audio_State().sources.size()) {
            channel->source = source;
            Audio_CheckALError("SOggChannel before alGenBuffers");
            alGenBuffers(2, channel->buffers);
            Audio_CheckALError("SOggChannel alGenBuffers");
            channel->buffersMade = true;
        }
        t.channels.push_back(std::move(channel));
    }
    t.decodeBlock.assign(2 * kBlockBytes, 0);
    t.commands.assign(t.channels.size(), 0);
    t.lock = std::make_unique<CNamedMutex>("OggMutex");
    t.worker = std::make_unique<CWorkerThread>();
    t.hasText = false;
    t.text.clear();
    // Started last, since the thread uses the channels, the command copy, the decode block and the
    // lock from its first pass.
    if (!t.worker->Start(StreamThread, &t)) {
        RunnerConsole().Output("Error %d creating ogg thread\n", t.worker->LastError());
        t.worker.reset();
        return;
    }
    t.started = true;
}

void StopThread(SOggThread& t) {
    if (!t.started) return;
    t.worker->RequestStop();
    // The join must come before the cleanup: until the thread has left its loop, it may still be
    // using these streams and buffers.
    t.worker->WaitForExit();
    for (auto& channel : t.channels) {
        Ogg_Close(channel->stream);
        if (channel->buffersMade) alDeleteBuffers(2, channel->buffers);
    }
    t.channels.clear();
    t.decodeBlock.clear();
    t.commands.clear();
    t.worker.reset();
    t.started = false;
}

// The source's channel, its thread started when needed.
SOggChannel* GetChannel(int source, SOggThread** thread) {
    SOggThread* t = nullptr;
    ChannelOf(source, &t);
    if (!t) return nullptr;
    StartThread(*t);
    *thread = t;
    return ChannelOf(source, nullptr);
}

}  // namespace

void OggAudio_Init(int threadCount, int channelCount) {
    SOggAudio& o = Ogg();
    o.threadCount = threadCount;
    // Rounded up: 30 channels on 4 threads give 33 / 4 = 8 slots each, while 7 would leave sources
    // 28 and 29 without one. The thread count must be above 0.
    o.channelsPerThread = (channelCount + threadCount - 1) / threadCount;
    o.threads.clear();
    for (int k = 0; k < threadCount; ++k) {
        auto t = std::make_unique<SOggThread>();
        t->index = k;
        o.threads.push_back(std::move(t));
    }
}

bool OggAudio_PlaySound(int source, SAudioSound* sound, bool loop, float startSeconds,
                        int syncGroup) {
    if (sound->streamed && sound->resolvedPath.empty()) {
        RunnerConsole().Output("COggAudio::PlaySound- could not find audio file for sound %s\n",
                               sound->fileName.c_str());
        return false;
    }
    if (syncGroup != -1) return false;  // sync groups play through their own mixer
    SOggThread* t = nullptr;
    SOggChannel* c = GetChannel(source, &t);
    if (!c) return false;
    CLockGuard guard(*t->lock);
    // Assigned, not ORed, so the play replaces a command the thread has not taken yet.
    c->command = loop ? kPlay | kLoop : kPlay;
    if (startSeconds > 0.0f) {
        c->command |= kSeek;
        c->startSeconds = startSeconds;
    } else {
        c->startSeconds = 0.0f;
    }
    c->pending = sound;
    // Set at once rather than by the thread, or OggAudio_Update could release the voice before the
    // play is taken.
    c->active = true;
    c->buffersPlayed = 0;
    return true;
}

void OggAudio_StopSound(int source) {
    SOggThread* t = nullptr;
    SOggChannel* c = GetChannel(source, &t);
    if (!c) return;
    CLockGuard guard(*t->lock);
    // Replaces a waiting play, which then does not start. The active flag stays set until the
    // thread has handled the stop.
    c->command = kStop;
}

void OggAudio_SetTrackPosition(int source, float seconds) {
    SOggThread* t = nullptr;
    SOggChannel* c = GetChannel(source, &t);
    if (!c) return;
    CLockGuard guard(*t->lock);
    // ORed, so a play still waiting keeps its bit and starts from this position.
    c->command |= kSeek;
    c->startSeconds = seconds;
}

void OggAudio_PauseSound(int source) {
    const ALuint name = SourceName(source);
    ALint state = 0;
    alGetSourcei(name, AL_SOURCE_STATE, &state);
    // Acts on the source directly, without a command: the queue stays in place, and RefillChannel
    // restarts only a stopped source, not a paused one.
    if (state == AL_PLAYING) {
        alSourcePause(name);
    } else if (state != AL_PAUSED) {
        SOggThread* t = nullptr;
        GetChannel(source, &t);
    }
}

void OggAudio_ResumeSound(int source) {
    const ALuint name = SourceName(source);
    ALint state = 0;
    alGetSourcei(name, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) {
        alSourcePlay(name);
    } else if (state != AL_PLAYING) {
        SOggThread* t = nullptr;
        GetChannel(source, &t);
    }
}

void OggAudio_Update() {
    auto& voices = Audio_State().voices;
    for (auto& thread : Ogg().threads) {
        SOggThread& t = *thread;
        if (!t.started) continue;
        {
            CLockGuard guard(*t.lock);
            if (t.hasText) {
                RunnerConsole().Output("(%d): ", t.index);
                RunnerConsole().Output("%s", t.text.c_str());
                t.text.clear();
                t.hasText = false;
            }
        }
        for (auto& channel : t.channels) {
            // Sources rise with the slot, so the first one outside the voices ends this thread's
            // list.
            if (channel->source < 0 || size_t(channel->source) >= voices.size()) break;
            SAudioVoice* voice = voices[size_t(channel->source)].get();
            if (!voice->active || !voice->ogg) continue;
            bool active;
            {
                CLockGuard guard(*t.lock);
                active = channel->active;
            }
            if (!active) Audio_ReleaseVoice(voice);
        }
    }
}

void OggAudio_Shutdown() {
    SOggAudio& o = Ogg();
    for (auto& thread : o.threads)
        StopThread(*thread);
    o.threads.clear();
    // With 0 threads ChannelOf finds nothing, so later calls return without starting a thread.
    o.threadCount = 0;
    o.channelsPerThread = 0;
}

bool OggAudio_FindChannel(int source, SOggChannelView* out) {
    SOggThread* t = nullptr;
    SOggChannel* c = ChannelOf(source, &t);
    // ChannelOf rather than GetChannel, so looking at a source does not start its thread.
    if (!c) return false;
    out->thread = t->index;
    out->slot = source / Ogg().threadCount;
    out->state = c->state;  // a snapshot for diagnostics; the thread owns it
    {
        CLockGuard guard(*t->lock);
        out->active = c->active;
    }
    out->buffersPlayed = c->buffersPlayed.load();
    out->startSeconds = c->startSeconds.load();
    return true;
}

int OggAudio_StartedThreads() {
    int count = 0;
    for (auto& thread : Ogg().threads)
        count += thread->started ? 1 : 0;
    return count;
}
