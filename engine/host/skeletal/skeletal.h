// The skeletal-animation runtime the engine's skeletal sprites stand on: texture atlases, skeleton
// data read from JSON, posed skeletons, animations with their timelines, tracks that mix, and
// bounding polygons. It knows nothing of the engine: pages reach textures and files through the
// host callbacks below, so another runtime could take its place behind the same calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace skel {

// ---- host callbacks

struct AtlasPage;
struct Host {
    // Gives the page its texture (and, where the host knows better, its size).
    void (*createTexture)(AtlasPage& page, const std::string& path) = nullptr;
    void (*disposeTexture)(AtlasPage& page) = nullptr;
    // The whole file, or false.
    bool (*readFile)(const std::string& path, std::vector<uint8_t>& out) = nullptr;
};
void SetHost(const Host& host);
const Host& GetHost();

// Bones compute world transforms for a y-down screen while this is on.
void SetYDown(bool on);
bool YDown();

// ---- atlas

struct AtlasPage {
    std::string name;
    int width = 0, height = 0;
    int texture = -1;  // the host's texture, -1 for none
};

struct AtlasRegion {
    std::string name;
    AtlasPage* page = nullptr;
    int x = 0, y = 0, width = 0, height = 0;  // unrotated size
    float u = 0, v = 0, u2 = 0, v2 = 0;
    int offsetX = 0, offsetY = 0, originalWidth = 0, originalHeight = 0;
    bool rotate = false;  // stored turned 90 degrees clockwise on its page
    int index = -1;
};

class Atlas {
public:
    Atlas() = default;
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Pages and regions from the text; page files are named relative to dir. Null with the
    // reason in error for a damaged text.
    static std::unique_ptr<Atlas> FromText(const char* text, size_t length, const std::string& dir,
                                           std::string* error);
    static std::unique_ptr<Atlas> FromFile(const std::string& path, std::string* error);

    AtlasRegion* FindRegion(const std::string& name) const;
    // A page and a region made by the caller (the page's texture is the caller's, not
    // disposed through the host).
    AtlasPage* AddPage(std::unique_ptr<AtlasPage> page, bool hostTexture);
    AtlasRegion* AddRegion(std::unique_ptr<AtlasRegion> region);

    std::vector<std::unique_ptr<AtlasPage>> pages;
    std::vector<std::unique_ptr<AtlasRegion>> regions;

private:
    std::vector<bool> hostTextures_;
};

// ---- skeleton data

struct BoneData {
    int index = 0;
    std::string name;
    BoneData* parent = nullptr;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    bool inheritRotation = true, inheritScale = true;
};

struct SlotData {
    int index = 0;
    std::string name;
    BoneData* bone = nullptr;
    float r = 1, g = 1, b = 1, a = 1;
    std::string attachmentName;  // empty: none
};

enum class AttachmentType { kRegion, kBoundingBox, kMesh, kSkinnedMesh };

class Bone;
class Slot;
class Skeleton;

class Attachment {
public:
    Attachment(AttachmentType type, std::string name) : type(type), name(std::move(name)) {}
    virtual ~Attachment() = default;
    const AttachmentType type;
    const std::string name;
};

class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string name)
        : Attachment(AttachmentType::kRegion, std::move(name)) {}
    // The four corners in bone space from the region and the placement values.
    void UpdateOffset();
    void SetRegion(const AtlasRegion& region);
    // Corners 1 to 4 (bottom-left, top-left, top-right, bottom-right): x, y pairs.
    void ComputeWorldVertices(const Bone& bone, float out[8]) const;

    std::string path;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, width = 0, height = 0;
    float r = 1, g = 1, b = 1, a = 1;
    float offset[8] = {};
    float uvs[8] = {};
    const AtlasRegion* region = nullptr;
    float regionOffsetX = 0, regionOffsetY = 0, regionWidth = 0, regionHeight = 0;
    float regionOriginalWidth = 0, regionOriginalHeight = 0;
};

