// Frame logs, their comparison, and the proof that a repeated frame would change nothing.
#include "engine/graphics/device/soft_frame_repeat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace gfx::soft {

void FrameRepeat::StartFrame() {
    log_.clear();
    written_.clear();
    headEnd_ = opStart_ = 0;
    tainted_ = false;
    following_ = fixedPoint_;
    cut_ = false;
    matched_ = 0;
    logging_ = following_                                   ? Logging::kFollowed
               : changedFrames_ >= kChangedFramesBeforeCuts ? Logging::kChecked
                                                            : Logging::kWhole;
}

namespace {

// How many of the first `size` bytes of `a` and `b` are alike: blocks, then eight bytes at a
// time, then the bytes of the first eight unlike.
size_t SameLength(const uint8_t* a, const uint8_t* b, size_t size) {
    constexpr size_t kBlock = 256;
    size_t i = 0;
    while (i + kBlock <= size && std::memcmp(a + i, b + i, kBlock) == 0)
        i += kBlock;
    for (; i + 8 <= size; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) break;
    }
    while (i < size && a[i] == b[i])
        ++i;
    return i;
}

}  // namespace

// Compares bytes while the log so far equals the last frame's, and ends the log a little after
// the first byte unlike it.
void FrameRepeat::PutChecked(const uint8_t* bytes, size_t size) {
    const size_t at = matched_;
    const size_t there = last_.size() > at ? std::min(size, last_.size() - at) : 0;
    const size_t same = SameLength(bytes, last_.data() + at, there);
    if (same == size) {
        matched_ += size;
        return;
    }
    matched_ += same;
    TakeMatched();
    size_t keep = size;
    if (same == there && lastCut_) {
        logging_ = Logging::kWhole;  // the last log ends here, and says nothing of what follows
    } else {
        keep = std::min(size, same + kBytesPastChange);
        logging_ = Logging::kOff;
        cut_ = true;
    }
    log_.insert(log_.end(), bytes + same, bytes + keep);
}

// A checked frame's log stops matching (or the frame ends): the last log is not compared with
// again this frame, and its storage, cut to the bytes matched, becomes this frame's log.
void FrameRepeat::TakeMatched() {
    if (logging_ != Logging::kChecked) return;
    last_.resize(matched_);
    std::swap(log_, last_);  // a checked frame's own log is empty
    last_.clear();
    logging_ = Logging::kWhole;
}

// The bytes so far are the last log's: they are copied, and the frame logs whole from here.
void FrameRepeat::Unfollow() {
    if (logging_ != Logging::kFollowed) return;
    log_.assign(last_.begin(), last_.begin() + static_cast<std::ptrdiff_t>(matched_));
    logging_ = Logging::kWhole;
}

void FrameRepeat::PutFollowed(const uint8_t* bytes, size_t size) {
    if (last_.size() - matched_ >= size && std::memcmp(last_.data() + matched_, bytes, size) == 0) {
        matched_ += size;
        return;
    }
    Unfollow();
    log_.insert(log_.end(), bytes, bytes + size);
}

void FrameRepeat::EndHead() {
    headEnd_ = opStart_ = Size();
    if (following_ && logging_ != Logging::kFollowed) following_ = false;
}

bool FrameRepeat::OpMatches() const {
    if (logging_ == Logging::kFollowed) return true;  // each part matched as it came
    size_t size = log_.size() - opStart_;
    return last_.size() >= log_.size() &&
           std::memcmp(log_.data() + opStart_, last_.data() + opStart_, size) == 0;
}

void FrameRepeat::Taint() {
    Unfollow();  // as far as it went, this frame's log is that of a frame drawn
    TakeMatched();
    following_ = false;
    tainted_ = true;
    logging_ = Logging::kOff;
    fixedPoint_ = false;
    hasSnapshot_ = false;  // it may name a surface about to be released
}

void FrameRepeat::Wrote(SoftSurface* surface) {
    if (surface && std::find(written_.begin(), written_.end(), surface) == written_.end())
        written_.push_back(surface);
}

