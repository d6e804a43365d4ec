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
            box.walk = box.heldWalk = box.pagesWalk = 0;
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
    plainObject_ = -1;
    // Outside 3D mode every draw sets the depth to 0, so one left out leaves it as it finds it.
    usable_ = allowed && Instance_Sprites() && !Draw_Get3DMode() && Draw_GetDepth() == 0 &&
              GR_D3D_RenderTargetDepth() > 0 && Unturned();
}

const CPlainDrawCull::SSpriteBox* CPlainDrawCull::HeldRead(const CObjectInstance& instance) {
    if (instance.objectIndex != plainObject_ && !PlainObject(instance.objectIndex)) return nullptr;
    const auto sprite = static_cast<uint32_t>(instance.spriteIndex);
    if (sprite < sprites_.size() && sprites_[sprite].heldWalk == stamp_) return &sprites_[sprite];
    return HeldSprite(instance.spriteIndex);
}

bool CPlainDrawCull::PlainObject(int32_t object) {
    const auto at = static_cast<uint32_t>(object);
    if (at < plainObjects_.size() && plainObjects_[at] - objectsStamp_ <= 1) {
        if (plainObjects_[at] != objectsStamp_) return false;
    } else {
        if (object < 0 || object >= kMaxObjects) return false;
        int defining = -1;
        const bool handles = Object_LookupEvent(object, kEventDraw, 0, &defining) != nullptr;
        if (at >= plainObjects_.size()) plainObjects_.resize(size_t{at} + 1, 0);
        plainObjects_[at] = objectsStamp_ + (handles ? 1 : 0);
        if (handles) return false;
    }
    plainObject_ = object;
    return true;
}

const CPlainDrawCull::SSpriteBox* CPlainDrawCull::HeldSprite(int32_t sprite) {
    if (sprite < 0 || sprite >= kMaxSprites) return nullptr;
    if (static_cast<size_t>(sprite) >= sprites_.size())
        sprites_.resize(static_cast<size_t>(sprite) + 1);
    SSpriteBox& box = sprites_[static_cast<size_t>(sprite)];
    // Read already this walk, and not usable.
    if (box.walk == stamp_) return nullptr;
    SPlainFramesBox frames;
    box.walk = stamp_;
    const bool read = Instance_Sprites()->PlainFramesBox(sprite, &frames);
    box.xorigin = frames.xorigin;
    box.yorigin = frames.yorigin;
    const auto left = static_cast<float>(frames.left), top = static_cast<float>(frames.top);
    const auto right = static_cast<float>(frames.right);
    const auto bottom = static_cast<float>(frames.bottom);
    box.origin = _mm_setr_ps(frames.xorigin, frames.yorigin, frames.xorigin, frames.yorigin);
    box.sides = _mm_setr_ps(left, top, right, bottom);
    // The held sides' test takes the box's sides in order.
    const bool usable = read && left <= right && top <= bottom;
    box.heldWalk = usable ? stamp_ : 0;
    return usable ? &box : nullptr;
}

void CPlainDrawCull::ReadPages(int32_t sprite) {
    SSpriteBox& box = sprites_[static_cast<size_t>(sprite)];
    box.pagesWalk = stamp_;
    box.pagesUsable = Instance_Sprites()->PlainPageQuads(sprite, &box.pages) &&
                      !box.pages.empty() && box.pages.size() <= size_t{INT32_MAX};
    box.pageCount = static_cast<int32_t>(box.pages.size());
}
