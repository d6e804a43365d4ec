// Writes a packed game as a FORM image, chunk by chunk, in the game's chunk order.
#include "tools/formpack/pack_game.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "engine/form/form_layout.h"
#include "tools/formpack/texture_pages.h"

namespace L = form_layout;

namespace {

// Resources by index: slot k holds the record with index k or null for a gap.
template <typename T>
std::vector<const T*> ByIndex(const std::vector<T>& records, const char* kind) {
    // Turns records in any order into a table addressed by index: records with indices 0 and 3
    // give four slots, with null at 1 and 2. The slots point into the caller's vector, so that
    // vector must neither change nor go away while they are in use.
    std::vector<const T*> slots;
    for (const T& r : records) {
        // Checked before the cast below: as a size_t, -1 is the largest value, and adding 1 for
        // the resize would wrap it to 0.
        if (r.index < 0) throw std::runtime_error(std::string(kind) + " with a negative index");
        if (size_t(r.index) >= slots.size()) slots.resize(size_t(r.index) + 1, nullptr);
        // Two records with one index would otherwise silently leave the later one in the slot;
        // throwing here stops the write before any output exists.
        if (slots[size_t(r.index)])
            throw std::runtime_error(std::string("two ") + kind + "s at index " +
                                     std::to_string(r.index));
        slots[size_t(r.index)] = &r;
    }
    return slots;
}

// A resource list: count, one offset per index (0 for a gap), then the records.
template <typename T>
void WriteList(CFormWriter& w, const std::vector<const T*>& slots,
               const std::function<void(const T&)>& write) {
    // The count is that of slots, gaps included, because a reader finds a resource by its position
    // in the table. Indices 0 and 3 give a count of 4 and two records.
    w.U32(uint32_t(slots.size()));
    // The whole offset table is reserved before the first record is written, so the offsets stay
    // contiguous; each is filled in once its record's position is known.
    std::vector<uint32_t> offsetAt(slots.size());
    for (auto& at : offsetAt)
        at = w.Reserve();
    for (size_t k = 0; k < slots.size(); ++k) {
        // A gap gets neither a patch nor a record, and its reserved word stays as it was.
        if (!slots[k]) continue;
        w.PatchHere(offsetAt[k]);
        write(*slots[k]);
    }
}

// A flag takes a full 32-bit word, so the fields after it keep their four-byte spacing.
void Bool(CFormWriter& w, bool v) {
    w.I32(v ? 1 : 0);
}

// An action list with one 14-word action whose word 8 is the code index.
void WriteActionList(CFormWriter& w, int32_t codeIndex) {
    // Shared by object events and timeline moments, so a change of layout here reaches both. The
    // list is a count of 1, one offset, and the action right after that offset.
    w.U32(1);
    const uint32_t at = w.Reserve();
    w.PatchHere(at);
    // The 0 at position 7 only holds the place: the loop writes a string reference there instead,
    // which keeps codeIndex at position 8.
    const int32_t words[L::action::kWords] = {1, 603, 7, 0, 0, 1, 2, 0, codeIndex, 1, -1, 0, 0, 0};
    for (size_t k = 0; k < L::action::kWords; ++k) {
        if (k == 7)
            w.StringRef("");  // the empty string the action carries
        else
            w.I32(words[k]);
    }
}

// The record is a fixed head followed by nested offset tables: event types, then the events of
// each type, then each event's action list. The fields carry no tags, so the order of the calls is
// the layout.
void WriteObject(CFormWriter& w, const SPackObject& o) {
    w.StringRef(o.name);
    w.I32(o.sprite);
    Bool(w, o.visible);
    Bool(w, o.solid);
    w.I32(o.depth);
    Bool(w, o.persistent);
    w.I32(o.parent);
    w.I32(o.mask);
    // Physics (version 6 and later): off; version 9 adds friction, awake, kinematic.
    w.I32(0);
    w.I32(0);
    w.I32(1);
    w.F32(0.5f);
    w.F32(0.1f);
    w.I32(0);
    w.F32(0.1f);
    w.F32(0.1f);
    w.I32(0);
    w.F32(0.2f);
    w.I32(1);
    w.I32(0);
    // Event types 0..11, each a list of event records {number, action list}.
    w.U32(L::object::kEventTypeCount);
    // This table has one offset per event type, used or not; a type's number is its position here
    // and is not written anywhere in the record.
    std::vector<uint32_t> typeAt(L::object::kEventTypeCount);
    for (auto& at : typeAt)
        at = w.Reserve();
    // Each pass picks out the events of one type, so o.events may mix types freely; within a type
    // they keep their order. An event needs a type from 0 to kEventTypeCount - 1 to be picked up.
    for (int t = 0; t < L::object::kEventTypeCount; ++t) {
        w.PatchHere(typeAt[size_t(t)]);
        std::vector<const SPackEvent*> events;
        for (const auto& e : o.events)
            if (e.type == t) events.push_back(&e);
        // A type without events still gets a list, with count 0, so its offset points at a real
        // list and not at nothing.
        w.U32(uint32_t(events.size()));
        std::vector<uint32_t> eventAt(events.size());
        for (auto& at : eventAt)
            at = w.Reserve();
        for (size_t k = 0; k < events.size(); ++k) {
            w.PatchHere(eventAt[k]);
            w.I32(events[k]->number);
            WriteActionList(w, events[k]->codeIndex);
        }
    }
}

// The counterpart of WriteList for items without an index of their own: position in the vector is
// the order in the file, and there are no gaps. The offsets are reserved first and patched as each
// item starts, so items may differ in length and may hold nested lists of their own.
template <typename T, typename WriteOne>
void WriteOffsetsList(CFormWriter& w, const std::vector<T>& items, WriteOne write) {
    w.U32(uint32_t(items.size()));
    std::vector<uint32_t> at(items.size());
    for (auto& a : at)
        a = w.Reserve();
    for (size_t k = 0; k < items.size(); ++k) {
        w.PatchHere(at[k]);
        write(items[k]);
    }
}

// Writes the fixed part of the record with four reserved offsets in its middle, then the four
// lists behind it, patching each offset just before its list begins.
void WriteRoom(CFormWriter& w, const SPackRoom& r) {
    const uint32_t start = w.Pos();
    w.StringRef(r.name);
    // A room without a caption stores a null reference, which is distinct from a reference to an
    // empty string.
    if (r.caption.empty())
        w.NullRef();
    else
        w.StringRef(r.caption);
    w.I32(r.width);
    w.I32(r.height);
    w.I32(r.speed);
    Bool(w, r.persistent);
    w.U32(r.colour);
    Bool(w, r.showColour);
    w.I32(r.creationCode);
    w.U32(r.flags);
    // Initialisers within one declaration run from left to right, so the words land in the order
    // layers, views, instances, tiles. Making these calls as arguments of one function would lose
    // that guarantee.
    const uint32_t layersAt = w.Reserve(), viewsAt = w.Reserve();
    const uint32_t instancesAt = w.Reserve(), tilesAt = w.Reserve();
    Bool(w, r.physicsWorld);
    w.I32(0);
    w.I32(0);
    w.I32(r.width);
    w.I32(r.height);
    w.F32(r.gravityX);
    w.F32(r.gravityY);
    w.F32(r.pixelsToMetres);
    (void)start;

    w.PatchHere(layersAt);
    // The copy into a vector is there because WriteOffsetsList takes a vector; the views below are
    // copied for the same reason.
    WriteOffsetsList(w, std::vector<SPackLayer>(r.layers.begin(), r.layers.end()),
                     [&](const SPackLayer& b) {
                         Bool(w, b.visible);
                         Bool(w, b.foreground);
                         w.I32(b.background);
                         w.I32(b.x);
                         w.I32(b.y);
                         Bool(w, b.htiled);
                         Bool(w, b.vtiled);
                         w.I32(b.hspeed);
                         w.I32(b.vspeed);
                         Bool(w, b.stretch);
                     });
    w.PatchHere(viewsAt);
    WriteOffsetsList(
        w, std::vector<SPackView>(r.views.begin(), r.views.end()), [&](const SPackView& v) {
            // The braces reject narrowing, so a field changed to a wider type fails to compile
            // here instead of being cut. The order of the 14 words is the record's layout.
            const int32_t words[] = {v.visible ? 1 : 0, v.viewX,  v.viewY,  v.viewW, v.viewH,
                                     v.portX,           v.portY,  v.portW,  v.portH, v.hborder,
                                     v.vborder,         v.hspeed, v.vspeed, v.follow};
            for (int32_t word : words)
                w.I32(word);
        });
    w.PatchHere(instancesAt);
    WriteOffsetsList(w, r.instances, [&](const SPackInstance& i) {
        w.I32(i.x);
        w.I32(i.y);
        w.I32(i.object);
        w.I32(i.id);
        w.I32(i.creationCode);
        w.F32(i.xscale);
        w.F32(i.yscale);
        w.U32(i.colour);
        w.F32(i.rotation);
    });
    w.PatchHere(tilesAt);
    WriteOffsetsList(w, r.tiles, [&](const SPackTile& t) {
        // These nine integers share a loop; the scales and the colour follow separately because
        // they are written as floats and as an unsigned word.
        const int32_t words[] = {t.x,     t.y,      t.background, t.left, t.top,
                                 t.width, t.height, t.depth,      t.id};
        for (int32_t word : words)
            w.I32(word);
        w.F32(t.xscale);
        w.F32(t.yscale);
        w.U32(t.colour);
    });
}

// What was made from the art of the last games this thread packed: the tests pack the one game
// again and again with other rooms or code, and making the masks, laying out the pages and
// encoding them were most of a write. Art that differs in anything is made afresh.
struct SArtMemo {
    // Each entry keeps a copy of the sprite beside its masks, so a sprite that has the same index
    // but differs in content is noticed.
    std::map<int, std::pair<SPackSprite, std::vector<std::vector<uint8_t>>>> masks;  // by index
    // True only while images, maxSize, placements and pagePngs all belong to one finished packing.
    bool packed = false;
    // Copies, not pointers: the game they came from may be gone when the next one is compared with
    // them.
    std::vector<SPackImage> images;
    int maxSize = 0;
    std::vector<SPagePlacement> placements;
    std::vector<std::vector<uint8_t>> pagePngs;
};
// One memo per thread, so packing on several threads needs no lock. It holds the last page layout
// and, for each sprite index seen, the last masks, until the thread ends.
thread_local SArtMemo t_art;

const std::vector<std::vector<uint8_t>>& Masks(const SPackSprite& s) {
    // Returns a reference into the map. Adding other indices leaves it valid, but a call with a
    // different sprite at the same index overwrites the masks it refers to.
    auto found = t_art.masks.find(s.index);
    // An index alone does not prove a match, so the whole sprite is compared. A stale entry has to
    // be replaced, hence insert_or_assign: a plain insert would keep the old masks.
    if (found == t_art.masks.end() || !(found->second.first == s))
        found = t_art.masks.insert_or_assign(s.index, std::pair(s, FormPack_Masks(s))).first;
    return found->second.second;
}

// The images' places on the pages and the pages as PNG files.
void PackPages(const std::vector<const SPackImage*>& images, int maxSize) {
    // The sizes are compared before the contents because this form of std::equal reads as many
    // elements from the second range as the first one has. Order counts too: the same images in
    // another order are packed again, since placements are matched to images by position.
    const bool same = t_art.packed && maxSize == t_art.maxSize &&
                      images.size() == t_art.images.size() &&
                      std::equal(images.begin(), images.end(), t_art.images.begin(),
                                 [](const SPackImage* a, const SPackImage& b) { return *a == b; });
    if (same) return;
    t_art.packed = false;  // a pack that throws leaves nothing to reuse
    t_art.images.clear();
    t_art.pagePngs.clear();
    // Placement k belongs to images[k]; FormPack_Write relies on this when it writes the page
    // entries.
    SPackedPages pages = TexturePages_Pack(images, maxSize);
    for (const SPackImage& page : pages.pages)
        t_art.pagePngs.push_back(Png_Encode(page));
    t_art.placements = std::move(pages.placements);
    for (const SPackImage* image : images)
        t_art.images.push_back(*image);
    t_art.maxSize = maxSize;
    // Set last, after the images, placements, encoded pages and size are all in place, so an
    // exception on the way leaves the memo marked as unusable.
    t_art.packed = true;
}

// Writes the mask count and the masks, each row padded to whole bytes.
void WriteMasks(CFormWriter& w, const SPackSprite& s) {
    // The masks follow one another without lengths or gaps, so a reader separates them by the
    // sprite's width and height. Padding comes once, after the last mask.
    const std::vector<std::vector<uint8_t>>& masks = Masks(s);
    w.U32(uint32_t(masks.size()));
    for (const auto& mask : masks)
        w.Bytes(mask.data(), mask.size());
    w.AlignTo(4);
}

// The extended form of a skeletal sprite's record: no frames (count -1), version and kind
// words, the lengths and page size, then the scrambled texts and the page as a PNG file.
void WriteSkeleton(CFormWriter& w, const SPackSkeleton& k) {
    namespace S = L::sprite;
    // Encoded before anything is written, because the PNG's length stands ahead of its data.
    const std::vector<uint8_t> png = Png_Encode(k.page);
    // Stands where an ordinary sprite has its frame count; the -1 tells a reader that this other
    // layout follows.
    w.I32(-1);
    w.I32(1);  // format version
    w.I32(2);  // skeletal
    w.I32(0);
    w.U32(uint32_t(k.skeletonText.size()));
    w.U32(uint32_t(k.atlasText.size()));
    w.U32(uint32_t(png.size()));
    w.I32(k.page.width);
    w.I32(k.page.height);
    for (const std::string* text : {&k.skeletonText, &k.atlasText}) {
        // The scrambling works in place, so it is given a copy and the game's own text stays
        // readable for another write. The length does not change, which keeps the sizes written
        // above correct.
        std::vector<uint8_t> bytes(text->begin(), text->end());
        S::SkeletonScramble(bytes.data(), bytes.size(), false);
        w.Bytes(bytes.data(), bytes.size());
    }
    w.Bytes(png.data(), png.size());
    w.AlignTo(4);
}

// The images that go onto texture pages, in entry order: sprite frames, backgrounds, fonts.
struct SEntryPlan {
    // Points into the game's own sprites, backgrounds and fonts, so the plan is usable only while
    // the game exists unchanged.
    std::vector<const SPackImage*> images;
    std::map<std::pair<int, int>, int> spriteFrameEntry;  // (sprite index, frame) -> entry
    std::map<int, int> backgroundEntry;
    std::map<int, int> fontEntry;
};

// An image's position in plan.images is its entry number, used by the resource records, the
// placements and the page entry chunk alike. Sprite 0 with two frames, sprite 2 with one and
// background 0 get entries 0, 1, 2 and 3.
SEntryPlan PlanEntries(const std::vector<const SPackSprite*>& sprites,
                       const std::vector<const SPackBackground*>& backgrounds,
                       const std::vector<const SPackFont*>& fonts) {
    SEntryPlan plan;
    for (const auto* s : sprites) {
        if (!s) continue;
        for (size_t f = 0; f < s->frames.size(); ++f) {
            // The number is taken before the push, when the size of the list is still the position
            // the frame is about to get.
            plan.spriteFrameEntry[{s->index, int(f)}] = int(plan.images.size());
            plan.images.push_back(&s->frames[f]);
        }
    }
    for (const auto* b : backgrounds) {
        // A background without a picture gets no entry; its record then finds nothing in
        // backgroundEntry and stores 0. Fonts are handled the same way.
        if (!b || b->image.width <= 0) continue;
        plan.backgroundEntry[b->index] = int(plan.images.size());
        plan.images.push_back(&b->image);
    }
    for (const auto* f : fonts) {
        if (!f || f->image.width <= 0) continue;
        plan.fontEntry[f->index] = int(plan.images.size());
        plan.images.push_back(&f->image);
    }
    return plan;
}

// Keeps BeginChunk and EndChunk paired around the body. An empty body still writes the chunk,
// which keeps its place in the order.
void Chunk(CFormWriter& w, uint32_t tag, const std::function<void()>& body) {
    w.BeginChunk(tag);
    body();
    w.EndChunk();
}

}  // namespace

