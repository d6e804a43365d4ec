// The frame's room drawing in its fixed order, and the GUI layer's transform.
#include "engine/room/room_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/background/background.h"
#include "engine/base/game_options.h"
#include "engine/base/profile_markers.h"
#include "engine/base/run_state.h"
#include "engine/code/code_error.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/d3d/d3d_state.h"
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/matrix.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/view_mapping.h"
#include "engine/object/draw_instance.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_changes.h"
#include "engine/object/instance_prefetch.h"
#include "engine/object/instance_resources.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/room/application_surface.h"
#include "engine/room/handler_walk.h"
#include "engine/room/plain_draw_cull.h"
#include "engine/room/room_data.h"
#include "engine/room/room_switch.h"
#include "engine/texture/texture_table.h"

namespace {

constexpr int kDrawNormal = 0;
constexpr int kDrawGui = 64;
constexpr int kDrawBegin = 72;
constexpr int kDrawEnd = 73;
constexpr int kDrawGuiBegin = 74;
constexpr int kDrawGuiEnd = 75;
constexpr int kDrawPre = 76;
constexpr int kDrawPost = 77;

constexpr float kInstanceDepthLimit = 11000.0f;
constexpr float kBackgroundDepth = 12000.0f;
constexpr float kForegroundDepth = -12000.0f;
constexpr float kDrawEndDepth = -13000.0f;
constexpr float kParticlesLeft = -1e8f;
constexpr float kGuiOffsetUnset = 2147483648.0f;
constexpr int32_t kFirstInstanceId = 100000;

struct SGuiState {
    int width = -1, height = -1;
    bool maximise = false;
    float xoffset = kGuiOffsetUnset, yoffset = kGuiOffsetUnset;
    float xscale = 1, yscale = 1;
    bool drawing = false;
};

struct SDrawRoomState {
    float viewScaleX = 1, viewScaleY = 1;
    SDeviceTexture* viewTarget = nullptr;  // the texture the view being drawn fills, if any
    SGuiState gui;
    SMatrix guiInverse = SMatrix::Identity();  // as the GUI layer was last set; the touches read it
};

SDrawRoomState g_draw;
SRoomDrawServices g_services;
std::function<void(const SRoomDrawRecord&)> g_recorder;
float g_drawingDepth = 0;  // as asked; the draw state keeps 0 outside 3D mode
CPlainDrawCull g_plainCull;

void SetDrawingDepth(float depth) {
    g_drawingDepth = depth;
    Draw_SetDepth(depth);
}

// The depth of what the room's depth merge draws next. Outside 3D mode every depth set is 0,
// which a walk the cull may pass over in found the draw state holding: setting it changes nothing.
void SetWalkDepth(float depth) {
    g_drawingDepth = depth;
    if (!g_plainCull.DepthStays()) Draw_SetDepth(depth);
}

void Record(ERoomDrawStep step, int id = 0, float value = 0) {
    if (g_recorder)
        g_recorder(SRoomDrawRecord{step, id, value, g_drawingDepth, g_RunGlobals.viewCurrent});
}

uint32_t WindowColour() {
    return g_GameOptions.windowColour | 0xff000000u;
}

void ClearTarget(uint32_t colour, uint32_t flags) {
    Record(ERoomDrawStep::kClear, static_cast<int>(colour), static_cast<float>(flags));
    GR_D3D_Clear(colour, 1.0f, flags);
}

void BackBufferSize(int* width, int* height) {
    const SD3DDisplayState& display = GR_D3D_State();
    *width = display.screenWidth;
    *height = display.screenHeight;
}

SIntRect WindowRect() {
    int w, h;
    BackBufferSize(&w, &h);
    return SIntRect{0, 0, w, h};
}

bool Drawable(const CObjectInstance* instance) {
    // The flags taken together, in one test: the walk asks this of every instance it meets.
    return (static_cast<unsigned>(instance->markedDestroyed) |
            static_cast<unsigned>(instance->deactivated) | (instance->visible ? 0u : 1u)) == 0;
}

bool HasEvent(const CObjectInstance* instance, int type, int subtype) {
    int defining = -1;
    return Object_LookupEvent(instance->objectIndex, type, subtype, &defining) != nullptr;
}

// Walks the active list from the instance down towards its least list depth; the handlers
// may change it, so the next one is taken first.
template <class Act>
void WalkDrawableFrom(CObjectInstance* from, Act&& act) {
    for (CObjectInstance* at = from; at;) {
        CObjectInstance* previous = at->previous;
        if (Drawable(at)) act(at);
        at = previous;
    }
}

// The same walk for the drawable instances that handle an event. When few do, only they are
// visited, in the walk's order; a handler that changes the list, the objects' handlers or an
// instance's object sends the rest of the walk through every instance from where it stands.
template <class Act>
void WalkDrawableHandlers(CRoomData& room, int type, int subtype, Act&& act) {
    const SInstanceList& active = room.lists.active;
    const auto each = [&](CObjectInstance* from) {
        WalkDrawableFrom(from, [&](CObjectInstance* at) {
            if (HasEvent(at, type, subtype)) act(at);
        });
    };
    SFewHandlers few;
    if (!Room_HandlersFromEnd(active, type, subtype, &few)) return each(active.last);
    const uint64_t version = active.version;
    const uint32_t epoch = Object_HandlerEpoch();
    for (CObjectInstance* at : few) {
        CObjectInstance* previous = at->previous;
        if (Drawable(at) && HasEvent(at, type, subtype)) act(at);
        if (active.version != version || Object_HandlerEpoch() != epoch ||
            !Run_ObjectChanges().Empty())
            return each(previous);
    }
}

void DrawLayers(CRoomData& room, const SIntRect& rect, bool foreground) {
    for (int i = 0; i < kRoomBackgroundCount; ++i) {
        const SRoomBackground& layer = room.layers.backgrounds[static_cast<size_t>(i)];
        if (!layer.visible || layer.foreground != foreground) continue;
        const CBackground* background = Background_Data(layer.index);
        if (!background) continue;
        Record(foreground ? ERoomDrawStep::kForeground : ERoomDrawStep::kBackground, i);
        background->DrawTiled(layer.x, layer.y, layer.xscale, layer.yscale, layer.htiled,
                              layer.vtiled, rect.left, rect.top, rect.right - rect.left,
                              rect.bottom - rect.top, static_cast<uint32_t>(layer.blend),
                              layer.alpha);
    }
}

// Real_ToInt32(std::floor(index)), the frame a plain draw takes, without the library's floor for
// the indices instances have: below 2^30 either way the truncation, one less where it rounded up,
// is the floor; a float from 2^24 on is whole already.
int32_t PlainFrame(float index) {
    constexpr float kLimit = 1073741824.0f;
    if (index > -kLimit && index < kLimit) {
        const auto whole = static_cast<int32_t>(index);
        return static_cast<float>(whole) > index ? whole - 1 : whole;
    }
    return Real_ToInt32(std::floor(index));
}

// What an instance's draw may have run: no code at all, or code of an animation's update (a
// skeletal sprite's pose), or its Draw event.
enum class EInstanceDrawn { kNoCode, kMaybeCode, kDrawEvent };

// `found`: what the cull found of it (CPlainDrawCull::Last). A plain draw whose every frame lies
// on the surface takes none of the asks below, which would all answer "draw it".
EInstanceDrawn DrawInstance(CObjectInstance* instance, CPlainDrawCull::EFound found) {
    SetWalkDepth(std::min(instance->depth, kInstanceDepthLimit));
    Record(ERoomDrawStep::kInstance, instance->id);
    // The plain draw takes the floor of the image index, the full one truncates it.
    const float index = instance->imageIndex;
    // A plain frame drawn from its page poses no skeleton: it needs no draw instance.
    if (found != CPlainDrawCull::EFound::kAsk &&
        g_plainCull.DrawLast(instance->spriteIndex, PlainFrame(index), instance->x, instance->y))
        return EInstanceDrawn::kNoCode;
    const bool plainOn = found == CPlainDrawCull::EFound::kPlainOn;
    if (!plainOn && HasEvent(instance, kEventDraw, kDrawNormal)) {
        PerformInstanceEvent(instance, instance, kEventDraw, kDrawNormal);
        return EInstanceDrawn::kDrawEvent;
    }
    // A skeletal sprite drawn now poses this instance's own skeleton; a Draw event's code names
    // its instance itself (draw_self).
    const CDrawInstanceScope drawing(instance);
    IInstanceSprites* sprites = Instance_Sprites();
    if (!sprites) return EInstanceDrawn::kNoCode;
    const bool plain = plainOn || (instance->imageXScale == 1 && instance->imageYScale == 1 &&
                                   instance->imageAngle == 0 && instance->imageBlend == 0xffffff &&
                                   instance->imageAlpha == 1);
    const int32_t frame = Real_ToInt32(plain ? std::floor(index) : std::trunc(index));
    if (!plainOn) {
        // Most of a room drawn onto a view's surface lies off it: such a frame is passed over
        // before the draw's own work, which would end in dropping its quad.
        if (plain &&
            sprites->PlainDrawOffTarget(instance->spriteIndex, frame, instance->x, instance->y))
            return EInstanceDrawn::kNoCode;
        SSpriteFacts facts;
        if (!Instance_SpriteFacts(instance->spriteIndex, &facts)) return EInstanceDrawn::kNoCode;
    }
    sprites->Draw(instance->spriteIndex, frame, instance->x, instance->y, instance->imageXScale,
                  instance->imageYScale, instance->imageAngle,
                  static_cast<uint32_t>(instance->imageBlend), instance->imageAlpha);
    return EInstanceDrawn::kMaybeCode;
}

// The merge's rectangle as the tiles' test compares it.
struct SFloatRect {
    float left, top, right, bottom;
};

// Whether a tile lies on the rectangle: one off it is left out, its depth and all, since the
// next thing drawn sets its own.
bool TileOnRect(const SRunningTile& tile, const SFloatRect& rect) {
    const float x2 = tile.x + static_cast<float>(tile.width) * tile.xscale;
    const float y2 = tile.y + static_cast<float>(tile.height) * tile.yscale;
    const float left = std::min(tile.x, x2), right = std::max(tile.x, x2);
    const float top = std::min(tile.y, y2), bottom = std::max(tile.y, y2);
    return !(rect.right < left || rect.bottom < top || right < rect.left || bottom < rect.top);
}

// One tile on the rectangle at its depth.
void DrawTile(const SRunningTile& tile) {
    SetWalkDepth(std::min(tile.depth, kInstanceDepthLimit));
    const CBackground* background = Background_Data(tile.background);
    if (!background) return;
    Record(ERoomDrawStep::kTile, tile.id);
    background->DrawPart(static_cast<float>(tile.left), static_cast<float>(tile.top),
                         static_cast<float>(tile.width), static_cast<float>(tile.height), tile.x,
                         tile.y, tile.xscale, tile.yscale, static_cast<uint32_t>(tile.blend),
                         tile.alpha);
}

// The walk meets each instance of the frame for the first time: the next one's lines come in
// while this one is tested or drawn.
void Prefetch(const CObjectInstance* next) {
    if (!next) return;
    __builtin_prefetch(next);
    __builtin_prefetch(&next->spriteIndex);
    __builtin_prefetch(&next->x);
}

// The one merge of three sequences, each from the greatest depth down: instances, tiles and
// particle systems. Equal depths: particles before a tile, an instance before a tile and
// before particles.
void Draw_RoomDepthMerge(CRoomData& room, const SIntRect& rect) {
    CObjectInstance* instance = room.lists.active.last;
    size_t tile = 0;
    const bool withParticles =
        g_services.firstParticleDepth && g_services.nextParticleDepth && g_services.drawParticles;
    float particles = withParticles ? g_services.firstParticleDepth() : kParticlesLeft;
    // The room's recorder sees every instance the walk meets, so a recorded walk asks each.
    g_plainCull.BeginWalk(!g_recorder);
    const SFloatRect tileRect{static_cast<float>(rect.left), static_cast<float>(rect.top),
                              static_cast<float>(rect.right), static_cast<float>(rect.bottom)};
    // Each step to the previous instance is one more met.
    CListWalkAhead ahead(&room.lists.active, true, kInstanceLine0 | kInstanceLine1);
    for (;;) {
        while (instance && !Drawable(instance)) {
            instance = instance->previous;
            ahead.Met(instance);
        }
        while (tile < room.layers.tiles.size() && !room.layers.tiles[tile].visible)
            ++tile;
        const bool haveTile = tile < room.layers.tiles.size();
        const bool haveParticles = particles > kParticlesLeft;
        if (!instance && !haveTile && !haveParticles) break;
        const float tileDepth = haveTile ? room.layers.tiles[tile].depth : 0;
        // Whether particles come before an instance of that depth, and likewise the tile: they
        // do for an instance below the greater of their depths that applies (a tile's depth
        // that is not a number comes before none, as its test would find).
        const bool particlesAhead = haveParticles && (!haveTile || particles >= tileDepth);
        float stop = particlesAhead ? particles : -INFINITY;
        if (haveTile && tileDepth > stop) stop = tileDepth;
        const auto before = [stop](const CObjectInstance* at) { return at->depth < stop; };
        // The next drawable instance the walk meets.
        const auto next = [&ahead](CObjectInstance* at) {
            do {
                at = at->previous;
                ahead.Met(at);
            } while (at && !Drawable(at));
            if (at) Prefetch(at->previous);
            return at;
        };
        if (particlesAhead && (!instance || particles > instance->depth)) {
            SetWalkDepth(std::min(particles, kInstanceDepthLimit));
            Record(ERoomDrawStep::kParticles, 0, particles);
            g_services.drawParticles(particles);
            particles = g_services.nextParticleDepth(particles);
        } else if (haveTile && (!instance || tileDepth > instance->depth)) {
            // Tiles run no code and move no instance: the run of them that comes before the
            // instance and the particles is taken here, as the merge would take each in turn.
            // Most lie off the rectangle. What ends the run is read once for it: their draws
            // change none of it.
            const std::vector<SRunningTile>& tiles = room.layers.tiles;
            const bool haveInstance = instance != nullptr;
            const float instanceDepth = haveInstance ? instance->depth : 0;
            const float particlesDepth = particles;
            const bool particlesBeat =
                haveParticles && (!haveInstance || particles > instanceDepth);
            const auto tileNext = [=](float depth) {
                const bool particlesFirst = particlesBeat && particlesDepth >= depth;
                return !particlesFirst && (!haveInstance || depth > instanceDepth);
            };
            const SRunningTile* at = tiles.data() + tile;
            const SRunningTile* const end = tiles.data() + tiles.size();
            do {
                if (TileOnRect(*at, tileRect)) DrawTile(*at);
                ++at;
                while (at != end && !at->visible)
                    ++at;
            } while (at != end && tileNext(at->depth));
            tile = static_cast<size_t>(at - tiles.data());
        } else {
            // The run of instances before the next tile or particles is taken here, as the merge
            // would take each in turn, while their draws run no code: those change nothing the
            // merge reads. Most of them the cull passes over, which changes nothing either.
            for (;;) {
                instance = g_plainCull.PassOver(instance, next, before);
                if (!instance || before(instance)) break;
                // Taken before the draw: a Draw event may change the list.
                CObjectInstance* drawn = instance;
                const CPlainDrawCull::EFound found = g_plainCull.Last();
                instance = instance->previous;
                ahead.Met(instance);
                Prefetch(instance);
                const EInstanceDrawn ran = DrawInstance(drawn, found);
                // A Draw event's code may have changed what the walk read, and any code what the
                // merge reads.
                if (ran == EInstanceDrawn::kDrawEvent) g_plainCull.BeginWalk(!g_recorder);
                if (ran != EInstanceDrawn::kNoCode) break;
                while (instance && !Drawable(instance)) {
                    instance = instance->previous;
                    ahead.Met(instance);
                }
                if (!instance || before(instance)) break;
            }
        }
    }
    GR_D3D_FlushBatch();
}

void ViewProjection(float x, float y, float width, float height, float angle) {
    GR_D3D_SetView2D(x, y, width, height, angle);
}

// The instance a view follows: an id, or the first live instance of an object or its
// descendants; null when there is none.
CObjectInstance* FollowTarget(int32_t target) {
    if (target >= kFirstInstanceId) {
        CObjectInstance* instance = Instance_Lookup(target);
        return instance && !instance->markedDestroyed && !instance->deactivated ? instance
                                                                                : nullptr;
    }
    CObjectType* object = Object_Lookup(target);
    if (!object) return nullptr;
    for (auto* node = object->familyInstances.first; node; node = node->next)
        if (!node->value->markedDestroyed && !node->value->deactivated) return node->value;
    return nullptr;
}

// One axis of the follow: the new view start for a target at t.
float FollowAxis(float t, float start, float size, int border, int speed, int roomSize) {
    float wanted = start;
    if (2.0f * static_cast<float>(border) >= size)
        wanted = t - size * 0.5f;
    else if (t - static_cast<float>(border) < start)
        wanted = t - static_cast<float>(border);
    else if (t + static_cast<float>(border) > start + size)
        wanted = t + static_cast<float>(border) - size;
    if (wanted < 0) wanted = 0;
    if (wanted + size > static_cast<float>(roomSize)) wanted = static_cast<float>(roomSize) - size;
    if (speed >= 0) {
        const float limit = static_cast<float>(speed);
        wanted = std::clamp(wanted, start - limit, start + limit);
    }
    return wanted;
}

constexpr float kGuiEyeDistance = 16000.0f;

void GUI_BuildMatrices(SMatrix& view, SMatrix& inverse, float* offsetX, float* offsetY,
                       float* scaleX, float* scaleY) {
    Matrix_Identity(view);
    Matrix_Identity(inverse);
    int bw, bh;
    BackBufferSize(&bw, &bh);
    const SGuiState& gui = g_draw.gui;
    if (gui.maximise) {
        *scaleX = gui.xscale;
        *scaleY = gui.yscale;
        *offsetX = -std::floor(static_cast<float>(bw) / 2);
        *offsetY = -std::floor(static_cast<float>(bh) / 2);
        if (gui.xoffset != kGuiOffsetUnset) *offsetX += gui.xoffset;
        if (gui.yoffset != kGuiOffsetUnset) *offsetY += gui.yoffset;
    } else {
        int left, top, right, bottom;
        Display_GetAppSurfaceRect(&left, &top, &right, &bottom);
        const float aw = static_cast<float>(right - left);
        const float ah = static_cast<float>(bottom - top);
        *scaleX = gui.width > 0 ? aw / static_cast<float>(gui.width) : 1.0f;
        *scaleY = gui.height > 0 ? ah / static_cast<float>(gui.height) : 1.0f;
        *offsetX = -std::floor(aw / 2);
        *offsetY = -std::floor(ah / 2);
    }
    view.m[0] = *scaleX;
    view.m[5] = *scaleY;
    view.m[12] = *offsetX;
    view.m[13] = *offsetY;
    // As the room views' camera does, depth 0 lies between the near and far planes; at z 0
    // every GUI primitive fell before the near plane and was clipped.
    view.m[14] = kGuiEyeDistance;
    // Window pixels back to GUI coordinates, with view space centred on the window.
    inverse.m[0] = 1.0f / *scaleX;
    inverse.m[5] = 1.0f / *scaleY;
    inverse.m[12] = (-static_cast<float>(bw) / 2 - *offsetX) / *scaleX;
    inverse.m[13] = (-static_cast<float>(bh) / 2 - *offsetY) / *scaleY;
}

void DrawCursor() {
    const int32_t sprite = g_RunGlobals.cursorSprite;
    IInstanceSprites* sprites = Instance_Sprites();
    SSpriteFacts facts;
    int x = 0, y = 0;
    if (!sprites || !Instance_SpriteFacts(sprite, &facts) || !g_services.windowMouse ||
        !g_services.windowMouse(&x, &y))
        return;
    int bw, bh;
    BackBufferSize(&bw, &bh);
    SMatrix view;
    Matrix_Identity(view);
    view.m[12] = -static_cast<float>(bw) / 2;
    view.m[13] = -static_cast<float>(bh) / 2;
    view.m[14] = 16000.0f;
    GR_D3D_SetMatrix(kMatrixView, view);
    const bool culling = g_services.spriteViewCulling && g_services.spriteViewCulling(true);
    sprites->Draw(sprite, static_cast<int32_t>(g_RunGlobals.stepCounter), static_cast<float>(x),
                  static_cast<float>(y), 1, 1, 0, 0xffffff, 1);
    if (g_services.spriteViewCulling) g_services.spriteViewCulling(culling);
}

void DrawViews(CRoomData& room) {
    if (room.clearViewBackground) ClearTarget(WindowColour(), 1);
    const float savedX = g_draw.viewScaleX, savedY = g_draw.viewScaleY;
    for (int v = 0; v < kRoomViewCount; ++v) {
        g_RunGlobals.viewCurrent = v;
        const SRunningView& view = room.layers.views[static_cast<size_t>(v)];
        if (!view.visible) continue;
        // A view with a surface of its own fills that surface and leaves the screen alone; one
        // naming no surface draws to its port on the normal target.
        const bool onSurface = view.surfaceId != -1 && Surface_Exists(view.surfaceId);
        if (onSurface) {
            GR_D3D_FlushBatch();
            Surface_SetTarget(0, view.surfaceId);
            g_draw.viewTarget = Texture_GetDeviceTexture(Surface_GetTexture(view.surfaceId));
            GR_D3D_SetViewport(0, 0, Surface_GetWidth(view.surfaceId),
                               Surface_GetHeight(view.surfaceId));
        } else {
            // Truncated without overflow: ports spanning nothing give an unbounded scale.
            const auto scaled = [](int32_t port, float scale) {
                return Real_ToInt32(static_cast<double>(static_cast<float>(port) * scale));
            };
            GR_D3D_SetViewport(
                scaled(view.xport, g_draw.viewScaleX), scaled(view.yport, g_draw.viewScaleY),
                scaled(view.wport, g_draw.viewScaleX), scaled(view.hport, g_draw.viewScaleY));
        }
        ViewProjection(view.xview, view.yview, view.wview, view.hview, view.angle);
        DrawTheRoom(room, GR_D3D_GetClipRect());
        if (onSurface) {
            GR_D3D_FlushBatch();
            Surface_ResetTarget();
            g_draw.viewTarget = nullptr;
        }
        g_draw.viewScaleX = savedX;
        g_draw.viewScaleY = savedY;
    }
    GR_D3D_FlushBatch();
}

}  // namespace

