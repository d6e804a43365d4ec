// CSkeletonAnimationState: an instance's skeleton, tracks and mixes, skin and attachments,
// posing for a frame and place, bone values through ds_maps, and copying.
#include <cmath>
#include <limits>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_host.h"
#include "engine/code/value_rules.h"
#include "engine/host/skeletal/skeletal.h"
#include "engine/object/event.h"
#include "engine/object/event_dispatch.h"
#include "engine/platform/console_log.h"
#include "engine/sprite/sprite.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"
#include "engine/texture/texture_table.h"

namespace {

// Keeps one instance's skeleton in step with its frame and place. Init builds the skeleton, tracks
// and bounds over shared data; the setters choose animations, skin and attachments; Update
// advances track 0 by the frames passed, places the root bone, lets the instance's event move
// bones and then works out transforms and bounds. Nearly everything points into the shared data or
// the custom attachments, so Free lets go in a fixed order. CopyFrom replays the same setters on a
// fresh state.
constexpr int kOtherAnimationUpdate = 58;

// The tracks' listener: events reach nothing in the engine.
void CSkeletonAnimationState_OnEvent(int, const skel::Event&) {}

// A name argument; null stands for "none".
bool Named(const char* name) {
    return name != nullptr;
}

}  // namespace

CSkeletonAnimationState::CSkeletonAnimationState(const CSkeletonAnimationData& data)
    : CSkeletonAnimationState(data.Shared(), &data) {}

// Init does all the building, so a new state and one being refilled by CopyFrom go through the
// same steps.
CSkeletonAnimationState::CSkeletonAnimationState(const SSkeletonShared& shared,
                                                 const CSkeletonAnimationData* source)
    : source_(source) {
    Init(shared);
}

CSkeletonAnimationState::~CSkeletonAnimationState() {
    Free();
}

// Also callable on a state already in use: everything earlier is dropped first, including custom
// attachments and mixes. The first animation, if there is one, starts looping on track 0.
void CSkeletonAnimationState::Init(const SSkeletonShared& shared) {
    const SSkeletonShared keep = shared;  // may be this state's own, which Free lets go
    Free();
    shared_ = keep;
    skel::SkeletonData& data = *shared_.data;
    data_ = &data;
    skeleton_ = std::make_unique<skel::Skeleton>(data);
    const skel::Bone* root = skeleton_->RootBone();
    // The root's scale from the skeleton data is kept apart because Update overwrites the bone's
    // own scale with the instance's scale times this one. Without a root bone it counts as 1.
    baseXScale = root ? root->data.scaleX : 1;
    baseYScale = root ? root->data.scaleY : 1;
    stateData_ = std::make_unique<skel::AnimationStateData>(data);
    state_ = std::make_unique<skel::AnimationState>(*stateData_);
    state_->listener = CSkeletonAnimationState_OnEvent;
    if (!data.animations.empty()) {
        current_ = data.animations.front().get();
        state_->SetAnimation(0, current_, true);
        frame = 0;
    }
    if (data.defaultSkin) skeleton_->SetSkin(data.defaultSkin->name);
    // The skin is chosen before the slots are reset; SetSkin keeps the same order.
    skeleton_->SetSlotsToSetupPose();
    bounds_ = std::make_unique<skel::SkeletonBounds>();
}

// Users go before what they point at: the animation state before its mix data, the skeleton before
// the custom attachments its slots may hold, the attachments before the atlases with their
// regions. The shared data goes last, since all of them are built on it.
void CSkeletonAnimationState::Free() {
    state_.reset();
    stateData_.reset();
    bounds_.reset();
    skeleton_.reset();
    customAttachments_.clear();
    customAtlases_.clear();
    current_ = nullptr;
    data_ = nullptr;
    shared_ = {};
}

void CSkeletonAnimationState::SetAnimation(const char* name) {
    SetAnimationTrack(name, 0);
}

