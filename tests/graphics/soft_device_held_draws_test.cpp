// The software device holds back the draws into a render target that nothing read the last
// time, and drops them when the target is covered before any read: whatever comes after, every
// surface reads as it does with every draw made at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/graphics/device/gfx_device.h"

namespace {

struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};

// A 16 x 16 window with depth, a render target that a view draws into (`view`) and one more
// (`other`), a sprite page, the view's texture copy and a spare texture; a vertex buffer of
// four quads' room, as a batcher fills one.
struct SScene {
    std::unique_ptr<gfx::GfxDevice> device;
    gfx::Surface *view = nullptr, *other = nullptr;
    gfx::Texture *page = nullptr, *copy = nullptr, *spare = nullptr;
    gfx::VertexBuffer* vertices = nullptr;
    static constexpr int kQuadBytes = 6 * sizeof(ScreenVertex);

    SScene() {
        gfx::PresentParams p;
        p.backBufferWidth = 16;
        p.backBufferHeight = 16;
        p.autoDepthStencil = true;
        device = gfx::CreateSoftwareDevice(p);
        gfx::GfxDevice& d = *device;
        d.SetFVF(gfx::kFvfXyzRhw | gfx::kFvfDiffuse | gfx::kFvfTex1);
        d.SetRenderState(gfx::kRsCullMode, gfx::kCullNone);
        d.SetRenderState(gfx::kRsZEnable, 0);
        d.SetRenderState(gfx::kRsLighting, 0);
        d.SetRenderState(gfx::kRsAlphaBlendEnable, 1);
        d.SetRenderState(gfx::kRsSrcBlend, gfx::kBlendSrcAlpha);
        d.SetRenderState(gfx::kRsDestBlend, gfx::kBlendInvSrcAlpha);
        view = d.CreateRenderTarget(16, 16, gfx::Format::kA8R8G8B8, 0);
        other = d.CreateRenderTarget(16, 16, gfx::Format::kA8R8G8B8, 0);
        for (gfx::Texture** t : {&page, &copy, &spare})
            *t = d.CreateTexture(16, 16, 1, gfx::kUsageRenderTarget, gfx::Format::kA8R8G8B8,
                                 gfx::Pool::kDefault);
        vertices = d.CreateVertexBuffer(4 * kQuadBytes, gfx::kUsageDynamic,
                                        gfx::kFvfXyzRhw | gfx::kFvfDiffuse | gfx::kFvfTex1,
                                        gfx::Pool::kSystemMem);
        uint32_t seed = 1;
        for (gfx::Surface* s :
             {view, other, Level(page), Level(copy), Level(spare), d.GetBackBuffer()})
            Fill(s, seed++);
    }
    gfx::Surface* Level(gfx::Texture* t) const {
        return t ? device->GetSurfaceLevel(t, 0) : nullptr;
    }
    // Translucent texels of every kind.
    void Fill(gfx::Surface* s, uint32_t seed) {
        gfx::LockedRect r{};
        if (!s || device->LockRect(s, nullptr, &r) != gfx::Result::kOk) return;
        auto* px = static_cast<uint32_t*>(r.bits);
        for (uint32_t i = 0; i < 256; ++i)
            px[i] = ((i * 37u + seed * 11u) % 256u) << 24 | ((i + 1) * 2654435761u * seed) >> 8;
        device->UnlockRect(s);
    }
    void Clear(gfx::Surface* onto, uint32_t colour, const gfx::Viewport* part = nullptr) {
        if (!onto) return;
        device->SetRenderTarget(0, onto);
        if (part) device->SetViewport(*part);
        device->Clear(gfx::kClearTarget | gfx::kClearZBuffer, colour, 1, 0);
        device->SetRenderTarget(0, device->GetBackBuffer());
    }
    static void QuadVertices(ScreenVertex* v, float x0, float y0, float x1, float y1,
                             uint32_t colour) {
        const ScreenVertex quad[6] = {
            {x0, y0, 0.5f, 1, colour, 0, 0}, {x1, y0, 0.5f, 1, colour, 1, 0},
            {x1, y1, 0.5f, 1, colour, 1, 1}, {x1, y1, 0.5f, 1, colour, 1, 1},
            {x0, y1, 0.5f, 1, colour, 0, 1}, {x0, y0, 0.5f, 1, colour, 0, 0}};
        std::copy(quad, quad + 6, v);
    }
    // A quad over (x0, y0)-(x1, y1), textured from `from` unless null.
    void Quad(gfx::Surface* onto, gfx::Texture* from, float x0, float y0, float x1, float y1,
              uint32_t colour) {
        if (!onto) return;
        device->SetRenderTarget(0, onto);
        device->SetTexture(0, from);
        ScreenVertex v[6];
        QuadVertices(v, x0, y0, x1, y1, colour);
        device->DrawPrimitiveUP(gfx::Primitive::kTriangleList, 2, v, sizeof(ScreenVertex));
        device->SetTexture(0, nullptr);
        device->SetRenderTarget(0, device->GetBackBuffer());
    }
    // Quad `slot` of the vertex buffer written through a lock of `size` bytes from it (0: the
    // rest) with `flags`, unlocked unless `open`.
    ScreenVertex* WriteQuad(int slot, int size, uint32_t flags, float x0, float y0, float x1,
                            float y1, uint32_t colour, bool open = false) {
        void* p = nullptr;
        if (!vertices ||
            device->Lock(vertices, slot * kQuadBytes, size, &p, flags) != gfx::Result::kOk)
            return nullptr;
        auto* v = static_cast<ScreenVertex*>(p);
        QuadVertices(v, x0, y0, x1, y1, colour);
        if (!open) device->Unlock(vertices);
        return v;
    }
    // Quad `slot` of the vertex buffer drawn onto the view, textured from the page.
    void DrawBufferQuad(int slot) {
        if (!vertices || !view) return;
        device->SetRenderTarget(0, view);
        device->SetTexture(0, page);
        device->SetStreamSource(vertices, slot * kQuadBytes, sizeof(ScreenVertex));
        device->DrawPrimitive(gfx::Primitive::kTriangleList, 0, 2);
        device->SetTexture(0, nullptr);
        device->SetRenderTarget(0, device->GetBackBuffer());
    }
    // The view as a frame draws it: cleared whole, then sprites from the page and the copy.
    void DrawView() {
        Clear(view, 0xFF203040u);
        Quad(view, page, 1, 2, 13, 15, 0xFFFFFFFFu);
        Quad(view, copy, 4, 0, 16, 9, 0xC0FFA0FFu);
    }
    void CopyViewIntoItsTexture() {
        if (view && copy)
            device->StretchRect(view, nullptr, Level(copy), nullptr, gfx::kFilterLinear);
    }
    std::vector<uint32_t> Read(gfx::Surface* s) {
        std::vector<uint32_t> out(256, 0);
        if (s) device->GetRenderTargetData(s, gfx::Rect{0, 0, 16, 16}, out.data(), 16);
        return out;
    }
};

