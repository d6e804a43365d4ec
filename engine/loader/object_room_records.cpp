// Readers of the OBJT, BGND and ROOM records: objects with their event tables, backgrounds
// (for their sizes) and rooms with layers, views, instances and tiles.
#include <cmath>

#include "engine/form/chunk_records.h"
#include "engine/loader/record_read.h"

namespace L = form_layout;
using record_read::Bool;
using record_read::ReadList;

namespace {

// A whole number kept as a float by the run-time layer.
bool WholeAsFloat(const CFormReader& form, uint64_t offset, float& out) {
    // A float holds whole numbers exactly only up to 16777216; 16777217 becomes 16777216.
    int32_t word = 0;
    if (!form.I32(offset, word)) return false;
    out = float(word);
    return true;
}

// Truncation toward zero of a stored float, without undefined behaviour out of range.
int32_t TruncateToInt(float value) {
    // Written as a negated range test so that NaN, for which every comparison is false, also gives
    // 0. In range, 9.8 becomes 9 and -9.8 becomes -9.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return int32_t(std::trunc(value));
}

bool ReadObject(const CFormReader& form, uint32_t at, int version, SObjectRecord& o,
                uint32_t& markerWord) {
    uint32_t nameRef = 0, spriteWord = 0;
    if (!form.U32(at + L::object::kName, nameRef) || !form.String(nameRef, o.name)) return false;
    if (!form.U32(at + L::object::kSprite, spriteWord)) return false;
    // The marker counts only while the guard bits are clear, so a sprite of -1, with every bit
    // set, passes through unchanged. A real marker is added to the caller's word and removed here,
    // leaving a plain sprite index.
    if ((spriteWord & L::object::kSpriteMarkerGuard) == 0 &&
        (spriteWord & L::object::kSpriteMarkerBit) != 0) {
        markerWord |= L::object::kSpriteMarkerBit;
        spriteWord &= ~L::object::kSpriteMarkerBit;
    }
    o.sprite = int32_t(spriteWord);
    if (!Bool(form, at + L::object::kVisible, o.visible) ||
        !Bool(form, at + L::object::kSolid, o.solid) ||
        !form.I32(at + L::object::kDepth, o.depth) ||
        !Bool(form, at + L::object::kPersistent, o.persistent) ||
        !form.I32(at + L::object::kParent, o.parent) || !form.I32(at + L::object::kMask, o.mask))
        return false;

    // `next` follows the end of the part read so far. The event list has no stored position: it
    // starts right after the fixed fields, whose length depends on the version, and after the
    // shape points if there are any.
    uint64_t next = at + L::object::kEndBeforeV6;
    if (version >= 6) {
        int32_t pointCount = 0;
        if (!Bool(form, at + L::object::kPhysics, o.physics) ||
            !Bool(form, at + L::object::kSensor, o.sensor) ||
            !form.I32(at + L::object::kShape, o.shape) ||
            !form.F32(at + L::object::kDensity, o.density) ||
            !form.F32(at + L::object::kRestitution, o.restitution) ||
            !form.I32(at + L::object::kGroup, o.group) ||
            !form.F32(at + L::object::kLinearDamping, o.linearDamping) ||
            !form.F32(at + L::object::kAngularDamping, o.angularDamping) ||
            !form.I32(at + L::object::kPointCount, pointCount))
            return false;
        next = at + L::object::kEndBeforeV9;
        if (version >= 9) {
            if (!form.F32(at + L::object::kFriction, o.friction) ||
                !Bool(form, at + L::object::kAwake, o.awake) ||
                !Bool(form, at + L::object::kKinematic, o.kinematic))
                return false;
            next = at + L::object::kEndV9;
        }
        // A negative count has to be refused before the cast, where it would become enormous. The
        // Has() test then covers all the points, so the loop needs no checks and the resize cannot
        // exceed what the image holds.
        if (pointCount < 0 || !form.Has(next, uint64_t(pointCount) * L::object::kPointSize))
            return false;
        o.points.resize(size_t(pointCount));
        for (auto& point : o.points) {
            form.F32(next, point[0]);
            form.F32(next + 4, point[1]);
            next += L::object::kPointSize;
        }
    }

    std::vector<uint32_t> types;
    if (!form.List(next, types)) return false;
    // The object's table has room for 12 event types; further lists are not event types.
    for (size_t t = 0; t < types.size() && t < o.events.size(); ++t) {
        std::vector<uint32_t> eventOffsets;
        if (!form.List(types[t], eventOffsets)) return false;
        for (uint32_t eventAt : eventOffsets) {
            SEventRecord event;
            // An event is its number followed directly by its action list, hence the 4.
            if (!form.I32(eventAt, event.number) ||
                !Records_ReadActionList(form, eventAt + 4, event.actionCount, event.codeIndex))
                return false;
            o.events[t].push_back(event);
        }
    }
    return true;
}

bool ReadLayer(const CFormReader& form, uint32_t at, SRoomBackgroundLayer& b) {
    int32_t htiled = 0, vtiled = 0;
    // Positions and speeds are stored as whole numbers and widened to float. The layer's scale is
    // not in the record; ReadRoom works it out once the background sizes are at hand.
    if (!Bool(form, at, b.visible) || !Bool(form, at + 4, b.foreground) ||
        !form.I32(at + 8, b.index) || !WholeAsFloat(form, at + 12, b.x) ||
        !WholeAsFloat(form, at + 16, b.y) || !form.I32(at + 20, htiled) ||
        !form.I32(at + 24, vtiled) || !WholeAsFloat(form, at + 28, b.hspeed) ||
        !WholeAsFloat(form, at + 32, b.vspeed) || !Bool(form, at + 36, b.stretch))
        return false;
    b.htiled = htiled != 0;
    b.vtiled = vtiled != 0;
    return true;
}

bool ReadView(const CFormReader& form, uint32_t at, SRoomView& v) {
    // The chain stops at the first failing read, leaving the later fields at their old values. The
    // view rectangle becomes floats while the port stays in whole numbers.
    return Bool(form, at, v.visible) && WholeAsFloat(form, at + 4, v.viewX) &&
           WholeAsFloat(form, at + 8, v.viewY) && WholeAsFloat(form, at + 12, v.viewW) &&
           WholeAsFloat(form, at + 16, v.viewH) && form.I32(at + 20, v.portX) &&
           form.I32(at + 24, v.portY) && form.I32(at + 28, v.portW) && form.I32(at + 32, v.portH) &&
           form.I32(at + 36, v.hborder) && form.I32(at + 40, v.vborder) &&
           form.I32(at + 44, v.hspeed) && form.I32(at + 48, v.vspeed) &&
           form.I32(at + 52, v.follow);
}

bool ReadInstance(const CFormReader& form, uint32_t at, SRoomInstance& i) {
    uint32_t colour = 0;
    // Keeps where the record lies in the image, so it can be found again after loading.
    i.recordOffset = at;
    // One test for the whole record lets the reads below go unchecked.
    if (!form.Has(at, L::room::kInstanceWords * 4)) return false;
    form.I32(at, i.x);
    form.I32(at + 4, i.y);
    form.I32(at + 8, i.object);
    form.I32(at + 12, i.id);
    form.I32(at + L::room::kInstanceCreationCode, i.creationCode);
    form.F32(at + 20, i.xscale);
    form.F32(at + 24, i.yscale);
    form.U32(at + 28, colour);
    form.F32(at + 32, i.rotation);
    i.colour = colour;
    return true;
}

bool ReadTile(const CFormReader& form, uint32_t at, SRoomTile& t) {
    if (!form.Has(at, L::room::kTileWords * 4)) return false;
    form.I32(at, t.x);
    form.I32(at + 4, t.y);
    form.I32(at + 8, t.background);
    form.I32(at + 12, t.left);
    form.I32(at + 16, t.top);
    form.I32(at + 20, t.width);
    form.I32(at + 24, t.height);
    form.I32(at + 28, t.depth);
    form.I32(at + 32, t.id);
    form.F32(at + 36, t.xscale);
    form.F32(at + 40, t.yscale);
    form.U32(at + 44, t.colour);
    return true;
}

// Reads a list of fixed slots (layers or views): at most `slots` entries are taken.
template <typename T, size_t N, typename ReadOne>
bool ReadSlots(const CFormReader& form, uint32_t listAt, std::array<T, N>& slots, ReadOne read) {
    // A list position of 0 means there is no list: the slots keep their defaults and the read
    // succeeds.
    if (listAt == 0) return true;
    std::vector<uint32_t> offsets;
    if (!form.List(listAt, offsets)) return false;
    for (size_t k = 0; k < offsets.size() && k < N; ++k) {
        // The position in the list is the slot number. With offsets {0, 500}, slot 0 keeps its
        // defaults and slot 1 is read from 500.
        if (offsets[k] != 0 && !read(form, offsets[k], slots[k])) return false;
    }
    return true;
}

// An offset of 0 is an empty slot, where no record is read: `empty` stands in for it, or the
// slot is left out when null.
template <typename T, typename ReadOne>
bool ReadRecords(const CFormReader& form, uint32_t listAt, std::vector<T>& out, ReadOne read,
                 const T* empty) {
    if (listAt == 0) return true;
    std::vector<uint32_t> offsets;
    if (!form.List(listAt, offsets)) return false;
    out.reserve(offsets.size());
    for (uint32_t offset : offsets) {
        if (offset == 0) {
            if (empty) out.push_back(*empty);
            continue;
        }
        // The record is read in place, so a failed one stays in the list, and callers must discard
        // the result on false.
        if (!read(form, offset, out.emplace_back())) return false;
    }
    return true;
}

// An empty slot of the placed instances keeps its place in the list (creation code is named
// by that place) and makes no instance: no object, no code, no record to patch.
const SRoomInstance kEmptyInstanceSlot{.object = -1};

bool ReadRoom(const CFormReader& form, uint32_t at, int version,
              const RecordList<SBackgroundRecord>& backgrounds, SRoomRecord& r) {
    uint32_t nameRef = 0, captionRef = 0, flags = 0, colour = 0;
    uint32_t layersAt = 0, viewsAt = 0, instancesAt = 0, tilesAt = 0;
    bool nullCaption = true;
    if (!form.U32(at + L::room::kName, nameRef) || !form.String(nameRef, r.name) ||
        !form.U32(at + L::room::kCaption, captionRef) ||
        !form.String(captionRef, r.caption, &nullCaption) ||
        !form.I32(at + L::room::kWidth, r.width) || !form.I32(at + L::room::kHeight, r.height) ||
        !form.I32(at + L::room::kSpeed, r.speed) ||
        !Bool(form, at + L::room::kPersistent, r.persistent) ||
        !form.U32(at + L::room::kColour, colour) ||
        !Bool(form, at + L::room::kShowColour, r.showColour) ||
        !form.I32(at + L::room::kCreationCode, r.creationCode) ||
        !form.U32(at + L::room::kFlags, flags) ||
        !form.U32(at + L::room::kBackgroundList, layersAt) ||
        !form.U32(at + L::room::kViewList, viewsAt) ||
        !form.U32(at + L::room::kInstanceList, instancesAt) ||
        !form.U32(at + L::room::kTileList, tilesAt))
        return false;
    r.hasCaption = !nullCaption;
    r.colour = colour;
    r.viewsEnabled = flags & 1;
    r.clearWindowWithViews = flags & 2;
    // This bit works the other way round: set means do not clear. Flags of 5 turn the views on,
    // leave `clearWindowWithViews` off and turn this off; flags of 0 turn it on.
    r.clearWindowBeforePreDraw = (flags & 4) == 0;

    if (version >= 6) {
        float gx = 0, gy = 0;
        if (!Bool(form, at + L::room::kPhysicsWorld, r.physicsWorld) ||
            !form.F32(at + L::room::kGravityX, gx) || !form.F32(at + L::room::kGravityY, gy) ||
            !form.F32(at + L::room::kPixelsToMetres, r.pixelsToMetres))
            return false;
        // Gravity is stored as a float but kept as a whole number, so 9.8 acts as 9. Before
        // version 6 these fields keep their defaults.
        r.gravityX = TruncateToInt(gx);
        r.gravityY = TruncateToInt(gy);
    }

    if (!ReadSlots(form, layersAt, r.layers, ReadLayer) ||
        !ReadSlots(form, viewsAt, r.views, ReadView) ||
        !ReadRecords(form, instancesAt, r.instances, ReadInstance, &kEmptyInstanceSlot) ||
        !ReadRecords(form, tilesAt, r.tiles, ReadTile, static_cast<const SRoomTile*>(nullptr)))
        return false;

    // A stretched layer over an existing background is scaled to cover the room, the ratio
    // taken in double and rounded to a float once.
    for (auto& layer : r.layers) {
        // The index is tested for being negative before the cast to an unsigned size. A layer
        // without a usable background keeps its default scale.
        if (!layer.stretch || layer.index < 0 || size_t(layer.index) >= backgrounds.size())
            continue;
        const auto& background = backgrounds[size_t(layer.index)];
        if (!background.present) continue;
        // A background of size 0 is left out to avoid dividing by zero. A room 640 wide over a
        // background 256 wide gives a scale of 2.5.
        if (background.record.width > 0)
            layer.xscale = float(double(r.width) / double(background.record.width));
        if (background.record.height > 0)
            layer.yscale = float(double(r.height) / double(background.record.height));
    }
    return true;
}

}  // namespace

