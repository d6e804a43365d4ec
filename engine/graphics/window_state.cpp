// The script-visible window state over the main window and the device's display state.
#include "engine/graphics/window_state.h"

#include <SDL.h>

#include <algorithm>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/graphics_hooks.h"
#include "engine/host/window.h"

namespace {

// Carries out script requests about the window, either at once on the host window or by leaving
// values in shared state for a later device reset. Position, centring and size limits go straight
// to the window, while full screen and size only change the device's display state and set the
// countdown in Window_State. Client size readers ask the window first and fall back to the kept
// state. Mouse position and window colour pass through Graphics_Hooks, where an unset hook makes
// the readers answer 0.
struct SVectorAntialias {
    bool on = false;
    float level = 1;  // the fringe width in pixels
};
SVectorAntialias g_vectorAntialias;

// The most frames a window resize waits before the device reset.
constexpr int kResizeCountdown = 10;

// A range runs downwards from the higher constant, so {-13, -18, 11} covers -13, -14 and on to
// -18.
struct SCursorRange {
    int from, to;  // constants from..to, from >= to
    int index;
};
// Constants to cursor-table entries: arrow, none, cross, I-beam, four sizing arrows, up
// arrow, wait, hand, no, application starting, help, size all.
constexpr SCursorRange kCursorTable[] = {
    {0, 0, 0},      {-2, -2, 0},    {-1, -1, 1},    {-5, -5, 1},    {-3, -3, 2},    {-4, -4, 3},
    {-6, -6, 4},    {-7, -7, 5},    {-8, -8, 6},    {-9, -9, 7},    {-10, -10, 8},  {-11, -11, 9},
    {-12, -12, 10}, {-21, -21, 10}, {-13, -18, 11}, {-19, -19, 12}, {-20, -20, 13}, {-22, -22, 14},
};

host::Window* MainWindow() {
    return Window_Get();
}

// Window_SetMinMax takes the four limits as one set, so a setter has to store its new value before
// calling this.
void ApplyLimits() {
    const SWindowState& w = Window_State();
    Window_SetMinMax(w.minWidth, w.minHeight, w.maxWidth, w.maxHeight);
}

// The first mouse in window pixels; 0, 0 without input.
void MouseWindow(int* x, int* y) {
    *x = *y = 0;
    if (const auto& hook = Graphics_Hooks().mouseWindow) hook(x, y);
}

// Device 0 through one view, measured from the application surface's corner as the mapping
// through all views is; x and y are left alone when the view has no mapping.
void ViewMouse(int view, double* x, double* y) {
    const SGraphicsHooks& hooks = Graphics_Hooks();
    // Without the surface hook the corner stays at 0, 0 and the mouse goes in unshifted. With the
    // corner at 100, 50, a mouse at 150, 80 is mapped as 50, 30.
    int left = 0, top = 0, right = 0, bottom = 0;
    if (hooks.applicationSurfaceRect) hooks.applicationSurfaceRect(&left, &top, &right, &bottom);
    if (hooks.windowToRoom)
        hooks.windowToRoom(view, Window_GetMouseX() - left, Window_GetMouseY() - top, x, y);
}

}  // namespace

void Window_SetFullscreen(bool on) {
    SD3DDisplayState& d = GR_D3D_State();
    // A repeated request must stop here: a second switch to full screen would overwrite the saved
    // size with the one in use during full screen.
    if (on == d.fullscreen) return;
    if (on) {
        d.savedWidth = d.screenWidth;
        d.savedHeight = d.screenHeight;
    }
    d.fullscreen = on;
    // This replaces any countdown a resize has started, so a pending 10 drops to 1.
    Window_State().resizeCountdown = 1;
}

bool Window_GetFullscreen() {
    return GR_D3D_State().fullscreen;
}

void Window_SetPosition(int x, int y) {
    // The host places the client area itself, so no frame sizes are subtracted here.
    if (host::Window* window = MainWindow()) window->SetPosition(x, y);
}

int Window_GetX() {
    int x = 0, y = 0;
    if (const host::Window* window = MainWindow()) window->GetPosition(&x, &y);
    return x;
}

int Window_GetY() {
    int x = 0, y = 0;
    if (const host::Window* window = MainWindow()) window->GetPosition(&x, &y);
    return y;
}

int Window_GetClientWidth() {
    const host::Window* window = MainWindow();
    return window ? window->Width() : Window_State().clientWidth;
}

int Window_GetClientHeight() {
    const host::Window* window = MainWindow();
    return window ? window->Height() : Window_State().clientHeight;
}

// Records the wanted size and starts the wait; the host window itself is not touched here.
void Window_SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    SD3DDisplayState& d = GR_D3D_State();
    // The pending size is stored even in full screen or when it equals the current one; only the
    // countdown depends on those checks.
    d.pendingWidth = width;
    d.pendingHeight = height;
    int& countdown = Window_State().resizeCountdown;
    const bool differs = width != Window_GetClientWidth() || height != Window_GetClientHeight();
    // Each further call with a differing size puts the countdown back to 10, so a run of calls
    // shares one wait. A countdown already above 10 is left alone.
    if (differs && !d.fullscreen && countdown <= kResizeCountdown) countdown = kResizeCountdown;
}

