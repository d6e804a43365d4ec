// Nine-slice background drawing: corners at their own size, edges stretched along their
// length, the centre stretched both ways.
#include <cmath>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Cuts the background into parts by its border widths and draws each with its own scale, so that
// together they fill the w by h target. Each part pairs a source rectangle with a target position
// and a scale. The borders are settled first, since they decide between one stretched draw, three
// strips and the full nine parts.
struct SPart {
    double left, top, width, height, x, y, xscale, yscale;
};

VMValue* DrawBackground9Slice(CObjectInstance* self, CObjectInstance* other, VMValue* result,
                              int argc, VMValue** args) {
    const gm::Value background = gm::Arg(argc, args, 0);
    const double x = gm::ArgReal(argc, args, 1), y = gm::ArgReal(argc, args, 2);
    const double w = gm::ArgReal(argc, args, 3), h = gm::ArgReal(argc, args, 4);
    const gm::Value colour = gm::Arg(argc, args, 5), alpha = gm::Arg(argc, args, 6);
    const double W = gm::Call(self, other, "background_get_width", {background}).Real();
    const double H = gm::Call(self, other, "background_get_height", {background}).Real();

    // A negative border means "not given". One border argument serves both directions, and a
    // second replaces the vertical one.
    double bx = -1, by = -1;
    if (argc >= 8) bx = by = gm::ArgReal(argc, args, 7);
    if (argc >= 9) by = gm::ArgReal(argc, args, 8);
    if (Real_CompiledLt(bx, 0)) {
        // The default border is a third of the background in whole pixels: a width of 50 gives 16.
        bx = double(Real_ToInt64(W) / 3);
        if (Real_CompiledLt(by, 0)) by = double(Real_ToInt64(H) / 3);
    } else if (Real_CompiledLt(by, 0)) {
        by = bx;
    }
    // Borders within MathEpsilon of zero count as none, so no empty strips are drawn for them.
    const bool noBx = std::fabs(bx) <= MathEpsilon, noBy = std::fabs(by) <= MathEpsilon;
    const double mw = W - 2 * bx, mh = H - 2 * by;
    // A border of half the background or more leaves no middle to scale (the scale would
    // divide by zero or mirror the frame): the whole background is stretched instead.
    const bool noMiddle = (!noBx && Real_CompiledLe(mw, 0)) || (!noBy && Real_CompiledLe(mh, 0));
    if ((noBx && noBy) || noMiddle) {
        gm::Call(self, other, "draw_background_stretched_ext",
                 {background, x, y, w, h, colour, alpha});
        return result;
    }
    const double rx = W - bx, ry = H - by;
    // Only the middle takes up the size change. With W = 48, bx = 16 and w = 112, mw is 16 and sx
    // is (112 - 32) / 16 = 5, so the middle covers 80 and the borders keep 16 each.
    const double sx = (w - 2 * bx) / mw, sy = (h - 2 * by) / mh;
    const double midX = x + bx, midY = y + by, rightX = x + w - bx, bottomY = y + h - by;

    auto draw = [&](const SPart& p) {
        gm::Call(self, other, "draw_background_part_ext",
                 {background, p.left, p.top, p.width, p.height, p.x, p.y, p.xscale, p.yscale,
                  colour, alpha});
    };
    // Without side borders mw is practically the whole background width, so each row spans the
    // full target.
    if (noBx) {  // three rows
        draw({0, 0, mw, by, midX, y, sx, 1});
        draw({0, by, mw, mh, midX, midY, sx, sy});
        draw({0, ry, mw, by, midX, bottomY, sx, 1});
    } else if (noBy) {  // three columns
        draw({0, 0, bx, mh, x, midY, 1, sy});
        draw({bx, 0, mw, mh, midX, midY, sx, sy});
        draw({rx, 0, bx, mh, rightX, midY, 1, sy});
    } else {
        // Corners keep scale 1, and the far ones start one border short of the target's right and
        // bottom edges, so they end flush with them.
        draw({0, 0, bx, by, x, y, 1, 1});
        draw({rx, 0, bx, by, rightX, y, 1, 1});
        draw({0, ry, bx, by, x, bottomY, 1, 1});
        draw({rx, ry, bx, by, rightX, bottomY, 1, 1});
        // Edges stretch along one axis only, which keeps the border's thickness.
        draw({bx, 0, mw, by, midX, y, sx, 1});
        draw({0, by, bx, mh, x, midY, 1, sy});
        draw({bx, ry, mw, by, midX, bottomY, sx, 1});
        draw({rx, by, bx, mh, rightX, midY, 1, sy});
        draw({bx, by, mw, mh, midX, midY, sx, sy});
    }
    return result;
}

}  // namespace

void Shared_RegisterNineSlice(CGameCodeTable& table) {
    table.AddScript("qvs_Script_draw_background_9slice", DrawBackground9Slice);
}
