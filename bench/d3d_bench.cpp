// 3D throughput: 10,000 lit, depth-tested triangles per frame into a 320 x 240 target shown
// in a 1280 x 960 window, through our device and through Mesa's OpenGL (llvmpipe) with its
// fixed-function lighting, both under SDL's offscreen driver. The fps counters compare them.
#include <SDL.h>
#include <benchmark/benchmark.h>

// Must stand before the GL headers, since glext.h declares functions such as glGenFramebuffers
// only when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/d3d/d3d_lights.h"
#include "engine/graphics/d3d/d3d_primitive.h"
#include "engine/graphics/d3d/d3d_state.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/frame.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/host/window.h"

namespace {

constexpr int kTriangles = 10000;
constexpr int kTargetW = 320, kTargetH = 240;
constexpr int kWindowW = 1280, kWindowH = 960;

// Small facing triangles scattered through a box in front of the camera, overlapping in
// depth, each with one normal and a colour: the same vertices for both renderers.
std::vector<S3DVertex> Triangles() {
    std::vector<S3DVertex> out;
    uint32_t s = 2024;
    auto next = [&s](float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 give a fraction from 0 to just below 1, and 24 bits
        // fit a float exactly. With s >> 8 at 8388608, the range 6 to 14 gives 10.
        return lo + (hi - lo) * static_cast<float>(s >> 8) / 16777216.0f;
    };
    for (int i = 0; i < kTriangles; ++i) {
        // Declarations like these, and the braced list below, are evaluated left to right, so the
        // random draws fall in the same order with every compiler.
        const float cx = next(-120, 120), cy = next(80, 400), cz = next(-90, 90);
        const float size = next(6, 14);
        // The y part is at most -0.2, so the length can't be zero in the division below and each
        // normal leans towards the camera, which sits at negative y.
        float n[3] = {next(-1, 1), next(-1, -0.2f), next(-1, 1)};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& k : n)
            k /= len;
        s = s * 1664525u + 1013904223u;
        const uint32_t colour = 0xFF000000u | (s >> 8);
        const float corners[3][2] = {{-size, -size}, {size, -size}, {0, size}};
        // The 0.3 tilts each triangle in depth: at size 10 the lower corners lie 3 nearer than the
        // centre and the tip 3 farther.
        for (const auto& c : corners)
            out.push_back({cx + c[0], cy + c[1] * 0.3f, cz + c[1], n[0], n[1], n[2], colour, 0, 0});
    }
    return out;
}

// The camera looks along +y with z up. Both renderers build their view from these three vectors.
const float kEye[3] = {0, -60, 40}, kAt[3] = {0, 200, 0}, kUp[3] = {0, 0, 1};

void SetLights() {
    // Colours here are 0xBBGGRR. RunOpenGl repeats these lights by hand, so a change here needs
    // the same change there.
    Light_DefineAmbient(0x302828);
    Light_DefineDirection(0, 0.3f, 1, -0.5f, 0xC0C0C0);
    Light_DefinePoint(1, 40, 120, 60, 300, 0x60A0FF);
    Light_Enable(0, true);
    Light_Enable(1, true);
}

