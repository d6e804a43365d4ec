// The gamepad slots and builtins over a fake pad source, stepped through the input update.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/host/dialogs.h"
#include "engine/io/gamepad.h"
#include "engine/io/gamepad_functions.h"
#include "engine/io/gamepad_slots.h"
#include "engine/io/gamepad_source.h"
#include "engine/loader/game_data.h"
#include "engine/platform/console_log.h"
#include "tests/code/builtin_call.h"
#include "tests/io/io_fixture.h"

namespace {

// A pad source made of plain fields that tests write directly. Plugging a pad in and announcing it
// are separate acts here: filling pads[i] changes what GetState answers, and deviceChange has to
// be set as well for the slots to look for new pads.
class FakePads : public IGamepadSource {
public:
    bool supported = true;
    // An empty optional is a slot with nothing plugged in; GetState and GetKind then answer false
    // and leave the output untouched.
    std::optional<SGamepadState> pads[kGamepadUsers];
    int kinds[kGamepadUsers] = {kGamepadKindGamepad, kGamepadKindWheel, kGamepadKindUnknown,
                                kGamepadKindDrumKit};
    uint16_t left[kGamepadUsers] = {}, right[kGamepadUsers] = {};
    int vibrationsSent = 0;
    bool deviceChange = false;

    bool Load() override { return supported; }
    void Unload() override {}
    bool GetState(int user, SGamepadState* out) override {
        if (!pads[user]) return false;
        *out = *pads[user];
        return true;
    }
    bool GetKind(int user, int* kind) override {
        if (!pads[user]) return false;
        *kind = kinds[user];
        return true;
    }
    void SetVibration(int user, uint16_t l, uint16_t r) override {
        left[user] = l, right[user] = r;
        ++vibrationsSent;
    }
    // Reports a change once: the flag is handed out and cleared in the same call, so a second call
    // answers false until a test sets it again.
    bool TakeDeviceChange() override { return std::exchange(deviceChange, false); }
};

// Tests arrange the fake, call Start, step the input update and then ask the builtins by name.
// Start is left to each test so that it can first change what initialisation will see, such as an
// unsupported source.
class Gamepads : public IOTest {
protected:
    void SetUp() override {
        IOTest::SetUp();
        host::SetHeadless(true);
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        Code_Function_FreeAll();
        // The source, the listener and the sink set here all refer to this fixture, so TearDown
        // has to take them out before it is destroyed.
        previousSource_ = Gamepad_SetSource(&fake);
        Gamepad_SetConnectionListener(
            [this](int slot, bool connected) { changes.emplace_back(slot, connected); });
        previousSink_ = RunnerConsole().SetSink([this](std::string_view s) { logged.append(s); });
        RunnerConsole().SetEchoToStdout(false);
        DebugConsole().SetEchoToStdout(false);  // the range errors' reports
        fake.pads[0] = SGamepadState{};         // a pad in slot 0 from the start
    }
    void TearDown() override {
        // Shuts down while the fake is still the current source; only then does the previous
        // source return.
        Gamepad_Shutdown();
        Gamepad_SetSource(previousSource_);
        Gamepad_SetConnectionListener(nullptr);
        RunnerConsole().SetSink(std::move(previousSink_));
        RunnerConsole().SetEchoToStdout(true);
        DebugConsole().SetEchoToStdout(true);
        Code_Function_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(true);
        IOTest::TearDown();
    }
    void Start() {
        InitGamepadFunctions();
        // Initialisation already connects the pad of slot 0. Clearing here leaves only the changes
        // that a test causes itself.
        changes.clear();
    }
    // The pad of slot 0 with these values, read by the next step.
    void Hold(SGamepadState state, int slot = 0) {
        // Enough for a slot that is already connected. A pad put into an unconnected slot also
        // needs deviceChange before a step takes it up.
        fake.pads[slot] = state;
        Step();
    }
    static VMValue CallValue(const char* name, std::vector<double> reals) {
        // Sized in full before any address is taken: args keeps pointers to the elements, and a
        // vector that grew could move them.
        std::vector<VMValue> values(reals.size());
        std::vector<VMValue*> args;
        for (size_t i = 0; i < reals.size(); ++i) {
            VMValue_SetReal(&values[i], reals[i]);
            args.push_back(&values[i]);
        }
        return CallBuiltin(name, args);
    }
    static double Call(const char* name, std::vector<double> reals = {}) {
        VMValue result = CallValue(name, std::move(reals));
        // A result that is not a real becomes -999, a value no test expects, so a wrong type fails
        // the comparison instead of passing as 0.
        const double real = result.Kind() == KIND_REAL ? result.real : -999;
        VMValue_Free(&result);
        return real;
    }
    static std::string Text(const char* name, double slot) {
        VMValue result = CallValue(name, {slot});
        std::string text = result.Kind() == KIND_STRING && result.str ? result.str : "<none>";
        VMValue_Free(&result);
        return text;
    }
    // Returns the last error and clears it, so each call covers only what happened since the one
    // before. The reset is followed by switching the display off, the same pair of calls as in
    // SetUp.
    static std::string TakeError() {
        std::string error = CodeErrorState.errorOccurred ? CodeErrorState.lastError : "";
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        return error;
    }

