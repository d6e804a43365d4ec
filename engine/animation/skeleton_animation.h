// Skeletal sprites: the skeleton data a sprite owns (from a SPRT record or from files), the
// animation state an instance owns (tracks, skin, attachments, the pose for a frame, position,
// scale and angle), drawing through the vertex batcher, bounding boxes and collision tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite/sprite_skeleton.h"

class CDS_List;
class CObjectInstance;
class CSprite;
class CSkeletonAnimationState;
class ICollisionSkeletons;

namespace skel {
class Animation;
class AnimationState;
class AnimationStateData;
class Atlas;
class MeshAttachment;
class RegionAttachment;
class Skeleton;
class SkeletonBounds;
class SkeletonData;
class SkeletonJson;
class Slot;
}  // namespace skel

// Skeleton data with the atlas its attachments point into, shared by the sprite and every state
// made from it, so a state outlives a sprite that is replaced or deleted under it.
struct SSkeletonShared {
    std::shared_ptr<skel::Atlas> atlas;  // declared first: released last
    std::shared_ptr<skel::SkeletonData> data;
};

class CSkeletonAnimationData : public ISpriteSkeleton {
public:
    CSkeletonAnimationData();
    ~CSkeletonAnimationData() override;
    CSkeletonAnimationData(const CSkeletonAnimationData&) = delete;
    CSkeletonAnimationData& operator=(const CSkeletonAnimationData&) = delete;

    // The record's texts start at data: skeleton text, atlas text, then the page image, of
    // the lengths given; the texts are stored scrambled. False, with "Error: %s" on the
    // console, when a text does not read.
    bool LoadFromRecord(const uint8_t* data, uint32_t skeletonLength, uint32_t atlasLength,
                        uint32_t textureLength, int textureWidth, int textureHeight) override;
    // folder/name.json reads folder/name.atlas and folder/name.json.
    bool LoadFromFile(const char* path) override;
    bool IsValid() const override;
    void Free();

    void GetAnimationList(CDS_List& list) const;
    void GetSkinList(CDS_List& list) const;
    void GetSlotData(CDS_List& list) const;

    // Drawing with a temporary state; names may be null (first animation, default skin).
    void Draw(const char* animation, const char* skin, const SSkeletonPlace& at, uint32_t colour,
              float alpha);
    void DrawTime(const char* animation, const char* skin, float seconds, const SSkeletonPlace& at,
                  uint32_t colour, float alpha);
    void DrawCollision(const char* animation, const SSkeletonPlace& at);
    // For the current draw instance when it has a state, else a plain temporary draw.
    void DrawForInstance(const SSkeletonPlace& at, uint32_t colour, float alpha) override;

    static void DrawSkeleton(const skel::Skeleton& skeleton, uint32_t colour, float alpha);
    // The box and then every polygon, in the current drawing colour.
    static void DrawBounds(const skel::SkeletonBounds& bounds);

    skel::SkeletonData* Data() const { return shared_.data.get(); }
    const SSkeletonShared& Shared() const { return shared_; }
    // Why the last load failed.
    const std::string& Error() const { return error_; }

private:
    // A region as two triangles, meshes by their triangle lists, each vertex in the slot's
    // colour at the current depth.
    static void DrawRegion(const skel::Slot& slot, const skel::RegionAttachment& region,
                           uint32_t colour);
    static void DrawMesh(const skel::Skeleton& skeleton, const skel::Slot& slot,
                         const skel::MeshAttachment& mesh, uint32_t colour);
    static void DrawSkinnedMesh(const skel::Skeleton& skeleton, const skel::Slot& slot,
                                const skel::MeshAttachment& mesh, uint32_t colour);
    // Reads folder + base + ".atlas", then folder + base + ".json" over it.
    bool LoadFiles(const std::string& folder, const std::string& base);
    bool LoadTexts(const char* skeletonText, size_t skeletonLength, const char* atlasText,
                   size_t atlasLength);
    std::unique_ptr<skel::SkeletonJson> json_;
    SSkeletonShared shared_;
    std::string error_;
};

class CSkeletonAnimationState {
public:
    explicit CSkeletonAnimationState(const CSkeletonAnimationData& data);
    // A state over the data that another state shares (for copies).
    CSkeletonAnimationState(const SSkeletonShared& shared, const CSkeletonAnimationData* source);
    ~CSkeletonAnimationState();
    CSkeletonAnimationState(const CSkeletonAnimationState&) = delete;
    CSkeletonAnimationState& operator=(const CSkeletonAnimationState&) = delete;

    void Init(const SSkeletonShared& shared);
    void Free();

