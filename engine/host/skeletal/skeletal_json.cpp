// Skeleton data from its JSON text (json-c): bones, slots, skins with their region,
// bounding-box and mesh attachments, events and animations. Every value is checked for its
// kind and range; the first fault ends the read with a message naming where it is.
#include <json-c/json.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/host/skeletal/skeletal_timelines.h"

namespace skel {

namespace {

// Thrown only inside this file, caught by ReadText.
struct Fault {
    std::string what;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    // Because Fail never returns, callers go on without a check after it and may leave variables
    // unset on that path.
    throw Fault{where + ": " + what};
}

json_object* Member(json_object* object, const char* key) {
    // json-c shows a JSON null as a null pointer, so a member set to null is treated just like an
    // absent one. The result is borrowed from the object and must not be released.
    json_object* out = nullptr;
    return json_object_object_get_ex(object, key, &out) ? out : nullptr;
}

bool IsNumber(json_object* v) {
    return json_object_is_type(v, json_type_double) || json_object_is_type(v, json_type_int);
}

json_object* Object(json_object* v, const std::string& where) {
    // A null pointer fails here as well, so what comes back can be used without a further check.
    if (!json_object_is_type(v, json_type_object)) Fail(where, "an object was expected");
    return v;
}

json_object* Array(json_object* v, const std::string& where) {
    if (!json_object_is_type(v, json_type_array)) Fail(where, "an array was expected");
    return v;
}

float Number(json_object* object, const char* key, float fallback, const std::string& where) {
    json_object* v = Member(object, key);
    if (!v) return fallback;
    if (!IsNumber(v)) Fail(where, std::string("'") + key + "' must be a number");
    const double d = json_object_get_double(v);
    // The limit also serves Integer, whose cast to int relies on the value being well within
    // range.
    if (!std::isfinite(d) || std::fabs(d) > 1e9)
        Fail(where, std::string("'") + key + "' is out of range");
    return static_cast<float>(d);
}

int Integer(json_object* object, const char* key, int fallback, const std::string& where) {
    const float f = Number(object, key, static_cast<float>(fallback), where);
    // The test is on the value, not on how it is written: 2.0 passes and 2.5 does not.
    if (f != std::floor(f)) Fail(where, std::string("'") + key + "' must be a whole number");
    return static_cast<int>(f);
}

bool Boolean(json_object* object, const char* key, bool fallback, const std::string& where) {
    json_object* v = Member(object, key);
    if (!v) return fallback;
    // Numbers are not taken as flags, so 0 or 1 is a fault.
    if (!json_object_is_type(v, json_type_boolean))
        Fail(where, std::string("'") + key + "' must be true or false");
    return json_object_get_boolean(v) != 0;
}

// Null for an absent member when optional.
const char* String(json_object* object, const char* key, bool required, const std::string& where) {
    json_object* v = Member(object, key);
    if (!v) {
        if (required) Fail(where, std::string("'") + key + "' is missing");
        return nullptr;
    }
    if (!json_object_is_type(v, json_type_string))
        Fail(where, std::string("'") + key + "' must be a string");
    // The text belongs to the JSON tree and dies when ReadText releases it, so whatever must last
    // has to be copied.
    return json_object_get_string(v);
}

// "rrggbbaa" to four fractions.
void Colour(json_object* object, const std::string& where, float* rgba) {
    const char* text = String(object, "color", false, where);
    // Without a colour rgba keeps what the caller put there, which is why callers start it at
    // opaque white.
    if (!text) return;
    if (std::strlen(text) != 8) Fail(where, "'color' must be eight hex digits");
    for (int i = 0; i < 4; ++i) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = text[2 * i + k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) Fail(where, "'color' must be eight hex digits");
            // For "ff8000ff" the first pair gives 15 * 16 + 15 = 255, so red is 1, and the second
            // gives 128, so green is about 0.5.
            value = value * 16 + digit;
        }
        rgba[i] = static_cast<float>(value) / 255.0f;
    }
}