    FakePads fake;
    // Slot and new connection state, in the order in which the listener was called.
    std::vector<std::pair<int, bool>> changes;
    std::string logged;

private:
    IGamepadSource* previousSource_ = nullptr;
    TConsole::Sink previousSink_;
};

// Button and axis constants as games pass them. In the mapping test below, 32769 becomes button
// 12, 32775 the left trigger at 10, and the two vertical axes carry an extra 0x8000.
constexpr double kFace1 = 32769, kShoulderLB = 32775, kAxisLH = 32785, kAxisLV = 32786,
                 kAxisRV = 32788;

// Each case is one step, and pressed and released compare it with the step before. Down, down, up,
// up, down gives pressed 1, 0, 0, 0, 1 and released 0, 0, 1, 0, 0.
TEST_F(Gamepads, PressIsOneStepThenHeldThenReleasedOnce) {
    Start();
    struct Case {
        uint16_t buttons;
        double down, pressed, released;
    } cases[] = {
        {kPadA, 1, 1, 0}, {kPadA, 1, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 0}, {kPadA, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SGamepadState state;
        state.buttons = c.buttons;
        Hold(state);
        // The constant and the raw index 12 name the same button and must agree.
        for (double button : {kFace1, 12.0}) {
            EXPECT_EQ(Call("gamepad_button_check", {0, button}), c.down) << button;
            EXPECT_EQ(Call("gamepad_button_check_pressed", {0, button}), c.pressed) << button;
            EXPECT_EQ(Call("gamepad_button_check_released", {0, button}), c.released) << button;
        }
    }
}

TEST_F(Gamepads, TriggersReadAsButtonsAgainstTheThreshold) {
    Start();
    SGamepadState state;
    // Triggers are divided by 256, so 128 gives exactly 0.5 and reaches the default threshold,
    // while 127 gives about 0.496 and stays below it.
    state.leftTrigger = 128;
    state.rightTrigger = 127;
    Hold(state);
    EXPECT_EQ(Call("gamepad_button_value", {0, kShoulderLB}), 0.5);
    EXPECT_EQ(Call("gamepad_button_check_pressed", {0, kShoulderLB}), 1) << "0.5 is down";
    EXPECT_EQ(Call("gamepad_button_value", {0, 11}), 127 / 256.0);
    EXPECT_EQ(Call("gamepad_button_check", {0, 11}), 0);
    // No step follows, so the checks must compare the stored values with the threshold at the time
    // of the call. The current 0.496 is now above 0.25 and the previous 0 below it, which makes
    // the button both down and newly pressed.
    Call("gamepad_set_button_threshold", {0, 0.25});
    EXPECT_EQ(Call("gamepad_button_check", {0, 11}), 1);
    EXPECT_EQ(Call("gamepad_button_check_pressed", {0, 11}), 1) << "previous 0 below 0.25";
}

TEST_F(Gamepads, ButtonConstantsReadTheirControls) {
    Start();
    const struct {
        double constant;
        uint16_t bit;  // 0: a trigger
        int index;     // the raw index it maps to
    } cases[] = {
        {32769, kPadA, 12},
        {32770, kPadB, 13},
        {32771, kPadX, 14},
        {32772, kPadY, 15},
        {32773, kPadLeftShoulder, 8},
        {32774, kPadRightShoulder, 9},
        {32775, 0, 10},
        {32776, 0, 11},
        {32777, kPadBack, 5},
        {32778, kPadStart, 4},
        {32779, kPadLeftStick, 6},
        {32780, kPadRightStick, 7},
        {32781, kPadUp, 0},
        {32782, kPadDown, 1},
        {32783, kPadLeft, 2},
        {32784, kPadRight, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Gamepad_MapButton(static_cast<int>(c.constant)), c.index) << c.constant;
        SGamepadState state;
        state.buttons = c.bit;
        // The triggers have no bit in the button mask, so indices 10 and 11 are driven through
        // their analogue values.
        if (c.index == 10) state.leftTrigger = 255;
        if (c.index == 11) state.rightTrigger = 255;
        Hold(state);
        // Asks all sixteen constants while one control is held. A sum of 1 shows that no two
        // constants share a control.
        int down = 0;
        for (const auto& other : cases)
            down += static_cast<int>(Call("gamepad_button_check", {0, other.constant}));
        EXPECT_EQ(down, 1) << c.constant;
        EXPECT_EQ(Call("gamepad_button_check", {0, c.constant}), 1) << c.constant;
    }
    // Small and negative words pass through both mappings unchanged. Constants of the other type,
    // and words above the last axis constant, become 0. The vertical axes keep 0x8000 next to
    // their index, which marks them for inversion.
    const struct {
        int word, button, axis;
    } words[] = {
        {5, 5, 5},
        {-3, -3, -3},
        {0x1003, 0x1003, 0x1003},
        {32785, 0, 0},
        {32786, 0, 1 | 0x8000},
        {32787, 0, 2},
        {32788, 0, 3 | 0x8000},
        {32769, 12, 0},
        {32789, 0, 0},
        {40000, 0, 0},
    };
    for (const auto& w : words) {
        EXPECT_EQ(Gamepad_MapButton(w.word), w.button) << w.word;
        EXPECT_EQ(Gamepad_MapAxis(w.word), w.axis) << w.word;
    }
    // Gives the position of the lowest set bit: 0x30 is binary 110000, so 4. Zero has no set bit
    // and also answers 0.
    EXPECT_EQ(Gamepad_LowestBit(0), 0);
    EXPECT_EQ(Gamepad_LowestBit(0x30), 4);
}

// Values are divided by 32768, then what lies beyond the dead zone is stretched back to the full
// range. With a zone of 0.2, -0.6 becomes -(0.6 - 0.2) / 0.8 = -0.5 and 0.5 becomes 0.375, while a
// full push stays 1.
TEST_F(Gamepads, AxesScaleInvertAndApplyTheDeadZone) {
    Start();
    SGamepadState state;
    state.thumbLX = 3277;    // 0.1
    state.thumbLY = 16384;   // up, 0.5
    state.thumbRX = -19661;  // -0.6
    state.thumbRY = -32768;  // down, -1
    Hold(state);
    // The vertical constants flip the sign, so up at 0.5 reads -0.5, while raw index 1 keeps it
    // positive. A value equal to the dead zone reads 0, and so does a full push with a zone of 1,
    // where the stretch would divide by zero. Axes 9 and -1 do not exist and read 0.
    const struct {
        double deadZone, axis, expected;
    } cases[] = {
        {0, 0, 3277 / 32768.0}, {0, kAxisLV, -0.5}, {0, kAxisRV, 1},   {0.2, kAxisLH, 0},
        {0.2, 2, -0.5},         {0.2, 1, 0.375},    {0.2, kAxisRV, 1}, {0.5, kAxisLV, 0},
        {0, 0x1000 + 12, 0},    {0, 9, 0},          {0, -1, 0},        {1, kAxisRV, 0},
    };
    for (const auto& c : cases) {
        // The pad was read once, before the loop, so a new dead zone must act on the stored values
        // without another step.
        Call("gamepad_set_axis_deadzone", {0, c.deadZone});
        EXPECT_NEAR(Call("gamepad_axis_value", {0, c.axis}), c.expected, 1e-4)
            << c.deadZone << " " << c.axis;
    }
}

TEST_F(Gamepads, AxesReadAsButtonsInEitherDirection) {
    Start();
    Call("gamepad_set_axis_deadzone", {0, 0.2});
    // 0x1000 makes a button out of an axis, 0x2000 picks its negative direction and the low bits
    // are the axis index. The third word adds 0x4000, which must change nothing.
    const double right = 0x1000 + 0, left = 0x1000 + 0x2000 + 0, leftIgnoredBit = 0x5000 + 0x2000;
    // Read as a button, an axis is not stretched: past the dead zone of 0.2, -0.6 gives 0.6 where
    // the axis builtin would give 0.5. The direction not pushed reads 0. The last step lets go
    // from 0.8, which releases the right-hand button.
    const struct {
        int16_t x;
        double rightValue, leftValue, leftPressed, rightReleased;
    } steps[] = {
        {-19661, 0, 0.6, 1, 0},  // -0.6
        {-3277, 0, 0, 0, 0},     // -0.1, inside the dead zone
        {26214, 0.8, 0, 0, 0},   // 0.8
        {0, 0, 0, 0, 1},
    };
    for (const auto& s : steps) {
        SGamepadState state;
        state.thumbLX = s.x;
        Hold(state);
        EXPECT_NEAR(Call("gamepad_button_value", {0, right}), s.rightValue, 1e-4) << s.x;
        EXPECT_NEAR(Call("gamepad_button_value", {0, left}), s.leftValue, 1e-4) << s.x;
        EXPECT_NEAR(Call("gamepad_button_value", {0, leftIgnoredBit}), s.leftValue, 1e-4) << s.x;
        EXPECT_EQ(Call("gamepad_button_check_pressed", {0, left}), s.leftPressed) << s.x;
        EXPECT_EQ(Call("gamepad_button_check_released", {0, right}), s.rightReleased) << s.x;
    }
    EXPECT_EQ(Call("gamepad_button_value", {0, 0x1000 + 4}), 0) << "no fifth axis";
}

TEST_F(Gamepads, SlotsWithoutAPadAnswerZeroAndRaiseNothing) {
    fake.pads[1].reset();
    Start();
    // The second argument is kept as text so that a null pointer can mean there is none; std::stod
    // turns it into a number below.
    const char* fixedZero[][2] = {
        // builtin, its second argument (none for one-argument builtins)
        {"gamepad_is_connected", nullptr},       {"gamepad_get_button_threshold", nullptr},
        {"gamepad_get_axis_deadzone", nullptr},  {"gamepad_button_count", nullptr},
        {"gamepad_axis_count", nullptr},         {"gamepad_button_check", "12"},
        {"gamepad_button_check_pressed", "12"},  {"gamepad_button_check_released", "12"},
        {"gamepad_button_value", "12"},          {"gamepad_axis_value", "0"},
        {"gamepad_set_button_threshold", "0.7"}, {"gamepad_set_axis_deadzone", "0.7"},
        {"gamepad_set_colour", "255"},           {"gamepad_set_color", "255"},
    };
    // One past the last slot, one before the first, and 3.6, which must round to 4. Cut down to 3
    // it would name an existing slot, whose button threshold reads 0.5 and not 0.
    for (double slot : {4.0, -1.0, 3.6}) {
        for (const auto& f : fixedZero) {
            std::vector<double> args = {slot};
            if (f[1]) args.push_back(std::stod(f[1]));
            EXPECT_EQ(Call(f[0], args), 0) << f[0] << " " << slot;
        }
        EXPECT_EQ(Call("gamepad_set_vibration", {slot, 1, 1}), 0);
        EXPECT_EQ(Text("gamepad_get_description", slot), "") << slot;
    }
    // Out of range slots are ignored without an error, and the colour builtins do not log for them
    // either.
    EXPECT_EQ(TakeError(), "");
    EXPECT_EQ(logged.find("setting pad color"), std::string::npos);

    // An existing slot without a pad keeps its settings but reads no controls.
    const struct {
        const char* name;
        std::vector<double> args;
        double expected;
    } empty[] = {
        {"gamepad_is_connected", {1}, 0},        {"gamepad_button_count", {1}, 0},
        {"gamepad_axis_count", {1}, 0},          {"gamepad_button_check", {1, kFace1}, 0},
        {"gamepad_axis_value", {1, kAxisLH}, 0}, {"gamepad_get_button_threshold", {1}, 0.5},
        {"gamepad_is_connected", {0}, 1},        {"gamepad_button_count", {0}, 16},
        {"gamepad_axis_count", {0}, 4},          {"gamepad_get_device_count", {}, 4},
        {"gamepad_is_supported", {}, 1},
    };
    for (const auto& e : empty)
        EXPECT_EQ(Call(e.name, e.args), e.expected) << e.name << " " << e.args.size();
    EXPECT_EQ(Text("gamepad_get_description", 1), "");
}

TEST_F(Gamepads, PadsConnectAndDisconnectBetweenSteps) {
    Start();
    EXPECT_EQ(Text("gamepad_get_description", 0), "Xbox 360 Controller (XInput STANDARD GAMEPAD)");
    SGamepadState held;
    held.buttons = kPadB;
    // The button is already held when the pad appears, which lets the test see whether connecting
    // and reading happen in one step.
    fake.pads[1] = held;
    Step();
    EXPECT_EQ(Call("gamepad_is_connected", {1}), 0) << "connection waits for a device change";
    EXPECT_TRUE(changes.empty());

    fake.deviceChange = true;
    Step();
    EXPECT_EQ(Call("gamepad_is_connected", {1}), 1);
    EXPECT_EQ(Text("gamepad_get_description", 1), "Xbox 360 Controller (XInput WHEEL)");
    // The slot had no values before, so a button held while plugging in counts as pressed.
    EXPECT_EQ(Call("gamepad_button_check_pressed", {1, 13}), 1) << "read in the same step";
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{1, true}}), changes);

    // Losing a pad needs no device change: the failed read in an ordinary step is enough to
    // disconnect the slot.
    fake.pads[1].reset();
    Step();
    EXPECT_EQ(Call("gamepad_is_connected", {1}), 0);
    EXPECT_EQ(Call("gamepad_button_check", {1, 13}), 0) << "values cleared";
    // The previous values are cleared along with the current ones, so a button held at unplugging
    // does not show up as released.
    EXPECT_EQ(Call("gamepad_button_check_released", {1, 13}), 0);
    EXPECT_EQ(Text("gamepad_get_description", 1), "");
    // Another scan finds slot 1 still empty and must not report the same disconnection twice.
    fake.deviceChange = true;
    Step();
    EXPECT_EQ((std::vector<std::pair<int, bool>>{{1, true}, {1, false}}), changes)
        << "one change each";
    EXPECT_EQ(Call("gamepad_is_connected", {0}), 1);

    // A kind without a text leaves the description; a pad seen at a scan is connected.
    fake.pads[2] = SGamepadState{};
    fake.deviceChange = true;
    Step();
    EXPECT_EQ(Call("gamepad_is_connected", {2}), 1);
    EXPECT_EQ(Text("gamepad_get_description", 2), "");
}

