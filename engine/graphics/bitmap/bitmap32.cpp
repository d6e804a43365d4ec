// CBitmap32 constructors and pixel operations.
#include "engine/graphics/bitmap/bitmap32.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/code/value_rules.h"
#include "engine/graphics/bitmap/tbitmap.h"
#include "engine/graphics/device/image_limits.h"

namespace {
constexpr uint32_t kAlpha = 0xFF000000u;
constexpr uint32_t kColour = 0x00FFFFFFu;
}  // namespace

void CBitmap32::Allocate(int width, int height) {
    valid_ = true;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

CBitmap32::CBitmap32(const CBitmap32& other, int x, int y, int width, int height) {
    if (!other.valid_ || x < 0 || y < 0 || width < 0 || height < 0 ||
        int64_t{x} + width > other.width_ || int64_t{y} + height > other.height_)
        return;
    Allocate(width, height);
    for (int row = 0; row < height; ++row)
        std::memcpy(&pixels_[static_cast<size_t>(row) * width],
                    &other.pixels_[static_cast<size_t>(y + row) * other.width_ + x],
                    static_cast<size_t>(width) * 4);
}

CBitmap32::CBitmap32(const uint32_t* pixels, int width, int height) {
    if (!Image_SizeAllowed(width, height)) return;
    Allocate(width, height);
    if (pixels) std::memcpy(pixels_.data(), pixels, pixels_.size() * 4);
}

CBitmap32::CBitmap32(int width, int height, uint32_t scriptColour) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!Image_SizeAllowed(width, height)) return;
    Allocate(width, height);
    const uint32_t c = kAlpha | (scriptColour & 0xFF) << 16 | (scriptColour & 0xFF00) |
                       (scriptColour >> 16 & 0xFF);
    std::fill(pixels_.begin(), pixels_.end(), c);
}

CBitmap32::CBitmap32(TBitmap& source, bool removeBackground, bool smooth, bool keepAlpha) {
    // A bitmap still waiting for its pixels gets them by being assigned to itself.
    if (keepAlpha && source.GetPendingFlag() != 0) source.Assign(source);
    const int format = source.GetFormat();
    const int w = source.GetWidth(), h = source.GetHeight();
    if (!Image_SizeAllowed(w, h)) return;
    if (keepAlpha ? format != kBitmap32 : format != kBitmap32 && format != kBitmap24) return;
    int pitch = 0;
    uint8_t* const pixels = source.Lock(0, nullptr, &pitch);
    if (!pixels) return;
    Allocate(w, h);
    const int bytes = format == kBitmap32 ? 4 : 3;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * pitch;
        uint32_t* out = &pixels_[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = row + x * bytes;
            const uint32_t alpha = keepAlpha ? uint32_t{p[3]} << 24 : kAlpha;
            out[x] = alpha | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
        }
    }
    source.Unlock(pixels);
    if (removeBackground) {
        RemoveBackground();
        if (smooth) SmoothEdges();
    }
}

void CBitmap32::Assign(const CBitmap32& other) {
    if (&other == this) return;
    valid_ = other.valid_;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
}

void CBitmap32::Resize(int width, int height) {
    if (!valid_ || (width == width_ && height == height_) || width < 0 || height < 0) return;
    std::vector<uint32_t> resized(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const int64_t sy = int64_t{y} * height_ / height;
        for (int x = 0; x < width; ++x)
            resized[static_cast<size_t>(y) * width + x] =
                pixels_[static_cast<size_t>(sy) * width_ + int64_t{x} * width_ / width];
    }
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
}

void CBitmap32::RemoveBackground() {
    if (!valid_ || pixels_.empty()) return;
    const uint32_t key = At(0, height_ - 1) & kColour;
    for (uint32_t& p : pixels_)
        if ((p & kColour) == key) p &= kColour;
    BleedColours();
}

// Transparent pixels take a neighbour's colour so filtered edges do not blend toward the
// removed background.
void CBitmap32::BleedColours() {
    if (!valid_) return;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
            if (p & kAlpha) continue;
            const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= width_ || ny[k] >= height_) continue;
                const uint32_t n = At(nx[k], ny[k]);
                if (n & kAlpha) {
                    p = n & kColour;
                    break;
                }
            }
        }
}