struct SStep {
    const char* name;
    std::function<void(SScene&)> run;
};

const std::vector<SStep>& Steps() {
    static const std::vector<SStep> steps = {
        {"the view drawn again", [](SScene& s) { s.DrawView(); }},
        {"the view cleared whole", [](SScene& s) { s.Clear(s.view, 0xFF506070u); }},
        {"a part of the view cleared",
         [](SScene& s) {
             const gfx::Viewport part{2, 3, 5, 6, 0, 1};
             s.Clear(s.view, 0xFF405060u, &part);
         }},
        {"a colour quad on the view",
         [](SScene& s) { s.Quad(s.view, nullptr, 1, 2, 11, 9, 0x80FF8040u); }},
        {"a depth-tested quad on the view",
         [](SScene& s) {
             s.device->SetRenderState(gfx::kRsZEnable, 1);
             s.Quad(s.view, s.page, 3, 3, 12, 12, 0xFFFFFFFFu);
             s.device->SetRenderState(gfx::kRsZEnable, 0);
         }},
        {"the spare drawn over all of the view, opaque",
         [](SScene& s) {
             s.device->SetRenderState(gfx::kRsAlphaBlendEnable, 0);
             s.Quad(s.view, s.spare, 0, 0, 16, 16, 0xFFFFFFFFu);
             s.device->SetRenderState(gfx::kRsAlphaBlendEnable, 1);
         }},
        {"the view copied into its texture", [](SScene& s) { s.CopyViewIntoItsTexture(); }},
        {"the view's texture drawn on the window",
         [](SScene& s) { s.Quad(s.device->GetBackBuffer(), s.copy, 0, 0, 16, 16, 0xC0FFFFFFu); }},
        {"the page drawn on the other target",
         [](SScene& s) { s.Quad(s.other, s.page, 2, 2, 14, 14, 0xFFFFFFFFu); }},
        {"the other target cleared and drawn from the page",
         [](SScene& s) {
             s.Clear(s.other, 0xFF000000u);
             s.Quad(s.other, s.page, 0, 0, 9, 16, 0xFFFFFFFFu);
         }},
        {"the page drawn into",
         [](SScene& s) { s.Quad(s.Level(s.page), nullptr, 0, 4, 9, 16, 0x90204080u); }},
        {"the page cleared whole", [](SScene& s) { s.Clear(s.Level(s.page), 0xFF00FF00u); }},
        {"the page locked and written",
         [](SScene& s) {
             gfx::LockedRect r{};
             if (!s.page || s.device->LockRect(s.page, 0, nullptr, &r) != gfx::Result::kOk) return;
             static_cast<uint32_t*>(r.bits)[40] = 0xFF00FF00u;
             s.device->UnlockRect(s.page, 0);
         }},
        {"the page updated from the spare",
         [](SScene& s) {
             if (s.page && s.spare) s.device->UpdateTexture(s.spare, s.page);
         }},
        {"the other target copied into the page",
         [](SScene& s) {
             if (s.page)
                 s.device->StretchRect(s.other, nullptr, s.Level(s.page), nullptr,
                                       gfx::kFilterLinear);
         }},
        {"the view's texture copied into the view",
         [](SScene& s) {
             if (s.view && s.copy)
                 s.device->StretchRect(s.Level(s.copy), nullptr, s.view, nullptr,
                                       gfx::kFilterLinear);
         }},
        {"the view locked and written",
         [](SScene& s) {
             gfx::LockedRect r{};
             if (!s.view || s.device->LockRect(s.view, nullptr, &r) != gfx::Result::kOk) return;
             static_cast<uint32_t*>(r.bits)[40] = 0xFFFF0000u;
             s.device->UnlockRect(s.view);
         }},
        {"presented", [](SScene& s) { s.device->Present(); }},
        {"the page released",
         [](SScene& s) {
             if (s.page) s.device->Release(s.page);
             s.page = nullptr;
         }},
        {"the view released",
         [](SScene& s) {
             if (s.view) s.device->Release(s.view);
             s.view = nullptr;
         }},
        {"a quad from the vertex buffer on the view",
         [](SScene& s) {
             s.WriteQuad(0, SScene::kQuadBytes, gfx::kLockDiscard, 2, 1, 12, 14, 0xE0FFFFFFu);
             s.DrawBufferQuad(0);
         }},
        {"the vertex buffer written over whole, discarded",
         [](SScene& s) { s.WriteQuad(0, 0, gfx::kLockDiscard, 5, 6, 16, 16, 0x80FF0000u); }},
        {"the vertex buffer written over in place",
         [](SScene& s) { s.WriteQuad(0, 0, 0, 4, 2, 12, 11, 0x80FF00FFu); }},
        {"the first quad discarded and written over, the second drawn again",
         [](SScene& s) {
             s.WriteQuad(0, SScene::kQuadBytes, gfx::kLockDiscard, 1, 9, 7, 16, 0xFF8080FFu);
             s.DrawBufferQuad(1);
         }},
        {"a quad after the first written without overwriting and drawn",
         [](SScene& s) {
             s.WriteQuad(1, 0, gfx::kLockNoOverwrite, 0, 8, 9, 16, 0xFFFFFFFFu);
             s.DrawBufferQuad(1);
         }},
        {"a quad drawn from the vertex buffer while it is open, then written over",
         [](SScene& s) {
             ScreenVertex* v =
                 s.WriteQuad(0, 2 * SScene::kQuadBytes, 0, 3, 3, 10, 10, 0xC0FFFFFFu, true);
             if (!v) return;
             s.DrawBufferQuad(0);
             SScene::QuadVertices(v, 0, 0, 16, 4, 0xFF00FF00u);
             s.device->Unlock(s.vertices);
         }},
        {"the vertex buffer released",
         [](SScene& s) {
             if (s.vertices) s.device->Release(s.vertices);
             s.vertices = nullptr;
         }},
    };
    return steps;
}