SRoomDrawServices& RoomDraw_Services() {
    return g_services;
}

void RoomDraw_SetRecorder(std::function<void(const SRoomDrawRecord&)> recorder) {
    g_recorder = std::move(recorder);
}

float RoomDraw_ViewScaleX() {
    return g_draw.viewScaleX;
}
float RoomDraw_ViewScaleY() {
    return g_draw.viewScaleY;
}

SDeviceTexture* RoomDraw_ViewTargetTexture() {
    return g_draw.viewTarget;
}

void Draw_PerformEventAll(const SIntRect& rect, int type, int subtype) {
    Draw_PerformPreDraw(rect, type, subtype, false);
}

bool Draw_PerformPreDraw(const SIntRect& rect, int type, int subtype, bool clearFirst) {
    GR_D3D_SetClipRect(rect);
    CRoomData* room = Room_Current();
    // Most draw subtypes have no handler in a game: no walk of the room for them.
    if (!room || !Object_AnyHandles(type, subtype)) return false;
    bool cleared = false;
    WalkDrawableHandlers(*room, type, subtype, [&](CObjectInstance* instance) {
        if (clearFirst && !cleared) {
            ClearTarget(WindowColour(), 1);
            cleared = true;
        }
        Record(ERoomDrawStep::kEvent, instance->id, static_cast<float>(subtype));
        PerformInstanceEvent(instance, instance, type, subtype);
    });
    return cleared;
}

