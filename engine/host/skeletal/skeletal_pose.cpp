// Posed skeletons: bones and their world transforms, slots, skins, and the world vertices of
// region, bounding-box and mesh attachments.
#include <cmath>

#include "engine/host/skeletal/skeletal.h"

namespace skel {

namespace {

// Pose and attachment rotations are held in degrees, while the standard trigonometric functions
// work in radians.
constexpr float kDegRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadDeg = 180.0f / 3.14159265358979323846f;

}  // namespace

// ---- attachments

void RegionAttachment::SetRegion(const AtlasRegion& r) {
    // Only the address is kept, so the atlas region must outlive the attachment. The corner
    // offsets are not refreshed here. UpdateOffset reads the sizes copied below and has to run
    // afterwards.
    region = &r;
    regionOffsetX = static_cast<float>(r.offsetX);
    regionOffsetY = static_cast<float>(r.offsetY);
    regionWidth = static_cast<float>(r.width);
    regionHeight = static_cast<float>(r.height);
    regionOriginalWidth = static_cast<float>(r.originalWidth);
    regionOriginalHeight = static_cast<float>(r.originalHeight);
    // Corners bottom-left, top-left, top-right, bottom-right.
    if (r.rotate) {
        const float uv[8] = {r.u, r.v, r.u2, r.v, r.u2, r.v2, r.u, r.v2};
        std::copy(uv, uv + 8, uvs);
    } else {
        const float uv[8] = {r.u, r.v2, r.u, r.v, r.u2, r.v, r.u2, r.v2};
        std::copy(uv, uv + 8, uvs);
    }
}

// Works out the four corners in the bone's space once, so that posing only has to transform them.
// Run it again after a change to the size, scale, rotation, position or region.
void RegionAttachment::UpdateOffset() {
    // A trimmed region keeps its place inside the untrimmed rectangle.
    const float ow = regionOriginalWidth > 0 ? regionOriginalWidth : width;
    const float oh = regionOriginalHeight > 0 ? regionOriginalHeight : height;
    // Missing region sizes fall back to the untrimmed size, and that in turn to the attachment's
    // own size, so with no region data the quad spans the full width and height.
    const float rw = regionWidth > 0 ? regionWidth : ow;
    const float rh = regionHeight > 0 ? regionHeight : oh;
    const float sx = ow > 0 ? width / ow * scaleX : scaleX;
    const float sy = oh > 0 ? height / oh * scaleY : scaleY;
    // Offsets and sizes in atlas pixels are scaled to attachment units by sx and sy. With width
    // 100, original width 50, trimmed width 40, offset 5 and scale 1, sx is 2, left is -50 + 10 =
    // -40 and right is -40 + 80 = 40.
    const float left = -width / 2 * scaleX + regionOffsetX * sx;
    const float bottom = -height / 2 * scaleY + regionOffsetY * sy;
    const float right = left + rw * sx;
    const float top = bottom + rh * sy;
    const float cosR = std::cos(rotation * kDegRad), sinR = std::sin(rotation * kDegRad);
    const float xs[4] = {left, left, right, right}, ys[4] = {bottom, top, top, bottom};
    for (int i = 0; i < 4; ++i) {
        // Scale is already in the corners, so rotation turns them about the attachment's own
        // centre, and only then does x, y move them within the bone's space.
        offset[2 * i] = xs[i] * cosR - ys[i] * sinR + x;
        offset[2 * i + 1] = xs[i] * sinR + ys[i] * cosR + y;
    }
}

void RegionAttachment::ComputeWorldVertices(const Bone& bone, float out[8]) const {
    for (int i = 0; i < 4; ++i)
        bone.LocalToWorld(offset[2 * i], offset[2 * i + 1], &out[2 * i], &out[2 * i + 1]);
}

// The caller supplies room for as many floats as there are in vertices. They are read as x, y
// pairs in the bone's space, and an odd trailing value is ignored.
void BoundingBoxAttachment::ComputeWorldVertices(const Bone& bone, float* out) const {
    for (size_t i = 0; i + 1 < vertices.size(); i += 2)
        bone.LocalToWorld(vertices[i], vertices[i + 1], &out[i], &out[i + 1]);
}

// Maps coordinates relative to the region into coordinates on the atlas page. Without a region the
// origin is 0 and the extent 1, so the values pass through unchanged. The result is stored, so it
// must be rebuilt when the region changes.
void MeshAttachment::UpdateUVs() {
    uvs.resize(regionUVs.size());
    const AtlasRegion* r = region;
    const float u = r ? r->u : 0, v = r ? r->v : 0;
    const float w = r ? r->u2 - r->u : 1, h = r ? r->v2 - r->v : 1;
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        if (r && r->rotate) {
            // The region lies turned on the page, so the axes swap: the region's vertical
            // coordinate runs along u, and its horizontal one runs backwards along v. Region point
            // (0, 0) lands on (u, v + h).
            uvs[i] = u + regionUVs[i + 1] * w;
            uvs[i + 1] = v + h - regionUVs[i] * h;
        } else {
            uvs[i] = u + regionUVs[i] * w;
            uvs[i + 1] = v + regionUVs[i + 1] * h;
        }
    }
}