    // Names null: the first animation; an unknown name changes nothing.
    void SetAnimation(const char* name);
    void SetAnimationTrack(const char* name, int track);
    void SetAnimationMix(const char* from, const char* to, float seconds);
    void ClearTrack(int track);
    // Null: the default skin; the slots go back to the setup pose, unless the name is unknown.
    void SetSkin(const char* name);
    // Null name empties the slot; an attachment found nowhere leaves it as it is.
    void SetAttachment(const char* slot, const char* name);
    void CreateAttachment(const char* name, const CSprite& sprite, int frame, float x, float y,
                          float xscale, float yscale, float rotation);

    std::string GetTrackAnimation(int track) const;
    std::string GetSkinName() const;
    std::string GetAttachment(const char* slot) const;
    // Seconds; 0 and a console warning for an unknown name.
    float GetAnimationDuration(const char* name) const;
    // Frames of the current animation at the current room speed.
    int32_t FrameCount() const;

    // Poses for a frame and place; with an instance its Animation Update event runs first.
    // False when that event let go of this state (it is gone; the caller must not touch it).
    bool Update(const SSkeletonPlace& at, CObjectInstance* instance);
    // Deletes the state, or, while its instance's Animation Update event runs, marks it to go
    // when the event returns.
    static void Release(CSkeletonAnimationState* state);
    // Inclusive box of the posed bounds; false when the last pose had no polygon.
    bool GetBoundingBox(int32_t box[4], const SSkeletonPlace& at);

    bool PointCollision(const SSkeletonPlace& at, float px, float py);
    bool LineCollision(const SSkeletonPlace& at, float x1, float y1, float x2, float y2);
    bool RectangleCollision(const SSkeletonPlace& at, float x1, float y1, float x2, float y2);
    bool SkeletonCollision(const SSkeletonPlace& at, CSkeletonAnimationState& other,
                           const SSkeletonPlace& otherAt);
    // The other instance's sprite with its box {left, top, right, bottom}.
    bool SpriteCollision(const SSkeletonPlace& at, const CSprite& sprite, const int32_t box[4],
                         const SSkeletonPlace& spriteAt);
    bool EllipseCollision(const SSkeletonPlace& at, const int32_t rect[4]);

    // Bone values into or out of the ds_map of that index; false for an unknown bone or map.
    bool GetBoneData(const char* bone, int map) const;
    bool SetBoneData(const char* bone, int map);
    bool GetBoneState(const char* bone, int map) const;
    bool SetBoneState(const char* bone, int map);

    void CopyFrom(const CSkeletonAnimationState& other);

    skel::Skeleton* Skeleton() const { return skeleton_.get(); }
    const skel::SkeletonBounds& Bounds() const { return *bounds_; }
    const SSkeletonShared& Shared() const { return shared_; }
    const skel::Animation* CurrentAnimation() const { return current_; }
    skel::AnimationState* Tracks() const { return state_.get(); }
    // The data the state was made from (compared, never read: it may be gone).
    const CSkeletonAnimationData* Source() const { return source_; }

    int frame = 0;
    bool drawCollision = false;
    float baseXScale = 1, baseYScale = 1;

private:
    void CreateRegionAttachment(const std::string& name, const std::string& pageName, int texture,
                                int pageWidth, int pageHeight, const float uvs[4], float width,
                                float height, float x, float y, float xscale, float yscale,
                                float rotation);
    // Appends a made attachment with the atlas its region lies in to the custom lists.
    void AddCustomAttachment(std::unique_ptr<skel::RegionAttachment> attachment,
                             std::unique_ptr<skel::Atlas> atlas);
    const skel::RegionAttachment* FindCustom(const std::string& name) const;

    const CSkeletonAnimationData* source_;
    SSkeletonShared shared_;
    std::vector<std::unique_ptr<skel::RegionAttachment>> customAttachments_;
    std::vector<std::unique_ptr<skel::Atlas>> customAtlases_;
    std::unique_ptr<skel::Skeleton> skeleton_;
    std::unique_ptr<skel::SkeletonBounds> bounds_;
    const skel::Animation* current_ = nullptr;
    std::unique_ptr<skel::AnimationStateData> stateData_;
    std::unique_ptr<skel::AnimationState> state_;
    skel::SkeletonData* data_ = nullptr;
    bool posing_ = false, released_ = false;
};

// The runtime's callbacks into the engine (page textures, files), the sprites' skeleton maker
// and the instance services;
// start-up, before the game data is read.
void Skeleton_InstallServices();
// The skeleton of a skeletal sprite whose data read; null otherwise.
CSkeletonAnimationData* Skeleton_Of(const CSprite& sprite);
// The bounding-polygon tests of instances with a skeleton, which the run's wiring gives the
// room's collision tests.
ICollisionSkeletons& Skeleton_Collisions();
