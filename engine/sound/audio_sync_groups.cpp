// Sync groups: several Ogg sounds played in lock-step as layers of one piece of music, each
// group decoded and mixed by a thread of its own onto an OpenAL source of its own.
#include "engine/sound/audio_sync_groups.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "engine/base/timer.h"
#include "engine/platform/console_log.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/audio_groups.h"
#include "engine/sound/audio_state.h"
#include "engine/sound/audio_sync_mix.h"
#include "engine/sound/audio_timing_marks.h"
#include "engine/sound/ogg_decoder.h"
#include "engine/sound/ogg_streams.h"
#include "engine/support/worker_thread.h"

namespace {

// Limit in bytes on the log text a group gathers until it is destroyed; what goes beyond it is
// dropped.
constexpr size_t kMaxText = 2047;
constexpr uint32_t kMarkSleep = 0xff7f004fu;
constexpr uint8_t kCommandPlay = 0x01;  // 0x02 adds looping, 0x10 a start position

// The hand-over point between the threads: the main thread fills a slot, and each pass of the
// group's thread copies its pending sound to the member with the same index. The slot does not own
// the sound.
struct SSyncSlot {  // under the group's lock
    uint8_t command = 0;
    SAudioSound* pending = nullptr;
    int startMs = 0;
    bool active = false;
};

struct SSyncGroup {
    // The thread reads the members, slots and mix buffers below: it is stopped before they go,
    // also when the process ends by exit() with the group still playing.
    ~SSyncGroup() { worker.reset(); }

    int index = 0;
    bool loop = false;
    bool started = false;
    std::unique_ptr<CNamedMutex> lock;
    std::unique_ptr<CWorkerThread> worker;
    // Under the lock.
    std::vector<SSyncSlot> slots;
    // One-shot flags: the thread clears them as it takes them, so two equal requests between
    // passes count as one.
    bool startRequest = false, stopRequest = false, pauseRequest = false, resumeRequest = false;
    std::string text;
    bool hasText = false;
    // The main thread's.
    int membersAdded = 0;
    // Records what was last asked for, not what the source is doing.
    bool playing = false;
    // The group thread's.
    std::vector<SSyncMember> members;
    // One past the last member with a sound, fixed when playing starts; 0 means stopped and keeps
    // the thread from refilling after an underrun.
    size_t memberCount = 0;
    std::vector<int16_t> mix[2];
    int currentMix = 0;
    ALuint buffers[2] = {0, 0};
    ALuint source = 0;
    int channels = 1;
    // Written by the thread, read by the main thread.
    std::atomic<int64_t> frameCounter{0};
    // Leaves out the buffer now being heard; the track position adds the source's offset within
    // the queue to it.
    std::atomic<int64_t> playedFrames{0};  // frames of buffers the source has finished
    // Counts how often the source ran dry and had to be started again.
    std::atomic<int> fails{0};
    std::atomic<bool> running{false};

