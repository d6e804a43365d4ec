// The room's plain sprites passed over a walk at a time: most of a room drawn onto a view's
// surface lies off it, and asking each instance's frame costs the sprite, its frame's page entry,
// the texture and the device's state every time. Within one walk of the room those answers stay
// as they were until game code runs (a Draw event), so they are read once a walk; and the plain
// frames found on the surface are drawn from the pages as read.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <xmmintrin.h>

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
        if (!usable_ || !PlainImage(instance)) return false;
        SReads reads = Reads();
        const SSpriteBox* box = Held(instance, reads);
        if (!box) return false;
        last_ = EFound::kPlain;
        if (!Standing()) {
            // It reads the device's mapping, and the sides where it can.
            const SBox b = Box(*box, instance);
            if (GR_D3D_BoxOffTargetRead(b.x0, b.y0, b.x1, b.y1, 0)) return true;
            if (!Standing()) return false;
        }
        const EFound found = Against(*box, instance, SSides(g_quadCullSides));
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
                const SSides sides(g_quadCullSides);
                SReads reads = Reads();
                for (;;) {
                    const SSpriteBox* box = PlainImage(*at) ? Held(*at, reads) : nullptr;
                    const EFound found = box ? Against(*box, *at, sides) : EFound::kAsk;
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
    // What every frame's plain draw spans (sides as floats, as the ask adds them to its corner),
    // and the frames' pages once a plain draw of the sprite needs them this walk.
    struct SSpriteBox {
        // The origin on both corners, (xorigin, yorigin, xorigin, yorigin), and the box's sides
        // (left, top, right, bottom): the corners are the position less the one plus the other.
        __m128 origin = _mm_setzero_ps(), sides = _mm_setzero_ps();
        // The walk it was read for, and the same when its box is usable.
        uint32_t walk = 0, heldWalk = 0;
        float xorigin = 0, yorigin = 0;
        uint32_t pagesWalk = 0;
        bool pagesUsable = false;
        int32_t pageCount = 0;
        std::vector<STexturePageQuad> pages;
    };
    // The sign bits of the far corners' lanes.
    static __m128 FarNegated() { return _mm_setr_ps(0.0f, 0.0f, -0.0f, -0.0f); }
    // The box of all the frames of a held instance's sprite about its position.
    struct SBox {
        float x0, y0, x1, y1;
    };
    // The device's sides for the box test of a run: a box whose corners, the far ones negated,
    // are past `past` in any lane lies off, and one at or inside `inside` in every lane lies on.
    struct SSides {
        // The float sides, (lowX, highX, lowY, highY), read in one load and set in their lanes.
        explicit SSides(const SQuadCullSides& s) : SSides(_mm_loadu_ps(&s.lowXf)) {}
        explicit SSides(__m128 f)
            : past(_mm_xor_ps(_mm_shuffle_ps(f, f, _MM_SHUFFLE(2, 0, 3, 1)), FarNegated())),
              inside(_mm_xor_ps(_mm_shuffle_ps(f, f, _MM_SHUFFLE(3, 1, 2, 0)), FarNegated())) {}
        __m128 past, inside;
    };
    static_assert(offsetof(SQuadCullSides, highXf) == offsetof(SQuadCullSides, lowXf) + 4 &&
                  offsetof(SQuadCullSides, lowYf) == offsetof(SQuadCullSides, lowXf) + 8 &&
                  offsetof(SQuadCullSides, highYf) == offsetof(SQuadCullSides, lowXf) + 12);
    // What Held reads of the walk, kept where a run's loop keeps it: the last object found
    // without a Draw event, the walk's stamp and the sprites' boxes.
    struct SReads {
        int32_t plainObject;
        uint32_t stamp;
        const SSpriteBox* boxes;
        size_t count;
    };
    SReads Reads() const { return {plainObject_, stamp_, sprites_.data(), sprites_.size()}; }
    // The box of the instance's sprite read for this walk when the instance is of an object
    // without a Draw event and its sprite's frames have a usable box; null otherwise. What is
    // read anew comes back in `reads`.
    const SSpriteBox* Held(const CObjectInstance& instance, SReads& reads) {
        // A room lists most of its instances beside others of their object.
        const auto sprite = static_cast<uint32_t>(instance.spriteIndex);
        if (instance.objectIndex == reads.plainObject && sprite < reads.count &&
            reads.boxes[sprite].heldWalk == reads.stamp)
            return &reads.boxes[sprite];
        const SSpriteBox* box = HeldRead(instance);
        reads = Reads();
        return box;
    }
    static SBox Box(const SSpriteBox& box, const CObjectInstance& instance) {
        alignas(16) float sides[4];
        _mm_store_ps(sides, box.sides);
        const float left = instance.x - box.xorigin, top = instance.y - box.yorigin;
        return {left + sides[0], top + sides[1], left + sides[2], top + sides[3]};
    }
    // The sides the device's test takes inline stand for the walk's depth, 0.
    static bool Standing() {
        const SQuadCullSides& sides = g_quadCullSides;
        return sides.ready && sides.z == 0 && !RenderStateCache().Dirty();
    }
    // A held box against the device's sides as floats, which the float corners are past just
    // where they are past the sides themselves: kOff past one, kPlainOn inside all.
    static EFound Against(const SSpriteBox& box, const CObjectInstance& instance, SSides sides) {
        // GR_D3D_BoxOffSides for a box whose sides come in order (x0 <= x1, y0 <= y1: a usable
        // box's sides do, and adding one corner to both keeps the order), which then needs
        // neither the sides' magnitudes nor their least and greatest. The corners are the scalar
        // sums, lane by lane; negating the far ones turns each side's test into one direction.
        const __m128 at = _mm_setr_ps(instance.x, instance.y, instance.x, instance.y);
        const __m128 corners = _mm_add_ps(_mm_sub_ps(at, box.origin), box.sides);
        const __m128 turned = _mm_xor_ps(corners, FarNegated());
        // Not a number fails the reach too.
        if (_mm_movemask_ps(_mm_cmpge_ps(turned, _mm_set1_ps(-kQuadCullReach))) != 0xF)
            return EFound::kPlain;
        if (_mm_movemask_ps(_mm_cmpgt_ps(turned, sides.past)) != 0) return EFound::kOff;
        // Each frame's box lies inside the box of all: none is past a side either.
        if (_mm_movemask_ps(_mm_cmpge_ps(turned, sides.inside)) == 0xF) return EFound::kPlainOn;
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

    // Held for an instance whose object or sprite is to be read or looked up.
    const SSpriteBox* HeldRead(const CObjectInstance& instance);
    // Whether an object has no Draw event of its own, read for this walk when not yet read.
    bool PlainObject(int32_t object);
    // The sprite's box read for this walk, or where it was read, null when it is not usable.
    const SSpriteBox* HeldSprite(int32_t sprite);
    // The sprite's frames' pages for this walk.
    void ReadPages(int32_t sprite);

    uint32_t stamp_ = 0;
    bool usable_ = false;
    EFound last_ = EFound::kAsk;
    // The last object found without a Draw event this walk, -1 for none.
    int32_t plainObject_ = -1;
    // An object's entry holds objectsStamp_ when it has no Draw event of its own and one more
    // when it has one (the stamps are even). Whether it has one changes only with the objects'
    // handler tables, whose epoch the stamp follows: it holds from walk to walk while they stay
    // as they were.
    uint32_t objectsStamp_ = 0, objectsEpoch_ = 0;
    std::vector<uint32_t> plainObjects_;
    std::vector<SSpriteBox> sprites_;
};