bool Records_ReadActionList(const CFormReader& form, uint32_t listOffset, int32_t& actionCount,
                            int32_t& codeIndex) {
    std::vector<uint32_t> actions;
    if (!form.List(listOffset, actions)) return false;
    actionCount = int32_t(actions.size());
    // -1 means no code and is the result for an empty list. Otherwise only the first action
    // supplies the code index, while `actionCount` still counts them all.
    codeIndex = -1;
    if (actions.empty()) return true;
    if (!form.Has(actions[0], L::action::kSize)) return false;
    return form.I32(actions[0] + L::action::kCodeIndex, codeIndex);
}

bool Records_ReadObjects(const CFormReader& form, uint32_t chunk, int formatVersion,
                         RecordList<SObjectRecord>& out, uint32_t& markerWord) {
    return ReadList(form, chunk, out, [&](uint32_t at, SObjectRecord& o) {
        // `markerWord` is shared by every object of the chunk, so it ends up telling whether any
        // of them carried the marker.
        return ReadObject(form, at, formatVersion, o, markerWord);
    });
}

bool Records_ReadBackgrounds(const CFormReader& form, uint32_t chunk,
                             RecordList<SBackgroundRecord>& out) {
    return ReadList(form, chunk, out, [&](uint32_t at, SBackgroundRecord& b) {
        uint32_t nameRef = 0;
        if (!form.U32(at, nameRef) || !form.String(nameRef, b.name) ||
            !Bool(form, at + 4, b.transparent) || !Bool(form, at + 8, b.smooth) ||
            !Bool(form, at + 12, b.preload) || !form.U32(at + 16, b.entryOffset))
            return false;
        // Without a texture entry the background is still valid; it keeps its default size.
        if (b.entryOffset == 0) return true;
        int16_t width = 0, height = 0;
        // Covers the whole entry, so the two size reads need no check of their own. They are
        // signed 16-bit values, widened on assignment.
        if (!form.Has(b.entryOffset, L::tpag::kSize)) return false;
        form.I16(b.entryOffset + 16, width);
        form.I16(b.entryOffset + 18, height);
        b.width = width;
        b.height = height;
        return true;
    });
}

bool Records_ReadRooms(const CFormReader& form, uint32_t chunk, int formatVersion,
                       const RecordList<SBackgroundRecord>& backgrounds,
                       RecordList<SRoomRecord>& out) {
    // The backgrounds must have been read before the rooms, because stretched layers take their
    // scale from the background sizes.
    return ReadList(form, chunk, out, [&](uint32_t at, SRoomRecord& r) {
        return ReadRoom(form, at, formatVersion, backgrounds, r);
    });
}