class BoundingBoxAttachment : public Attachment {
public:
    explicit BoundingBoxAttachment(std::string name)
        : Attachment(AttachmentType::kBoundingBox, std::move(name)) {}
    void ComputeWorldVertices(const Bone& bone, float* out) const;
    std::vector<float> vertices;  // x, y pairs in bone space
};

// A mesh bound to its slot's bone, or (skinned) weighted over several bones: each vertex is
// a bone count, then that many (bone index, x, y, weight) groups.
class MeshAttachment : public Attachment {
public:
    MeshAttachment(std::string name, bool skinned)
        : Attachment(skinned ? AttachmentType::kSkinnedMesh : AttachmentType::kMesh,
                     std::move(name)) {}
    int VertexCount() const { return static_cast<int>(regionUVs.size() / 2); }
    void UpdateUVs();
    void ComputeWorldVertices(const Skeleton& skeleton, const Slot& slot, float* out) const;

    std::string path;
    std::vector<float> vertices;  // plain: x, y pairs; skinned: the groups above
    std::vector<float> regionUVs, uvs;
    std::vector<int> triangles;
    float r = 1, g = 1, b = 1, a = 1;
    const AtlasRegion* region = nullptr;
};

class Skin {
public:
    explicit Skin(std::string name) : name(std::move(name)) {}
    void Add(int slot, std::unique_ptr<Attachment> attachment);
    Attachment* Get(int slot, const std::string& name) const;
    const std::string name;
    // In the order they were added.
    std::vector<std::pair<int, std::unique_ptr<Attachment>>> attachments;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class Skeleton;

// Curves between a frame and the next, per frame.
class CurveTimeline {
public:
    virtual ~CurveTimeline() = default;
    void SetLinear(int frame);
    void SetStepped(int frame);
    void SetBezier(int frame, float cx1, float cy1, float cx2, float cy2);
    // The eased fraction for a linear fraction into frame's segment.
    float CurvePercent(int frame, float percent) const;
    void ResizeCurves(int frames);

private:
    enum : uint8_t { kLinear, kStepped, kBezier };
    struct Curve {
        uint8_t kind = kLinear;
        float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    };
    std::vector<Curve> curves_;
};

class Timeline {
public:
    virtual ~Timeline() = default;
    // Applies the pose at time, mixed by alpha over what the skeleton holds; events fired in
    // (lastTime, time] are appended.
    virtual void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
                       float alpha) const = 0;
};

class Animation {
public:
    Animation(std::string name, float duration) : name(std::move(name)), duration(duration) {}
    void Apply(Skeleton& skeleton, float lastTime, float time, bool loop,
               std::vector<Event>* events, float alpha) const;
    const std::string name;
    float duration;
    std::vector<std::unique_ptr<Timeline>> timelines;
};

class SkeletonData {
public:
    BoneData* FindBone(const std::string& name) const;
    SlotData* FindSlot(const std::string& name) const;
    Skin* FindSkin(const std::string& name) const;
    Animation* FindAnimation(const std::string& name) const;
    EventData* FindEvent(const std::string& name) const;

    std::vector<std::unique_ptr<BoneData>> bones;
    std::vector<std::unique_ptr<SlotData>> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    Skin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;
    float width = 0, height = 0;
};

// Reads skeleton data from JSON text, attaching regions of the atlas.
class SkeletonJson {
public:
    explicit SkeletonJson(Atlas* atlas) : atlas_(atlas) {}
    std::unique_ptr<SkeletonData> ReadText(const char* text, size_t length);
    std::unique_ptr<SkeletonData> ReadFile(const std::string& path);
    // Why the last read failed.
    const std::string& Error() const { return error_; }
    float scale = 1;

private:
    Atlas* atlas_;
    std::string error_;
};

// ---- posed skeleton

