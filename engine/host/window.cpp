// SDL2 windows and the event pump that turns SDL events into host events.
#include "engine/host/window.h"

#include "engine/host/display_loss.h"
#include "engine/host/quit_signal.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <deque>
#include <utility>

namespace host {
namespace {

EventHandler g_handler;
std::deque<Event> g_posted;
bool g_hasStandIn = false;
DisplayMode g_standIn;

// Video is started by the first window and stopped with the last one, so a process that
// never opens a window never touches the display.
int g_videoUsers = 0;

// SDL falls back to a driver without a screen when no display is reachable; a window nobody
// can see counts as no window unless such a driver was asked for (headless runs and tests).
bool InvisibleDriverNotAskedFor() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
        return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // The hint may be a comma-separated list, so the driver's name is searched for inside it:
    // "x11,offscreen" accepts the offscreen driver. SDL also fills this hint from the environment
    // variable of the same name.
    return !asked || std::strstr(asked, driver) == nullptr;
}

bool AcquireVideo(std::string* error) {
    // Only the first user starts SDL. The count rises after every check has passed, so a failed
    // call must not be matched by ReleaseVideo.
    if (g_videoUsers == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        if (InvisibleDriverNotAskedFor()) {
            // Undoes the start above; the count is still 0, so the next Create tries again from
            // the beginning.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            if (error)
                *error = "no display is available (SDL_VIDEODRIVER=offscreen runs without one)";
            return false;
        }
        InstallDisplayLossHandler();
    }
    ++g_videoUsers;
    return true;
}

void ReleaseVideo() {
    // With two windows, closing one takes the count from 2 to 1 and video stays up; closing the
    // other reaches 0 and stops it.
    if (g_videoUsers > 0 && --g_videoUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// One row of kKeyTable. Several SDL keys can share a code, as both Shift keys give 0x10, so the
// table can only be read from SDL to virtual key.
struct KeyPair {
    SDL_Keycode sdl;
    int vk;
};

// Every key the engine knows, by SDL key code. Letters and digits are handled by range.
constexpr KeyPair kKeyTable[] = {
    {SDLK_BACKSPACE, 0x08},    {SDLK_TAB, 0x09},         {SDLK_CLEAR, 0x0C},
    {SDLK_RETURN, 0x0D},       {SDLK_KP_ENTER, 0x0D},    {SDLK_LSHIFT, 0x10},
    {SDLK_RSHIFT, 0x10},       {SDLK_LCTRL, 0x11},       {SDLK_RCTRL, 0x11},
    {SDLK_LALT, 0x12},         {SDLK_RALT, 0x12},        {SDLK_PAUSE, 0x13},
    {SDLK_CAPSLOCK, 0x14},     {SDLK_ESCAPE, 0x1B},      {SDLK_SPACE, 0x20},
    {SDLK_PAGEUP, 0x21},       {SDLK_PAGEDOWN, 0x22},    {SDLK_END, 0x23},
    {SDLK_HOME, 0x24},         {SDLK_LEFT, 0x25},        {SDLK_UP, 0x26},
    {SDLK_RIGHT, 0x27},        {SDLK_DOWN, 0x28},        {SDLK_SELECT, 0x29},
    {SDLK_EXECUTE, 0x2B},      {SDLK_PRINTSCREEN, 0x2C}, {SDLK_INSERT, 0x2D},
    {SDLK_DELETE, 0x2E},       {SDLK_HELP, 0x2F},        {SDLK_LGUI, 0x5B},
    {SDLK_RGUI, 0x5C},         {SDLK_APPLICATION, 0x5D}, {SDLK_SLEEP, 0x5F},
    {SDLK_KP_0, 0x60},         {SDLK_KP_1, 0x61},        {SDLK_KP_2, 0x62},
    {SDLK_KP_3, 0x63},         {SDLK_KP_4, 0x64},        {SDLK_KP_5, 0x65},
    {SDLK_KP_6, 0x66},         {SDLK_KP_7, 0x67},        {SDLK_KP_8, 0x68},
    {SDLK_KP_9, 0x69},         {SDLK_KP_MULTIPLY, 0x6A}, {SDLK_KP_PLUS, 0x6B},
    {SDLK_KP_MINUS, 0x6D},     {SDLK_KP_PERIOD, 0x6E},   {SDLK_KP_DIVIDE, 0x6F},
    {SDLK_F1, 0x70},           {SDLK_F2, 0x71},          {SDLK_F3, 0x72},
    {SDLK_F4, 0x73},           {SDLK_F5, 0x74},          {SDLK_F6, 0x75},
    {SDLK_F7, 0x76},           {SDLK_F8, 0x77},          {SDLK_F9, 0x78},
    {SDLK_F10, 0x79},          {SDLK_F11, 0x7A},         {SDLK_F12, 0x7B},
    {SDLK_F13, 0x7C},          {SDLK_F14, 0x7D},         {SDLK_F15, 0x7E},
    {SDLK_F16, 0x7F},          {SDLK_F17, 0x80},         {SDLK_F18, 0x81},
    {SDLK_F19, 0x82},          {SDLK_F20, 0x83},         {SDLK_F21, 0x84},
    {SDLK_F22, 0x85},          {SDLK_F23, 0x86},         {SDLK_F24, 0x87},
    {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91},  {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},       {SDLK_COMMA, 0xBC},       {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},       {SDLK_SLASH, 0xBF},       {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},  {SDLK_BACKSLASH, 0xDC},   {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
};

// Looks at the SDL key because the merged code no longer tells left from right: right Ctrl comes
// in with vk 0x11 and leaves as 0xA3. Other keys get vk back unchanged, including 0 for an
// unmapped one.
int SidedVirtualKey(SDL_Keycode key, int vk) {
    switch (key) {
        case SDLK_LSHIFT:
            return 0xA0;
        case SDLK_RSHIFT:
            return 0xA1;
        case SDLK_LCTRL:
            return 0xA2;
        case SDLK_RCTRL:
            return 0xA3;
        case SDLK_LALT:
            return 0xA4;
        case SDLK_RALT:
            return 0xA5;
        default:
            return vk;
    }
}

// Mapped by name because the numberings differ: SDL counts middle as 2 and right as 3, the engine
// the other way round. The 0 for an unknown button makes Translate reject the event.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return kMouseLeft;
        case SDL_BUTTON_RIGHT:
            return kMouseRight;
        case SDL_BUTTON_MIDDLE:
            return kMouseMiddle;
        case SDL_BUTTON_X1:
            return kMouseX1;
        case SDL_BUTTON_X2:
            return kMouseX2;
        default:
            return 0;
    }
}

// Converts one SDL event; false when it has no host form.
bool Translate(const SDL_Event& in, Event* out) {
    // Each case sets only the fields its kind uses, so out must arrive freshly constructed. It may
    // be partly filled when the result is false.
    switch (in.type) {
        case SDL_QUIT:
            out->kind = EventKind::kQuit;
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out->kind = in.type == SDL_KEYDOWN ? EventKind::kKeyDown : EventKind::kKeyUp;
            out->windowId = in.key.windowID;
            out->key = VirtualKeyFromSdlKey(in.key.keysym.sym);
            // Needs out->key from the line before, which it returns for keys without sides.
            out->sideKey = SidedVirtualKey(in.key.keysym.sym, out->key);
            out->repeat = in.key.repeat != 0;
            // The masks cover the left and right keys alike; Shift with Ctrl gives 1 | 4 = 5.
            out->modifiers = ((in.key.keysym.mod & KMOD_SHIFT) ? 1 : 0) |
                             ((in.key.keysym.mod & KMOD_ALT) ? 2 : 0) |
                             ((in.key.keysym.mod & KMOD_CTRL) ? 4 : 0);
            return true;
        case SDL_TEXTINPUT:
            out->kind = EventKind::kText;
            out->windowId = in.text.windowID;
            out->text = in.text.text;
            return true;
        case SDL_MOUSEMOTION:
            out->kind = EventKind::kMouseMove;
            out->windowId = in.motion.windowID;
            out->x = in.motion.x;
            out->y = in.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out->kind =
                in.type == SDL_MOUSEBUTTONDOWN ? EventKind::kMouseDown : EventKind::kMouseUp;
            out->windowId = in.button.windowID;
            out->button = MouseButton(in.button.button);
            out->x = in.button.x;
            out->y = in.button.y;
            return out->button != 0;
        case SDL_MOUSEWHEEL: {
            int amount = in.wheel.y;
            // With reversed ("natural") scrolling SDL reports the opposite sign; negating it keeps
            // +1 meaning away from the user. A purely horizontal scroll has y 0 and is dropped.
            if (in.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            if (amount == 0) return false;
            out->kind = EventKind::kMouseWheel;
            out->windowId = in.wheel.windowID;
            // Only the direction is kept: an amount of 3 still makes one event with wheel 1.
            out->wheel = amount > 0 ? 1 : -1;
            return true;
        }
        case SDL_WINDOWEVENT:
            out->windowId = in.window.windowID;
            switch (in.window.event) {
                // SDL sends this for size changes made by the program as well as by the user,
                // unlike SDL_WINDOWEVENT_RESIZED, which therefore needs no case here.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out->kind = EventKind::kResize;
                    out->width = in.window.data1;
                    out->height = in.window.data2;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out->kind = EventKind::kFocusGained;
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out->kind = EventKind::kFocusLost;
                    return true;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    out->kind = EventKind::kShown;
                    return true;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    out->kind = EventKind::kHidden;
                    return true;
                case SDL_WINDOWEVENT_CLOSE:
                    out->kind = EventKind::kClose;
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

// Hands one event on; false when it was the quit that stops the pump.
bool Deliver(const Event& event) {
    // Without a handler the event is lost, but a quit still stops the pump.
    if (g_handler) g_handler(event);
    return event.kind != EventKind::kQuit;
}

}  // namespace

int VirtualKeyFromSdlKey(int32_t sdlKey) {
    // SDL's letter codes are lower-case ASCII and virtual keys are upper-case: SDLK_c is two past
    // SDLK_a and becomes 'A' + 2, which is 'C'.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return 'A' + (sdlKey - SDLK_a);
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return '0' + (sdlKey - SDLK_0);
    for (const KeyPair& pair : kKeyTable) {
        if (pair.sdl == sdlKey) return pair.vk;
    }
    return 0;
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    // From here on this call holds a share of video, so a failure below has to give it back before
    // returning.
    if (!AcquireVideo(error)) return nullptr;
    Uint32 flags = options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        options.width > 0 ? options.width : 1, options.height > 0 ? options.height : 1, flags);
    if (!window) {
        if (error) *error = SDL_GetError();
        ReleaseVideo();
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
    // The window goes first: releasing the last share shuts video down, and window_ must not be
    // used after that.
    SDL_DestroyWindow(window_);
    ReleaseVideo();
}

uint32_t Window::Id() const {
    return SDL_GetWindowID(window_);
}

int Window::Width() const {
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return width;
}

int Window::Height() const {
    int height = 0;
    SDL_GetWindowSize(window_, nullptr, &height);
    return height;
}

void Window::SetSize(int width, int height) {
    // Sizes below 1 are raised to 1, as in Create, because SDL rejects them.
    SDL_SetWindowSize(window_, width > 0 ? width : 1, height > 0 ? height : 1);
}

void Window::GetPosition(int* x, int* y) const {
    SDL_GetWindowPosition(window_, x, y);
}
void Window::SetPosition(int x, int y) {
    SDL_SetWindowPosition(window_, x, y);
}
void Window::Centre() {
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}
std::string Window::Title() const {
    return SDL_GetWindowTitle(window_);
}

void Window::SetFullscreen(bool on) {
    // Entering full screen is recorded only if SDL accepts it; leaving clears the flag whatever
    // SDL returns.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0 || !on)
        fullscreen_ = on;
}

void Window::SetBordered(bool bordered) {
    SDL_SetWindowBordered(window_, bordered ? SDL_TRUE : SDL_FALSE);
}

bool Window::FrameSize(int* left, int* top, int* right, int* bottom) const {
    // SDL's order is top, left, bottom, right, unlike this method's parameters.
    return SDL_GetWindowBordersSize(window_, top, left, bottom, right) == 0;
}

void Window::Show() {
    SDL_ShowWindow(window_);
}
void Window::Hide() {
    SDL_HideWindow(window_);
}

bool Window::IsVisible() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // A minimised window can still carry the shown flag, so both flags are tested.
    return (flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_MINIMIZED);
}

bool Window::HasFocus() const {
    return SDL_GetKeyboardFocus() == window_;
}

void Window::Focus() {
    SDL_RaiseWindow(window_);
}

bool DesktopMode(DisplayMode* mode) {
    if (g_hasStandIn) {
        *mode = g_standIn;
        return true;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return false;
    mode->width = desktop.w;
    mode->height = desktop.h;
    mode->refreshRate = desktop.refresh_rate;
    const int bytes = SDL_BYTESPERPIXEL(desktop.format);
    // Formats of 3 or 4 bytes per pixel both report 32; a 2-byte format such as RGB565 reports 16.
    mode->bitsPerPixel = bytes >= 3 ? 32 : bytes * 8;
    float diagonal = 0, across = 0, down = 0;
    // Missing DPI does not fail the query; the zeros mean unknown.
    if (SDL_GetDisplayDPI(0, &diagonal, &across, &down) == 0) {
        mode->dpiX = across;
        mode->dpiY = down;
    } else {
        mode->dpiX = mode->dpiY = 0;
    }
    return true;
}

void SetStandInDesktop(const DisplayMode* mode) {
    g_hasStandIn = mode != nullptr;
    // Copied, so the caller's record need not outlive the call.
    if (mode) g_standIn = *mode;
}

bool HasStandInDesktop() {
    return g_hasStandIn;
}

bool DisplaySize(int* width, int* height) {
    DisplayMode mode;
    // On failure width and height are left as the caller had them.
    if (!DesktopMode(&mode)) return false;
    *width = mode.width;
    *height = mode.height;
    return true;
}

EventHandler SetEventHandler(EventHandler handler) {
    // The old handler is moved out before it is replaced, so the caller can put it back later.
    EventHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

bool PumpEvents() {
    // The quit joins the end of the queue, so events posted earlier are still delivered before it.
    if (TakeQuitSignal()) PostQuit();
    while (!g_posted.empty()) {
        // Taken off the queue before delivery, so the handler may post or discard events
        // meanwhile. Whatever it posts here is delivered in this same pump, as the loop tests the
        // queue again.
        const Event event = std::move(g_posted.front());
        g_posted.pop_front();
        if (!Deliver(event)) return false;
    }
    // Without SDL's event queue (no window was ever opened) there is nothing more to read.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return true;
    SDL_Event raw;
    while (SDL_PollEvent(&raw)) {
        // A new record for each SDL event, so no field carries over from the previous one.
        Event event;
        if (Translate(raw, &event) && !Deliver(event)) return false;
    }
    return true;
}

void PostEvent(const Event& event) {
    g_posted.push_back(event);
}

void DiscardPostedEvents() {
    // Clears only the host's own queue; events waiting inside SDL stay there.
    g_posted.clear();
}

void PostQuit() {
    Event quit;
    quit.kind = EventKind::kQuit;
    PostEvent(quit);
}

}  // namespace host
