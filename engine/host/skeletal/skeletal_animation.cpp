// Animations: curves between frames (linear, stepped, cubic Bezier), the timelines' poses
// mixed over the skeleton, looping, and the tracks of an animation state with their mixes.
#include <algorithm>
#include <cmath>

#include "engine/host/skeletal/skeletal_timelines.h"

namespace skel {

// ---- curves

void CurveTimeline::ResizeCurves(int frames) {
    // A negative count gives an empty table. Old curves are dropped, not kept, so each frame
    // starts again in the state SetLinear leaves.
    curves_.assign(static_cast<size_t>(std::max(frames, 0)), Curve{});
}
void CurveTimeline::SetLinear(int frame) {
    if (frame >= 0 && frame < static_cast<int>(curves_.size()))
        curves_[static_cast<size_t>(frame)] = Curve{};
}
void CurveTimeline::SetStepped(int frame) {
    if (frame >= 0 && frame < static_cast<int>(curves_.size()))
        curves_[static_cast<size_t>(frame)].kind = kStepped;
}
void CurveTimeline::SetBezier(int frame, float cx1, float cy1, float cx2, float cy2) {
    if (frame < 0 || frame >= static_cast<int>(curves_.size())) return;
    // The control points' x stay within the segment so the curve is a function of time.
    curves_[static_cast<size_t>(frame)] = {kBezier, std::clamp(cx1, 0.0f, 1.0f), cy1,
                                           std::clamp(cx2, 0.0f, 1.0f), cy2};
}

// Turns linear progress through the segment that begins at this frame into eased progress. A frame
// outside the table is treated as linear.
float CurveTimeline::CurvePercent(int frame, float percent) const {
    percent = std::clamp(percent, 0.0f, 1.0f);
    if (frame < 0 || frame >= static_cast<int>(curves_.size())) return percent;
    const Curve& c = curves_[static_cast<size_t>(frame)];
    if (c.kind == kLinear) return percent;
    // Zero holds the frame's own value for the whole segment; the jump comes when FrameAtOrBefore
    // moves on to the next frame.
    if (c.kind == kStepped) return 0;
    // x(t) rises monotonically with t for control x in [0, 1]: find t by bisection.
    const auto bez = [](float p1, float p2, float t) {
        // The curve's ends are fixed at 0 and 1, so the first Bezier term vanishes and the last is
        // plain t cubed.
        const float u = 1 - t;
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
    };
    float lo = 0, hi = 1, t = percent;
    // Thirty halvings narrow t to about a billionth. With cx1 0.25, cx2 0.75 and percent 0.5, t
    // settles near 0.5; cy1 0 and cy2 0.5 then give 0.3125.
    for (int i = 0; i < 30; ++i) {
        t = (lo + hi) / 2;
        if (bez(c.cx1, c.cx2, t) < percent)
            lo = t;
        else
            hi = t;
    }
    // SetBezier leaves the y controls unclamped, so the result may fall below 0 or pass 1 and
    // overshoot the next frame's value.
    return bez(c.cy1, c.cy2, (lo + hi) / 2);
}

// ---- frames

int FrameAtOrBefore(const std::vector<float>& times, float time) {
    // Needs ascending times. For times 0, 1, 1, 2 and time 1 the search stops at index 3 and gives
    // 2, the later of the equal frames; before the first frame it gives -1.
    const auto it = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(it - times.begin()) - 1;
}

void ValueTimeline::Resize(int n) {
    times.assign(static_cast<size_t>(n), 0.0f);
    // Frames lie flat, values_ floats apiece, so with two values frame 3 occupies floats 6 and 7.
    frames.assign(static_cast<size_t>(n) * values_, 0.0f);
    ResizeCurves(n);
}

void ValueTimeline::SetFrame(int frame, float time, const float* values) {
    // The index is not checked: Resize must already have made room for this frame.
    times[static_cast<size_t>(frame)] = time;
    for (int k = 0; k < values_; ++k)
        frames[static_cast<size_t>(frame) * values_ + k] = values[k];
}

bool ValueTimeline::ValuesAt(float time, float* out, bool angles) const {
    const int f = FrameAtOrBefore(times, time);
    // Before the first frame out stays untouched, and the callers leave the pose as it was.
    if (f < 0) return false;
    const float* here = &frames[static_cast<size_t>(f) * values_];
    // The last frame has no segment after it, so its values hold from there on and its curve is
    // not consulted.
    if (f + 1 >= FrameCount()) {
        std::copy(here, here + values_, out);
        return true;
    }
    const float t0 = times[static_cast<size_t>(f)], t1 = times[static_cast<size_t>(f) + 1];
    // The fallback avoids dividing by a zero-length segment. Between frames at 1 and 3, time 1.5
    // gives 0.25 before easing.
    const float percent = CurvePercent(f, t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f);
    const float* next = here + values_;
    for (int k = 0; k < values_; ++k) {
        float delta = next[k] - here[k];
        // From 350 to 10 the delta is -340, which becomes 20, so halfway gives 360; results may
        // thus leave the 0 to 360 range.
        if (angles) delta = std::remainder(delta, 360.0f);  // the shorter way round
        out[k] = here[k] + delta * percent;
    }
    return true;
}

void BoneTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*,
                         float alpha) const {
    float v[2];
    if (!ValuesAt(time, v, property == BoneProperty::kRotate)) return;
    Bone& bone = *skeleton.bones[static_cast<size_t>(index)];
    const BoneData& setup = bone.data;
    switch (property) {
        case BoneProperty::kRotate: {
            const float target = setup.rotation + v[0];
            // Frame angles are relative to the setup pose. A bone at 170 with target -170 and
            // alpha 0.5 turns by 10 to 180, not back through zero.
            bone.rotation += std::remainder(target - bone.rotation, 360.0f) * alpha;
            break;
        }
        case BoneProperty::kTranslate:
            // Moves the current value towards the target by alpha: 1 lands on it, 0 changes
            // nothing. This is what lets one animation mix over the pose another left.
            bone.x += (setup.x + v[0] - bone.x) * alpha;
            bone.y += (setup.y + v[1] - bone.y) * alpha;
            break;
        case BoneProperty::kScale:
            // Scale frames multiply the setup scale where the other properties add to it, so a
            // neutral frame is 1.
            bone.scaleX += (setup.scaleX * v[0] - bone.scaleX) * alpha;
            bone.scaleY += (setup.scaleY * v[1] - bone.scaleY) * alpha;
            break;
        case BoneProperty::kShear:
            bone.shearX += (setup.shearX + v[0] - bone.shearX) * alpha;
            bone.shearY += (setup.shearY + v[1] - bone.shearY) * alpha;
            break;
    }
}

void ColorTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*,
                          float alpha) const {
    float v[4];
    if (!ValuesAt(time, v, false)) return;
    Slot& slot = *skeleton.slots[static_cast<size_t>(index)];
    // Colour frames are absolute, unlike bone frames, so the slot's setup colour plays no part
    // here.
    slot.r += (v[0] - slot.r) * alpha;
    slot.g += (v[1] - slot.g) * alpha;
    slot.b += (v[2] - slot.b) * alpha;
    slot.a += (v[3] - slot.a) * alpha;
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*,
                               float) const {
    const int f = FrameAtOrBefore(times, time);
    if (f < 0) return;
    // Names cannot be blended, so alpha is ignored and the switch happens at full strength even
    // early in a mix. An empty name clears the slot.
    const std::string& name = names[static_cast<size_t>(f)];
    skeleton.slots[static_cast<size_t>(slot)]->attachment =
        name.empty() ? nullptr : skeleton.GetAttachment(slot, name);
}

void DrawOrderTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*,
                              float) const {
    const int f = FrameAtOrBefore(times, time);
    if (f < 0) return;
    const std::vector<int>& order = orders[static_cast<size_t>(f)];
    skeleton.drawOrder.clear();
    // An empty order stands for the setup order, which is the order of the skeleton's own slot
    // list.
    if (order.empty()) {
        for (const auto& slot : skeleton.slots)
            skeleton.drawOrder.push_back(slot.get());
        return;
    }
    for (int i : order)
        skeleton.drawOrder.push_back(skeleton.slots[static_cast<size_t>(i)].get());
}

void EventTimeline::Apply(Skeleton&, float lastTime, float time, std::vector<Event>* events,
                          float) const {
    if (!events) return;
    const auto collect = [&](float from, float to) {
        // The range leaves out its start and takes in its end, so an event exactly on the boundary
        // of two successive calls fires once.
        for (const Event& e : frames)
            if (e.time > from && e.time <= to) events->push_back(e);
    };
    if (lastTime > time) {
        // Wrapped past the end: the rest of the loop, then its start.
        collect(lastTime, 1e30f);
        collect(-1, time);
    } else {
        collect(lastTime, time);
    }
}

// ---- animations

