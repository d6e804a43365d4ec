// The visible virtual buttons drawn over the frame as plain white quads, their GUI rectangles
// placed over the application surface's part of the back buffer.
#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/window_overlay.h"
#include "engine/io/virtual_buttons.h"
#include "engine/room/application_surface.h"
#include "engine/room/room_draw.h"

void IO_DrawVirtualButtons() {
    int visible = 0;
    for (int i = 0; i < IO_VirtualButtonCount(); ++i)
        if (IO_VirtualButton(i)->flags & kVirtualButtonVisible) ++visible;
    if (visible == 0) return;

    const SD3DDisplayState& display = GR_D3D_State();
    int guiWidth = -1, guiHeight = -1;
    GUI_GetSize(&guiWidth, &guiHeight);
    if (guiWidth == -1) guiWidth = display.screenWidth;
    if (guiHeight == -1) guiHeight = display.screenHeight;
    // A GUI layer of no width or height places nothing.
    if (guiWidth == 0 || guiHeight == 0) return;
    int ax = 0, ay = 0, right = 0, bottom = 0;
    Display_GetAppSurfaceRect(&ax, &ay, &right, &bottom);
    // The fraction of the GUI layer first, then the shown part of the back buffer it spans.
    const float shownWidth = float(display.screenWidth - 2 * ax);
    const float shownHeight = float(display.screenHeight - 2 * ay);
    const auto X = [&](int x) { return float(x) / float(guiWidth) * shownWidth + float(ax); };
    const auto Y = [&](int y) { return float(y) / float(guiHeight) * shownHeight + float(ay); };

    Debug_BeginOverlay();
    auto* v = static_cast<SVertexPCT*>(
        GR_D3D_ReserveVertices(kPrimTriangleList, nullptr, kVertexPosColourUV, 6 * visible));
    for (int i = 0; v && i < IO_VirtualButtonCount(); ++i) {
        const SVirtualButton& b = *IO_VirtualButton(i);
        if (!(b.flags & kVirtualButtonVisible)) continue;
        const float l = X(b.left), t = Y(b.top), r = X(b.right), bt = Y(b.bottom);
        constexpr uint32_t kWhite = 0xFFFFFFFFu;
        const SVertexPCT quad[6] = {{l, t, 0.5f, kWhite, 0, 0},  {r, t, 0.5f, kWhite, 0, 0},
                                    {r, bt, 0.5f, kWhite, 0, 0}, {r, bt, 0.5f, kWhite, 0, 0},
                                    {l, bt, 0.5f, kWhite, 0, 0}, {l, t, 0.5f, kWhite, 0, 0}};
        for (const SVertexPCT& vertex : quad)
            *v++ = vertex;
    }
    Debug_EndOverlay();
}
