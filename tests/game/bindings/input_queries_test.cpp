// Queries over published frames: held, pressed and released across frames, the action
// scripts' buttons, and the range checks.
#include "tests/game/bindings/bindings_fixture.h"

namespace game_test {
namespace {

// Fills frame slots with held-button words, publishes them and asks the query scripts what the
// player is doing. `SetHeld` alone changes no answer: `PublishFrame` derives pressed and released
// from the slot and the one before it, so slots are filled before they are published. `Query`
// passes a player and a button, `Action` just the player for scripts tied to one action.
class InputQueries : public BindingsTest {
protected:
    double Query(int script, double player, double button) {
        return Run(script, {player, button}).Real();
    }
    double Action(int script, double player) { return Run(script, {player}).Real(); }
};

TEST_F(InputQueries, AButtonHeldThreeFramesIsPressedOnceAndReleasedOnceLetGo) {
    StartBindings();
    const uint32_t jump = 1u << 5;
    // Slots 1..3 hold jump, slot 4 does not; slot 0 (before the first) is empty.
    for (int slot = 1; slot <= 3; ++slot)
        SetHeld(0, slot, jump);
    // Slot 1 is a press because slot 0 is empty, and slot 4 a release because slot 3 held the
    // button. Slot 5 follows an empty slot, so the release is not reported again.
    struct {
        int slot;
        double check, pressed, released;
    } const frames[] = {{1, 1, 1, 0}, {2, 1, 0, 0}, {3, 1, 0, 0}, {4, 0, 0, 1}, {5, 0, 0, 0}};
    for (const auto& f : frames) {
        PublishFrame(0, f.slot);
        EXPECT_EQ(Query(res::script::dp_button_check, 0, 5), f.check) << f.slot;
        EXPECT_EQ(Query(res::script::dp_button_pressed, 0, 5), f.pressed) << f.slot;
        EXPECT_EQ(Query(res::script::dp_button_released, 0, 5), f.released) << f.slot;
        EXPECT_EQ(Action(res::script::checkJump, 0), f.check) << f.slot;
        EXPECT_EQ(Action(res::script::checkJumpPressed, 0), f.pressed) << f.slot;
        EXPECT_EQ(Action(res::script::checkJumpReleased, 0), f.released) << f.slot;
    }
}

TEST_F(InputQueries, PayUsesButtonElevenAndTheFlareIsNeverPressed) {
    StartBindings();
    SetHeld(0, 1, 1u << 11);
    // Held in both slots, so the second frame reports it as down but not as newly pressed.
    SetHeld(0, 2, 1u << 11);
    PublishFrame(0, 1);
    EXPECT_EQ(Action(res::script::checkPay, 0), 1);
    EXPECT_EQ(Action(res::script::checkPayPressed, 0), 1);
    PublishFrame(0, 2);
    EXPECT_EQ(Action(res::script::checkPay, 0), 1);
    EXPECT_EQ(Action(res::script::checkPayPressed, 0), 0);
    // Bits 0 to 14. All but button 11 are new in this slot, yet the flare script still answers 0.
    SetHeld(0, 3, 0x7FFF);  // every button
    PublishFrame(0, 3);
    EXPECT_EQ(Action(res::script::checkFlarePressed, 0), 0);
    EXPECT_EQ(Action(res::script::checkLeft, 0), 1);
}

TEST_F(InputQueries, PlayersAndButtonsOutOfRangeAnswerZero) {
    StartBindings();
    SetHeld(0, 1, 0x7FFF);
    PublishFrame(0, 1);
    EXPECT_EQ(Query(res::script::dp_button_check, 0, 5.7), 1) << "truncated to button 5";
    // Truncation would turn -0.5 into button 0, which is held here, so the answer 0 shows that
    // negative numbers are refused before truncating.
    EXPECT_EQ(Query(res::script::dp_button_check, 0, -0.5), 0);
    EXPECT_EQ(Query(res::script::dp_button_check, -1, 1), 0);
    EXPECT_EQ(Query(res::script::dp_button_check, 1, 1), 0) << "players is 1";
    EXPECT_EQ(Query(res::script::dp_button_check, 0, 15), 0) << "buttons is 15";
    EXPECT_EQ(Action(res::script::checkLeft, 1), 0);
    // This game defines no axes or positions.
    EXPECT_EQ(Query(res::script::dp_axis_value, 0, 0), 0);
    EXPECT_EQ(Query(res::script::dp_pos_async, 0, 0), 0);
}

TEST_F(InputQueries, TheLowestJoystickButtonWinsThenTheZAxis) {
    joysticks.present[0] = true;
    StartBindings();
    gm::SetGlobal("joyid", 1);
    joysticks.position[0].buttons = (1u << 2) | (1u << 6);  // buttons 3 and 7
    EXPECT_EQ(Run(res::script::checkJoyButton).Real(), 3);
    joysticks.position[0].buttons = 0;
    EXPECT_EQ(Run(res::script::checkJoyButton).Real(), 0);
}

}  // namespace
}  // namespace game_test
