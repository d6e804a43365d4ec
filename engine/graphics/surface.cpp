// The surface table, the saved-state stack behind surface_set_target, surface drawing through
// the texture draws, and reading and copying render-target texels.
#include "engine/graphics/surface.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/code/code_error.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/graphics/graphics_hooks.h"
#include "engine/texture/texture_draw.h"
#include "engine/texture/texture_table.h"

namespace {

// Keeps surfaces in a table by id, each backed by a render-target texture, and tracks which ids
// sit in the four target slots. Setting slot 0 pushes the viewport, view, perspective flag and
// slot ids on a stack, and a reset pops and restores them, so the two must be paired. Drawing
// looks up the surface's texture and hands it to the texture draws. Calls that free, switch, read
// or copy targets flush the batch first, so that pending shapes land where they were meant to.
constexpr float kSurfaceDegToRad = 0.0174532924f;

// What a target-0 set replaces, restored by the matching reset.
struct SSavedState {
    gfx::Viewport viewport;
    // Whole numbers, so a fraction in the view is dropped when it is saved.
    int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0, viewAngle = 0;
    bool perspective = false;
    int targets[4] = {-1, -1, -1, -1};
};

struct SSurfaceModule {
    std::map<int, std::unique_ptr<SSurface>> table;
    int nextId = 0;  // only grows, so a freed id is never handed out again
    int targets[4] = {-1, -1, -1, -1};
    std::vector<SSavedState> saved;
};

SSurfaceModule g_surfaces;
// Never reset, so that no stamp is handed out twice in a run, even across games.
uint64_t g_lastWriteStamp = 0;

// Stamps start at 1, which leaves 0 free to mean that no stamp can be given.
void MarkWritten(SSurface* s) {
    s->writes = ++g_lastWriteStamp;
}

bool IsTarget(int id) {
    return std::find(std::begin(g_surfaces.targets), std::end(g_surfaces.targets), id) !=
           std::end(g_surfaces.targets);
}

// The application surface is the run's; its id and size are kept in the run's record.
bool IsApplicationSurface(int id) {
    const uint32_t* app = Graphics_Hooks().applicationSurfaceId;
    return app && static_cast<uint32_t>(id) == *app;
}

void SetApplicationSize(int id, int width, int height) {
    if (!IsApplicationSurface(id)) return;
    *Graphics_Hooks().applicationSurfaceWidth = width;
    *Graphics_Hooks().applicationSurfaceHeight = height;
}

SDeviceTexture* DeviceTextureOf(const SSurface* s) {
    return s ? Texture_GetDeviceTexture(s->texture) : nullptr;
}

}  // namespace

// A negative id makes a new entry; any other id must already be in the table and gets a new
// texture, which is how a resize works. Returns the id, or -1 on failure.
int Surface_Create(int width, int height, int id) {
    SSurface* s = nullptr;
    if (id < 0) {
        id = g_surfaces.nextId;
        while (g_surfaces.table.count(id))
            ++id;
        auto made = std::make_unique<SSurface>();
        made->id = id;
        s = made.get();
        g_surfaces.table[id] = std::move(made);
        g_surfaces.nextId = id + 1;
    } else {
        s = Surface_Get(id);
        if (!s) return -1;
    }
    const int texture = Texture_CreateEmpty(width, height, true);
    // An id without a device texture behind it counts as a failure too. The entry is erased even
    // when it existed before, so pointers to it are dead after -1 is returned.
    if (texture < 0 || !Texture_GetDeviceTexture(texture)) {
        if (texture >= 0) Texture_Free(texture);
        g_surfaces.table.erase(id);
        SetApplicationSize(id, 1, 1);
        return -1;
    }
    s->texture = texture;
    s->width = width;
    s->height = height;
    MarkWritten(s);
    SetApplicationSize(id, width, height);
    return id;
}

SSurface* Surface_Get(int id) {
    auto it = g_surfaces.table.find(id);
    return it == g_surfaces.table.end() ? nullptr : it->second.get();
}

bool Surface_Exists(int id) {
    return Surface_Get(id) != nullptr;
}

