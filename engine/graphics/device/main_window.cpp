// The main window over the host window layer, and the window procedure's message handling.
#include "engine/graphics/device/main_window.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/display_helpers.h"
#include "engine/graphics/device/frame.h"
#include "engine/host/window.h"
#include "engine/platform/console_log.h"

namespace {

constexpr int kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D, kVkEscape = 0x1B, kVkShift = 0x10,
              kVkControl = 0x11, kVkMenu = 0x12, kVkF4 = 0x73;

struct SMainWindow {
    std::unique_ptr<host::Window> window;
    SWindowHandlers handlers;
    std::string caption;
    SDL_Cursor* cursors[kCursorTableSize] = {};
    // The cursor last given to SDL, -1 for none yet: a game that sets its cursor every frame
    // would otherwise send the window system the same cursor every frame.
    int appliedCursor = -1;
};

SMainWindow g_main;
SWindowState g_win;

void LoadCursors() {
    static constexpr SDL_SystemCursor kTable[kCursorTableSize] = {
        SDL_SYSTEM_CURSOR_ARROW,
        SDL_SYSTEM_CURSOR_ARROW /* none: hidden */,
        SDL_SYSTEM_CURSOR_CROSSHAIR,
        SDL_SYSTEM_CURSOR_IBEAM,
        SDL_SYSTEM_CURSOR_SIZENESW,
        SDL_SYSTEM_CURSOR_SIZENS,
        SDL_SYSTEM_CURSOR_SIZENWSE,
        SDL_SYSTEM_CURSOR_SIZEWE,
        SDL_SYSTEM_CURSOR_ARROW /* up arrow */,
        SDL_SYSTEM_CURSOR_WAIT,
        SDL_SYSTEM_CURSOR_HAND,
        SDL_SYSTEM_CURSOR_NO,
        SDL_SYSTEM_CURSOR_WAITARROW,
        SDL_SYSTEM_CURSOR_ARROW /* help */,
        SDL_SYSTEM_CURSOR_SIZEALL};
    for (int i = 0; i < kCursorTableSize; ++i)
        if (i != kCursorNone && !g_main.cursors[i])
            g_main.cursors[i] = SDL_CreateSystemCursor(kTable[i]);
}

void FreeCursors() {
    g_main.appliedCursor = -1;
    for (auto*& c : g_main.cursors)
        if (c) SDL_FreeCursor(c), c = nullptr;
}

void KeyMessage(const SWindowMessage& m, bool down) {
    auto& h = g_main.handlers;
    auto report = [&](int key) {
        if (down) {
            if (h.keyDown) h.keyDown(key, m.modifiers, m.repeat);
        } else if (h.keyUp) {
            h.keyUp(key, m.modifiers);
        }
    };
    report(m.key);
    // The side-specific key follows the generic one.
    if (m.key == kVkMenu) report(m.sideKey ? m.sideKey : (m.extended ? 0xA5 : 0xA4));
    if (m.key == kVkControl) report(m.sideKey ? m.sideKey : (m.extended ? 0xA3 : 0xA2));
    if (m.key == kVkShift) report(m.sideKey ? m.sideKey : 0xA0);
}

// The editing keys whose press also types a control character; the host layer's text events
// carry only printable text, so these come from the key event (with Ctrl or Alt they type
// nothing).
bool TypesControlCharacter(int key) {
    return key == kVkBack || key == kVkTab || key == kVkReturn || key == kVkEscape;
}

int Modifiers() {
    SDL_Keymod mod = SDL_GetModState();
    return ((mod & KMOD_SHIFT) ? 1 : 0) | ((mod & KMOD_ALT) ? 2 : 0) | ((mod & KMOD_CTRL) ? 4 : 0);
}

// The stored caption as the main window's title; the host takes UTF-8 as it is.
void Window_ApplyCaption() {
    if (g_main.window) g_main.window->SetTitle(g_main.caption);
}

}  // namespace

SWindowState& Window_State() {
    return g_win;
}
host::Window* Window_Get() {
    return g_main.window.get();
}
void Window_SetHandlers(SWindowHandlers handlers) {
    g_main.handlers = std::move(handlers);
}
const std::string& Window_GetCaption() {
    return g_main.caption;
}

void Window_SetCaption(const std::string& caption, bool /*force*/) {
    g_main.caption = caption;
    Window_ApplyCaption();
}

