// The overlay's frame-rate measure and statistics, its gestures, its text and rectangles in
// the debug font, and the information panel.
#include "engine/debug/debug_overlay.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/debug_flags.h"
#include "engine/base/game_loop_state.h"
#include "engine/base/game_options.h"
#include "engine/base/runner_hooks.h"
#include "engine/debug/timing_bars.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/window_overlay.h"
#include "engine/graphics/window_state.h"
#include "engine/io/io_state.h"
#include "engine/loader/game_data.h"
#include "engine/object/object_type.h"
#include "engine/platform/console_log.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"

namespace {

// Measures the frame rate from the timing bars, reacts to clicks and draws the debug overlay over
// the window. Debug_DrawOverlay drives a frame: it closes the bars, updates the statistics,
// handles input, then draws what the flags ask for between Debug_BeginOverlay and
// Debug_EndOverlay. Input and drawing communicate through the Debug_Flags word and the mouse
// position kept here. The text helpers format into a string and end in Debug_DrawText, which
// writes glyph quads into the vertex batch.
SFrameStats g_stats;
void (*g_audioViews)() = nullptr;
// The source view (16) and the sync-group view (32).
constexpr int kDebugFlagAudioViews = 0x30;

// A tap target in a grid of 10 by 10 cells, with the tolerance in cells on each axis. {5, 5, 2}
// accepts cells 3 to 7 across and down; {0, 0, 1} accepts cells 0 and 1.
struct STap {
    int x, y, tolerance;
};
// The corners clockwise from the top left, with a tap in the middle between each two. The caller
// passes the number of steps separately, so a changed table needs its count changed as well.
constexpr STap kPanelGesture[] = {{0, 0, 1}, {5, 5, 2}, {9, 0, 1}, {5, 5, 2},
                                  {9, 9, 1}, {5, 5, 2}, {0, 9, 1}};
// The same corners in the same order, each tapped twice.
constexpr STap kMenuGesture[] = {{0, 0, 1}, {0, 0, 1}, {9, 0, 1}, {9, 0, 1},
                                 {9, 9, 1}, {9, 9, 1}, {0, 9, 1}, {0, 9, 1}};
int g_tapProgress = 0;
int g_mouseX = 0, g_mouseY = 0;

// Formats twice, once to measure and once to write. The measuring pass works on a copy because
// vsnprintf uses up the va_list it is given. A format error yields an empty string.
std::string FormatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) return "";
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    return std::string(text.data(), static_cast<size_t>(length));
}

// Glyphs are records of four bytes, x, y, width and height in the font texture, starting at the
// space character: 'A' (65) is at offset 132. Codes outside 32 to 136 have none.
const uint8_t* Glyph(unsigned char c) {
    if (c < 32 || c > 136) return nullptr;
    return GR_Texture_DebugFontGlyphs() + (c - 32) * 4;
}

// Advances the gesture by one tap and answers true only on the last one. With a width of 800, an x
// of 790 gives 9.875 and so cell 9. A tap in a wrong cell starts over and is not itself tried as
// the first step; a position outside the grid leaves the progress alone.
bool MatchTap(const STap* table, int length) {
    const int width = std::max(1, Window_GetWindowedWidth());
    const int height = std::max(1, Window_GetWindowedHeight());
    const int cellX = static_cast<int>(static_cast<double>(g_mouseX) / width * 10);
    const int cellY = static_cast<int>(static_cast<double>(g_mouseY) / height * 10);
    if (cellX < 0 || cellX > 9 || cellY < 0 || cellY > 9) return false;
    const STap& step = table[g_tapProgress];
    if (std::abs(cellX - step.x) <= step.tolerance && std::abs(cellY - step.y) <= step.tolerance) {
        if (++g_tapProgress == length) {
            g_tapProgress = 0;
            return true;
        }
        return false;
    }
    g_tapProgress = 0;
    return false;
}

// The edges are excluded: the rectangle 10, 30, 64, 16 accepts x from 11 to 73 and y from 31 to
// 45.
bool MouseInRect(int x, int y, int w, int h) {
    return x < g_mouseX && g_mouseX < x + w && y < g_mouseY && g_mouseY < y + h;
}

