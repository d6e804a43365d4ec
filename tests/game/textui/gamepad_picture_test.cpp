// The gamepad picture: its metrics from the game area, the clusters' places and bindings, the
// device row and its prefix, and its own stick-head look for the length of one call.
#include "engine/io/gamepad_slots.h"
#include "game/netplay/netplay.h"
#include "game/textui/texty_gamepad.h"
#include "tests/game/textui/textui_fixture.h"

namespace game_test {
namespace {

std::vector<double> g_headBacks;  // the shared head look each stick head met

// The picture runs for real while the scripts it draws through are stubs, so the tests read places
// and bindings from recorded calls.
class TextyGamepadPicture : public TextyTest {
protected:
    void SetUp() override {
        g_headBacks.clear();
        StartWithPage({}, [this] {
            // Positions 0 and 1 are the left and top, 4 and 5 the width and height; texts 2 and 3
            // are the label and the binding.
            StubScript("dp_texty_layout_button", [](const SStubCall& call) {
                gm::Set(call.self, "ui_left", call.arguments[0]);
                gm::Set(call.self, "ui_right", call.arguments[0] + call.arguments[4]);
                gm::Set(call.self, "ui_bottom", call.arguments[1] + call.arguments[5]);
                return 0.0;
            });
            // Any click counts as one on G2 wherever the pointer is, so setting ui_clicked alone
            // picks that device.
            StubScript("dp_texty_button", [](const SStubCall& call) {
                gm::Set(call.self, "ui_right", call.arguments[0] + 10);
                return call.texts[2] == "G2" && np::R(call.self, "ui_clicked") > 0 ? 1.0 : 0.0;
            });
            // Reads the shared look while the call runs, the one moment when a look set for that
            // call can be seen.
            StubScript("dp_texty_layout_head", [](const SStubCall& call) {
                g_headBacks.push_back(np::R(call.self, "texty_layout_head_back"));
                return 0.0;
            });
            for (const char* script : {"dp_texty_layout_axis", "draw_circle_px",
                                       "dp_texty_layout_circle_hook", "dp_texty_label"})
                StubScript(script);
        });
        Call("draw_set_font", {Var("ui_font")});
    }
    std::vector<SStubCall> Draw(double x, double y, double group) {
        // The call log keeps growing, so its length beforehand marks where this drawing starts;
        // the result is a copy of that tail.
        const size_t from = StubCalls().size();
        EXPECT_EQ(CallScript("dp_texty_layout_gamepad", Dp(), {x, y, group}), 1);
        return {StubCalls().begin() + long(from), StubCalls().end()};
    }
    static std::vector<SStubCall> Of(const std::vector<SStubCall>& calls, const char* script) {
        std::vector<SStubCall> out;
        for (const SStubCall& c : calls)
            if (c.script == script) out.push_back(c);
        return out;
    }
    // Points into the vector passed in, which must outlive the result; nullptr means no button has
    // this binding.
    static const SStubCall* Bound(const std::vector<SStubCall>& calls, const std::string& binding) {
        for (const SStubCall& c : calls)
            if (c.script == "dp_texty_layout_button" && c.texts[3] == binding) return &c;
        return nullptr;
    }
    texty::SGamepad Metrics(double width, double height, double x, double y) {
        gm::Set(Dp(), "game_width", width);
        gm::Set(Dp(), "game_height", height);
        texty::SGamepad g{};
        g.self = g.other = Dp();
        texty::Gamepad_Metrics(g, x, y);
        return g;
    }
};

TEST_F(TextyGamepadPicture, MetricsFromTheGameArea) {
    const texty::SGamepad g = Metrics(320, 240, 8, 16);
    EXPECT_EQ(g.unit, 20);
    EXPECT_EQ(g.padY, 46);
    EXPECT_EQ(g.padX, 0);
    EXPECT_EQ(g.circleR, 35);
    EXPECT_EQ(g.dirReach, 32);
    EXPECT_EQ(g.faceReach, 29);
    EXPECT_EQ(g.headTravel, 22);
    struct SCase {
        double fit, unit;
    } cases[] = {{13, 12}, {15, 16}, {17, 16}, {19, 20}, {13.0001, 14}, {12.9999, 12}, {1, 0}};
    // The unit is twice the rounded half of the fit, with ties going to even: 13 / 2 = 6.5 gives 6
    // and so 12, 15 / 2 = 7.5 gives 8 and so 16, and 1 / 2 gives 0.
    for (const SCase& c : cases)
        EXPECT_EQ(Metrics(16 * c.fit, 1000, 0, 0).unit, c.unit) << c.fit;
    EXPECT_EQ(Metrics(16 * 22, 1000, 0, 0).circleR, 38);   // 35 x 1.1 is a tie kept even
    // The width of 51 gives a unit of 4, since half of 51 / 16 is about 1.59 and rounds to 2.
    // Sixteen units need 64, so 13 are missing, and -6.5 becomes -6 where rounding down would give
    // -7.
    EXPECT_EQ(Metrics(16 * 4 - 13, 1000, 0, 0).padX, -6);  // the halving truncates
}

TEST_F(TextyGamepadPicture, ClustersPlacedAndBoundForTheDevice) {
    ASSERT_EQ(Var("texty_layout_gamepad_flat_height"), 9);
    gm::Set(Dp(), "game_width", 256);
    gm::Set(Dp(), "game_height", 240);
    // With a circle script set, the picture calls it for each of the four clusters and draws no
    // circle of its own.
    gm::Set(Dp(), "texty_layout_circle_script", res::script::dp_texty_layout_circle_hook);
    const double rowGap = CallReal("round", {CallReal("string_height", {}, "Q") * 0.25});
    // Taking two row gaps off the start cancels the part that depends on the font, so the places
    // below are plain numbers.
    const std::vector<SStubCall> calls = Draw(0, -41 - 2 * rowGap, 0);
    const SStubCall* up = Bound(calls, "j1pu");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->arguments[0], 16);
    EXPECT_EQ(up->arguments[1], 6);
    EXPECT_EQ(up->arguments[6], 2);
    ASSERT_NE(Bound(calls, "-j1aly"), nullptr);
    EXPECT_EQ(Bound(calls, "j1b1")->arguments[6], 6);
    const auto hooks = Of(calls, "dp_texty_layout_circle_hook");
    ASSERT_EQ(hooks.size(), 4u);
    EXPECT_EQ(hooks[0].arguments, (std::vector<double>{24, 32, 29}));
    EXPECT_EQ(hooks[2].arguments, (std::vector<double>{184, 72, 29}));
    EXPECT_EQ(hooks[3].arguments, (std::vector<double>{232, 32, 29}));
    EXPECT_TRUE(Of(calls, "draw_circle_px").empty());
    const auto heads = Of(calls, "dp_texty_layout_head");
    ASSERT_EQ(heads.size(), 2u);
    // The second stick head shares its centre with the third circle, hooks[2].
    EXPECT_EQ(heads[1].arguments[0], 184);
    EXPECT_EQ(heads[1].arguments[1], 72);
    EXPECT_TRUE(Of(calls, "dp_texty_layout_axis").empty());

