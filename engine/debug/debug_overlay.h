// The debug overlay drawn on the finished frame in window pixels: the timing bars with the
// frame-rate line, the information panel and its touch menu opened by tap gestures; and the
// frame-rate statistics printed at shut-down.
#pragma once

#include <cstdint>

struct SRunnerHooks;

// Overlay flag bits beyond those in debug_flags.h.
inline constexpr int kDebugFlagInfoPanel = 0x1;
inline constexpr int kDebugFlagTouchMenu = 0x8;

struct SFrameStats {
    float fps = 0;  // the last frame's rate, also fps_real
    int minimum = 2147483647;
    int maximum = -2147483647 - 1;
    int average = 30;
    int counted = 0;
};
const SFrameStats& Debug_FrameStats();
void Debug_ResetFrameStats();

// Once per frame, before the frame is presented.
void Debug_DrawOverlay();
// The audio views the overlay draws inside its layers (the sound module's, installed by the
// wiring); they are asked every frame, so they also learn when they are switched off.
void Debug_SetAudioViewDrawer(void (*draw)());
// "minFPS, maxFPS, avgFPS" on the runner console.
void Debug_PrintFPSStats();
// The display's shut-down step: the frame-rate summary above.
void Display_PrintFPSSummary();
// The tap gestures and the panel's buttons, from this step's release of the left button.
void Debug_HandleOverlayInput();

// Text in the debug font, drawn between Debug_BeginOverlay and Debug_EndOverlay. Colours in
// the engine's 0xAABBGGRR order. Answers the width drawn.
int Debug_DrawText(float x, float y, float xScale, float yScale, uint32_t colour, const char* text,
                   int maxCharacters);
int Debug_DrawTextf(float x, float y, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int Debug_DrawTextOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* format,
                           ...) __attribute__((format(printf, 5, 6)));
void Debug_DrawTextCentred(float y, int width, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
int Debug_TextWidth(const char* text, int maxCharacters);

// The frame's bars, the overlay at the frame end and the shut-down summary.
void DebugOverlay_InstallRunnerHooks(SRunnerHooks& hooks);
