// The decoding and mixing of a sync group's members, one 64 KiB block at a time: every member
// is put back to the group's frame position modulo its own length before each block, so
// shorter members loop in phase; quiet members are not decoded; gain changes ramp across a
// block. Kept apart from the group thread so it runs on fake streams in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SAudioSound;

inline constexpr size_t kSyncBlockBytes = 65536;
inline constexpr size_t kSyncBlockSamples = kSyncBlockBytes / 2;

// One member's decoder: 16-bit samples, positions in sample frames.
class ISyncStream {
public:
    virtual ~ISyncStream() = default;
    virtual int Channels() const = 0;
    virtual int Rate() const = 0;
    virtual int64_t TotalFrames() const = 0;
    virtual int64_t CurrentFrame() = 0;
    virtual bool SeekFrame(int64_t frame) = 0;
    virtual bool SeekMs(int64_t milliseconds) = 0;
    // Fills up to capacity bytes; at the end a looping stream rewinds. Errors go to *log.
    virtual size_t Decode(uint8_t* out, size_t capacity, bool loop, std::string* log) = 0;
};

// Opens a member's sound; null with the reason in *error.
using SyncStreamOpener =
    std::function<std::unique_ptr<ISyncStream>(const SAudioSound& sound, std::string* error)>;

// The Ogg decoder over a streamed or compressed sound.
std::unique_ptr<ISyncStream> SyncMix_OpenOgg(const SAudioSound& sound, std::string* error);

struct SSyncMember {
    SAudioSound* sound = nullptr;  // the group thread's copy of the slot's sound
    std::unique_ptr<ISyncStream> stream;
    int state = 0;  // 0 idle, 1 playing, 2 looping, 3 end of data
    int32_t buffersPlayed = 0;
    int64_t totalFrames = 0;
    float lastGain = 0.0f;
    std::vector<uint8_t> decode;
};

// What the mixer reports back: the slot to mark inactive (under the group's lock), messages,
// and the timing marks of its work.
struct SSyncMixHooks {
    std::function<void(size_t slot)> markInactive;
    std::function<void(const std::string& text)> log;
    std::function<void(uint32_t colour, int64_t start, int64_t end)> mark;
};

// Adds the samples ramped from one gain to the other onto the mix, clamped to +-32767.
void SyncMix_MixBlock(int16_t* mix, const int16_t* samples, size_t bytes, float fromGain,
                      float toGain);
// Opens the first n members and mixes their first block into mix.
void SyncMix_OpenStreams(std::vector<SSyncMember>& members, size_t n, bool loop, int startMs,
                         int16_t* mix, const SyncStreamOpener& opener, const SSyncMixHooks& hooks);
// Mixes the next block of the first n members into mix at the group's frame position.
void SyncMix_UpdateStreams(std::vector<SSyncMember>& members, size_t n, int64_t groupFrame,
                           bool loop, int16_t* mix, const SSyncMixHooks& hooks);
void SyncMix_Close(SSyncMember& member);