void Room_UpdateViews(CRoomData& room) {
    if (!room.layers.viewsEnabled) {
        for (int v = 0; v < kRoomViewCount; ++v)
            View_ClearMapping(v);
        return;
    }
    for (SRunningView& view : room.layers.views) {
        if (!view.visible || view.object < 0) continue;
        CObjectInstance* target = FollowTarget(view.object);
        if (!target) continue;
        target->RefreshBoundingBox();
        const float x = FollowAxis(std::floor(target->x), view.xview, view.wview, view.hborder,
                                   view.hspeed, room.width);
        const float y = FollowAxis(std::floor(target->y), view.yview, view.hview, view.vborder,
                                   view.vspeed, room.height);
        view.xview = x;
        view.yview = y;
    }
    float minX = 999999, maxX = -999999, minY = 999999, maxY = -999999;
    for (int v = 0; v < kRoomViewCount; ++v) {
        View_ClearMapping(v);
        const SRunningView& view = room.layers.views[static_cast<size_t>(v)];
        if (!view.visible) continue;
        View_SetMapping(v, static_cast<float>(view.xport), static_cast<float>(view.yport),
                        static_cast<float>(view.wport), static_cast<float>(view.hport), view.xview,
                        view.yview, view.wview, view.hview, view.angle, view.surfaceId);
        minX = std::min(minX, static_cast<float>(view.xport));
        maxX = std::max(maxX, static_cast<float>(view.xport + view.wport));
        minY = std::min(minY, static_cast<float>(view.yport));
        maxY = std::max(maxY, static_cast<float>(view.yport + view.hport));
    }
    g_draw.viewScaleX = static_cast<float>(g_RunGlobals.applicationSurfaceWidth) / (maxX - minX);
    g_draw.viewScaleY = static_cast<float>(g_RunGlobals.applicationSurfaceHeight) / (maxY - minY);
}

