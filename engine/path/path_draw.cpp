// Drawing a path: its draw_path strip through the primitive list.
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/primitives.h"
#include "engine/path/motion_path.h"

void CMotionPath::Draw(float x, float y, bool absolute) const {
    const std::vector<SPathPoint> strip = DrawVertices(x, y, absolute);
    if (strip.empty()) return;
    Draw_PrimitiveBegin(kPrimLineStrip, -1);
    for (const SPathPoint& p : strip)
        Draw_Vertex(p.x, p.y);
    Draw_PrimitiveEnd();
}