// A null name means the first animation on track 0 and does nothing on other tracks. A negative
// track or an unknown name changes nothing, so what was playing goes on.
void CSkeletonAnimationState::SetAnimationTrack(const char* name, int track) {
    if (track < 0) return;
    const skel::Animation* a = nullptr;
    if (Named(name))
        a = data_->FindAnimation(name);
    else if (track == 0 && !data_->animations.empty())
        a = data_->animations.front().get();
    if (!a) return;
    // Only track 0 drives the frame count and the time step. Setting frame to 0 makes the next
    // Update measure from the animation's start: a place at frame 12 then advances 12 frames.
    if (track == 0) {
        current_ = a;
        frame = 0;
    }
    state_->SetAnimation(track, a, true);
}

// Mixes live in the state's own mix data, so they last until the next Init.
void CSkeletonAnimationState::SetAnimationMix(const char* from, const char* to, float seconds) {
    if (Named(from) && Named(to)) stateData_->SetMix(from, to, seconds);
}

void CSkeletonAnimationState::ClearTrack(int track) {
    if (track >= 0 && track < state_->TrackCount()) state_->ClearTrack(track);
}

// Null selects the default skin. Without a default skin the current one stays, but the slots still
// return to the setup pose, which undoes attachments set by hand.
void CSkeletonAnimationState::SetSkin(const char* name) {
    if (Named(name)) {
        // An unknown skin leaves the slots as they are too.
        if (!skeleton_->SetSkin(std::string(name))) return;
    } else if (data_->defaultSkin) {
        skeleton_->SetSkin(data_->defaultSkin->name);
    }
    skeleton_->SetSlotsToSetupPose();
}

// Searches in order of creation, so of two custom attachments with the same name the earlier one
// answers.
const skel::RegionAttachment* CSkeletonAnimationState::FindCustom(const std::string& name) const {
    for (const auto& a : customAttachments_)
        if (a->name == name) return a.get();
    return nullptr;
}

// A null or unknown slot does nothing, and a null name empties the slot. Otherwise all skins are
// searched, not just the current one, and then the custom attachments, so a skin's attachment
// hides a custom one of the same name. A name found nowhere leaves the slot as it was.
void CSkeletonAnimationState::SetAttachment(const char* slotName, const char* name) {
    if (!slotName) return;
    const int slot = skeleton_->FindSlotIndex(slotName);
    if (slot < 0) return;
    skel::Slot& s = *skeleton_->slots[static_cast<size_t>(slot)];
    if (!Named(name)) {
        s.SetAttachment(nullptr);
        return;
    }
    for (const auto& skin : data_->skins)
        if (skel::Attachment* a = skin->Get(slot, name)) {
            s.SetAttachment(a);
            return;
        }
    // The slot keeps a bare pointer. It stays good while the list grows, because the list holds
    // owning pointers and the attachments themselves do not move.
    if (const skel::RegionAttachment* custom = FindCustom(name))
        s.SetAttachment(const_cast<skel::RegionAttachment*>(custom));
}

// Turns one frame of a sprite into a custom attachment under the given name. It becomes visible
// only once SetAttachment puts it in a slot. A sprite without page entries, frames or a known
// texture is reported on the console and adds nothing.
void CSkeletonAnimationState::CreateAttachment(const char* name, const CSprite& sprite, int f,
                                               float x, float y, float xscale, float yscale,
                                               float rotation) {
    const TexturePageEntry* entry =
        sprite.HasEntries() && sprite.frameCount > 0 ? sprite.Entry(sprite.WrapFrame(f)) : nullptr;
    const STextureEntry* texture = entry ? Texture_Entry(entry->texture) : nullptr;
    if (!entry || !texture) {
        RunnerConsole().Output("ERROR: Sprite '%s' is not valid for use as an attachment\n",
                               sprite.name ? sprite.name : "");
        return;
    }
    // Page pixels to texture coordinates: with a texelWidth of 1/256, a sourceX of 64 and a
    // sourceWidth of 32 give 0.25 and 0.375.
    const float uvs[4] = {entry->sourceX * texture->texelWidth,
                          entry->sourceY * texture->texelHeight,
                          (entry->sourceX + entry->sourceWidth) * texture->texelWidth,
                          (entry->sourceY + entry->sourceHeight) * texture->texelHeight};
    CreateRegionAttachment(name ? name : "", sprite.name ? sprite.name : "", entry->texture,
                           texture->width, texture->height, uvs, static_cast<float>(sprite.width),
                           static_cast<float>(sprite.height), x, y, xscale, yscale, rotation);
}