TEST_F(Gamepads, SettersCheckTheirRange) {
    Start();
    // A value outside 0 to 1 raises an error and leaves the old setting, so 1.5 keeps the
    // threshold at 0.5. The upper limit itself is accepted. The setter answers 0 in both cases, so
    // only the getter and the error tell them apart.
    const struct {
        const char *setter, *getter;
        double value, kept;
        const char* error;
    } cases[] = {
        {"gamepad_set_button_threshold", "gamepad_get_button_threshold", 1.5, 0.5,
         "Button threshold is outside the accepted range"},
        {"gamepad_set_button_threshold", "gamepad_get_button_threshold", 0.25, 0.25, nullptr},
        {"gamepad_set_axis_deadzone", "gamepad_get_axis_deadzone", -0.1, 0,
         "Axis dead zone is outside the accepted range"},
        {"gamepad_set_axis_deadzone", "gamepad_get_axis_deadzone", 1, 1, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Call(c.setter, {0, c.value}), 0);
        EXPECT_EQ(Call(c.getter, {0}), c.kept) << c.setter << " " << c.value;
        const std::string error = TakeError();
        if (c.error)
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        else
            EXPECT_EQ(error, "");
    }
    // Unplugs the pad for one step and brings it back with a device change. The 0.25 set by the
    // table above must survive that.
    fake.pads[0].reset();
    Step();
    fake.pads[0] = SGamepadState{};
    fake.deviceChange = true;
    Step();
    EXPECT_EQ(Call("gamepad_get_button_threshold", {0}), 0.25) << "kept across connections";
}

