// Recognises a frame that repeats the last one exactly, so the software device need not draw or
// present it again. Every call that changes pixels or the state they are drawn with is written
// to a log (vertices included), starting with the whole drawing state at the frame's start.
//
// A frame whose log equals the last frame's, and which left every surface it drew to as it
// found them, has reached a fixed point: the next frame with the same log and no lock or release
// in between would change nothing. Such a frame is followed rather than drawn: each call is
// compared with the last frame's log as it comes, and the first one that differs (or a call the
// log cannot stand for, such as a read-back) makes the device draw the skipped part from the log
// and carry on drawing. A frame followed to its end is not drawn at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/graphics/device/soft_surface.h"

namespace gfx::soft {

class FrameRepeat {
public:
    // A new frame: followed when the last one reached a fixed point.
    void StartFrame();
    // The drawing state at the frame's start has been written; a different one ends following.
    void EndHead();

    void BeginOp(uint8_t code) {
        opStart_ = Size();
        // A run that never presents would log for ever: past the cap the frame just draws.
        if (!tainted_ && Size() > kMaxLogBytes && !following_) Taint();
        if (logging_ == Logging::kWhole)
            log_.push_back(code);
        else if (logging_ == Logging::kChecked)
            PutChecked(&code, 1);
        else if (logging_ == Logging::kFollowed)
            PutFollowed(&code, 1);
    }
    template <class T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        PutBytes(&value, sizeof value);
    }
    void PutBytes(const void* bytes, size_t size) {
        const auto* p = static_cast<const uint8_t*>(bytes);
        if (logging_ == Logging::kWhole)
            log_.insert(log_.end(), p, p + size);
        else if (logging_ == Logging::kChecked)
            PutChecked(p, size);
        else if (logging_ == Logging::kFollowed)
            PutFollowed(p, size);
    }

    bool Following() const { return following_; }
    // While following: whether the op just written equals the last frame's at the same place.
    bool OpMatches() const;
    // Following has ended; what was skipped is being drawn.
    void StopFollowing() {
        following_ = false;
        Unfollow();
    }
    // Followed to here, but the last frame went on: the rest of it is not this frame.
    bool EndedEarly() const { return Size() != last_.size(); }

    // Pixels may change outside the log (a lock, a release, a reset, a new presenter): this frame
    // proves nothing, and what was proved before no longer holds.
    void Taint();
    // A surface the frame draws to (a colour target or a depth-stencil surface).
    void Wrote(SoftSurface* surface);

    // Whether this frame has made the last one's calls, from the same state, and may stand
    // for it: at its end its surfaces are copied or compared.
    bool SameCalls() const {
        return !tainted_ && !cut_ &&
               (logging_ == Logging::kChecked ? matched_ == last_.size() : log_ == last_);
    }
    // The frame is over, `sameCalls` what SameCalls gives; true when it was followed to its end
    // and so not drawn.
    bool EndFrame(bool sameCalls);

    // While the frame matches the last one's log, it is that log's first Size() bytes.
    const std::vector<uint8_t>& Log() const { return Matching() ? last_ : log_; }
    size_t Size() const { return Matching() ? matched_ : log_.size(); }
    size_t HeadEnd() const { return headEnd_; }
    size_t OpStart() const { return opStart_; }

private:
    static constexpr size_t kMaxLogBytes = size_t{16} << 20;
    struct Copy {
        SoftSurface* surface;
        SoftSurface::SHeldPlanes held;  // the planes held, whose values are left out
        // An earlier copy whose pixels lie in the same rows (a copy took them), else -1: they
        // are copied and compared once.
        int sameRowsAs = -1;
        std::vector<uint32_t> pixels;
        std::vector<float> depth;
        std::vector<uint8_t> stencil;
    };
    void PutChecked(const uint8_t* bytes, size_t size);
    void PutFollowed(const uint8_t* bytes, size_t size);
    void Unfollow();
    bool Matching() const {
        return logging_ == Logging::kFollowed || logging_ == Logging::kChecked;
    }
    void TakeMatched();
    void SettleWritten();
    int SameRowsAs(size_t i) const;
    void TakeSnapshot();
    bool SnapshotMatches();

    std::vector<uint8_t> log_, last_;
    size_t headEnd_ = 0, opStart_ = 0;
    bool following_ = false, tainted_ = false;
    bool fixedPoint_ = false;  // the last frame changed nothing it drew to
    // While frames keep changing (a level's view scrolls, its sprites move), each is compared
    // with the last as it is logged, and its log ends a little after its first byte unlike the
    // last one's: the rest could only be compared with the next frame, and a changing frame
    // rarely equals the next. A log so cut stands for no frame; a frame that equals it as far
    // as it goes is logged whole from there, so a picture that stops changing settles a frame
    // later.
    static constexpr int kChangedFramesBeforeCuts = 2;
    // Kept past the first change, so that a next frame still changing there differs within it.
    static constexpr size_t kBytesPastChange = 64;
    int changedFrames_ = 0;  // frames in a row, up to the last, unlike the frame before
    // Whole; checked while the log so far equals the last frame's; off once tainted or cut, when
    // nothing will be compared with this frame's log. Followed: a frame that follows the last
    // one is compared with its log as it comes (most followed frames match to their end).
    // Checked and followed frames copy nothing while they match: their log is the last one's
    // first `matched_` bytes.
    enum class Logging : uint8_t { kWhole, kChecked, kOff, kFollowed } logging_ = Logging::kWhole;
    size_t matched_ = 0;
    bool cut_ = false;      // this frame's log has ended
    bool lastCut_ = false;  // the last frame's log ended before the frame did
    std::vector<SoftSurface*> written_;
    std::vector<Copy> snapshot_;  // the surfaces as the last frame left them
    bool hasSnapshot_ = false;
};

// Reads back what FrameRepeat::Put wrote, in the same order.
class LogReader {
public:
    LogReader(const std::vector<uint8_t>& log, size_t from, size_t to)
        : p_(log.data() + from), end_(log.data() + to) {}
    bool Done() const { return p_ >= end_; }
    template <class T>
    T Get() {
        T value;
        std::memcpy(&value, p_, sizeof value);
        p_ += sizeof value;
        return value;
    }
    const uint8_t* Take(size_t size) {
        const uint8_t* start = p_;
        p_ += size;
        return start;
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

}  // namespace gfx::soft

namespace gfx {
class GfxDevice;
// The bytes of the frame under way that the software device has logged to compare with the next
// frame; 0 for another device.
size_t SoftDeviceLoggedBytes(const GfxDevice& device);
}  // namespace gfx
