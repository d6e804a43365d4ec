// The debug overlay's switches: one process-wide word that the overlay reads once per frame.
#pragma once

#include <cstdint>

inline constexpr uint32_t kDebugFlagTimingBars = 0x2;  // timing bars and the frame-rate line
inline constexpr uint32_t kDebugFlagAudio = 0x10;      // the audio display

extern uint32_t Debug_Flags;
