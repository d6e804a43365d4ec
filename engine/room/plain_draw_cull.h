// The room's plain sprites passed over a walk at a time: most of a room drawn onto a view's
// surface lies off it, and asking each instance's frame costs the sprite, its frame's page entry,
// the texture and the device's state every time. Within one walk of the room those answers stay
// as they were until game code runs (a Draw event), so they are read once a walk; and the plain
// frames found on the surface are drawn from the pages as read.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "engine/base/profile_markers.h"
#include "engine/graphics/device/quad_cull.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/object/object_instance.h"
#include "engine/texture/texture_draw.h"

class CPlainDrawCull {
public:
    // What Off found of an instance it answered false for: a draw to ask as ever, a plain one
    // (no Draw event of its own, no scale, turn, blend or alpha, a sprite whose frames have a
    // usable box), and a plain one whose every frame the device's test, as it stands, finds on the
    // surface: its own asks would all answer "draw it".
    enum class EFound : uint8_t { kAsk, kPlain, kPlainOn };

    // A walk of the room's instances onto the current target begins, or game code ran during
    // one: what the walk has read is read again. Only a walk that is allowed passes any over.
    void BeginWalk(bool allowed);
    // Whether the walk found the draw state outside 3D mode at depth 0, which only game code
    // changes: every drawing depth the walk sets is then 0 as it stands.
    bool DepthStays() const { return usable_; }

    // Whether the instance's draw is a plain one (no Draw event of its own, no scale, turn, blend
    // or alpha) whose quad, for whichever frame it draws, the plain draw's own ask would find off
    // the surface; its draw, drawing depth and all, can then be left out. False when unsure.
    bool Off(const CObjectInstance& instance) {
        last_ = EFound::kAsk;
        if (!usable_ || !PlainImage(instance)) return false;
        const auto sprite = static_cast<uint32_t>(instance.spriteIndex);
        // A room lists most of its instances beside others of their object and sprite.
        if (!lastHeld_ || instance.objectIndex != lastObject_ ||
            instance.spriteIndex != lastSprite_) {
            const auto object = static_cast<uint32_t>(instance.objectIndex);
            if (object >= plainObjects_.size() || plainObjects_[object] != objectsStamp_) {
                if (object < plainObjects_.size() && plainObjects_[object] == objectsStamp_ + 1)
                    return false;
                if (!ReadObject(instance.objectIndex)) return false;
            }
            if (sprite >= sprites_.size() || sprites_[sprite].walk != stamp_) {
                if (!ReadSprite(instance.spriteIndex)) return false;
            }
            if (!sprites_[sprite].usable) return false;
            lastHeld_ = true;
            lastObject_ = instance.objectIndex;
            lastSprite_ = instance.spriteIndex;
        }
        const SSpriteBox& box = sprites_[sprite];
        last_ = EFound::kPlain;
        const float left = instance.x - box.xorigin, top = instance.y - box.yorigin;
        const float x0 = left + box.left, y0 = top + box.top;
        const float x1 = left + box.right, y1 = top + box.bottom;
        // The sides the device's test takes inline, as it stands now: the walk's depth is 0.
        const SQuadCullSides& sides = g_quadCullSides;
        const auto standing = [&] {
            return sides.ready && sides.z == 0 && !RenderStateCache().Dirty();
        };
        if (!standing()) {
            // It reads the device's mapping, and the sides where it can.
            if (GR_D3D_BoxOffTargetRead(x0, y0, x1, y1, 0)) return true;
            if (!standing()) return false;
        }
        // GR_D3D_BoxOffSides for a box whose sides come in order (x0 <= x1, y0 <= y1: a usable
        // box's sides do, and adding one corner to both keeps the order), which then needs
        // neither the sides' magnitudes nor their least and greatest. Not a number fails it too.
        if (!(x0 >= -kQuadCullReach && x1 <= kQuadCullReach && y0 >= -kQuadCullReach &&
              y1 <= kQuadCullReach))
            return false;
        // The sides as floats, which the float corners are past just where they are past the
        // sides themselves.
        if (x1 < sides.lowXf || x0 > sides.highXf || y1 < sides.lowYf || y0 > sides.highYf)
            return true;
        // Each frame's box lies inside the box of all: none is past a side either.
        if (x0 >= sides.lowXf && x1 <= sides.highXf && y0 >= sides.lowYf && y1 <= sides.highYf)
            last_ = EFound::kPlainOn;
        return false;
    }
    // What Off found of the instance it last answered false for.
    EFound Last() const { return last_; }
    // The plain draw of that instance's frame at (x, y), found plain, from its sprite's pages as
    // this walk read them: a frame whose quad the device's test finds off the surface is passed
    // over as the sprite's own ask would pass it, unless the instance was found on it. False,
    // having drawn nothing, where the sprite's own draw is to be asked.
    bool DrawLast(int32_t sprite, int32_t frame, float x, float y) {
        // Off read this sprite's box for this walk just before.
        SSpriteBox& box = sprites_[static_cast<size_t>(sprite)];
        if (box.pagesWalk != stamp_) ReadPages(sprite);
        if (!box.pagesUsable) return false;
        // The frame wrapped as the sprite wraps it, a negative remainder taking the count added.
        const int32_t count = box.pageCount;
        int32_t f = frame;
        if (static_cast<uint32_t>(f) >= static_cast<uint32_t>(count)) {
            f %= count;
            if (f < 0) f += count;
        }
        const STexturePageQuad& quad = box.pages[static_cast<size_t>(f)];
        const float left = x - box.xorigin, top = y - box.yorigin;
        // Off found the box of all frames on the surface, or else the frame's own quad is asked
        // as the sprite asks it; nothing has changed since either.
        if (last_ != EFound::kPlainOn &&
            GR_D3D_BoxOffTarget(left + quad.left, top + quad.top, left + quad.right,
                                top + quad.bottom, Draw_GetDepth()))
            return true;
        // The plain draw's own section, as the sprite's draw opens it.
        const SProfileSection profile(kSectionSpriteDrawSimple);
        Texture_DrawPageQuadOn(quad, left, top);
        return true;
    }

private:
    // No scale, turn, blend or alpha, told by the bits in one test: a turn of -0, which draws as
    // 0, is left to the instance's own ask.
    static bool PlainImage(const CObjectInstance& instance) {
        constexpr uint32_t kOne = std::bit_cast<uint32_t>(1.0f);
        return ((std::bit_cast<uint32_t>(instance.imageXScale) ^ kOne) |
                (std::bit_cast<uint32_t>(instance.imageYScale) ^ kOne) |
                std::bit_cast<uint32_t>(instance.imageAngle) |
                (std::bit_cast<uint32_t>(instance.imageAlpha) ^ kOne) |
                (static_cast<uint32_t>(instance.imageBlend) ^ 0xffffffu)) == 0;
    }