void DrawInfoPanel() {
    const int width = Window_GetWindowedWidth();
    WindowOverlay_FillRectangle(0, 0, static_cast<float>(width), 100, 0xc0000000u);
    Debug_DrawTextCentred(40, width, 0xffffffffu, "Ondo Works Runner v%d.%d(%d)[%s]%c", 99999,
                          99998, 99997, "r99996", Object_SpriteMarker != 0 ? '*' : ' ');
    const std::string& name = GameData().header.gameName;
    if (!name.empty())
        Debug_DrawTextCentred(54, width, 0xffffffffu, "Game : %s v%d.%d", name.c_str(),
                              g_GameOptions.versionMajor, g_GameOptions.versionMinor);
    // The positions of this label and the two switches below are repeated as click areas in
    // Debug_HandleOverlayInput, so they have to move together.
    Debug_DrawTextf(static_cast<float>(width - 80), 80, 0xffffffffu, "CLOSE");
    if (Debug_Flags() & kDebugFlagTouchMenu) {
        Debug_DrawTextf(10, 10, 0xffffffffu, "FPS : %s",
                        Debug_Flags() & kDebugFlagTimingBars ? "ON" : "OFF");
        Debug_DrawTextf(10, 30, 0xffffffffu, "AUDIO : %s",
                        Debug_Flags() & kDebugFlagAudio ? "ON" : "OFF");
    }
}

}  // namespace

const SFrameStats& Debug_FrameStats() {
    return g_stats;
}
void Debug_ResetFrameStats() {
    g_stats = SFrameStats{};
}

void Debug_HandleOverlayInput() {
    const SIOState& io = IO_State();
    int width = Window_GetWindowedWidth(), height = Window_GetWindowedHeight();
    // The room's size, or view 0's port when views are on and it is visible.
    int areaWidth = 0, areaHeight = 0;
    if (const CRoomData* room = Room_Current()) {
        const SRunningView& view = room->layers.views[0];
        const bool byView = room->layers.viewsEnabled && view.visible;
        areaWidth = byView ? view.wport : room->width;
        areaHeight = byView ? view.hport : room->height;
    }
    if (areaWidth <= 0 || areaHeight <= 0 || width <= 0 || height <= 0) {
        g_mouseX = io.window.mouseX;
        g_mouseY = io.window.mouseY;
    } else {
        // The multiplication is done in 64 bits to avoid overflow. A mouse at 400 in a window 800
        // wide maps to 512 in an area 1024 wide.
        g_mouseX = static_cast<int>(int64_t{io.window.mouseX} * areaWidth / width);
        g_mouseY = static_cast<int>(int64_t{io.window.mouseY} * areaHeight / height);
    }
    // The position is refreshed on each call, but flags change only when the button is released.
    if (!IO_ButtonReleased(1, 0)) return;
    int& flags = Debug_Flags();
    if (!(flags & kDebugFlagInfoPanel)) {
        if (MatchTap(kPanelGesture, 7)) flags |= kDebugFlagInfoPanel;
        return;
    }
    // For a width of 800 the CLOSE area is x 721 to 783 and y 81 to 95. Closing also drops the
    // touch menu, so reopening the panel needs the menu gesture again to show the switches.
    if (width - 80 < g_mouseX && g_mouseX < width - 16 && 81 <= g_mouseY && g_mouseY <= 95) {
        flags &= ~(kDebugFlagInfoPanel | kDebugFlagTouchMenu);
        return;
    }
    if (!(flags & kDebugFlagTouchMenu)) {
        if (MatchTap(kMenuGesture, 8)) flags |= kDebugFlagTouchMenu;
        return;
    }
    if (11 <= g_mouseX && g_mouseX <= 73 && 11 <= g_mouseY && g_mouseY <= 25)
        flags ^= kDebugFlagTimingBars;
    else if (MouseInRect(10, 30, 64, 16))
        flags ^= kDebugFlagAudio;
}

