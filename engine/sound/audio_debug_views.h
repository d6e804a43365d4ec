// The audio debug views: the source view (every playing source of the engine with its buffers,
// gain and play position) and the sync view (one sync group's buffers, members and the last two
// seconds of its thread's work). They draw through a painter so the overlay that shows them,
// and tests, choose how text and rectangles reach the screen.
#pragma once

#include <cstdint>
#include <functional>

struct SAudioViewPainter {
    std::function<int(const char* text)> textWidth;
    std::function<void(float x, float y, uint32_t outline, uint32_t colour, const char* text)> text;
    std::function<void(float x, float y, float width, float height, uint32_t colour)> rect;
    int clientWidth = 0, clientHeight = 0;
};

inline constexpr int kAudioDebugFlagSources = 16;
inline constexpr int kAudioDebugFlagSync = 32;

// The overlay's flag word becomes 16 (on) or 0: every other view goes off too.
void Audio_SetDebug(bool on);
// The flag word becomes 32 showing that group, or 0 for -1.
void Audio_SetSyncDebug(int32_t group);
void Audio_DrawDebug(const SAudioViewPainter& painter);
void Audio_DrawSyncDebug(const SAudioViewPainter& painter, int64_t nowMicroseconds);
// The views as the overlay draws them at the end of each frame, with the engine's debug font.
void Audio_DrawDebugViews();
// The painter of the engine's debug font and rectangles over the current window.
SAudioViewPainter Audio_ScreenPainter();