// Uses the bones' current world transforms, so Skeleton::UpdateWorldTransform must have run for
// this pose. A plain mesh follows the slot's bone alone, while a skinned one ignores that bone and
// follows those named in its vertex data.
void MeshAttachment::ComputeWorldVertices(const Skeleton& skeleton, const Slot& slot,
                                          float* out) const {
    if (type == AttachmentType::kMesh) {
        for (size_t i = 0; i + 1 < vertices.size(); i += 2)
            slot.bone.LocalToWorld(vertices[i], vertices[i + 1], &out[i], &out[i + 1]);
        return;
    }
    // Skinned: each vertex is the weighted sum of its bones' transforms.
    const auto& bones = skeleton.bones;
    // The vertices form one packed stream: a bone count, then for each bone its index, x, y and
    // weight, with x and y in that bone's space. A vertex with two bones takes 1 + 2 * 4 = 9
    // floats. If its bones place it at x 10 and 20 with weights 0.25 and 0.75, wx is 2.5 + 15 =
    // 17.5.
    size_t at = 0;
    for (int v = 0; v < VertexCount(); ++v) {
        float wx = 0, wy = 0;
        const int count = at < vertices.size() ? static_cast<int>(vertices[at]) : 0;
        ++at;
        for (int k = 0; k < count && at + 3 < vertices.size(); ++k, at += 4) {
            const int index = static_cast<int>(vertices[at]);
            // A bad index drops only this influence. The loop step still moves on by four floats,
            // which keeps the rest of the stream aligned. Weights are not renormalised, so the
            // vertex shifts towards the world origin.
            if (index < 0 || index >= static_cast<int>(bones.size())) continue;
            float bx, by;
            bones[static_cast<size_t>(index)]->LocalToWorld(vertices[at + 1], vertices[at + 2], &bx,
                                                            &by);
            wx += bx * vertices[at + 3];
            wy += by * vertices[at + 3];
        }
        out[2 * v] = wx;
        out[2 * v + 1] = wy;
    }
}

// ---- skins

void Skin::Add(int slot, std::unique_ptr<Attachment> attachment) {
    // The skin takes ownership, and other code holds plain pointers into it. The attachment must
    // not be null, because Get reads its name. For a repeated slot and name, Get returns the one
    // added first.
    attachments.emplace_back(slot, std::move(attachment));
}

Attachment* Skin::Get(int slot, const std::string& attachmentName) const {
    for (const auto& [s, a] : attachments)
        if (s == slot && a->name == attachmentName) return a.get();
    return nullptr;
}

// ---- skeleton data lookups

BoneData* SkeletonData::FindBone(const std::string& n) const {
    // Like the four lookups below, this is a linear scan where the first match wins and null means
    // no such name. The data keeps ownership of what is returned.
    for (const auto& b : bones)
        if (b->name == n) return b.get();
    return nullptr;
}
SlotData* SkeletonData::FindSlot(const std::string& n) const {
    for (const auto& s : slots)
        if (s->name == n) return s.get();
    return nullptr;
}
Skin* SkeletonData::FindSkin(const std::string& n) const {
    for (const auto& s : skins)
        if (s->name == n) return s.get();
    return nullptr;
}
Animation* SkeletonData::FindAnimation(const std::string& n) const {
    for (const auto& a : animations)
        if (a->name == n) return a.get();
    return nullptr;
}
EventData* SkeletonData::FindEvent(const std::string& n) const {
    for (const auto& e : events)
        if (e->name == n) return e.get();
    return nullptr;
}