std::vector<float> Numbers(json_object* object, const char* key, const std::string& where) {
    json_object* v = Member(object, key);
    // Unlike Number there is no fallback: a caller that can do without the list must test for the
    // member first, as ReadCurve does.
    if (!v) Fail(where, std::string("'") + key + "' is missing");
    Array(v, where + "." + key);
    std::vector<float> out;
    const size_t n = json_object_array_length(v);
    for (size_t i = 0; i < n; ++i) {
        json_object* item = json_object_array_get_idx(v, i);
        if (!IsNumber(item)) Fail(where + "." + key, "every item must be a number");
        out.push_back(static_cast<float>(json_object_get_double(item)));
    }
    return out;
}

// Serves a single read. The sections fill data_ in turn and find what earlier ones made by name; a
// Fault thrown midway destroys the Reader and the unfinished data with it.
class Reader {
public:
    Reader(Atlas* atlas, float scale) : atlas_(atlas), scale_(scale) {}
    std::unique_ptr<SkeletonData> Read(json_object* root);

private:
    void ReadBones(json_object* list);
    void ReadSlots(json_object* list);
    void ReadSkins(json_object* skins);
    std::unique_ptr<Attachment> ReadAttachment(json_object* map, const std::string& name,
                                               const std::string& where);
    void ReadEvents(json_object* events);
    void ReadAnimation(const std::string& name, json_object* map);
    void ReadCurve(json_object* frame, CurveTimeline& timeline, int index,
                   const std::string& where);
    const AtlasRegion* Region(const std::string& path, const std::string& where);

    // Borrowed, and may be null; a skeleton without regions or meshes can then still be read.
    Atlas* atlas_;
    // Applied to positions and lengths, not to angles, scale factors or shear.
    float scale_;
    std::unique_ptr<SkeletonData> data_;
};

std::unique_ptr<SkeletonData> Reader::Read(json_object* root) {
    data_ = std::make_unique<SkeletonData>();
    Object(root, "skeleton text");
    if (json_object* head = Member(root, "skeleton")) {
        Object(head, "skeleton");
        data_->width = Number(head, "width", 0, "skeleton");
        data_->height = Number(head, "height", 0, "skeleton");
    }
    json_object* bones = Member(root, "bones");
    // Bones are the one section that must be there; the others may be left out.
    if (!bones) Fail("skeleton text", "'bones' is missing");
    ReadBones(Array(bones, "bones"));
    // The order matters: slots look up bones, skins look up slots and check bone indices, and
    // animations look up bones, slots and events.
    if (json_object* slots = Member(root, "slots")) ReadSlots(Array(slots, "slots"));
    if (json_object* skins = Member(root, "skins")) ReadSkins(Object(skins, "skins"));
    if (json_object* events = Member(root, "events")) ReadEvents(Object(events, "events"));
    if (json_object* animations = Member(root, "animations")) {
        Object(animations, "animations");
        json_object_object_foreach(animations, key, value) {
            ReadAnimation(key, value);
        }
    }
    // The finished data leaves the Reader, whose data_ is empty afterwards.
    return std::move(data_);
}