// Offsets in the header are counted from this position, not from the start of the file. Fields up
// to the version numbers are written unconditionally; later ones depend on the room left before
// the room order.
void FormPack_WriteHeaderChunk(CFormWriter& w, const SPackHeader& h, size_t roomCount) {
    const uint32_t start = w.Pos();
    w.U8(h.debugFlags);
    w.U8(h.formatVersion);
    w.U16(0);
    w.StringRef(h.fileName);
    w.StringRef(h.configName);
    w.I32(h.lastInstanceId);
    w.I32(h.lastTileId);
    w.I32(h.gameId);
    w.Zeros(16);
    w.StringRef(h.gameName);
    for (int32_t v : h.version)
        w.I32(v);
    // Fields past 44 are written only where they end before the room order of the version.
    const uint32_t orderAt = L::header::RoomOrderOffset(h.formatVersion);
    // Asks whether a field of this size would end at or before the room order. With 8 bytes left,
    // two words are written and a third is skipped.
    const auto fits = [&](uint32_t bytes) { return w.Pos() - start + bytes <= orderAt; };
    const auto word = [&](uint32_t v) {
        if (fits(4)) w.U32(v);
    };
    word(uint32_t(h.windowWidth));
    word(uint32_t(h.windowHeight));
    word(h.infoFlags);
    if (fits(28)) w.Zeros(28);
    if (fits(4)) w.StringRef(h.displayName);
    word(uint32_t(h.targetFlags));
    // The 64-bit value goes out as two words, low half first: 0x0000000100000002 is written as 2,
    // then 1.
    word(uint32_t(uint64_t(h.targetFlags) >> 32));
    word(uint32_t(h.functionClasses));
    word(uint32_t(uint64_t(h.functionClasses) >> 32));
    word(uint32_t(h.steamAppId));
    word(uint32_t(h.debuggerPort));
    // Besides reporting a bad layout, this protects the next line: its subtraction is unsigned,
    // and a header already past orderAt would wrap to a huge count of zeros.
    if (w.Pos() - start > orderAt) throw std::runtime_error("header longer than its room order");
    w.Zeros(orderAt - (w.Pos() - start));
    std::vector<int32_t> order = h.roomOrder;
    // No explicit order means the rooms run by index: a roomCount of 3 gives 0, 1, 2.
    if (order.empty()) {
        for (size_t k = 0; k < roomCount; ++k)
            order.push_back(int32_t(k));
    }
    w.U32(uint32_t(order.size()));
    for (int32_t room : order)
        w.I32(room);
}

