// The host window and its event pump: SDL2 windows and events turned into small
// platform-neutral records, keys as Windows virtual-key codes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;

namespace host {

enum class EventKind : uint8_t {
    kKeyDown,      // key, sideKey, repeat
    kKeyUp,        // key, sideKey
    kText,         // text: one or more typed characters, UTF-8
    kMouseMove,    // x, y in window pixels
    kMouseDown,    // button, x, y
    kMouseUp,      // button, x, y
    kMouseWheel,   // wheel: +1 away from the user (up), -1 towards (down)
    kResize,       // width, height: the new client size
    kFocusGained,  // the window took the keyboard focus
    kFocusLost,
    kShown,
    kHidden,  // also sent when minimised
    kClose,   // the user asked to close the window (close button)
    kQuit,    // the process is asked to end
};

// Mouse buttons as the engine numbers them.
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;
inline constexpr int kMouseMiddle = 3;
inline constexpr int kMouseX1 = 4;
inline constexpr int kMouseX2 = 5;

struct Event {
    EventKind kind = EventKind::kQuit;
    uint32_t windowId = 0;  // 0 when the event belongs to no window
    int key = 0;            // virtual-key code with the sides merged (shift is 0x10); 0 unmapped
    int sideKey = 0;        // for shift, control and alt the sided code (0xA0..0xA5), else key
    bool repeat = false;    // a key held down that the system repeats
    // Shift 1, alt 2, control 4 as they stood when the key event happened; -1 for an event
    // made here (a synthesised key), which takes the state at its delivery.
    int modifiers = -1;
    int button = 0;
    int x = 0, y = 0;
    int wheel = 0;
    int width = 0, height = 0;
    std::string text;
};

struct WindowOptions {
    int width = 640;
    int height = 480;
    std::string title;
    bool resizable = true;
    bool visible = true;  // shown at once, centred on the display
};

class Window {
public:
    // A new window, or null with the reason in *error. Starts SDL's video on first use.
    static std::unique_ptr<Window> Create(const WindowOptions& options,
                                          std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    uint32_t Id() const;
    // The client area in window pixels.
    int Width() const;
    int Height() const;
    void SetSize(int width, int height);
    void GetPosition(int* x, int* y) const;
    void SetPosition(int x, int y);
    void Centre();
    void SetTitle(const std::string& title);
    std::string Title() const;

    // Desktop full screen: the window covers the display at the desktop's own mode.
    void SetFullscreen(bool on);
    bool IsFullscreen() const { return fullscreen_; }
    void SetBordered(bool bordered);
    // Where the client area lands on the desktop for a window of this client size, as the
    // window system reports its frame; false when it cannot tell.
    bool FrameSize(int* left, int* top, int* right, int* bottom) const;

    void Show();
    void Hide();
    bool IsVisible() const;
    // Active: the window holds the keyboard focus.
    bool HasFocus() const;
    void Focus();

    // The SDL window, for the drawing device that presents through SDL itself.
    SDL_Window* Native() const { return window_; }

private:
    explicit Window(SDL_Window* window) : window_(window) {}
    SDL_Window* window_;
    bool fullscreen_ = false;
};

// The desktop of the display the windows open on.
struct DisplayMode {
    int width = 0, height = 0;
    int refreshRate = 0;       // Hz, 0 unknown
    int bitsPerPixel = 0;      // 0 unknown
    float dpiX = 0, dpiY = 0;  // the screen's pixels per inch across and down, 0 unknown
};
// False when it cannot be read (no video system and no stand-in desktop).
bool DesktopMode(DisplayMode* mode);
// A stand-in desktop that replaces the system's in every display query (tests, headless
// runs); null goes back to the system's.
void SetStandInDesktop(const DisplayMode* mode);
bool HasStandInDesktop();
// The display the windows open on, in pixels; false when it cannot be read.
bool DisplaySize(int* width, int* height);

// The window procedure: receives every pumped event. Returns the previous handler.
using EventHandler = std::function<void(const Event&)>;
EventHandler SetEventHandler(EventHandler handler);

// Removes every waiting event (posted ones first, then SDL's) and hands each to the
// handler in order. Returns false when a quit was among them; the pump stops there.
bool PumpEvents();

// Queues an event for the next pump, as if the system had sent it (tests, WM_QUIT).
void PostEvent(const Event& event);
void PostQuit();
// Drops the posted events no pump has taken: a run that starts in the same process as an
// aborted one must not receive the quit the abort posted.
void DiscardPostedEvents();

// The virtual-key code of an SDL key code (SDL_Keycode), 0 when it has none.
int VirtualKeyFromSdlKey(int32_t sdlKey);

}  // namespace host