bool FrameRepeat::EndFrame(bool sameCalls) {
    if (following_ && !EndedEarly()) {
        changedFrames_ = 0;
        return true;  // the last log still stands for this frame
    }
    TakeMatched();
    changedFrames_ = sameCalls ? 0 : std::min(changedFrames_ + 1, kChangedFramesBeforeCuts);
    // The same calls as the last frame, from the same state: if the surfaces drawn to came out
    // as they went in, the next such frame would leave them so again.
    bool same = sameCalls;
    fixedPoint_ = false;
    if (same && hasSnapshot_ && SnapshotMatches()) {
        fixedPoint_ = true;
        hasSnapshot_ = false;
    } else if (same) {
        TakeSnapshot();  // only a frame that repeats its calls pays for the copy
    } else {
        hasSnapshot_ = false;
    }
    std::swap(log_, last_);
    lastCut_ = cut_;
    return false;
}

// Settling a surface may draw what a device held back for it, which may name another surface
// drawn to: the list is settled whole before it is copied or compared.
void FrameRepeat::SettleWritten() {
    for (size_t i = 0; i < written_.size(); ++i)
        written_[i]->SettleToCompare();
}

// The first written surface before `i` whose compared pixels are the same rows as i's, or -1.
int FrameRepeat::SameRowsAs(size_t i) const {
    const std::vector<uint32_t>* rows = &written_[i]->ComparedPixels();
    for (size_t j = 0; j < i; ++j)
        if (&written_[j]->ComparedPixels() == rows) return static_cast<int>(j);
    return -1;
}

// A plane under a held clear is kept as that clear: a frame that clears its depth and stencil
// whole need neither fill them nor copy them to be compared.
void FrameRepeat::TakeSnapshot() {
    SettleWritten();
    snapshot_.resize(written_.size());
    for (size_t i = 0; i < written_.size(); ++i) {
        Copy& c = snapshot_[i];
        c.surface = written_[i];
        c.held = c.surface->HeldPlanes();
        c.sameRowsAs = SameRowsAs(i);
        if (c.sameRowsAs >= 0)
            c.pixels.clear();
        else
            c.pixels = c.surface->ComparedPixels();
        if (c.held.depth)
            c.depth.clear();
        else
            c.depth = c.surface->depth;
        if (c.held.stencil)
            c.stencil.clear();
        else
            c.stencil = c.surface->stencil;
    }
    hasSnapshot_ = true;
}

bool FrameRepeat::SnapshotMatches() {
    SettleWritten();
    if (snapshot_.size() != written_.size()) return false;
    auto sameBytes = [](const auto& a, const auto& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    // A held plane against one of values is told apart, though its values might all be the
    // clear's: the frame is then drawn again, which is always right.
    const auto samePlane = [&](bool heldThen, bool heldNow, const auto& valueThen,
                               const auto& valueNow, const auto& then, const auto& now) {
        if (heldThen || heldNow)
            return heldThen && heldNow && std::memcmp(&valueThen, &valueNow, sizeof valueThen) == 0;
        return sameBytes(then, now);
    };
    for (size_t i = 0; i < written_.size(); ++i) {
        const Copy& c = snapshot_[i];
        SoftSurface* s = written_[i];
        const SoftSurface::SHeldPlanes held = s->HeldPlanes();
        // Rows that held an earlier surface's pixels then and hold them still are compared
        // with that surface.
        const bool sameRows = c.sameRowsAs >= 0 && SameRowsAs(i) == c.sameRowsAs;
        const std::vector<uint32_t>& then =
            c.sameRowsAs >= 0 ? snapshot_[static_cast<size_t>(c.sameRowsAs)].pixels : c.pixels;
        if (c.surface != s || (!sameRows && !sameBytes(then, s->ComparedPixels())) ||
            !samePlane(c.held.depth, held.depth, c.held.z, held.z, c.depth, s->depth) ||
            !samePlane(c.held.stencil, held.stencil, c.held.s, held.s, c.stencil, s->stencil))
            return false;
    }
    return true;
}

}  // namespace gfx::soft