TEST_F(Gamepads, VibrationIsClampedAndSentEveryUpdate) {
    Start();
    // Strengths are clamped to 0 to 1 and scaled to 16 bits: 1.5 becomes 65535, and 0.25 * 65535 =
    // 16383.75 is cut to 16383.
    Call("gamepad_set_vibration", {0, 1.5, 0.25});
    Step();
    EXPECT_EQ(fake.left[0], 65535);
    EXPECT_EQ(fake.right[0], 16383);
    Call("gamepad_set_vibration", {0, -2, 0});
    Step();
    Step();
    EXPECT_EQ(fake.left[0], 0);
    // The builtin itself sends nothing. Three steps make three sends, and the last one repeats an
    // unchanged strength.
    EXPECT_EQ(fake.vibrationsSent, 3) << "one per update of the one connected pad";
}

TEST_F(Gamepads, ColourIsOnlyLogged) {
    Start();
    Call("gamepad_set_colour", {0, 0x123456});
    Call("gamepad_set_color", {0, 0xFF});
    // The red and blue bytes swap places and bit 24 is set: 0x123456 is logged as 0x1563412, and
    // 0xFF as 0x1ff0000.
    EXPECT_NE(logged.find("setting pad color to 0x1563412\nsetting pad color to 0x1ff0000\n"),
              std::string::npos)
        << logged;
}

