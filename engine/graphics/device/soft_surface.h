// The software device's surfaces: colour rows, or depth and stencil planes of the same size.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/graphics/device/gfx_device.h"
#include "engine/graphics/device/soft_raster.h"

namespace gfx::soft {

class SoftSurface : public Surface {
public:
    SoftSurface(int w, int h, Format f) : Surface(w, h, f) {
        if (IsDepth())
            depth.assign(static_cast<size_t>(w) * h, 1.0f),
                stencil.assign(static_cast<size_t>(w) * h, 0);
        else
            pixels.assign(static_cast<size_t>(w) * h, 0);
    }
    bool IsDepth() const {
        Format f = GetFormat();
        return f == Format::kD24S8 || f == Format::kD16 || f == Format::kD32;
    }
    std::vector<uint32_t> pixels;
    std::vector<float> depth;
    std::vector<uint8_t> stencil;

    // A device holding draws back, into this surface or reading from it, is told before its
    // pixels are changed (or, when asked, read) by anything else; `covering` when every pixel
    // is about to be set without being read.
    class Watcher {
    public:
        virtual void BeforeUse(SoftSurface& surface, bool covering) = 0;
        // Read only to be compared with another frame's pixels, which the game never sees.
        virtual void BeforeCompare(SoftSurface& surface) = 0;

    protected:
        ~Watcher() = default;
    };
    void Watch(Watcher* watcher, bool reads) {
        watcher_ = watcher;
        watchReads_ = reads;
    }
    // Whether a device may hold draws into this surface back: cleared once they were read.
    bool holdDraws = true;