std::vector<std::vector<uint32_t>> Surfaces(SScene& s) {
    std::vector<std::vector<uint32_t>> seen;
    for (gfx::Surface* surface : {s.view, s.other, s.Level(s.page), s.Level(s.copy),
                                  s.Level(s.spare), s.device->GetBackBuffer()})
        seen.push_back(s.Read(surface));
    return seen;
}

// Each surface as it reads after `play(scene, hold)`, run with the held draws off ([0]) and
// on ([1]); `hold` is given for what else the run notes.
template <typename Play>
std::array<std::vector<std::vector<uint32_t>>, 2> ReadHeldAndNot(const Play& play) {
    std::array<std::vector<std::vector<uint32_t>>, 2> seen;
    for (bool hold : {false, true}) {
        gfx::SoftDeviceHoldUnreadDraws(hold);
        SScene s;
        play(s, hold);
        seen[hold] = Surfaces(s);
    }
    gfx::SoftDeviceHoldUnreadDraws(true);
    return seen;
}

TEST(SoftDeviceHeldDraws, WhateverComesAfterEverySurfaceReadsAsWithTheDrawsMadeAtOnce) {
    const std::vector<SStep>& steps = Steps();
    for (size_t first = 0; first < steps.size(); ++first)
        for (size_t second = 0; second < steps.size(); ++second) {
            const auto seen = ReadHeldAndNot([&](SScene& s, bool) {
                s.DrawView();
                steps[first].run(s);
                steps[second].run(s);
            });
            EXPECT_EQ(seen[true], seen[false])
                << "after " << steps[first].name << ", then " << steps[second].name;
        }
}