TEST_F(Gamepads, WithoutASourceEverySlotStaysEmptyAndOneWarningIsLogged) {
    // Set before Start, since the fake's Load answers with this flag.
    fake.supported = false;
    Start();
    fake.deviceChange = true;
    Step();
    EXPECT_EQ(Call("gamepad_is_supported"), 0);
    EXPECT_EQ(Call("gamepad_get_device_count"), 4);
    EXPECT_EQ(Call("gamepad_is_connected", {0}), 0);
    const std::string warning = "!!!!! xinput1_3.dll not found. Gamepad support disabled";
    EXPECT_EQ(logged.find(warning), std::string::npos) << "not before a pad is read";
    // The queries above work without touching a control and log nothing. The first read of a
    // button or axis writes the warning, and the second read, even of slot 9, adds no other.
    EXPECT_EQ(Call("gamepad_button_check", {0, kFace1}), 0);
    EXPECT_EQ(Call("gamepad_axis_value", {9, 0}), 0);
    const size_t first = logged.find(warning);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(logged.find(warning, first + 1), std::string::npos) << "once per run";
    EXPECT_EQ(fake.vibrationsSent, 0);
}

TEST_F(Gamepads, AGameThatUsesNoGamepadsNeverScans) {
    const int64_t classes = GameData().header.functionClasses;
    // Clears bit 2 of the function classes and leaves the others set. With that bit clear neither
    // Start nor an announced device change connects the pad in slot 0, though the source still
    // counts as supported.
    GameData().header.functionClasses = ~int64_t{4};
    Start();
    fake.deviceChange = true;
    Step();
    EXPECT_EQ(Call("gamepad_is_supported"), 1);
    EXPECT_EQ(Call("gamepad_is_connected", {0}), 0);
    // The game data outlives this test, so the old classes go back. The checks above are EXPECTs,
    // which do not return early, so this line is reached even when one fails.
    GameData().header.functionClasses = classes;
}

TEST_F(Gamepads, ShutdownEmptiesTheTableAndStopsPolling) {
    Start();
    // TearDown shuts down once more, so a second call on an empty table has to be harmless.
    Gamepad_Shutdown();
    Step();
    EXPECT_EQ(fake.vibrationsSent, 0);
    EXPECT_EQ(Call("gamepad_get_device_count"), 0);
    EXPECT_EQ(Call("gamepad_is_connected", {0}), 0);
    // Slots made by setting the count hold no pad object yet, so Gamepad_Get answers null for an
    // index within the count.
    Gamepad_SetCount(2);
    EXPECT_EQ(Gamepad_Count(), 2);
    EXPECT_EQ(Gamepad_Get(1), nullptr);
}

}  // namespace
