// ICollisionMasks, IInstanceSprites and IFontSprites over the sprite table.
#include "engine/sprite/sprite_services.h"

#include <cmath>

#include "engine/code/value_rules.h"
#include "engine/font/font_sprites.h"
#include "engine/object/collision_shapes.h"
#include "engine/object/instance_resources.h"
#include "engine/object/object_instance.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_table.h"

namespace {

// Picks the sprite whose pixels stand for the instance in collisions: its mask sprite when
// maskIndex is 0 or more, otherwise the sprite it shows. A maskIndex that finds no sprite does not
// fall back to spriteIndex. The result may be null, and each query below checks it.
CSprite* MaskSprite(const CObjectInstance& instance) {
    return Sprite_Data(instance.maskIndex >= 0 ? instance.maskIndex : instance.spriteIndex);
}

// Turns collision queries about instances into the mask tests of their sprites. An instance
// without a sprite is never hit. A sprite without masks answers true to the first four queries, so
// there a true result says nothing about pixels.
class CSpriteMasks : public ICollisionMasks {
public:
    bool Point(const CObjectInstance& instance, int32_t px, int32_t py) override {
        const CSprite* s = MaskSprite(instance);
        return s && s->PointCollision(Sprite_PlaceInstance(instance), px, py);
    }
    bool Rectangle(const CObjectInstance& instance, const SCollisionRect& r) override {
        const CSprite* s = MaskSprite(instance);
        return s && s->RectangleCollision(Sprite_PlaceInstance(instance),
                                          {r.left, r.top, r.right, r.bottom});
    }
    bool Ellipse(const CObjectInstance& instance, const SCollisionRect& r) override {
        const CSprite* s = MaskSprite(instance);
        return s && s->EllipseCollision(Sprite_PlaceInstance(instance),
                                        {r.left, r.top, r.right, r.bottom});
    }
    bool Line(const CObjectInstance& instance, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2) override {
        const CSprite* s = MaskSprite(instance);
        return s && s->LineCollision(Sprite_PlaceInstance(instance), x1, y1, x2, y2);
    }
    // Both instances need a sprite. Each is placed on its own, so they may differ in frame, scale
    // and angle.
    bool Instances(const CObjectInstance& a, const CObjectInstance& b) override {
        const CSprite* sa = MaskSprite(a);
        const CSprite* sb = MaskSprite(b);
        return sa && sb &&
               sa->PreciseCollision(Sprite_PlaceInstance(a), *sb, Sprite_PlaceInstance(b));
    }
};

// Gives instance code the measurements and drawing of a sprite by index, without access to
// CSprite. Every method looks the index up again, so no sprite pointer is held between calls.
class CSpriteSource : public IInstanceSprites {
public:
    // On false nothing is written to out, so the caller must not read it then.
    bool Facts(int32_t index, SSpriteFacts* out) override {
        const CSprite* s = Sprite_Data(index);
        if (!s) return false;
        // The box is in frame pixels, before origin, scale or angle are applied. Its right and
        // bottom are the last pixels inside it, not one past them.
        out->bboxLeft = s->bbox.left;
        out->bboxTop = s->bbox.top;
        out->bboxRight = s->bbox.right;
        out->bboxBottom = s->bbox.bottom;
        out->xorigin = s->xorigin;
        out->yorigin = s->yorigin;
        out->width = s->width;
        out->height = s->height;
        out->frameCount = s->frameCount;
        out->precise = s->precise;
        return true;
    }
    // The plain form for an untransformed instance, as the room's drawing asks.
    bool Draw(int32_t index, int32_t frame, float x, float y, float xscale, float yscale,
              float angle, uint32_t colour, float alpha) override {
        CSprite* s = Sprite_Data(index);
        if (!s) return false;
        // The comparisons are exact: an alpha of 0.999 or an angle of 0.001 already takes the full
        // form.
        if (xscale == 1 && yscale == 1 && angle == 0 && colour == 0xFFFFFF && alpha == 1)
            return s->DrawSimple(frame, x, y);
        return s->Draw(frame, x, y, xscale, yscale, angle, colour, alpha);
    }
    // The answer speaks only for the plain form, as DrawSimple would place it; it takes no scale,
    // angle or colour. A missing sprite gives false, the same as a draw that is not off target.
    bool PlainDrawOffTarget(int32_t index, int32_t frame, float x, float y) override {
        CSprite* s = Sprite_Data(index);
        return s && s->SimpleDrawOffTarget(frame, x, y);
    }
    // A false answer may mean a missing sprite, in which case out was not written. PlainPageQuads
    // below behaves the same way.
    bool PlainFramesBox(int32_t index, SPlainFramesBox* out) override {
        const CSprite* s = Sprite_Data(index);
        return s && s->SimpleDrawFramesBox(out);
    }
    bool PlainPageQuads(int32_t index, std::vector<STexturePageQuad>* out) override {
        const CSprite* s = Sprite_Data(index);
        return s && s->SimpleDrawPageQuads(out);
    }
};

// Serves fonts whose glyphs are sprite frames. The drawing methods return nothing, so a missing
// sprite simply draws nothing.
class CSpriteFonts : public IFontSprites {
public:
    bool Facts(int index, SFontSpriteFacts* out) override {
        const CSprite* s = Sprite_Data(index);
        if (!s) return false;
        *out = {s->width, s->height, s->frameCount};
        return true;
    }
    // Gives the horizontal reach of one frame. Both results are zeroed first, so a missing sprite
    // or a missing page entry leaves an extent of 0 to 0.
    void FrameExtent(int index, int frame, int* left, int* right) override {
        *left = *right = 0;
        const CSprite* s = Sprite_Data(index);
        if (!s) return;
        // With page entries the extent comes from where the entry sits in the frame: a targetX of
        // 3 and a targetWidth of 10 give 3 and 13. The frame bounds are asked only of a sprite
        // without entries.
        if (s->HasEntries()) {
            if (const TexturePageEntry* e = s->Entry(frame)) {
                *left = e->targetX;
                *right = e->targetX + e->targetWidth;
            }
            return;
        }
        const SSpriteRect bounds = s->GetFrameBounds(frame);
        *left = bounds.left;
        *right = bounds.right;
    }
    void Draw(int index, int frame, float x, float y, float xscale, float yscale, float angle,
              uint32_t colour, float alpha) override {
        if (CSprite* s = Sprite_Data(index))
            s->Draw(frame, x, y, xscale, yscale, angle, colour, alpha);
    }
    // One count covers both arrays, so frames and xs must each hold at least that many values. The
    // whole row shares y, scale, angle, colour and alpha.
    void DrawRow(int index, const int* frames, const float* xs, int count, float y, float xscale,
                 float yscale, float angle, uint32_t colour, float alpha) override {
        if (CSprite* s = Sprite_Data(index))
            s->DrawRow(frames, xs, count, y, xscale, yscale, angle, colour, alpha);
    }
    void DrawGeneral(int index, int frame, float left, float top, float width, float height,
                     float x, float y, float xscale, float yscale, float angle, uint32_t c1,
                     uint32_t c2, uint32_t c3, uint32_t c4, float alpha) override {
        if (CSprite* s = Sprite_Data(index))
            s->DrawGeneral(frame, left, top, width, height, x, y, xscale, yscale, angle, c1, c2, c3,
                           c4, alpha);
    }
};

}  // namespace