// Frames that draw the view and never read it drop its draws at the next clear, and a frame
// that reads it once makes its draws go straight from then on. Frames that repeat the last one,
// which the device compares with it and then follows rather than draws, are no read: frames in
// pairs (the second compared with the first) still drop the view's draws at each pair's end.
TEST(SoftDeviceHeldDraws, AViewNeverReadIsNotDrawnUntilItIsRead) {
    enum EFrames { kNeverRead, kReadOnce, kPairs, kRepeated };
    const auto frames = [](SScene& s, EFrames kind) {
        for (uint32_t k = 0; k < 8; ++k) {
            s.DrawView();
            const uint32_t tint = kind == kRepeated ? 0xFFFFFFFFu
                                  : kind == kPairs  ? 0xFFFFFF00u | ((k + 1) / 2)
                                                    : 0xFFFFFF00u | k;
            s.Quad(s.device->GetBackBuffer(), s.page, 0, 0, 16, 16, tint);
            if (kind == kReadOnce && k == 3) s.CopyViewIntoItsTexture();
            s.device->Present();
        }
    };
    for (EFrames kind : {kNeverRead, kReadOnce, kPairs, kRepeated}) {
        int64_t dropped[2] = {};
        const auto seen = ReadHeldAndNot([&](SScene& s, bool hold) {
            frames(s, kind);
            dropped[hold] = gfx::SoftDeviceDrawsDropped(*s.device);
        });
        EXPECT_EQ(seen[true], seen[false]) << "frames of kind " << kind;
        EXPECT_EQ(dropped[false], 0);
        // Two draws a frame, dropped at the next frame's clear; none from the frame read on,
        // nor from a frame compared with the one before.
        const int64_t expected[] = {2 * 7, 2 * 3, 2 * 4};
        if (kind != kRepeated)
            EXPECT_EQ(dropped[true], expected[kind]) << "frames of kind " << kind;
    }
}

// Keeps every frame presented, as shown.
class KeepingPresenter : public gfx::FramePresenter {
public:
    bool PresentFrame(const uint32_t* pixels, int width, int height, int) override {
        shown.emplace_back(pixels, pixels + static_cast<size_t>(width) * height);
        return true;
    }
    std::vector<std::vector<uint32_t>> shown;
};

// A view copied into its texture each frame, whose next frame draws from that texture, with
// runs of like frames between (the device compares those with the frame before, bringing back
// rows a whole copy took): every frame shows, and every surface reads at the end, as when each
// copy is made in halves, which never takes rows.
TEST(SoftDeviceHeldDraws, AViewCopiedWholeEachFrameShowsAsCopiedInHalves) {
    const uint32_t tints[] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF80FF80u,
                              0xFF80FF80u, 0xFF80FF80u, 0xFF80FF80u, 0xFF8080FFu, 0xFFFF8080u};
    std::vector<std::vector<uint32_t>> seen[2];
    for (bool whole : {false, true}) {
        SScene s;
        KeepingPresenter presenter;
        s.device->SetPresenter(&presenter);
        for (uint32_t tint : tints) {
            s.Clear(s.view, 0xFF203040u);
            s.Quad(s.view, s.page, 1, 2, 13, 15, tint);
            s.Quad(s.view, s.copy, 4, 0, 16, 9, 0xC0FFA0FFu);
            if (whole) {
                s.CopyViewIntoItsTexture();
            } else {
                for (const gfx::Rect half : {gfx::Rect{0, 0, 16, 8}, gfx::Rect{0, 8, 16, 16}})
                    s.device->StretchRect(s.view, &half, s.Level(s.copy), &half,
                                          gfx::kFilterLinear);
            }
            s.Quad(s.device->GetBackBuffer(), s.copy, 0, 0, 16, 16, 0xFFFFFFFFu);
            s.device->Present();
        }
        seen[whole] = presenter.shown;
        for (std::vector<uint32_t>& surface : Surfaces(s))
            seen[whole].push_back(std::move(surface));
        s.device->SetPresenter(nullptr);
    }
    EXPECT_EQ(seen[true], seen[false]);
}

// A copy over the whole window, held back until something reads the window, reads its texture
// as it was when drawn, whatever copies into or out of that texture come before the read.
TEST(SoftDeviceHeldDraws, AHeldCoverReadsItsTextureAsItWasWhenDrawn) {
    const std::vector<SStep> copies = {
        {"the other target copied into half the page",
         [](SScene& s) {
             const gfx::Rect half{0, 0, 16, 8};
             s.device->StretchRect(s.other, &half, s.Level(s.page), &half, gfx::kFilterLinear);
         }},
        {"the page copied into the spare, which is then drawn on in part",
         [](SScene& s) {
             s.device->StretchRect(s.Level(s.page), nullptr, s.Level(s.spare), nullptr,
                                   gfx::kFilterLinear);
             s.Quad(s.Level(s.spare), nullptr, 0, 0, 8, 16, 0xFF00FF00u);
         }},
        {"the other target copied into the view's texture",
         [](SScene& s) {
             s.device->StretchRect(s.other, nullptr, s.Level(s.copy), nullptr, gfx::kFilterLinear);
         }},
    };
    for (const SStep& step : copies) {
        SScene s;
        const std::vector<uint32_t> page = s.Read(s.Level(s.page));
        s.Clear(s.device->GetBackBuffer(), 0xFF000000u);
        s.device->SetRenderState(gfx::kRsAlphaBlendEnable, 0);
        s.Quad(s.device->GetBackBuffer(), s.page, 0, 0, 16, 16, 0xFFFFFFFFu);
        s.device->SetRenderState(gfx::kRsAlphaBlendEnable, 1);
        step.run(s);
        EXPECT_EQ(s.Read(s.device->GetBackBuffer()), page) << step.name;
    }
}

