// SDL's live keyboard and mouse state behind the direct keyboard builtins.
#include "engine/io/direct_keyboard.h"

#include <SDL2/SDL.h>

#include "engine/host/window.h"
#include "engine/io/dialog_box_screen.h"

namespace {

// Answers key queries by walking SDL's state tables, and works the other way by changing the lock
// state or posting key events. SDL's key table is indexed by scan code, so IO_DirectKeyDown
// translates each held key to its virtual-key code and compares that with the wanted one. The
// query functions answer false and the num-lock setter does nothing until SDL video is
// initialised.
constexpr int kVkLButton = 1, kVkRButton = 2, kVkMButton = 4;

// The side-specific codes (0xA0..0xA5) by their own scan codes.
int SidedKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LSHIFT:
            return 0xA0;
        case SDL_SCANCODE_RSHIFT:
            return 0xA1;
        case SDL_SCANCODE_LCTRL:
            return 0xA2;
        case SDL_SCANCODE_RCTRL:
            return 0xA3;
        case SDL_SCANCODE_LALT:
            return 0xA4;
        case SDL_SCANCODE_RALT:
            return 0xA5;
        default:
            return 0;
    }
}

}  // namespace

bool IO_DirectKeyDown(int key) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || key <= 0) return false;
    if (key == kVkLButton || key == kVkRButton || key == kVkMButton) {
        const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
        const Uint32 mask = key == kVkLButton   ? SDL_BUTTON_LMASK
                            : key == kVkRButton ? SDL_BUTTON_RMASK
                                                : SDL_BUTTON_MMASK;
        return (buttons & mask) != 0;
    }
    // Tested after the mouse buttons, so a key held by the dialog box reads as up while the
    // buttons still answer.
    if (DialogBox_HoldsKey(key)) return false;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int code = 0; code < count; ++code) {
        if (!state[code]) continue;
        const auto scancode = static_cast<SDL_Scancode>(code);
        // Either code may match, so left Shift answers to 0xA0 as well as to its layout-based
        // code. SidedKey's 0 for other keys matches nothing, as key is above 0 here.
        if (SidedKey(scancode) == key ||
            host::VirtualKeyFromSdlKey(SDL_GetKeyFromScancode(scancode)) == key)
            return true;
    }
    return false;
}

bool IO_NumLockOn() {
    return SDL_WasInit(SDL_INIT_VIDEO) && (SDL_GetModState() & KMOD_NUM) != 0;
}

// No key can be injected into the system here; the state SDL reports is changed instead.
void IO_SetNumLock(bool on) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const int mods = SDL_GetModState();
    // Only the num-lock bit changes; the other modifiers go back as they were read.
    SDL_SetModState(static_cast<SDL_Keymod>(on ? (mods | KMOD_NUM) : (mods & ~KMOD_NUM)));
}

void IO_SynthesiseKey(int key, bool down) {
    host::Event event;
    event.kind = down ? host::EventKind::kKeyDown : host::EventKind::kKeyUp;
    event.key = event.sideKey = key;
    host::PostEvent(event);
}