void Debug_DrawOverlay() {
    if (!TimingBar_Started()) TimingBar_Reset();
    // Bars still open are ended first, so that bar 0 has an end time for the subtraction below.
    TimingBar_CloseOpen();
    const STimingBar& total = TimingBar_Get(0);
    // A frame counts at least 1 us, so a frame the clock did not see divides by no zero.
    const int64_t frameTime = std::max<int64_t>(
        1, static_cast<int64_t>(total.end - total.start) + GR_D3D_PresentMicroseconds());
    // A frame of 4000 us gives 250; one of 16667 us gives 59.99, which the integer form cuts to
    // 59.
    const float fps = 1000000.0f / static_cast<float>(frameTime);
    const int n = static_cast<int>(fps);
    if (g_stats.counted > 100) {
        g_stats.minimum = std::min(g_stats.minimum, n);
        g_stats.maximum = std::max(g_stats.maximum, n);
        // Each new frame weighs half, so this follows recent frames rather than the whole run:
        // from 60, two frames at 30 lead to 45 and then 37.
        g_stats.average = (g_stats.average + n) / 2;
    }
    ++g_stats.counted;
    g_stats.fps = fps;
    // Input comes before the flags are read, so a click takes effect in the frame drawn now.
    Debug_HandleOverlayInput();
    g_GameLoop.fpsReal = fps;
    const int flags = Debug_Flags();
    if (flags & (kDebugFlagTimingBars | kDebugFlagInfoPanel | kDebugFlagAudioViews)) {
        Debug_BeginOverlay();
        if (flags & kDebugFlagTimingBars) {
            TimingBar_DrawAll(Window_GetWindowedWidth());
            Debug_DrawTextOutlined(0, 0, 0xff000000u, 0xffffffffu, "%dfps\t\t(%d)(%d)", n,
                                   GR_Texture_ChangesThisFrame(), GR_D3D_BatchesThisFrame());
        }
        if (flags & kDebugFlagInfoPanel) DrawInfoPanel();
        if (g_audioViews) g_audioViews();
        Debug_EndOverlay();
    } else if (g_audioViews) {
        g_audioViews();  // nothing to draw: the views stop recording
    }
    // With the mark cleared, the next call resets the bars unless something has started them in
    // between.
    TimingBar_SetStarted(false);
}

// Null is allowed and turns the views off; a new drawer replaces the earlier one.
void Debug_SetAudioViewDrawer(void (*draw)()) {
    g_audioViews = draw;
}

void Debug_PrintFPSStats() {
    // The first 101 frames are left out: a shorter run has measured nothing to print.
    if (g_stats.counted <= 101) return;
    TConsole& console = RunnerConsole();
    console.Output("---------------------------------------------------------------\n");
    console.Output("minFPS, maxFPS, avgFPS\n");
    console.Output("%d, %d, %d\n", g_stats.minimum, g_stats.maximum, g_stats.average);
    console.Output("---------------------------------------------------------------\n");
}

void Display_PrintFPSSummary() {
    Debug_PrintFPSStats();
}

// The width is unscaled. Tabs have no glyph and add nothing here, although Debug_DrawText does
// move on for them.
int Debug_TextWidth(const char* text, int maxCharacters) {
    int width = 0;
    for (int i = 0; text[i] && i < maxCharacters; ++i)
        if (const uint8_t* g = Glyph(static_cast<unsigned char>(text[i]))) width += g[2];
    return width;
}

