// CSkeletonAnimationData: loading from a record or from files, the lists of animations, skins
// and slots, and drawing with a temporary state or for the current draw instance.
#include <cmath>
#include <cstring>

#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_host.h"
#include "engine/code/value_rules.h"
#include "engine/form/form_layout.h"
#include "engine/host/skeletal/skeletal.h"
#include "engine/object/draw_instance.h"
#include "engine/object/object_instance.h"
#include "engine/platform/console_log.h"
#include "engine/support/ds_list.h"
#include "engine/support/ds_map.h"

// Turns an atlas text and a skeleton text into shared skeleton data, lists what the data holds,
// and draws it. Both load paths first free the old data, then read the atlas, then the skeleton
// over it, because the reader resolves attachments against that atlas. Drawing either builds a
// state for the one call, poses it and throws it away, or uses the state of the current draw
// instance. States hold their own share of atlas and data, so freeing or reloading here does not
// pull them away from a state in use.
CSkeletonAnimationData::CSkeletonAnimationData() = default;

// Without this call json_, declared before shared_, would be destroyed after the atlas whose plain
// pointer it was given. Free sets the order explicitly.
CSkeletonAnimationData::~CSkeletonAnimationData() {
    Free();
}

void CSkeletonAnimationData::Free() {
    // The data points into the atlas's regions: it goes first.
    shared_.data.reset();
    // The reader was built with a plain pointer to the atlas, so it goes before the atlas does.
    json_.reset();
    shared_.atlas.reset();
}

bool CSkeletonAnimationData::IsValid() const {
    return json_ && shared_.data && shared_.atlas;
}

// A failure can leave the atlas and the reader set; the caller has to call Free, as LoadFromRecord
// does.
bool CSkeletonAnimationData::LoadTexts(const char* skeletonText, size_t skeletonLength,
                                       const char* atlasText, size_t atlasLength) {
    std::string why;
    shared_.atlas = skel::Atlas::FromText(atlasText, atlasLength, std::string(), &why);
    if (!shared_.atlas) {
        error_ = why;
        RunnerConsole().Output("Error: %s\n", error_.c_str());
        return false;
    }
    // The reader takes a plain pointer, so shared_.atlas has to stay in place for as long as json_
    // exists.
    json_ = std::make_unique<skel::SkeletonJson>(shared_.atlas.get());
    shared_.data = json_->ReadText(skeletonText, skeletonLength);
    if (!shared_.data) {
        error_ = json_->Error();
        RunnerConsole().Output("Error: %s\n", error_.c_str());
        return false;
    }
    return true;
}

bool CSkeletonAnimationData::LoadFromRecord(const uint8_t* data, uint32_t skeletonLength,
                                            uint32_t atlasLength, uint32_t textureLength,
                                            int textureWidth, int textureHeight) {
    Free();
    // The texts are unscrambled in copies, so the data image reads the same if loaded again.
    std::vector<uint8_t> skeletonText(data, data + skeletonLength);
    // The three parts lie back to back: with a skeleton of 100 bytes and an atlas of 40, the atlas
    // text starts at 100 and the page image at 140.
    std::vector<uint8_t> atlasText(data + skeletonLength, data + skeletonLength + atlasLength);
    namespace S = form_layout::sprite;
    S::SkeletonScramble(skeletonText.data(), skeletonText.size(), true);
    S::SkeletonScramble(atlasText.data(), atlasText.size(), true);
    // The page must be set before the atlas is read, since the texture callback takes its image
    // from there. It points into the caller's data, so it is cleared as soon as the texts are
    // read; left set, it would also replace the page files of a later load.
    SkeletonHost_SetEmbeddedPage(data + skeletonLength + atlasLength, textureLength, textureWidth,
                                 textureHeight);
    const bool ok =
        LoadTexts(reinterpret_cast<const char*>(skeletonText.data()), skeletonText.size(),
                  reinterpret_cast<const char*>(atlasText.data()), atlasText.size());
    SkeletonHost_SetEmbeddedPage(nullptr, 0, 0, 0);
    if (!ok) Free();
    return ok;
}

bool CSkeletonAnimationData::LoadFromFile(const char* path) {
    Free();
    const std::string name = path ? path : "";
    // folder (up to its last separator) + base name; the extension is ignored.
    size_t dot = name.find_last_of('.');
    // For "skel/hero.json" the dot is at 9 and the separator at 4, which gives folder "skel/" and
    // base "hero". A plain "hero" has neither, so the folder is empty and the base is the whole
    // name. A null path is handled as an empty name.
    const size_t slash =
        name.find_last_of("/\\", dot == std::string::npos ? std::string::npos : dot);
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = name.size();
    const std::string folder =
        slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    const size_t baseAt = slash == std::string::npos ? 0 : slash + 1;
    const std::string base = name.substr(baseAt, dot - baseAt);
    // With no embedded page set, the texture callback reads the page files named by the atlas.
    SkeletonHost_SetEmbeddedPage(nullptr, 0, 0, 0);
    return LoadFiles(folder, base);
}