// Wraps the texture area in an atlas of its own with one page and one region, because an
// attachment takes its image from a region. CreateAttachment and CopyFrom both end here.
void CSkeletonAnimationState::CreateRegionAttachment(const std::string& name,
                                                     const std::string& pageName, int texture,
                                                     int pageWidth, int pageHeight,
                                                     const float uvs[4], float width, float height,
                                                     float x, float y, float xscale, float yscale,
                                                     float rotation) {
    auto atlas = std::make_unique<skel::Atlas>();
    auto page = std::make_unique<skel::AtlasPage>();
    page->name = pageName;
    page->texture = texture;
    page->width = pageWidth;
    page->height = pageHeight;
    // Ownership moves into the atlas here, and the returned plain pointer is what the region
    // refers to.
    skel::AtlasPage* p = atlas->AddPage(std::move(page), false);
    auto region = std::make_unique<skel::AtlasRegion>();
    region->name = name;
    region->page = p;
    region->u = uvs[0];
    region->v = uvs[1];
    region->u2 = uvs[2];
    region->v2 = uvs[3];
    // The region's size is in whole pixels, so a fraction is cut off; the attachment below keeps
    // the exact size.
    region->width = region->originalWidth = static_cast<int>(width);
    region->height = region->originalHeight = static_cast<int>(height);
    const skel::AtlasRegion* r = atlas->AddRegion(std::move(region));
    auto attachment = std::make_unique<skel::RegionAttachment>(name);
    attachment->path = name;
    attachment->SetRegion(*r);
    attachment->x = x;
    attachment->y = y;
    attachment->scaleX = xscale;
    attachment->scaleY = yscale;
    attachment->rotation = rotation;
    attachment->width = width;
    attachment->height = height;
    // Comes after region, position, scale, rotation and size are set, since the offsets are worked
    // out from them.
    attachment->UpdateOffset();
    AddCustomAttachment(std::move(attachment), std::move(atlas));
}

// Both lists grow together, so an attachment and the atlas owning its region share an index. The
// atlas has to live as long as the attachment.
void CSkeletonAnimationState::AddCustomAttachment(
    std::unique_ptr<skel::RegionAttachment> attachment, std::unique_ptr<skel::Atlas> atlas) {
    customAttachments_.push_back(std::move(attachment));
    customAtlases_.push_back(std::move(atlas));
}

// An empty track gives an empty string, just as a missing skin or attachment does in the two
// getters below.
std::string CSkeletonAnimationState::GetTrackAnimation(int track) const {
    const skel::TrackEntry* entry = state_->GetCurrent(track);
    return entry && entry->animation ? entry->animation->name : std::string();
}

std::string CSkeletonAnimationState::GetSkinName() const {
    return skeleton_->skin ? skeleton_->skin->name : std::string();
}

std::string CSkeletonAnimationState::GetAttachment(const char* slotName) const {
    const skel::Slot* slot = slotName ? skeleton_->FindSlot(slotName) : nullptr;
    return slot && slot->attachment ? slot->attachment->name : std::string();
}

// In seconds, unlike FrameCount. A null or unknown name warns on the console and gives 0.
float CSkeletonAnimationState::GetAnimationDuration(const char* name) const {
    const skel::Animation* a = name ? data_->FindAnimation(name) : nullptr;
    if (!a) {
        RunnerConsole().Output("WARNING: Could not find animation \"%s\"\n", name ? name : "");
        return 0;
    }
    return a->duration;
}

// Length of track 0's animation in frames at the current room speed: 2 seconds at speed 30 is 60,
// plus the half added before conversion. Update computes its frame total the same way; keep the
// two alike, or image indexes wrap at a different point than the pose.
int32_t CSkeletonAnimationState::FrameCount() const {
    const double d = current_ ? current_->duration : 0.0;
    return Real_ToInt32(d * SkeletonHost_RoomSpeed() + 0.5);
}