void FormPack_WriteOptionsChunk(CFormWriter& w, const SPackOptions& o) {
    w.U32(0x80000000u);
    w.I32(2);
    w.U32(o.flags);
    w.U32(0);
    w.I32(o.storedA);
    w.U32(o.windowColour);
    w.I32(o.colourDepth);
    w.I32(o.displaySize);
    w.I32(o.refreshRate);
    w.I32(0);
    w.I32(0);
    w.Zeros(8);
    w.NullRef();
    w.I32(o.storedSwitch);
    // The constants follow the count directly as pairs of string references, without the offset
    // table used by the resource lists. Values are stored as text, numbers included.
    w.U32(uint32_t(o.constants.size()));
    for (const auto& [name, value] : o.constants) {
        w.StringRef(name);
        w.StringRef(value);
    }
}

// One mask per frame, or one for all frames: a set bit (most significant first) for every
// pixel with alpha in the frame (in any frame), or inside the bounding box for a sprite whose
// masks follow its box; a sprite that is not transparent is solid over its whole frame.
std::vector<std::vector<uint8_t>> FormPack_Masks(const SPackSprite& s) {
    // Four frames give four masks when they are separate and one when they are not; a sprite
    // without frames gives none in either case.
    const size_t count = s.separateMasks ? s.frames.size() : std::min<size_t>(s.frames.size(), 1);
    const uint32_t rowBytes = L::sprite::MaskRowBytes(s.width);
    // The buffers start out all zero and the loops only set bits, so the unused bits at the end of
    // each row stay 0.
    std::vector<std::vector<uint8_t>> masks(count,
                                            std::vector<uint8_t>(rowBytes * size_t(s.height), 0));
    for (size_t m = 0; m < count; ++m) {
        for (int y = 0; y < s.height; ++y) {
            uint8_t* row = masks[m].data() + size_t(y) * rowBytes;
            for (int x = 0; x < s.width; ++x) {
                // Pixels lie row by row at the sprite's width, so each frame that is read here
                // must be exactly as large as the sprite; frame sizes are not checked in this
                // function.
                const size_t at = size_t(y) * size_t(s.width) + size_t(x);
                bool solid = !s.transparent;
                // Both edges of the box belong to it: left 2 and right 5 set pixels 2, 3, 4 and 5,
                // making the row's first byte 0x3C. In the other branch a separate mask looks at
                // frame m alone, while a shared one combines all frames. Once a pixel is solid, no
                // further frame is read for it.
                if (s.maskFromBox)
                    solid = solid || (x >= s.bboxLeft && x <= s.bboxRight && y >= s.bboxTop &&
                                      y <= s.bboxBottom);
                else
                    for (size_t f = s.separateMasks ? m : 0;
                         f < (s.separateMasks ? m + 1 : s.frames.size()); ++f)
                        solid = solid || (s.frames[f].pixels[at] >> 24) != 0;
                // Pixel 10 is in byte 1, and 0x80 >> 2 sets bit 0x20 there.
                if (solid) row[size_t(x / 8)] |= uint8_t(0x80u >> (x % 8));
            }
        }
    }
    return masks;
}

