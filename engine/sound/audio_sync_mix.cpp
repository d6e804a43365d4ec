// Sync-group members decoded and mixed block by block, and the Ogg decoder they read through.
#include "engine/sound/audio_sync_mix.h"

#include <algorithm>
#include <cmath>

#include "engine/base/timer.h"
#include "engine/sound/audio_types.h"
#include "engine/sound/ogg_decoder.h"

namespace {

// Opens the members of a sync group, decodes them a block at a time and adds the samples onto one
// shared 16-bit mix. SyncMix_OpenStreams opens the streams and mixes the first block;
// SyncMix_UpdateStreams mixes a later one, first moving a stream that is off the group's frame
// position. Both add to what mix already holds, so the caller passes kSyncBlockSamples samples
// with the starting content it wants. A member whose decoder yields no bytes is closed and its
// slot reported through markInactive.
constexpr float kQuietGain = 0.01f;
constexpr uint32_t kMarkOpen = 0xffff0000u, kMarkDecode = 0xff00ff00u, kMarkSeek = 0xff0000ffu;

class COggSyncStream : public ISyncStream {
public:
    ~COggSyncStream() override { Ogg_Close(stream_); }
    bool Open(const SAudioSound& sound, std::string* error) {
        return Ogg_Open(stream_, sound, error);
    }
    int Channels() const override { return stream_.channels; }
    int Rate() const override { return stream_.rate; }
    int64_t TotalFrames() const override { return stream_.totalFrames; }
    int64_t CurrentFrame() override { return int64_t(ov_pcm_tell(&stream_.file)); }
    bool SeekFrame(int64_t frame) override { return ov_pcm_seek(&stream_.file, frame) == 0; }
    bool SeekMs(int64_t milliseconds) override { return Ogg_SeekMs(stream_, milliseconds); }
    size_t Decode(uint8_t* out, size_t capacity, bool loop, std::string* log) override {
        return Ogg_DecodeBlock(stream_, out, capacity, loop, log);
    }

private:
    SOggStream stream_;
};

// Records a timing mark over its scope, also when the scope is left early.
class CMarkScope {
public:
    // The clock is read only when a mark hook is set. The hooks are held by reference and must
    // outlive the scope.
    CMarkScope(const SSyncMixHooks& hooks, uint32_t colour)
        : hooks_(hooks), colour_(colour), start_(hooks.mark ? Timer_GetMicroseconds() : 0) {}
    ~CMarkScope() {
        if (hooks_.mark) hooks_.mark(colour_, start_, Timer_GetMicroseconds());
    }
    CMarkScope(const CMarkScope&) = delete;
    CMarkScope& operator=(const CMarkScope&) = delete;

private:
    const SSyncMixHooks& hooks_;
    uint32_t colour_;
    int64_t start_;
};

// Decodes one block of the member and mixes it; the bytes decoded.
size_t DecodeMixBlock(SSyncMember& m, bool loop, int16_t* mix, const SSyncMixHooks& hooks) {
    m.decode.resize(kSyncBlockBytes);
    std::string log;
    const size_t bytes = m.stream->Decode(m.decode.data(), kSyncBlockBytes, loop, &log);
    if (!log.empty() && hooks.log) hooks.log(log);
    const float gain = m.sound->gain;
    // A decode of zero bytes mixes nothing, and the callers take the zero as the end of the
    // member.
    SyncMix_MixBlock(mix, reinterpret_cast<const int16_t*>(m.decode.data()), bytes, m.lastGain,
                     gain);
    m.lastGain = gain;
    return bytes;
}

// The member keeps its place in the vector with state 0 and no stream, so later updates pass over
// it.
void Deactivate(SSyncMember& m, size_t slot, const SSyncMixHooks& hooks) {
    SyncMix_Close(m);
    if (hooks.markInactive) hooks.markInactive(slot);
}

}  // namespace

