// A headless device with the 3D, vertex-buffer and vertex-format builtins registered, small
// calls by name, a checker texture and frame reads for comparing two drawings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/graphics/d3d/d3d_functions.h"
#include "engine/graphics/d3d/d3d_lights.h"
#include "engine/graphics/d3d/d3d_state.h"
#include "engine/graphics/d3d/model3d.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/vertex/vertex_buffer.h"
#include "engine/graphics/vertex/vertex_format.h"
#include "engine/graphics/vertex/vertex_format_functions.h"
#include "engine/graphics/vertex/vertex_functions.h"
#include "engine/texture/texture_table.h"
#include "tests/graphics/builtin_call.h"
#include "tests/graphics/graphics_fixture.h"

class D3DTest : public GraphicsTest {
protected:
    static constexpr int kW = 64, kH = 48;

    void SetUp() override {
        StartDevice(kW, kH);
        Texture_Init();
        Draw_ResetColourState();
        D3D_ResetState();
        Light_ResetTable();
        Code_Function_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        InitD3DFunctions();
        InitVertexFunctions();
        InitVertexFormatFunctions();
    }
    void TearDown() override {
        Draw_Set3DMode(false);
        Model3D_FreeAll();
        VertexBuffer_FreeAll();
        VertexFormat_FreeAll();
        VertexFormat_Builder() = SVertexFormatBuilder{};
        Texture_Shutdown();
        Code_Function_FreeAll();
        Code_Error_Reset();
        Draw_ResetColourState();
        GraphicsTest::TearDown();
    }

    static double Call(const char* name, std::initializer_list<double> reals) {
        VMValue v = CallBuiltin(name, reals);
        double x = v.Kind() == KIND_REAL ? v.real : 0;
        VMValue_Free(&v);
        return x;
    }
    static bool Reported(const std::string& text) {
        return CodeErrorState.lastError.find(text) != std::string::npos;
    }

    // A 3D frame: cleared colour and depth, 3D mode, a camera at eye looking at the origin
    // with z up.
    static void Begin3D(float ex, float ey, float ez, uint32_t clear = 0xFF201810u) {
        GR_D3D_Clear(clear, 1.0f, 7);
        Call("d3d_start", {});
        Call("d3d_set_projection_ext",
             {ex, ey, ez, 0, 0, 0, 0, 0, 1, 60, double(kW) / kH, 1, 1000});
    }

    // A 16 x 16 texture id: a two-colour checker of 4-texel squares.
    static int CheckerTexture(uint32_t a = 0xFFE0E0E0u, uint32_t b = 0xFF3060C0u) {
        std::vector<uint32_t> px(16 * 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                px[static_cast<size_t>(y) * 16 + x] = ((x / 4 + y / 4) & 1) ? a : b;
        return Texture_CreateFromDevice(GR_Texture_CreateFromPixels(px.data(), 16, 16, nullptr), 16,
                                        16);
    }

    static std::vector<uint32_t> Frame() {
        GR_D3D_FlushBatch();
        std::vector<uint32_t> got(static_cast<size_t>(kW) * kH);
        gfx::GfxDevice* d = GR_D3D_Device();
        EXPECT_EQ(
            d->GetRenderTargetData(d->GetRenderTarget(0), gfx::Rect{0, 0, kW, kH}, got.data(), kW),
            gfx::Result::kOk);
        return got;
    }
    // How many pixels differ from the clear colour (to see that something was drawn).
    static int Drawn(const std::vector<uint32_t>& frame, uint32_t clear = 0xFF201810u) {
        int n = 0;
        for (uint32_t p : frame)
            n += p != clear;
        return n;
    }
};
