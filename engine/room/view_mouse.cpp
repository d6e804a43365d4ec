// Window client pixels to room coordinates through the views' mouse mappings.
#include "engine/room/view_mouse.h"

#include <cmath>

#include "engine/base/run_state.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/device/main_window.h"
#include "engine/graphics/view_mapping.h"
#include "engine/room/application_surface.h"
#include "engine/room/room_data.h"
#include "engine/room/room_draw.h"
#include "engine/room/room_switch.h"

namespace {

// Converts points between the window and the room through the mapping stored for each view.
// Window_MouseToRoom removes the application surface's margin, tries the screen views from the
// highest number down and lets View_WindowToRoom do the arithmetic for each. That goes from window
// to surface, to port, to view, and last turns the point about the view's centre.
// View_RoomToWindow takes the opposite direction for one view, from room to port.
int Truncate(float value) {
    return Real_ToInt32(static_cast<double>(value));
}

double RoundHalfEven(float value) {
    return static_cast<double>(Real_RoundToInt32(static_cast<double>(value)));
}

// A view of the current room that the mouse maps through: drawn last frame, visible, and
// drawn to the screen rather than to a surface.
const SViewMouseMapping* ScreenView(const CRoomData& room, int view) {
    const SViewMouseMapping* mapping = View_GetMapping(view);
    // The view number indexes the array unchecked; the one caller counts from kRoomViewCount - 1
    // down to 0.
    const SRunningView& running = room.layers.views[static_cast<size_t>(view)];
    if (!mapping || !mapping->inUse || !running.visible || running.surfaceId != -1) return nullptr;
    return mapping;
}

}  // namespace

void View_WindowToRoom(int view, int x, int y, double* roomX, double* roomY) {
    const SViewMouseMapping* m = View_GetMapping(view);
    if (!m || !m->inUse || m->portWidth == 0 || m->portHeight == 0) return;
    int left, top, right, bottom;
    Display_GetAppSurfaceRect(&left, &top, &right, &bottom);
    const SWindowState& window = Window_State();
    const float surfaceWidth = static_cast<float>(g_RunGlobals.applicationSurfaceWidth);
    const float surfaceHeight = static_cast<float>(g_RunGlobals.applicationSurfaceHeight);
    // The left and top margins are taken off twice, once for each side: a client width of 1000
    // with left at 100 shows the surface 800 wide.
    const float shownWidth = static_cast<float>(window.clientWidth - 2 * left);
    const float shownHeight = static_cast<float>(window.clientHeight - 2 * top);
    // With a surface 1600 wide shown at 800 and a view scale of 1, x = 400 becomes surface pixel
    // 800. The fraction is dropped here, before the port offset is subtracted.
    int px = Truncate(static_cast<float>(x) * (surfaceWidth / shownWidth) / RoomDraw_ViewScaleX());
    int py =
        Truncate(static_cast<float>(y) * (surfaceHeight / shownHeight) / RoomDraw_ViewScaleY());
    px -= Truncate(m->portX);
    py -= Truncate(m->portY);
    // Port pixels become view units: px = 100 in a port 640 wide that shows a view 320 wide gives
    // 50. The early return above keeps these divisors from being zero.
    const float xv = static_cast<float>(px) * m->viewWidth / m->portWidth;
    const float yv = static_cast<float>(py) * m->viewHeight / m->portHeight;
    // An angle this close to zero, in degrees, needs no turn, so the offset is added directly to
    // the view's corner.
    if (std::fabs(m->angle) < 0.01f) {
        *roomX = RoundHalfEven(m->viewX + xv);
        *roomY = RoundHalfEven(m->viewY + yv);
        return;
    }
    // The angle is negated here and used as it is in View_RoomToWindow, so the two turns oppose
    // each other. At 90 degrees a point 10 right of the view's centre lands 10 below it.
    const float a = -m->angle * 3.1415927f / 180.0f;
    const float dx = xv - m->viewWidth * 0.5f, dy = yv - m->viewHeight * 0.5f;
    *roomX = RoundHalfEven(m->viewX + m->viewWidth * 0.5f + std::cos(a) * dx + std::sin(a) * dy);
    *roomY = RoundHalfEven(m->viewY + m->viewHeight * 0.5f - std::sin(a) * dx + std::cos(a) * dy);
}