// Runs in two phases. First come the index tables, the entry plan and the texture pages, so a
// duplicate index or a failed packing throws before any chunk is begun. Then the chunks are
// written in a fixed order, using entry numbers whose positions are filled in later.
std::vector<uint8_t> FormPack_Write(const SPackGame& game) {
    const auto extensions = ByIndex(game.extensions, "extension");
    const auto sounds = ByIndex(game.sounds, "sound");
    const auto sprites = ByIndex(game.sprites, "sprite");
    const auto backgrounds = ByIndex(game.backgrounds, "background");
    const auto fonts = ByIndex(game.fonts, "font");
    const auto paths = ByIndex(game.paths, "path");
    const auto scripts = ByIndex(game.scripts, "script");
    const auto timelines = ByIndex(game.timelines, "timeline");
    const auto objects = ByIndex(game.objects, "object");
    const auto rooms = ByIndex(game.rooms, "room");
    const SEntryPlan plan = PlanEntries(sprites, backgrounds, fonts);
    // Must run before the chunks are written: it leaves the placements and encoded pages for this
    // game in the thread's memo. The two references below stay valid because nothing later in this
    // function packs pages again.
    PackPages(plan.images, game.maxPageSize);
    const std::vector<SPagePlacement>& placements = t_art.placements;
    const std::vector<std::vector<uint8_t>>& pagePngs = t_art.pagePngs;

    CFormWriter w;
    Chunk(w, L::kGen8, [&] { FormPack_WriteHeaderChunk(w, game.header, rooms.size()); });
    Chunk(w, L::kOptn, [&] { FormPack_WriteOptionsChunk(w, game.options); });
    Chunk(w, L::kExtn, [&] {
        WriteList<SPackExtension>(w, extensions, [&](const SPackExtension& p) {
            w.StringRef(p.firstName);
            w.StringRef(p.name);
            w.StringRef(p.thirdName);
            WriteOffsetsList(w, p.files, [&](const SPackExtensionFile& f) {
                w.StringRef(f.fileName);
                w.StringRef(f.finalFunction);
                w.StringRef(f.initFunction);
                w.I32(f.kind);
                WriteOffsetsList(w, f.functions, [&](const SPackExtensionFunction& x) {
                    w.StringRef(x.name);
                    w.I32(x.id);
                    w.I32(x.kind);
                    w.I32(x.returnKind);
                    w.StringRef(x.externalName);
                    // Argument kinds are plain words after their count, with no offsets, since
                    // each has the same size.
                    w.U32(uint32_t(x.argumentKinds.size()));
                    for (int32_t kind : x.argumentKinds)
                        w.I32(kind);
                });
            });
        });
    });
    Chunk(w, L::kSond, [&] {
        WriteList<SPackSound>(w, sounds, [&](const SPackSound& s) {
            w.StringRef(s.name);
            w.I32(s.kind);
            w.StringRef(s.fileType);
            w.StringRef(s.fileName);
            w.I32(s.effects);
            w.F32(s.volume);
            w.F32(s.pan);
            w.I32(s.group);
            w.I32(s.audioIndex);
        });
    });
    Chunk(w, L::kAgrp, [&] {
        WriteOffsetsList(w, game.audioGroups, [&](const std::string& name) { w.StringRef(name); });
    });
    Chunk(w, L::kSprt, [&] {
        WriteList<SPackSprite>(w, sprites, [&](const SPackSprite& s) {
            w.StringRef(s.name);
            w.I32(s.width);
            w.I32(s.height);
            // The box is stored left, right, bottom, top.
            w.I32(s.bboxLeft);
            w.I32(s.bboxRight);
            w.I32(s.bboxBottom);
            w.I32(s.bboxTop);
            Bool(w, s.transparent);
            Bool(w, s.smooth);
            Bool(w, s.preload);
            w.I32(s.bboxMode);
            Bool(w, s.precise);
            w.I32(s.originX);
            w.I32(s.originY);
            // Returning from the lambda ends this sprite's record here: a skeletal sprite writes
            // neither page entry references nor masks.
            if (s.skeleton) return WriteSkeleton(w, *s.skeleton);
            w.I32(int32_t(s.frames.size()));
            // The lookup cannot miss, as PlanEntries registered each frame of these same sprites.
            for (size_t f = 0; f < s.frames.size(); ++f)
                w.EntryRef(plan.spriteFrameEntry.at({s.index, int(f)}));
            WriteMasks(w, s);
        });
    });
    Chunk(w, L::kBgnd, [&] {
        WriteList<SPackBackground>(w, backgrounds, [&](const SPackBackground& b) {
            w.StringRef(b.name);
            Bool(w, b.transparent);
            Bool(w, b.smooth);
            Bool(w, b.preload);
            const auto entry = plan.backgroundEntry.find(b.index);
            if (entry == plan.backgroundEntry.end())
                w.U32(0);
            else
                w.EntryRef(entry->second);
        });
    });
    Chunk(w, L::kPath, [&] {
        WriteList<SPackPath>(w, paths, [&](const SPackPath& p) {
            w.StringRef(p.name);
            w.I32(p.kind);
            Bool(w, p.closed);
            w.I32(p.precision);
            w.U32(uint32_t(p.points.size()));
            for (const auto& point : p.points)
                for (float v : point)
                    w.F32(v);
        });
    });
    Chunk(w, L::kScpt, [&] {
        WriteList<SPackScript>(w, scripts, [&](const SPackScript& s) {
            w.StringRef(s.name);
            w.I32(s.codeIndex);
        });
    });
    Chunk(w, L::kShdr, [&] { w.U32(0); });
    Chunk(w, L::kFont, [&] {
        WriteList<SPackFont>(w, fonts, [&](const SPackFont& f) {
            w.StringRef(f.name);
            w.StringRef(f.face);
            w.I32(f.size);
            Bool(w, f.bold);
            Bool(w, f.italic);
            // This 16-bit field and the two bytes after it fill one word together, so the fields
            // that follow stay on four-byte steps.
            w.U16(f.first);
            w.U8(f.charset);
            w.U8(f.antialias);
            w.U32(f.last);
            const auto entry = plan.fontEntry.find(f.index);
            if (entry == plan.fontEntry.end())
                w.U32(0);
            else
                w.EntryRef(entry->second);
            w.F32(f.xScale);
            w.F32(f.yScale);
            // A glyph record is eight 16-bit values, 16 bytes, the last of them the empty kerning
            // count.
            WriteOffsetsList(w, f.glyphs, [&](const SPackGlyph& g) {
                w.U16(g.character);
                w.I16(g.x);
                w.I16(g.y);
                w.I16(g.width);
                w.I16(g.height);
                w.I16(g.advance);
                w.I16(g.offset);
                w.U16(0);  // no kerning pairs
            });
        });
        // The character table: 0-127 to themselves, the rest to '?'.
        for (int c = 0; c < 256; ++c)
            w.U16(uint16_t(c < 128 ? c : '?'));
    });
    Chunk(w, L::kTmln, [&] {
        WriteList<SPackTimeline>(w, timelines, [&](const SPackTimeline& t) {
            w.StringRef(t.name);
            // Steps and offsets alternate, and the action lists come after the last pair. Moments
            // at steps 0 and 30 give 2, 0, offset, 30, offset, then two lists. That is why the
            // moments are walked twice.
            w.U32(uint32_t(t.moments.size()));
            std::vector<uint32_t> listAt;
            for (const auto& m : t.moments) {
                w.I32(m.step);
                listAt.push_back(w.Reserve());
            }
            for (size_t k = 0; k < t.moments.size(); ++k) {
                w.PatchHere(listAt[k]);
                WriteActionList(w, t.moments[k].codeIndex);
            }
        });
    });
    Chunk(w, L::kObjt,
          [&] { WriteList<SPackObject>(w, objects, [&](const auto& o) { WriteObject(w, o); }); });
    Chunk(w, L::kRoom,
          [&] { WriteList<SPackRoom>(w, rooms, [&](const auto& r) { WriteRoom(w, r); }); });
    Chunk(w, L::kDafl, [] {});
    Chunk(w, L::kTpag, [&] {
        w.U32(uint32_t(plan.images.size()));
        std::vector<uint32_t> at(plan.images.size());
        for (auto& a : at)
            a = w.Reserve();
        for (size_t k = 0; k < plan.images.size(); ++k) {
            w.PatchHere(at[k]);
            // Ties entry number k to this position, which is what the EntryRef calls in the
            // sprite, background and font chunks refer to. It must come before the entry's first
            // field.
            w.PlaceEntry(int(k));
            const SPackImage& image = *plan.images[k];
            const SPagePlacement& p = placements[k];
            // Position and page come from the placement, the size from the image itself, repeated
            // three times. The casts to 16 bits require coordinates and sizes below 32768.
            const int16_t fields[] = {int16_t(p.x),
                                      int16_t(p.y),
                                      int16_t(image.width),
                                      int16_t(image.height),
                                      0,
                                      0,
                                      int16_t(image.width),
                                      int16_t(image.height),
                                      int16_t(image.width),
                                      int16_t(image.height),
                                      int16_t(p.page)};
            for (int16_t f : fields)
                w.I16(f);
        }
        // An entry is 11 values of 2 bytes, so an odd number of entries ends halfway through a
        // word: three take 66 bytes and need 2 more.
        w.AlignTo(4);
    });
    Chunk(w, L::kCode, [] {});
    Chunk(w, L::kVari, [] {});
    Chunk(w, L::kFunc, [] {});
    // Chunks that use StringRef stand above this line, and a new one belongs there too, since the
    // strings collected so far are written here. The texture and audio chunks below refer to none.
    w.WriteStringChunk();
    Chunk(w, L::kTxtr, [&] {
        w.U32(uint32_t(pagePngs.size()));
        std::vector<uint32_t> recordAt(pagePngs.size());
        for (auto& a : recordAt)
            a = w.Reserve();
        // Each page has a small record with a second offset to its image, so the records stay
        // together and the bulky PNG data follows them.
        std::vector<uint32_t> imageRef(pagePngs.size());
        for (size_t k = 0; k < pagePngs.size(); ++k) {
            w.PatchHere(recordAt[k]);
            w.U32(0);
            imageRef[k] = w.Reserve();
        }
        for (size_t k = 0; k < pagePngs.size(); ++k) {
            // Aligning comes before patching; the other way round, the reference would point at
            // the padding instead of the PNG.
            w.AlignTo(L::txtr::kImageAlign);
            w.PatchHere(imageRef[k]);
            w.Bytes(pagePngs[k].data(), pagePngs[k].size());
        }
        w.AlignTo(4);
    });
    Chunk(w, L::kAudo, [&] {
        WriteOffsetsList(w, game.audio, [&](const std::vector<uint8_t>& data) {
            // The stored length leaves out the padding: 5 bytes of data are stored with length 5,
            // followed by 3 bytes of filler.
            w.U32(uint32_t(data.size()));
            w.Bytes(data.data(), data.size());
            w.AlignTo(4);
        });
    });
    // These go in as raw bytes, in the order the game lists them, with no padding added and no
    // check of their contents or tags.
    for (const SPackRawChunk& raw : game.extraChunks) {
        Chunk(w, raw.tag, [&] { w.Bytes(raw.data.data(), raw.data.size()); });
    }
    return w.Finish();
}