void Room_FitWindow(const CRoomData& room) {
    int64_t width = room.width, height = room.height;
    if (room.layers.viewsEnabled) {
        width = height = 8;
        for (const SRunningView& view : room.layers.views) {
            if (!view.visible) continue;
            width = std::max(width, int64_t{view.xport} + view.wport);
            height = std::max(height, int64_t{view.yport} + view.hport);
        }
    }
    // The screen-size clamp and the change test are the device's.
    GR_D3D_SetScreenSize(static_cast<int>(std::min<int64_t>(width, INT32_MAX)),
                         static_cast<int>(std::min<int64_t>(height, INT32_MAX)));
}

namespace {

// The shortened walks of a room without tiles: the merge with instances and particle systems
// alone, or with instances alone, gives their order.
void Draw_RoomInstancesParticles(CRoomData& room, const SIntRect& rect) {
    Draw_RoomDepthMerge(room, rect);
}

void Draw_RoomInstances(CRoomData& room, const SIntRect& rect) {
    Draw_RoomDepthMerge(room, rect);
}

bool ParticleSystemsDrawn() {
    return g_services.firstParticleDepth && g_services.nextParticleDepth &&
           g_services.drawParticles && g_services.firstParticleDepth() > kParticlesLeft;
}

// The general walk whenever there are tiles, and when there are neither tiles nor instances.
void DrawDepthWalk(CRoomData& room, const SIntRect& rect) {
    if (!room.layers.tiles.empty() || !room.lists.active.first)
        Draw_RoomDepthMerge(room, rect);
    else if (ParticleSystemsDrawn())
        Draw_RoomInstancesParticles(room, rect);
    else
        Draw_RoomInstances(room, rect);
}

}  // namespace