void Animation::Apply(Skeleton& skeleton, float lastTime, float time, bool loop,
                      std::vector<Event>* events, float alpha) const {
    // A looping animation of zero length skips this block, which would otherwise divide by zero.
    if (loop && duration > 0) {
        // A wrap past the end fires the rest of the loop's events first.
        const bool wrapped =
            lastTime >= 0 && std::floor(time / duration) > std::floor(lastTime / duration);
        time = std::fmod(time, duration);
        if (lastTime > 0) lastTime = std::fmod(lastTime, duration);
        // With duration 2, a step from 1.5 to 2.5 leaves lastTime 1.5 and time 0.5. Events after
        // 1.5 fire here; lastTime then becomes -1 so that the pass below fires those from 0 up to
        // 0.5.
        if (wrapped) {
            for (const auto& timeline : timelines)
                if (const auto* e = dynamic_cast<const EventTimeline*>(timeline.get()))
                    e->Apply(skeleton, lastTime, 1e30f, events, alpha);
            lastTime = -1;
        }
    }
    // Timelines run in list order, so a later one on the same property works on the result of an
    // earlier one.
    for (const auto& timeline : timelines)
        timeline->Apply(skeleton, lastTime, time, events, alpha);
}

// ---- mixing

bool AnimationStateData::SetMix(const std::string& from, const std::string& to, float duration) {
    const Animation* a = skeletonData.FindAnimation(from);
    const Animation* b = skeletonData.FindAnimation(to);
    if (!a || !b) return false;
    SetMix(a, b, duration);
    return true;
}

void AnimationStateData::SetMix(const Animation* from, const Animation* to, float duration) {
    // The pair has a direction: a mix from walk to run says nothing about run to walk. Setting it
    // again replaces the duration.
    mixes[{from, to}] = duration;
}

float AnimationStateData::GetMix(const Animation* from, const Animation* to) const {
    const auto it = mixes.find({from, to});
    return it == mixes.end() ? defaultMix : it->second;
}

// ---- tracks

TrackEntry* AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
    if (track < 0 || !animation) return nullptr;
    // Tracks skipped over by the growth hold null, which Update and Apply pass by.
    if (track >= TrackCount()) tracks_.resize(static_cast<size_t>(track) + 1);
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    std::unique_ptr<TrackEntry>& slot = tracks_[static_cast<size_t>(track)];
    if (slot) {
        entry->mixDuration = data.GetMix(slot->animation, animation);
        if (entry->mixDuration > 0) {
            slot->previous.reset();  // only one entry mixes out at a time
            // The outgoing entry is now owned by its successor. Without a mix it is destroyed when
            // the slot is overwritten below, and pointers to it die with it.
            entry->previous = std::move(slot);
        }
    }
    slot = std::move(entry);
    return slot.get();
}

bool AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const Animation* a = data.skeletonData.FindAnimation(name);
    return a && SetAnimation(track, a, loop);
}

void AnimationState::ClearTrack(int track) {
    // The slot is emptied but the list keeps its length, so the other tracks keep their numbers.
    if (track >= 0 && track < TrackCount()) tracks_[static_cast<size_t>(track)].reset();
}

void AnimationState::ClearTracks() {
    tracks_.clear();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < TrackCount() ? tracks_[static_cast<size_t>(track)].get() : nullptr;
}

void AnimationState::Update(float delta) {
    delta *= timeScale;
    for (auto& entry : tracks_) {
        if (!entry) continue;
        const float d = delta * entry->timeScale;
        entry->time += d;
        if (entry->previous) {
            // Both entries advance by the same step, so the new entry's timeScale also drives the
            // outgoing one during the mix.
            entry->previous->time += d;
            entry->mixTime += d;
            if (entry->mixTime >= entry->mixDuration) entry->previous.reset();
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    std::vector<Event> events;
    for (size_t t = 0; t < tracks_.size(); ++t) {
        TrackEntry* entry = tracks_[t].get();
        if (!entry) continue;
        events.clear();
        float time = entry->time;
        // An animation that does not loop holds its end pose once its time has run out.
        if (!entry->loop && time > entry->animation->duration) time = entry->animation->duration;
        if (TrackEntry* previous = entry->previous.get()) {
            float ptime = previous->time;
            if (!previous->loop && ptime > previous->animation->duration)
                ptime = previous->animation->duration;
            // The outgoing animation goes on first at full strength as the base for the mix. It
            // gets no event list, so it fires nothing while it fades.
            previous->animation->Apply(skeleton, ptime, ptime, previous->loop, nullptr, 1);
            const float alpha =
                entry->mixDuration > 0 ? std::min(entry->mixTime / entry->mixDuration, 1.0f) : 1;
            entry->animation->Apply(skeleton, entry->lastTime, time, entry->loop, &events, alpha);
        } else {
            entry->animation->Apply(skeleton, entry->lastTime, time, entry->loop, &events, 1);
        }
        if (listener)
            for (const Event& e : events)
                listener(static_cast<int>(t), e);
        entry->lastTime = entry->time;
    }
}

}  // namespace skel