// Answers false only when the state has deleted itself, after which the caller must not touch it.
// Without an instance no event runs, and an unchanged place costs nothing.
bool CSkeletonAnimationState::Update(const SSkeletonPlace& at, CObjectInstance* instance) {
    skel::Bone* root = skeleton_->RootBone();
    // The root bone gets the size and the flip flags get the sign: xscale -2 over a base of 1
    // gives scale 2 and flipX true.
    const float hx = std::fabs(at.xscale * baseXScale), hy = std::fabs(at.yscale * baseYScale);
    // NaN compares unequal, so it always counts as a change.
    const bool stale =
        at.frame != frame || skeleton_->x != at.x || skeleton_->y != at.y ||
        (root && (root->scaleX != hx || root->scaleY != hy || root->rotation != at.angle));
    if (stale) {
        if (current_) {
            const double d = current_->duration;
            const int32_t n = Real_ToInt32(SkeletonHost_RoomSpeed() * d + 0.5);
            // A total of 0 would divide by zero in the remainders below, so such an animation is
            // not advanced or applied.
            if (n > 0) {
                const int32_t now = at.frame % n, before = frame % n;
                // Frames passed, going forward round the loop: from 28 to 2 of 30 is 2 - 28 + 30 =
                // 4, so a one-second animation advances 4/30 s. The same frame gives 0 and just
                // applies the pose again.
                const int32_t step = now - before + (before > now ? n : 0);
                state_->Update(static_cast<float>(static_cast<double>(step) / n * d));
                state_->Apply(*skeleton_);
            }
        }
        frame = at.frame;
        skeleton_->x = at.x;
        skeleton_->y = at.y;
        skeleton_->flipX = at.xscale * baseXScale < 0;
        skeleton_->flipY = at.yscale * baseYScale < 0;
        // Written after the animation is applied, so that the instance's scale and angle win over
        // any the animation gives the root.
        if (root) {
            root->scaleX = hx;
            root->scaleY = hy;
            root->rotation = at.angle;
        }
    }
    // With an instance the work below is done even for an unchanged place, because its event may
    // move bones.
    if (!stale && !instance) return true;
    if (instance) {
        // The instance's code may move bones before the transforms are worked out. It may
        // also change the sprite, which lets go of this state: it goes once the event is over.
        posing_ = true;
        PerformInstanceEvent(instance, instance, kEventOther, kOtherAnimationUpdate);
        posing_ = false;
        // The members are gone after the delete, so nothing below may run.
        if (released_) {
            delete this;
            return false;
        }
    }
    // The bounds are taken from the transformed bones, so this order matters.
    skeleton_->UpdateWorldTransform();
    bounds_->Update(*skeleton_, true);
    return true;
}

// Deletes at once, unless the state is inside its update event; then it only marks the state and
// Update deletes it when the event returns. Null is allowed.
void CSkeletonAnimationState::Release(CSkeletonAnimationState* state) {
    if (!state) return;
    if (state->posing_)
        state->released_ = true;
    else
        delete state;
}

bool CSkeletonAnimationState::GetBoundingBox(int32_t box[4], const SSkeletonPlace& at) {
    // Polygons are filled by Update, so a state that has not been posed yet has no box.
    if (bounds_->polygons.empty()) return false;
    Update(at, nullptr);
    if (bounds_->polygons.empty()) return false;  // the new pose shows no bounding box
    box[0] = Real_ToInt32(static_cast<double>(bounds_->minX) + 0.5);
    box[1] = Real_ToInt32(static_cast<double>(bounds_->minY) + 0.5);
    box[2] = Real_ToInt32(static_cast<double>(bounds_->maxX) + 0.5);
    box[3] = Real_ToInt32(static_cast<double>(bounds_->maxY) + 0.5);
    return true;
}