uint64_t Surface_WriteStamp(int id) {
    const SSurface* s = Surface_Get(id);
    // While a surface is a target any draw may change it, so it gets 0 instead of a stamp that
    // would soon be out of date.
    return s && !IsTarget(id) ? s->writes : 0;
}

std::vector<int> Surface_Ids() {
    std::vector<int> ids;
    for (const auto& [id, surface] : g_surfaces.table)
        ids.push_back(id);
    return ids;
}

int Surface_GetWidth(int id) {
    const SSurface* s = Surface_Get(id);
    if (!s) return -1;
    // The application surface's size comes from the run's record, not from its table entry.
    return IsApplicationSurface(id) ? *Graphics_Hooks().applicationSurfaceWidth : s->width;
}

int Surface_GetHeight(int id) {
    const SSurface* s = Surface_Get(id);
    if (!s) return -1;
    return IsApplicationSurface(id) ? *Graphics_Hooks().applicationSurfaceHeight : s->height;
}

int Surface_GetTexture(int id) {
    const SSurface* s = Surface_Get(id);
    return s ? s->texture : -1;
}

// Frees the texture but leaves the entry in the table with texture -1; the caller must then erase
// it or give it a new texture.
SSurface* Surface_Release(int id) {
    SSurface* s = Surface_Get(id);
    if (!s) return nullptr;
    // A surface in use as a target is taken off before its texture goes.
    if (IsTarget(id)) Surface_ResetTarget();
    if (s->texture >= 0) Texture_Free(s->texture);
    s->texture = -1;
    MarkWritten(s);
    return s;
}

void Surface_Free(int id, bool force) {
    // The application surface is kept unless the caller forces it.
    if (IsApplicationSurface(id) && !force) return;
    GR_D3D_FlushBatch();
    if (!Surface_Release(id)) return;
    g_surfaces.table.erase(id);
}

bool Surface_Resize(int id, int width, int height) {
    GR_D3D_FlushBatch();
    SSurface* s = Surface_Release(id);
    if (!s) return false;
    s->texture = -1;
    const int empty = IsApplicationSurface(id) ? 1 : 0;
    s->width = s->height = empty;
    // The id survives a resize but the contents do not. If the new texture cannot be made, the
    // entry is gone as well.
    return Surface_Create(width, height, id) >= 0;
}

// Clears the table, the slots and the saved states together, so no slot or saved state names a
// freed surface. nextId is kept, so later surfaces still get new ids.
void Surface_FreeAll() {
    for (auto& [id, s] : g_surfaces.table)
        if (s->texture >= 0) Texture_Free(s->texture);
    g_surfaces.table.clear();
    std::fill(std::begin(g_surfaces.targets), std::end(g_surfaces.targets), -1);
    g_surfaces.saved.clear();
    const SGraphicsHooks& hooks = Graphics_Hooks();
    if (hooks.applicationSurfaceId) *hooks.applicationSurfaceId = hooks.noApplicationSurface;
}

bool Surface_SetTarget(int index, int id) {
    if (index < 0 || index > 3 || !GR_D3D_Device()) return false;
    // Pending vertices belong to the old target and must be drawn before the switch.
    GR_D3D_FlushBatch();
    SSurface* s = Surface_Get(id);
    if (!s) return false;
    if (g_surfaces.targets[index] == id) return true;
    SDeviceTexture* texture = DeviceTextureOf(s);
    if (!texture) return false;
    if (static_cast<int>(g_surfaces.saved.size()) >= kSurfaceStateStackDepth) return false;
    MarkWritten(s);
    // Slots 1 to 3 save nothing of their own; their ids are stored with the next slot 0 set.
    if (index > 0) {
        g_surfaces.targets[index] = id;
        return GR_D3D_SetRenderTarget(index, texture);
    }
    if (!GR_D3D_PushRenderTargets()) {
        Code_Error_Show(
            "surface stack is full - ensure surface_reset_target() is called for each "
            "surface_set_target().",
            false);
        return false;
    }
    SSavedState state;
    state.viewport = GR_D3D_GetViewport();
    float x, y, w, h, angle;
    GR_D3D_GetView2D(x, y, w, h, angle);
    state.viewX = static_cast<int>(x), state.viewY = static_cast<int>(y);
    state.viewWidth = static_cast<int>(w), state.viewHeight = static_cast<int>(h);
    state.viewAngle = static_cast<int>(angle);
    state.perspective = Draw_GetPerspective();
    // Must run before targets[0] takes the new id, or the reset would bring back the wrong one.
    std::copy(std::begin(g_surfaces.targets), std::end(g_surfaces.targets), state.targets);
    g_surfaces.saved.push_back(state);
    if (!GR_D3D_SetRenderTarget(0, texture)) return false;
    GR_D3D_SetViewport(0, 0, s->width, s->height);
    // The new view matches the surface one to one, with its origin at the top left corner and no
    // rotation.
    GR_D3D_SetView2D(0, 0, static_cast<float>(s->width), static_cast<float>(s->height), 0);
    g_surfaces.targets[0] = id;
    return true;
}

