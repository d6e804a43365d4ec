// The debug overlay's switches: one process-wide word that the command line sets ("-debug",
// "-audiodebug"), show_debug_overlay changes and the overlay reads once per frame.
#pragma once

#include "engine/base/command_line.h"

inline constexpr int kDebugFlagTimingBars = 0x2;  // timing bars and the frame-rate line
inline constexpr int kDebugFlagAudio = 0x10;      // the audio display

inline int& Debug_Flags() {
    return CommandLine_Options().debugOverlayFlags;
}