namespace {

// Null for a missing skeleton, a null name or an unknown bone, so the four bone methods need one
// check.
skel::Bone* FindBone(skel::Skeleton* skeleton, const char* name) {
    return skeleton && name ? skeleton->FindBone(name) : nullptr;
}

// The map's real under the key, when it holds one.
bool MapReal(const CDS_KeyMap& map, const char* key, float* out) {
    VMValue k{};
    VMValue_SetString(&k, key);
    const SMapEntry* e = map.Find(&k);
    // The key is only needed for the search; the entry found belongs to the map, so the key can be
    // freed before the value is read.
    VMValue_Free(&k);
    // Leaves *out alone, so a script may pass a map with just the values it wants to change.
    if (!e) return false;
    *out = static_cast<float>(VMValue_AsNumber(&e->value, 0));
    return true;
}

}  // namespace

// Reads the bone's data, not its current pose, into an existing map. False when the bone or the
// map is missing, with nothing added.
bool CSkeletonAnimationState::GetBoneData(const char* name, int mapIndex) const {
    const skel::Bone* bone = FindBone(skeleton_.get(), name);
    CDS_KeyMap* map = DS_GetMap(mapIndex);
    if (!bone || !map) return false;
    const skel::BoneData& d = bone->data;
    map->AddPair("length", d.length, nullptr);
    map->AddPair("x", d.x, nullptr);
    map->AddPair("y", d.y, nullptr);
    map->AddPair("angle", d.rotation, nullptr);
    map->AddPair("xscale", d.scaleX, nullptr);
    map->AddPair("yscale", d.scaleY, nullptr);
    // The root bone's parent is the empty name.
    map->AddPair("parent", 0, d.parent ? d.parent->name.c_str() : "");
    return true;
}

// Changes the bone's data and leaves its current pose values alone. "parent" is not read back.
// Init takes the base scales from the root's data, so a new root scale does not reach them until
// the next Init.
bool CSkeletonAnimationState::SetBoneData(const char* name, int mapIndex) {
    skel::Bone* bone = FindBone(skeleton_.get(), name);
    const CDS_KeyMap* map = DS_GetMap(mapIndex);
    if (!bone || !map) return false;
    skel::BoneData& d = bone->data;
    MapReal(*map, "length", &d.length);
    MapReal(*map, "x", &d.x);
    MapReal(*map, "y", &d.y);
    MapReal(*map, "angle", &d.rotation);
    MapReal(*map, "xscale", &d.scaleX);
    MapReal(*map, "yscale", &d.scaleY);
    return true;
}

// Local values are the bone's present ones. The world values date from the last transform update,
// so they do not yet show a SetBoneState made since then.
bool CSkeletonAnimationState::GetBoneState(const char* name, int mapIndex) const {
    const skel::Bone* bone = FindBone(skeleton_.get(), name);
    CDS_KeyMap* map = DS_GetMap(mapIndex);
    if (!bone || !map) return false;
    map->AddPair("x", bone->x, nullptr);
    map->AddPair("y", bone->y, nullptr);
    map->AddPair("angle", bone->rotation, nullptr);
    map->AddPair("xscale", bone->scaleX, nullptr);
    map->AddPair("yscale", bone->scaleY, nullptr);
    map->AddPair("worldX", bone->worldX, nullptr);
    map->AddPair("worldY", bone->worldY, nullptr);
    map->AddPair("worldAngle", bone->WorldRotationX(), nullptr);
    map->AddPair("worldScaleX", bone->WorldScaleX(), nullptr);
    map->AddPair("worldScaleY", bone->WorldScaleY(), nullptr);
    map->AddPair("parent", 0, bone->parent ? bone->parent->data.name.c_str() : "");
    return true;
}

// Only local values can be set; world keys and "parent" in the map are ignored. Made during the
// update event, changes are picked up by the transforms that follow it. On the root, a new angle
// or scale differs from the instance's place, so the next Update sets it back.
bool CSkeletonAnimationState::SetBoneState(const char* name, int mapIndex) {
    skel::Bone* bone = FindBone(skeleton_.get(), name);
    const CDS_KeyMap* map = DS_GetMap(mapIndex);
    if (!bone || !map) return false;
    MapReal(*map, "x", &bone->x);
    MapReal(*map, "y", &bone->y);
    MapReal(*map, "angle", &bone->rotation);
    MapReal(*map, "xscale", &bone->scaleX);
    MapReal(*map, "yscale", &bone->scaleY);
    return true;
}

