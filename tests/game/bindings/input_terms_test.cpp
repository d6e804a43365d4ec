// The binding language on the dp controller: evaluations keep their error, device terms read
// the injected keys, hat and mouse (also over a drawn area without extent), and a chat line
// takes the keys.
#include <cmath>
#include <string>
#include <vector>

#include "engine/graphics/device/d3d_device.h"
#include "tests/game/bindings/bindings_fixture.h"

namespace game_test {
namespace {

class InputTerms : public BindingsTest {
protected:
    double Exec(const char* text) { return Run(res::script::dp_input_exec, {text}).Real(); }
    std::string Error() { return gm::Get(dp_, "input_error").Text(); }
    gm::Value Raw(const char* term) { return Run(res::script::dp_input_raw, {term}); }
};

TEST_F(InputTerms, EvaluationsGiveTheirValuesAndKeepTheirErrors) {
    StartBindings();
    EXPECT_EQ(Exec("2 + 3 * 4"), 14);
    EXPECT_EQ(Error(), "");
    EXPECT_EQ(Exec("1)"), 0);
    EXPECT_EQ(Error(), "Unexpected `)` at `1@)`0");
    EXPECT_EQ(Exec(""), 0);
    EXPECT_EQ(Error(), "Unexpected `)` at `1@)`0") << "the empty text keeps the last error";
    EXPECT_EQ(Exec("max(1,,2)"), 0);
    EXPECT_EQ(Error(), "Unexpected `,` at `max(1,@,2)`");
    EXPECT_EQ(Exec("gp_a"), 0);
    EXPECT_EQ(Error(), "Input gp_a is not recognized.");
    EXPECT_EQ(Run(res::script::dp_input_pos, {"1 +", 5, 0, 10}).Real(), 6);
    EXPECT_EQ(Run(res::script::dp_input_button, {"0.5"}).Real(), 1);
    EXPECT_EQ(Run(res::script::dp_input_axis, {"-3"}).Real(), -1);
    EXPECT_STREQ(Run(res::script::dp_input_key_to_name, {136}).Text(), "Key136");
    EXPECT_EQ(Run(res::script::dp_input_name_to_key, {"F10"}).Real(), 121);
}

TEST_F(InputTerms, KeysReadZeroWhileAChatLineIsOpen) {
    StartBindings();
    KeyDown(32);
    Frames(1);
    EXPECT_EQ(Raw("space").Real(), 1);
    EXPECT_EQ(Raw(",").Real(), 0) << "a character without a key reads 0";
    gm::Set(dp_, "chatting", 1);
    EXPECT_EQ(Raw("space").Real(), 0);
    gm::Set(dp_, "chatting", 2);
    EXPECT_EQ(Raw("space").Real(), 0) << "closed in this step still counts as open";
    EXPECT_STREQ(Raw("Mouse_Foo").Text(), "Input Mouse_Foo is not recognized.");
}

TEST_F(InputTerms, TheHatReadsTwoSectorsOnADiagonal) {
    joysticks.present[0] = true;
    joysticks.position[0].pov = 4500;  // 45 degrees
    StartBindings();
    EXPECT_EQ(Raw("joy_pu").Real(), 1);
    EXPECT_EQ(Raw("joy_pr").Real(), 1);
    EXPECT_EQ(Raw("joy_px").Real(), 1);
    EXPECT_EQ(Raw("joy_py").Real(), -1);
    joysticks.position[0].pov = 31500;
    EXPECT_EQ(Raw("joy_px").Real(), -1);
    EXPECT_EQ(Raw("joy_pl").Real(), 1);
}

TEST_F(InputTerms, ThePointerVectorMeasuresFromTheCentreInHalfTheShorterSide) {
    StartBindings();
    gm::Value area = gm::Call(dp_, dp_, "application_get_position");
    gm::Value left;
    Code_ReadIndexed(left.Raw(), area.Raw(), 0);
    gm::Value top;
    Code_ReadIndexed(top.Raw(), area.Raw(), 1);
    MouseMove(left.Int(), top.Int());
    Frames(1);
    EXPECT_NEAR(Raw("mouse_vx").Real(), -160.0 / 120.0, 1e-9);
    EXPECT_NEAR(Raw("mouse_vy").Real(), -1, 1e-9);
    // The tracking: the first frame after a move measures the distance, a still mouse none.
    Run(res::script::dp_input_oncreate);
    EXPECT_EQ(gm::GetReal(dp_, "input_mouse_d"), 0);
    EXPECT_NEAR(gm::GetReal(dp_, "input_mouse_x"), 0, 1e-9);
    EXPECT_EQ(Raw("mouse_x").Real(), 0) << "the mouse did not move";
}

// A window reduced to nothing leaves no area to measure in: the mouse reads where it was last
// measured, so the tracking sees no movement and every mouse term stays finite.
TEST_F(InputTerms, ADrawnAreaWithoutExtentKeepsTheLastMeasuredMouse) {
    StartBindings();
    MouseMove(40, 30);
    Frames(1);
    Run(res::script::dp_input_onframe);
    const double x = gm::GetReal(dp_, "input_mouse_x"), y = gm::GetReal(dp_, "input_mouse_y");
    ASSERT_TRUE(std::isfinite(x) && std::isfinite(y));

    MouseMove(200, 100);
    Frames(1);
    SD3DDisplayState& display = GR_D3D_State();
    const int width = display.screenWidth, height = display.screenHeight;
    display.screenWidth = display.screenHeight = 0;
    const double measuredX = Run(res::script::dp_input_mouse_x).Real();
    const double measuredY = Run(res::script::dp_input_mouse_y).Real();
    Run(res::script::dp_input_onframe);
    const double distance = gm::GetReal(dp_, "input_mouse_d");
    const double vx = Raw("mouse_vx").Real(), vy = Raw("mouse_vy").Real();
    display.screenWidth = width;
    display.screenHeight = height;

    EXPECT_NE(Run(res::script::dp_input_mouse_x).Real(), x) << "the mouse did move";
    EXPECT_EQ(measuredX, x);
    EXPECT_EQ(measuredY, y);
    EXPECT_EQ(gm::GetReal(dp_, "input_mouse_x"), x);
    EXPECT_EQ(distance, 0);
    EXPECT_TRUE(std::isfinite(vx) && std::isfinite(vy));
}

TEST_F(InputTerms, SamplingPacksTheHeldButtonsAndClearingWritesNone) {
    StartBindings();
    DefineGameButtons();
    KeyDown(37);  // Left
    KeyDown(90);  // z: Jump
    KeyDown(9);   // tab: Stats, local only but sampled
    Frames(1);
    Run(res::script::dp_input_poll, {0, 26, 0});
    EXPECT_EQ(gm::GetReal(dp_, "f_buttons_down", 26), double((1 << 1) | (1 << 5) | (1 << 12)));
    gm::Set(dp_, "f_text", "hi", 26);
    Run(res::script::dp_input_clear, {0, 26});
    EXPECT_EQ(gm::GetReal(dp_, "f_buttons_down", 26), 0);
    EXPECT_STREQ(gm::Get(dp_, "f_text", 26).Text(), "");
}

// The evaluation state a poll leaves (and each button's reading) is the one whole reads of its
// buttons in turn leave: schemes of lone terms, with an expression, an empty text or a failing
// one among or after them, and a mouse term over a value left by an earlier read. The cells
// are written by hand: this drives the one script.
TEST_F(InputTerms, APollLeavesTheStateOfReadingEachButtonWhole) {
    StartBindings();
    KeyDown(37);  // left
    KeyDown(90);  // z
    Frames(1);
    using TScheme = std::vector<const char*>;
    const TScheme schemes[] = {{"left", "right", "z", "x"}, {"left", "1 + z", "right", "z"},
                               {"z", "left", ""},           {"left", "z", "1)"},
                               {"right", "gp_a", "left"},   {"mouse_x", "z"},
                               {"left", "mouse_x"}};
    const char* state[] = {"input_str", "input_pos", "input_value", "input_len", "input_error"};
    const auto readState = [&] {
        std::vector<std::string> values;
        for (const char* name : state)
            values.push_back(gm::Get(dp_, name).Str());
        return values;
    };
    const auto setUp = [&](const TScheme& scheme) {
        gm::Set(dp_, "input_error", "before");
        gm::Set(dp_, "input_value", 0.5);
        gm::Set(dp_, "input_mouse_d", 1);
        gm::Set(dp_, "input_mouse_x", 0.75);
        gm::Set(dp_, "buttons", double(scheme.size()));
        gm::Set(dp_, "button_cells", 1);
        for (size_t k = 0; k < scheme.size(); ++k)
            gm::Set(dp_, "button", scheme[k], int(k));
    };
    for (const TScheme& scheme : schemes) {
        setUp(scheme);
        Run(res::script::dp_input_poll, {0, 26, 0});
        const double word = gm::GetReal(dp_, "f_buttons_down", 26);
        const std::vector<std::string> polled = readState();
        setUp(scheme);
        uint32_t expected = 0;
        for (size_t k = 0; k < scheme.size(); ++k)
            if (Run(res::script::dp_input_button, {scheme[k]}).Truth()) expected |= 1u << k;
        EXPECT_EQ(word, double(expected)) << scheme.front() << " .. " << scheme.back();
        EXPECT_EQ(polled, readState()) << scheme.front() << " .. " << scheme.back();
    }
}

}  // namespace
}  // namespace game_test