    // What every frame's plain draw spans (sides as floats, as the ask adds them to its corner),
    // and the frames' pages once a plain draw of the sprite needs them this walk.
    struct SSpriteBox {
        uint32_t walk = 0;
        bool usable = false;
        float xorigin = 0, yorigin = 0;
        float left = 0, top = 0, right = 0, bottom = 0;
        uint32_t pagesWalk = 0;
        bool pagesUsable = false;
        int32_t pageCount = 0;
        std::vector<STexturePageQuad> pages;
    };
    // Each answer read for this walk: false when the instance is to be asked as before.
    bool ReadObject(int32_t object);
    bool ReadSprite(int32_t sprite);
    // The sprite's frames' pages for this walk.
    void ReadPages(int32_t sprite);

    uint32_t stamp_ = 0;
    bool usable_ = false;
    EFound last_ = EFound::kAsk;
    // The object and sprite of the last instance found plain with a usable box this walk.
    bool lastHeld_ = false;
    int32_t lastObject_ = 0, lastSprite_ = 0;
    // An object's entry holds objectsStamp_ when it has no Draw event of its own and one more
    // when it has one (the stamps are even). Whether it has one changes only with the objects'
    // handler tables, whose epoch the stamp follows: it holds from walk to walk while they stay
    // as they were.
    uint32_t objectsStamp_ = 0, objectsEpoch_ = 0;
    std::vector<uint32_t> plainObjects_;
    std::vector<SSpriteBox> sprites_;
};
