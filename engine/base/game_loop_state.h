// The main loop's state: the pending room code, the frame rate and the clocks, which the
// rooms, the saves, the variables and the debugger read and set while the run's loop drives it.
#pragma once

#include <cstdint>

// Pending room codes; any value of 0 or more is a room to go to.
inline constexpr int kRoomNothingPending = -1;
inline constexpr int kRoomEndGame = -100;
inline constexpr int kRoomRestartGame = -200;
inline constexpr int kRoomLoadGame = -300;
inline constexpr int kRoomEndRun = -400;  // a game switch, or an abort after a run error

struct SGameLoopState {
    int pendingRoom = kRoomNothingPending;
    int currentRoomIndex = -1;
    // Set when a room start found no room: the next frame without a room ends the run as
    // a failed start instead of idling forever.
    bool roomStartFailed = false;
    int fps = 0;
    float fpsReal = 0.0f;    // the real frame rate, kept by the frame timing
    int64_t deltaTime = 0;   // microseconds between the starts of the last two steps
    bool frameSleep = true;  // the pacing wait; the remote debugger may turn it off
    // Set by the display code: above 1 the pending window size is applied and the count
    // goes down; at 1 the device is reset.
    int windowSizeCountdown = 0;
    // The clocks, in timer microseconds.
    int64_t frameMark = 0;
    int64_t frameStart = 0;
    int64_t secondStart = 0;
    int framesThisSecond = 0;
    int64_t previousStepStart = 0;
};
extern SGameLoopState g_GameLoop;