class Bone {
public:
    Bone(BoneData& data, Bone* parent) : data(data), parent(parent) { SetToSetupPose(); }
    void SetToSetupPose();
    void UpdateWorldTransform(const Skeleton& skeleton);
    // World rotation of the bone's x axis in degrees, counter-clockwise as seen.
    float WorldRotationX() const;
    float WorldScaleX() const;
    float WorldScaleY() const;
    // Bone space to world.
    void LocalToWorld(float lx, float ly, float* wx, float* wy) const {
        *wx = a * lx + b * ly + worldX;
        *wy = c * lx + d * ly + worldY;
    }

    BoneData& data;  // setup values, shared by every skeleton of the data
    Bone* const parent;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data(data), bone(bone) {}
    void SetAttachment(Attachment* attachment) { this->attachment = attachment; }
    const SlotData& data;
    Bone& bone;
    float r = 1, g = 1, b = 1, a = 1;
    Attachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(SkeletonData& data);
    void UpdateWorldTransform();
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    Bone* FindBone(const std::string& name) const;
    Slot* FindSlot(const std::string& name) const;
    int FindSlotIndex(const std::string& name) const;
    // False for an unknown skin name (the skin stays). Attachments of the old skin that the
    // new one has under the same names are swapped in.
    bool SetSkin(const std::string& name);
    void SetSkin(Skin* skin);
    // The attachment of that name for the slot: the skin's, else the default skin's.
    Attachment* GetAttachment(int slot, const std::string& name) const;
    // False when the slot or (with a name) the attachment is not found.
    bool SetAttachment(const std::string& slot, const std::string& name);
    Bone* RootBone() const { return bones.empty() ? nullptr : bones[0].get(); }

    SkeletonData& data;
    std::vector<std::unique_ptr<Bone>> bones;
    std::vector<std::unique_ptr<Slot>> slots;
    std::vector<Slot*> drawOrder;
    Skin* skin = nullptr;
    float r = 1, g = 1, b = 1, a = 1;
    float x = 0, y = 0;
    bool flipX = false, flipY = false;
};

// ---- tracks and mixing

class AnimationStateData {
public:
    explicit AnimationStateData(SkeletonData& data) : skeletonData(data) {}
    // False when either name is unknown.
    bool SetMix(const std::string& from, const std::string& to, float duration);
    void SetMix(const Animation* from, const Animation* to, float duration);
    float GetMix(const Animation* from, const Animation* to) const;
    SkeletonData& skeletonData;
    float defaultMix = 0;
    std::map<std::pair<const Animation*, const Animation*>, float> mixes;
};

struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float time = 0, lastTime = -1, timeScale = 1;
    float mixTime = 0, mixDuration = 0;
    std::unique_ptr<TrackEntry> previous;  // the entry being mixed out
};

class AnimationState {
public:
    using Listener = std::function<void(int track, const Event& event)>;
    explicit AnimationState(AnimationStateData& data) : data(data) {}
    TrackEntry* SetAnimation(int track, const Animation* animation, bool loop);
    // False for an unknown name.
    bool SetAnimation(int track, const std::string& name, bool loop);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }
    void Update(float delta);
    void Apply(Skeleton& skeleton);

    AnimationStateData& data;
    Listener listener;
    float timeScale = 1;

private:
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
};

// ---- bounding polygons

class SkeletonBounds {
public:
    // Polygons of the visible bounding-box attachments, and their box when asked.
    void Update(const Skeleton& skeleton, bool updateBox);
    bool ContainsPoint(float x, float y) const;
    bool IntersectsSegment(float x1, float y1, float x2, float y2) const;
    static bool PolygonContains(const std::vector<float>& polygon, float x, float y);
    static bool PolygonIntersects(const std::vector<float>& polygon, float x1, float y1, float x2,
                                  float y2);

    std::vector<std::vector<float>> polygons;  // world x, y pairs
    std::vector<const BoundingBoxAttachment*> boxes;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

}  // namespace skel