    void Log(const std::string& message) {
        lock->Lock();
        hasText = true;
        // With 2040 bytes stored there is room for 7, so a longer message is cut to its first 7
        // bytes; at the limit nothing is added.
        const size_t room = kMaxText > text.size() ? kMaxText - text.size() : 0;
        text.append(message, 0, room);
        lock->Unlock();
    }
};

// A null entry is a free slot. Groups are held by pointer, so growing the table does not move a
// group whose thread is using its address.
std::vector<std::unique_ptr<SSyncGroup>>& Table() {
    static std::vector<std::unique_ptr<SSyncGroup>> table;
    return table;
}

SSyncGroup* Group(int32_t index) {
    auto& table = Table();
    if (index < 0 || size_t(index) >= table.size()) return nullptr;
    return table[size_t(index)].get();
}

// Built afresh in each pass, so switching the recording of timing marks takes effect at the next
// one. While it is off the mark hook stays empty, and it must be tested before it is called.
SSyncMixHooks HooksOf(SSyncGroup& g) {
    SSyncMixHooks hooks;
    hooks.markInactive = [&g](size_t slot) {
        g.lock->Lock();
        g.slots[slot].active = false;
        g.lock->Unlock();
    };
    hooks.log = [&g](const std::string& text) { g.Log(text); };
    if (TimingMarks_Recording()) {
        hooks.mark = [&g](uint32_t colour, int64_t start, int64_t end) {
            TimingMarks_Add(g.index, colour, start, end);
        };
    }
    return hooks;
}

// A sample takes 2 bytes, so a block of 4096 bytes would hold 2048 mono or 1024 stereo frames. The
// result depends on channels, which must be settled first.
int64_t FramesPerBlock(const SSyncGroup& g) {
    return int64_t(kSyncBlockBytes) / (2 * g.channels);
}

// Mixes the next block into the current mix buffer and hands it to the OpenAL buffer.
void FillBuffer(SSyncGroup& g, ALuint buffer, const SSyncMixHooks& hooks, int rate) {
    std::vector<int16_t>& mix = g.mix[g.currentMix];
    // Starts from silence, so parts that no stream writes do not repeat an older block.
    std::fill(mix.begin(), mix.end(), int16_t(0));
    SyncMix_UpdateStreams(g.members, g.memberCount, g.frameCounter, g.loop, mix.data(), hooks);
    // OpenAL copies the samples, so the mix buffer can be reused as soon as this returns.
    alBufferData(buffer, g.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, mix.data(),
                 ALsizei(kSyncBlockBytes), rate);
    g.currentMix ^= 1;
    // Advanced after mixing, because the mixer is given the frame at which the block begins.
    g.frameCounter += FramesPerBlock(g);
}

// The first open stream sets the rate for the whole group; 44100 is the answer when none is open.
int GroupRate(const SSyncGroup& g) {
    for (size_t k = 0; k < g.memberCount; ++k) {
        if (g.members[k].stream) return g.members[k].stream->Rate();
    }
    return 44100;
}

// Restarts the music from frame 0: the queue is emptied, the streams are opened, two blocks are
// mixed and queued, and the source is played. It runs on the group's thread, which owns the
// members and mix buffers.
void StartPlaying(SSyncGroup& g, const SSyncMixHooks& hooks) {
    // The source must be stopped before its queue can be detached, and the buffers must leave the
    // queue before alBufferData may fill them again.
    alSourceStop(g.source);
    alSourcei(g.source, AL_BUFFER, 0);
    for (auto& mix : g.mix)
        std::fill(mix.begin(), mix.end(), int16_t(0));
    g.frameCounter = 0;
    g.playedFrames = 0;
    g.memberCount = 0;
    for (size_t k = 0; k < g.members.size(); ++k) {
        // Keeps the highest index with a sound, so a gap before it is still covered: sounds at 0
        // and 2 give a count of 3.
        if (g.members[k].sound) g.memberCount = k + 1;
    }
    g.currentMix = 0;
    // Also receives the first mix buffer and frame 0, which is why the first block is uploaded
    // below without a call to FillBuffer.
    SyncMix_OpenStreams(g.members, g.memberCount, true, 0, g.mix[0].data(), SyncMix_OpenOgg, hooks);
    g.channels = 1;
    // Decided by the first stream that opened: one channel makes the group mono, anything else
    // stereo. It must come before FramesPerBlock and the buffer format are used.
    for (size_t k = 0; k < g.memberCount; ++k) {
        if (g.members[k].stream) {
            g.channels = g.members[k].stream->Channels() == 1 ? 1 : 2;
            break;
        }
    }
    const int rate = GroupRate(g);
    const ALenum format = g.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(g.buffers[0], format, g.mix[0].data(), ALsizei(kSyncBlockBytes), rate);
    g.currentMix = 1;
    // Does for the first block what FillBuffer does for later ones, so that the second block
    // continues right behind it.
    g.frameCounter += FramesPerBlock(g);
    FillBuffer(g, g.buffers[1], hooks, rate);
    alSourceQueueBuffers(g.source, 2, g.buffers);
    // The source was created with gain 0 and becomes audible here.
    alSourcef(g.source, AL_GAIN, 1.0f);
    alSourcePlay(g.source);
    g.currentMix = 0;
}

// Replaces just the buffers the source has finished with, oldest first, so the queue keeps its
// order and its two buffers.
void Refill(SSyncGroup& g, const SSyncMixHooks& hooks) {
    ALint processed = 0;
    alGetSourcei(g.source, AL_BUFFERS_PROCESSED, &processed);
    const int rate = GroupRate(g);
    for (ALint k = 0; k < processed; ++k) {
        ALuint buffer = 0;
        // A buffer has to be unqueued before new data may be put into it.
        alSourceUnqueueBuffers(g.source, 1, &buffer);
        g.playedFrames += FramesPerBlock(g);
        FillBuffer(g, buffer, hooks, rate);
        alSourceQueueBuffers(g.source, 1, &buffer);
    }
}

// The group's thread. Each pass takes the requests and pending sounds under the lock, releases it,
// and then does the OpenAL and mixing work, so the main thread is not held up by decoding. A pass
// is meant to last about 16 ms.
uint32_t SyncThread(CWorkerThread* worker) {
    SSyncGroup& g = *static_cast<SSyncGroup*>(worker->Argument());
    g.running = true;
    for (;;) {
        const int64_t passStart = Timer_GetMicroseconds();
        const SSyncMixHooks hooks = HooksOf(g);
        const bool stopThread = worker->StopRequested();
        bool start, stop, pause, resume;
        {
            g.lock->Lock();
            start = g.startRequest;
            stop = g.stopRequest;
            pause = g.pauseRequest;
            resume = g.resumeRequest;
            // Read and cleared under the same lock, so a request made in between cannot be lost.
            g.startRequest = g.stopRequest = g.pauseRequest = g.resumeRequest = false;
            for (size_t k = 0; k < g.slots.size(); ++k) {
                // Members and slots have equal sizes, so one index serves both. A sound added
                // while the group plays is copied here, but lies past memberCount and joins at the
                // next start.
                g.members[k].sound = g.slots[k].pending;
                g.slots[k].command = 0;
            }
            g.lock->Unlock();
        }
        if (stopThread) break;
        ALint state = AL_INITIAL;
        alGetSourcei(g.source, AL_SOURCE_STATE, &state);
        if (start) {
            StartPlaying(g, hooks);
            // The state was queried before the start, so it is set by hand; a pause taken in the
            // same pass then still applies.
            state = AL_PLAYING;
        }
        if (stop) {
            alSourceStop(g.source);
            alSourcei(g.source, AL_BUFFER, 0);
            // Without this the stopped source would look like an underrun in the next pass and be
            // started again.
            g.memberCount = 0;
        } else if (g.memberCount > 0 && state == AL_STOPPED) {
            // The source stopped by itself because both buffers ran out before they were refilled.
            // A paused source has another state and does not come here.
            Refill(g, hooks);
            alSourcePlay(g.source);
            ++g.fails;
        } else if (state == AL_PLAYING) {
            Refill(g, hooks);
        }
        if (pause && state == AL_PLAYING) alSourcePause(g.source);
        // The test for paused matters, because alSourcePlay on a source that is already playing
        // starts it over from the beginning of its queue.
        if (resume && state == AL_PAUSED) alSourcePlay(g.source);
        alGetError();
        const int64_t took = (Timer_GetMicroseconds() - passStart) / 1000;
        // A pass that took 5 ms sleeps 11; one that took 16 or more goes on at once.
        if (16 - took > 0) {
            const int64_t sleepStart = Timer_GetMicroseconds();
            Thread_Sleep(int(16 - took));
            if (hooks.mark) hooks.mark(kMarkSleep, sleepStart, Timer_GetMicroseconds());
        }
    }
    alSourceStop(g.source);
    alSourcei(g.source, AL_BUFFER, 0);
    // The streams are closed on the thread that used them, whether or not they were counted in
    // memberCount.
    for (size_t k = 0; k < g.members.size(); ++k) {
        SyncMix_Close(g.members[k]);
        g.lock->Lock();
        g.slots[k].active = false;
        g.lock->Unlock();
    }
    g.running = false;
    return 0;
}

// Sets up all that the thread reads before starting it, since its first pass can begin at once. If
// the thread cannot start, the source and buffers are given back and started stays false, which
// the request functions test.
void StartGroup(SSyncGroup& g, int slotCount) {
    g.slots.assign(size_t(slotCount), SSyncSlot{});
    g.members.clear();
    g.members.resize(size_t(slotCount));
    g.hasText = false;
    for (auto& mix : g.mix)
        mix.assign(kSyncBlockSamples, 0);
    alGetError();
    alGenSources(1, &g.source);
    alSourcef(g.source, AL_GAIN, 0.0f);
    alGenBuffers(2, g.buffers);
    Audio_CheckALError("SOggSyncGroup::Start");
    g.lock = std::make_unique<CNamedMutex>("OggMutex");
    g.worker = std::make_unique<CWorkerThread>();
    if (!g.worker->Start(SyncThread, &g)) {
        RunnerConsole().Output("Error %d creating ogg thread\n", g.worker->LastError());
        g.worker.reset();
        alDeleteSources(1, &g.source);
        alDeleteBuffers(2, g.buffers);
        return;
    }
    g.started = true;
}

// The thread must have ended before anything else here: after that the text can be read without
// the lock, and the members, slots and OpenAL objects can go. A group that was not started is left
// alone.
void DestroyGroup(SSyncGroup& g) {
    if (!g.started) return;
    g.worker->RequestStop();
    g.worker->WaitForExit();
    if (g.hasText) RunnerConsole().Output("%s", g.text.c_str());
    g.worker.reset();
    alSourceStop(g.source);
    alSourcei(g.source, AL_BUFFER, 0);
    alDeleteSources(1, &g.source);
    alDeleteBuffers(2, g.buffers);
    alGetError();
    g.members.clear();
    g.slots.clear();
    g.started = false;
}

// Applies a change under the group's lock, so the thread sees it whole in its next pass. An
// unknown index or a group that did not start is ignored silently.
template <class Change>
void Request(int32_t index, Change change) {
    SSyncGroup* g = Group(index);
    if (!g || !g->started) return;
    g->lock->Lock();
    change(*g);
    g->lock->Unlock();
}

}  // namespace

