// A rectangle of a surface taken out as a bitmap, for sprites and backgrounds made from it.
#pragma once

#include <memory>

class TBitmap;

// A 32-bit bitmap of w x h pixels read from (x, y) of the surface (clear beyond its edges);
// null without a device, for a missing surface or a failed read.
std::unique_ptr<TBitmap> Surface_GrabBitmap(int id, int x, int y, int w, int h);