std::unique_ptr<ISyncStream> SyncMix_OpenOgg(const SAudioSound& sound, std::string* error) {
    auto stream = std::make_unique<COggSyncStream>();
    if (!stream->Open(sound, error)) return nullptr;
    return stream;
}

void SyncMix_MixBlock(int16_t* mix, const int16_t* samples, size_t bytes, float fromGain,
                      float toGain) {
    // An odd last byte is dropped, and a longer input is cut to one block.
    const size_t count = std::min(bytes / 2, kSyncBlockSamples);
    for (size_t i = 0; i < count; ++i) {
        // The ramp stops one step short of toGain, which the next block starts from: 0 to 1 over 4
        // samples gives 0, 0.25, 0.5, 0.75.
        const float g = fromGain + (toGain - fromGain) * float(i) / float(count);
        const float value = g * float(samples[i]) + float(mix[i]);
        // Truncated toward zero; the clamp keeps the sum inside the symmetric range.
        const float clamped = std::clamp(std::trunc(value), -32767.0f, 32767.0f);
        mix[i] = int16_t(clamped);
    }
}

void SyncMix_Close(SSyncMember& m) {
    m.stream.reset();
    m.state = 0;
    m.buffersPlayed = 0;
}

void SyncMix_OpenStreams(std::vector<SSyncMember>& members, size_t n, bool loop, int startMs,
                         int16_t* mix, const SyncStreamOpener& opener, const SSyncMixHooks& hooks) {
    CMarkScope scope(hooks, kMarkOpen);
    for (size_t k = 0; k < n && k < members.size(); ++k) {
        SSyncMember& m = members[k];
        // Closed before the sound check, so a slot without a sound, or one whose open fails, ends
        // up idle.
        SyncMix_Close(m);
        if (!m.sound) continue;
        // Starting from the sound's own gain keeps the first block free of a ramp.
        m.lastGain = m.sound->gain;
        std::string error;
        m.stream = opener(*m.sound, &error);
        if (!m.stream) {
            if (!error.empty() && hooks.log) hooks.log(error);
            continue;
        }
        m.state = loop ? 2 : 1;
        m.buffersPlayed = 0;
        m.totalFrames = m.stream->TotalFrames();
        if (m.sound->gain < kQuietGain) continue;  // open but silent until its gain rises
        if (startMs > 0) m.stream->SeekMs(startMs);
        if (DecodeMixBlock(m, loop, mix, hooks) == 0) Deactivate(m, k, hooks);
    }
}

void SyncMix_UpdateStreams(std::vector<SSyncMember>& members, size_t n, int64_t groupFrame,
                           bool loop, int16_t* mix, const SSyncMixHooks& hooks) {
    for (size_t k = 0; k < n && k < members.size(); ++k) {
        SSyncMember& m = members[k];
        if (!m.stream || m.state == 0 || !m.sound) continue;
        // A length of 0 counts as unknown: no end is taken from the position, and no modulo is
        // made with it.
        if (!loop && m.totalFrames > 0 && groupFrame >= m.totalFrames) {
            m.state = 3;  // a group that does not loop lets its members end
        } else if (m.sound->gain >= kQuietGain) {
            CMarkScope scope(hooks, kMarkDecode);
            ++m.buffersPlayed;
            // With 44100 frames and the group at 100000, the member belongs at frame 11800.
            const int64_t expected = m.totalFrames > 0 ? groupFrame % m.totalFrames : groupFrame;
            if (m.stream->CurrentFrame() != expected) {
                CMarkScope seek(hooks, kMarkSeek);
                // Skipped while the stream already stands there, as when blocks follow on without
                // a wrap.
                m.stream->SeekFrame(expected);
            }
            if (DecodeMixBlock(m, loop, mix, hooks) == 0) m.state = 3;
        }
        // State 3 does not outlast this pass, since closing the member sets it back to 0.
        if (m.state == 3) Deactivate(m, k, hooks);
    }
}