int32_t Audio_CreateSyncGroup(bool loop) {
    if (!Audio_Active() || Audio_State().sources.empty()) return -1;
    auto group = std::make_unique<SSyncGroup>();
    group->loop = loop;
    auto& table = Table();
    size_t slot = table.size();
    for (size_t k = 0; k < table.size(); ++k) {
        if (!table[k]) {
            slot = k;
            break;
        }
    }
    // Grows by 8 when no slot is free: the first group makes 8 slots and takes 0, and a ninth one
    // takes 8 and makes 16.
    if (slot == table.size()) table.resize(table.size() + 8);
    // Set before the thread starts, because the timing marks carry it.
    group->index = int(slot);
    // A quarter of the sources, but at least one: 128 sources give 32 slots, 3 give 1.
    const int slotCount = std::max(1, int(Audio_State().sources.size()) / 4);
    // A group whose thread could not start keeps its slot and answers every request with
    // nothing; its index is still the result.
    StartGroup(*group, slotCount);
    // Moves the pointer, not the group, so the address given to the thread stays right.
    table[slot] = std::move(group);
    Audio_CheckALError("Audio_CreateSyncGroup");
    return int32_t(slot);
}

// Adds a sound as the group's next layer without starting anything. The sound is checked before
// the group, so a bad sound gives -1 even when the index is unknown.
int Audio_PlayInSyncGroup(int32_t index, int32_t soundId) {
    if (!Audio_Active()) return -1;
    SAudioSound* sound = Audio_GetSound(soundId);
    if (!sound) {
        RunnerConsole().Output("Error: no sound exists for soundid %d\n", soundId);
        return -1;
    }
    if (!sound->UsesOgg()) {
        RunnerConsole().Output("Error: cannot play uncompressed sounds in a sync group\n");
        return -1;
    }
    if (!AudioGroup_IsLoaded(sound->group)) {
        RunnerConsole().Output("%s: Audio Group %d is not loaded\n", Audio_GetName(soundId).c_str(),
                               sound->group);
        return -1;
    }
    // Done here, before the sound is handed over, so the file's path is settled when the thread
    // opens the stream.
    Audio_ResolveStreamPath(sound);
    SSyncGroup* g = Group(index);
    if (!g || !g->started) return 0;
    // The count does not go down when the group stops, so slots are not used again; a fresh set of
    // sounds needs a new group.
    if (size_t(g->membersAdded) >= g->slots.size()) {
        RunnerConsole().Output("Too many sounds added to sync group, not adding this one.\n");
        return 0;
    }
    g->lock->Lock();
    SSyncSlot& slot = g->slots[size_t(g->membersAdded)];
    slot.command = kCommandPlay;
    slot.startMs = 0;
    slot.pending = sound;
    slot.active = true;
    g->lock->Unlock();
    ++g->membersAdded;
    return 0;
}

