// SDL's game controllers behind the gamepad source: a controller stays in the slot that
// first found it until it is unplugged, and reads as a pad state (button word, trigger bytes,
// sticks with up positive); vibration goes to the controller's rumble where it has one.
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>

#include "engine/io/gamepad.h"
#include "engine/io/gamepad_source.h"

namespace {

struct SButtonBit {
    SDL_GameControllerButton button;
    uint16_t bit;
};
constexpr SButtonBit kButtonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight},
    {SDL_CONTROLLER_BUTTON_START, kPadStart},
    {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kPadRightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kPadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRightShoulder},
    {SDL_CONTROLLER_BUTTON_A, kPadA},
    {SDL_CONTROLLER_BUTTON_B, kPadB},
    {SDL_CONTROLLER_BUTTON_X, kPadX},
    {SDL_CONTROLLER_BUTTON_Y, kPadY},
};

// Rumble is renewed on every update; a game that stops stepping lets it run out.
constexpr Uint32 kRumbleMilliseconds = 1000;

// SDL's triggers run 0..32767, a pad's trigger byte 0..255.
uint8_t TriggerByte(Sint16 value) {
    return static_cast<uint8_t>(std::max<int>(value, 0) >> 7);
}

// SDL's vertical axes grow downwards.
int16_t Upwards(Sint16 value) {
    return static_cast<int16_t>(std::min(-static_cast<int>(value), 32767));
}

int KindOf(SDL_JoystickType type) {
    switch (type) {
        case SDL_JOYSTICK_TYPE_GAMECONTROLLER:
            return kGamepadKindGamepad;
        case SDL_JOYSTICK_TYPE_WHEEL:
            return kGamepadKindWheel;
        case SDL_JOYSTICK_TYPE_ARCADE_STICK:
            return kGamepadKindArcadeStick;
        case SDL_JOYSTICK_TYPE_FLIGHT_STICK:
            return kGamepadKindFlightStick;
        case SDL_JOYSTICK_TYPE_DANCE_PAD:
            return kGamepadKindDancePad;
        case SDL_JOYSTICK_TYPE_GUITAR:
            return kGamepadKindGuitar;
        case SDL_JOYSTICK_TYPE_DRUM_KIT:
            return kGamepadKindDrumKit;
        default:
            return kGamepadKindUnknown;
    }
}

class CSdlGamepads : public IGamepadSource {
public:
    bool Load() override {
        if (loaded_) return true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
        SDL_AddEventWatch(WatchDevices, this);
        loaded_ = true;
        return true;
    }

    void Unload() override {
        if (!loaded_) return;
        for (SDL_GameController*& controller : open_)
            if (controller) SDL_GameControllerClose(controller), controller = nullptr;
        SDL_DelEventWatch(WatchDevices, this);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        loaded_ = false;
        deviceChange_ = false;
    }

    void Poll() override {
        if (loaded_) SDL_GameControllerUpdate();
    }

    bool GetState(int user, SGamepadState* out) override {
        SDL_GameController* controller = Controller(user);
        if (!controller) return false;
        *out = SGamepadState{};
        for (const SButtonBit& b : kButtonBits)
            if (SDL_GameControllerGetButton(controller, b.button)) out->buttons |= b.bit;
        out->leftTrigger =
            TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        out->rightTrigger =
            TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        out->thumbLX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
        out->thumbLY = Upwards(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
        out->thumbRX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
        out->thumbRY = Upwards(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
        return true;
    }

    bool GetKind(int user, int* kind) override {
        SDL_GameController* controller = Controller(user);
        if (!controller) return false;
        *kind = KindOf(SDL_JoystickGetType(SDL_GameControllerGetJoystick(controller)));
        return true;
    }

    void SetVibration(int user, uint16_t left, uint16_t right) override {
        // The left motor is the heavy, low-frequency one.
        if (SDL_GameController* controller = Controller(user))
            SDL_GameControllerRumble(controller, left, right, kRumbleMilliseconds);
    }

    bool TakeDeviceChange() override { return deviceChange_.exchange(false); }

private:
    static int SDLCALL WatchDevices(void* self, SDL_Event* event) {
        switch (event->type) {
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_JOYDEVICEADDED:
            case SDL_JOYDEVICEREMOVED:
                static_cast<CSdlGamepads*>(self)->deviceChange_ = true;
                break;
            default:
                break;
        }
        return 0;
    }

    bool InSlot(SDL_JoystickID id) const {
        for (SDL_GameController* controller : open_)
            if (controller &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == id)
                return true;
        return false;
    }

    // The user's controller. One that was unplugged is let go and the user answers absent;
    // an empty slot takes the first controller that no slot holds yet.
    SDL_GameController* Controller(int user) {
        if (!loaded_ || user < 0 || user >= kGamepadUsers) return nullptr;
        SDL_GameController*& controller = open_[user];
        if (controller) {
            if (SDL_GameControllerGetAttached(controller)) return controller;
            SDL_GameControllerClose(controller);
            controller = nullptr;
            return nullptr;
        }
        const int devices = SDL_NumJoysticks();
        for (int device = 0; device < devices && !controller; ++device)
            if (SDL_IsGameController(device) && !InSlot(SDL_JoystickGetDeviceInstanceID(device)))
                controller = SDL_GameControllerOpen(device);
        return controller;
    }

    bool loaded_ = false;
    std::atomic<bool> deviceChange_{false};
    SDL_GameController* open_[kGamepadUsers] = {};
};

CSdlGamepads g_sdlGamepads;
IGamepadSource* g_source = &g_sdlGamepads;

}  // namespace

IGamepadSource* Gamepad_SetSource(IGamepadSource* source) {
    IGamepadSource* previous = g_source;
    g_source = source ? source : &g_sdlGamepads;
    return previous;
}

IGamepadSource& Gamepad_Source() {
    return *g_source;
}

IGamepadSource& Gamepad_SdlSource() {
    return g_sdlGamepads;
}