// ---- bones

void Bone::SetToSetupPose() {
    // Resets the local values only. The world transform stays as it was until UpdateWorldTransform
    // runs.
    x = data.x;
    y = data.y;
    rotation = data.rotation;
    scaleX = data.scaleX;
    scaleY = data.scaleY;
    shearX = data.shearX;
    shearY = data.shearY;
}

// Builds the local matrix, whose columns (la, lc) and (lb, ld) are the bone's x and y axes, and
// multiplies it by the parent's world matrix. The parent must already be up to date for this pose.
void Bone::UpdateWorldTransform(const Skeleton& skeleton) {
    const float rx = (rotation + shearX) * kDegRad, ry = (rotation + 90 + shearY) * kDegRad;
    float la = std::cos(rx) * scaleX, lb = std::cos(ry) * scaleY;
    float lc = std::sin(rx) * scaleX, ld = std::sin(ry) * scaleY;
    // The skeleton's flips, and the y-down screen, mirror the whole world.
    const float fx = skeleton.flipX ? -1.0f : 1.0f;
    // The two vertical mirrors cancel: a flipped skeleton on a y-down screen gets +1, and exactly
    // one of them gives -1.
    const float fy = skeleton.flipY != YDown() ? -1.0f : 1.0f;
    if (!parent) {
        a = la * fx;
        b = lb * fx;
        c = lc * fy;
        d = ld * fy;
        // The skeleton's position is added after the flip, so mirroring happens about that
        // position and does not move it. Children receive both through the root's matrix.
        worldX = x * fx + skeleton.x;
        worldY = y * fy + skeleton.y;
        return;
    }
    const Bone& p = *parent;
    // The position always goes through the parent's full matrix. The inherit flags below affect
    // only the bone's own axes.
    worldX = p.a * x + p.b * y + p.worldX;
    worldY = p.c * x + p.d * y + p.worldY;
    float pa = p.a, pb = p.b, pc = p.c, pd = p.d;
    // The flips are their own inverse, so multiplying by fx and fy once removes them and doing it
    // again restores them. The lengths sx and sy of the parent's axes are its scale.
    if (!data.inheritRotation || !data.inheritScale) {
        // Take the flips back out, keep what is inherited, then mirror again.
        pa *= fx;
        pb *= fx;
        pc *= fy;
        pd *= fy;
        const float sx = std::sqrt(pa * pa + pc * pc), sy = std::sqrt(pb * pb + pd * pd);
        if (!data.inheritRotation && data.inheritScale) {
            // Scale without rotation leaves a diagonal matrix. A parent turned 90 degrees with
            // scale 2, 3 has axes (0, 2) and (-3, 0), which become (2, 0) and (0, 3). Lengths lose
            // the sign, so a negative determinant, meaning a mirrored parent, is carried over on
            // the y axis.
            const float det = pa * pd - pb * pc;
            pa = sx;
            pb = 0;
            pc = 0;
            pd = det < 0 ? -sy : sy;
        } else if (data.inheritRotation) {
            // Rotation without scale keeps the direction of each axis at unit length. An axis
            // scaled to zero has no direction and is left at zero rather than divided by it.
            if (sx > 0) pa /= sx, pc /= sx;
            if (sy > 0) pb /= sy, pd /= sy;
        } else {
            // Nothing is inherited, yet the flips applied below still mirror the bone along with
            // the skeleton.
            pa = 1, pb = 0, pc = 0, pd = 1;
        }
        pa *= fx;
        pb *= fx;
        pc *= fy;
        pd *= fy;
    }
    a = pa * la + pb * lc;
    b = pa * lb + pb * ld;
    c = pc * la + pd * lc;
    d = pc * lb + pd * ld;
}