void Reader::ReadBones(json_object* list) {
    const size_t n = json_object_array_length(list);
    if (n == 0) Fail("bones", "a skeleton needs a bone");
    for (size_t i = 0; i < n; ++i) {
        const std::string where = "bones[" + std::to_string(i) + "]";
        json_object* map = Object(json_object_array_get_idx(list, i), where);
        auto bone = std::make_unique<BoneData>();
        // The index is the bone's place in the list. Bone timelines and weighted vertices refer to
        // bones by it, so the list must not be reordered later.
        bone->index = static_cast<int>(i);
        bone->name = String(map, "name", true, where);
        if (data_->FindBone(bone->name)) Fail(where, "bone '" + bone->name + "' is named twice");
        if (const char* parent = String(map, "parent", false, where)) {
            // The bone itself is not in the list yet, so a parent has to come earlier. That rules
            // out cycles and lets the bones be walked parents first.
            bone->parent = data_->FindBone(parent);
            if (!bone->parent) Fail(where, std::string("parent bone '") + parent + "' not found");
        }
        bone->length = Number(map, "length", 0, where) * scale_;
        bone->x = Number(map, "x", 0, where) * scale_;
        bone->y = Number(map, "y", 0, where) * scale_;
        bone->rotation = Number(map, "rotation", 0, where);
        // A missing scale must be 1, since 0 would collapse the bone.
        bone->scaleX = Number(map, "scaleX", 1, where);
        bone->scaleY = Number(map, "scaleY", 1, where);
        bone->shearX = Number(map, "shearX", 0, where);
        bone->shearY = Number(map, "shearY", 0, where);
        bone->inheritRotation = Boolean(map, "inheritRotation", true, where);
        bone->inheritScale = Boolean(map, "inheritScale", true, where);
        data_->bones.push_back(std::move(bone));
    }
}

void Reader::ReadSlots(json_object* list) {
    const size_t n = json_object_array_length(list);
    for (size_t i = 0; i < n; ++i) {
        const std::string where = "slots[" + std::to_string(i) + "]";
        json_object* map = Object(json_object_array_get_idx(list, i), where);
        auto slot = std::make_unique<SlotData>();
        slot->index = static_cast<int>(i);
        slot->name = String(map, "name", true, where);
        // Names have to be unique because skins, animations and draw order offsets find slots by
        // name.
        if (data_->FindSlot(slot->name)) Fail(where, "slot '" + slot->name + "' is named twice");
        const char* bone = String(map, "bone", true, where);
        slot->bone = data_->FindBone(bone);
        // A slot cannot exist without a bone, so slot->bone is set for each slot that is stored.
        if (!slot->bone) Fail(where, std::string("bone '") + bone + "' not found");
        float rgba[4] = {1, 1, 1, 1};
        Colour(map, where, rgba);
        slot->r = rgba[0], slot->g = rgba[1], slot->b = rgba[2], slot->a = rgba[3];
        if (const char* a = String(map, "attachment", false, where)) slot->attachmentName = a;
        data_->slots.push_back(std::move(slot));
    }
}

const AtlasRegion* Reader::Region(const std::string& path, const std::string& where) {
    // A missing atlas gives the same fault as an unknown region, so callers get a usable region or
    // do not get control back.
    const AtlasRegion* region = atlas_ ? atlas_->FindRegion(path) : nullptr;
    if (!region) Fail(where, "region '" + path + "' not found in the atlas");
    return region;
}

