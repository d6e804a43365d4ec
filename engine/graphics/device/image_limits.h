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

// A size a script asks for, checked before it is converted to integers: negative, not a
// number or beyond the limits is refused; a size below 1 counts as 1.
inline bool Image_ScriptSizeAllowed(double width, double height) {
    if (!(width >= 0) || !(height >= 0)) return false;
    const double w = width < 1 ? 1 : width, h = height < 1 ? 1 : height;
    return w <= double(kImageMaxSide) && h <= double(kImageMaxSide) &&
           w * h <= double(kImageMaxPixels);
}
