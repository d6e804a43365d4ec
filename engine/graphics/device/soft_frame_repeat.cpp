// Frame logs, their comparison, and the proof that a repeated frame would change nothing.
#include "engine/graphics/device/soft_frame_repeat.h"

#include <algorithm>

namespace gfx::soft {

void FrameRepeat::StartFrame() {
    log_.clear();
    written_.clear();
    headEnd_ = opStart_ = 0;
    tainted_ = false;
    following_ = fixedPoint_;
}

void FrameRepeat::EndHead() {
    headEnd_ = opStart_ = log_.size();
    if (following_ &&
        (last_.size() < headEnd_ || std::memcmp(log_.data(), last_.data(), headEnd_) != 0))
        following_ = false;
}

bool FrameRepeat::OpMatches() const {
    size_t size = log_.size() - opStart_;
    return last_.size() >= log_.size() &&
           std::memcmp(log_.data() + opStart_, last_.data() + opStart_, size) == 0;
}

void FrameRepeat::Taint() {
    following_ = false;
    tainted_ = true;
    fixedPoint_ = false;
    hasSnapshot_ = false;  // it may name a surface about to be released
}

void FrameRepeat::Wrote(SoftSurface* surface) {
    if (surface && std::find(written_.begin(), written_.end(), surface) == written_.end())
        written_.push_back(surface);
}

bool FrameRepeat::EndFrame() {
    if (following_ && !EndedEarly()) return true;  // the last log still stands for this frame
    // The same calls as the last frame, from the same state: if the surfaces drawn to came out
    // as they went in, the next such frame would leave them so again.
    bool same = !tainted_ && log_ == last_;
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
    return false;
}

// Settling a surface may draw what a device held back for it, which may name another surface
// drawn to: the list is settled whole before it is copied or compared.
void FrameRepeat::SettleWritten() {
    for (size_t i = 0; i < written_.size(); ++i)
        written_[i]->SettleToCompare();
}

void FrameRepeat::TakeSnapshot() {
    SettleWritten();
    snapshot_.resize(written_.size());
    for (size_t i = 0; i < written_.size(); ++i) {
        Copy& c = snapshot_[i];
        c.surface = written_[i];
        c.surface->Settle();
        c.pixels = c.surface->pixels;
        c.depth = c.surface->depth;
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
    for (size_t i = 0; i < written_.size(); ++i) {
        const Copy& c = snapshot_[i];
        SoftSurface* s = written_[i];
        s->Settle();
        if (c.surface != s || !sameBytes(c.pixels, s->pixels) || !sameBytes(c.depth, s->depth) ||
            !sameBytes(c.stencil, s->stencil))
            return false;
    }
    return true;
}

}  // namespace gfx::soft