// Returns the distance advanced in pixels, trailing spaces included, or 0 when nothing could be
// reserved. The start is cut to whole pixels.
int Debug_DrawText(float x, float y, float xScale, float yScale, uint32_t colour, const char* text,
                   int maxCharacters) {
    const int length = static_cast<int>(
        std::min<size_t>(std::string_view(text).size(), static_cast<size_t>(maxCharacters)));
    if (length <= 0) return 0;
    // Six vertices are reserved for each character as the upper bound, before it is known which
    // ones draw anything.
    auto* v = static_cast<SVertexPCT*>(GR_D3D_ReserveVertices(
        kPrimTriangleList, WindowOverlay_Font(), kVertexPosColourUV, 6 * length));
    if (!v) return 0;
    const uint32_t c = Debug_DeviceColour(colour);
    const auto startX = static_cast<float>(static_cast<int>(x));
    float cx = startX;
    const auto cy = static_cast<float>(static_cast<int>(y));
    int used = 0;
    for (int i = 0; i < length; ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (ch == '\t') {
            // Tab stops lie every 64 pixels from the window's left edge, not from the start of the
            // text. From 100 the pen moves to 128; a pen already at 128 stays there.
            cx = static_cast<float>(static_cast<int>((cx + 63) / 64) * 64);
            continue;
        }
        const uint8_t* g = Glyph(ch);
        if (!g) continue;
        const float w = g[2] * xScale, h = g[3] * yScale;
        if (ch != ' ') {
            // Glyph positions are turned into texture coordinates for a font texture of 256 by
            // 128.
            const float u0 = g[0] / 256.0f, v0 = g[1] / 128.0f;
            const float u1 = (g[0] + g[2]) / 256.0f, v1 = (g[1] + g[3]) / 128.0f;
            SVertexPCT* q = v + used;
            q[0] = {cx, cy, 0.7f, c, u0, v0};
            q[1] = {cx + w, cy, 0.7f, c, u1, v0};
            q[2] = {cx + w, cy + h, 0.7f, c, u1, v1};
            q[3] = {cx + w, cy + h, 0.7f, c, u1, v1};
            q[4] = {cx, cy + h, 0.7f, c, u0, v1};
            q[5] = {cx, cy, 0.7f, c, u0, v0};
            used += 6;
        }
        cx += w;
    }
    // Spaces, tabs and characters without a glyph leave vertices unwritten, and these must go back
    // or the batch would draw them. "a b" reserves 18, fills 12 and returns 6.
    GR_D3D_ReturnVertices(6 * length - used);
    return static_cast<int>(cx - startX);
}

int Debug_DrawTextf(float x, float y, uint32_t colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatV(format, args);
    va_end(args);
    return Debug_DrawText(x, y, 1, 1, colour, text.c_str(), static_cast<int>(text.size()));
}

int Debug_DrawTextOutlined(float x, float y, uint32_t outline, uint32_t colour, const char* format,
                           ...) {
    if (!format) return 0;
    va_list args;
    va_start(args, format);
    const std::string text = FormatV(format, args);
    va_end(args);
    const int n = static_cast<int>(text.size());
    // The four diagonal copies go first so that the coloured text lands on top of them. The 2
    // added to the result below covers the outline's pixel on either side.
    for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        Debug_DrawText(x + dx, y + dy, 1, 1, outline, text.c_str(), n);
    return Debug_DrawText(x, y, 1, 1, colour, text.c_str(), n) + 2;
}

void Debug_DrawTextCentred(float y, int width, uint32_t colour, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = FormatV(format, args);
    va_end(args);
    const int n = static_cast<int>(text.size());
    // With a width of 800 and a text of 101 pixels, x is 350; a text of 100 gives 350.5, which
    // Debug_DrawText cuts to 350.
    const float x = static_cast<float>(width + 1 - Debug_TextWidth(text.c_str(), n)) * 0.5f;
    Debug_DrawText(x, y, 1, 1, colour, text.c_str(), n);
}

void DebugOverlay_InstallRunnerHooks(SRunnerHooks& hooks) {
    hooks.timingBarBegin = [](const char* name) {
        struct SPhase {
            std::string_view name;
            uint32_t colour;
        };
        static constexpr SPhase kPhases[] = {{"IO&Ondo", 0xff00ff00u},
                                             {"Update", 0xff0000ffu},
                                             {"Draw", 0xff00ffffu},
                                             {"Scroll", 0xff008080u}};
        // White remains for a phase name that is not in the table.
        uint32_t colour = 0xffffffffu;
        for (const SPhase& phase : kPhases)
            if (phase.name == name) colour = phase.colour;
        TimingBar_Begin(colour, name);
    };
    hooks.timingBarEnd = TimingBar_End;
    hooks.printFpsSummary = Display_PrintFPSSummary;
    // The hook already installed is captured before being replaced, and runs after the font is
    // forgotten. Installation therefore has to follow whatever sets the graphics shutdown, or that
    // later assignment would drop this step.
    SRunnerHooks::Step shutdownGraphics = hooks.shutdownGraphics;
    hooks.shutdownGraphics = [shutdownGraphics] {
        WindowOverlay_ForgetFont();
        if (shutdownGraphics) shutdownGraphics();
    };
}