// Both fields change together under the lock. Starting a group that already plays takes it back to
// frame 0, because StartPlaying resets the counters.
void Audio_StartSyncGroup(int32_t index) {
    Request(index, [](SSyncGroup& g) {
        g.startRequest = true;
        g.playing = true;
    });
}

void Audio_StopSyncGroup(int32_t index) {
    Request(index, [](SSyncGroup& g) {
        g.stopRequest = true;
        g.playing = false;
    });
}

void Audio_PauseSyncGroup(int32_t index) {
    Request(index, [](SSyncGroup& g) { g.pauseRequest = true; });
}

void Audio_ResumeSyncGroup(int32_t index) {
    Request(index, [](SSyncGroup& g) { g.resumeRequest = true; });
}

bool Audio_SyncGroupIsPlaying(int32_t index) {
    if (!Audio_Active()) return false;
    const SSyncGroup* g = Group(index);
    return g && g->playing;
}

// Adds the finished frames to the offset in the queue and divides by the rate of the first slot's
// sound: 88200 finished, offset 22050 and 44100 Hz give 2.5 seconds.
double Audio_SyncGroupGetTrackPos(int32_t index) {
    SSyncGroup* g = Group(index);
    if (!g) return -1.0;
    int rate = 44100;
    if (!g->slots.empty()) {
        g->lock->Lock();
        SAudioSound* first = g->slots[0].pending;
        g->lock->Unlock();
        if (first) {
            // The rate is unknown until the sound's header has been read; if it stays unknown,
            // 44100 is used.
            if (first->rate <= 0) Ogg_ReadSoundInfo(first);
            if (first->rate > 0) rate = first->rate;
        }
    }
    ALint offset = 0;
    alGetSourcei(g->source, AL_SAMPLE_OFFSET, &offset);
    alGetError();
    return double(float(double(g->playedFrames.load() + offset) / rate));
}