// A light map as a dark level draws it into the spare texture: covered whole in one colour,
// then circles (each a list of triangles about its centre) of one colour blended over the cover;
// then multiplied onto the window.
struct SLightMap {
    uint32_t cover = 0xFF000000u, circles = 0xC0FFE0A0u;
    float circle[3][2] = {{5, 6}, {11, 10}, {40, 8}};  // the last off the map
    bool blended = true;
};

// The cover and the circles alone.
void DrawLightMapInto(SScene& s, const SLightMap& map) {
    gfx::GfxDevice& d = *s.device;
    d.SetRenderState(gfx::kRsAlphaBlendEnable, 0);
    s.Quad(s.Level(s.spare), nullptr, 0, 0, 16, 16, map.cover);
    std::vector<ScreenVertex> fans;
    constexpr int kSides = 12;
    for (const auto& c : map.circle)
        for (int k = 0; k < kSides; ++k) {
            const auto at = [&](int i) {
                const float angle = 6.2831853f * float(i % kSides) / kSides;
                return ScreenVertex{c[0] + 4.5f * std::cos(angle),
                                    c[1] + 4.5f * std::sin(angle),
                                    0.5f,
                                    1,
                                    map.circles,
                                    0,
                                    0};
            };
            fans.push_back({c[0], c[1], 0.5f, 1, map.circles, 0, 0});
            fans.push_back(at(k));
            fans.push_back(at(k + 1));
        }
    d.SetRenderState(gfx::kRsAlphaBlendEnable, map.blended ? 1 : 0);
    d.SetRenderTarget(0, s.Level(s.spare));
    d.DrawPrimitiveUP(gfx::Primitive::kTriangleList, int(fans.size() / 3), fans.data(),
                      sizeof(ScreenVertex));
    d.SetRenderTarget(0, d.GetBackBuffer());
    d.SetRenderState(gfx::kRsAlphaBlendEnable, 1);
}

void DrawLightMap(SScene& s, const SLightMap& map) {
    gfx::GfxDevice& d = *s.device;
    DrawLightMapInto(s, map);
    d.SetRenderState(gfx::kRsSrcBlend, gfx::kBlendDestColor);
    d.SetRenderState(gfx::kRsDestBlend, gfx::kBlendZero);
    s.Quad(d.GetBackBuffer(), s.spare, 0, 0, 16, 16, 0xFFFFFFFFu);
    d.SetRenderState(gfx::kRsSrcBlend, gfx::kBlendSrcAlpha);
    d.SetRenderState(gfx::kRsDestBlend, gfx::kBlendInvSrcAlpha);
}

