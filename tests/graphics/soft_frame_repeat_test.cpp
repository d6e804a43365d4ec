// The software device's repeated frames: an identical frame is neither drawn nor uploaded
// again, while every change, read-back and lock still sees the pixels as if it had been.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "engine/graphics/device/gfx_device.h"
#include "engine/graphics/device/soft_frame_repeat.h"

namespace {

struct FrameVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

// Counts full presents and repeats, and keeps each full one's pixels and its top-left pixel.
class CountingPresenter : public gfx::FramePresenter {
public:
    bool PresentFrame(const uint32_t* pixels, int w, int h, int) override {
        ++frames;
        shown = pixels[0];
        picture.assign(pixels, pixels + static_cast<size_t>(w) * h);
        return true;
    }
    bool PresentRepeat(const uint32_t*, int, int, int) override {
        ++repeats;
        return true;
    }
    int frames = 0, repeats = 0;
    uint32_t shown = 0;
    std::vector<uint32_t> picture;
};

class SoftFrameRepeatTest : public ::testing::Test {
public:  // the table of cases below drives it from outside
    void SetUp() override {
        gfx::PresentParams p;
        p.backBufferWidth = 8;
        p.backBufferHeight = 8;
        device = gfx::CreateSoftwareDevice(p);
        device->SetPresenter(&presenter);
        device->SetFVF(gfx::kFvfXyz | gfx::kFvfDiffuse | gfx::kFvfTex1);
        device->SetRenderState(gfx::kRsCullMode, gfx::kCullNone);
        device->SetRenderState(gfx::kRsZEnable, 0);
        device->SetRenderState(gfx::kRsLighting, 0);
    }
    // A quad over the whole target, in clip space.
    void Quad(uint32_t colour) {
        FrameVertex v[4] = {{-1, 1, 0, colour, 0, 0},
                            {1, 1, 0, colour, 1, 0},
                            {-1, -1, 0, colour, 0, 1},
                            {1, -1, 0, colour, 1, 1}};
        ASSERT_EQ(
            device->DrawPrimitiveUP(gfx::Primitive::kTriangleStrip, 2, v, sizeof(FrameVertex)),
            gfx::Result::kOk);
    }
    void Frame(uint32_t colour) {
        device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
        Quad(colour);
        device->Present();
    }
    uint32_t At(int x, int y) {
        uint32_t p = 0;
        device->GetRenderTargetData(device->GetRenderTarget(0), gfx::Rect{x, y, x + 1, y + 1}, &p,
                                    1);
        return p;
    }
    int64_t Ops() const { return gfx::SoftDevicePixelOps(*device); }

