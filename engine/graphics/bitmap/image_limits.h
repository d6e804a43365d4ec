// The largest image any decoder or reader accepts: sizes are checked in 64 bits before a
// single pixel is allocated, so a header that lies about its size is refused cheaply.
#pragma once

#include <cstdint>

inline constexpr int64_t kImageMaxSide = 16384;
inline constexpr int64_t kImageMaxPixels = int64_t{1} << 26;  // 256 MiB of 32-bit pixels

inline bool Image_SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kImageMaxSide && height <= kImageMaxSide &&
           width * height <= kImageMaxPixels;
}