// A light map drawn again the same, over rows that still hold it, is not drawn again: whatever
// came between the two and whatever the second changes, every surface reads as with every
// draw made at once.
TEST(SoftDeviceHeldDraws, ALightMapDrawnAgainReadsAsDrawnWhateverCameBetween) {
    struct SBetween {
        const char* name;
        std::function<void(SScene&)> run;
        bool mapKept;  // the light map's rows left as they were
    };
    const std::vector<SBetween> between = {
        {"nothing", [](SScene&) {}, true},
        {"presented", [](SScene& s) { s.device->Present(); }, true},
        {"the view drawn", [](SScene& s) { s.DrawView(); }, true},
        {"half the light map copied into the page",
         [](SScene& s) {
             const gfx::Rect half{0, 0, 16, 8};
             s.device->StretchRect(s.Level(s.spare), &half, s.Level(s.page), &half,
                                   gfx::kFilterPoint);
         },
         true},
        {"the light map's rows taken by a whole copy into the page",
         [](SScene& s) {
             s.device->StretchRect(s.Level(s.spare), nullptr, s.Level(s.page), nullptr,
                                   gfx::kFilterPoint);
         },
         false},
        {"the page copied into the light map",
         [](SScene& s) {
             s.device->StretchRect(s.Level(s.page), nullptr, s.Level(s.spare), nullptr,
                                   gfx::kFilterPoint);
         },
         false},
        {"the light map updated from the page",
         [](SScene& s) { s.device->UpdateTexture(s.page, s.spare); }, false},
        {"a quad on the light map",
         [](SScene& s) { s.Quad(s.Level(s.spare), nullptr, 2, 2, 7, 9, 0x80FF8040u); }, false},
        {"a part of the light map cleared",
         [](SScene& s) {
             const gfx::Viewport part{2, 3, 5, 6, 0, 1};
             s.Clear(s.Level(s.spare), 0xFF405060u, &part);
         },
         false},
        {"the light map locked and written",
         [](SScene& s) {
             gfx::LockedRect r{};
             if (s.device->LockRect(s.spare, 0, nullptr, &r) != gfx::Result::kOk) return;
             static_cast<uint32_t*>(r.bits)[90] = 0xFF00FF00u;
             s.device->UnlockRect(s.spare, 0);
         },
         false},
    };
    struct SAgain {
        const char* name;
        std::function<void(SLightMap&)> change;
        bool same;  // the same pixels drawn
    };
    const std::vector<SAgain> again = {
        {"the same", [](SLightMap&) {}, true},
        {"the circle off the map moved", [](SLightMap& m) { m.circle[2][0] = 44; }, true},
        {"a circle moved on the map", [](SLightMap& m) { m.circle[0][1] = 6.5f; }, false},
        {"the cover in another colour", [](SLightMap& m) { m.cover = 0xFF101010u; }, false},
        {"the circles in another colour", [](SLightMap& m) { m.circles = 0xC0FFE0A1u; }, false},
        {"the circles drawn opaque", [](SLightMap& m) { m.blended = false; }, false},
    };
    for (const SBetween& step : between)
        for (const SAgain& second : again) {
            int64_t repeated[2] = {};
            const auto seen = ReadHeldAndNot([&](SScene& s, bool hold) {
                s.DrawView();
                SLightMap map;
                DrawLightMap(s, map);
                step.run(s);
                second.change(map);
                DrawLightMap(s, map);
                repeated[hold] = gfx::SoftDeviceCoversRepeated(*s.device);
            });
            EXPECT_EQ(seen[true], seen[false]) << step.name << ", then " << second.name;
            EXPECT_EQ(repeated[false], 0);
            EXPECT_EQ(repeated[true], step.mapKept && second.same ? 1 : 0)
                << step.name << ", then " << second.name;
        }
}

// Opaque black drawn whole onto `onto` by (source colour, one): every pixel made opaque, its
// colour kept, as a frame's picture is just before its copy to the window.
void MakeOpaque(SScene& s, gfx::Surface* onto) {
    s.device->SetRenderState(gfx::kRsSrcBlend, gfx::kBlendSrcColor);
    s.device->SetRenderState(gfx::kRsDestBlend, gfx::kBlendOne);
    s.Quad(onto, nullptr, 0, 0, 16, 16, 0xFF000000u);
    s.device->SetRenderState(gfx::kRsSrcBlend, gfx::kBlendSrcAlpha);
    s.device->SetRenderState(gfx::kRsDestBlend, gfx::kBlendInvSrcAlpha);
}

// The view made opaque, then read or changed by one step and then another: every surface reads
// as with the fix drawn at once, whether a copy of the view takes its rows or (the view having
// needed its rows back before) copies them, whole or in part.
TEST(SoftDeviceHeldDraws, APictureMadeOpaqueReadsAsDrawnWhateverComesAfter) {
    std::vector<SStep> steps = Steps();
    steps.push_back({"half the view copied into the spare", [](SScene& s) {
                         const gfx::Rect half{0, 4, 16, 12};
                         s.device->StretchRect(s.view, &half, s.Level(s.spare), &half,
                                               gfx::kFilterPoint);
                     }});
    steps.push_back({"the view copied onto itself shifted", [](SScene& s) {
                         const gfx::Rect from{0, 0, 8, 8}, to{4, 4, 12, 12};
                         s.device->StretchRect(s.view, &from, s.view, &to, gfx::kFilterPoint);
                     }});
    steps.push_back({"the view made opaque again", [](SScene& s) { MakeOpaque(s, s.view); }});
    for (bool rowsNeeded : {false, true})
        for (size_t first = 0; first < steps.size(); ++first)
            for (size_t second = 0; second < steps.size(); ++second) {
                const auto seen = ReadHeldAndNot([&](SScene& s, bool) {
                    s.DrawView();
                    if (rowsNeeded) {  // its rows taken by a copy, then drawn on
                        s.CopyViewIntoItsTexture();
                        s.Quad(s.view, nullptr, 3, 3, 9, 7, 0x80FF8040u);
                    }
                    MakeOpaque(s, s.view);
                    steps[first].run(s);
                    steps[second].run(s);
                });
                EXPECT_EQ(seen[true], seen[false])
                    << (rowsNeeded ? "rows needed before; " : "") << "after " << steps[first].name
                    << ", then " << steps[second].name;
            }
}