    CountingPresenter presenter;
    std::unique_ptr<gfx::GfxDevice> device;
};

TEST_F(SoftFrameRepeatTest, IdenticalFramesAreSkippedAndEveryChangeIsShown) {
    // The first frame also holds the set-up calls; three like frames then prove the picture
    // still (one to match the calls, one to copy the pixels, one to compare them), and the
    // same calls after that draw nothing.
    for (int i = 0; i < 6; ++i)
        Frame(0xFF00FF00u);
    EXPECT_EQ(presenter.frames, 4);
    EXPECT_EQ(presenter.repeats, 2);
    int64_t ops = Ops();
    Frame(0xFF00FF00u);
    EXPECT_EQ(Ops(), ops) << "a repeated frame is rasterised again";
    EXPECT_EQ(At(3, 3), 0xFF00FF00u);

    struct Case {
        const char* what;
        void (*frame)(SoftFrameRepeatTest&);
        uint32_t expected;
    };
    const Case cases[] = {
        {"another colour", [](SoftFrameRepeatTest& t) { t.Frame(0xFFFF0000u); }, 0xFFFF0000u},
        {"one draw more at the end",
         [](SoftFrameRepeatTest& t) {
             t.device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
             t.Quad(0xFF00FF00u);
             t.Quad(0xFF0000FFu);
             t.device->Present();
         },
         0xFF0000FFu},
        {"the last draw left out",
         [](SoftFrameRepeatTest& t) {
             t.device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
             t.device->Present();
         },
         0xFF000000u},
        {"a state change only",
         [](SoftFrameRepeatTest& t) {
             t.device->SetRenderState(gfx::kRsColorWriteEnable, 0);
             t.Frame(0xFF00FF00u);
             t.device->SetRenderState(gfx::kRsColorWriteEnable, 15);
         },
         0xFF000000u},
    };
    for (const Case& c : cases) {
        // Each change comes after the green picture has settled into repeats.
        for (int i = 0; i < 3; ++i)
            Frame(0xFF00FF00u);
        int repeats = presenter.repeats;
        Frame(0xFF00FF00u);
        ASSERT_EQ(presenter.repeats, repeats + 1) << c.what;
        int frames = presenter.frames;
        c.frame(*this);
        EXPECT_EQ(presenter.frames, frames + 1) << c.what;
        EXPECT_EQ(presenter.shown, c.expected) << c.what;
        EXPECT_EQ(At(3, 3), c.expected) << c.what;
    }
}

// A frame of three textured quads side by side, their columns and colours given, over a clear.
struct SThreeQuads {
    float edges[4] = {-1, -0.5f, 0.25f, 1};
    uint32_t colours[3] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    bool middleElsewhere = false;  // the middle quad drawn into another target
};

void DrawThreeQuads(gfx::GfxDevice& d, gfx::Texture* texture, gfx::Surface* elsewhere,
                    const SThreeQuads& f) {
    d.Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
    d.SetTexture(0, texture);
    for (int k = 0; k < 3; ++k) {
        gfx::Surface* window = d.GetRenderTarget(0);
        if (k == 1 && f.middleElsewhere) d.SetRenderTarget(0, elsewhere);
        const float x0 = f.edges[k], x1 = f.edges[k + 1];
        const uint32_t c = f.colours[k];
        const FrameVertex v[4] = {
            {x0, 1, 0, c, 0, 0}, {x1, 1, 0, c, 1, 0}, {x0, -1, 0, c, 0, 1}, {x1, -1, 0, c, 1, 1}};
        d.DrawPrimitiveUP(gfx::Primitive::kTriangleStrip, 2, v, sizeof(FrameVertex));
        d.SetRenderTarget(0, window);
    }
    d.SetTexture(0, nullptr);
    d.Present();
}

// Once a picture has settled into frames followed rather than drawn, a frame that differs from
// it anywhere (the head, one vertex in the middle, the last call, a texel, a target) shows its
// own picture, as a device that never saw the frames before draws it; the frames after it
// settle again.
TEST_F(SoftFrameRepeatTest, AFollowedFrameThatDiffersAnywhereShowsItsOwnPicture) {
    struct SCase {
        const char* what;
        void (*change)(SThreeQuads&);
        uint32_t texel;
        bool same = false;  // the settled frame again
    };
    const uint32_t white = 0xFFFFFFFFu;
    const SCase cases[] = {
        {"the same frame", [](SThreeQuads&) {}, white, true},
        {"one vertex of the middle quad moved", [](SThreeQuads& f) { f.edges[2] = 0.5f; }, white},
        {"the last quad's colour", [](SThreeQuads& f) { f.colours[2] = 0xFF00FFFFu; }, white},
        {"the first quad's colour", [](SThreeQuads& f) { f.colours[0] = 0xFF808080u; }, white},
        {"the texel written through a lock between frames", [](SThreeQuads&) {}, 0xFF804020u},
        {"the middle quad drawn into another target",
         [](SThreeQuads& f) { f.middleElsewhere = true; }, white},
    };
    struct SScene {
        gfx::GfxDevice& d;
        gfx::Texture* texture;
        gfx::Texture* elsewhere;
        void Paint(uint32_t argb) {
            gfx::LockedRect locked;
            if (d.LockRect(texture, 0, nullptr, &locked) != gfx::Result::kOk) return;
            *static_cast<uint32_t*>(locked.bits) = argb;
            d.UnlockRect(texture, 0);
        }
        void Frame(const SThreeQuads& f) {
            DrawThreeQuads(d, texture, d.GetSurfaceLevel(elsewhere, 0), f);
        }
    };
    const auto scene = [](gfx::GfxDevice& d) {
        SScene s{d, d.CreateTexture(1, 1, 1, 0, gfx::Format::kA8R8G8B8, gfx::Pool::kManaged),
                 d.CreateTexture(8, 8, 1, gfx::kUsageRenderTarget, gfx::Format::kA8R8G8B8,
                                 gfx::Pool::kDefault)};
        s.Paint(0xFFFFFFFFu);
        return s;
    };
    SScene here = scene(*device);
    const SThreeQuads settled;
    for (const SCase& c : cases) {
        for (int i = 0; i < 5; ++i)
            here.Frame(settled);
        const int repeats = presenter.repeats;
        here.Frame(settled);
        ASSERT_EQ(presenter.repeats, repeats + 1) << c.what;

        SThreeQuads changed;
        c.change(changed);
        if (c.texel != white) here.Paint(c.texel);
        const int frames = presenter.frames;
        here.Frame(changed);
        EXPECT_EQ(presenter.frames, frames + (c.same ? 0 : 1)) << c.what;

        CountingPresenter fresh;
        {
            gfx::PresentParams p;
            p.backBufferWidth = p.backBufferHeight = 8;
            std::unique_ptr<gfx::GfxDevice> other = gfx::CreateSoftwareDevice(p);
            other->SetPresenter(&fresh);
            other->SetFVF(gfx::kFvfXyz | gfx::kFvfDiffuse | gfx::kFvfTex1);
            other->SetRenderState(gfx::kRsCullMode, gfx::kCullNone);
            other->SetRenderState(gfx::kRsZEnable, 0);
            other->SetRenderState(gfx::kRsLighting, 0);
            SScene there = scene(*other);
            there.Paint(c.texel);
            there.Frame(changed);
        }
        EXPECT_EQ(presenter.picture, fresh.picture) << c.what;
        here.Paint(white);
    }
}

TEST_F(SoftFrameRepeatTest, FramesThatKeepChangingAreLoggedToTheirFirstChange) {
    // Each frame: a clear, a first quad, twenty quads alike and a last quad, which is what shows
    // (frames are not read in between: a read in a frame ends following).
    // Once two frames in a row have changed, a frame's log ends with its first call unlike the
    // last frame's; a frame that matches such a log as far as it goes is logged whole, and is
    // drawn and settles as any other.
    struct Step {
        uint32_t first, last;
        bool loggedWhole, repeat;
    };
    const uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, white = 0xFFFFFFFFu,
                   grey = 0xFF808080u;
    const Step steps[] = {
        {red, white, false, false},    // the first, after a new presenter: logs nothing
        {green, white, true, false},   // the second changed frame in a row
        {blue, white, false, false},   // cut at its first quad
        {white, white, false, false},  // cut there too
        {white, grey, true, false},    // the last log matched to its end: the rest is new
        {white, grey, true, false},    // the same calls: its pixels are copied
        {white, grey, true, false},    // and compared: the picture is still
        {white, grey, true, true},     // followed, not drawn
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        const int frames = presenter.frames, repeats = presenter.repeats;
        device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
        Quad(s.first);
        const size_t afterFirst = gfx::SoftDeviceLoggedBytes(*device);
        for (int k = 0; k < 20; ++k)
            Quad(blue);
        Quad(s.last);
        const size_t rest = gfx::SoftDeviceLoggedBytes(*device) - afterFirst;
        device->Present();
        EXPECT_EQ(rest > 20 * 4 * sizeof(FrameVertex), s.loggedWhole) << "frame " << i;
        EXPECT_EQ(presenter.repeats - repeats, s.repeat ? 1 : 0) << "frame " << i;
        EXPECT_EQ(presenter.frames - frames, s.repeat ? 0 : 1) << "frame " << i;
        if (!s.repeat) EXPECT_EQ(presenter.shown, s.last) << "frame " << i;
    }
    EXPECT_EQ(At(3, 3), grey);
}

TEST_F(SoftFrameRepeatTest, SameCallsThatChangeTheTargetAreAlwaysDrawn) {
    // Added on top of what is there: the same calls give a new picture every frame.
    device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
    device->SetRenderState(gfx::kRsAlphaBlendEnable, 1);
    device->SetRenderState(gfx::kRsSrcBlend, gfx::kBlendOne);
    device->SetRenderState(gfx::kRsDestBlend, gfx::kBlendOne);
    device->Present();
    for (int i = 1; i <= 8; ++i) {
        Quad(0x00010101u);
        device->Present();
        EXPECT_EQ(presenter.shown, 0xFF000000u + 0x010101u * i) << "frame " << i;
    }
    EXPECT_EQ(presenter.repeats, 0);
}

TEST_F(SoftFrameRepeatTest, ReadsAndLocksInARepeatedFrameSeeThePixelsAsDrawn) {
    gfx::Texture* texture =
        device->CreateTexture(1, 1, 1, 0, gfx::Format::kA8R8G8B8, gfx::Pool::kManaged);
    ASSERT_NE(texture, nullptr);
    auto paint = [&](uint32_t argb) {
        gfx::LockedRect locked;
        ASSERT_EQ(device->LockRect(texture, 0, nullptr, &locked), gfx::Result::kOk);
        *static_cast<uint32_t*>(locked.bits) = argb;
        device->UnlockRect(texture, 0);
    };
    paint(0xFF00FF00u);
    auto frame = [&](uint32_t* midway) {
        device->Clear(gfx::kClearTarget, 0xFFFF0000u, 1.0f, 0);
        if (midway) *midway = At(3, 3);
        device->SetTexture(0, texture);
        Quad(0xFFFFFFFFu);
        device->SetTexture(0, nullptr);
        device->Present();
    };
    for (int i = 0; i < 6; ++i)
        frame(nullptr);
    ASSERT_EQ(presenter.repeats, 2);

    // A read in the middle of a repeated frame sees the clear, not the finished picture.
    uint32_t midway = 0;
    frame(&midway);
    EXPECT_EQ(midway, 0xFFFF0000u);
    EXPECT_EQ(At(3, 3), 0xFF00FF00u);

    // New texels reach the next frame.
    int repeats = presenter.repeats;
    for (int i = 0; i < 2; ++i)
        frame(nullptr);
    ASSERT_EQ(presenter.repeats, repeats + 1);
    paint(0xFF0000FFu);
    int frames = presenter.frames;
    frame(nullptr);
    EXPECT_EQ(presenter.frames, frames + 1);
    EXPECT_EQ(presenter.shown, 0xFF0000FFu);
    device->Release(texture);
}

TEST_F(SoftFrameRepeatTest, PlanesClearedWholeEachFrameAreTestedAsClearedAfterTheRepeats) {
    // Depth and stencil cleared whole with the target each frame, then a quad with no depth
    // test: the frames settle into repeats as frames of the target alone do.
    device->SetRenderState(gfx::kRsZWriteEnable, 0);
    const auto clear = [&] {
        device->Clear(gfx::kClearTarget | gfx::kClearZBuffer | gfx::kClearStencil, 0xFF000000u,
                      0.25f, 3);
    };
    for (int i = 0; i < 6; ++i) {
        clear();
        Quad(0xFF00FF00u);
        device->Present();
    }
    EXPECT_EQ(presenter.frames, 4);
    EXPECT_EQ(presenter.repeats, 2);
    // The next frame, before any clear of its own, tests quads against the depth the last
    // frame's clear left: 0.5 fails, 0.125 passes.
    const auto quadAt = [&](float z, uint32_t colour) {
        FrameVertex v[4] = {{-1, 1, z, colour, 0, 0},
                            {1, 1, z, colour, 1, 0},
                            {-1, -1, z, colour, 0, 1},
                            {1, -1, z, colour, 1, 1}};
        device->DrawPrimitiveUP(gfx::Primitive::kTriangleStrip, 2, v, sizeof(FrameVertex));
    };
    device->SetRenderState(gfx::kRsZEnable, 1);
    device->SetRenderState(gfx::kRsZFunc, gfx::kCmpLess);
    quadAt(0.5f, 0xFFFF0000u);
    EXPECT_EQ(At(3, 3), 0xFF00FF00u);
    quadAt(0.125f, 0xFF0000FFu);
    EXPECT_EQ(At(3, 3), 0xFF0000FFu);
    device->Present();
    EXPECT_EQ(presenter.shown, 0xFF0000FFu);
}

}  // namespace