// Gathers what the mask tests need to know about an instance. The box is copied as the instance
// holds it and is not worked out again here, so it must be up to date before a collision query.
SSpritePlacement Sprite_PlaceInstance(const CObjectInstance& instance) {
    SSpritePlacement p;
    // Floor, not truncation: an imageIndex of 2.7 gives frame 2, and -0.5 gives -1, which WrapMask
    // turns into the last mask.
    p.frame = Real_ToInt32(std::floor(static_cast<double>(instance.imageIndex)));
    p.box = {instance.bboxLeft, instance.bboxTop, instance.bboxRight, instance.bboxBottom};
    // The mask tests work from a whole-pixel position, so the fraction is rounded away here. The
    // box above is not adjusted to match.
    p.x = Real_RoundToInt32(instance.x);
    p.y = Real_RoundToInt32(instance.y);
    p.xscale = instance.imageXScale;
    p.yscale = instance.imageYScale;
    p.angle = instance.imageAngle;
    return p;
}

// The object is made on the first call and lives until the program ends, so the reference may be
// kept. It holds no data, and one serves every caller. The two accessors below work the same way.
ICollisionMasks& Sprite_CollisionMasks() {
    static CSpriteMasks masks;
    return masks;
}

IInstanceSprites& Sprite_InstanceSprites() {
    static CSpriteSource source;
    return source;
}

IFontSprites& Sprite_FontSprites() {
    static CSpriteFonts fonts;
    return fonts;
}

// Hands the font and instance code pointers to the function-local objects above, which outlast any
// later use while the program runs. The collision masks are not installed here; they are reached
// through Sprite_CollisionMasks.
void Sprite_InstallServices() {
    Font_SetSprites(&Sprite_FontSprites());
    Instance_SetSprites(&Sprite_InstanceSprites());
}