float Bone::WorldRotationX() const {
    // Read in the skeleton's own y-up sense, whichever way the screen runs.
    return std::atan2(YDown() ? -c : c, a) * kRadDeg;
}
// This is the length of the world x axis, so it is never negative: a bone mirrored with scale -1
// reads as 1.
float Bone::WorldScaleX() const {
    return std::sqrt(a * a + c * c);
}
float Bone::WorldScaleY() const {
    return std::sqrt(b * b + d * d);
}

// ---- skeleton

Skeleton::Skeleton(SkeletonData& skeletonData) : data(skeletonData) {
    // Indexing the bones built so far requires each parent to come before its children in the
    // data, and each index to equal the bone's place in that list.
    for (const auto& bd : data.bones) {
        Bone* parent = bd->parent ? bones[static_cast<size_t>(bd->parent->index)].get() : nullptr;
        bones.push_back(std::make_unique<Bone>(*bd, parent));
    }
    for (const auto& sd : data.slots) {
        // Bones and slots are allocated one by one, so their addresses hold while the vectors
        // grow. The parent pointers and the draw order rely on this.
        slots.push_back(std::make_unique<Slot>(*sd, *bones[static_cast<size_t>(sd->bone->index)]));
        drawOrder.push_back(slots.back().get());
    }
    SetToSetupPose();
}

void Skeleton::UpdateWorldTransform() {
    // Bones are listed parents first.
    for (const auto& bone : bones)
        bone->UpdateWorldTransform(*this);
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (const auto& bone : bones)
        bone->SetToSetupPose();
}

// Also undoes any change of draw order, going back to the order of the slots. Attachments are
// looked up through the current skin, so the result depends on which skin is set at the time.
void Skeleton::SetSlotsToSetupPose() {
    drawOrder.clear();
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = *slots[i];
        drawOrder.push_back(&slot);
        slot.r = slot.data.r;
        slot.g = slot.data.g;
        slot.b = slot.data.b;
        slot.a = slot.data.a;
        // An empty name means the slot starts out showing nothing, and a name found in no skin
        // also leaves it null.
        slot.attachment = slot.data.attachmentName.empty()
                              ? nullptr
                              : GetAttachment(static_cast<int>(i), slot.data.attachmentName);
    }
}

Bone* Skeleton::FindBone(const std::string& name) const {
    for (const auto& bone : bones)
        if (bone->data.name == name) return bone.get();
    return nullptr;
}

int Skeleton::FindSlotIndex(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]->data.name == name) return static_cast<int>(i);
    return -1;
}

Slot* Skeleton::FindSlot(const std::string& name) const {
    const int i = FindSlotIndex(name);
    return i < 0 ? nullptr : slots[static_cast<size_t>(i)].get();
}

// Moving from one skin to another swaps only what the old skin was showing. Setting a first skin
// fills slots from their setup names. In both cases a slot with no match keeps its attachment, and
// passing null changes later lookups but no slot.
void Skeleton::SetSkin(Skin* newSkin) {
    if (skin && newSkin) {
        // Slots showing an attachment of the old skin take the new skin's of the same name.
        for (const auto& [slotIndex, attachment] : skin->attachments) {
            Slot& slot = *slots[static_cast<size_t>(slotIndex)];
            if (slot.attachment != attachment.get()) continue;
            if (Attachment* other = newSkin->Get(slotIndex, attachment->name))
                slot.attachment = other;
        }
    } else if (newSkin) {
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::string& setup = slots[i]->data.attachmentName;
            if (setup.empty()) continue;
            if (Attachment* a = newSkin->Get(static_cast<int>(i), setup)) slots[i]->attachment = a;
        }
    }
    // Assigned last, because the swap above still walks the old skin.
    skin = newSkin;
}

bool Skeleton::SetSkin(const std::string& name) {
    Skin* found = data.FindSkin(name);
    if (!found) return false;
    SetSkin(found);
    return true;
}

// The current skin takes precedence, and the default skin supplies whatever it lacks.
Attachment* Skeleton::GetAttachment(int slot, const std::string& name) const {
    if (skin)
        if (Attachment* a = skin->Get(slot, name)) return a;
    return data.defaultSkin ? data.defaultSkin->Get(slot, name) : nullptr;
}

