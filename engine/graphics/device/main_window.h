// The runner's main window and its window procedure. Messages arrive platform-neutral
// (from the host event pump or from tests); their handling is the engine's own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace host {
class Window;
struct Event;
}  // namespace host

enum class EWindowMessage {
    kDestroy,
    kSize,
    kActivate,
    kSetFocus,
    kKillFocus,
    kClose,
    kActivateApp,
    kSetCursor,
    kGetMinMaxInfo,
    kNcActivate,
    kKeyDown,
    kSysKeyDown,
    kKeyUp,
    kSysKeyUp,
    kChar,
    kSysKeyMenu,
    kMouseMove,
    kButtonDown,
    kButtonUp,
    kMouseWheel,
    kSizing,
    kDeviceChange,
    kExitSizeMove
};

enum class ESizeKind { kRestored, kMinimised, kMaximised };

struct SWindowMessage {
    EWindowMessage message = EWindowMessage::kDestroy;
    int key = 0;            // virtual-key code, sides merged
    int sideKey = 0;        // the sided code for shift, control and alt
    bool extended = false;  // right-hand control or alt
    bool repeat = false;    // previous-state bit
    int modifiers = 0;      // shift 1, alt 2, control 4 (+ buttons 8, 16, 32 for the wheel)
    int x = 0, y = 0;
    int button = 0;
    int wheelDelta = 0;
    uint32_t character = 0;
    ESizeKind sizeKind = ESizeKind::kRestored;
    int clientWidth = 0, clientHeight = 0;
    bool active = true;     // activate / activate-app / non-client activate
    bool hitClient = true;  // set-cursor over the client area
    int syskeyParam = 0;    // 13 for Alt+Enter
};

// The window-input handlers and the other services the procedure calls.
struct SWindowHandlers {
    std::function<void(int key, int modifiers, bool repeat)> keyDown;
    std::function<void(int key, int modifiers)> keyUp;
    std::function<void(uint32_t character)> character;
    std::function<void(int x, int y)> mouseMove;
    std::function<void(int button, int x, int y)> mouseDown;
    std::function<void(int button, int x, int y)> mouseUp;
    std::function<void(int modifiers, int x, int y, bool& handled)> wheelUp;
    std::function<void(int modifiers, int x, int y, bool& handled)> wheelDown;
    std::function<void()> pauseEvent;
    std::function<void()> detectJoysticks;
    std::function<void(bool fullscreen)> setFullscreen;  // Alt+Enter
    std::function<bool()> altEnterAllowed;
    std::function<bool()> exitTargetSet;  // started by another game with -exit
    std::function<void()> gameEnd;
};
void Window_SetHandlers(SWindowHandlers handlers);

struct SWindowConfig {
    uint32_t headerFlags = 0;  // the header flags word (borderless, sizeable, cursor, ...)
    int gameWidth = 640, gameHeight = 480;
    std::string caption;
};

bool Window_Create(int width, int height, const SWindowConfig& config);
// The procedure's result: 0 when a case handled the message, 1 when it goes to the default.
int Window_Proc(const SWindowMessage& message);
// Turns a host event into messages and runs them through the procedure.
void Window_HandleHostEvent(const host::Event& event);
int Window_BringToFront();
void Window_Destroy();
void Window_ApplyPendingSize();
host::Window* Window_Get();

// State shared with the device reset and the window state.
struct SWindowState {
    bool created = false;
    bool focus = true;
    bool appActive = true;
    bool sizing = false;
    bool skipNextSize = true;
    bool userResized = false;
    bool quitPosted = false;
    int resizeCountdown = 0;
    int clientWidth = 640, clientHeight = 480;
    int outerWidth = 640, outerHeight = 480;
    int currentWidth = 0, currentHeight = 0;  // the client size seen at the last frame start
    int minWidth = -1, minHeight = -1, maxWidth = -1, maxHeight = -1;  // -1: no limit
    int cursorConstant = 0;  // as window_set_cursor was last given it
    int cursorIndex = 0;     // the cursor-table entry in use; kCursorNone hides it
    bool cursorVisible = true;
    bool fullscreenStyle = false;
    uint32_t headerFlags = 0;
};
SWindowState& Window_State();

const std::string& Window_GetCaption();
// Force is set by the window creation and clear from scripts; both set the title alike.
void Window_SetCaption(const std::string& caption, bool force);
void Window_SetFullscreenStyle(bool fullscreen);
void Window_SetClientSizeRecord(int width, int height);
bool Window_UserResized();
void Window_ClearUserResized();
void Window_CentreAtClientSize(int width, int height);
void Window_StoreCurrentClientSize();
void Window_ShowAndPump();
void Window_SetMinMax(int minWidth, int minHeight, int maxWidth, int maxHeight);

// The cursor table, in the order the window loads it; entry 1 is no cursor at all.
inline constexpr int kCursorTableSize = 15;
inline constexpr int kCursorNone = 1;
// Makes a cursor-table entry the window's cursor (shown, or hidden for kCursorNone).
void Window_UseCursor(int index);