// Rebuilds this state on the other's data, then replays its choices in order: tracks, skin, custom
// attachments, slots, mixes, pose. Init comes first because it clears all of these.
void CSkeletonAnimationState::CopyFrom(const CSkeletonAnimationState& other) {
    source_ = other.source_;
    Init(other.shared_);
    for (int t = 0; t < other.state_->TrackCount(); ++t) {
        const skel::TrackEntry* entry = other.state_->GetCurrent(t);
        if (!entry || !entry->animation) continue;
        // The track starts from the beginning rather than at the other's time; the Update at the
        // end moves it forward to the other's frame.
        state_->SetAnimation(t, entry->animation, true);
        if (t == 0) {
            current_ = entry->animation;
            frame = 0;
        }
    }
    if (const skel::Skin* skin = other.skeleton_->skin) {
        const std::string name =
            skin->name.empty() && data_->defaultSkin ? data_->defaultSkin->name : skin->name;
        SetSkin(name.c_str());
    } else {
        SetSkin("");
    }
    skeleton_->SetSlotsToSetupPose();
    // Made anew, so the copy owns its attachments and may outlive the other. They must exist
    // before the slots are filled, as SetAttachment finds them by name.
    for (size_t i = 0; i < other.customAttachments_.size(); ++i) {
        const skel::RegionAttachment& a = *other.customAttachments_[i];
        const skel::AtlasRegion* r = a.region;
        const skel::AtlasPage* page = r ? r->page : nullptr;
        // An attachment without a region is carried over with zero coordinates, texture -1 and an
        // empty page.
        const float uvs[4] = {r ? r->u : 0, r ? r->v : 0, r ? r->u2 : 0, r ? r->v2 : 0};
        CreateRegionAttachment(a.name, page ? page->name : "", page ? page->texture : -1,
                               page ? page->width : 0, page ? page->height : 0, uvs, a.width,
                               a.height, a.x, a.y, a.scaleX, a.scaleY, a.rotation);
    }
    // Both skeletons are built from the same data, so one index means the same slot in each.
    for (size_t i = 0; i < data_->slots.size(); ++i) {
        const skel::Slot& slot = *other.skeleton_->slots[i];
        if (slot.attachment) SetAttachment(slot.data.name.c_str(), slot.attachment->name.c_str());
    }
    stateData_->mixes = other.stateData_->mixes;
    stateData_->defaultMix = other.stateData_->defaultMix;
    drawCollision = other.drawCollision;
    // Not a number, so the pose below always counts as a change (a negated 0 would not).
    skeleton_->x = std::numeric_limits<float>::quiet_NaN();
    // The other's root-bone scales carry its base scales and flips: take them back out so the
    // copy stands exactly as the other does.
    const skel::Bone* root = other.skeleton_->RootBone();
    SSkeletonPlace at;
    at.frame = other.frame;
    at.x = other.skeleton_->x;
    at.y = other.skeleton_->y;
    // The reverse of Update's split. With base 2 and xscale -1.5 the other's root holds 3 with
    // flipX true: 3 / 2 times -1 gives -1.5 again. With base -2 and xscale 1.5 it also holds 3 and
    // true, but the flip matches the base's sign, so the result is +1.5. A base of 0 is not
    // divided by.
    const float sx = root ? root->scaleX : 1, sy = root ? root->scaleY : 1;
    at.xscale = (baseXScale != 0 ? sx / std::fabs(baseXScale) : sx) *
                (other.skeleton_->flipX != (baseXScale < 0) ? -1.0f : 1.0f);
    at.yscale = (baseYScale != 0 ? sy / std::fabs(baseYScale) : sy) *
                (other.skeleton_->flipY != (baseYScale < 0) ? -1.0f : 1.0f);
    at.angle = root ? root->rotation : 0;
    // No instance is passed, so copying runs no event and cannot delete the new state.
    Update(at, nullptr);
}