std::unique_ptr<Attachment> Reader::ReadAttachment(json_object* map, const std::string& key,
                                                   const std::string& where) {
    Object(map, where);
    const char* nameText = String(map, "name", false, where);
    // The names fall back in a chain: the name to the key in the skin, the path to the name. With
    // key "head" and neither given, region "head" is looked up.
    const std::string name = nameText ? nameText : key;
    const char* pathText = String(map, "path", false, where);
    const std::string path = pathText ? pathText : name;
    const char* typeText = String(map, "type", false, where);
    const std::string type = typeText ? typeText : "region";
    float rgba[4] = {1, 1, 1, 1};
    if (type == "region") {
        auto region = std::make_unique<RegionAttachment>(name);
        region->path = path;
        region->x = Number(map, "x", 0, where) * scale_;
        region->y = Number(map, "y", 0, where) * scale_;
        region->scaleX = Number(map, "scaleX", 1, where);
        region->scaleY = Number(map, "scaleY", 1, where);
        region->rotation = Number(map, "rotation", 0, where);
        // The default size is scaled too: at a scale of 0.5 a region without a width gets 16.
        region->width = Number(map, "width", 32, where) * scale_;
        region->height = Number(map, "height", 32, where) * scale_;
        Colour(map, where, rgba);
        region->r = rgba[0], region->g = rgba[1], region->b = rgba[2], region->a = rgba[3];
        region->SetRegion(*Region(path, where));
        // Called last, when the position, size, scale, rotation and region are all in place.
        region->UpdateOffset();
        return region;
    }
    if (type == "boundingbox") {
        auto box = std::make_unique<BoundingBoxAttachment>(name);
        box->vertices = Numbers(map, "vertices", where);
        // Six floats make three points, the fewest that enclose an area; an odd count would leave
        // an x without its y.
        if (box->vertices.size() < 6 || box->vertices.size() % 2)
            Fail(where, "a bounding box needs three or more x, y pairs");
        for (float& v : box->vertices)
            v *= scale_;
        return box;
    }
    if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh") {
        std::vector<float> uvs = Numbers(map, "uvs", where);
        std::vector<float> vertices = Numbers(map, "vertices", where);
        if (uvs.empty() || uvs.size() % 2) Fail(where, "'uvs' must hold u, v pairs");
        // Weighted vertices are longer than their UVs.
        const bool skinned = type != "mesh" || vertices.size() != uvs.size();
        // A "mesh" whose vertex list is as long as its UV list has one x, y pair per vertex and is
        // unweighted; the other two types go through the weighted path whatever their lengths.
        auto mesh = std::make_unique<MeshAttachment>(name, skinned);
        mesh->path = path;
        mesh->regionUVs = std::move(uvs);
        const int count = mesh->VertexCount();
        if (!skinned) {
            for (float& v : vertices)
                v *= scale_;
        } else {
            // A weighted vertex is a bone count followed by four floats per bone: the bone's
            // index, x, y and a fourth value left unscaled. A vertex on two bones thus takes 1 + 2
            // * 4 = 9 floats.
            size_t at = 0;
            for (int v = 0; v < count; ++v) {
                if (at >= vertices.size()) Fail(where, "weighted vertices end early");
                const float bones = vertices[at++];
                // The groups are checked against the list's length before the loop reads them, so
                // the inner loop needs no bounds test.
                if (bones < 1 || bones != std::floor(bones) ||
                    at + static_cast<size_t>(bones) * 4 > vertices.size())
                    Fail(where, "bad weighted vertex");
                for (int k = 0; k < static_cast<int>(bones); ++k, at += 4) {
                    const float bone = vertices[at];
                    // This relies on the bones having been read before the skins, or valid indices
                    // would be refused.
                    if (bone < 0 || bone >= static_cast<float>(data_->bones.size()) ||
                        bone != std::floor(bone))
                        Fail(where, "a weighted vertex names no bone");
                    vertices[at + 1] *= scale_;
                    vertices[at + 2] *= scale_;
                }
            }
            // The walk must end exactly at the list's end; leftover floats mean the vertices and
            // the UVs do not match.
            if (at != vertices.size()) Fail(where, "weighted vertices run on past the UVs");
        }
        mesh->vertices = std::move(vertices);
        for (float t : Numbers(map, "triangles", where)) {
            // The indices arrive as floats, so they are checked for whole values as well as for
            // range before the cast.
            if (t < 0 || t >= static_cast<float>(count) || t != std::floor(t))
                Fail(where, "a triangle names no vertex");
            mesh->triangles.push_back(static_cast<int>(t));
        }
        if (mesh->triangles.size() % 3) Fail(where, "'triangles' must hold index triples");
        Colour(map, where, rgba);
        mesh->r = rgba[0], mesh->g = rgba[1], mesh->b = rgba[2], mesh->a = rgba[3];
        // The region must be set before UpdateUVs is called, so that the mesh's UVs can be placed
        // within it.
        mesh->region = Region(path, where);
        mesh->UpdateUVs();
        return mesh;
    }
    // No return follows, as Fail throws.
    Fail(where, "unknown attachment type '" + type + "'");
}