bool CSkeletonAnimationData::LoadFiles(const std::string& folder, const std::string& base) {
    const std::string atlasPath = folder + base + ".atlas";
    std::string why;
    shared_.atlas = skel::Atlas::FromFile(atlasPath, &why);
    if (!shared_.atlas) {
        // Only the skeleton reader's failure is told; the sprite then tries the image path.
        error_ = why;
        return false;
    }
    const skel::Atlas& atlas = *shared_.atlas;
    // The region and page lines are console information only; an atlas without regions or pages
    // still goes on to the skeleton.
    if (!atlas.regions.empty()) {
        const skel::AtlasRegion& r = *atlas.regions.front();
        RunnerConsole().Output("First region name: %s, x: %d, y: %d\n", r.name.c_str(), r.x, r.y);
    }
    if (!atlas.pages.empty()) {
        const skel::AtlasPage& p = *atlas.pages.front();
        RunnerConsole().Output("First page name: %s, size: %d, %d\n", p.name.c_str(), p.width,
                               p.height);
    }
    json_ = std::make_unique<skel::SkeletonJson>(shared_.atlas.get());
    shared_.data = json_->ReadFile(folder + base + ".json");
    if (!shared_.data) {
        // The message has to be copied before Free, which destroys the reader holding it. Free
        // also drops the atlas that did read, so a failed load leaves nothing half set.
        error_ = json_->Error();
        RunnerConsole().Output("Error: %s\n", error_.c_str());
        Free();
        return false;
    }
    RunnerConsole().Output("Default skin name: %s\n",
                           Data()->defaultSkin ? Data()->defaultSkin->name.c_str() : "");
    return true;
}

// Appends the names in the data's own order after whatever the list already holds; without data
// the list stays as it was.
void CSkeletonAnimationData::GetAnimationList(CDS_List& list) const {
    if (!Data()) return;
    for (const auto& a : Data()->animations) {
        VMValue v{};
        VMValue_SetString(&v, a->name.c_str());
        list.Add(&v);
        VMValue_Free(&v);
    }
}

void CSkeletonAnimationData::GetSkinList(CDS_List& list) const {
    if (!Data()) return;
    for (const auto& s : Data()->skins) {
        VMValue v{};
        VMValue_SetString(&v, s->name.c_str());
        list.Add(&v);
        VMValue_Free(&v);
    }
}

// Adds one new ds_map for each slot, with the slot's name, its bone's name and its setup
// attachment, or "(none)" when that is empty. The list receives the map's index as a real.
void CSkeletonAnimationData::GetSlotData(CDS_List& list) const {
    if (!Data()) return;
    for (const auto& s : Data()->slots) {
        const char* attachment = s->attachmentName.empty() ? "(none)" : s->attachmentName.c_str();
        const SMapPair pairs[3] = {{"name", 0, s->name.c_str()},
                                   {"bone", 0, s->bone->name.c_str()},
                                   {"attachment", 0, attachment}};
        VMValue v{};
        VMValue_SetReal(&v, DS_CreateMapFromPairs(3, pairs));
        list.Add(&v);
    }
}

namespace {

// A state made for one draw call: the named (else first) animation, the named (else default)
// skin, posed without an instance.
void PoseTemporary(CSkeletonAnimationState& state, const char* animation, const char* skin,
                   const SSkeletonPlace& at) {
    // Null names choose the first animation and the default skin. SetSkin puts the slots back to
    // the setup pose, so it has to come before Update, which makes the pose to be drawn.
    state.SetAnimation(animation);
    state.SetSkin(skin);
    state.Update(at, nullptr);
}

}  // namespace

void CSkeletonAnimationData::Draw(const char* animation, const char* skin, const SSkeletonPlace& at,
                                  uint32_t colour, float alpha) {
    if (!IsValid()) return;
    // The axis direction is a setting of the runtime and not of one skeleton, so it is set before
    // the state is built and posed.
    skel::SetYDown(true);
    CSkeletonAnimationState state(*this);
    PoseTemporary(state, animation, skin, at);
    DrawSkeleton(*state.Skeleton(), colour, alpha);
}

// Converts a time to a frame and leaves the rest to Draw. A name that is null or not found takes
// the first animation's duration.
void CSkeletonAnimationData::DrawTime(const char* animation, const char* skin, float seconds,
                                      const SSkeletonPlace& at, uint32_t colour, float alpha) {
    if (!IsValid()) return;
    const skel::SkeletonData& data = *Data();
    const skel::Animation* a = animation ? data.FindAnimation(animation) : nullptr;
    if (!a && !data.animations.empty()) a = data.animations.front().get();
    const double d = a ? a->duration : 0.0;
    // Frames in the whole animation: 2 seconds at room speed 30 give 60. At 0.5 seconds the frame
    // below is then 60 * 0.25, so 15. A time past the end gives a frame past n, which is not
    // wrapped here.
    const int32_t n = Real_ToInt32(SkeletonHost_RoomSpeed() * d + 0.5);
    SSkeletonPlace place = at;
    // The test keeps an animation of no length, or data without animations, from dividing by zero.
    place.frame = d > 0 ? Real_ToInt32(n * (seconds / d) + 0.5) : 0;
    Draw(animation, skin, place, colour, alpha);
}

void CSkeletonAnimationData::DrawCollision(const char* animation, const SSkeletonPlace& at) {
    if (!IsValid()) return;
    skel::SetYDown(true);
    CSkeletonAnimationState state(*this);
    state.SetAnimation(animation);
    state.Update(at, nullptr);
    DrawBounds(state.Bounds());
}

void CSkeletonAnimationData::DrawForInstance(const SSkeletonPlace& at, uint32_t colour,
                                             float alpha) {
    CObjectInstance* instance = Instance_DrawInstance();
    CSkeletonAnimationState* state = instance ? instance->GetSkeletonAnimation() : nullptr;
    // An instance can hold a state made from another sprite's data. Only the pointers are
    // compared, because that other data may be gone already.
    if (!state || state->Source() != this) {
        Draw(nullptr, nullptr, at, colour, alpha);
        return;
    }
    skel::SetYDown(true);
    // The instance's Animation Update event runs inside this call and may release the state. On
    // false the pointer is dead, so neither the drawing nor drawCollision may be reached.
    if (!state->Update(at, instance)) return;
    DrawSkeleton(*state->Skeleton(), colour, alpha);
    // Comes after the skeleton so that the outlines are drawn on top of it.
    if (state->drawCollision) DrawBounds(state->Bounds());
}