bool Window_Create(int width, int height, const SWindowConfig& config) {
    g_win = SWindowState{};
    g_win.headerFlags = config.headerFlags;
    int dw = Display_GetWidth(), dh = Display_GetHeight();
    width = std::min(width, dw);
    height = std::min(height, dh);
    g_win.clientWidth = g_win.outerWidth = width;
    g_win.clientHeight = g_win.outerHeight = height;
    GR_D3D_State().windowedWidth = config.gameWidth;
    GR_D3D_State().windowedHeight = config.gameHeight;
    bool borderless = (config.headerFlags & kGfxFlagBorderless) != 0;
    bool sizeable = (config.headerFlags & kGfxFlagSizeable) != 0;
    RunnerConsole().Output("AdjustWindowRectEx\n");
    RunnerConsole().Output("RegisterClassEx\n");
    RunnerConsole().Output("CreateWindowEx\n");
    host::WindowOptions options;
    options.width = width;
    options.height = height;
    options.title = "";
    options.resizable = sizeable && !borderless;
    options.visible = false;  // shown at the first present
    std::string error;
    g_main.window = host::Window::Create(options, &error);
    if (!g_main.window) {
        DebugConsole().Output("Failed to create mainwindow\n");
        // Without a display there is no window: say why, the process then ends non-zero.
        RunnerConsole().Output("Cannot open the main window: %s\n", error.c_str());
        return false;
    }
    if (borderless) g_main.window->SetBordered(false);
    if (config.headerFlags & kGfxFlagFullscreen) Window_SetFullscreenStyle(true);
    g_main.window->Centre();
    Window_SetCaption(config.caption, true);
    LoadCursors();
    g_main.appliedCursor = -1;
    bool showCursor = (config.headerFlags & kGfxFlagShowCursor) != 0;
    g_win.cursorConstant = showCursor ? 0 : -1;
    g_win.cursorVisible = showCursor;
    Window_UseCursor(showCursor ? 0 : kCursorNone);
    // The host sends no size message at creation; resizes of equal size are filtered instead.
    g_win.skipNextSize = false;
    g_win.created = true;
    return true;
}

void Window_Destroy() {
    FreeCursors();
    g_main.window.reset();
    g_win.created = false;
    // A window made after this one starts hidden too and is shown by its first frame.
    Window_MarkNotShown();
}

int Window_BringToFront() {
    if (!g_main.window) return 0;
    g_main.window->Show();
    SDL_RaiseWindow(g_main.window->Native());
    return 1;
}

int Window_Proc(const SWindowMessage& m) {
    SWindowState& w = g_win;
    auto& h = g_main.handlers;
    SD3DDisplayState& d = GR_D3D_State();
    switch (m.message) {
        case EWindowMessage::kDestroy:
            if (!w.quitPosted) host::PostQuit();
            w.quitPosted = true;
            return 1;
        case EWindowMessage::kSize:
            if (w.sizing || d.fullscreen) return 1;
            if (m.sizeKind == ESizeKind::kMinimised) return 1;
            if (w.skipNextSize) {
                w.skipNextSize = false;
                return 1;
            }
            w.userResized = true;
            if (m.clientWidth == 0) {
                d.pendingWidth = d.pendingHeight = -1;
            } else {
                d.pendingWidth = m.clientWidth;
                d.pendingHeight = m.clientHeight;
            }
            w.resizeCountdown = 10;
            return 1;
        case EWindowMessage::kActivate:
            if (!m.active && h.pauseEvent) h.pauseEvent();
            return 1;
        case EWindowMessage::kSetFocus:
            w.focus = true;
            return 0;
        case EWindowMessage::kKillFocus:
            w.focus = false;
            return 0;
        case EWindowMessage::kClose: {
            // The window lives on until shut-down; closing ends the main loop.
            SWindowMessage destroy;
            destroy.message = EWindowMessage::kDestroy;
            Window_Proc(destroy);
            return 0;
        }
        case EWindowMessage::kActivateApp:
            w.appActive = w.focus = m.active;
            return 1;
        case EWindowMessage::kSetCursor:
            // Asked by the cursor constant -1 alone; -5 selects no cursor too but answers as
            // any other.
            if (m.hitClient) {
                Window_UseCursor(w.cursorIndex);
                if (!w.cursorVisible) return 0;
            }
            return 1;
        case EWindowMessage::kGetMinMaxInfo:
            return 1;
        case EWindowMessage::kNcActivate:
            if (!w.focus && m.active) {
                w.focus = true;
                if (g_main.window) g_main.window->Focus();
            }
            return 1;
        case EWindowMessage::kSysKeyDown:
            if (m.key == kVkF4 && h.exitTargetSet && h.exitTargetSet() && h.gameEnd) h.gameEnd();
            KeyMessage(m, true);
            return 0;
        case EWindowMessage::kKeyDown:
            KeyMessage(m, true);
            return 0;
        case EWindowMessage::kKeyUp:
        case EWindowMessage::kSysKeyUp:
            KeyMessage(m, false);
            return 0;
        case EWindowMessage::kChar:
            if (h.character) h.character(m.character);
            return 0;
        case EWindowMessage::kSysKeyMenu:
            if (m.syskeyParam == 13 && h.altEnterAllowed && h.altEnterAllowed() && h.setFullscreen)
                h.setFullscreen(!d.fullscreen);
            return 1;
        case EWindowMessage::kMouseMove:
            if (h.mouseMove) h.mouseMove(m.x, m.y);
            return 1;
        case EWindowMessage::kButtonDown:
            if (h.mouseDown) h.mouseDown(m.button, m.x, m.y);
            return 1;
        case EWindowMessage::kButtonUp:
            if (h.mouseUp) h.mouseUp(m.button, m.x, m.y);
            return 1;
        case EWindowMessage::kMouseWheel: {
            bool handled = false;
            if (m.wheelDelta > 0 && h.wheelUp) h.wheelUp(m.modifiers, m.x, m.y, handled);
            if (m.wheelDelta < 0 && h.wheelDown) h.wheelDown(m.modifiers, m.x, m.y, handled);
            return handled ? 0 : 1;
        }
        case EWindowMessage::kSizing:
            w.sizing = true;
            return 0;
        case EWindowMessage::kDeviceChange:
            if (h.detectJoysticks) h.detectJoysticks();
            return 1;
        case EWindowMessage::kExitSizeMove:
            if (!w.sizing) return 0;
            w.sizing = false;
            w.userResized = true;
            d.pendingWidth = std::max(1, m.clientWidth);
            d.pendingHeight = std::max(1, m.clientHeight);
            w.resizeCountdown = 10;
            return 0;
    }
    return 1;
}

