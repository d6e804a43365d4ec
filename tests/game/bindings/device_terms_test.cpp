// Device-term words: keys before mouse words, the mouse prefixes, gamepad and joystick
// prefixes with device numbers and short forms, and the hat's sectors.
#include "game/bindings/device_terms.h"

#include <gtest/gtest.h>

namespace {

// Checks the word resolver against a table of words and the hat predicates at their sector edges.
// A row gives a word with the kind, device and control number expected from `DeviceTerms_Resolve`;
// the table is run twice so that a repeated lookup must agree with the first. No game is started,
// as the functions are called directly.
struct STermCase {
    const char* word;
    ETermKind kind;
    // Pads count from 0, so `gp2_start` gives 1 and `gp0_start` gives -1. Joysticks count from 1:
    // `jx` gives 1 and `joy3_b1` gives 3.
    double device;
    // A key code, or a button or axis number. Pad buttons start after 32768, so `gp_b_3` is 32771;
    // a button number of 0 means the tenth, hence 32778 for `gp_b0` and 10 for `joy_b0`.
    int first;
};

TEST(DeviceTerms, WordsNameTheirControls) {
    const ETermKind K = ETermKind::kKey, B = ETermKind::kPadButton, U = ETermKind::kUnknown;
    const STermCase cases[] = {
        {"a", K, 65, 0},
        {"A", K, 65, 0},
        {",", ETermKind::kNothing, 0, 0},
        {"left", K, 37, 0},
        {"x", K, 88, 0},
        {"mouse_left", ETermKind::kMouseButton, 0, 1},
        {"MOUSE_LEFT", ETermKind::kMouseButton, 0, 1},
        {"mleft", ETermKind::kMouseButton, 0, 1},
        {"mouse_b_left", ETermKind::kMouseButton, 0, 1},
        {"m_left", U, 0, 0},
        {"mouse", U, 0, 0},
        {"mouse_", U, 0, 0},
        {"", U, 0, 0},
        {"mouse_w", ETermKind::kWheel, 0, 0},
        {"mx", ETermKind::kMouseX, 0, 0},
        {"mouse_vx", ETermKind::kVectorX, 0, 0},
        {"gp_start", B, 0, 32778},
        {"g_start", B, 0, 32778},
        {"gamepad1_start", B, 0, 32778},
        {"gamepad_1_start", B, 0, 32778},
        {"GP_Start", B, 0, 32778},
        {"gp2_start", B, 1, 32778},
        {"gp0_start", B, -1, 32778},
        {"gp_b0", B, 0, 32778},
        {"gp_button3", B, 0, 32771},
        {"gp_btn3", B, 0, 32771},
        {"gp_bt3", B, 0, 32771},
        {"gp_b_3", B, 0, 32771},
        {"gp_face3", B, 0, 32771},
        {"gp_bsquare", B, 0, 32771},
        {"gp_shoulder_rb", B, 0, 32776},
        {"gp_srt", B, 0, 32776},
        {"gp_sr", B, 0, 32774},
        {"gp_a", U, 0, 0},
        {"gp", U, 0, 0},
        {"gp1", U, 0, 0},
        {"gp_shoulder", U, 0, 0},
        {"gp_axis_lh", ETermKind::kPadAxis, 0, 32785},
        {"gp_alh", ETermKind::kPadAxis, 0, 32785},
        {"gp_u", ETermKind::kZero, 0, 0},
        {"gp_fx", ETermKind::kPadDiff, 0, 32770},
        {"jx", ETermKind::kJoyAxis, 1, 0},
        {"joystick1_x", ETermKind::kJoyAxis, 1, 0},
        {"joy_v", ETermKind::kJoyAxis, 1, 5},
        {"joy_b10", ETermKind::kJoyButton, 1, 10},
        {"joy_b0", ETermKind::kJoyButton, 1, 10},
        {"joy_srb", ETermKind::kJoyButton, 1, 6},
        {"joy3_b1", ETermKind::kJoyButton, 3, 1},
        {"j2_pu", ETermKind::kHatUp, 2, 0},
        {"joy_py", ETermKind::kHatUpDown, 1, 0},
    };
    // The second pass finds every word as the first left it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const STermCase& c : cases) {
            const SDeviceTerm t = DeviceTerms_Resolve(c.word);
            EXPECT_EQ(int(t.kind), int(c.kind)) << c.word << " pass " << pass;
            // For unknown words the kind alone is compared; the zeros in those rows are filler.
            if (t.kind != U) {
                EXPECT_EQ(t.device, c.device) << c.word << " pass " << pass;
                EXPECT_EQ(t.first, c.first) << c.word << " pass " << pass;
            }
        }
    }
    EXPECT_EQ(DeviceTerms_Unrecognised("gp_a"), "Input gp_a is not recognized.");
}

TEST(DeviceTerms, HatSectorsShareTheirBounds) {
    // An edge belongs to both neighbours: 45 is up and right at once, which is how a diagonal
    // reads as two directions.
    EXPECT_TRUE(DeviceTerms_HatUp(45) && DeviceTerms_HatRight(45));
    EXPECT_FALSE(DeviceTerms_HatDown(45) || DeviceTerms_HatLeft(45));
    EXPECT_TRUE(DeviceTerms_HatUp(315) && DeviceTerms_HatLeft(315));
    // -1 is the angle of a centred hat and must not fall into the up sector, although it lies next
    // to 0.
    EXPECT_FALSE(DeviceTerms_HatUp(-1) || DeviceTerms_HatRight(-1) || DeviceTerms_HatDown(-1) ||
                 DeviceTerms_HatLeft(-1));
}

}  // namespace
