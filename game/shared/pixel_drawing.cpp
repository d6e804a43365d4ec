// Pixel-exact drawing scripts: rectangles and frames as primitive lists, lines and polylines
// of whole pixels, and midpoint circles drawn one pixel square at a time.
#include <cmath>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::ArgReal;

// One primitive list: the rectangle filled (two triangles over the top-left to bottom-right
// diagonal) or as a one-pixel frame (a strip between the outer and inner corners).
void Rectangle(CObjectInstance* self, CObjectInstance* other, double x, double y, double w,
               double h, bool outline) {
    const double x2 = x + w, y2 = y + h;
    if (outline) {
        gm::Call(self, other, "draw_primitive_begin", {5});
        const double strip[10][2] = {{x, y},   {x + 1, y + 1},   {x2, y}, {x2 - 1, y + 1},
                                     {x2, y2}, {x2 - 1, y2 - 1}, {x, y2}, {x + 1, y2 - 1},
                                     {x, y},   {x + 1, y + 1}};
        for (const auto& v : strip)
            gm::Call(self, other, "draw_vertex", {v[0], v[1]});
    } else {
        gm::Call(self, other, "draw_primitive_begin", {4});
        const double list[6][2] = {{x, y}, {x2, y}, {x2, y2}, {x, y}, {x2, y2}, {x, y2}};
        for (const auto& v : list)
            gm::Call(self, other, "draw_vertex", {v[0], v[1]});
    }
    gm::Call(self, other, "draw_primitive_end");
}

void Pixel(CObjectInstance* self, CObjectInstance* other, double px, double py) {
    Rectangle(self, other, px, py, 1, 1, false);
}

VMValue* DrawRectanglePx(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                         VMValue** args) {
    Rectangle(self, other, ArgReal(argc, args, 0), ArgReal(argc, args, 1), ArgReal(argc, args, 2),
              ArgReal(argc, args, 3), Value_TruthCompiled(ArgReal(argc, args, 4)));
    return result;
}

bool IsZero(double v) {
    return std::fabs(v) <= MathEpsilon;
}

// The line walk; `drawEnd` false leaves (x2, y2) out so chained segments share no pixel.
void Line(CObjectInstance* self, CObjectInstance* other, double x1, double y1, double x2, double y2,
          bool drawEnd) {
    const double t = drawEnd ? 1 : 0;
    double dx = std::fabs(x2 - x1), dy = std::fabs(y2 - y1);
    if (IsZero(dx) && IsZero(dy)) {
        if (drawEnd) Pixel(self, other, x1, y1);
        return;
    }
    if (IsZero(dx)) {
        dy += t;
        Rectangle(self, other, x1, Real_CompiledGt(y2, y1) ? y1 : (y1 - dy) + 1, 1, dy, false);
        return;
    }
    if (IsZero(dy)) {
        dx += t;
        Rectangle(self, other, Real_CompiledGt(x2, x1) ? x1 : (x1 - dx) + 1, y1, dx, 1, false);
        return;
    }
    double x = x1, y = y1, a = 0.5;
    const double sx = Real_CompiledGt(x2, x1) ? 1 : -1;
    const double sy = Real_CompiledGt(y2, y1) ? 1 : -1;
    if (Real_CompiledGt(dx, dy)) {
        const double k = dy / dx;
        for (int64_t n = Real_ToInt64(dx); n > 0; --n) {
            Pixel(self, other, x, y);
            x += sx;
            a += k;
            if (Real_CompiledGe(a, 1)) {
                y += sy;
                a -= 1;
            }
        }
    } else {
        const double k = dx / dy;
        for (int64_t n = Real_ToInt64(dy); n > 0; --n) {
            Pixel(self, other, x, y);
            y += sy;
            a += k;
            if (Real_CompiledGe(a, 1)) {
                x += sx;
                a -= 1;
            }
        }
    }
    if (drawEnd) Pixel(self, other, x, y);
}

VMValue* DrawLinePx(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    const bool leaveEnd = argc >= 5 && Value_TruthCompiled(ArgReal(argc, args, 4));
    Line(self, other, ArgReal(argc, args, 0), ArgReal(argc, args, 1), ArgReal(argc, args, 2),
         ArgReal(argc, args, 3), !leaveEnd);
    return result;
}

// Pairs of coordinates; an even count closes the chain (closing segment first), an odd one
// skips the segment into point 0. Every segment leaves its end point to the next one.
VMValue* DrawPolyline(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                      VMValue** args) {
    const int q = argc & 1;
    const int n = argc - q;
    const int skipped = q - 1;
    if (n < 2) return result;
    double x = ArgReal(argc, args, n - 2), y = ArgReal(argc, args, n - 1);
    for (int i = 0; i < n; i += 2) {
        const double px = x, py = y;
        x = ArgReal(argc, args, i);
        y = ArgReal(argc, args, i + 1);
        if (i != skipped) Line(self, other, px, py, x, y, false);
    }
    return result;
}

// Midpoint circle: four axis pixels, eight per octant step, four diagonals when the walk
// ends on the diagonal; no pixel of a whole radius from 1 up is drawn twice.
VMValue* DrawCirclePx(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                      VMValue** args) {
    const double cx = ArgReal(argc, args, 0), cy = ArgReal(argc, args, 1);
    const double r = ArgReal(argc, args, 2);
    double a = r, b = 0, e = 1 - r;
    auto four = [&] {
        Pixel(self, other, cx - a, cy - b);
        Pixel(self, other, cx + b, cy - a);
        Pixel(self, other, cx + a, cy + b);
        Pixel(self, other, cx - b, cy + a);
    };
    auto advance = [&] {
        b += 1;
        if (Real_CompiledGe(e, 0)) {
            a -= 1;
            e += 2 * (b - a) + 1;
        } else {
            e += 2 * b + 1;
        }
    };
    four();
    advance();
    while (Real_CompiledGt(a, b)) {
        Pixel(self, other, cx - a, cy - b);
        Pixel(self, other, cx - b, cy - a);
        Pixel(self, other, cx + a, cy - b);
        Pixel(self, other, cx + b, cy - a);
        Pixel(self, other, cx - a, cy + b);
        Pixel(self, other, cx - b, cy + a);
        Pixel(self, other, cx + a, cy + b);
        Pixel(self, other, cx + b, cy + a);
        advance();
    }
    if (Real_EqualStrict(a, b)) four();
    return result;
}

}  // namespace

void Shared_RegisterPixelDrawing(CGameCodeTable& table) {
    table.AddScript("qvs_Script_draw_rectangle_px", DrawRectanglePx);
    table.AddScript("qvs_Script_draw_line_px", DrawLinePx);
    table.AddScript("qvs_Script_draw_polyline", DrawPolyline);
    table.AddScript("qvs_Script_draw_circle_px", DrawCirclePx);
}