// The position reaches the host window at once while the size only becomes pending, so the two can
// take effect at different times.
void Window_SetRectangle(int x, int y, int width, int height) {
    Window_SetPosition(x, y);
    Window_SetSize(width, height);
    Window_State().userResized = true;
}

void Window_Centre() {
    if (host::Window* window = MainWindow()) window->Centre();
}

void Window_SetMinWidth(int value) {
    Window_State().minWidth = value;
    ApplyLimits();
}
void Window_SetMaxWidth(int value) {
    Window_State().maxWidth = value;
    ApplyLimits();
}
void Window_SetMinHeight(int value) {
    Window_State().minHeight = value;
    ApplyLimits();
}
void Window_SetMaxHeight(int value) {
    Window_State().maxHeight = value;
    ApplyLimits();
}

int Window_GetWindowedWidth() {
    return GR_D3D_State().windowedWidth;
}
int Window_GetWindowedHeight() {
    return GR_D3D_State().windowedHeight;
}

// The ranges do not overlap, so the table's order does not matter. For -15 the entry {-13, -18,
// 11} matches, as -15 <= -13 and -15 >= -18, giving 11; a constant of 5 matches nothing and gives
// -1.
int Window_CursorIndexOf(int constant) {
    for (const SCursorRange& r : kCursorTable)
        if (constant <= r.from && constant >= r.to) return r.index;
    return -1;
}

void Window_SetCursor(int constant) {
    SWindowState& w = Window_State();
    // The constant is kept as given because several share an entry: -12 and -21 both select 10,
    // yet Window_GetCursor still tells them apart.
    w.cursorConstant = constant;
    const int index = Window_CursorIndexOf(constant);
    if (index >= 0) Window_UseCursor(index);
}

int Window_GetCursor() {
    return Window_State().cursorConstant;
}

// The window colour is a game option the run keeps (the room drawing clears with it).
void Window_SetColour(uint32_t colour) {
    // The top byte is replaced, not merged: 0x12345678 is kept as 0xFF345678 and read back as
    // 0x345678.
    if (uint32_t* kept = Graphics_Hooks().windowColour) *kept = (colour & 0xFFFFFFu) | 0xFF000000u;
}

uint32_t Window_GetColour() {
    const uint32_t* kept = Graphics_Hooks().windowColour;
    return kept ? *kept & 0xFFFFFFu : 0;
}

int Window_GetMouseX() {
    // These may start uninitialised because MouseWindow zeroes both before it looks for the hook.
    int x, y;
    MouseWindow(&x, &y);
    return x;
}

int Window_GetMouseY() {
    int x, y;
    MouseWindow(&x, &y);
    return y;
}

void Window_SetMousePos(int x, int y) {
    host::Window* window = MainWindow();
    if (!window || !Window_State().focus) return;
    SDL_WarpMouseInWindow(window->Native(), x, y);
}

double Window_ViewMouseX(int view) {
    // The zeros are the answer when ViewMouse finds no hook or no mapping and writes nothing.
    double x = 0, y = 0;
    ViewMouse(view, &x, &y);
    return x;
}

double Window_ViewMouseY(int view) {
    double x = 0, y = 0;
    ViewMouse(view, &x, &y);
    return y;
}

// Gives eight numbers per monitor. For a work area of 0, 0, 1920, 1080 and the rectangle 1800,
// 100, 2200, 500 they are 1800, 100, 1920, 500, then 0, 0, 1920, 1080.
std::vector<double> Window_GetVisibleRects(int x1, int y1, int x2, int y2) {
    struct SArea {
        int left, top, right, bottom;
    };
    std::vector<SArea> monitors;
    host::DisplayMode standIn;
    if (host::HasStandInDesktop() && host::DesktopMode(&standIn)) {
        monitors.push_back({0, 0, standIn.width, standIn.height});
    } else if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const int count = SDL_GetNumVideoDisplays();
        for (int i = 0; i < count; ++i) {
            SDL_Rect r;
            // A display whose bounds cannot be read still gets an entry, so the groups stay in
            // SDL's display order. Its group comes out as eight zeros whatever the rectangle.
            if (SDL_GetDisplayUsableBounds(i, &r) == 0)
                monitors.push_back({r.x, r.y, r.x + r.w, r.y + r.h});
            else
                monitors.push_back({0, 0, 0, 0});
        }
    }
    std::vector<double> out;
    for (const SArea& m : monitors) {
        // Edges that only touch count as outside: a rectangle ending at x2 = 1920 does not reach a
        // monitor whose left is 1920.
        const bool outside = x2 <= m.left || x1 >= m.right || y2 <= m.top || y1 >= m.bottom;
        if (outside) {
            out.insert(out.end(), {0, 0, 0, 0});
        } else {
            out.insert(out.end(), {double(std::max(x1, m.left)), double(std::max(y1, m.top)),
                                   double(std::min(x2, m.right)), double(std::min(y2, m.bottom))});
        }
        out.insert(out.end(), {double(m.left), double(m.top), double(m.right), double(m.bottom)});
    }
    return out;
}

void Draw_SetVectorAntialias(bool on) {
    g_vectorAntialias.on = on;
}
bool Draw_GetVectorAntialias() {
    return g_vectorAntialias.on;
}
void Draw_SetVectorAntialiasLevel(float level) {
    g_vectorAntialias.level = std::clamp(level, 0.0f, 1.0f);
}
float Draw_GetVectorAntialiasLevel() {
    return g_vectorAntialias.level;
}
