// SDL's game controllers as the gamepad source, driven through an SDL virtual controller.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/io/gamepad.h"
#include "engine/io/gamepad_source.h"

namespace {

// What the virtual device's rumble callback was last told. The call count lets a test tell one
// send from none or from several.
struct SRumble {
    Uint16 low = 0, high = 0;
    int calls = 0;
};

// SDL passes back the userdata of the device description, which SetUp points at the fixture's
// record. Returning 0 tells SDL that the effect was taken.
int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    SRumble* rumble = static_cast<SRumble*>(userdata);
    rumble->low = low, rumble->high = high;
    ++rumble->calls;
    return 0;
}

// SetUp attaches the virtual pad but does not poll after that, so each test has to call Poll
// before the source shows it in slot_.
class SdlGamepads : public ::testing::Test {
protected:
    void SetUp() override {
        source_ = &Gamepad_SdlSource();
        ASSERT_TRUE(source_->Load()) << SDL_GetError();
        // Polls once and drops the change flag for controllers that were already there, so that
        // the next reported change belongs to the virtual pad.
        source_->Poll();
        source_->TakeDeviceChange();
        // Controllers of the machine keep the first slots; the virtual one takes the next.
        SGamepadState state;
        // With controllers in slots 0 and 1 this stops at 2. The bound is tested first, so
        // GetState is not asked for a slot past the last.
        while (slot_ < kGamepadUsers && source_->GetState(slot_, &state))
            ++slot_;
        // A skipped setup still runs TearDown, which finds joystick_ null and only unloads the
        // source.
        if (slot_ == kGamepadUsers) GTEST_SKIP() << "every slot holds a controller";
        SDL_VirtualJoystickDesc desc = {};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        // Button ids count from 0, so the highest id in use plus one is the number of buttons.
        desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        desc.name = "virtual pad";
        desc.userdata = &rumble_;
        desc.Rumble = RecordRumble;
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(device);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        // Triggers rest at the low end of their axis.
        SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    }
    void TearDown() override {
        if (joystick_) {
            // The index has to be looked up before the close, because DeviceIndex reads the
            // instance id from the open joystick.
            const int device = DeviceIndex();
            SDL_JoystickClose(joystick_);
            if (device >= 0) SDL_JoystickDetachVirtual(device);
        }
        source_->Unload();
    }
    // Device indices shift as joysticks come and go while the instance id stays, so the index is
    // searched for afresh at each use.
    int DeviceIndex() const {
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        for (int d = 0; d < SDL_NumJoysticks(); ++d)
            if (SDL_JoystickGetDeviceInstanceID(d) == id) return d;
        return -1;
    }
    void SetAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }
    void SetButton(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }

    IGamepadSource* source_ = nullptr;
    SDL_Joystick* joystick_ = nullptr;
    SRumble rumble_;
    int slot_ = 0;
};

TEST_F(SdlGamepads, AVirtualControllerReadsAsAPadState) {
    source_->Poll();
    EXPECT_TRUE(source_->TakeDeviceChange());
    SGamepadState state;
    ASSERT_TRUE(source_->GetState(slot_, &state));
    // With the pad in the last slot there is no next slot to ask about.
    if (slot_ + 1 < kGamepadUsers) {
        EXPECT_FALSE(source_->GetState(slot_ + 1, &state)) << "one controller, one slot";
    }
    int kind = 0;
    ASSERT_TRUE(source_->GetKind(slot_, &kind));
    EXPECT_EQ(kind, kGamepadKindGamepad);

    const struct {
        SDL_GameControllerButton button;
        uint16_t bit;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, kPadA},
        {SDL_CONTROLLER_BUTTON_Y, kPadY},
        {SDL_CONTROLLER_BUTTON_BACK, kPadBack},
        {SDL_CONTROLLER_BUTTON_START, kPadStart},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, kPadLeftStick},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kPadRightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight},
    };
    // One button is down at a time, and comparing the whole mask also proves that no other bit is
    // set. The release is picked up by the next round's Poll.
    for (const auto& b : buttons) {
        SetButton(b.button, true);
        source_->Poll();
        ASSERT_TRUE(source_->GetState(slot_, &state));
        EXPECT_EQ(state.buttons, b.bit) << b.button;
        SetButton(b.button, false);
    }

    SetAxis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    // SDL's vertical axes grow downwards and the pad state's grow upwards, so the sign flips:
    // -16384 reads as 16384. Negating -32768 would give 32768, which does not fit 16 bits, hence
    // 32767 for the right stick.
    SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -16384);  // pushed up
    SetAxis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);
    SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    source_->Poll();
    ASSERT_TRUE(source_->GetState(slot_, &state));
    EXPECT_EQ(state.buttons, 0);
    EXPECT_EQ(state.thumbLX, -20000);
    EXPECT_EQ(state.thumbLY, 16384);
    EXPECT_EQ(state.thumbRY, 32767) << "the full upward push saturates";
    EXPECT_EQ(state.leftTrigger, 255);
    // Never moved since SetUp put it at -32768, the resting end.
    EXPECT_EQ(state.rightTrigger, 0);

    source_->SetVibration(slot_, 65535, 16383);
    EXPECT_EQ(rumble_.calls, 1);
    EXPECT_EQ(rumble_.low, 65535);
    EXPECT_EQ(rumble_.high, 16383);
}

TEST_F(SdlGamepads, AnUnpluggedControllerLeavesItsSlot) {
    SGamepadState state;
    source_->Poll();
    ASSERT_TRUE(source_->GetState(slot_, &state));
    // Drops the change raised by plugging in, so the one expected below can only come from
    // unplugging.
    source_->TakeDeviceChange();
    const int device = DeviceIndex();
    SDL_JoystickClose(joystick_);
    // Keeps TearDown from closing the same joystick again.
    joystick_ = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    source_->Poll();
    EXPECT_TRUE(source_->TakeDeviceChange());
    EXPECT_FALSE(source_->GetState(slot_, &state));
    EXPECT_FALSE(source_->GetState(slot_, &state)) << "no controller left to take";
}

}  // namespace
