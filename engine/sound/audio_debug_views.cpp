// The audio debug views laid out line by line: the source view over the engine's source pool
// and the sync view of the group chosen by audio_sync_group_debug.
#include "engine/sound/audio_debug_views.h"

#include <AL/al.h>

#include <cstdio>

#include "engine/base/debug_flags.h"
#include "engine/base/timer.h"
#include "engine/sound/audio_state.h"
#include "engine/sound/audio_sync_groups.h"
#include "engine/sound/audio_timing_marks.h"

namespace {

constexpr float kLine = 14.0f;
constexpr uint32_t kWhite = 0xffffffffu, kBlue = 0xff0000ffu;

int g_ShownGroup = -1;

template <class... Args>
void Text(const SAudioViewPainter& p, float x, float y, uint32_t outline, uint32_t colour,
          const char* format, Args... args) {
    char line[512];
    std::snprintf(line, sizeof line, format, args...);
    p.text(x, y, outline, colour, line);
}

}  // namespace

void Audio_SetDebug(bool on) {
    Debug_Flags() = on ? kAudioDebugFlagSources : 0;
    TimingMarks_SetRecording(false);
}

void Audio_SetSyncDebug(int32_t group) {
    Debug_Flags() = group == -1 ? 0 : kAudioDebugFlagSync;
    g_ShownGroup = group;
    TimingMarks_SetRecording(group != -1);
}

void Audio_DrawDebug(const SAudioViewPainter& p) {
    const float w3 = float(p.textWidth("MMM")), w5 = float(p.textWidth("MMMMM")),
                w8 = float(p.textWidth("MMMMMMMM"));
    constexpr uint32_t kOutline = 0x0ff00000u;
    float y = 100.0f;
    for (ALuint source : Audio_State().sources) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) continue;
        ALint queued = 0, processed = 0, buffer = 0, size = 0, bits = 0, channels = 0, offset = 0;
        float gain = 0.0f;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        alGetSourcei(source, AL_BUFFER, &buffer);
        alGetSourcef(source, AL_GAIN, &gain);
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
        if (buffer != 0) {
            alGetBufferi(ALuint(buffer), AL_SIZE, &size);
            alGetBufferi(ALuint(buffer), AL_BITS, &bits);
            alGetBufferi(ALuint(buffer), AL_CHANNELS, &channels);
        }
        alGetError();
        float x = 10.0f;
        Text(p, x, y, kOutline, kWhite, "%d", int(source));
        x += w8;
        Text(p, x, y, kOutline, kWhite, "%d", buffer);
        x += w8;
        Text(p, x, y, kOutline, kWhite, "%d", processed);
        x += w3;
        Text(p, x, y, kOutline, kWhite, "%d", queued);
        x += w3;
        Text(p, x, y, kOutline, kWhite, "%d", int(gain * 65536.0f));
        x += w5;
        Text(p, x, y, kOutline, kWhite, "%08x", unsigned(offset));
        x += w8;
        for (ALint j = 0; j < queued; ++j) {
            p.rect(x, y, 100.0f, kLine, kWhite);
            Text(p, x + 40.0f, y, kOutline, kBlue, "%d", int(j));
            if (j == 0 && size > 0)
                p.rect(x + float(offset) * 100.0f * float(bits / 8) * float(channels) / float(size),
                       y, 1.0f, kLine, kBlue);
            x += 105.0f;
        }
        y += kLine;
    }
}

void Audio_DrawSyncDebug(const SAudioViewPainter& p, int64_t now) {
    SSyncGroupInfo info;
    if (g_ShownGroup >= 0 && SyncGroup_Info(g_ShownGroup, &info)) {
        constexpr uint32_t kOutline = 0xff000000u;
        Text(p, 10.0f, 100.0f, kOutline, kWhite, "Audio Sync Debug %d, %d channels, %d fails",
             info.index, info.membersAdded, info.fails);
        float y = 100.0f + 2.0f * kLine;
        ALint queued = 0, offset = 0, state = AL_INITIAL;
        alGetSourcei(info.source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(info.source, AL_SAMPLE_OFFSET, &offset);
        alGetSourcei(info.source, AL_SOURCE_STATE, &state);
        alGetError();
        float x = 10.0f;
        for (ALint j = 0; j < queued; ++j) {
            p.rect(x, y, 100.0f, kLine, kWhite);
            if (j == 0)
                p.rect(x + float(offset) * 100.0f * 2.0f * float(info.firstChannels) / 65536.0f, y,
                       1.0f, kLine, kBlue);
            x += 105.0f;
        }
        Text(p, 10.0f, y, kOutline, kWhite, "%d buffers queued", int(queued));
        y += 2.0f * kLine;
        const bool known = state == AL_PLAYING || state == AL_PAUSED || state == AL_STOPPED;
        for (size_t j = 0; j < info.members.size(); ++j) {
            const SSyncMemberInfo& m = info.members[j];
            uint32_t colour = m.hasSound && m.gain > 0.01f ? 0xff00ff00u : kBlue;
            if (state == AL_INITIAL) colour = 0xff00ffffu;
            if (state == AL_PAUSED) colour = 0xffff0000u;
            if (state == AL_STOPPED) colour = 0xffff00ffu;
            const long long total = m.totalFrames;
            Text(p, 10.0f, y, kOutline, colour,
                 "Channel %d : %s : %lld bytes %d channels %d hz synclen %lld (%lld)", int(j),
                 m.fileName.c_str(), known ? (long long)m.streamFrames : 0LL, m.channels, m.rate,
                 total, total > 0 ? (long long)(info.frameCounter % total) : 0LL);
            y += kLine;
        }
    }
    TimingMarks_Prune(now);
    const int64_t w = p.clientWidth, h = p.clientHeight;
    TimingMarks_ForEach([&](uint32_t colour, int64_t start, int64_t end) {
        const float x = float(w - 10 - (w / 1000) * (now - start) / 2000);
        const float width = float((w / 1000) * (end - start) / 2000);
        p.rect(x, float(h - 50), width, kLine, colour);
    });
}

void Audio_DrawDebugViews() {
    const int flags = Debug_Flags();
    if (!(flags & (kAudioDebugFlagSources | kAudioDebugFlagSync))) {
        // The flag word was changed elsewhere: nobody draws, so nobody records.
        if (TimingMarks_Recording()) TimingMarks_SetRecording(false);
        return;
    }
    const SAudioViewPainter painter = Audio_ScreenPainter();
    if (flags & kAudioDebugFlagSources) Audio_DrawDebug(painter);
    if (flags & kAudioDebugFlagSync) Audio_DrawSyncDebug(painter, Timer_GetMicroseconds());
}
