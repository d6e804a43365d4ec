// The Ogg stream players: four threads, each serving every fourth engine source (the channel
// of source s is slot s / 4 of thread s mod 4), decoding 64 KiB blocks and keeping two
// buffers queued on each playing source. The main thread talks to a channel only through its
// command byte and a few fields under the thread's lock.
#pragma once

#include <cstdint>

struct SAudioSound;

void OggAudio_Init(int threadCount, int channelCount);
// Posts a play command; false (logged) for a streamed sound whose file was not found.
bool OggAudio_PlaySound(int source, SAudioSound* sound, bool loop, float startSeconds,
                        int syncGroup);
void OggAudio_StopSound(int source);
void OggAudio_SetTrackPosition(int source, float seconds);
void OggAudio_PauseSound(int source);
void OggAudio_ResumeSound(int source);
// Prints the threads' messages and releases the Ogg voices whose channel went idle.
void OggAudio_Update();
void OggAudio_Shutdown();

// What the main thread may read of a source's channel.
struct SOggChannelView {
    int thread = -1;
    int slot = -1;
    int state = 0;  // 0 idle, 1 playing, 2 looping, 3 end of data
    bool active = false;
    int32_t buffersPlayed = 0;
    float startSeconds = 0.0f;
};
// False when the source has no channel or its thread has not started.
bool OggAudio_FindChannel(int source, SOggChannelView* out);
// How many stream threads run now.
int OggAudio_StartedThreads();
