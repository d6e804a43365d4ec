// SDL's joysticks behind the joystick source: the first four devices in slots 0..3, axes
// and hats turned into the ranges the joystick builtins read.
#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/io/joystick.h"

namespace {

// Position and Caps both begin with Open, which starts SDL's joystick subsystem and opens the
// slot's device on first use, so nothing is initialised until a joystick is asked for. A false
// answer means that no device could be opened there, and the caller's struct is then left
// untouched. Handles stay open between calls until the device is found detached or
// Joystick_Shutdown closes them. Callers reach this object through g_source, which
// Joystick_SetSource can point elsewhere; shutdown still closes the SDL object, whichever source
// is in use.
class CSdlJoysticks : public IJoystickSource {
public:
    bool Position(int slot, SJoystickPosition* out) override {
        SDL_Joystick* joystick = Open(slot);
        if (!joystick) return false;
        SDL_JoystickUpdate();
        const int axes = std::min(SDL_JoystickNumAxes(joystick), 6);
        // SDL axes run from -32768 to 32767, so the offset gives 0 to 65535 and a centred 0
        // becomes 32768. Axes the device lacks keep what the caller put in the struct, 32767 by
        // default.
        for (int a = 0; a < axes; ++a)
            out->axes[a] = static_cast<uint32_t>(SDL_JoystickGetAxis(joystick, a) + 32768);
        const int buttons = std::min(SDL_JoystickNumButtons(joystick), 32);
        out->buttons = 0;
        for (int b = 0; b < buttons; ++b)
            if (SDL_JoystickGetButton(joystick, b)) out->buttons |= 1u << b;
        out->pov = SDL_JoystickNumHats(joystick) > 0 ? HatToPov(SDL_JoystickGetHat(joystick, 0))
                                                     : kJoystickPovCentred;
        return true;
    }

    bool Caps(int slot, SJoystickCaps* out) override {
        SDL_Joystick* joystick = Open(slot);
        if (!joystick) return false;
        const char* name = SDL_JoystickName(joystick);
        out->name = name ? name : "";
        out->axes = std::min(SDL_JoystickNumAxes(joystick), 6);
        out->buttons = std::min(SDL_JoystickNumButtons(joystick), 32);
        out->caps = 0;
        // Axes 0 and 1 have no bit; axis 2 sets 1, axis 3 sets 2 and so on, so five axes give 1 +
        // 2 + 4 = 7.
        for (int a = 2; a < out->axes; ++a)
            out->caps |= 1u << (a - 2);
        if (SDL_JoystickNumHats(joystick) > 0) out->caps |= 16;
        return true;
    }

    void Close() {
        // Devices are closed before their subsystem, and the cleared handles and flag let a later
        // Open start afresh.
        for (SDL_Joystick*& joystick : open_)
            if (joystick) SDL_JoystickClose(joystick), joystick = nullptr;
        if (started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        started_ = false;
    }

private:
    static uint32_t HatToPov(Uint8 hat) {
        switch (hat) {
            case SDL_HAT_UP:
                return 0;
            case SDL_HAT_RIGHTUP:
                return 4500;
            case SDL_HAT_RIGHT:
                return 9000;
            case SDL_HAT_RIGHTDOWN:
                return 13500;
            case SDL_HAT_DOWN:
                return 18000;
            case SDL_HAT_LEFTDOWN:
                return 22500;
            case SDL_HAT_LEFT:
                return 27000;
            case SDL_HAT_LEFTUP:
                return 31500;
            default:
                return kJoystickPovCentred;
        }
    }

    // The device of the slot, opened on first use; a device that went away is let go.
    SDL_Joystick* Open(int slot) {
        if (slot < 0 || slot >= kJoystickSlots) return nullptr;
        if (!started_) {
            if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return nullptr;
            started_ = true;
        }
        SDL_Joystick*& joystick = open_[slot];
        if (joystick && !SDL_JoystickGetAttached(joystick)) {
            SDL_JoystickClose(joystick);
            joystick = nullptr;
        }
        if (!joystick && slot < SDL_NumJoysticks()) joystick = SDL_JoystickOpen(slot);
        return joystick;
    }

    bool started_ = false;
    SDL_Joystick* open_[kJoystickSlots] = {};
};

CSdlJoysticks g_sdlJoysticks;
IJoystickSource* g_source = &g_sdlJoysticks;

}  // namespace

IJoystickSource* Joystick_SetSource(IJoystickSource* source) {
    IJoystickSource* previous = g_source;
    // Null brings back the SDL source, so Joystick_Source can dereference g_source without a
    // check.
    g_source = source ? source : &g_sdlJoysticks;
    return previous;
}

IJoystickSource& Joystick_Source() {
    return *g_source;
}

void Joystick_Shutdown() {
    g_sdlJoysticks.Close();
}