void Reader::ReadSkins(json_object* skins) {
    json_object_object_foreach(skins, skinName, slots) {
        const std::string where = std::string("skins.") + skinName;
        Object(slots, where);
        auto skin = std::make_unique<Skin>(skinName);
        json_object_object_foreach(slots, slotName, attachments) {
            const std::string slotWhere = where + "." + slotName;
            SlotData* slot = data_->FindSlot(slotName);
            // A skin that names an unknown slot ends the read; it is not skipped.
            if (!slot) Fail(slotWhere, "slot not found");
            Object(attachments, slotWhere);
            json_object_object_foreach(attachments, attachmentName, map) {
                skin->Add(slot->index,
                          ReadAttachment(map, attachmentName, slotWhere + "." + attachmentName));
            }
        }
        // The raw pointer stays good after the move below, which passes on ownership but leaves
        // the Skin where it is. Without a skin called "default", defaultSkin is not set here.
        if (skin->name == "default") data_->defaultSkin = skin.get();
        data_->skins.push_back(std::move(skin));
    }
}

void Reader::ReadEvents(json_object* events) {
    json_object_object_foreach(events, name, map) {
        const std::string where = std::string("events.") + name;
        Object(map, where);
        auto e = std::make_unique<EventData>();
        e->name = name;
        // These values are defaults: an event frame in an animation may replace each of them.
        e->intValue = Integer(map, "int", 0, where);
        e->floatValue = Number(map, "float", 0, where);
        if (const char* s = String(map, "string", false, where)) e->stringValue = s;
        data_->events.push_back(std::move(e));
    }
}

void Reader::ReadCurve(json_object* frame, CurveTimeline& timeline, int index,
                       const std::string& where) {
    json_object* curve = Member(frame, "curve");
    // Without a curve the segment stays linear, as Resize left it.
    if (!curve) return;
    if (json_object_is_type(curve, json_type_string)) {
        const std::string kind = json_object_get_string(curve);
        if (kind == "stepped")
            timeline.SetStepped(index);
        else if (kind == "linear")
            timeline.SetLinear(index);
        else
            Fail(where, "unknown curve '" + kind + "'");
        return;
    }
    // Anything that is not a string has to be an array, and Numbers raises the fault if it is not.
    const std::vector<float> c = Numbers(frame, "curve", where);
    // The order is x and y of the first control point, then x and y of the second.
    if (c.size() != 4) Fail(where, "a Bezier curve has four numbers");
    timeline.SetBezier(index, c[0], c[1], c[2], c[3]);
}

// The frames of a timeline: an array of objects with ascending times.
json_object* Frames(json_object* list, const std::string& where, size_t* count) {
    Array(list, where);
    *count = json_object_array_length(list);
    // Starting below zero lets a first frame at time 0 pass.
    float last = -1;
    for (size_t i = 0; i < *count; ++i) {
        const std::string w = where + "[" + std::to_string(i) + "]";
        json_object* frame = Object(json_object_array_get_idx(list, i), w);
        if (!Member(frame, "time")) Fail(w, "'time' is missing");
        const float time = Number(frame, "time", 0, w);
        // Equal times are allowed: 0, 0.5, 0.5 passes, and playback takes the later frame.
        // FrameAtOrBefore searches by halves, so descending times would break it.
        if (time < 0 || time < last) Fail(w, "frame times must rise from 0");
        last = time;
    }
    return list;
}

