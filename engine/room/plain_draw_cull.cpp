// The walk's answers for the room's plain sprites.
#include "engine/room/plain_draw_cull.h"

#include <algorithm>
#include <climits>

#include "engine/graphics/device/device_texture.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/matrix.h"
#include "engine/graphics/device/quad_cull.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance_resources.h"

namespace {

// Indexes past these take the instance's own ask.
constexpr int32_t kMaxSprites = 1 << 16;
constexpr int32_t kMaxObjects = 1 << 16;

// The box of all frames asks the device as each frame's box would be asked only where the view
// is unturned: there a box past a side holds every box inside it past that side.
bool Unturned() {
    SMatrix wvp;
    GR_D3D_GetMatrix(kMatrixWorldViewProjection, wvp);
    return wvp.m[1] == 0 && wvp.m[4] == 0;
}

}  // namespace

void CPlainDrawCull::BeginWalk(bool allowed) {
    if (++stamp_ == 0) {
        // The stamps of earlier walks have come round: none may look current.
        for (SSpriteBox& box : sprites_)
            box.walk = box.pagesWalk = 0;
        stamp_ = 1;
    }
    if (objectsStamp_ == 0 || Object_HandlerEpoch() != objectsEpoch_) {
        objectsEpoch_ = Object_HandlerEpoch();
        objectsStamp_ += 2;
        if (objectsStamp_ == 0) {
            std::fill(plainObjects_.begin(), plainObjects_.end(), 0);
            objectsStamp_ = 2;
        }
    }
    lastHeld_ = false;
    // Outside 3D mode every draw sets the depth to 0, so one left out leaves it as it finds it.
    usable_ = allowed && Instance_Sprites() && !Draw_Get3DMode() && Draw_GetDepth() == 0 &&
              GR_D3D_RenderTargetDepth() > 0 && Unturned();
}

bool CPlainDrawCull::ReadObject(int32_t object) {
    if (object < 0 || object >= kMaxObjects) return false;
    int defining = -1;
    const bool handles = Object_LookupEvent(object, kEventDraw, 0, &defining) != nullptr;
    if (static_cast<size_t>(object) >= plainObjects_.size())
        plainObjects_.resize(static_cast<size_t>(object) + 1, 0);
    plainObjects_[static_cast<size_t>(object)] = objectsStamp_ + (handles ? 1 : 0);
    return !handles;
}

bool CPlainDrawCull::ReadSprite(int32_t sprite) {
    if (sprite < 0 || sprite >= kMaxSprites) return false;
    if (static_cast<size_t>(sprite) >= sprites_.size())
        sprites_.resize(static_cast<size_t>(sprite) + 1);
    SSpriteBox& box = sprites_[static_cast<size_t>(sprite)];
    SPlainFramesBox frames;
    box.walk = stamp_;
    box.usable = Instance_Sprites()->PlainFramesBox(sprite, &frames);
    box.xorigin = frames.xorigin;
    box.yorigin = frames.yorigin;
    box.left = static_cast<float>(frames.left);
    box.top = static_cast<float>(frames.top);
    box.right = static_cast<float>(frames.right);
    box.bottom = static_cast<float>(frames.bottom);
    // The held sides' test takes the box's sides in order.
    box.usable = box.usable && box.left <= box.right && box.top <= box.bottom;
    return true;
}

void CPlainDrawCull::ReadPages(int32_t sprite) {
    SSpriteBox& box = sprites_[static_cast<size_t>(sprite)];
    box.pagesWalk = stamp_;
    box.pagesUsable = Instance_Sprites()->PlainPageQuads(sprite, &box.pages) &&
                      !box.pages.empty() && box.pages.size() <= size_t{INT32_MAX};
    box.pageCount = static_cast<int32_t>(box.pages.size());
}