void DrawTheRoom(CRoomData& room, const SIntRect& rect) {
    const SProfileSection profile(kSectionDrawTheRoom);
    GR_D3D_SetClipRect(rect);
    uint32_t flags = Draw_Get3DMode() ? 2u : 0u;
    uint32_t colour = 0;
    if (room.showColour) {
        flags |= 1;
        colour = room.colour | 0xff000000u;
    }
    // A cleared view always clears depth and stencil too.
    if (flags != 0) ClearTarget(colour, flags | 6);
    Draw_PerformEventAll(rect, kEventDraw, kDrawBegin);
    SetDrawingDepth(kBackgroundDepth);
    DrawLayers(room, rect, false);
    DrawDepthWalk(room, rect);
    SetDrawingDepth(kForegroundDepth);
    DrawLayers(room, rect, true);
    SetDrawingDepth(kDrawEndDepth);
    Draw_PerformEventAll(rect, kEventDraw, kDrawEnd);
}

void DrawRoom() {
    const SProfileSection profile(kSectionDrawRoom);
    CRoomData* room = Room_Current();
    if (!room || !GR_D3D_Device()) return;
    SApplicationSurface& surface = AppSurface_State();
    AppSurface_Upkeep();
    const bool inUse = surface.inUse;
    int bw, bh;
    BackBufferSize(&bw, &bh);

    GR_D3D_SetViewport(0, 0, bw, bh);
    ViewProjection(0, 0, static_cast<float>(bw), static_cast<float>(bh), 0);
    g_draw.viewScaleX = g_draw.viewScaleY = 1;
    const bool clearFirst = room->clearDisplay && inUse;
    const bool cleared = Draw_PerformPreDraw(WindowRect(), kEventDraw, kDrawPre, clearFirst);
    const bool clearLater = clearFirst && !cleared;
    const bool onSurface = inUse && AppSurface_SetTarget();

    Room_UpdateViews(*room);
    room->SortTiles();
    g_draw.viewTarget = nullptr;
    if (room->layers.viewsEnabled) {
        DrawViews(*room);
    } else {
        g_RunGlobals.viewCurrent = 0;
        GR_D3D_FlushBatch();
        GR_D3D_SetViewport(0, 0, g_RunGlobals.applicationSurfaceWidth,
                           g_RunGlobals.applicationSurfaceHeight);
        ViewProjection(0, 0, static_cast<float>(room->width), static_cast<float>(room->height), 0);
        DrawTheRoom(*room, GR_D3D_GetClipRect());
    }
    if (onSurface) AppSurface_ResetTarget();

    if (GR_D3D_RenderTargetDepth() > 0) {
        Code_Error_Report(
            "Unbalanced surface stack. You MUST use surface_reset_target() for each set.", false);
        g_RunGlobals.viewCurrent = 0;
        return;
    }

    const bool mode3d = Draw_Get3DMode();
    Draw_Set3DModeFlag(false);
    GR_D3D_SetViewport(0, 0, bw, bh);
    ViewProjection(0, 0, static_cast<float>(bw), static_cast<float>(bh), 0);
    const float savedX = g_draw.viewScaleX, savedY = g_draw.viewScaleY;
    g_draw.viewScaleX = g_draw.viewScaleY = 1;
    if (clearLater) ClearTarget(WindowColour(), 1);
    Draw_PerformEventAll(WindowRect(), kEventDraw, kDrawPost);
    g_draw.viewScaleX = savedX;
    g_draw.viewScaleY = savedY;

    if (g_RunGlobals.applicationSurfaceDrawEnabled && onSurface) {
        Record(ERoomDrawStep::kCopy);
        Display_DrawApplicationSurface(0, 0, bw, bh, GR_D3D_State().keepAspect, true);
    }

    // The GUI layer is drawn flat: a game in 3D mode leaves it through the mode's own switch
    // (depth test and perspective off) and gets it back after the cursor.
    const bool perspective = Draw_GetPerspective();
    Draw_Set3DModeFlag(mode3d);
    Draw_Set3DMode(false);
    SetDrawingDepth(0);
    g_draw.gui.drawing = true;
    GUI_BeginDraw();
    const SIntRect gui = GR_D3D_GetClipRect();
    for (int subtype : {kDrawGuiBegin, kDrawGui, kDrawGuiEnd})
        Draw_PerformEventAll(gui, kEventDraw, subtype);
    g_draw.gui.drawing = false;

    DrawCursor();
    Draw_Set3DMode(mode3d);
    Draw_SetPerspective(perspective);
    g_RunGlobals.viewCurrent = 0;
}