void RunDevice(benchmark::State& state, bool present) {
    // Set before the window exists, so its surface is made without acceleration.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    host::WindowOptions options;
    options.width = kWindowW;
    options.height = kWindowH;
    options.title = "3D bench";
    options.resizable = false;
    std::string error;
    auto window = host::Window::Create(options, &error);
    if (!window) return state.SkipWithError(("no window: " + error).c_str());
    if (!GR_D3D_Init(window.get(), kTargetW, kTargetH, 0))
        return state.SkipWithError("device start-up failed");
    const std::vector<S3DVertex> vertices = Triangles();
    int64_t frames = 0;
    for (auto _ : state) {
        GR_D3D_BeginFrame();
        // A frame unlike the last (one step of the background), so the device draws it in full.
        GR_D3D_Clear(0xFF102030u ^ static_cast<uint32_t>(frames & 1), 1.0f, 7);
        Draw_Set3DMode(true);
        D3D_SetProjectionExt(kEye, kAt, kUp, 60, 4.0f / 3.0f, 1, 1000);
        Draw_SetLighting(true);
        SetLights();
        // Returns memory for 30,000 vertices, which the copy fills in one go because S3DVertex has
        // the layout of this vertex format.
        void* room = GR_D3D_ReserveVertices(kPrimTriangleList, nullptr, kVertexPosNormalColourUV,
                                            static_cast<int>(vertices.size()));
        std::memcpy(room, vertices.data(), vertices.size() * sizeof(S3DVertex));
        // The batch is flushed while lighting and the 3D projection are still on; both are
        // switched off straight after.
        GR_D3D_FlushBatch();
        Draw_SetLighting(false);
        Draw_Set3DMode(false);
        GR_D3D_EndFrame(present);
        ++frames;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // The device goes before its window, which is destroyed when the function returns.
    GR_D3D_Shutdown();
}

void BM_DeviceLitTriangles(benchmark::State& state) {
    RunDevice(state, true);
}
void BM_DeviceLitTrianglesDrawOnly(benchmark::State& state) {
    RunDevice(state, false);
}

// Mesa's fixed-function pipeline with the same matrices, lights and vertex array: lighting
// in eye space from the vertex colour, depth test, Gouraud shading, no culling.
void RunOpenGl(benchmark::State& state, bool present) {
    // Has to be set before the context is made. The compatibility profile keeps the fixed-function
    // calls used below, which a core profile lacks.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_Window* window = SDL_CreateWindow("3D bench GL", 0, 0, kWindowW, kWindowH,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return state.SkipWithError(SDL_GetError());
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        SDL_DestroyWindow(window);
        return state.SkipWithError(SDL_GetError());
    }
    // Without this, buffer swaps could wait for the display and cap the frame rate.
    SDL_GL_SetSwapInterval(0);
    // Shows in the results which renderer really ran, as that depends on the machine.
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // Drawing goes to an offscreen framebuffer of the target's size, so both renderers fill the
    // same number of pixels.
    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kTargetW, kTargetH);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kTargetW, kTargetH);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return state.SkipWithError("no framebuffer object");
    }
    const std::vector<S3DVertex> vertices = Triangles();
    SMatrix view, projection;
    Matrix_BuildLookAt(view, kEye, kAt, kUp);
    // This takes the angle in radians, while the device's projection call is given 60 directly.
    Matrix_BuildPerspectiveFov(projection, 60 * kDegToRad, 4.0f / 3.0f, 1, 1000);
    // Row-vector matrices stored row by row are what the column-major loader expects.
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.m);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(view.m);
    const GLfloat ambient[4] = {0x28 / 255.0f, 0x28 / 255.0f, 0x30 / 255.0f, 1};
    // A w of 0 makes a directional light, and GL wants the vector towards it, so the direction in
    // SetLights (0.3, 1, -0.5) is negated.
    const GLfloat towards[4] = {-0.3f, -1, 0.5f, 0}, white[4] = {0.75f, 0.75f, 0.75f, 1};
    const GLfloat point[4] = {40, 120, 60, 1}, blue[4] = {1, 0.63f, 0.38f, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    // GL transforms a light's position by the modelview matrix current at this call, so the view
    // matrix must already be loaded.
    glLightfv(GL_LIGHT0, GL_POSITION, towards);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_POSITION, point);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, blue);
    // With GL's default constant term of 1, the light fades as 1 / (1 + d / 300): half strength at
    // distance 300.
    glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 1.0f / 300);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_LIGHTING);
    // Chosen before colour material is enabled, because the default mode would let the current
    // colour overwrite the ambient material as well.
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    // GL reads these arrays from program memory at each draw, so vertices must stay alive and
    // unmoved through the loop.
    const auto* base = reinterpret_cast<const uint8_t*>(vertices.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(S3DVertex), base);
    glNormalPointer(GL_FLOAT, sizeof(S3DVertex), base + 12);
    // The colour follows six floats, hence offset 24. Its 0xAARRGGBB value lies in little-endian
    // memory as blue, green, red, alpha, which GL_BGRA matches.
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(S3DVertex), base + 24);
    glViewport(0, 0, kTargetW, kTargetH);
    int64_t frames = 0;
    for (auto _ : state) {
        // Presenting leaves the window bound for drawing, so the offscreen framebuffer is bound
        // again for each frame.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glClearColor(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        if (present) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            // Scales by exactly 4 each way, 320 x 240 to 1280 x 960, so nearest sampling repeats
            // whole pixels.
            glBlitFramebuffer(0, 0, kTargetW, kTargetH, 0, 0, kWindowW, kWindowH,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            SDL_GL_SwapWindow(window);
        }
        // GL may only queue the work. Waiting here charges each frame's full cost to its own
        // iteration, above all when nothing is presented.
        glFinish();
        ++frames;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // These deletes need the context current, so they come before it goes, and the window goes
    // last.
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &fbo);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}

void BM_LlvmpipeLitTriangles(benchmark::State& state) {
    RunOpenGl(state, true);
}
void BM_LlvmpipeLitTrianglesDrawOnly(benchmark::State& state) {
    RunOpenGl(state, false);
}

}  // namespace

// Wall-clock time is used because llvmpipe rasterises on worker threads, whose work the main
// thread's CPU time would miss. The fps counters are then rates per real second.
BENCHMARK(BM_DeviceLitTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeviceLitTrianglesDrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LlvmpipeLitTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LlvmpipeLitTrianglesDrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