bool Surface_SetMainTarget(int id) {
    return Surface_SetTarget(0, id);
}

bool Surface_ResetTarget() {
    if (!GR_D3D_Device()) return false;
    GR_D3D_FlushBatch();
    if (!GR_D3D_PopRenderTarget()) return false;
    // With nothing saved there is no view to restore, so only slot 0 is cleared and the call
    // reports false.
    if (g_surfaces.saved.empty()) {
        g_surfaces.targets[0] = -1;
        return false;
    }
    // A copy, because pop_back destroys the element.
    const SSavedState state = g_surfaces.saved.back();
    g_surfaces.saved.pop_back();
    Draw_SetPerspective(state.perspective);
    // The slot ids are back in place before the GUI hook runs, so the hook sees the restored
    // targets.
    std::copy(std::begin(state.targets), std::end(state.targets), g_surfaces.targets);
    // The saved view is the room's; the GUI layer draws with its own projection.
    const SGraphicsHooks& hooks = Graphics_Hooks();
    if (!hooks.reapplyGuiView || !hooks.reapplyGuiView()) {
        GR_D3D_SetViewport(state.viewport.x, state.viewport.y, state.viewport.width,
                           state.viewport.height);
        GR_D3D_SetView2D(static_cast<float>(state.viewX), static_cast<float>(state.viewY),
                         static_cast<float>(state.viewWidth), static_cast<float>(state.viewHeight),
                         static_cast<float>(state.viewAngle));
    }
    Draw_InvalidateClipRect();
    return true;
}

int Surface_CurrentTarget(int index) {
    return index >= 0 && index < 4 ? g_surfaces.targets[index] : -1;
}

int Surface_StateStackDepth() {
    return static_cast<int>(g_surfaces.saved.size());
}

bool Surface_Draw(int id, float x, float y) {
    const SSurface* s = Surface_Get(id);
    return s && Texture_Draw(s->texture, x, y);
}

bool Surface_DrawExt(int id, float x, float y, float xScale, float yScale, float rotation,
                     uint32_t colour, float alpha) {
    const SSurface* s = Surface_Get(id);
    // The rotation arrives in degrees and is passed on in radians.
    return s && Texture_DrawExt(s->texture, 0, 0, x, y, xScale, yScale, rotation * kSurfaceDegToRad,
                                colour, alpha);
}

bool Surface_DrawStretched(int id, float x, float y, float w, float h, uint32_t colour,
                           float alpha) {
    const SSurface* s = Surface_Get(id);
    if (!s) return false;
    // An empty size counts as drawn, not as an error. The negated test also catches NaN and, with
    // the size checks, keeps the divisions below from dividing by zero.
    if (!(w > 0 && h > 0) || s->width <= 0 || s->height <= 0) return true;
    return Texture_DrawExt(s->texture, 0, 0, x, y, w / static_cast<float>(s->width),
                           h / static_cast<float>(s->height), 0, colour, alpha);
}

bool Surface_DrawPart(int id, float left, float top, float w, float h, float x, float y,
                      float xScale, float yScale, uint32_t colour, float alpha) {
    const SSurface* s = Surface_Get(id);
    return s &&
           Texture_DrawPart(s->texture, left, top, w, h, x, y, xScale, yScale, 0, colour, alpha);
}