void Window_HandleHostEvent(const host::Event& e) {
    SWindowMessage m;
    m.modifiers = Modifiers();
    switch (e.kind) {
        case host::EventKind::kKeyDown:
        case host::EventKind::kKeyUp: {
            // A key's modifiers are those of its own moment: a quick Alt+Enter is often over
            // before the events of the frame are handled.
            if (e.modifiers >= 0) m.modifiers = e.modifiers;
            bool down = e.kind == host::EventKind::kKeyDown;
            bool alt = (m.modifiers & 2) != 0;
            m.message = down ? (alt ? EWindowMessage::kSysKeyDown : EWindowMessage::kKeyDown)
                             : (alt ? EWindowMessage::kSysKeyUp : EWindowMessage::kKeyUp);
            m.key = e.key;
            m.sideKey = e.sideKey != e.key ? e.sideKey : 0;
            m.repeat = e.repeat;
            if (m.key) Window_Proc(m);
            // The system menu's Alt+Enter follows the key it was typed with, as the key's own
            // message comes first.
            if (down && alt && e.key == kVkReturn) {
                SWindowMessage menu;
                menu.message = EWindowMessage::kSysKeyMenu;
                menu.syskeyParam = 13;
                Window_Proc(menu);
            }
            if (down && (m.modifiers & 6) == 0 && TypesControlCharacter(e.key)) {
                SWindowMessage typed;
                typed.message = EWindowMessage::kChar;
                typed.character = static_cast<uint32_t>(e.key);
                Window_Proc(typed);
            }
            return;
        }
        case host::EventKind::kText: {
            // Each UTF-8 character as the window's character messages give it: one 16-bit code,
            // or two (a surrogate pair) past the first 65,536.
            const std::string& t = e.text;
            for (size_t i = 0; i < t.size();) {
                unsigned char c = static_cast<unsigned char>(t[i]);
                uint32_t cp = c;
                int len = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 1;
                if (len > 1 && i + len <= t.size()) {
                    cp = c & (0x7F >> len);
                    for (int k = 1; k < len; ++k)
                        cp = cp << 6 | (static_cast<unsigned char>(t[i + k]) & 0x3F);
                }
                i += static_cast<size_t>(len);
                m.message = EWindowMessage::kChar;
                if (cp > 0xFFFF && cp <= 0x10FFFF) {
                    m.character = 0xD800 + ((cp - 0x10000) >> 10);
                    Window_Proc(m);
                    cp = 0xDC00 + ((cp - 0x10000) & 0x3FF);
                }
                m.character = cp & 0xFFFF;
                Window_Proc(m);
            }
            return;
        }
        case host::EventKind::kMouseMove:
            m.message = EWindowMessage::kMouseMove;
            break;
        case host::EventKind::kMouseDown:
            m.message = EWindowMessage::kButtonDown;
            break;
        case host::EventKind::kMouseUp:
            m.message = EWindowMessage::kButtonUp;
            break;
        case host::EventKind::kMouseWheel: {
            // The buttons held as the window saw them; the position is the pointer's on the
            // screen, as the wheel message gives it.
            uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
            SDL_GetGlobalMouseState(&m.x, &m.y);
            m.modifiers |= ((buttons & SDL_BUTTON_LMASK) ? 8 : 0) |
                           ((buttons & SDL_BUTTON_RMASK) ? 16 : 0) |
                           ((buttons & SDL_BUTTON_MMASK) ? 32 : 0);
            m.message = EWindowMessage::kMouseWheel;
            m.wheelDelta = e.wheel;
            Window_Proc(m);
            return;
        }
        case host::EventKind::kResize:
            if (e.width == g_win.clientWidth && e.height == g_win.clientHeight) return;
            m.message = EWindowMessage::kSize;
            m.clientWidth = e.width;
            m.clientHeight = e.height;
            g_win.clientWidth = e.width;
            g_win.clientHeight = e.height;
            break;
        case host::EventKind::kHidden:
            m.message = EWindowMessage::kSize;
            m.sizeKind = ESizeKind::kMinimised;
            break;
        case host::EventKind::kFocusGained:
        case host::EventKind::kFocusLost: {
            bool gained = e.kind == host::EventKind::kFocusGained;
            m.message = EWindowMessage::kActivate;
            m.active = gained;
            Window_Proc(m);
            m.message = EWindowMessage::kActivateApp;
            Window_Proc(m);
            m.message = gained ? EWindowMessage::kSetFocus : EWindowMessage::kKillFocus;
            break;
        }
        case host::EventKind::kClose:
        case host::EventKind::kQuit:
            m.message = EWindowMessage::kClose;
            break;
        default:
            return;
    }
    m.x = e.x;
    m.y = e.y;
    m.button = e.button;
    Window_Proc(m);
}