void Window_MouseToRoom(int x, int y, double* roomX, double* roomY) {
    int left, top, right, bottom;
    Display_GetAppSurfaceRect(&left, &top, &right, &bottom);
    // View_WindowToRoom expects coordinates relative to the surface, so the margin must come off
    // before the loop. The fallback at the end uses the same shifted values.
    x -= left;
    y -= top;
    const CRoomData* room = Room_Current();
    bool anyView = false;
    if (room) {
        // Overlapping views: the highest-numbered one that holds the point wins.
        for (int v = kRoomViewCount - 1; v >= 0; --v) {
            const SViewMouseMapping* m = ScreenView(*room, v);
            if (!m) continue;
            anyView = true;
            View_WindowToRoom(v, x, y, roomX, roomY);
            // The right and bottom edges are excluded, so views that lie side by side do not both
            // claim the shared edge. The test uses the unrotated rectangle even for a turned view.
            if (*roomX >= m->viewX && *roomX < m->viewX + m->viewWidth && *roomY >= m->viewY &&
                *roomY < m->viewY + m->viewHeight)
                return;
        }
    }
    // No view held the point, so the outputs keep what the loop last wrote to them, which may lie
    // outside every view.
    if (anyView) return;
    float scaleX = 1, scaleY = 1;
    if (room) {
        const SWindowState& window = Window_State();
        // A room 640 wide in a shown width of 800 scales by 0.8, so window x = 500 with a margin
        // of 100 becomes 320. Without a room the scale stays 1.
        scaleX =
            static_cast<float>(room->width) / static_cast<float>(window.clientWidth - 2 * left);
        scaleY =
            static_cast<float>(room->height) / static_cast<float>(window.clientHeight - 2 * top);
    }
    *roomX = Truncate(static_cast<float>(x) * scaleX);
    *roomY = Truncate(static_cast<float>(y) * scaleY);
}

// The rounded room position is written first, so the early return for an unusable mapping still
// leaves both outputs set.
void View_RoomToWindow(int view, double roomX, double roomY, int* windowX, int* windowY) {
    *windowX = Real_RoundToInt32(roomX);
    *windowY = Real_RoundToInt32(roomY);
    const SViewMouseMapping* m = View_GetMapping(view);
    if (!m || !m->inUse || m->viewWidth == 0 || m->viewHeight == 0) return;
    // View units become port pixels: room x = 60 in a view that starts at 10 and is 320 wide, with
    // a port 640 wide, gives an offset of 100.
    const float xo = (static_cast<float>(roomX) - m->viewX) * m->portWidth / m->viewWidth;
    const float yo = (static_cast<float>(roomY) - m->viewY) * m->portHeight / m->viewHeight;
    if (std::fabs(m->angle) < 0.01f) {
        *windowX = Real_RoundToInt32(static_cast<double>(m->portX + xo));
        *windowY = Real_RoundToInt32(static_cast<double>(m->portY + yo));
        return;
    }
    const float a = m->angle * 3.1415927f / 180.0f;
    // The turn is about the port's centre, because the offsets have already been scaled to port
    // pixels.
    const float dx = xo - m->portWidth * 0.5f, dy = yo - m->portHeight * 0.5f;
    *windowX = Real_RoundToInt32(
        static_cast<double>(m->portX + m->portWidth * 0.5f + std::cos(a) * dx + std::sin(a) * dy));
    *windowY = Real_RoundToInt32(
        static_cast<double>(m->portY + m->portHeight * 0.5f - std::sin(a) * dx + std::cos(a) * dy));
}