bool Surface_DrawGeneral(int id, float left, float top, float w, float h, float x, float y,
                         float xScale, float yScale, float rotation, uint32_t c1, uint32_t c2,
                         uint32_t c3, uint32_t c4, float alpha) {
    const SSurface* s = Surface_Get(id);
    return s && Texture_DrawGeneral(s->texture, left, top, w, h, x, y, xScale, yScale,
                                    rotation * kSurfaceDegToRad, c1, c2, c3, c4, alpha);
}

bool Surface_DrawTiled(int id, float x, float y, float xScale, float yScale, uint32_t colour,
                       float alpha) {
    const SSurface* s = Surface_Get(id);
    if (!s) return false;
    int roomWidth = 0, roomHeight = 0;
    const SGraphicsHooks& hooks = Graphics_Hooks();
    // Without a known room size both sides are passed as 0.
    if (!hooks.roomSize || !hooks.roomSize(&roomWidth, &roomHeight)) roomWidth = roomHeight = 0;
    return Texture_DrawTiled(s->texture, 0, 0, x, y, xScale, yScale, true, true, 0, 0, roomWidth,
                             roomHeight, colour, alpha);
}

// w and h are in and out: on return they give the size of the pixel block, which may be smaller
// than requested. An empty vector means nothing was read.
std::vector<uint32_t> Graphics_ReadTextureRegion(SDeviceTexture* texture, int x, int y, int& w,
                                                 int& h) {
    GR_D3D_FlushBatch();
    gfx::GfxDevice* d = GR_D3D_Device();
    x = std::max(x, 0), y = std::max(y, 0);
    if (!d || !texture || w <= 0 || h <= 0) return {};
    // n and m are the part that exists. Reading 20 wide from x = 90 of a texture 100 wide gives n
    // = 10, and the other 10 columns stay 0.
    const int n = std::min(w, texture->Width() - x), m = std::min(h, texture->Height() - y);
    if (n <= 0 || m <= 0) return {};
    // Clear pixels beyond the edge keep a requested size that a texture could have; a larger
    // side (a script's mistake) would only allocate emptiness, so it keeps the part read.
    if (w > kSurfaceLargestSide) w = n;
    if (h > kSurfaceLargestSide) h = m;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    const gfx::Rect rect{x, y, x + n, y + m};
    if (!texture->renderSurface ||
        d->GetRenderTargetData(texture->renderSurface, rect, pixels.data(), w) != gfx::Result::kOk)
        return {};
    return pixels;
}

void Graphics_CopyTextureRegion(SDeviceTexture* destination, int x, int y, SDeviceTexture* source,
                                int sx, int sy, int w, int h) {
    GR_D3D_FlushBatch();
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d || !destination || !source || !destination->renderSurface || !source->renderSurface)
        return;
    // Each clip moves both corners by the same amount, so source and destination texels stay
    // paired. With sx = -3, x = 5 and w = 10, the copy becomes sx = 0, x = 8 and w = 7.
    if (sx < 0) w += sx, x -= sx, sx = 0;
    if (sy < 0) h += sy, y -= sy, sy = 0;
    if (x < 0) w += x, sx -= x, x = 0;
    if (y < 0) h += y, sy -= y, y = 0;
    // The far edges are clipped last, once both corners are final.
    w = std::min({w, destination->Width() - x, source->Width() - sx});
    h = std::min({h, destination->Height() - y, source->Height() - sy});
    if (w <= 0 || h <= 0) return;
    // Both rectangles have the same size, so the copy does not scale.
    const gfx::Rect from{sx, sy, sx + w, sy + h}, to{x, y, x + w, y + h};
    d->StretchRect(source->renderSurface, &from, destination->renderSurface, &to,
                   gfx::kFilterLinear);
    destination->flags |= kTexFlagTargetDirty;
    // The copy bypasses the target slots, so any surface that owns the destination is found by its
    // texture and stamped here.
    for (auto& [id, s] : g_surfaces.table)
        if (DeviceTextureOf(s.get()) == destination) MarkWritten(s.get());
}