    // A clear of the whole depth or stencil plane, held until something reads or draws into
    // that plane (Settle): a frame clears them with every view and a 2D game never tests them.
    void HoldClear(bool ofDepth, float z, bool ofStencil, uint8_t s) {
        if (ofDepth) {
            heldDepth_ = true;
            heldZ_ = z;
        }
        if (ofStencil) {
            heldStencil_ = true;
            heldS_ = s;
        }
    }
    // A clear of every colour pixel, held until something reads or draws into the rows (Settle,
    // Own) and dropped when they are about to be covered (Forget): a frame clears its pictures
    // whole and often covers one with a copy before anything drew on it.
    void HoldColourClear(uint32_t argb) {
        heldColour_ = true;
        heldArgb_ = argb;
    }
    // The held colour clear, if any, handed over: whoever takes it fills the rows.
    bool TakeColourClear(uint32_t* argb) {
        if (!heldColour_) return false;
        heldColour_ = false;
        *argb = heldArgb_;
        return true;
    }
    bool HasColourClear() const { return heldColour_; }
    // Every colour pixel made opaque, its colour kept, held until something reads or draws into
    // the rows (Settle, Own) and dropped when they are about to be covered (Forget): a frame
    // makes its picture opaque whole just before copying it, and the copy makes it as it goes
    // (TakeHeldOpaque). Call with the rows owned.
    void HoldOpaque() { heldOpaque_ = true; }
    bool HasHeldOpaque() const { return heldOpaque_; }
    // The held opaque fix handed over: whoever takes it makes the rows opaque.
    bool TakeHeldOpaque() {
        const bool held = heldOpaque_;
        heldOpaque_ = false;
        return held;
    }
    // The planes as the held clears leave them, and the colour rows as a copy taken by their
    // rows (TakeRowsOf) and the held opaque fix leave them; call before reading any of them.
    void Settle() {
        if (watcher_ && watchReads_) watcher_->BeforeUse(*this, false);
        if (heldDepth_) std::fill(depth.begin(), depth.end(), heldZ_);
        if (heldStencil_) std::fill(stencil.begin(), stencil.end(), heldS_);
        heldDepth_ = heldStencil_ = false;
        SettleRows();
    }
    // Settle, the opaque fix left held for a copy that makes it (TakeHeldOpaque).
    [[gnu::noinline]] void SettleLeavingOpaque() {
        const bool opaque = TakeHeldOpaque();
        Settle();
        heldOpaque_ = opaque;
    }
    // Settle for a comparison of frames rather than a read by the game. Held clears of the
    // planes stay held: a comparison takes them as they are (HeldPlanes). Pixels a copy took
    // the rows of (TakeRowsOf) are compared where they lie (ComparedPixels), not brought back:
    // the game would not have read them, and a surface once compared would otherwise have every
    // later whole copy made row by row.
    void SettleToCompare() {
        if (watcher_ && watchReads_) watcher_->BeforeCompare(*this);
        if (watcher_ && watchReads_) watcher_->BeforeUse(*this, false);
        if (!pixelsIn_) SettleRows(false);  // no held clear or opaque fix waits with pixelsIn_
    }
    // The colour pixels as SettleToCompare leaves them: the rows that hold them.
    const std::vector<uint32_t>& ComparedPixels() const {
        return pixelsIn_ ? pixelsIn_->pixels : pixels;
    }
    // The planes' held clears: a plane held stands for every value its clear will set.
    struct SHeldPlanes {
        bool depth = false, stencil = false;
        float z = 0;
        uint8_t s = 0;
    };
    SHeldPlanes HeldPlanes() const { return {heldDepth_, heldStencil_, heldZ_, heldS_}; }
    // What the colour rows' memory holds, as a stamp: rows of one stamp, on any surface, hold
    // the same pixels. Whatever is about to write them (Own, Forget) gives them a new one; a
    // copy taken by the rows moves the stamps with the rows.
    uint64_t RowsStamp() const { return rowsStamp_; }
    // The rows now hold what rows of `stamp` held (drawn again the same), or something new.
    void MarkRows(uint64_t stamp) { rowsStamp_ = stamp; }
    uint64_t MarkNewRows() { return rowsStamp_ = ++lastStamp_; }
    // Whether the rows hold this surface's own pixels, not another's left by a copy that took
    // them (TakeRowsOf): only then does the stamp tell what this surface holds.
    bool RowsAreOwn() const { return !pixelsIn_; }
    // Before writing the colour rows: settled, and no other surface's pixels left in them.
    void Own() { OwnRows(false); }
    // The stamp of the rows that hold this surface's pixels, its own or those a copy took them
    // into.
    uint64_t PixelsStamp() const { return pixelsIn_ ? pixelsIn_->rowsStamp_ : rowsStamp_; }
    // Before setting every colour pixel from the pixel's value before (a whole picture drawn
    // over): Own, but pixels left in another surface's rows by a copy that took them are not
    // brought back; they are read where they lie, at the rows given, until the write is done.
    // Those rows are that surface's own again.
    const uint32_t* OwnToRewrite() { return OwnRows(true); }
    // Before setting every colour pixel without reading any: what the rows held is not needed.
    void Forget() {
        if (watcher_) watcher_->BeforeUse(*this, true);
        heldColour_ = heldOpaque_ = false;
        if (pixelsIn_) {
            pixelsIn_->lentTo_ = nullptr;
            pixelsIn_ = nullptr;
            rowsWereNeeded_ = false;
        }
        if (lentTo_) lentTo_->Settle();
        MarkNewRows();
    }
    // A whole copy of a surface of the same size made by taking its rows: `from` keeps its
    // pixels in this surface's rows until it next needs them, and is often wholly cleared before
    // then (a render target copied into its texture each frame). False when the copy is to be
    // made row by row: other pixels are left in `from`'s rows, or `from` needed its pixels back
    // the last time, when the copy made then, out of rows gone cold, costs more than one now.
    bool TakeRowsOf(SoftSurface& from) {
        if (&from == this || IsDepth() || from.IsDepth() || from.Width() != Width() ||
            from.Height() != Height())
            return false;
        // Refused whatever settling does: a held opaque fix is left for the copy to make. Rows
        // needed back once are tried again now and then: what read them may have stopped.
        if (from.pixelsIn_) return false;
        if (from.rowsWereNeeded_) {
            if (++from.copiesSinceNeeded_ < kCopiesBeforeRetaking) return false;
            from.rowsWereNeeded_ = false;
        }
        from.copiesSinceNeeded_ = 0;
        from.Settle();
        if (from.lentTo_ || from.rowsWereNeeded_) return false;
        const uint64_t mine = rowsStamp_;  // what these rows hold, which Forget leaves there
        Forget();
        pixels.swap(from.pixels);
        rowsStamp_ = from.rowsStamp_;
        from.rowsStamp_ = mine;
        from.pixelsIn_ = this;
        lentTo_ = &from;
        return true;
    }
    ~SoftSurface() override {
        if (lentTo_) lentTo_->Settle();
        if (pixelsIn_) pixelsIn_->lentTo_ = nullptr;
    }
    SoftSurface(const SoftSurface&) = delete;
    SoftSurface& operator=(const SoftSurface&) = delete;

private:
    // Own, the pixels another surface's rows hold for this one left there when `leaveLent`.
    const uint32_t* OwnRows(bool leaveLent) {
        if (watcher_) watcher_->BeforeUse(*this, false);
        SoftSurface* in = leaveLent ? pixelsIn_ : nullptr;
        if (in) {
            in->lentTo_ = nullptr;
            pixelsIn_ = nullptr;
        }
        Settle();
        if (lentTo_) lentTo_->Settle();
        MarkNewRows();
        return in ? in->pixels.data() : pixels.data();
    }
    [[gnu::noinline]] void MakeHeldOpaque() {
        heldOpaque_ = false;
        OpaqueRows(pixels.data(), pixels.size());
    }
    void SettleRows(bool readByGame = true) {
        if (heldOpaque_) MakeHeldOpaque();  // never with a held clear or pixels in other rows
        if (heldColour_) {                  // never with pixelsIn_: a clear forgets the rows first
            heldColour_ = false;
            const int w = Width();
            for (int y = 0; y < Height(); ++y)
                FillColourRow(pixels.data() + static_cast<size_t>(y) * w, w, heldArgb_);
            MarkNewRows();
        }
        if (pixelsIn_) {
            pixels = pixelsIn_->pixels;
            rowsStamp_ = pixelsIn_->rowsStamp_;
            pixelsIn_->lentTo_ = nullptr;
            pixelsIn_ = nullptr;
            rowsWereNeeded_ = rowsWereNeeded_ || readByGame;
        }
    }

    // The flags together after the words: the stamp takes the room of their gaps.
    Watcher* watcher_ = nullptr;
    bool watchReads_ = false;
    SoftSurface* pixelsIn_ = nullptr;  // whose rows hold this surface's pixels
    SoftSurface* lentTo_ = nullptr;    // the surface whose pixels these rows hold
    uint64_t rowsStamp_ = ++lastStamp_;
    static inline thread_local uint64_t lastStamp_ = 0;  // a device's surfaces keep to its thread
    uint32_t heldArgb_ = 0;
    float heldZ_ = 1.0f;
    bool rowsWereNeeded_ = false;  // its last taken rows were copied back, not cleared
    static constexpr uint8_t kCopiesBeforeRetaking = 64;
    uint8_t copiesSinceNeeded_ = 0;  // whole copies made row by row since then
    bool heldColour_ = false;
    bool heldOpaque_ = false;  // never with heldColour_ or pixelsIn_: it is held with rows owned
    bool heldDepth_ = false, heldStencil_ = false;
    uint8_t heldS_ = 0;
};

}  // namespace gfx::soft