void GUI_SetSize(int width, int height) {
    g_draw.gui =
        SGuiState{width, height, false, kGuiOffsetUnset, kGuiOffsetUnset, 1, 1, g_draw.gui.drawing};
    if (g_draw.gui.drawing) GUI_UpdateVisibleArea();
}

void GUI_SetMaximise(float xscale, float yscale, float xoffset, float yoffset) {
    g_draw.gui = SGuiState{-1, -1, true, xoffset, yoffset, xscale, yscale, g_draw.gui.drawing};
    if (g_draw.gui.drawing) GUI_UpdateVisibleArea();
}

void GUI_Reset() {
    g_draw.gui = SGuiState{};
    g_draw.guiInverse = SMatrix::Identity();
    g_draw.viewScaleX = g_draw.viewScaleY = 1;
}

void GUI_GetSize(int* width, int* height) {
    *width = g_draw.gui.width;
    *height = g_draw.gui.height;
}

void GUI_GetInverse(float matrix[16]) {
    std::copy(std::begin(g_draw.guiInverse.m), std::end(g_draw.guiInverse.m), matrix);
}

bool GUI_IsDrawing() {
    return g_draw.gui.drawing;
}

void GUI_BeginDraw() {
    int bw, bh;
    BackBufferSize(&bw, &bh);
    GR_D3D_SetViewport(0, 0, bw, bh);
    SMatrix projection;
    Matrix_BuildOrtho(projection, static_cast<float>(bw), -static_cast<float>(bh), 1.0f, 32000.0f);
    GR_D3D_SetMatrix(kMatrixProjection, projection);
    GUI_UpdateVisibleArea();
}

void GUI_UpdateVisibleArea() {
    SMatrix view, inverse;
    float ox, oy, sx, sy;
    GUI_BuildMatrices(view, inverse, &ox, &oy, &sx, &sy);
    GR_D3D_SetMatrix(kMatrixView, view);
    g_draw.guiInverse = inverse;
    int bw, bh;
    BackBufferSize(&bw, &bh);
    const float w = static_cast<float>(bw) / 2, h = static_cast<float>(bh) / 2;
    GR_D3D_SetClipRect(
        SIntRect{Real_ToInt32(std::floor((-w - ox) / sx)), Real_ToInt32(std::floor((-h - oy) / sy)),
                 Real_ToInt32(std::ceil((w - ox) / sx)), Real_ToInt32(std::ceil((h - oy) / sy))});
}
