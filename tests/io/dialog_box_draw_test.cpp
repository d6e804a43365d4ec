// The boxes drawn on the software device in the default font: a login box's golden image, and
// its password field masked so that two passwords of one length look the same.
#include <vector>

#include "engine/font/font_table.h"
#include "engine/font/text.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/main_window.h"
#include "engine/io/dialog_box_screen.h"
#include "engine/texture/texture_table.h"
#include "tests/graphics/graphics_fixture.h"

namespace {

constexpr int kWidth = 480, kHeight = 300;

class DialogBoxDraw : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(kWidth, kHeight);
        Texture_Init();
        GR_Texture_SetBuiltinImages(GR_Texture_RunnerBuiltinTable());
        Draw_ResetColourState();
        Font_Init();
        // Window_State gives a reference to shared state, so a full copy is kept before its size
        // is overwritten, and TearDown writes it back.
        saved_ = Window_State();
        Window_State().clientWidth = kWidth;
        Window_State().clientHeight = kHeight;
    }
    // Takes down the box first and the device fixture last, so that the text, font and texture
    // tables are shut down before the base class has its turn.
    void TearDown() override {
        DialogBox_CloseModeless();
        Window_State() = saved_;
        Text_Shutdown();
        Font_Shutdown();
        Texture_Shutdown();
        GraphicsTest::TearDown();
    }
    // The box alone on a cleared target.
    static std::vector<uint32_t> Drawn(const SDialogBoxContent& content, const char* typed) {
        DialogBox_OpenModeless(content, nullptr);
        // Each byte is sent as one character, so `typed` must be ASCII. The cast keeps a signed
        // char from turning negative.
        for (const char* c = typed; *c; ++c)
            DialogBox_TakeCharacter(static_cast<uint8_t>(*c));
        GR_D3D_Device()->Clear(gfx::kClearTarget, 0xff3366ccu, 1, 0);
        DialogBox_Draw();
        // Drawing is batched, so the batch is flushed before the target is read back.
        GR_D3D_FlushBatch();
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        gfx::GfxDevice* d = GR_D3D_Device();
        EXPECT_EQ(d->GetRenderTargetData(d->GetRenderTarget(0), gfx::Rect{0, 0, kWidth, kHeight},
                                         pixels.data(), kWidth),
                  gfx::Result::kOk);
        return pixels;
    }
    // Compares only the pixels of one rectangle, with its right and bottom edges left out. The
    // rectangle must lie within the target, as the index is not checked.
    static bool Same(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                     const SBoxRect& r) {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                if (a[size_t(y) * kWidth + size_t(x)] != b[size_t(y) * kWidth + size_t(x)])
                    return false;
        return true;
    }
    SWindowState saved_;
};

TEST_F(DialogBoxDraw, TheLoginBoxMasksItsPasswordAndDrawsAsItsGolden) {
    // Both names and both passwords have three letters, so a masked field looks alike in both
    // boxes while an open one does not.
    const SDialogBoxContent first{EDialogBoxKind::kLogin, "Login", "", "abc", "abc"};
    const SDialogBoxContent second{EDialogBoxKind::kLogin, "Login", "", "xyz", "xyz"};
    const std::vector<uint32_t> a = Drawn(first, "");
    ASSERT_NE(DialogBox_Top(), nullptr);
    const SDialogBoxLayout layout = DialogBox_CurrentLayout(*DialogBox_Top());
    const std::vector<uint32_t> b = Drawn(second, "");
    EXPECT_FALSE(Same(a, b, layout.edits[0])) << "the user names show as typed";
    EXPECT_TRUE(Same(a, b, layout.edits[1])) << "the passwords show only their length";
    EXPECT_TRUE(Same(a, b, layout.title));

    // Typed over the selected user name, with the password as given.
    Drawn({EDialogBoxKind::kLogin, "Login", "", "ann", "secret"}, "bob");
    // Typing "bob" replaces "ann", since the box opens with its first field selected.
    CheckGolden("login_box", kWidth, kHeight);
}

}  // namespace