void Reader::ReadAnimation(const std::string& name, json_object* map) {
    const std::string where = "animations." + name;
    Object(map, where);
    auto animation = std::make_unique<Animation>(name, 0.0f);
    float duration = 0;
    // Frames has already made sure the times ascend, so the last one is the largest.
    const auto lastTime = [&](const std::vector<float>& times) {
        if (!times.empty()) duration = std::max(duration, times.back());
    };
    if (json_object* bones = Member(map, "bones")) {
        Object(bones, where + ".bones");
        json_object_object_foreach(bones, boneName, timelines) {
            const std::string boneWhere = where + ".bones." + boneName;
            const BoneData* bone = data_->FindBone(boneName);
            if (!bone) Fail(boneWhere, "bone not found");
            Object(timelines, boneWhere);
            json_object_object_foreach(timelines, kind, list) {
                const std::string w = boneWhere + "." + kind;
                const std::string k = kind;
                // Left unset here; the chain below gives it a value or ends in Fail.
                BoneProperty property;
                if (k == "rotate")
                    property = BoneProperty::kRotate;
                else if (k == "translate")
                    property = BoneProperty::kTranslate;
                else if (k == "scale")
                    property = BoneProperty::kScale;
                else if (k == "shear")
                    property = BoneProperty::kShear;
                else
                    Fail(w, "unknown bone timeline");
                size_t n = 0;
                Frames(list, w, &n);
                auto timeline = std::make_unique<BoneTimeline>(bone->index, property);
                // SetFrame and SetBezier work on existing entries, so the timeline is sized before
                // the loop fills it.
                timeline->Resize(static_cast<int>(n));
                // The value that changes nothing: scale frames multiply the setup pose, while
                // translate and shear frames are added to it.
                const float fallback = property == BoneProperty::kScale ? 1.0f : 0.0f;
                // Translation alone is a distance. Scaling the other kinds would change the motion
                // with the size of the skeleton.
                const float scale = property == BoneProperty::kTranslate ? scale_ : 1.0f;
                for (size_t i = 0; i < n; ++i) {
                    const std::string fw = w + "[" + std::to_string(i) + "]";
                    json_object* frame = json_object_array_get_idx(list, i);
                    float v[2];
                    if (property == BoneProperty::kRotate) {
                        v[0] = Number(frame, "angle", 0, fw);
                    } else {
                        v[0] = Number(frame, "x", fallback, fw) * scale;
                        v[1] = Number(frame, "y", fallback, fw) * scale;
                    }
                    timeline->SetFrame(static_cast<int>(i), Number(frame, "time", 0, fw), v);
                    // The curve read here shapes the way from this frame to the next, so on the
                    // last frame it has no effect.
                    ReadCurve(frame, *timeline, static_cast<int>(i), fw);
                }
                lastTime(timeline->times);
                animation->timelines.push_back(std::move(timeline));
            }
        }
    }
    if (json_object* slots = Member(map, "slots")) {
        Object(slots, where + ".slots");
        json_object_object_foreach(slots, slotName, timelines) {
            const std::string slotWhere = where + ".slots." + slotName;
            const SlotData* slot = data_->FindSlot(slotName);
            if (!slot) Fail(slotWhere, "slot not found");
            Object(timelines, slotWhere);
            json_object_object_foreach(timelines, kind, list) {
                const std::string w = slotWhere + "." + kind;
                size_t n = 0;
                Frames(list, w, &n);
                if (std::strcmp(kind, "color") == 0) {
                    auto timeline = std::make_unique<ColorTimeline>(slot->index);
                    timeline->Resize(static_cast<int>(n));
                    for (size_t i = 0; i < n; ++i) {
                        const std::string fw = w + "[" + std::to_string(i) + "]";
                        json_object* frame = json_object_array_get_idx(list, i);
                        // Reset for each frame, so a frame without a colour means opaque white and
                        // not the colour before it.
                        float rgba[4] = {1, 1, 1, 1};
                        Colour(frame, fw, rgba);
                        timeline->SetFrame(static_cast<int>(i), Number(frame, "time", 0, fw), rgba);
                        ReadCurve(frame, *timeline, static_cast<int>(i), fw);
                    }
                    lastTime(timeline->times);
                    animation->timelines.push_back(std::move(timeline));
                } else if (std::strcmp(kind, "attachment") == 0) {
                    auto timeline = std::make_unique<AttachmentTimeline>(slot->index);
                    for (size_t i = 0; i < n; ++i) {
                        const std::string fw = w + "[" + std::to_string(i) + "]";
                        json_object* frame = json_object_array_get_idx(list, i);
                        // Times and names grow together, since AttachmentTimeline uses one index
                        // for both.
                        timeline->times.push_back(Number(frame, "time", 0, fw));
                        json_object* nameValue = Member(frame, "name");
                        if (nameValue && !json_object_is_type(nameValue, json_type_null) &&
                            !json_object_is_type(nameValue, json_type_string))
                            Fail(fw, "'name' must be a string or null");
                        // A missing or null name is stored as an empty one, which empties the slot
                        // when the frame is applied.
                        timeline->names.push_back(
                            nameValue && json_object_is_type(nameValue, json_type_string)
                                ? json_object_get_string(nameValue)
                                : "");
                    }
                    lastTime(timeline->times);
                    animation->timelines.push_back(std::move(timeline));
                } else {
                    Fail(w, "unknown slot timeline");
                }
            }
        }
    }
    json_object* drawOrder = Member(map, "drawOrder");
    // Both spellings are read; if both are present the first is used.
    if (!drawOrder) drawOrder = Member(map, "draworder");
    if (drawOrder) {
        const std::string w = where + ".drawOrder";
        size_t n = 0;
        Frames(drawOrder, w, &n);
        auto timeline = std::make_unique<DrawOrderTimeline>();
        const int slotCount = static_cast<int>(data_->slots.size());
        for (size_t i = 0; i < n; ++i) {
            const std::string fw = w + "[" + std::to_string(i) + "]";
            json_object* frame = json_object_array_get_idx(drawOrder, i);
            timeline->times.push_back(Number(frame, "time", 0, fw));
            // Stays empty when the frame has no offsets, which DrawOrderTimeline takes as a return
            // to the setup order.
            std::vector<int> order;
            if (json_object* offsets = Member(frame, "offsets")) {
                Array(offsets, fw + ".offsets");
                // Listed slots move by their offsets; the others keep their order in the gaps.
                order.assign(static_cast<size_t>(slotCount), -1);
                std::vector<int> unchanged;
                // The next slot not yet dealt with. It only moves up, so a slot goes once either
                // into order or into unchanged.
                int original = 0;
                const size_t m = json_object_array_length(offsets);
                // With four slots and slot 0 moved by 2, order[2] becomes 0 and slots 1, 2 and 3
                // are unchanged; filling the gaps gives 1, 2, 0, 3.
                for (size_t k = 0; k < m; ++k) {
                    const std::string ow = fw + ".offsets[" + std::to_string(k) + "]";
                    json_object* entry = Object(json_object_array_get_idx(offsets, k), ow);
                    const SlotData* slot = data_->FindSlot(String(entry, "slot", true, ow));
                    if (!slot) Fail(ow, "slot not found");
                    // A slot listed twice fails here as well, because original has already moved
                    // past it.
                    if (slot->index < original) Fail(ow, "offsets must follow the slot order");
                    while (original < slot->index)
                        unchanged.push_back(original++);
                    // The loop above has brought original up to the slot's own index, so the
                    // offset counts from its setup place.
                    const int to = original + Integer(entry, "offset", 0, ow);
                    // A place already taken by an earlier entry is refused too; overwriting it
                    // would lose a slot from the order.
                    if (to < 0 || to >= slotCount || order[static_cast<size_t>(to)] != -1)
                        Fail(ow, "offset leads outside the draw order");
                    order[static_cast<size_t>(to)] = original++;
                }
                while (original < slotCount)
                    unchanged.push_back(original++);
                size_t next = 0;
                // The gaps number exactly as many as the unchanged slots, as each slot was put in
                // one list or the other, so next cannot run past the end.
                for (int& o : order)
                    if (o == -1) o = unchanged[next++];
            }
            timeline->orders.push_back(std::move(order));
        }
        lastTime(timeline->times);
        animation->timelines.push_back(std::move(timeline));
    }
    if (json_object* events = Member(map, "events")) {
        const std::string w = where + ".events";
        size_t n = 0;
        Frames(events, w, &n);
        auto timeline = std::make_unique<EventTimeline>();
        for (size_t i = 0; i < n; ++i) {
            const std::string fw = w + "[" + std::to_string(i) + "]";
            json_object* frame = json_object_array_get_idx(events, i);
            const char* eventName = String(frame, "name", true, fw);
            const EventData* data = data_->FindEvent(eventName);
            if (!data) Fail(fw, std::string("event '") + eventName + "' not found");
            Event e;
            // Points into the skeleton data, which must outlive the animation's events.
            e.data = data;
            e.time = Number(frame, "time", 0, fw);
            // The event's own definition fills in what the frame leaves out.
            e.intValue = Integer(frame, "int", data->intValue, fw);
            e.floatValue = Number(frame, "float", data->floatValue, fw);
            const char* s = String(frame, "string", false, fw);
            e.stringValue = s ? s : data->stringValue;
            timeline->frames.push_back(std::move(e));
            // Event frames carry their time themselves and have no separate list for lastTime, so
            // the duration is raised here.
            duration = std::max(duration, timeline->frames.back().time);
        }
        animation->timelines.push_back(std::move(timeline));
    }
    // Known once all timelines are read: the time of the latest frame in any of them. Looping and
    // end clamping depend on it.
    animation->duration = duration;
    data_->animations.push_back(std::move(animation));
}

}  // namespace

