// The timelines of an animation, for the JSON reader that makes them: bone rotation,
// translation, scale and shear, slot colour and attachment, draw order and events. Values are
// relative to the setup pose, so an animation applies to any skin.
#pragma once

#include "engine/host/skeletal/skeletal.h"

namespace skel {

// Frames of a fixed number of values after their time.
class ValueTimeline : public Timeline, public CurveTimeline {
public:
    ValueTimeline(int index, int values) : index(index), values_(values) {}
    int FrameCount() const { return static_cast<int>(times.size()); }
    void SetFrame(int frame, float time, const float* values);
    void Resize(int frames);

    const int index;  // the bone or slot
    std::vector<float> times, frames;

protected:
    // The timeline's values at time; false before the first frame.
    bool ValuesAt(float time, float* out, bool angles) const;

private:
    int values_;
};

enum class BoneProperty { kRotate, kTranslate, kScale, kShear };

class BoneTimeline : public ValueTimeline {
public:
    BoneTimeline(int bone, BoneProperty property)
        : ValueTimeline(bone, property == BoneProperty::kRotate ? 1 : 2), property(property) {}
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;
    const BoneProperty property;
};

class ColorTimeline : public ValueTimeline {
public:
    explicit ColorTimeline(int slot) : ValueTimeline(slot, 4) {}
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;
};

class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slot) : slot(slot) {}
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;
    const int slot;
    std::vector<float> times;
    std::vector<std::string> names;  // empty: no attachment
};

class DrawOrderTimeline : public Timeline {
public:
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;
    std::vector<float> times;
    std::vector<std::vector<int>> orders;  // slot indices in draw order; empty: setup order
};

class EventTimeline : public Timeline {
public:
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;
    std::vector<Event> frames;  // ascending by time
};

// The last frame whose time is at or before time (frames ascending); -1 before the first.
int FrameAtOrBefore(const std::vector<float>& times, float time);

}  // namespace skel