void CBitmap32::SmoothEdges() {
    if (!valid_) return;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (At(x, y) & kAlpha) continue;
            for (int j = std::max(0, y - 1); j <= std::min(height_ - 1, y + 1); ++j)
                for (int i = std::max(0, x - 1); i <= std::min(width_ - 1, x + 1); ++i) {
                    uint32_t& q = pixels_[static_cast<size_t>(j) * width_ + i];
                    if ((q >> 24) >= 0x20) q -= 0x20000000u;
                }
        }
}

void CBitmap32::SetAlphaFromBrightness(const CBitmap32& other) {
    if (!valid_ || !other.valid_) return;
    const int w = std::min(width_, other.width_), h = std::min(height_, other.height_);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t o = other.At(x, y);
            const uint32_t grey = ((o >> 16 & 0xFF) + (o >> 8 & 0xFF) + (o & 0xFF)) / 3;
            uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
            const uint32_t alpha = std::min(p >> 24, grey);
            p = alpha << 24 | (p & kColour);
        }
}

SBitmapRect CBitmap32::GetOpaqueBounds() const {
    if (!valid_ || pixels_.empty()) return {};
    SBitmapRect r{width_ - 1, height_ - 1, 0, 0};
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (At(x, y) & kAlpha) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x);
                r.bottom = std::max(r.bottom, y);
            }
    return r;
}

std::unique_ptr<TBitmap> CBitmap32::ToTBitmap() const {
    if (!valid_) return nullptr;
    auto bitmap = TBitmap_FromPixels(pixels_.data(), width_, height_);
    uint8_t* bytes = bitmap->Lock(0, nullptr, nullptr);
    for (size_t i = 0; bytes && i < pixels_.size(); ++i)
        std::swap(bytes[i * 4], bytes[i * 4 + 2]);
    return bitmap;
}

uint32_t Colour_Lerp(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double ca = a >> shift & 0xFF, cb = b >> shift & 0xFF;
        out |= static_cast<uint32_t>(Real_RoundHalfEven(ca * (1 - t) + cb * t)) << shift;
    }
    return out;
}

CBitmap32 CBitmap32::Gradient(int width, int height, uint32_t colour1, uint32_t colour2, int kind) {
    CBitmap32 out(width, height, 0);  // opaque black wherever nothing is written
    if (!out.valid_) return out;      // a refused size
    const int W = width, H = height;
    const double m = std::min(W, H) / 2.0;
    // A script colour stored as the made-opaque constructor reads a 24-bit source.
    auto put = [&](int x, int y, uint32_t c) {
        out.pixels_[static_cast<size_t>(y) * out.width_ + x] =
            kAlpha | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    };
    for (int y = 0; y < H && y < out.height_; ++y)
        for (int x = 0; x < W && x < out.width_; ++x) {
            double t;
            switch (kind) {
                case 0:
                    t = double(x) / W;
                    break;
                case 1:
                    t = double(y) / H;
                    break;
                case 2:
                    t = std::min(std::min(x, W - 1 - x), std::min(y, H - 1 - y)) / m;
                    break;
                case 3:
                    t = 0;
                    break;
                case 4:
                    t = std::min(x, W - 1 - x) / (W / 2.0);
                    break;
                case 5:
                    t = std::min(y, H - 1 - y) / (H / 2.0);
                    break;
                default:
                    continue;
            }
            put(x, y, Colour_Lerp(colour1, colour2, t));
        }
    if (kind == 3) {
        for (int i = 0; i < m; ++i) {
            const double rx = (W - 2 * i) / 2.0, ry = (H - 2 * i) / 2.0;
            const uint32_t c = Colour_Lerp(colour1, colour2, i / m);
            for (int y = i; y < H - i; ++y)
                for (int x = i; x < W - i; ++x) {
                    const double dx = (x - W / 2.0) / rx, dy = (y - H / 2.0) / ry;
                    if (dx * dx + dy * dy <= 1) put(x, y, c);
                }
        }
    }
    return out;
}