// `from` drawn onto `onto` texel for pixel by (src, dest): one quad, or its top and bottom
// halves, which the device draws each at once.
void DrawWhole(SScene& s, gfx::Surface* onto, gfx::Texture* from, uint32_t src, uint32_t dest,
               bool whole) {
    gfx::GfxDevice& d = *s.device;
    d.SetRenderTarget(0, onto);
    d.SetTexture(0, from);
    d.SetRenderState(gfx::kRsSrcBlend, src);
    d.SetRenderState(gfx::kRsDestBlend, dest);
    const auto part = [&](float top, float bottom, float v0, float v1) {
        const uint32_t c = 0xFFFFFFFFu;
        const ScreenVertex tl{-0.5f, top, 0, 1, c, 0, v0}, tr{15.5f, top, 0, 1, c, 1, v0},
            bl{-0.5f, bottom, 0, 1, c, 0, v1}, br{15.5f, bottom, 0, 1, c, 1, v1};
        const ScreenVertex v[6] = {tl, tr, br, br, bl, tl};
        d.DrawPrimitiveUP(gfx::Primitive::kTriangleList, 2, v, sizeof(ScreenVertex));
    };
    if (whole) {
        part(-0.5f, 15.5f, 0, 1);
    } else {
        part(-0.5f, 7.5f, 0, 0.5f);
        part(7.5f, 15.5f, 0.5f, 1);
    }
    d.SetTexture(0, nullptr);
    d.SetRenderState(gfx::kRsSrcBlend, gfx::kBlendSrcAlpha);
    d.SetRenderState(gfx::kRsDestBlend, gfx::kBlendInvSrcAlpha);
    d.SetRenderTarget(0, d.GetBackBuffer());
}

// One texel of `t` set through a lock.
void WriteTexel(SScene& s, gfx::Texture* t, int at, uint32_t value) {
    gfx::LockedRect r{};
    if (s.device->LockRect(t, 0, nullptr, &r) != gfx::Result::kOk) return;
    static_cast<uint32_t*>(r.bits)[at] = value;
    s.device->UnlockRect(t, 0);
}

// A dark level's frame: the room's picture (the page) over the view, the light map drawn and
// multiplied over the view, the view made opaque and copied into its texture. Drawn whole, the
// over and the multiply go in one pass, which finds the light map's black again only when its
// rows changed and knows the view opaque while its rows stay as the copy left them. `read`,
// when given, takes the view as the multiply leaves it, its alpha before the opaque fix.
void DarkFrame(SScene& s, const SLightMap& map, bool whole,
               std::vector<std::vector<uint32_t>>* read = nullptr,
               const std::function<void(SScene&)>& beforeMultiply = nullptr) {
    DrawWhole(s, s.view, s.page, gfx::kBlendOne, gfx::kBlendInvSrcAlpha, whole);
    DrawLightMapInto(s, map);
    if (beforeMultiply) beforeMultiply(s);
    DrawWhole(s, s.view, s.spare, gfx::kBlendDestColor, gfx::kBlendZero, whole);
    if (read) read->push_back(s.Read(s.view));
    MakeOpaque(s, s.view);
    s.CopyViewIntoItsTexture();
}

// Frames of a dark level, with a step between two of them (or between one's light map and its
// multiply) and the light map kept or changed: every surface reads as after the same frames
// drawn in halves.
TEST(SoftDeviceHeldDraws, ADarkLevelsFramesReadAsDrawnInHalvesWhateverComesBetween) {
    std::vector<SStep> between = {
        {"nothing", [](SScene&) {}},
        {"presented", [](SScene& s) { s.device->Present(); }},
        {"a quad on the light map's black",  // where the circles leave it
         [](SScene& s) { s.Quad(s.Level(s.spare), nullptr, 9, 0, 15, 4, 0x80FF8040u); }},
        {"the light map locked and written",  // in its black
         [](SScene& s) { WriteTexel(s, s.spare, 20, 0xFF00FF00u); }},
        {"the page copied into the light map",
         [](SScene& s) {
             s.device->StretchRect(s.Level(s.page), nullptr, s.Level(s.spare), nullptr,
                                   gfx::kFilterPoint);
         }},
        {"a translucent quad on the view",
         [](SScene& s) { s.Quad(s.view, nullptr, 1, 2, 11, 9, 0x80FF8040u); }},
        {"a translucent quad drawn into the view by (one, zero)",
         [](SScene& s) {
             s.device->SetRenderState(gfx::kRsSrcBlend, gfx::kBlendOne);
             s.device->SetRenderState(gfx::kRsDestBlend, gfx::kBlendZero);
             s.Quad(s.view, nullptr, 3, 1, 14, 6, 0x40FF8040u);
             s.device->SetRenderState(gfx::kRsSrcBlend, gfx::kBlendSrcAlpha);
             s.device->SetRenderState(gfx::kRsDestBlend, gfx::kBlendInvSrcAlpha);
         }},
        {"the view locked and filled", [](SScene& s) { s.Fill(s.view, 7); }},
        {"the view's rows taken by a copy",
         [](SScene& s) {
             s.device->StretchRect(s.view, nullptr, s.other, nullptr, gfx::kFilterPoint);
         }},
    };
    for (const SStep& step : Steps())
        between.push_back(step);
    const std::vector<std::function<void(SLightMap&)>> changes = {
        [](SLightMap&) {}, [](SLightMap& m) { m.circle[0][1] = 9.5f; },
        [](SLightMap& m) { m.cover = 0xFF101010u; },
        [](SLightMap& m) {  // white circles, wide enough for blocks all white
            m.circles = 0xFFFFFFFFu;
            m.blended = false;
        }};
    for (bool readViews : {false, true})
        for (bool midFrame : {false, true})
            for (const SStep& step : between)
                for (size_t change = 0; change < changes.size(); ++change) {
                    std::vector<std::vector<uint32_t>> seen[2];
                    for (bool whole : {false, true}) {
                        SScene s;
                        SLightMap map;
                        for (int frame = 0; frame < 5; ++frame) {
                            if (frame == 3) changes[change](map);
                            if (frame == 3 && !midFrame) step.run(s);
                            DarkFrame(s, map, whole, readViews ? &seen[whole] : nullptr,
                                      frame == 3 && midFrame ? step.run : nullptr);
                            s.device->Present();
                        }
                        for (std::vector<uint32_t>& surface : Surfaces(s))
                            seen[whole].push_back(std::move(surface));
                    }
                    EXPECT_EQ(seen[true], seen[false])
                        << step.name << (midFrame ? " before the multiply" : "") << ", change "
                        << change << (readViews ? ", views read" : "");
                }
}

