// The quads culled before they become vertices: the device's own screen mapping, read back from
// it after each flush of the batch, and a test that is never bolder than the device's own drop.
#include "engine/graphics/device/quad_cull.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/render_state_cache.h"

namespace {

// Well beyond what float rounding can move a screen position by between this test and the
// device's (the products in another order): relative to the size of the terms summed.
constexpr float kRelativeSlack = 1.0f / 65536.0f;
// An unturned view's sides in room units hold for corners this near the origin; those further
// out take the test corner by corner.
constexpr float kReach = kQuadCullReach;

struct SQuadCullMapping {
    bool stale = true;
    bool usable = false;
    const gfx::GfxDevice* device = nullptr;
    float m[16] = {};  // world-view-projection, as the device multiplies it
    float vx = 0, vy = 0, vw = 0, vh = 0;
    // The clip rectangle pushed out by the device's one pixel: past these it drops a triangle.
    float left = 0, top = 0, right = 0, bottom = 0;
    // An unturned view: its sides at a depth are g_quadCullSides, ready once read.
    bool unturned = false;
};

SQuadCullMapping g_quadCull;

bool ReadMapping(gfx::GfxDevice& d, SQuadCullMapping& c) {
    gfx::Surface* target = d.GetRenderTarget(0);
    c.device = &d;
    c.stale = false;
    g_quadCullSides.ready = false;
    if (!target || d.GetRenderState(gfx::kRsFillMode) != gfx::kFillSolid) return false;
    gfx::Matrix world, view, projection, worldView, wvp;
    if (d.GetTransform(gfx::kTransformWorld, &world) != gfx::Result::kOk ||
        d.GetTransform(gfx::kTransformView, &view) != gfx::Result::kOk ||
        d.GetTransform(gfx::kTransformProjection, &projection) != gfx::Result::kOk)
        return false;
    gfx::MultiplyMatrix(worldView, world, view);
    gfx::MultiplyMatrix(wvp, worldView, projection);
    // Only where w is exactly 1 for every vertex, as the 2D views give.
    if (wvp.m[3] != 0 || wvp.m[7] != 0 || wvp.m[11] != 0 || wvp.m[15] != 1) return false;
    std::copy(std::begin(wvp.m), std::end(wvp.m), c.m);
    const gfx::Viewport vp = d.GetViewport();
    c.vx = static_cast<float>(vp.x), c.vy = static_cast<float>(vp.y);
    c.vw = static_cast<float>(vp.width), c.vh = static_cast<float>(vp.height);
    // The device clips to the viewport within the target.
    const int l = std::max(0, vp.x), t = std::max(0, vp.y);
    const int r = std::max(l, std::min(target->Width(), vp.x + vp.width));
    const int b = std::max(t, std::min(target->Height(), vp.y + vp.height));
    c.left = static_cast<float>(l) - 1, c.right = static_cast<float>(r) + 1;
    c.top = static_cast<float>(t) - 1, c.bottom = static_cast<float>(b) + 1;
    c.unturned = c.m[1] == 0 && c.m[4] == 0 && c.m[0] != 0 && c.m[5] != 0 && c.vw != 0 && c.vh != 0;
    return true;
}

// The least float not below d (-inf for -inf, not a number for one): a float is below d just
// when it is below that.
float FloatNotBelow(double d) {
    if (std::isnan(d) || d == -INFINITY) return static_cast<float>(d);
    if (d <= -double(FLT_MAX)) return -FLT_MAX;
    if (d > double(FLT_MAX)) return INFINITY;
    const float f = static_cast<float>(d);
    return double(f) < d ? std::nextafter(f, INFINITY) : f;
}

// The greatest float not above d: a float is above d just when it is above that.
float FloatNotAbove(double d) {
    return -FloatNotBelow(-d);
}

// Where an unturned view's sides lie in room units at depth z: the room position at which the
// screen position, as this test reckons it, is a side less (or more) the slack any corner within
// reach gets. A corner below low or above high, on either axis, lands past a side with room for
// rounding to spare. Read only from a usable mapping of an unturned view, so the box test may
// take them as they are until the mapping goes stale.
void ReadSides(const SQuadCullMapping& c, float z) {
    const float* m = c.m;
    const double zx = double(z * m[8] + m[12]), zy = double(z * m[9] + m[13]);
    const double sizeX = (kReach * std::fabs(double(m[0])) + std::fabs(double(z * m[8])) +
                          std::fabs(double(m[12])) + 1) *
                         std::fabs(double(c.vw));
    const double sizeY = (kReach * std::fabs(double(m[5])) + std::fabs(double(z * m[9])) +
                          std::fabs(double(m[13])) + 1) *
                         std::fabs(double(c.vh));
    const double slackX = 1 + kRelativeSlack * (2 * sizeX + 2 * std::fabs(double(c.vx)));
    const double slackY = 1 + kRelativeSlack * (2 * sizeY + 2 * std::fabs(double(c.vy)));
    // sx = vx + (x m0 + zx + 1) vw / 2 and sy = vy + (1 - y m5 - zy) vh / 2, solved for x and y.
    const auto roomX = [&](double sx) { return ((sx - c.vx) * 2 / c.vw - 1 - zx) / double(m[0]); };
    const auto roomY = [&](double sy) { return (1 - (sy - c.vy) * 2 / c.vh - zy) / double(m[5]); };
    const double xLeft = roomX(c.left - slackX), xRight = roomX(c.right + slackX);
    const double yTop = roomY(c.top - slackY), yBottom = roomY(c.bottom + slackY);
    SQuadCullSides& s = g_quadCullSides;
    s.ready = true;
    s.z = z;
    s.lowX = std::min(xLeft, xRight), s.highX = std::max(xLeft, xRight);
    s.lowY = std::min(yTop, yBottom), s.highY = std::max(yTop, yBottom);
    s.lowXf = FloatNotBelow(s.lowX), s.highXf = FloatNotAbove(s.highX);
    s.lowYf = FloatNotBelow(s.lowY), s.highYf = FloatNotAbove(s.highY);
}

// Four corners against the sides read for their depth.
bool CornersOff(const SQuadCullSides& s, const float xs[4], const float ys[4]) {
    float minX = xs[0], maxX = xs[0], minY = ys[0], maxY = ys[0];
    for (int k = 0; k < 4; ++k) {
        // Not a number fails this too.
        if (!(std::fabs(xs[k]) <= kReach && std::fabs(ys[k]) <= kReach)) return false;
        minX = std::min(minX, xs[k]), maxX = std::max(maxX, xs[k]);
        minY = std::min(minY, ys[k]), maxY = std::max(maxY, ys[k]);
    }
    return double(maxX) < s.lowX || double(minX) > s.highX || double(maxY) < s.lowY ||
           double(minY) > s.highY;
}

bool UnturnedOff(const SQuadCullMapping& c, const float xs[4], const float ys[4], float z) {
    if (!g_quadCullSides.ready || z != g_quadCullSides.z) ReadSides(c, z);
    return CornersOff(g_quadCullSides, xs, ys);
}

bool TurnedOff(const SQuadCullMapping& c, const float xs[4], const float ys[4], float z) {
    const float* m = c.m;
    const float zx = z * m[8] + m[12], zy = z * m[9] + m[13];
    const float zxSize = std::fabs(z * m[8]) + std::fabs(m[12]);
    const float zySize = std::fabs(z * m[9]) + std::fabs(m[13]);
    int outLeft = 0, outRight = 0, outAbove = 0, outBelow = 0;
    for (int k = 0; k < 4; ++k) {
        const float x = xs[k], y = ys[k];
        // As the device places a vertex: clip space, then the viewport.
        const float cx = x * m[0] + y * m[4] + zx, cy = x * m[1] + y * m[5] + zy;
        const float sx = c.vx + (cx + 1.0f) * 0.5f * c.vw;
        const float sy = c.vy + (1.0f - cy) * 0.5f * c.vh;
        const float slackX =
            1.0f + kRelativeSlack * ((std::fabs(x * m[0]) + std::fabs(y * m[4]) + zxSize + 1.0f) *
                                         std::fabs(c.vw) +
                                     std::fabs(c.vx) + std::fabs(sx));
        const float slackY =
            1.0f + kRelativeSlack * ((std::fabs(x * m[1]) + std::fabs(y * m[5]) + zySize + 1.0f) *
                                         std::fabs(c.vh) +
                                     std::fabs(c.vy) + std::fabs(sy));
        // Not a number compares false and so is never counted out.
        outLeft += sx + slackX < c.left;
        outRight += sx - slackX > c.right;
        outAbove += sy + slackY < c.top;
        outBelow += sy - slackY > c.bottom;
    }
    return outLeft == 4 || outRight == 4 || outAbove == 4 || outBelow == 4;
}

// The mapping the tests read, or null where none can be told cheaply.
SQuadCullMapping* UsableMapping() {
    // Pending render states are applied when the quad joins the batch, after this test.
    if (RenderStateCache().Dirty()) return nullptr;
    gfx::GfxDevice* d = GR_D3D_Device();
    if (!d) return nullptr;
    SQuadCullMapping& c = g_quadCull;
    if (c.stale || c.device != d) c.usable = ReadMapping(*d, c);
    return c.usable ? &c : nullptr;
}

}  // namespace

SQuadCullSides g_quadCullSides;

void GR_D3D_QuadCullStale() {
    g_quadCull.stale = true;
    g_quadCullSides.ready = false;
}

bool GR_D3D_QuadOffTarget(const float xs[4], const float ys[4], float z) {
    const SQuadCullSides& s = g_quadCullSides;
    if (s.ready && z == s.z && !RenderStateCache().Dirty()) return CornersOff(s, xs, ys);
    SQuadCullMapping* c = UsableMapping();
    if (!c) return false;
    return c->unturned ? UnturnedOff(*c, xs, ys, z) : TurnedOff(*c, xs, ys, z);
}

bool GR_D3D_BoxOffTargetRead(float x0, float y0, float x1, float y1, float z) {
    SQuadCullMapping* c = UsableMapping();
    if (!c) return false;
    if (!c->unturned) {
        const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
        return TurnedOff(*c, xs, ys, z);
    }
    if (!g_quadCullSides.ready || z != g_quadCullSides.z) ReadSides(*c, z);
    return GR_D3D_BoxOffSides(g_quadCullSides, x0, y0, x1, y1);
}
