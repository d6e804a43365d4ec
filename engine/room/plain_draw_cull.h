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
    // (kOff stands for an instance Off passes over.)
    enum class EFound : uint8_t { kAsk, kPlain, kPlainOn, kOff };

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
        if (!usable_ || !PlainImage(instance) || !Hold(instance)) return false;
        last_ = EFound::kPlain;
        SBox b = Box(instance);
        if (!Standing()) {
            // It reads the device's mapping, and the sides where it can.
            if (GR_D3D_BoxOffTargetRead(b.x0, b.y0, b.x1, b.y1, 0)) return true;
            if (!Standing()) return false;
        }
        const SQuadCullSides& sides = g_quadCullSides;
        const EFound found = Against(b, sides.lowXf, sides.highXf, sides.lowYf, sides.highYf);
        if (found == EFound::kOff) return true;
        last_ = found;
        return false;
    }
    // Off of each instance from `at` on while it answers true, `next` taking the walk from one to
    // the next it meets (null past the last) and `stop` telling one the run ends before. Returns
    // the instance it stopped at: the one Off answered false for, one to stop before, or null.
    // Nothing Off reads changes from one instance to the next, so the device's sides are read
    // once for a run where they stand.
    template <class Next, class Stop>
    CObjectInstance* PassOver(CObjectInstance* at, Next&& next, Stop&& stop) {
        for (;;) {
            if (!usable_ || !Standing()) {
                if (!Off(*at)) return at;
            } else {
                const SQuadCullSides& sides = g_quadCullSides;
                const float lowX = sides.lowXf, highX = sides.highXf;
                const float lowY = sides.lowYf, highY = sides.highYf;
                for (;;) {
                    const EFound found = PlainImage(*at) && Hold(*at)
                                             ? Against(Box(*at), lowX, highX, lowY, highY)
                                             : EFound::kAsk;
                    if (found != EFound::kOff) {
                        last_ = found;
                        return at;
                    }
                    at = next(at);
                    if (!at || stop(at)) return at;
                }
            }
            at = next(at);
            if (!at || stop(at)) return at;
        }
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
    // The box of all the frames of a held instance's sprite about its position.
    struct SBox {
        float x0, y0, x1, y1;
    };
    // Whether the instance is of an object without a Draw event and of a sprite whose frames have
    // a usable box, both read for this walk; the last such pair is held for the next instance.
    bool Hold(const CObjectInstance& instance) {
        // A room lists most of its instances beside others of their object and sprite.
        if (lastHeld_ && instance.objectIndex == lastObject_ && instance.spriteIndex == lastSprite_)
            return true;
        const auto object = static_cast<uint32_t>(instance.objectIndex);
        if (object >= plainObjects_.size() || plainObjects_[object] != objectsStamp_) {
            if (object < plainObjects_.size() && plainObjects_[object] == objectsStamp_ + 1)
                return false;
            if (!ReadObject(instance.objectIndex)) return false;
        }
        const auto sprite = static_cast<uint32_t>(instance.spriteIndex);
        if (sprite >= sprites_.size() || sprites_[sprite].walk != stamp_) {
            if (!ReadSprite(instance.spriteIndex)) return false;
        }
        if (!sprites_[sprite].usable) return false;
        lastHeld_ = true;
        lastObject_ = instance.objectIndex;
        lastSprite_ = instance.spriteIndex;
        return true;
    }
    SBox Box(const CObjectInstance& instance) const {
        const SSpriteBox& box = sprites_[static_cast<uint32_t>(instance.spriteIndex)];
        const float left = instance.x - box.xorigin, top = instance.y - box.yorigin;
        return {left + box.left, top + box.top, left + box.right, top + box.bottom};
    }
    // The sides the device's test takes inline stand for the walk's depth, 0.
    static bool Standing() {
        const SQuadCullSides& sides = g_quadCullSides;
        return sides.ready && sides.z == 0 && !RenderStateCache().Dirty();
    }
    // A held box against the device's sides as floats, which the float corners are past just
    // where they are past the sides themselves: kOff past one, kPlainOn inside all.
    static EFound Against(SBox b, float lowX, float highX, float lowY, float highY) {
        // GR_D3D_BoxOffSides for a box whose sides come in order (x0 <= x1, y0 <= y1: a usable
        // box's sides do, and adding one corner to both keeps the order), which then needs
        // neither the sides' magnitudes nor their least and greatest. Not a number fails it too.
        if (!(b.x0 >= -kQuadCullReach && b.x1 <= kQuadCullReach && b.y0 >= -kQuadCullReach &&
              b.y1 <= kQuadCullReach))
            return EFound::kPlain;
        if (b.x1 < lowX || b.x0 > highX || b.y1 < lowY || b.y0 > highY) return EFound::kOff;
        // Each frame's box lies inside the box of all: none is past a side either.
        if (b.x0 >= lowX && b.x1 <= highX && b.y0 >= lowY && b.y1 <= highY) return EFound::kPlainOn;
        return EFound::kPlain;
    }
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