// A frame's picture: the room's picture (the page) drawn over the view, sprites on it when
// `sprites`, the view made opaque, copied into its texture and that shown on the window. Drawn
// whole, the over reads the view's pixels where the last frame's copy took them, and a view
// known opaque after it is not made opaque again.
void PictureFrame(SScene& s, bool whole, bool sprites,
                  const std::function<void(SScene&)>& beforeFix) {
    DrawWhole(s, s.view, s.page, gfx::kBlendOne, gfx::kBlendInvSrcAlpha, whole);
    if (sprites) s.Quad(s.view, s.spare, 2, 1, 9, 6, 0xFFFFFFFFu);
    if (beforeFix) beforeFix(s);
    MakeOpaque(s, s.view);
    s.CopyViewIntoItsTexture();
    DrawWhole(s, s.device->GetBackBuffer(), s.copy, gfx::kBlendOne, gfx::kBlendZero, true);
    s.device->Present();
}

// Frames of the picture with a step between two of them (or before one's opaque fix): every
// frame shows, and every surface reads, as after the same frames drawn in halves.
TEST(SoftDeviceHeldDraws, APicturesFramesShowAsDrawnInHalvesWhateverComesBetween) {
    std::vector<SStep> between = {
        {"nothing", [](SScene&) {}},
        {"a quad on the view's texture",
         [](SScene& s) { s.Quad(s.Level(s.copy), nullptr, 1, 1, 12, 7, 0x80FF8040u); }},
        {"the view's texture cleared whole", [](SScene& s) { s.Clear(s.Level(s.copy), 0u); }},
        {"the view's texture locked and written",
         [](SScene& s) { WriteTexel(s, s.copy, 20, 0x2000FF00u); }},
        {"the page copied into the view's texture",
         [](SScene& s) {
             s.device->StretchRect(s.Level(s.page), nullptr, s.Level(s.copy), nullptr,
                                   gfx::kFilterPoint);
         }},
        {"the view's texture copied into the other target",
         [](SScene& s) {
             s.device->StretchRect(s.Level(s.copy), nullptr, s.other, nullptr, gfx::kFilterPoint);
         }},
        {"the view made opaque", [](SScene& s) { MakeOpaque(s, s.view); }},
        {"the view's rows taken by a copy",
         [](SScene& s) {
             s.device->StretchRect(s.view, nullptr, s.other, nullptr, gfx::kFilterPoint);
         }},
    };
    for (const SStep& step : Steps())
        between.push_back(step);
    for (bool sprites : {false, true})
        for (bool beforeFix : {false, true})
            for (const SStep& step : between) {
                std::vector<std::vector<uint32_t>> seen[2];
                for (bool whole : {false, true}) {
                    SScene s;
                    KeepingPresenter presenter;
                    s.device->SetPresenter(&presenter);
                    for (int frame = 0; frame < 6; ++frame) {
                        const bool now = frame == 3;
                        if (now && !beforeFix) step.run(s);
                        PictureFrame(s, whole, sprites, now && beforeFix ? step.run : nullptr);
                    }
                    seen[whole] = presenter.shown;
                    for (std::vector<uint32_t>& surface : Surfaces(s))
                        seen[whole].push_back(std::move(surface));
                    s.device->SetPresenter(nullptr);
                }
                EXPECT_EQ(seen[true], seen[false])
                    << step.name << (beforeFix ? " before the opaque fix" : "")
                    << (sprites ? ", sprites drawn" : "");
            }
}

}  // namespace