std::unique_ptr<SkeletonData> SkeletonJson::ReadText(const char* text, size_t length) {
    // Clears the message of an earlier read, so that after a success the error is empty.
    error_.clear();
    if (!text || length == 0) {
        error_ = "the skeleton text is empty";
        return nullptr;
    }
    // The tokener takes the length as an int; a longer text would not survive the cast below.
    if (length > 0x7fffffff) {
        error_ = "the skeleton text is too long";
        return nullptr;
    }
    json_tokener* tokener = json_tokener_new();
    json_object* root = json_tokener_parse_ex(tokener, text, static_cast<int>(length));
    const json_tokener_error status = json_tokener_get_error(tokener);
    // The end position must be taken before the tokener is freed; it is needed below to look for
    // trailing text.
    size_t used = json_tokener_get_parse_end(tokener);
    json_tokener_free(tokener);
    if (status == json_tokener_continue) {
        error_ = "the skeleton text ends early";
        // root is owned here and has to be released on each way out; json-c accepts null.
        json_object_put(root);
        return nullptr;
    }
    // The text "null" parses without error to a null pointer, hence the second test.
    if (status != json_tokener_success || !root) {
        error_ = std::string("the skeleton text is not JSON: ") + json_tokener_error_desc(status);
        json_object_put(root);
        return nullptr;
    }
    // strchr also matches the terminating zero of its list, so the extra test stops the loop at a
    // zero byte.
    while (used < length && std::strchr(" \t\r\n", text[used]) && text[used])
        ++used;
    // A zero byte counts as the end, so a buffer that includes its terminator is accepted.
    if (used < length && text[used]) {
        error_ = "the skeleton text runs on after its end";
        json_object_put(root);
        return nullptr;
    }
    std::unique_ptr<SkeletonData> data;
    try {
        // On a Fault data stays null and the tree is still released below. The result holds copies
        // of its strings, so it does not need the tree afterwards.
        data = Reader(atlas_, scale).Read(root);
    } catch (const Fault& fault) {
        error_ = fault.what;
    }
    json_object_put(root);
    return data;
}

std::unique_ptr<SkeletonData> SkeletonJson::ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    const Host& host = GetHost();
    // The host may have no file reader set, and that is reported like a failed read.
    if (!host.readFile || !host.readFile(path, bytes)) {
        error_ = "cannot read skeleton '" + path + "'";
        return nullptr;
    }
    // An empty file is caught by ReadText, which sets its own message.
    return ReadText(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace skel