void Window_ApplyPendingSize() {
    SD3DDisplayState& d = GR_D3D_State();
    if (d.fullscreen || d.pendingWidth == -1 || !g_main.window) return;
    int x, y;
    g_main.window->GetPosition(&x, &y);
    g_main.window->SetSize(d.pendingWidth, d.pendingHeight);
    g_main.window->SetPosition(x, y);
    GR_D3D_SetScreenSize(d.pendingWidth, d.pendingHeight);
}

void Window_SetFullscreenStyle(bool fullscreen) {
    g_win.fullscreenStyle = fullscreen;
    if (g_main.window && g_main.window->IsFullscreen() != fullscreen)
        g_main.window->SetFullscreen(fullscreen);
}

void Window_UseCursor(int index) {
    if (index < 0 || index >= kCursorTableSize) return;
    g_win.cursorIndex = index;
    if (!g_main.window || index == g_main.appliedCursor) return;
    g_main.appliedCursor = index;
    if (index == kCursorNone) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    if (g_main.cursors[index]) SDL_SetCursor(g_main.cursors[index]);
    SDL_ShowCursor(SDL_ENABLE);
}

void Window_SetClientSizeRecord(int width, int height) {
    g_win.clientWidth = width;
    g_win.clientHeight = height;
}

bool Window_UserResized() {
    return g_win.userResized;
}
void Window_ClearUserResized() {
    g_win.userResized = false;
}

void Window_CentreAtClientSize(int width, int height) {
    if (!g_main.window) return;
    g_main.window->SetSize(width, height);
    g_main.window->Centre();
}

void Window_StoreCurrentClientSize() {
    if (g_main.window) {
        g_win.currentWidth = g_main.window->Width();
        g_win.currentHeight = g_main.window->Height();
    } else {
        g_win.currentWidth = g_win.clientWidth;
        g_win.currentHeight = g_win.clientHeight;
    }
}

void Window_ShowAndPump() {
    if (!g_main.window) return;
    g_main.window->Show();
    // A quit taken here belongs to the main loop's pump: hand it back instead of dropping it.
    if (!host::PumpEvents()) host::PostQuit();
}

void Window_SetMinMax(int minWidth, int minHeight, int maxWidth, int maxHeight) {
    g_win.minWidth = minWidth, g_win.minHeight = minHeight;
    g_win.maxWidth = maxWidth, g_win.maxHeight = maxHeight;
    if (!g_main.window) return;
    // The host takes both sides of a limit at once, each above 0, and cannot take a limit back:
    // a side without one gets 1 as its minimum and the largest window size as its maximum.
    constexpr int kLargestWindow = 32767;
    // The minimum goes down first, so a new maximum below the old minimum is not refused.
    SDL_Window* w = g_main.window->Native();
    SDL_SetWindowMinimumSize(w, 1, 1);
    SDL_SetWindowMaximumSize(w, maxWidth > 0 ? maxWidth : kLargestWindow,
                             maxHeight > 0 ? maxHeight : kLargestWindow);
    SDL_SetWindowMinimumSize(w, std::max(minWidth, 1), std::max(minHeight, 1));
}