    // The axis view: two axes per cluster and no arrows.
    const std::vector<SStubCall> axes = Of(Draw(0, -41 - 2 * rowGap, 1), "dp_texty_layout_axis");
    ASSERT_EQ(axes.size(), 8u);
    EXPECT_EQ(axes[0].texts[2], "j1px");
    EXPECT_EQ(axes[7].texts[2], "j1fy");
}

TEST_F(TextyGamepadPicture, DeviceRowPicksThePrefix) {
    gm::Set(Dp(), "ui_clicked", 0);
    std::vector<std::string> labels;
    for (const SStubCall& c : Of(Draw(0, 0, 0), "dp_texty_button"))
        labels.push_back(c.texts[2]);
    EXPECT_EQ(labels, (std::vector<std::string>{"J1", "J2", "G1", "G2", "G3", "G4"}));

    gm::Set(Dp(), "ui_clicked", 1);
    // The row is drawn with the old choice's weight, yet the buttons of the same call already
    // carry the g2 prefix; the next call gives G2 the full weight of 1 and J1 the 0.25 of a device
    // not chosen.
    std::vector<SStubCall> calls = Draw(0, 0, 0);
    EXPECT_EQ(Of(calls, "dp_texty_button")[3].arguments[3], 0.25);  // the old weight still
    ASSERT_NE(Bound(calls, "g2slb"), nullptr);
    EXPECT_EQ(Bound(calls, "g2slb")->texts[2], "L2");
    gm::Set(Dp(), "ui_clicked", 0);
    calls = Draw(0, 0, 0);
    EXPECT_EQ(Of(calls, "dp_texty_button")[3].arguments[3], 1);
    EXPECT_EQ(Of(calls, "dp_texty_button")[0].arguments[3], 0.25);

    Gamepad_SetCount(0);
    labels.clear();
    for (const SStubCall& c : Of(Draw(0, 0, 0), "dp_texty_button"))
        labels.push_back(c.texts[2]);
    // The count is not a variable of the game object, so it is put back to 4 by hand once the
    // labels are gathered.
    Gamepad_SetCount(4);
    EXPECT_EQ(labels, (std::vector<std::string>{"J1", "J2"}));
}

TEST_F(TextyGamepadPicture, OwnHeadLookForOneCall) {
    gm::Set(Dp(), "texty_layout_gamepad_head_back", 2);
    gm::Set(Dp(), "texty_layout_head_back", -1);
    gm::Set(Dp(), "texty_layout_head_pad", 0);
    Draw(0, 0, 0);
    // Both stick heads were drawn under the gamepad's own value of 2, and the shared values are
    // back once the call returns.
    EXPECT_EQ(g_headBacks, (std::vector<double>{2, 2}));
    EXPECT_EQ(Var("texty_layout_head_back"), -1);
    EXPECT_EQ(Var("texty_layout_head_pad"), 0);
    gm::Set(Dp(), "texty_layout_name", "");
    EXPECT_EQ(CallScript("dp_texty_layout_gamepad", Dp(), {0, 0, -1}), 0);
    EXPECT_EQ(gm::Get(Dp(), "texty_layout_name").Str(), "Gamepad");
}

}  // namespace
}  // namespace game_test