// An empty name clears the slot and counts as success. An unknown slot or attachment returns false
// and leaves the slot as it was.
bool Skeleton::SetAttachment(const std::string& slotName, const std::string& name) {
    const int i = FindSlotIndex(slotName);
    if (i < 0) return false;
    Attachment* a = nullptr;
    if (!name.empty() && !(a = GetAttachment(i, name))) return false;
    slots[static_cast<size_t>(i)]->attachment = a;
    return true;
}

// ---- bounds

void SkeletonBounds::Update(const Skeleton& skeleton, bool updateBox) {
    // Takes a snapshot in world coordinates, so it must be repeated after the bones' world
    // transforms or the attachments change. An entry in polygons and the one at the same index in
    // boxes belong together.
    polygons.clear();
    boxes.clear();
    for (const Slot* slot : skeleton.drawOrder) {
        if (!slot->attachment || slot->attachment->type != AttachmentType::kBoundingBox) continue;
        const auto* box = static_cast<const BoundingBoxAttachment*>(slot->attachment);
        std::vector<float> polygon(box->vertices.size());
        box->ComputeWorldVertices(slot->bone, polygon.data());
        polygons.push_back(std::move(polygon));
        boxes.push_back(box);
    }
    if (!updateBox) return;
    // The first vertex seeds the box, since starting from the zeros would stretch it to the
    // origin. With no vertices the box stays all zero. When updateBox is false, the previous
    // limits remain.
    bool first = true;
    minX = minY = maxX = maxY = 0;
    for (const auto& polygon : polygons)
        for (size_t i = 0; i + 1 < polygon.size(); i += 2) {
            const float px = polygon[i], py = polygon[i + 1];
            if (first) {
                minX = maxX = px;
                minY = maxY = py;
                first = false;
                continue;
            }
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
        }
}

bool SkeletonBounds::PolygonContains(const std::vector<float>& p, float x, float y) {
    // Even-odd rule over the edges.
    bool inside = false;
    // With no vertices n - 1 wraps around, but the loop body then never runs.
    const size_t n = p.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
        // An edge counts only if its ends fall on different sides of y, which also rules out
        // horizontal edges and so a division by zero. For the square from (0, 0) to (10, 10) and
        // point (5, 5), the edge at x = 10 toggles and the one at x = 0 does not, so the point is
        // inside.
        if ((yi < y) != (yj < y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

bool SkeletonBounds::PolygonIntersects(const std::vector<float>& p, float x1, float y1, float x2,
                                       float y2) {
    const size_t n = p.size() / 2;
    const auto side = [](float ax, float ay, float bx, float by, float cx, float cy) {
        const float cross = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        return (cross > 0) - (cross < 0);
    };
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float ax = p[2 * j], ay = p[2 * j + 1], bx = p[2 * i], by = p[2 * i + 1];
        const int d1 = side(x1, y1, x2, y2, ax, ay), d2 = side(x1, y1, x2, y2, bx, by);
        const int d3 = side(ax, ay, bx, by, x1, y1), d4 = side(ax, ay, bx, by, x2, y2);
        // The segment and the edge meet when each has its ends on opposite sides of the other, or
        // touching it. Four zeros mean all points lie on one line, where the signs cannot tell
        // overlap from separation, so that edge is passed over.
        if (d1 * d2 <= 0 && d3 * d4 <= 0 && !(d1 == 0 && d2 == 0 && d3 == 0 && d4 == 0))
            return true;
    }
    return false;
}

// Six floats are three vertices, the fewest that enclose an area.
bool SkeletonBounds::ContainsPoint(float x, float y) const {
    for (const auto& polygon : polygons)
        if (polygon.size() >= 6 && PolygonContains(polygon, x, y)) return true;
    return false;
}

// Tests edges only, so a segment lying wholly inside a polygon gives false. Two vertices are
// enough here, as they already form an edge.
bool SkeletonBounds::IntersectsSegment(float x1, float y1, float x2, float y2) const {
    for (const auto& polygon : polygons)
        if (polygon.size() >= 4 && PolygonIntersects(polygon, x1, y1, x2, y2)) return true;
    return false;
}

}  // namespace skel