// Leaves the slot null, so its index can be given to a later group; a second call with the same
// index finds nothing.
void Audio_DestroySyncGroup(int32_t index) {
    SSyncGroup* g = Group(index);
    if (!g) return;
    DestroyGroup(*g);
    Table()[size_t(index)].reset();
}

// Each group is shut down in order before the table is emptied; indexes begin at 0 again
// afterwards.
void SyncGroup_DestroyAll() {
    auto& table = Table();
    for (size_t k = 0; k < table.size(); ++k) {
        if (table[k]) Audio_DestroySyncGroup(int32_t(k));
    }
    table.clear();
}

// A stopped group still counts, because its slots keep their sounds until it is destroyed.
bool SyncGroup_UsesAudioGroup(int32_t audioGroup) {
    for (const auto& g : Table()) {
        if (!g || !g->started) continue;
        g->lock->Lock();
        bool uses = false;
        for (const SSyncSlot& slot : g->slots)
            uses = uses || (slot.pending && slot.pending->group == audioGroup);
        g->lock->Unlock();
        if (uses) return true;
    }
    return false;
}

// Fills a snapshot for display. The slots are read under the lock, and membersAdded cannot exceed
// their number because Audio_PlayInSyncGroup turns extra sounds away. On false, out is left
// untouched.
bool SyncGroup_Info(int32_t index, SSyncGroupInfo* out) {
    SSyncGroup* g = Group(index);
    if (!g || !g->started) return false;
    out->index = index;
    out->membersAdded = g->membersAdded;
    out->fails = g->fails;
    out->frameCounter = g->frameCounter;
    out->source = g->source;
    out->members.clear();
    g->lock->Lock();
    for (int k = 0; k < g->membersAdded; ++k) {
        SSyncMemberInfo m;
        SAudioSound* sound = g->slots[size_t(k)].pending;
        if (sound) {
            m.hasSound = true;
            m.fileName = sound->fileName;
            if (sound->rate <= 0) Ogg_ReadSoundInfo(sound);
            m.gain = sound->gain;
            m.channels = sound->channels;
            m.rate = sound->rate > 0 ? sound->rate : 44100;
            m.streamFrames = sound->totalFrames;
            m.totalFrames = sound->totalFrames;
        } else {
            m.fileName = "NULL";
        }
        out->members.push_back(m);
    }
    g->lock->Unlock();
    out->firstChannels =
        !out->members.empty() && out->members[0].hasSound ? out->members[0].channels : 1;
    return true;
}
